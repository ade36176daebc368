// The document's Grid & Rulers and Snap & Glue commands.
#pragma once

#include <cstdint>

class CKalvenDoc;
class CKVSCmdUI;

// Runs the dialog of the command; false for another command.
bool RunGridSnapCommand(CKalvenDoc& document, uint32_t id);
bool UpdateGridSnapCommand(CKalvenDoc& document, CKVSCmdUI& ui);
