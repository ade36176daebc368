/*
 * Builds a scrolling panel with a label and, where the type has one, an editor for the shown
 * custom properties, and writes edited values back to the object. OnInitDialog creates the panel
 * and the item wrappers and then calls BuildRows, which makes the rows, loads them and fits the
 * dialog's height to them. OK and "Define..." both store values through CommitRows. The rows hold
 * plain pointers to the object's properties, so they have to be rebuilt when the set of properties
 * changes. The current height reduction is kept in m_shrink so that a rebuild can undo it first.
 */
#include "dialogs/customprops/custom_prop_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/customprops/ctrl_item.h"
#include "dialogs/customprops/custom_prop_colors.h"
#include "dialogs/customprops/define_custom_prop_dialog.h"
#include "dialogs/styles/color_combo_box.h"
#include "dialogs/styles/sample_font.h"
#include "dialogs/styles/style_sample.h"
#include "model/base/draw/meta_dc.h"
#include "model/cells/objects/custom_prop.h"
#include "model/drawables/paint/paint.h"
#include "render/color_text.h"

namespace {

// The row panel and the rows, in pixels.
const QRect kRowPanelRect(5, 5, 350, 215);
constexpr int32_t kRowTop = 5;
// Row r starts at 5 + 22 * r, so row 3 is at 71; 18 of the 22 pixels are the row, the rest is the
// gap.
constexpr int32_t kRowPitch = 22;
constexpr int32_t kRowHeight = 18;
constexpr int32_t kRowLabelLeft = 5;
constexpr int32_t kRowLabelWidth = 100;
constexpr int32_t kRowEditorLeft = 110;
constexpr int32_t kRowEditorWidth = 200;
constexpr int32_t kRowContentWidth = 325;
// Fewer rows than fill this height make the dialog shorter.
constexpr int32_t kRowFullHeight = 215;
constexpr int32_t kRowShrinkBase = 200;
// Entries of a colour list, as a row measures them.
constexpr int32_t kColorRowItemHeight = 14;

// The items that sit below the panel and move up with it.
constexpr int32_t kItemsBelowRows[] = {kCustomPropPromptText, kCustomPropPromptLabel,
                                       kCustomPropUpperLine,  kCustomPropLowerLine,
                                       kIdHelpButton,         kCustomPropDefineButton,
                                       kIdOk,                 kIdCancel};

KVDialogTemplate CustomPropTemplate() {
  return {.id = kCustomPropDialogId,
          .caption = u"Custom Properties",
          .cx = 242,
          .cy = 223,
          .items = {
              {KVItemKind::kStatic, kCustomPropUpperLine, u"", 7, 140, 228, 2},
              {KVItemKind::kStatic, kCustomPropPromptLabel, u"Prompt", 7, 146, 60, 8},
              {KVItemKind::kStatic, kCustomPropPromptText, u"", 7, 157, 228, 28},
              {KVItemKind::kStatic, kCustomPropLowerLine, u"", 7, 189, 228, 2},
              {KVItemKind::kHelpButton, kIdHelpButton, u"", 7, 200, 14, 14},
              {KVItemKind::kPushButton, kCustomPropDefineButton, u"Define...", 26, 200, 50, 14},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 131, 200, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 185, 200, 50, 14},
          }};
}

