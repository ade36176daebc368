/*
 * Reads and changes a layer's properties for scripts, then refreshes what shows them. The layer
 * comes alone, so its document is looked up through the application services; if none is found,
 * the change is still made but nothing is refreshed. Visible, locked and colored changes redraw
 * the views, while all setters update the layer panels only for the current document.
 */
#include "model/document/scripts/layer_script.h"

#include "model/document/document.h"
#include "model/document/layer.h"
#include "model/base/model_context.h"

namespace {

CKVDocument* LayerDocument(const CKVLayer& layer) {
  KVAppServices* app = ModelContext().app;
  return app ? app->FindLayerDocument(layer) : nullptr;
}

bool IsActiveDocument(const CKVDocument* document) {
  KVAppServices* app = ModelContext().app;
  // Without the null test, a missing document would equal a missing current one, and
  // UpdatePanelsIfActive would call through null.
  return document != nullptr && app != nullptr && app->GetCurrentDocument() == document;
}

void UpdatePanelsIfActive(CKVDocument* document) {
  if (IsActiveDocument(document)) document->UpdateLayerPanels();
}

// Visible and Locked of the document's current layer are not the script's to change.
template <class Setter>
void SetShownFlag(CKVLayer& layer, int32_t value, Setter set) {
  CKVDocument* document = LayerDocument(layer);
  // Leaves before the setter runs, so the script's request is dropped silently, whichever value it
  // gave.
  if (document && document->GetActiveLayerId() == layer.GetId()) return;
  (layer.*set)(nullptr, value != 0);
  if (!document) return;
  document->RedrawViews();
  UpdatePanelsIfActive(document);
}

}  // namespace

int32_t ScriptLayerGetId(const CKVLayer& layer) { return layer.GetId(); }

const std::u16string& ScriptLayerGetName(const CKVLayer& layer) { return layer.GetName(); }

void ScriptLayerSetName(CKVLayer& layer, const std::u16string& name) {
  layer.SetName(nullptr, name);
  UpdatePanelsIfActive(LayerDocument(layer));
}

bool ScriptLayerGetVisible(const CKVLayer& layer) { return layer.IsVisible(); }

void ScriptLayerSetVisible(CKVLayer& layer, int32_t value) {
  SetShownFlag(layer, value, &CKVLayer::SetVisible);
}

bool ScriptLayerGetLocked(const CKVLayer& layer) { return layer.IsLocked(); }

void ScriptLayerSetLocked(CKVLayer& layer, int32_t value) {
  SetShownFlag(layer, value, &CKVLayer::SetLocked);
}

bool ScriptLayerGetPrintable(const CKVLayer& layer) { return layer.IsPrintable(); }

void ScriptLayerSetPrintable(CKVLayer& layer, int32_t value) {
  layer.SetPrintable(nullptr, value != 0);
  UpdatePanelsIfActive(LayerDocument(layer));
}

bool ScriptLayerGetColored(const CKVLayer& layer) { return layer.IsColored(); }

void ScriptLayerSetColored(CKVLayer& layer, int32_t value) {
  layer.SetColored(nullptr, value != 0);
  CKVDocument* document = LayerDocument(layer);
  if (!document) return;
  document->RedrawViews();
  UpdatePanelsIfActive(document);
}

// A caller that writes through this reference gets none of the redraw or panel update that the
// setters do.
KV_COLOR& ScriptLayerGetColor(CKVLayer& layer) { return layer.GetColor(); }
