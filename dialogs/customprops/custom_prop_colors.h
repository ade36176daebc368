// The colours of a Color custom property: where a colour stands in the document's palette, what a
// list entry's colour is on screen, and the entries of a colour row's list.
#pragma once

#include <cstdint>
#include <string>

#include "model/base/color/color.h"

class CKVDocument;
class QComboBox;

// Palette entries from this index on are listed from position 16 in a custom colour row.
inline constexpr int32_t kCustomPropHighPaletteOffset = 224;

// The first entry of the document's colour table (the default palette without a document) that
// holds the colour; -1 for none.
int32_t FindCustomPropPaletteIndex(CKVDocument* document, const KV_COLOR& colour);
// The colour as an RGB colour: a palette index takes the document's colour of the index.
KV_COLOR ResolveCustomPropColor(CKVDocument* document, const KV_COLOR& colour);
// A custom list's entries: one per colour text of the parsed Format, none for an invalid one.
void FillCustomColorEntries(QComboBox& list, const std::u16string& format);