QString PropText(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QRect RowRect(int32_t left, int32_t row, int32_t width) {
  return QRect(left, kRowTop + kRowPitch * row, width, kRowHeight);
}

// Every piece that ends at a ";" is an entry, an empty one too; the text after the last ";" only
// when there is some.
void AddFormatEntries(QComboBox& list, const std::u16string& format) {
  // For "A;;B" this gives A, an empty entry and B; "A;" gives only A.
  size_t start = 0;
  for (size_t at = format.find(u';'); at != std::u16string::npos; at = format.find(u';', start)) {
    list.addItem(PropText(format.substr(start, at - start)));
    start = at + 1;
  }
  if (start < format.size()) list.addItem(PropText(format.substr(start)));
}

// A colour row's entry: a placeholder of the standard list as the panels draw it, a colour text
// as a swatch followed by the text.
void PaintColorRowItem(const CCommonColorComboBox& list, CKVStyleSample& sample) {
  if (sample.port == nullptr) return;
  const QString text = list.itemText(sample.index);
  // The leading # tells a colour text from a standard entry, which is drawn with the list's own
  // colour put in both sample colours.
  if (!text.startsWith(QLatin1Char('#'))) {
    KV_COLOR_WA own;
    list.GetColor(own);
    sample.color1 = own;
    sample.color2 = own;
    DrawColorComboItem(sample);
    return;
  }
  KV_COLOR colour;
  ParseHexColorText(text.toStdU16String(), colour);
  CKVMetaDC& port = *sample.port;
  const RECT& item = sample.item;
  // The swatch ends twice the item's height past its left edge: in a 14 pixel item at left 0 it
  // runs from 2 to 30, and the text starts at 34.
  const int32_t swatchRight = item.left + 2 + 2 * (item.bottom - item.top);
  port.FillSolidRectR(RECT{item.left + 2, item.top + 2, swatchRight, item.bottom - 2},
                      port.ResolveColor(colour));
  KVSampleFont font(port);
  port.SetTextColor(kSampleBlack);
  port.DrawText(text.toStdU16String(), RECT{swatchRight + 4, item.top, item.right - 1, item.bottom},
                kSampleTextLeft);
}

// A colour row's open list: entries as the closed box paints them, each 14 pixels high.
class KVColorRowDelegate : public QStyledItemDelegate {
 public:
  explicit KVColorRowDelegate(CCommonColorComboBox* list) : QStyledItemDelegate(list), m_list(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    m_list->PaintItem(*painter, option.rect, index.row(), (option.state & QStyle::State_Selected) != 0);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    (void)index;
    return QSize(option.rect.width(), kColorRowItemHeight);
  }

 private:
  CCommonColorComboBox* m_list;  // owns the delegate
};

}  // namespace

CKVDlgCustomProp::CKVDlgCustomProp(CKVCommandHistory* collector, CKVPaint* object,
                                   int32_t verifyMode, CKVDocument* document, QWidget* parent)
    : CKVDialog(CustomPropTemplate(), parent),
      m_object(object),
      m_collector(collector),
      m_verifyMode(verifyMode),
      m_document(document) {}

CKVDlgCustomProp::~CKVDlgCustomProp() {
  // The row windows go before the panel that holds them.
  DeleteRows();
}

