#include <QComboBox>
#include <QHeaderView>
#include <QProgressBar>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_template.h"

namespace {

constexpr const char* kProgressStepProperty = "kvStep";
constexpr int32_t kDefaultProgressStep = 10;

int32_t ProgressStep(const QProgressBar& bar) {
  const QVariant step = bar.property(kProgressStepProperty);
  return step.isValid() ? step.toInt() : kDefaultProgressStep;
}

}  // namespace

void CKVProgressControl::SetRange32(int32_t low, int32_t high) {
  if (auto* bar = qobject_cast<QProgressBar*>(GetItemWindow())) bar->setRange(low, high);
}

void CKVProgressControl::SetPos(int32_t pos) {
  if (auto* bar = qobject_cast<QProgressBar*>(GetItemWindow())) bar->setValue(pos);
}

int32_t CKVProgressControl::SetStep(int32_t step) {
  auto* bar = qobject_cast<QProgressBar*>(GetItemWindow());
  if (bar == nullptr) return 0;
  const int32_t before = ProgressStep(*bar);
  bar->setProperty(kProgressStepProperty, step);
  return before;
}

void CKVProgressControl::StepIt() {
  auto* bar = qobject_cast<QProgressBar*>(GetItemWindow());
  if (bar == nullptr) return;
  const int64_t next = int64_t{bar->value()} + ProgressStep(*bar);
  bar->setValue(next > bar->maximum() ? bar->minimum() : static_cast<int>(next));
}

int32_t CKVProgressControl::GetPos() const {
  auto* bar = qobject_cast<QProgressBar*>(GetItemWindow());
  return bar != nullptr ? bar->value() : 0;
}

int32_t CKVProgressControl::GetUpperLimit() const {
  auto* bar = qobject_cast<QProgressBar*>(GetItemWindow());
  return bar != nullptr ? bar->maximum() : 0;
}

QComboBox* CKVComboBoxControl::Combo() const { return qobject_cast<QComboBox*>(GetItemWindow()); }

void CKVComboBoxControl::ResetContent() {
  if (QComboBox* combo = Combo()) combo->clear();
}

int32_t CKVComboBoxControl::AddString(const std::u16string& text) {
  QComboBox* combo = Combo();
  if (combo == nullptr) return -1;
  combo->addItem(QString::fromStdU16String(text));
  return combo->count() - 1;
}

int32_t CKVComboBoxControl::DeleteString(int32_t index) {
  QComboBox* combo = Combo();
  if (combo == nullptr || index < 0 || index >= combo->count()) return -1;
  combo->removeItem(index);
  return combo->count();
}

int32_t CKVComboBoxControl::InsertString(int32_t index, const std::u16string& text) {
  QComboBox* combo = Combo();
  if (combo == nullptr || index > combo->count()) return -1;
  if (index < 0) index = combo->count();
  combo->insertItem(index, QString::fromStdU16String(text));
  return index;
}

int32_t CKVComboBoxControl::GetCount() const {
  QComboBox* combo = Combo();
  return combo != nullptr ? combo->count() : 0;
}

int32_t CKVComboBoxControl::SetItemData(int32_t index, intptr_t value) {
  QComboBox* combo = Combo();
  if (combo == nullptr || index < 0 || index >= combo->count()) return -1;
  combo->setItemData(index, QVariant::fromValue<qlonglong>(value));
  return 0;
}

intptr_t CKVComboBoxControl::GetItemData(int32_t index) const {
  QComboBox* combo = Combo();
  if (combo == nullptr || index < 0 || index >= combo->count()) return -1;
  return static_cast<intptr_t>(combo->itemData(index).toLongLong());
}

int32_t CKVComboBoxControl::SetCurSel(int32_t index) {
  QComboBox* combo = Combo();
  if (combo == nullptr) return -1;
  if (index < 0 || index >= combo->count()) {
    combo->setCurrentIndex(-1);
    return -1;
  }
  combo->setCurrentIndex(index);
  return index;
}

int32_t CKVComboBoxControl::GetCurSel() const {
  QComboBox* combo = Combo();
  return combo != nullptr ? combo->currentIndex() : -1;
}

int32_t CKVComboBoxControl::GetLBText(int32_t index, std::u16string& text) const {
  QComboBox* combo = Combo();
  if (combo == nullptr || index < 0 || index >= combo->count()) return -1;
  text = combo->itemText(index).toStdU16String();
  return static_cast<int32_t>(text.size());
}

int32_t CKVComboBoxControl::FindStringExact(int32_t start, const std::u16string& text) const {
  QComboBox* combo = Combo();
  if (combo == nullptr || combo->count() == 0) return -1;
  const int32_t count = combo->count();
  const QString wanted = QString::fromStdU16String(text);
  const int32_t first = start < 0 || start >= count ? 0 : start + 1;
  for (int32_t step = 0; step < count; ++step) {
    const int32_t index = (first + step) % count;
    if (combo->itemText(index).compare(wanted, Qt::CaseInsensitive) == 0) return index;
  }
  return -1;
}

