// The frame of an owner-drawn list entry, shared by every owner-drawn list of the panels, pages
// and dialogs.
#pragma once

#include <cstdint>

#include "model/base/draw/device_types.h"

class CKVMetaDC;

// Item state bits of an owner-drawn entry.
inline constexpr uint32_t kItemStateSelected = 0x0001;
// The entry is the closed box's field, not an entry of the open list.
inline constexpr uint32_t kItemStateComboBoxEdit = 0x1000;

// A one-pixel outline just inside the entry: the highlight colour on the selected entry of an open
// list, else the window colour, which also clears what a sample drew on the entry's edge. The
// port's pen is put back.
void DrawItemFocusFrame(CKVMetaDC& port, uint32_t itemState, const RECT& item, COLORREF highlight,
                        COLORREF window);
