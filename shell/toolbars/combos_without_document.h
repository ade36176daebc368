// What the combo commands show when no document window answers them: the font and style lists
// forget the document they showed, and every combo command is disabled.
#pragma once

#include <cstdint>

class CKVSCmdUI;

// True when the command is one of the combos'; it is then updated.
bool UpdateComboWithoutDocument(uint32_t command, CKVSCmdUI& ui);
