/*
 * Wraps a Qt combo box and a Qt list widget in index-based calls that report failure by their
 * return value. Each call looks its widget up again through Combo() or List(), so the wrappers
 * hold no pointer that could go stale, and an item that is missing or of another class counts as
 * absent. Both classes search through OrgChartFind, and their SelectString builds on FindString.
 * The entries and the selection live in the widgets alone.
 */
#include "wizards/orgchart/org_chart_controls.h"

#include <QComboBox>
#include <QListWidget>

namespace {

// Folds A to Z only; accented letters have to match exactly.
char16_t OrgChartFolded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool OrgChartMatches(const std::u16string& entry, const std::u16string& text, bool exact) {
  // The length test also keeps entry[i] in range below. In prefix mode an empty text matches every
  // entry.
  if (exact ? entry.size() != text.size() : entry.size() < text.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (OrgChartFolded(entry[i]) != OrgChartFolded(text[i])) return false;
  }
  return true;
}

// The first entry after `start` (wrapping round) that begins with or equals the text.
template <class EntryText>
int32_t OrgChartFind(int32_t count, int32_t start, const std::u16string& text, bool exact, EntryText entryText) {
  if (count <= 0) return -1;
  // The start entry itself is tried last: with 5 entries and start 3 the order is 4, 0, 1, 2, 3. A
  // start outside the list begins at 0.
  const int32_t first = start < 0 || start >= count ? 0 : start + 1;
  for (int32_t step = 0; step < count; ++step) {
    const int32_t index = (first + step) % count;
    if (OrgChartMatches(entryText(index), text, exact)) return index;
  }
  return -1;
}

}  // namespace

QComboBox* CKVDropDownList::Combo() const { return qobject_cast<QComboBox*>(GetItemWindow()); }

void CKVDropDownList::GetText(std::u16string& text) const {
  if (QComboBox* combo = Combo()) text = combo->currentText().toStdU16String();
}

// Start 0 puts entry 0 last in the search: with the entries "Mail" and "Mail 2", the text "Mail"
// chooses "Mail 2".
void CKVDropDownList::SetText(const std::u16string& text) { SelectString(0, text); }

int32_t CKVDropDownList::GetCount() const { return Combo() != nullptr ? Combo()->count() : 0; }

void CKVDropDownList::ResetContent() {
  if (QComboBox* combo = Combo()) combo->clear();
}

void CKVDropDownList::GetLBText(int32_t index, std::u16string& text) const {
  // GetCount answers 0 without a combo box, so the range test also guards the use of Combo(); the
  // other indexed calls rely on the same. When the test fails, `text` keeps what it held.
  if (index >= 0 && index < GetCount()) text = Combo()->itemText(index).toStdU16String();
}

int32_t CKVDropDownList::GetLBTextLen(int32_t index) const {
  if (index < 0 || index >= GetCount()) return -1;
  return static_cast<int32_t>(Combo()->itemText(index).size());
}

int32_t CKVDropDownList::AddString(const std::u16string& text) { return InsertString(-1, text); }

int32_t CKVDropDownList::InsertString(int32_t index, const std::u16string& text) {
  QComboBox* combo = Combo();
  // A negative index appends and an index equal to the count is allowed; beyond that nothing is
  // inserted.
  if (combo == nullptr || index > combo->count()) return -1;
  const int32_t at = index < 0 ? combo->count() : index;
  combo->insertItem(at, QString::fromStdU16String(text));
  return at;
}

int32_t CKVDropDownList::DeleteString(int32_t index) {
  if (index < 0 || index >= GetCount()) return -1;
  Combo()->removeItem(index);
  return GetCount();
}

int32_t CKVDropDownList::FindString(int32_t start, const std::u16string& text) const {
  return OrgChartFind(GetCount(), start, text, false, [this](int32_t i) { return Combo()->itemText(i).toStdU16String(); });
}

int32_t CKVDropDownList::FindStringExact(int32_t start, const std::u16string& text) const {
  return OrgChartFind(GetCount(), start, text, true, [this](int32_t i) { return Combo()->itemText(i).toStdU16String(); });
}

int32_t CKVDropDownList::SelectString(int32_t start, const std::u16string& text) {
  const int32_t found = FindString(start, text);
  // When nothing matches, the earlier selection stays.
  if (found >= 0) Combo()->setCurrentIndex(found);
  return found;
}

int32_t CKVDropDownList::GetCurSel() const { return Combo() != nullptr ? Combo()->currentIndex() : -1; }

int32_t CKVDropDownList::SetCurSel(int32_t index) {
  QComboBox* combo = Combo();
  if (combo == nullptr) return -1;
  if (index < 0 || index >= combo->count()) {
    // An index outside the list clears the selection, so passing on a failed search result of -1
    // leaves nothing chosen.
    combo->setCurrentIndex(-1);
    return -1;
  }
  combo->setCurrentIndex(index);
  return index;
}

