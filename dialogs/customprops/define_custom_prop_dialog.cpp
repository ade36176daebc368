/*
 * Edits a private copy of an object's custom properties and, as a separate last step, applies the
 * result to the object. LoadList fills the working list before the dialog runs; from then on
 * m_current names the entry shown in the fields, SaveFields and LoadFields move data between the
 * two, and the list view shows the stored entries. The list rows carry raw pointers into the
 * working list, so Fill must follow when entries are added or erased. m_ready is false while code
 * changes the fields, which keeps handlers from treating that as user input.
 * ApplyCustomPropDefinitions matches entries to the object's rows by position.
 */
#include "dialogs/customprops/define_custom_prop_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/lists/color_list.h"
#include "dialogs/styles/color_combo_box.h"
#include "dialogs/styles/sample_font.h"
#include "dialogs/styles/style_sample.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/app_strings.h"
#include "model/cells/objects/commands/command.h"
#include "model/drawables/paint/paint.h"

namespace {

constexpr int32_t kAppStringValueLabel = 510;
constexpr int32_t kAppStringColorLabel = 511;
// Standard colours shown while a Color property has no Format of its own.
constexpr int32_t kStandardColorEntries = 32;
constexpr int32_t kColorItemHeight = 14;

KVDialogTemplate DefineCustomPropTemplate() {
  return {.id = kDefineCustomPropDialogId,
          .caption = u"Define Custom Properties",
          .cx = 235,
          .cy = 274,
          .items = {
              {KVItemKind::kStatic, -1, u"Label:", 7, 9, 40, 8},
              {KVItemKind::kEdit, kDefineCustomPropLabelId, u"", 50, 7, 178, 12},
              {KVItemKind::kStatic, -1, u"Type:", 7, 26, 40, 8},
              {KVItemKind::kDropList, kDefineCustomPropTypeId, u"", 50, 24, 90, 80},
              {KVItemKind::kStatic, -1, u"Format:", 7, 43, 40, 8},
              {KVItemKind::kEdit, kDefineCustomPropFormatId, u"", 50, 41, 178, 12},
              {KVItemKind::kStatic, kDefineCustomPropValueLabelId, u"Value:", 7, 60, 40, 8},
              {KVItemKind::kEdit, kDefineCustomPropValueId, u"", 50, 58, 178, 12},
              {KVItemKind::kStatic, -1, u"Prompt:", 7, 77, 40, 8},
              {KVItemKind::kMultiLineEdit, kDefineCustomPropPromptId, u"", 50, 75, 178, 30},
              {KVItemKind::kCheckBox, kDefineCustomPropInvisibleId, u"Invisible", 50, 110, 60, 10},
              {KVItemKind::kCheckBox, kDefineCustomPropVerifyId, u"Verify", 120, 110, 60, 10},
              {KVItemKind::kStatic, -1, u"Properties:", 7, 126, 60, 8},
              {KVItemKind::kListView, kDefineCustomPropListId, u"", 7, 136, 221, 94},
              {KVItemKind::kPushButton, kDefineCustomPropNewId, u"New", 7, 235, 50, 14},
              {KVItemKind::kPushButton, kDefineCustomPropDeleteId, u"Delete", 62, 235, 50, 14},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 124, 254, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 178, 254, 50, 14},
              {KVItemKind::kHelpButton, kIdHelpButton, u"", 7, 256, 12, 12},
          }};
}

struct KVPropColumn {
  const char16_t* title;
  int32_t width;
};
// The order is the one ColumnText switches on, and kPropColumnCount must equal the number of
// entries here.
constexpr KVPropColumn kPropColumns[] = {
    {u"Label", 70},  {u"Type", 60},      {u"Format", 70}, {u"Value", 70},
    {u"Prompt", 70}, {u"Invisible", 40}, {u"Verify", 40},
};
constexpr int32_t kPropColumnCount = 7;

std::u16string FlagText(bool on) { return on ? u"TRUE" : u"FALSE"; }