int32_t CKVComboBoxControl::FindStringCase(int32_t start, const std::u16string& text) const {
  QComboBox* combo = Combo();
  if (combo == nullptr) return -1;
  const QString wanted = QString::fromStdU16String(text);
  for (int32_t index = start < 0 ? 0 : start + 1; index < combo->count(); ++index) {
    if (combo->itemText(index) == wanted) return index;
  }
  return -1;
}

void CKVEditComboBoxControl::GetEditText(std::u16string& text) const {
  if (QComboBox* combo = Combo()) text = combo->currentText().toStdU16String();
}

void CKVEditComboBoxControl::SetEditText(const std::u16string& text) {
  QComboBox* combo = Combo();
  if (combo != nullptr && combo->isEditable()) combo->setEditText(QString::fromStdU16String(text));
}

QTreeWidget* CKVListControl::List() const {
  if (!m_listLookedUp) {
    m_list = qobject_cast<QTreeWidget*>(FindDialogItem(GetDialogWindow(), GetItemId()));
    m_listLookedUp = true;
  }
  return m_list.data();
}

int32_t CKVListControl::GetItemCount() const {
  QTreeWidget* list = List();
  return list != nullptr ? list->topLevelItemCount() : 0;
}

uint32_t CKVListControl::GetItemState(int32_t index, uint32_t mask) const {
  QTreeWidget* list = List();
  QTreeWidgetItem* row = list != nullptr ? list->topLevelItem(index) : nullptr;
  if (row == nullptr) return 0;
  uint32_t state = 0;
  if (row->isSelected()) state |= kListItemSelected;
  if (list->currentItem() == row) state |= kListItemFocused;
  return state & mask;
}

bool CKVListControl::GetItem(KVListItem& item) const {
  QTreeWidget* list = List();
  QTreeWidgetItem* row = list != nullptr ? list->topLevelItem(item.item) : nullptr;
  if (row == nullptr || item.subItem < 0 || item.subItem >= std::max(1, list->columnCount())) return false;
  item.text = row->text(item.subItem).toStdU16String();
  item.param = static_cast<intptr_t>(row->data(0, Qt::UserRole).toLongLong());
  item.state = GetItemState(item.item, kListItemFocused | kListItemSelected);
  return true;
}

bool CKVListControl::SetItem(const KVListItem& item) {
  QTreeWidget* list = List();
  QTreeWidgetItem* row = list != nullptr ? list->topLevelItem(item.item) : nullptr;
  if (row == nullptr || item.subItem < 0 || item.subItem >= std::max(1, list->columnCount())) return false;
  row->setText(item.subItem, QString::fromStdU16String(item.text));
  if (item.subItem == 0) {
    row->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(item.param));
    row->setSelected((item.state & kListItemSelected) != 0);
  }
  return true;
}

int32_t CKVListControl::InsertItem(const KVListItem& item) {
  QTreeWidget* list = List();
  if (list == nullptr || item.subItem != 0) return -1;
  const int32_t index = item.item < 0 || item.item > list->topLevelItemCount() ? list->topLevelItemCount() : item.item;
  auto owned = std::make_unique<QTreeWidgetItem>();
  QTreeWidgetItem* row = owned.get();
  row->setText(0, QString::fromStdU16String(item.text));
  row->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(item.param));
  list->insertTopLevelItem(index, owned.release());  // the list owns its rows
  row->setSelected((item.state & kListItemSelected) != 0);
  return index;
}

int32_t CKVListControl::InsertColumn(int32_t column, const KVListColumn& format) {
  QTreeWidget* list = List();
  if (list == nullptr) return -1;
  const int32_t count = list->columnCount();
  const int32_t index = column < 0 || column > count ? count : column;
  QStringList titles;
  for (int32_t i = 0; i < count; ++i) titles << list->headerItem()->text(i);
  titles.insert(index, QString::fromStdU16String(format.text));
  list->setColumnCount(count + 1);
  list->setHeaderLabels(titles);
  if (format.width > 0) list->setColumnWidth(index, format.width);
  return index;
}

bool CKVListControl::DeleteItem(int32_t index) {
  QTreeWidget* list = List();
  if (list == nullptr || index < 0 || index >= list->topLevelItemCount()) return false;
  std::unique_ptr<QTreeWidgetItem> removed(list->takeTopLevelItem(index));
  return true;
}

bool CKVListControl::DeleteAllItems() {
  QTreeWidget* list = List();
  if (list == nullptr) return false;
  for (int32_t index = GetItemCount() - 1; index >= 0; --index) DeleteItem(index);
  return true;
}

int32_t CKVListControl::GetFirstSelected() const {
  QTreeWidget* list = List();
  if (list == nullptr) return -1;
  for (int32_t index = 0; index < list->topLevelItemCount(); ++index) {
    if (list->topLevelItem(index)->isSelected()) return index;
  }
  return -1;
}
