// The commands a drawing document answers itself: the save variants, sending by mail, the
// document-wide view switches and the line jumps.
#pragma once

#include <cstdint>

inline constexpr uint32_t kCommandFileSave = 57603;
inline constexpr uint32_t kCommandFileSaveAs = 57604;
inline constexpr uint32_t kCommandFileSaveCopyAs = 57611;
inline constexpr uint32_t kCommandSaveAsTemplate = 33036;
inline constexpr uint32_t kCommandSendMail = 33228;
inline constexpr uint32_t kCommandEditUndo = 57643;
inline constexpr uint32_t kCommandEditRedo = 57644;
inline constexpr uint32_t kCommandRulers = 32921;
inline constexpr uint32_t kCommandConnectionPoints = 33038;
inline constexpr uint32_t kCommandConnectionPointsInGroups = 35352;
// File > Export.
inline constexpr uint32_t kCommandExportGraphic = 33059;
inline constexpr uint32_t kCommandExportHtml = 37409;
inline constexpr uint32_t kCommandExportPdf = 37411;
inline constexpr uint32_t kCommandExportPowerPoint = 37410;
inline constexpr uint32_t kCommandExportFlash = 37501;
inline constexpr uint32_t kCommandExportEps = 37502;
inline constexpr uint32_t kCommandExportFlowData = 37478;
inline constexpr uint32_t kCommandExportOutline = 37476;
inline constexpr uint32_t kCommandExportXml = 37412;
inline constexpr uint32_t kCommandExportVisioXml = 37524;
// The rows the Graphic File export offers: raster, metafile, PICT and DXF.
inline constexpr uint32_t kGraphicExportRows = 0x3C00;

class CKalvenDoc;
// The registry rows an export command offers; 0 for a command that is no export command.
uint32_t ExportCommandRows(uint32_t id);
// Runs the export command through the export file dialog; false for another command.
bool RunExportCommand(CKalvenDoc& document, uint32_t id);

// Line-jump types 1 to 5 (square, arc, two sides, three sides, gap).
inline constexpr uint32_t kCommandLineJumpSquare = 36532;
inline constexpr uint32_t kCommandLineJumpGap = 36536;
// Line-jump orientations: none, horizontal, vertical.
inline constexpr uint32_t kCommandLineJumpNone = 36538;
inline constexpr uint32_t kCommandLineJumpHorizontal = 36539;
inline constexpr uint32_t kCommandLineJumpVertical = 36540;

// Script > Document Script, Page Script, Shape Script > Remove.
inline constexpr uint32_t kCommandRemoveDocumentScript = 33272;
inline constexpr uint32_t kCommandRemovePageScript = 36599;
inline constexpr uint32_t kCommandRemoveShapeScript = 33273;

// Where the menu bar shows the document's custom menu; never a command of its own.
inline constexpr uint32_t kCommandDocumentCustomMenuPlaceholder = 36607;

// The view flag of connection points shown inside groups.
inline constexpr int32_t kViewGroupConnectionPointsShown = 0x10;
// The question before a modified document is sent; %s is its title.
inline constexpr int32_t kAppStringDocumentNotSaved = 373;
// The desktop's mail program, which takes the file to attach.
inline constexpr char16_t kMailProgram[] = u"xdg-email";
inline constexpr char16_t kNoMailProgramMessage[] =
    u"No mail program was found: install xdg-utils and set up a mail program to send documents.";
inline constexpr char16_t kMailFailedMessage[] = u"Send Mail failed to send message.";