std::u16string ColumnText(const CKVCustomProp& prop, int32_t column) {
  switch (column) {
    case 0: return prop.label.GetValue();
    case 1: return CustomPropTypeName(prop.type.GetValue());
    case 2: return prop.format.GetValue();
    case 3: return prop.value.GetValue();
    case 4: return prop.prompt.GetValue();
    case 5: return FlagText(prop.invisible.GetValue());
    case 6: return FlagText(prop.verify.GetValue());
    default: return {};
  }
}

// A text that does not fit loses characters from its end until it fits with "...".
QString FitToWidth(const QFontMetrics& metrics, const QString& text, int32_t width) {
  // The 2 matches the left margin DrawItem leaves. In a 70 pixel column a text of 68 pixels fits
  // and one of 69 is cut; when no character fits, only "..." is left.
  if (metrics.horizontalAdvance(text) + 2 <= width) return text;
  QString cut = text;
  while (!cut.isEmpty() && metrics.horizontalAdvance(cut + QStringLiteral("...")) + 2 > width) {
    cut.chop(1);
  }
  return cut + QStringLiteral("...");
}

class CPRowDelegate : public QStyledItemDelegate {
 public:
  CPRowDelegate(const CCPListCtrl& list, QObject* parent)
      : QStyledItemDelegate(parent), m_list(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (index.column() != 0) return;  // the first column paints the whole row
    const CKVCustomProp* prop = m_list.PropertyOfRow(index.row());
    QTreeWidget* tree = m_list.Tree();
    if (prop == nullptr || tree == nullptr) return;
    // Painting is done from the first column's cell alone, so the rectangle is widened to the
    // whole viewport before the row is drawn.
    QRect row = option.rect;
    row.setLeft(0);
    row.setRight(tree->viewport()->width());
    m_list.DrawItem(*painter, row, *prop, (option.state & QStyle::State_Selected) != 0);
  }

 private:
  const CCPListCtrl& m_list;
};

// The colour list's open entries: painted as the closed box paints them, 14 pixels high.
class CPColorItemDelegate : public QStyledItemDelegate {
 public:
  explicit CPColorItemDelegate(CCommonColorComboBox& list) : QStyledItemDelegate(&list), m_list(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    m_list.PaintItem(*painter, option.rect, index.row(), (option.state & QStyle::State_Selected) != 0);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), kColorItemHeight);
  }

 private:
  CCommonColorComboBox& m_list;  // owns the delegate
};

// Clicks on the list's rows reach the dialog; the list takes the focus first.
class CPClickFilter : public QObject {
 public:
  CPClickFilter(CKVDlgDefineCustomProp& owner, QTreeWidget& tree)
      : QObject(&tree), m_owner(owner), m_tree(tree) {}

  // A handled press returns true, so the tree's own mouse handling does not run and focus and
  // selection are set here. Other events, and presses of other buttons, go on to the tree.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    m_tree.setFocus();
    QTreeWidgetItem* item = m_tree.itemAt(mouse->position().toPoint());
    // A press below the last row only gives the list the focus; the selection and the shown
    // property stay.
    if (item == nullptr) return true;
    m_tree.clearSelection();
    m_tree.setCurrentItem(item);
    item->setSelected(true);
    // Told last, when the selection is already on the clicked row. The rows are top-level items,
    // so the top-level index is the row number.
    m_owner.OnListRowClicked(m_tree.indexOfTopLevelItem(item));
    (void)watched;
    return true;
  }

 private:
  CKVDlgDefineCustomProp& m_owner;
  QTreeWidget& m_tree;
};

}  // namespace

// ---- the property list ----

CCPListCtrl::CCPListCtrl(CKVDlgDefineCustomProp& owner, QWidget* dialog, int32_t itemId)
    : CKVListControl(dialog, itemId), m_owner(owner) {}

