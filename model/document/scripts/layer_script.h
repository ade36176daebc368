// Member handlers of the script class LAYER. Script writes record no undo; the layer's document
// and the active document come from the application (ModelContext().app).
#pragma once

#include <cstdint>
#include <string>

class CKVLayer;
class KV_COLOR;

int32_t ScriptLayerGetId(const CKVLayer& layer);
const std::u16string& ScriptLayerGetName(const CKVLayer& layer);
void ScriptLayerSetName(CKVLayer& layer, const std::u16string& name);
// Booleans arrive as script integers: any non-zero value is true.
bool ScriptLayerGetVisible(const CKVLayer& layer);
void ScriptLayerSetVisible(CKVLayer& layer, int32_t value);  // dropped for the current layer
bool ScriptLayerGetLocked(const CKVLayer& layer);
void ScriptLayerSetLocked(CKVLayer& layer, int32_t value);  // dropped for the current layer
bool ScriptLayerGetPrintable(const CKVLayer& layer);
void ScriptLayerSetPrintable(CKVLayer& layer, int32_t value);
bool ScriptLayerGetColored(const CKVLayer& layer);
void ScriptLayerSetColored(CKVLayer& layer, int32_t value);
// The layer's own colour, which scripts change in place.
KV_COLOR& ScriptLayerGetColor(CKVLayer& layer);
