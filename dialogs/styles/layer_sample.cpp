#include "dialogs/styles/sample_font.h"
#include "dialogs/styles/style_sample.h"
#include "model/document/document.h"
#include "model/document/layer.h"

void DrawLayerComboItem(CKVStyleSample& sample, const CKVDocument* activeDocument) {
  if (sample.port == nullptr || sample.port->GetTables().colors == nullptr) return;
  if (activeDocument == nullptr) return;
  // A layer deleted since the list was filled draws nothing.
  CKVLayer* layer = activeDocument->FindLayerById(sample.itemData);
  if (layer == nullptr) return;
  CKVMetaDC& port = *sample.port;
  const RECT& item = sample.item;
  KVSamplePen pen(port);
  KVSampleFont font(port, u"MS Shell Dlg");
  const int previousMode = port.SetBkMode(kBkTransparent);
  const RECT swatch{item.left + 2, item.top + 3, item.left + 11, item.bottom - 3};
  port.FillSolidRectR(swatch, port.ResolveColor(layer->GetColor()));
  port.FrameBox(swatch, kSampleBlack);
  port.DrawText(layer->GetName(), RECT{item.left + 15, item.top, item.right, item.bottom},
                kSampleTextLeft);
  port.SetBkMode(previousMode);
}
