#include "dialogs/styles/style_combo_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "dialogs/styles/item_focus_frame.h"
#include "model/base/draw/line_weight_sample.h"
#include "model/document/document.h"
#include "model/document/drawing/page_drawing.h"
#include "render/ports/port_dc.h"
#include "render/qt_values.h"
#include "toolkit/controls/common_combo_box.h"

namespace {

// Entries a user never reads: the painter draws over them.
QString PlaceholderText(int32_t position) { return QStringLiteral("s%1").arg(position); }

class CStyleItemDelegate : public QStyledItemDelegate {
 public:
  explicit CStyleItemDelegate(CStyleComboBox* box) : QStyledItemDelegate(box), m_box(box) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    m_box->PaintItem(*painter, option.rect, index.row(),
                     (option.state & QStyle::State_Selected) != 0);
  }

 private:
  CStyleComboBox* m_box;  // owns the delegate
};

}  // namespace

CStyleComboBox::CStyleComboBox(int32_t entries, QWidget* parent) : QComboBox(parent) {
  for (int32_t position = 0; position < entries; ++position) addItem(PlaceholderText(position));
  // Nothing shows until the owner's first update sets a value.
  setCurrentIndex(-1);
  CCommonComboBox::Attach(this);
}

CStyleComboBox::~CStyleComboBox() = default;

void CStyleComboBox::SetItemPainter(ItemPainter painter) {
  m_painter = std::move(painter);
  setItemDelegate(m_painter ? new CStyleItemDelegate(this) : new QStyledItemDelegate(this));
  update();
}

void CStyleComboBox::SetDocument(CKVDocument* document) {
  m_document = document;
  update();
}

void CStyleComboBox::PaintItem(QPainter& painter, const QRect& rect, int32_t position,
                               bool selected) const {
  painter.save();
  painter.fillRect(rect, palette().color(QPalette::Base));
  {
    CKVScreenDC port(m_document, &painter);
    UseDocumentTables(port, m_document);
    const RECT item{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    if (m_painter && position >= 0) {
      CKVStyleSample sample;
      sample.port = &port;
      sample.item = item;
      sample.index = position;
      m_painter(sample);
    }
    DrawItemFocusFrame(port, selected ? kItemStateSelected : 0, item,
                       RefOfColor(palette().color(QPalette::Highlight)),
                       RefOfColor(palette().color(QPalette::Base)));
  }
  painter.restore();
}

void CStyleComboBox::paintEvent(QPaintEvent* event) {
  if (!m_painter) {
    QComboBox::paintEvent(event);
    return;
  }
  QStylePainter frame(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText.clear();
  option.currentIcon = QIcon();
  frame.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, this);
  PaintItem(frame, field, currentIndex(), false);
}

int32_t GetComboSelectedData(const QComboBox* box) {
  if (box == nullptr || box->currentIndex() < 0) return -1;
  return box->currentData().toInt();
}
