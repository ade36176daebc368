#include "panels/forms/style_panel_support.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>

#include "dialogs/base/dialog_template.h"
#include "dialogs/styles/style_combo_box.h"
#include "dialogs/styles/style_sample.h"
#include "model/base/length_units.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "shell/frame/active_window.h"
#include "shell/frame/frame_view.h"
#include "shell/framework/base_document.h"

void PlaceStyleLists(QWidget& panel, std::span<const KVStyleListRow> rows) {
  const QRect column = DialogUnitsToPixels(panel, 62, 0, 80, 12);
  for (const KVStyleListRow& row : rows) {
    if (QWidget* list = FindDialogItem(&panel, static_cast<int32_t>(row.id))) {
      list->setGeometry(DialogUnitsToPixels(panel, 62, row.y, 80, 12));
      // Made before the template's labels and frames, the list would lie under them and a
      // click on it would reach the frame.
      list->raise();
    }
  }
  // The labels in front of the lists show whole: under a font whose words run wider than the
  // template allowed for, they widen, and the lists and all beside them move right.
  const QList<QLabel*> labels = panel.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  int grow = 0;
  for (const QLabel* label : labels) {
    if (label->x() < column.left()) grow = std::max(grow, ItemWidthForText(*label, label->text()) - label->width());
  }
  if (grow <= 0) return;
  for (QLabel* label : labels) {
    if (label->x() < column.left()) label->resize(label->width() + grow, label->height());
  }
  WidenDialogAt(panel, column.left(), grow);
}

CKVFrameView* ActiveDrawingView() {
  auto* view = dynamic_cast<CKVFrameView*>(GetActiveFrameView());
  return view != nullptr && view->IsDrawingView() ? view : nullptr;
}

CKVDocument* ActiveDrawingDocument() {
  CKVFrameView* view = ActiveDrawingView();
  CBaseDocument* document = view != nullptr ? view->GetFrameDocument() : nullptr;
  return document != nullptr ? document->GetModelDocument() : nullptr;
}

int ActiveLengthUnit() {
  CKVDocument* document = ActiveDrawingDocument();
  return document != nullptr ? document->GetDocProps().GetUnit() : kUnitMillimeters;
}

double ActiveLengthStep() {
  const CKVFrameView* view = ActiveDrawingView();
  return view != nullptr ? view->GetLengthStep() : 1.0;
}

void SetLineListPainters(const KVLineStyleLists& lists, std::function<int32_t()> customWeight,
                         std::function<uint32_t()> lineColor) {
  const auto withDocument = [](CStyleComboBox* list, void (*draw)(CKVStyleSample&)) {
    list->SetItemPainter([list, draw](CKVStyleSample& sample) {
      if (list->GetDocument() != nullptr) draw(sample);
    });
  };
  withDocument(lists.pattern, DrawLinePatternComboItem);
  withDocument(lists.begin, DrawBeginArrowItem);
  withDocument(lists.end, DrawEndArrowItem);
  withDocument(lists.size, DrawArrowSizeItem);
  lists.weight->SetItemPainter([list = lists.weight, customWeight = std::move(customWeight)](CKVStyleSample& sample) {
    if (list->GetDocument() == nullptr) return;
    // The painter numbers its entries from 1; the custom entry shows the weight held.
    sample.index += 1;
    sample.number = customWeight();
    DrawLineWeightComboItem(sample);
  });
  lists.color->SetItemPainter([list = lists.color, lineColor = std::move(lineColor)](CKVStyleSample& sample) {
    if (list->GetDocument() == nullptr) return;
    sample.color1 = KV_COLOR_WA(lineColor());
    sample.color2 = KV_COLOR_WA(lineColor());
    DrawColorComboItem(sample);
  });
}
