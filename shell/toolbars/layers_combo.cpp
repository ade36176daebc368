/*
 * Lists a document's layers in combo boxes and paints each entry, both in the open list and in the
 * closed box. UpdateLayersComboButtons remembers the document and fills the tool-bar buttons; the
 * painter then reads that remembered document each time it draws. The painter is both the box's
 * item delegate and its event filter, which lets one DrawItem serve both views. The document is
 * not owned, so ForgetLayersComboDocument must be called before it is destroyed.
 */
#include "shell/toolbars/layers_combo.h"

#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "dialogs/styles/style_sample.h"
#include "model/base/draw/line_weight_sample.h"
#include "model/document/document.h"
#include "model/document/drawing/page_drawing.h"
#include "model/document/layer.h"
#include "render/ports/port_dc.h"
#include "shell/toolbars/combo_functions.h"
#include "toolkit/controls/common_combo_box.h"

namespace {

CKVDocument*& RememberedDocument() {
  static CKVDocument* document = nullptr;
  return document;
}

}  // namespace

CKVDocument* LayersComboDocument() { return RememberedDocument(); }

void ForgetLayersComboDocument(const CKVDocument* document) {
  // Closing some other document leaves the combos as they are. Only the one shown is dropped, and
  // its items are removed too.
  if (document == nullptr || RememberedDocument() != document) return;
  RememberedDocument() = nullptr;
  for (CLayersComboBoxButton* button : ComboButtonsOf<CLayersComboBoxButton>(kCommandLayersCombo)) button->RemoveAllItems();
}

CLayersComboBox::CLayersComboBox(QComboBox* box) : QStyledItemDelegate(box), m_box(box) {}

CLayersComboBox* CLayersComboBox::Attach(QComboBox* box) {
  if (box == nullptr) return nullptr;
  // A second call returns the painter already there, so a box never gets two from here.
  if (CLayersComboBox* painter = Of(box)) return painter;
  auto* painter = new CLayersComboBox(box);
  box->setItemDelegate(painter);
  box->installEventFilter(painter);
  return painter;
}

CLayersComboBox* CLayersComboBox::Of(const QComboBox* box) {
  // A box with a different delegate gives null.
  return box != nullptr ? dynamic_cast<CLayersComboBox*>(box->itemDelegate()) : nullptr;
}

int CLayersComboBox::Fill(QComboBox* box, CKVDocument* document, int32_t layerId) {
  if (box == nullptr) return 0;
  box->clear();
  if (document == nullptr) return 0;
  if (layerId < 0) layerId = document->GetActiveLayerId();
  int wanted = -1;
  for (int32_t index = 0; index < document->GetLayerCount(); ++index) {
    const CKVLayer* layer = document->GetLayer(index);
    box->addItem(QString::fromStdU16String(layer->GetName()), layer->GetId());
    // Matches by layer id, not position: for ids 4, 7, 9, a wanted id of 7 selects index 1.
    if (layer->GetId() == layerId) wanted = box->count() - 1;
  }
  // Qt makes the first item added to an empty box current, so -1 must be set explicitly when no
  // layer matches.
  box->setCurrentIndex(wanted);
  return box->currentIndex();
}

// Without a remembered document, or for index -1 in a box with no selection, nothing is painted.
void CLayersComboBox::DrawItem(QPainter& painter, const QRect& rect, int index, bool selected, bool editField) const {
  CKVDocument* document = LayersComboDocument();
  if (index < 0 || document == nullptr) return;
  painter.save();
  painter.fillRect(rect, m_box->palette().color(QPalette::Base));
  {
    CKVScreenDC port(document, &painter);
    UseDocumentTables(port, document);
    CKVStyleSample sample;
    sample.port = &port;
    // QRect's right and bottom are the last pixels inside, while RECT's lie one past them: left 0
    // and width 100 give right() 99, stored as 100.
    sample.item = RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    sample.index = index;
    sample.itemData = m_box->itemData(index).toInt();
    DrawLayerComboItem(sample, document);
  }
  // The frame: the highlight on a selected entry of the open list, else the window's colour.
  const bool marked = selected && !editField;
  painter.setPen(QPen(m_box->palette().color(marked ? QPalette::Highlight : QPalette::Base), 1));
  // With a brush set, the frame would cover the entry just painted.
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.restore();
}

QSize CLayersComboBox::MeasureItem() const { return {m_box->width(), kLayersComboItemHeight}; }

void CLayersComboBox::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  DrawItem(*painter, option.rect, index.row(), (option.state & QStyle::State_Selected) != 0, false);
}

QSize CLayersComboBox::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return MeasureItem(); }

// Replaces only the box's own painting; every other event passes through.
bool CLayersComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_box || event->type() != QEvent::Paint) return false;
  QStylePainter frame(m_box);
  QStyleOptionComboBox option;
  option.initFrom(m_box);
  // initFrom sets just the general widget state, so the combo's own fields are filled in by hand.
  option.editable = m_box->isEditable();
  option.frame = m_box->hasFrame();
  frame.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = m_box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, m_box);
  // The field is the part inside the frame and beside the arrow. With nothing selected it stays as
  // the style drew it.
  DrawItem(frame, field, m_box->currentIndex(), false, true);
  // Stops the box's own paint handler, which would draw over the entry.
  return true;
}

CLayersComboBoxButton::CLayersComboBoxButton()
    : CCommonComboBoxButton(kCommandLayersCombo, kLayersComboStyle, kLayersComboWidth) {}

std::unique_ptr<CKVSToolbarButton> CLayersComboBoxButton::CreateEmpty() const {
  return std::make_unique<CLayersComboBoxButton>();
}

QComboBox* CLayersComboBoxButton::CreateCombo(QWidget* bar, const RECT& rect) {
  // The base is named explicitly because this class's CreateControl forwards here; an unqualified
  // call would recurse. Attach accepts the null of a failed creation.
  QComboBox* box = CCommonComboBoxButton::CreateControl(bar, rect);
  CLayersComboBox::Attach(box);
  return box;
}

void UpdateLayersComboButtons(CKVDocument* document) {
  const std::vector<CLayersComboBoxButton*> buttons = ComboButtonsOf<CLayersComboBoxButton>(kCommandLayersCombo);
  if (buttons.empty()) return;
  RememberedDocument() = document;
  // The items stay in the buttons, but DrawItem paints none of them while the document is null.
  if (document == nullptr) return;
  for (CLayersComboBoxButton* button : buttons) {
    button->RemoveAllItems();
    for (int32_t index = 0; index < document->GetLayerCount(); ++index) {
      const CKVLayer* layer = document->GetLayer(index);
      button->AddItem(layer->GetName(), static_cast<uint32_t>(layer->GetId()));
    }
    button->OnItemsChanged();
    // Selects by id, which was stored as the item data, so the layer order does not matter.
    button->SelectItemByData(static_cast<uint32_t>(document->GetActiveLayerId()));
  }
}
