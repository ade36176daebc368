// The information page's layer list: the document's layers in their order, each entry painted as
// the layer's colour swatch and name, carrying the layer's id as its item data.
#pragma once

#include <cstdint>

#include "dialogs/styles/style_combo_box.h"

class CKVDocument;

class CInfoLayerComboBox : public CStyleComboBox {
 public:
  explicit CInfoLayerComboBox(QWidget* parent = nullptr);

  // Refills the list with the document's layers; empty without a document.
  void FillLayers(CKVDocument* document);
  // Selects the entry of the layer; no entry when no layer has that id.
  void SelectLayer(int32_t layerId);
  // The id of the selected entry's layer; -1 with nothing selected.
  int32_t GetSelectedLayer() const;
};