QTreeWidget* CCPListCtrl::Tree() const { return qobject_cast<QTreeWidget*>(GetItemWindow()); }

void CCPListCtrl::SetUp() {
  QTreeWidget* tree = Tree();
  if (tree == nullptr) return;
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setUniformRowHeights(true);
  tree->header()->setStretchLastSection(false);
  for (int32_t column = 0; column < kPropColumnCount; ++column) {
    InsertColumn(column, {kPropColumns[column].title, kPropColumns[column].width});
    tree->headerItem()->setTextAlignment(column, Qt::AlignLeft | Qt::AlignVCenter);
  }
  tree->setItemDelegate(new CPRowDelegate(*this, tree));
  // Mouse events of a scroll area arrive at its viewport, so the filter has to sit there and not
  // on the tree.
  tree->viewport()->installEventFilter(new CPClickFilter(m_owner, *tree));
}

void CCPListCtrl::Fill(const std::vector<std::unique_ptr<CKVCustomProp>>& props) {
  // Rebuilds the rows from nothing in the order of the properties. Each row keeps a raw pointer to
  // its property, so after an entry is erased the pointers in the old rows must not be used until
  // this has run.
  DeleteAllItems();
  for (const auto& prop : props) {
    KVListItem item;
    item.item = GetItemCount();
    item.text = prop->label.GetValue();
    item.param = reinterpret_cast<intptr_t>(prop.get());
    const int32_t row = InsertItem(item);
    // Every column holds its text too, for the list's own tips and for readers of the row.
    for (int32_t column = 1; column < kPropColumnCount; ++column) {
      SetItem({row, column, ColumnText(*prop, column), 0, 0});
    }
  }
}

CKVCustomProp* CCPListCtrl::PropertyOfRow(int32_t row) const {
  KVListItem item;
  item.item = row;
  if (!GetItem(item)) return nullptr;
  return reinterpret_cast<CKVCustomProp*>(item.param);
}

void CCPListCtrl::SelectProperty(const CKVCustomProp* prop) {
  QTreeWidget* tree = Tree();
  if (tree == nullptr) return;
  // Row 0 is the fallback when the property is not listed or null; with an empty list there is no
  // item 0 and nothing is selected.
  int32_t wanted = 0;
  for (int32_t row = 0; row < GetItemCount(); ++row) {
    if (PropertyOfRow(row) == prop) wanted = row;
  }
  tree->clearSelection();
  if (QTreeWidgetItem* item = tree->topLevelItem(wanted)) {
    // Selecting from code does not run OnListRowClicked; the click filter calls that itself.
    tree->setCurrentItem(item);
    item->setSelected(true);
  }
}

void CCPListCtrl::RepaintRows() {
  QTreeWidget* tree = Tree();
  if (tree == nullptr) return;
  // The column texts follow the properties as they are now.
  for (int32_t row = 0; row < GetItemCount(); ++row) {
    if (const CKVCustomProp* prop = PropertyOfRow(row)) {
      for (int32_t column = 0; column < kPropColumnCount; ++column) {
        tree->topLevelItem(row)->setText(column, QString::fromStdU16String(ColumnText(*prop, column)));
      }
    }
  }
  tree->viewport()->update();
}

