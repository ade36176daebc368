#include "sheets/objsheet/info_layer_combo_box.h"

#include "dialogs/styles/style_sample.h"
#include "model/document/document.h"
#include "model/document/layer.h"

CInfoLayerComboBox::CInfoLayerComboBox(QWidget* parent) : CStyleComboBox(0, parent) {
  SetItemPainter([this](CKVStyleSample& sample) {
    sample.itemData = itemData(sample.index).toInt();
    DrawLayerComboItem(sample, GetDocument());
  });
}

void CInfoLayerComboBox::FillLayers(CKVDocument* document) {
  SetDocument(document);
  clear();
  if (document == nullptr) return;
  for (int32_t index = 0; index < document->GetLayerCount(); ++index) {
    // The text is what the keyboard's type-ahead finds; the painter draws over it.
    if (const CKVLayer* layer = document->GetLayer(index)) {
      addItem(QString::fromStdU16String(layer->GetName()), layer->GetId());
    }
  }
  setCurrentIndex(-1);
}

void CInfoLayerComboBox::SelectLayer(int32_t layerId) { setCurrentIndex(findData(layerId)); }

int32_t CInfoLayerComboBox::GetSelectedLayer() const { return GetComboSelectedData(this); }
