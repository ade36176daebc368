/*
 * Answers an idle update by control id, in two stages: fill and line controls first, then layer
 * and page controls. Fill and line values come from the first selected drawable and the sources
 * behind it, and those controls are disabled without an active view. The layer controls do not
 * depend on the view, while the pages panel and its delete button do.
 */
#include "documents/panels/document_panel_updates.h"

#include "documents/panels/fill_line_sources.h"
#include "documents/panels/panel_value_slot.h"
#include "model/document/document.h"
#include "model/document/view.h"
#include "model/drawables/paint/paint.h"
#include "shell/panelvalues/panel_ids.h"

namespace {

// Only the front entry of the selection counts, however many objects are selected. Callers must
// accept null, which also stands for an empty selection.
CKVPaint* FirstSelectedDrawable(CKVView& view) {
  std::vector<KVSelectionEntry>& selection = view.GetSelectionList();
  return selection.empty() || selection.front().object == nullptr ? nullptr : selection.front().object->AsPaint();
}

// Rounding shows only for a drawable that has one; else the field is empty and disabled.
void UpdateCornerRounding(CKVPaint* first, CKVSCmdUI& ui) {
  // No drawable is mapped to the same marker as a drawable without rounding, so one test covers
  // both.
  const double rounding = first != nullptr ? first->GetCornersRounding() : kMixedAttributeValue;
  const bool applies = rounding != kMixedAttributeValue;
  ui.Enable(applies);
  HandPanelValue(ui, applies ? rounding : 0.0);
}

bool UpdateFillLineControl(CKVDocument& document, CKVView* activeView, CKVSCmdUI& ui) {
  const uint32_t id = ui.GetID();
  const bool colour = IsPanelColorControl(id);
  if (!colour && !IsPanelCodeControl(id) && id != kCornerRoundingId && id != kCornerRoundingSpinId &&
      id != kFillPanelId && id != kLinePanelId) {
    // Leaving before ui is touched lets the caller offer the id to the layer and page controls.
    return false;
  }
  if (activeView == nullptr) {
    ui.Enable(false);
    // The id is still claimed, but no value is handed over.
    return true;
  }
  CKVPaint* first = FirstSelectedDrawable(*activeView);
  if (id == kCornerRoundingId) {
    UpdateCornerRounding(first, ui);
    return true;
  }
  if (id == kCornerRoundingSpinId) {
    ui.Enable(first != nullptr);
    return true;
  }
  ui.Enable(true);
  if (id == kFillPanelId || id == kLinePanelId) {
    // The panel fills its colour lists from the document's colour table.
    HandPanelValue(ui, &document);
  } else if (colour) {
    KV_COLOR_WA value;
    // The result needs no check, because the id was already found in the same table.
    PanelColorValue(id, first, document, value);
    HandPanelValue(ui, value);
  } else {
    int32_t value = 0;
    PanelCodeValue(id, first, document, value);
    HandPanelValue(ui, value);
  }
  return true;
}

bool UpdateLayerPageControl(CKVDocument& document, CKVView* activeView, CKVSCmdUI& ui) {
  switch (ui.GetID()) {
    case kLayersPanelId:
      ui.Enable(true);
      HandPanelValue(ui, &document);
      return true;
    case kPagesPanelId:
      ui.Enable(activeView != nullptr);
      HandPanelValue(ui, &document);
      return true;
    case kLayerListId:
    case kLayerNewButtonId: ui.Enable(true); return true;
    // The last layer cannot be deleted: a count of 1 disables the button, 2 enables it.
    case kDeleteLayerButtonId: ui.Enable(document.GetLayerCount() > 1); return true;
    // As Delete Page: a drawing window is active and the drawing keeps a page.
    case kDeletePageButtonId: ui.Enable(activeView != nullptr && document.GetPageCount() > 1); return true;
    default: return false;
  }
}

}  // namespace

bool UpdateDocumentPanelControl(CKVDocument& document, CKVView* activeView, CKVSCmdUI& ui) {
  return UpdateFillLineControl(document, activeView, ui) || UpdateLayerPageControl(document, activeView, ui);
}
