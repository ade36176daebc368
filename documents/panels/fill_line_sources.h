// Where the fill and line panels take the value each of their controls shows: the first selected
// drawable of the active view, else the document's current style when it defines the
// attribute's group, else the document's defaults. An object getter answering -2 (a null colour:
// mixed values, or an attribute the drawable does not have) passes on to the next source.
#pragma once

#include <cstdint>

#include "model/base/color/color.h"
#include "shell/panelvalues/panel_ids.h"

class CKVDocument;
class CKVPaint;

// What a getter answers for mixed values or an attribute that does not apply.
inline constexpr int32_t kMixedAttributeValue = -2;

// Whether the id is a colour control (fill, fill pattern, shadow, shadow pattern, line colour).
bool IsPanelColorControl(uint32_t id);
// Whether the id is a code control (the three patterns, line weight, the arrows and their size).
bool IsPanelCodeControl(uint32_t id);

// The colour the control shows, with the drawable's transparency when the drawable gave it (0
// otherwise); the change mask is always 0. The line colour never carries a transparency. False
// for an id that is no colour control. `first` may be null.
bool PanelColorValue(uint32_t id, const CKVPaint* first, CKVDocument& document, KV_COLOR_WA& value);
// The code the control shows; false for an id that is no code control.
bool PanelCodeValue(uint32_t id, const CKVPaint* first, CKVDocument& document, int32_t& value);
