#include "documents/active_document.h"
#include "documents/kalven_doc.h"
#include "documents/kalven_model.h"
#include "panels/forms/layers_panel.h"
#include "shell/toolbars/layers_combo.h"

void CKalvenDoc::RefreshLayerDisplays() {
  CKVDocument* model = GetModelDocument();
  // The combos show the active window's document; another document's change waits for its
  // window's next update.
  if (model != nullptr && LayersComboDocument() == model) UpdateLayersComboButtons(model);
  RefreshLayerPanel(model);
}

CKalvenModel::~CKalvenModel() {
  // The panel turns to the active drawing if another one; the host is going too.
  ForgetLayersComboDocument(this);
  if (GetLayerPanelDocument() == this) {
    CKalvenDoc* active = GetActiveKalvenDoc();
    LayerPanelSetDocument(active != nullptr && active != &m_host ? active->GetModelDocument() : nullptr);
  }
}