void CCPListCtrl::DrawItem(QPainter& painter, const QRect& rect, const CKVCustomProp& prop,
                           bool selected) const {
  QTreeWidget* tree = Tree();
  if (tree == nullptr) return;
  painter.save();
  painter.fillRect(rect, tree->palette().color(QPalette::Base));
  const QFontMetrics metrics(tree->font());
  // Follows horizontal scrolling: with the header scrolled by 30 pixels the first column starts 30
  // pixels left of the row.
  int32_t left = rect.left() - tree->header()->offset();
  for (int32_t column = 0; column < kPropColumnCount; ++column) {
    const int32_t width = tree->columnWidth(column);
    const QRect cell(left, rect.top(), width, rect.height());
    const QString text =
        FitToWidth(metrics, QString::fromStdU16String(ColumnText(prop, column)), width);
    if (column == 0) {
      // Only the Label cell shows the selection; the other cells look the same either way.
      if (selected) {
        painter.fillRect(cell, tree->palette().color(QPalette::Highlight));
        painter.setPen(QPen(Qt::DotLine));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
      }
      painter.setPen(selected ? QColor(0, 255, 255) : QColor(0, 0, 255));
    } else {
      painter.setPen(QColor(0, 0, 0));
    }
    painter.drawText(cell.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    left += width;
  }
  painter.setPen(QColor(128, 128, 128));
  painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
  painter.restore();
}

// ---- the dialog ----

CKVDlgDefineCustomProp::CKVDlgDefineCustomProp(QWidget* parent)
    : CKVDialog(DefineCustomPropTemplate(), parent), m_ready(true) {}

CKVDlgDefineCustomProp::~CKVDlgDefineCustomProp() = default;

CCommonColorComboBox* CKVDlgDefineCustomProp::GetColorList() const { return m_colorList.data(); }

void CKVDlgDefineCustomProp::LoadList(const std::vector<const CKVCustomProp*>& props) {
  // The entries are copied, so editing leaves the source properties alone, and null pointers are
  // dropped. m_current pointed into the old list and is reset until OnInitDialog picks the first
  // entry.
  m_working.clear();
  m_current = nullptr;
  for (const CKVCustomProp* prop : props) {
    if (prop != nullptr) m_working.push_back(std::make_unique<CKVCustomProp>(*prop));
  }
  if (m_working.empty()) m_working.push_back(std::make_unique<CKVCustomProp>());
}

void CKVDlgDefineCustomProp::LoadList(const CKVPaint& object) {
  std::vector<const CKVCustomProp*> props;
  for (int32_t i = 0; i < object.GetCustomPropCount(); ++i) props.push_back(object.GetCustomProp(i));
  LoadList(props);
}

void CKVDlgDefineCustomProp::WireItems() {
  m_label = std::make_unique<CKVEditControl>(this, kDefineCustomPropLabelId);
  m_type = std::make_unique<CKVComboBoxControl>(this, kDefineCustomPropTypeId);
  m_format = std::make_unique<CKVEditControl>(this, kDefineCustomPropFormatId);
  m_value = std::make_unique<CKVEditControl>(this, kDefineCustomPropValueId);
  m_prompt = std::make_unique<CKVEditControl>(this, kDefineCustomPropPromptId);
  m_invisible = std::make_unique<CKVButtonControl>(this, kDefineCustomPropInvisibleId);
  m_verify = std::make_unique<CKVButtonControl>(this, kDefineCustomPropVerifyId);
  m_valueLabel = std::make_unique<CKVStaticControl>(this, kDefineCustomPropValueLabelId);

  // The colour list stands where the Value edit is; only one of the two shows.
  auto* colors = new CCommonColorComboBox(this);
  SetDialogItemId(*colors, kDefineCustomPropColorListId);
  if (QWidget* value = GetDlgItem(kDefineCustomPropValueId)) {
    colors->setGeometry(value->geometry().x(), value->geometry().y(), value->geometry().width(),
                        std::max(value->geometry().height(), kColorItemHeight + 6));
  }
  colors->SetDocument(m_document);
  colors->SetItemPainter([this](CKVStyleSample& sample) {
    if (sample.port == nullptr) return;
    // m_colorEntries runs parallel to the list's items. It is empty while the standard colours are
    // shown, so every index then falls outside it and takes this branch.
    if (sample.index < 0 || sample.index >= static_cast<int32_t>(m_colorEntries.size())) {
      DrawColorComboItem(sample);  // a standard colour
      return;
    }
    // A colour of the Format: its swatch, then its text.
    const auto& [color, text] = m_colorEntries[static_cast<size_t>(sample.index)];
    CKVMetaDC& port = *sample.port;
    const RECT& item = sample.item;
    const int32_t swatchRight = item.left + 2 + 2 * (item.bottom - item.top);
    port.FillSolidRectR(RECT{item.left + 2, item.top + 2, swatchRight, item.bottom - 2}, port.ResolveColor(color));
    KVSampleFont font(port);
    port.SetTextColor(kSampleBlack);
    port.DrawText(text, RECT{swatchRight + 4, item.top, item.right - 1, item.bottom}, kSampleTextLeft);
  });
  colors->setItemDelegate(new CPColorItemDelegate(*colors));
  colors->hide();
  m_colorList = colors;

  m_propList = std::make_unique<CCPListCtrl>(*this, this, kDefineCustomPropListId);

  if (auto* format = qobject_cast<QLineEdit*>(GetDlgItem(kDefineCustomPropFormatId))) {
    // textChanged also fires when code changes the text, so LoadFields reaches FormatChanged
    // through this connection; FormatChanged does not look at m_ready.
    QObject::connect(format, &QLineEdit::textChanged, this, [this] { FormatChanged(); });
  }
  if (auto* type = qobject_cast<QComboBox*>(GetDlgItem(kDefineCustomPropTypeId))) {
    // activated is sent when the user chooses an entry, so setting the selection in LoadFields
    // does not come back here.
    QObject::connect(type, &QComboBox::activated, this, [this] { OnTypeOrFlagChanged(); });
  }
}

bool CKVDlgDefineCustomProp::OnInitDialog() {
  CKVDialog::OnInitDialog();
  WireItems();
  for (uint8_t type = kCustomPropString; type <= kCustomPropColor; ++type) {
    const int32_t index = m_type->AddString(CustomPropTypeName(type));
    // The type is kept as item data, so the code finds it without relying on the position in the
    // list.
    m_type->SetItemData(index, type);
  }
  m_propList->SetUp();
  m_current = m_working.empty() ? nullptr : m_working.front().get();
  m_ready = false;  // loading the fields is no edit of theirs
  LoadFields();
  m_propList->Fill(m_working);
  m_propList->SelectProperty(m_current);
  // An empty Format set into an empty edit sends no textChanged, so the colour list is filled by
  // an explicit call.
  FormatChanged();
  UpdateTypeControls();
  m_ready = true;
  return true;
}

int32_t CKVDlgDefineCustomProp::SelectedType() const {
  const int32_t index = m_type->GetCurSel();
  return index < 0 ? -1 : static_cast<int32_t>(m_type->GetItemData(index));
}

void CKVDlgDefineCustomProp::LoadFields() {
  if (m_current == nullptr) return;
  m_label->SetText(m_current->label.GetValue());
  const uint8_t type = m_current->type.GetValue();
  // A type missing from the list stays -1 and clears the selection; SaveFields then leaves the
  // property's type unchanged.
  int32_t index = -1;
  for (int32_t i = 0; i < m_type->GetCount(); ++i) {
    if (m_type->GetItemData(i) == type) index = i;
  }
  // The type goes in before the Format, because the Format's change signal runs FormatChanged,
  // which asks for the selected type.
  m_type->SetCurSel(index);
  m_format->SetText(m_current->format.GetValue());
  m_value->SetText(m_current->value.GetValue());
  m_prompt->SetText(m_current->prompt.GetValue());
  m_invisible->SetCheck(m_current->invisible.GetValue() ? 1 : 0);
  m_verify->SetCheck(m_current->verify.GetValue() ? 1 : 0);
}

// Writes all fields into m_current, so it has to run before m_current moves to another property.
void CKVDlgDefineCustomProp::SaveFields() {
  if (m_current == nullptr) return;
  std::u16string text;
  m_label->GetText(text);
  m_current->label.SetText(text);
  text.clear();
  m_format->GetText(text);
  m_current->format.SetText(text);
  text.clear();
  m_value->GetText(text);  // hidden for a Color property, still the property's value
  m_current->value.SetText(text);
  text.clear();
  m_prompt->GetText(text);
  m_current->prompt.SetText(text);
  const int32_t type = SelectedType();
  if (type >= 0) m_current->type.SetByte(static_cast<uint8_t>(type));
  m_current->invisible.SetBool(m_invisible->GetCheck() != 0);
  m_current->verify.SetBool(m_verify->GetCheck() != 0);
}

void CKVDlgDefineCustomProp::UpdateTypeControls() {
  const int32_t type = SelectedType();
  // For String, Number and Boolean the Format field is disabled and read-only, but its text stays
  // and SaveFields still stores it.
  const bool hasFormat =
      type == kCustomPropFixedList || type == kCustomPropVariableList || type == kCustomPropColor;
  if (hasFormat) {
    m_format->Enable();
  } else {
    m_format->Disable();
  }
  m_format->SetReadOnly(!hasFormat);
  if (type == kCustomPropColor) {
    m_value->Hide();
    if (m_colorList) m_colorList->show();
    m_valueLabel->SetText(GetAppString(kAppStringColorLabel));
  } else {
    m_value->Show();
    if (m_colorList) m_colorList->hide();
    m_valueLabel->SetText(GetAppString(kAppStringValueLabel));
  }
}

void CKVDlgDefineCustomProp::FormatChanged() {
  // For other types the list is left as it was, since it is hidden; the handlers call this again
  // after the type changes.
  if (!m_colorList || SelectedType() != kCustomPropColor) return;
  m_colorList->clear();
  std::u16string format;
  m_format->GetText(format);
  if (format.empty()) {
    m_colorEntries.clear();
    // The items carry no text; the item painter draws them by index alone.
    for (int32_t i = 0; i < kStandardColorEntries; ++i) m_colorList->addItem(QString());
    return;
  }
  CKVColorList parsed;
  int32_t count = 0;
  // Emptied before parsing, so a Format that is invalid halfway through typing leaves neither
  // items nor entries.
  m_colorEntries.clear();
  if (!parsed.Parse(format, count)) return;
  if (!m_format->HasFocus()) m_format->SetFocus();
  for (int32_t i = 0; i < count; ++i) {
    KV_COLOR color;
    std::u16string text;
    // A skipped entry is left out of both the vector and the list, so an item's index still finds
    // its colour.
    if (!parsed.GetEntry(i, color, text)) continue;
    m_colorEntries.emplace_back(color, text);
    m_colorList->addItem(QString::fromStdU16String(text));
  }
}

void CKVDlgDefineCustomProp::OnTypeOrFlagChanged() {
  if (!m_ready) return;
  // Blocks re-entry while the controls change. The order counts: the colour list depends on the
  // selected type, and the rows are repainted from the stored property, so SaveFields comes before
  // RepaintRows.
  m_ready = false;
  UpdateTypeControls();
  FormatChanged();
  SaveFields();
  m_propList->RepaintRows();
  m_ready = true;
}

void CKVDlgDefineCustomProp::OnListRowClicked(int32_t row) {
  if (!m_ready) return;
  CKVCustomProp* prop = m_propList->PropertyOfRow(row);
  if (prop == nullptr) return;
  m_ready = false;
  // The fields still belong to the old property here; saving after m_current moved would overwrite
  // the clicked one with them.
  SaveFields();
  m_current = prop;
  LoadFields();
  UpdateTypeControls();
  FormatChanged();
  m_propList->RepaintRows();
  m_ready = true;
}

void CKVDlgDefineCustomProp::OnNew() {
  if (!m_ready) return;
  // Growing the vector moves the owning pointers but not the properties, so m_current stays valid.
  // It also stays current: the new entry appears in the list, and the fields follow once its row
  // is clicked.
  m_working.push_back(std::make_unique<CKVCustomProp>());
  m_propList->Fill(m_working);
  m_propList->SelectProperty(m_current);
}

void CKVDlgDefineCustomProp::OnDelete() {
  if (!m_ready || m_current == nullptr) return;
  auto found = std::find_if(m_working.begin(), m_working.end(),
                            [this](const auto& prop) { return prop.get() == m_current; });
  if (found == m_working.end()) return;
  m_ready = false;
  // Frees the property the fields show. m_current moves to the first entry and the rows are
  // refilled before anything reads them; there is no SaveFields, since the fields' text belonged
  // to the deleted entry.
  m_working.erase(found);
  m_current = m_working.empty() ? nullptr : m_working.front().get();
  m_propList->Fill(m_working);
  m_propList->SelectProperty(m_current);
  // After the last entry is deleted m_current is null: this call returns at once, and SaveFields
  // stores nothing until another row is clicked. Applying an empty list removes all properties of
  // the object.
  LoadFields();
  UpdateTypeControls();
  FormatChanged();
  m_ready = true;
}

void CKVDlgDefineCustomProp::OnCommand(int32_t id) {
  switch (id) {
    case kDefineCustomPropInvisibleId:
    case kDefineCustomPropVerifyId: OnTypeOrFlagChanged(); break;
    case kDefineCustomPropNewId: OnNew(); break;
    case kDefineCustomPropDeleteId: OnDelete(); break;
    default: CKVDialog::OnCommand(id); break;
  }
}

void CKVDlgDefineCustomProp::OnOK() {
  // Typed text is stored only on a row click, a type or flag change, or here, so the last edits
  // need this call.
  SaveFields();
  CKVDialog::OnOK();
}

// ---- applying the definitions ----

void ApplyCustomPropDefinitions(const CKVDlgDefineCustomProp& dialog, CKVCommandHistory* history,
                                CKVPaint& object) {
  // Entries are matched by position, not by identity. Deleting A from A, B, C leaves B, C in the
  // working list: row 0 is overwritten with B, row 1 with C, and row 2 is deleted.
  const auto& working = dialog.GetWorkingList();
  const int32_t defined = static_cast<int32_t>(working.size());
  const int32_t n = std::min(object.GetCustomPropCount(), defined);
  for (int32_t i = 0; i < n; ++i) {
    CKVCustomProp* row = object.GetCustomProp(i);
    const CKVCustomProp& from = *working[static_cast<size_t>(i)];
    // An unchanged row is skipped and puts nothing into the history.
    if (row == nullptr || row->Equals(from)) continue;
    object.SetTextValue(&row->label, kPropCustomPropLabel, from.label.GetValue(), history,
                        kCmdCellText);
    object.SetByteValue(&row->type, kPropCustomPropType, from.type.GetValue(), history,
                        kCmdCellByte);
    object.SetTextValue(&row->format, kPropCustomPropFormat, from.format.GetValue(), history,
                        kCmdCellText);
    object.SetTextValue(&row->value, kPropCustomPropValue, from.value.GetValue(), history,
                        kCmdCellText);
    object.SetTextValue(&row->prompt, kPropCustomPropPrompt, from.prompt.GetValue(), history,
                        kCmdCellText);
    object.SetBoolValue(&row->invisible, kPropCustomPropInvisible, from.invisible.GetValue(),
                        history, kCmdCellBool);
    object.SetBoolValue(&row->verify, kPropCustomPropVerify, from.verify.GetValue(), history,
                        kCmdCellBool);
  }
  // Deletes from the end, so the indexes still to be visited do not shift. With five rows and
  // three definitions it removes 4, then 3.
  for (int32_t i = object.GetCustomPropCount() - 1; i >= n; --i) {
    object.DeleteCustomPropRow(history, i);
  }
  for (int32_t i = n; i < defined; ++i) {
    // A copy goes in, as the dialog keeps ownership of its working list. With three rows and five
    // definitions these are entries 3 and 4.
    object.InsertCustomPropRow(history, std::make_unique<CKVCustomProp>(*working[static_cast<size_t>(i)]), -1);
  }
}
