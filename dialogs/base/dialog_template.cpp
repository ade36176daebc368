/*
 * Turns a template's items into child widgets, and finds, replaces and measures them afterwards.
 * CreateDialogItems walks the list in order: MakeItem builds the widget, SetDialogItemId tags it,
 * and DialogUnitsToPixels gives its place. The tag is a dynamic property, which FindDialogItem
 * compares across the dialog's direct children. The dialog owns the widgets through Qt's parent
 * link.
 */
#include "dialogs/base/dialog_template.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

#include "dialogs/base/up_down_widget.h"

namespace {

constexpr const char* kItemIdProperty = "kvItemId";

// Clicks run unchecked, checked, indeterminate and round again, as the dialogs' three-state boxes
// always have: a click on a clear box checks it.
class KVTriStateCheckBox : public QCheckBox {
 public:
  KVTriStateCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) { setTristate(true); }

 protected:
  void nextCheckState() override {
    setCheckState(checkState() == Qt::Unchecked ? Qt::Checked
                  : checkState() == Qt::Checked ? Qt::PartiallyChecked
                                                : Qt::Unchecked);
  }
};

QString ToQString(const std::u16string& text) { return QString::fromStdU16String(text); }

// radioGroup carries state from one call to the next, so items must be passed in template order. A
// group box is only a sibling of the items it surrounds, not their parent.
QWidget* MakeItem(QWidget& dialog, const KVDialogItem& item, QButtonGroup*& radioGroup) {
  // Any other kind of item ends the current radio group: radio, radio, label, radio gives a group
  // of two and a group of one.
  if (item.kind != KVItemKind::kRadioButton) radioGroup = nullptr;
  const QString text = ToQString(item.text);
  switch (item.kind) {
    case KVItemKind::kStatic: return new QLabel(text, &dialog);
    case KVItemKind::kPushButton:
    case KVItemKind::kDefPushButton: {
      auto* button = new QPushButton(text, &dialog);
      // Push buttons in a QDialog are auto-default in Qt, and Enter would then press the focused
      // one instead of the template's default button.
      button->setAutoDefault(false);
      button->setDefault(item.kind == KVItemKind::kDefPushButton);
      return button;
    }
    case KVItemKind::kCheckBox: return new QCheckBox(text, &dialog);
    case KVItemKind::kTriStateCheckBox: {
      return new KVTriStateCheckBox(text, &dialog);
    }
    case KVItemKind::kRadioButton: {
      auto* radio = new QRadioButton(text, &dialog);
      if (radioGroup == nullptr) radioGroup = new QButtonGroup(&dialog);
      radioGroup->addButton(radio);
      return radio;
    }
    case KVItemKind::kGroupBox: return new QGroupBox(text, &dialog);
    case KVItemKind::kEdit: return new QLineEdit(text, &dialog);
    case KVItemKind::kPasswordEdit: {
      auto* edit = new QLineEdit(text, &dialog);
      edit->setEchoMode(QLineEdit::Password);
      return edit;
    }
    case KVItemKind::kMultiLineEdit: return new QPlainTextEdit(text, &dialog);
    case KVItemKind::kDropList:
    case KVItemKind::kDropDown: {
      auto* combo = new QComboBox(&dialog);
      combo->setEditable(item.kind == KVItemKind::kDropDown);
      // Without this, Enter in the edit field would add the typed text to the list as a new entry.
      if (combo->isEditable()) combo->setInsertPolicy(QComboBox::NoInsert);
      return combo;
    }
    case KVItemKind::kListBox: return new QListWidget(&dialog);
    case KVItemKind::kListView: {
      auto* list = new QTreeWidget(&dialog);
      list->setRootIsDecorated(false);
      list->setColumnCount(0);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      return list;
    }
    case KVItemKind::kIconView: {
      auto* list = new QListWidget(&dialog);
      list->setViewMode(QListView::IconMode);
      list->setMovement(QListView::Static);
      list->setResizeMode(QListView::Adjust);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      return list;
    }
    case KVItemKind::kTreeView: {
      auto* tree = new QTreeWidget(&dialog);
      tree->setHeaderHidden(true);
      return tree;
    }
    case KVItemKind::kSlider: return new QSlider(Qt::Horizontal, &dialog);
    case KVItemKind::kUpDown: return new KVUpDownWidget(&dialog);
    case KVItemKind::kProgress: {
      auto* bar = new QProgressBar(&dialog);
      bar->setRange(0, 100);  // the bar's own start, as the caller has not set one yet
      bar->setValue(0);
      bar->setTextVisible(false);
      return bar;
    }
    case KVItemKind::kHelpButton: {
      auto* button = new QToolButton(&dialog);
      // Reachable by Tab, but a click leaves the focus on the item being edited.
      button->setFocusPolicy(Qt::TabFocus);
      return button;
    }
  }
  // Reached only by a value outside the enum's kinds; CreateDialogItems skips the null.
  return nullptr;
}

}  // namespace