int32_t CKVDropDownList::GetItemData(int32_t index) const {
  // With a combo box a negative index answers -1 and one past the end 0; without it the answer is
  // 0. An entry that was given no data also reads as 0, so 0 does not prove that the entry exists.
  if (index < 0 || index >= GetCount()) return index < 0 && Combo() != nullptr ? -1 : 0;
  return Combo()->itemData(index).toInt();
}

int32_t CKVDropDownList::SetItemData(int32_t index, int32_t data) {
  // Unlike the getter, this answers -1 for an index past the end too.
  if (index < 0 || index >= GetCount()) return Combo() != nullptr ? -1 : 0;
  Combo()->setItemData(index, data);
  return 0;
}

QListWidget* CKVListBox::List() const { return qobject_cast<QListWidget*>(GetItemWindow()); }

bool CKVListBox::Enable() {
  QWidget* item = GetItemWindow();
  // The state is read before the base class changes it, because callers get the former state.
  const bool was = item != nullptr && item->isEnabled();
  CKVControl::Enable();
  return was;
}

bool CKVListBox::Disable() {
  QWidget* item = GetItemWindow();
  const bool was = item != nullptr && item->isEnabled();
  CKVControl::Disable();
  return was;
}

int32_t CKVListBox::GetCount() const { return List() != nullptr ? List()->count() : 0; }

void CKVListBox::ResetContent() {
  if (QListWidget* list = List()) list->clear();
}

void CKVListBox::GetText(int32_t index, std::u16string& text) const {
  if (index >= 0 && index < GetCount()) text = List()->item(index)->text().toStdU16String();
}

int32_t CKVListBox::GetTextLen(int32_t index) const {
  if (index < 0 || index >= GetCount()) return -1;
  return static_cast<int32_t>(List()->item(index)->text().size());
}

int32_t CKVListBox::AddString(const std::u16string& text) { return InsertString(-1, text); }

int32_t CKVListBox::InsertString(int32_t index, const std::u16string& text) {
  QListWidget* list = List();
  if (list == nullptr || index > list->count()) return -1;
  const int32_t at = index < 0 ? list->count() : index;
  list->insertItem(at, QString::fromStdU16String(text));
  return at;
}

int32_t CKVListBox::DeleteString(int32_t index) {
  if (index < 0 || index >= GetCount()) return -1;
  // takeItem hands the entry over to the caller, so it has to be deleted here.
  delete List()->takeItem(index);
  return GetCount();
}

int32_t CKVListBox::FindString(int32_t start, const std::u16string& text) const {
  return OrgChartFind(GetCount(), start, text, false, [this](int32_t i) { return List()->item(i)->text().toStdU16String(); });
}

int32_t CKVListBox::FindStringExact(int32_t start, const std::u16string& text) const {
  return OrgChartFind(GetCount(), start, text, true, [this](int32_t i) { return List()->item(i)->text().toStdU16String(); });
}

int32_t CKVListBox::SelectString(int32_t start, const std::u16string& text) {
  const int32_t found = FindString(start, text);
  if (found >= 0) SetCurSel(found);
  return found;
}

int32_t CKVListBox::GetSelCount() const {
  // Without the list the answer is -1, while 0 means that nothing is selected.
  return List() != nullptr ? static_cast<int32_t>(List()->selectedItems().size()) : -1;
}

int32_t CKVListBox::GetSel(int32_t index) const {
  if (index < 0 || index >= GetCount()) return -1;
  return List()->item(index)->isSelected() ? 1 : 0;
}

int32_t CKVListBox::SetSel(int32_t index, bool select) {
  QListWidget* list = List();
  if (list == nullptr || index >= list->count()) return -1;
  // The range test above lets negative indexes through to here; on an empty list this does nothing
  // and still answers 0.
  if (index < 0) {
    for (int32_t i = 0; i < list->count(); ++i) list->item(i)->setSelected(select);
  } else {
    list->item(index)->setSelected(select);
  }
  return 0;
}

int32_t CKVListBox::GetCurSel() const {
  QListWidget* list = List();
  if (list == nullptr) return -1;
  // Goes by the selection and not by Qt's current row, since a row can be current without being
  // selected.
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.front());
}

int32_t CKVListBox::SetCurSel(int32_t index) {
  QListWidget* list = List();
  if (list == nullptr) return -1;
  // Cleared first, so an index outside the list ends with no entry selected.
  list->clearSelection();
  if (index < 0 || index >= list->count()) {
    list->setCurrentRow(-1);
    return -1;
  }
  list->setCurrentRow(index);
  // GetCurSel reads the selection, so the entry is selected explicitly besides being made current.
  list->item(index)->setSelected(true);
  return index;
}
