/*
 * Defines sample painters and entry painters with empty bodies. A call returns at once: it draws
 * nothing, reads none of its arguments and leaves the sample as the caller filled it, index and
 * number included. No state is kept between calls, so their order does not matter.
 */
#include "dialogs/styles/style_sample.h"

void DrawLinePatternSample(CKVStyleSample&, const std::u16string&) {}
void DrawArrowSample(CKVStyleSample&, const std::u16string&, KVArrowPlace, bool) {}
void DrawFillPatternSample(CKVStyleSample&, const std::u16string&, const KV_COLOR*,
                           const KV_COLOR*) {}
void DrawColorSample(CKVStyleSample&, const std::u16string&, const KV_COLOR&, const KV_COLOR&) {}
void DrawLineWeightComboItem(CKVStyleSample&) {}
void DrawLineWeightMenuItem(CKVStyleSample&) {}
void DrawLinePatternComboItem(CKVStyleSample&) {}
void DrawLinePatternMenuItem(CKVStyleSample&) {}
void DrawBeginArrowItem(CKVStyleSample&) {}
void DrawEndArrowItem(CKVStyleSample&) {}
void DrawArrowMenuItem(CKVStyleSample&) {}
void DrawArrowSizeItem(CKVStyleSample&) {}
void DrawFillPatternComboItem(CKVStyleSample&) {}
void DrawShadowPatternComboItem(CKVStyleSample&) {}
void DrawFillMenuItem(CKVStyleSample&, COLORREF) {}
void DrawColorComboItem(CKVStyleSample&) {}
void DrawLayerComboItem(CKVStyleSample&, const CKVDocument*) {}