// A horizontal unit is a quarter of the font's average letter width, a vertical unit an eighth of
// its height. If the 52 letters measure 364 pixels, 364 / 26 is 14 and (14 + 1) / 2 gives baseX 7;
// with a height of 16, the units 10, 14, 50, 14 become 17, 28, 87, 28. Multiplying before dividing
// keeps the rounding loss under a pixel.
QRect DialogUnitsToPixels(const QWidget& dialog, int x, int y, int cx, int cy) {
  const QFontMetrics metrics(dialog.font());
  static const QString kSample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const int baseX = (metrics.horizontalAdvance(kSample) / 26 + 1) / 2;
  const int baseY = metrics.height();
  return QRect(x * baseX / 4, y * baseY / 8, cx * baseX / 4, cy * baseY / 8);
}

int ItemWidthForText(const QWidget& item, const QString& text) {
  const int textWidth = item.fontMetrics().horizontalAdvance(text);
  if (const auto* edit = qobject_cast<const QLineEdit*>(&item)) {
    // What the field adds around its text: the margins it keeps inside, the cursor, its frame.
    constexpr int kInnerMargin = 2;
    constexpr int kCursor = 1;
    const QMargins margins = edit->textMargins();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // What the style keeps for itself is the field's width less its contents. A text of 80 with no
    // margins and a difference of 4 needs 80 + 4 + 1 + 4 = 89.
    const int frame = edit->width() - contents.width();
    return textWidth + 2 * kInnerMargin + kCursor + margins.left() + margins.right() + frame;
  }
  if (const auto* label = qobject_cast<const QLabel*>(&item)) {
    // A label lays its text out, which may take a pixel more than the glyphs' advance.
    const int laidOut = item.fontMetrics().boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, text).width();
    const int width = std::max(textWidth, laidOut);
    const QMargins margins = label->contentsMargins();
    // A negative indent is Qt's mark for an automatic one and counts as none here.
    const int indent = label->indent() > 0 ? label->indent() : 0;
    return width + margins.left() + margins.right() + 2 * label->margin() + indent;
  }
  return textWidth;
}

// Works on pixel positions, so the items must already be placed. With x 100 and grow 20, an item
// at 120 moves to 140, one covering 40 to 139 widens from 100 to 120, and one whose last pixel is
// 99 stays as it is.
void WidenDialogAt(QWidget& dialog, int x, int grow) {
  if (grow <= 0) return;
  for (QWidget* item : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (item->isWindow()) continue;
    const QRect place = item->geometry();
    if (place.left() >= x)
      item->move(place.left() + grow, place.top());
    else if (place.right() >= x)
      item->resize(place.width() + grow, place.height());
  }
  // A dialog its template fixed keeps a fixed size.
  const bool fixed = dialog.minimumWidth() == dialog.maximumWidth();
  // A fixed width limits any resize, so both the minimum and the maximum have to be raised.
  if (fixed) dialog.setFixedWidth(dialog.width() + grow);
  else dialog.resize(dialog.width() + grow, dialog.height());
}

void CreateDialogItems(QWidget& dialog, const KVDialogTemplate& dialogTemplate) {
  dialog.setWindowTitle(ToQString(dialogTemplate.caption));
  // Pixels come from the dialog's font at this moment; a font set later does not resize the dialog
  // or move its items.
  dialog.setFixedSize(DialogUnitsToPixels(dialog, 0, 0, dialogTemplate.cx, dialogTemplate.cy).size());
  QButtonGroup* radioGroup = nullptr;
  // Creation order also sets Qt's default tab order and stacks later items above earlier ones.
  for (const KVDialogItem& item : dialogTemplate.items) {
    QWidget* widget = MakeItem(dialog, item, radioGroup);
    if (widget == nullptr) continue;
    SetDialogItemId(*widget, item.id);
    QRect place = DialogUnitsToPixels(dialog, item.x, item.y, item.cx, item.cy);
    // A list box's template height counts its open list; closed it is one line tall, and the
    // full height would lie over the items below it and take their clicks.
    if (qobject_cast<QComboBox*>(widget) != nullptr) place.setHeight(std::min(place.height(), widget->sizeHint().height()));
    widget->setGeometry(place);
  }
}

void SetDialogItemId(QWidget& item, int32_t id) { item.setProperty(kItemIdProperty, id); }

// Parent, geometry and hidden state are taken over before the old item is deleted. Its signal
// connections and button group do not pass to the control. Passing the item itself is refused,
// since it would be deleted.
bool ReplaceDialogItem(QWidget& control, int32_t id, QWidget& dialog) {
  QWidget* item = FindDialogItem(&dialog, id);
  if (item == nullptr || item == &control) return false;
  control.setParent(item->parentWidget());
  control.setGeometry(item->geometry());
  // Hidden only when the dialog hid the item: one made while the dialog is on screen has not been
  // shown yet, and is shown with the dialog's other items.
  if (item->testAttribute(Qt::WA_WState_ExplicitShowHide) && item->isHidden()) control.hide();
  delete item;
  SetDialogItemId(control, id);
  return true;
}

int32_t GetDialogItemId(const QWidget* item) {
  if (item == nullptr) return -1;
  const QVariant id = item->property(kItemIdProperty);
  return id.isValid() ? id.toInt() : -1;
}

QWidget* FindDialogItem(const QWidget* dialog, int32_t id) {
  if (dialog == nullptr) return nullptr;
  // Direct children only, as a dialog's items are: a sheet's pages keep their own items.
  for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // When several children share an id, the first one found is the answer.
    if (GetDialogItemId(child) == id) return child;
  }
  return nullptr;
}
