// The commands a drawing document answers itself: the save variants, sending by mail, the
// document-wide view switches and the line jumps.
#pragma once

#include <cstdint>

#include "toolkit/commands/command_ids.h"

// The rows the Graphic File export offers: raster, metafile, PICT and DXF.
inline constexpr uint32_t kGraphicExportRows = 0x3C00;

class CKalvenDoc;
class CKVSCmdUI;
// The registry rows an export command offers; 0 for a command that is no export command.
uint32_t ExportCommandRows(uint32_t id);
// Runs the export command through the export file dialog; false for another command.
bool RunExportCommand(CKalvenDoc& document, uint32_t id);
// The page commands the document runs itself (Add Page); false for another command.
bool RunPageCommand(CKalvenDoc& document, uint32_t id);
bool UpdatePageCommand(CKalvenDoc& document, CKVSCmdUI& ui);

// The view flag of connection points shown inside groups.
inline constexpr int32_t kViewGroupConnectionPointsShown = 0x10;
// The desktop's mail program, which takes the file to attach.
inline constexpr char16_t kMailProgram[] = u"xdg-email";
inline constexpr char16_t kNoMailProgramMessage[] =
    u"No mail program was found: install xdg-utils and set up a mail program to send documents.";
inline constexpr char16_t kMailFailedMessage[] = u"Send Mail failed to send message.";
// The mail program started and then failed; %s is the saved file.
inline constexpr char16_t kMailProgramFailedMessage[] =
    u"The mail program failed, so the message was not sent. The document is saved as %s.";
