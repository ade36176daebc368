// Painters of one item of the owner-drawn style lists and menus: line weights, line patterns,
// arrowheads and their sizes, fill patterns, colours and layers, each a small picture with its
// number or a text for the special entries. The owner fills a CKVStyleSample over a port on the
// item's pixels (with the document's tables, so palette colours resolve), calls the painter of its
// list, then draws the selection frame itself. Out-of-range values draw nothing.
#pragma once

#include <cstdint>
#include <string>

#include "model/base/draw/line_weight_sample.h"

class CKVDocument;

// Where an arrowhead sample puts its arrowhead.
enum class KVArrowPlace : int32_t { kBegin = 0, kEnd = 1, kBoth = 2 };

// The entry counts of the style lists.
inline constexpr int32_t kColorListEntries = 33;
inline constexpr int32_t kFillPatternListEntries = 59;
inline constexpr int32_t kLineWeightListEntries = 10;
inline constexpr int32_t kLinePatternListEntries = 16;
inline constexpr int32_t kLineEndListEntries = 61;
inline constexpr int32_t kLineEndSizeListEntries = 5;

// The colour list's custom colour once its position is turned into a colour value.
inline constexpr int32_t kCustomColorValue = 256;
// The fill menu's "More Patterns..." entry once rewritten.
inline constexpr int32_t kMorePatternsValue = 59;

// Sample painters: an empty text asks for the sample, any other text is drawn in its place.
void DrawLinePatternSample(CKVStyleSample& sample, const std::u16string& text);
void DrawArrowSample(CKVStyleSample& sample, const std::u16string& text, KVArrowPlace place,
                     bool numbered);
// Null colours stand for black fore and white back.
void DrawFillPatternSample(CKVStyleSample& sample, const std::u16string& text,
                           const KV_COLOR* fore, const KV_COLOR* back);
void DrawColorSample(CKVStyleSample& sample, const std::u16string& text, const KV_COLOR& colorA,
                     const KV_COLOR& colorB);

// Entry painters of the lists and menus.
void DrawLineWeightComboItem(CKVStyleSample& sample);
void DrawLineWeightMenuItem(CKVStyleSample& sample);
void DrawLinePatternComboItem(CKVStyleSample& sample);
void DrawLinePatternMenuItem(CKVStyleSample& sample);
void DrawBeginArrowItem(CKVStyleSample& sample);
void DrawEndArrowItem(CKVStyleSample& sample);
void DrawArrowMenuItem(CKVStyleSample& sample);
void DrawArrowSizeItem(CKVStyleSample& sample);
void DrawFillPatternComboItem(CKVStyleSample& sample);
void DrawShadowPatternComboItem(CKVStyleSample& sample);
// `menuColor` is the system's menu colour, the back of every pattern but the solid one.
void DrawFillMenuItem(CKVStyleSample& sample, COLORREF menuColor);
void DrawColorComboItem(CKVStyleSample& sample);
// The layer whose id is the item data, of the active document; nothing without one.
void DrawLayerComboItem(CKVStyleSample& sample, const CKVDocument* activeDocument);
