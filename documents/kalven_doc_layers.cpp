#include "app/panels/forms/layers_panel.h"
#include "app/toolbars/layers_combo.h"
#include "documents/kalven_doc.h"

void CKalvenDoc::RefreshLayerDisplays() {
  CKVDocument* model = GetModelDocument();
  // The combos show the active window's document; another document's change waits for its
  // window's next update.
  if (model != nullptr && LayersComboDocument() == model) UpdateLayersComboButtons(model);
  RefreshLayerPanel(model);
}