bool CKVDlgCustomProp::OnInitDialog() {
  CKVDialog::OnInitDialog();
  // A new window starts at the template's size, without rows.
  m_rows.clear();
  m_ownerDrawnIds.clear();
  // Otherwise BuildRows would first undo a shrink that this new window never had.
  m_shrink = 0;
  m_rowPanel = new KVScrollCtrl();
  m_rowPanel->Create(kScrollCtrlVertical | kScrollCtrlHorizontal, kRowPanelRect, this,
                     kCustomPropRowPanel);
  // The panel passes on just the window that got the focus or the Enter key; the handlers find the
  // matching row by comparing window pointers.
  m_rowPanel->onRowFocus = [this](QWidget* window) { ShowPromptFor(window); };
  m_rowPanel->onEnter = [this](QWidget* window) { AddTypedEntries(window); };
  m_okButton = std::make_unique<CKVButtonControl>(this, kIdOk);
  m_cancelButton = std::make_unique<CKVButtonControl>(this, kIdCancel);
  m_promptText = std::make_unique<CKVStaticControl>(this, kCustomPropPromptText);
  m_defineButton = std::make_unique<CKVButtonControl>(this, kCustomPropDefineButton);
  for (int32_t id : {kCustomPropUpperLine, kCustomPropLowerLine}) {
    if (auto* line = qobject_cast<QFrame*>(GetDlgItem(id))) line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  }
  if (auto* prompt = qobject_cast<QLabel*>(GetDlgItem(kCustomPropPromptText))) {
    prompt->setWordWrap(true);
    prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  // Needs the panel and the prompt wrapper made above: without the panel it makes no rows, and
  // without the wrapper it sets no prompt.
  BuildRows();
  FocusFirstEditor();
  return false;
}

// With a first property of a type that has no editor, the second item is the next property's
// label; the kind test rejects it and the focus is left alone.
void CKVDlgCustomProp::FocusFirstEditor() {
  // The first row's editor follows its label; only an edit has a wrapper.
  if (m_rows.size() < 2 || m_rows[1]->GetKind() != kCtrlItemEdit) return;
  if (QWidget* editor = m_rows[1]->GetWindow()) {
    editor->setFocus();
    editor->update();
  }
}

void CKVDlgCustomProp::DeleteRows() {
  m_rows.clear();
  m_ownerDrawnIds.clear();
}

// Adds the label item and, for a type with an editor, an editor item, so one property takes up one
// or two places in m_rows. shownIndex counts shown properties and sets the vertical place and the
// label id; listIndex advances only for Variable List and Color. String, Color and Variable List
// in that order get the editor ids 1500, 2500 and 2501.
void CKVDlgCustomProp::AddRowsOf(int32_t shownIndex, int32_t& listIndex, CKVCustomProp& property) {
  QWidget* client = m_rowPanel->GetClient();
  const int32_t labelId = kCustomPropFirstLabel + shownIndex;
  auto* label = new QLabel(client);
  SetDialogItemId(*label, labelId);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setGeometry(RowRect(kRowLabelLeft, shownIndex, kRowLabelWidth));
  label->show();
  m_rows.push_back(std::make_unique<KVCtrlItem>(std::make_unique<CKVStaticControl>(client, labelId),
                                                kCtrlItemLabel, label, &property, m_document));

  const QRect editorRect = RowRect(kRowEditorLeft, shownIndex, kRowEditorWidth);
  const std::u16string format = property.format.GetText();
  QWidget* editor = nullptr;
  std::unique_ptr<CKVControl> wrapper;
  int32_t kind = 0;
  int32_t id = kCustomPropFirstEditor + shownIndex;
  switch (property.type.GetByte()) {
    case kCustomPropString:
    case kCustomPropNumber: {
      auto* edit = new QLineEdit(client);
      edit->setFrame(true);
      editor = edit;
      kind = kCtrlItemEdit;
      wrapper = std::make_unique<CKVEditControl>(client, id);
      break;
    }
    case kCustomPropFixedList:
    case kCustomPropBoolean: {
      auto* list = new QComboBox(client);
      if (property.type.GetByte() == kCustomPropBoolean) {
        // The order matters: LoadValue selects position 1 for TRUE and position 0 for anything
        // else.
        list->addItem(QStringLiteral("FALSE"));
        list->addItem(QStringLiteral("TRUE"));
      } else {
        AddFormatEntries(*list, format);
      }
      editor = list;
      kind = kCtrlItemDropList;
      break;
    }
    case kCustomPropVariableList: {
      auto* list = new QComboBox(client);
      list->setEditable(true);
      // New entries are the row's to add, on Enter and on OK.
      list->setInsertPolicy(QComboBox::NoInsert);
      // What is typed stays as typed: no completion from the entries.
      list->setCompleter(nullptr);
      AddFormatEntries(*list, format);
      id = kCustomPropFirstListEditor + listIndex++;
      editor = list;
      kind = kCtrlItemEditableList;
      break;
    }
    case kCustomPropColor: {
      auto* list = new CCommonColorComboBox(client);
      if (!format.empty()) {
        // A custom list holds colours only: no palette positions, no colour dialog.
        QObject::disconnect(list, &QComboBox::activated, list, nullptr);
        FillCustomColorEntries(*list, format);
      }
      list->SetDocument(m_document);
      list->SetItemPainter([list](CKVStyleSample& sample) { PaintColorRowItem(*list, sample); });
      list->setItemDelegate(new KVColorRowDelegate(list));
      id = kCustomPropFirstListEditor + listIndex++;
      m_ownerDrawnIds.push_back(id);
      editor = list;
      kind = kCtrlItemColorList;
      break;
    }
    default: return;  // a type without an editor shows its label only
  }
  SetDialogItemId(*editor, id);
  QRect place = editorRect;
  // A list's closed box is as tall as its font wants, within the row's pitch.
  if (kind != kCtrlItemEdit) place.setHeight(std::min(editor->sizeHint().height(), kRowPitch - 1));
  editor->setGeometry(place);
  editor->show();
  if (!wrapper) {
    m_rows.push_back(std::make_unique<KVCtrlItem>(nullptr, kind, editor, &property, m_document));
  } else {
    // The wrapper was made before the edit had its id, so it is attached again now that the id is
    // set.
    wrapper->Attach(client, id);
    m_rows.push_back(std::make_unique<KVCtrlItem>(std::move(wrapper), kind, editor, &property,
                                                  m_document));
  }
}

void CKVDlgCustomProp::BuildRows() {
  DeleteRows();
  // ResizeBy works relative to the present size, so the earlier shrink is taken back first;
  // otherwise repeated rebuilds would add up.
  if (m_shrink != 0) {
    ResizeBy(-m_shrink);
    m_shrink = 0;
  }
  if (!m_rowPanel) return;
  int32_t shown = 0;
  int32_t listIndex = 0;
  CKVCustomProp* firstShown = nullptr;
  const int32_t count = m_object != nullptr ? m_object->GetCustomPropCount() : 0;
  for (int32_t i = 0; i < count; ++i) {
    CKVCustomProp* property = m_object->GetCustomProp(i);
    // Skipped properties do not advance shown, so the visible rows close up without gaps, and a
    // row's number can differ from the property's index in the object.
    if (property == nullptr || property->invisible.GetBool()) continue;
    if (m_verifyMode == kCustomPropShowVerify && !property->verify.GetBool()) continue;
    if (firstShown == nullptr) firstShown = property;
    AddRowsOf(shown++, listIndex, *property);
  }
  LoadRows();
  // The prompt starts with the first shown property and is emptied when there is none.
  if (m_promptText) m_promptText->SetText(firstShown != nullptr ? firstShown->prompt.GetText() : u"");
  // Three rows put the last top at 5 + 22 * 2 = 49 and the content height at 59, which shortens
  // the dialog by 200 - 59 = 141. Without rows the height is 10 and the shrink 190.
  const int32_t lastTop = shown > 0 ? kRowTop + kRowPitch * (shown - 1) : 0;
  const int32_t contentHeight = lastTop + 10;
  if (contentHeight < kRowFullHeight) {
    m_shrink = kRowShrinkBase - contentHeight;
    ResizeBy(m_shrink);
  }
  m_rowPanel->SetContentSize(kRowContentWidth, contentHeight);
  if (m_promptText) m_promptText->Invalidate();
  update();
}

void CKVDlgCustomProp::LoadRows() {
  for (const auto& row : m_rows) row->LoadValue();
}

void CKVDlgCustomProp::CommitRows() {
  if (m_object == nullptr) return;
  // Each row is read and written before the next is read; a row whose texts equal the cells writes
  // nothing.
  for (const auto& row : m_rows) {
    row->ReadValue();
    row->Commit(m_object, m_collector);
  }
}

// The panel gives up the height, the items below it move up by the same amount and the fixed size
// follows. A call with the negated value restores the earlier layout.
void CKVDlgCustomProp::ResizeBy(int32_t pixels) {
  if (m_rowPanel) m_rowPanel->resize(m_rowPanel->width(), m_rowPanel->height() - pixels);
  for (int32_t id : kItemsBelowRows) {
    if (QWidget* item = GetDlgItem(id)) item->move(item->x(), item->y() - pixels);
  }
  setFixedSize(width(), height() - pixels);
}

void CKVDlgCustomProp::ShowPromptFor(QWidget* window) {
  if (window == nullptr || !m_promptText) return;
  for (const auto& row : m_rows) {
    if (row->GetWindow() == window && row->GetProperty() != nullptr) {
      m_promptText->SetText(row->GetProperty()->prompt.GetText());
      m_promptText->Redraw();
      return;
    }
  }
}

void CKVDlgCustomProp::AddTypedEntries(QWidget* window) {
  // Every row is asked; the one whose list is the window acts, and the rest return at once.
  for (const auto& row : m_rows) row->AddTypedEntry(window);
}

void CKVDlgCustomProp::OnOK() {
  // Commits before the base class handles OK, while the controls still hold what was typed.
  CommitRows();
  CKVDialog::OnOK();
}

void CKVDlgCustomProp::OnCommand(int32_t id) {
  if (id == kCustomPropDefineButton) OnDefine();
}

void CKVDlgCustomProp::OnDefine() {
  // Nothing typed is lost: the definitions start from the values as the user left them.
  CommitRows();
  if (m_object == nullptr) return;
  CKVDlgDefineCustomProp define(this);
  // The define dialog works on copies, so leaving it with Cancel changes no definition of the
  // object; the values committed above stay written.
  define.LoadList(*m_object);
  if (define.DoModal() != kIdOk) return;
  ApplyCustomPropDefinitions(define, m_collector, *m_object);
  // Applying may remove properties that the current rows still point to, so new rows are made
  // before anything uses the old pointers.
  BuildRows();
  FocusFirstEditor();
}
