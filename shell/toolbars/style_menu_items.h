// The owner-drawn rows of the tool bars' four style menus (line ends, fill patterns, line weights,
// line patterns): each row's sample through the style painters, with a raised frame under the
// mouse.
#pragma once

#include <cstdint>

#include "model/base/draw/device_types.h"

class CKVMasterDoc;
class CKVMetaDC;

// The sample index of a style menu row: its place from the menu's "None" row (0) to its
// "More..." row; -1 for a command of no style menu.
int32_t StyleMenuSampleIndex(uint32_t command);
// Draws the row of the command into `item`; false (nothing drawn) without a document or for a
// command of no style menu.
bool DrawStyleMenuRow(CKVMetaDC& port, const CKVMasterDoc* document, uint32_t command, const RECT& item,
                      bool underMouse);
