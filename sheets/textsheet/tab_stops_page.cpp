/*
 * Mirrors a vector of tab stops in a list control, row i of the list showing element i of the
 * vector. Load copies the stops out of the format without touching any control, and OnInitDialog
 * fills the items from that copy, so Load comes first. The buttons arrive through OnCommand; Add
 * and Modify read the typed fields, look up the place by position and change vector and list
 * together. Edits only raise change flags, and nothing here writes to the format. Lengths are held
 * in model units and pass through the display unit only when shown or typed.
 */
#include "sheets/textsheet/tab_stops_page.h"

#include <QAbstractItemView>
#include <algorithm>
#include <optional>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/base/length_fields.h"
#include "model/base/app_strings.h"
#include "model/base/length_units.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/text/text_block_format.h"
#include "objtable/tab_stop_list.h"
#include "sheets/objsheet/item_placement.h"
#include "sheets/textsheet/paragraph_page.h"
#include "shell/message_box.h"

namespace {

constexpr int32_t kTabLeftId = 1001;
constexpr int32_t kTabRightId = 1002;
constexpr int32_t kTabCenterId = 1003;
constexpr int32_t kTabPointId = 1004;
constexpr int32_t kTabCommaId = 1005;

// The radio button of each alignment code.
constexpr int32_t kAlignButtons[] = {kTabLeftId, kTabRightId, kTabCenterId, kTabPointId, kTabCommaId};

// The radio buttons stand on screen with Center before Right, while the alignment codes put Right
// (1) before Center (2). Code that turns a button into a code goes through kAlignButtons, never
// through the order here. The list view item only marks the place that OnInitDialog gives to the
// real list control.
KVDialogTemplate TabsTemplate() {
  using K = KVItemKind;
  return {505,
          u"Tabs",
          253,
          173,
          {
              {K::kStatic, 1230, u"Tab stop position:", 7, 7, 110, 8},
              {K::kEdit, CTabPage::kPositionId, u"", 7, 18, 110, 12},
              {K::kListView, CTabPage::kListId, u"", 7, 34, 110, 100},
              {K::kStatic, 1231, u"Alignment:", 130, 7, 110, 8},
              {K::kRadioButton, kTabLeftId, u"Left", 137, 18, 60, 10},
              {K::kRadioButton, kTabCenterId, u"Center", 137, 30, 60, 10},
              {K::kRadioButton, kTabRightId, u"Right", 137, 42, 60, 10},
              {K::kRadioButton, kTabPointId, u"Point (.)", 137, 54, 60, 10},
              {K::kRadioButton, kTabCommaId, u"Comma (,)", 137, 66, 60, 10},
              {K::kPushButton, CTabPage::kAddId, u"&Add", 130, 84, 55, 14},
              {K::kPushButton, CTabPage::kModifyId, u"&Modify", 190, 84, 55, 14},
              {K::kPushButton, CTabPage::kRemoveId, u"&Remove", 130, 102, 55, 14},
              {K::kPushButton, CTabPage::kRemoveAllId, u"Remove A&ll", 190, 102, 55, 14},
              {K::kStatic, 1232, u"Default tab stop:", 7, 142, 70, 8},
              {K::kEdit, CTabPage::kDefaultStopId, u"", 80, 140, 70, 12},
          }};
}

// The application's texts of the alignment codes, in code order.
constexpr int32_t kFirstAlignmentText = 288;

// The smallest default step taken, in model units.
constexpr double kSmallestDefaultStop = 0.01;

}  // namespace

// The texts lie one after another in code order, so code 2 (centre) gives text 288 + 2 = 290. A
// code above 4 gives an empty string instead of some unrelated text.
std::u16string TabAlignmentText(uint8_t align) {
  if (align > kTabAlignComma) return {};
  return GetAppString(kFirstAlignmentText + align);
}

CTabPage::CTabPage() : CKVPropertyPage(TabsTemplate()) {}

CTabPage::~CTabPage() = default;

// Stops are taken in the order the format holds them, with no sorting here, and FindInsertIndex
// relies on that order being ascending. An alignment code outside the known ones is kept as it is:
// the list shows no text for it and ShowTab checks Left.
void CTabPage::Load(const CKVTextBlockFormat& format, CKVDocument* document) {
  if (document != nullptr) m_unit = document->GetDocProps().GetUnit();
  m_defaultTabStop = format.m_defTabStop.GetValue();
  m_tabs.clear();
  m_tabs.reserve(format.m_tabs.size());
  for (const auto& stop : format.m_tabs) {
    m_tabs.push_back({static_cast<uint8_t>(stop->m_align.GetValue()), stop->m_pos.GetValue()});
  }
}

bool CTabPage::OnInitDialog() {
  CKVPropertyPage::OnInitDialog();
  m_list = new CTabStopListCtrl(this);
  PutInPlaceOfItem(*this, kListId, *m_list);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  // A row becoming selected shows its stop; losing the selection leaves the fields alone.
  QObject::connect(m_list.data(), &QTreeWidget::itemSelectionChanged, this, [this] {
    if (m_list->GetSelectedIndex() >= 0) ShowSelectedTab();
  });
  // The default step is shown before its typed handler is connected further down, and the flags
  // are cleared last, so filling the page does not count as an edit.
  ShowLength(this, kDefaultStopId, m_defaultTabStop, GetDisplayLengthUnit(m_unit));
  FillTabList();
  // With no stops there is no row to select and so no selection signal; this call still fills the
  // position field, from the default step, and checks Left.
  ShowSelectedTab();
  OnEditTyped(this, kDefaultStopId, [this] { MarkChanged(kTabsDefaultStopChanged); });
  m_changeFlags = 0;
  return true;
}

std::u16string CTabPage::PositionText(float pos) const {
  std::u16string text;
  FormatLengthWithUnits(text, pos, GetDisplayLengthUnit(m_unit), true);
  return text;
}

void CTabPage::FillTabList() {
  m_list->clear();
  for (size_t i = 0; i < m_tabs.size(); ++i) {
    m_list->InsertRow(static_cast<int32_t>(i), PositionText(m_tabs[i].pos), TabAlignmentText(m_tabs[i].align));
  }
  // The last stop is selected, so the fields start from the rightmost one.
  if (!m_tabs.empty()) m_list->SelectRow(static_cast<int32_t>(m_tabs.size()) - 1);
}

// Without a valid selection the fields offer a left-aligned stop one default step from the edge,
// for instance 127 when the step is 127.
void CTabPage::ShowSelectedTab() {
  const int32_t selected = m_list != nullptr ? m_list->GetSelectedIndex() : -1;
  if (selected >= 0 && static_cast<size_t>(selected) < m_tabs.size()) {
    ShowTab(m_tabs[static_cast<size_t>(selected)]);
  } else {
    ShowTab({kTabAlignLeft, m_defaultTabStop});
  }
}

void CTabPage::ShowTab(const KVTabRecord& tab) {
  ShowLength(this, kPositionId, tab.pos, GetDisplayLengthUnit(m_unit));
  const uint8_t align = tab.align < std::size(kAlignButtons) ? tab.align : kTabAlignLeft;
  for (uint8_t code = 0; code < std::size(kAlignButtons); ++code) {
    CKVControl(this, kAlignButtons[code]).SetCheck(code == align ? 1 : 0);
  }
}

// Both fields must be accepted before anything is stored. A successful read has a side effect: it
// also takes the typed default step into m_defaultTabStop, which SuggestNextTab uses right after
// an Add.
std::optional<KVTabRecord> CTabPage::ReadCurrentTab() {
  const int display = GetDisplayLengthUnit(m_unit);
  // Stops lie right of the text's left edge; a default step of 0 would never advance.
  const std::optional<double> pos = ReadTypedField(this, kPositionId, display, 0.0);
  if (!pos) return std::nullopt;
  const std::optional<double> defaultStop = ReadTypedField(this, kDefaultStopId, display, kSmallestDefaultStop);
  if (!defaultStop) return std::nullopt;
  KVTabRecord tab;
  tab.pos = static_cast<float>(*pos);
  // Comma is the result when none of the four buttons tested below is checked, so its own button
  // needs no test.
  tab.align = kTabAlignComma;
  for (uint8_t code : {kTabAlignLeft, kTabAlignCenter, kTabAlignRight, kTabAlignPoint}) {
    if (CKVControl(this, kAlignButtons[code]).GetCheck() != 0) {
      tab.align = code;
      break;
    }
  }
  m_defaultTabStop = static_cast<float>(*defaultStop);
  return tab;
}

// Gives the index of the first stop that is not left of pos, or the size when there is none. With
// stops at 100, 200 and 300, a position of 200 gives 1, 250 gives 2 and 400 gives 3. Callers must
// compare the stop found there with pos to tell an occupied position from a gap.
size_t CTabPage::FindInsertIndex(float pos) const {
  const auto at = std::find_if(m_tabs.begin(), m_tabs.end(), [pos](const KVTabRecord& tab) { return !(tab.pos < pos); });
  return static_cast<size_t>(at - m_tabs.begin());
}

// Prepares the position field for the next Add. After the last stop it offers one default step
// further: 254 with a step of 127 gives 381. Between two stops it offers the middle: 100 followed
// by 200 gives 150.
void CTabPage::SuggestNextTab(size_t index) {
  if (index >= m_tabs.size()) return;
  const float p = m_tabs[index].pos;
  float next = p + m_defaultTabStop;
  // The lower bound p keeps the suggestion from falling left of the stop itself should the
  // following one have a smaller position.
  if (index + 1 < m_tabs.size()) next = std::max(p, p + (m_tabs[index + 1].pos - p) / 2.0f);
  ShowLength(this, kPositionId, next, GetDisplayLengthUnit(m_unit));
}

void CTabPage::InsertTab(size_t index, const KVTabRecord& tab) {
  m_tabs.insert(m_tabs.begin() + static_cast<std::ptrdiff_t>(index), tab);
  m_list->InsertRow(static_cast<int32_t>(index), PositionText(tab.pos), TabAlignmentText(tab.align));
}

// The index is the same in vector and list, so both must lose the entry together. takeTopLevelItem
// only detaches the row and hands it to the caller, hence the delete.
void CTabPage::RemoveTab(size_t index) {
  m_tabs.erase(m_tabs.begin() + static_cast<std::ptrdiff_t>(index));
  delete m_list->takeTopLevelItem(static_cast<int>(index));
}

void CTabPage::OnCommand(int32_t id) {
  // The list exists only once OnInitDialog has run, and every handler below uses it unchecked.
  if (m_list == nullptr) return;
  switch (id) {
    case kAddId: OnAdd(); return;
    case kModifyId: OnModify(); return;
    case kRemoveId: OnRemove(); return;
    case kRemoveAllId: OnRemoveAll(); return;
    default: return;
  }
}

void CTabPage::OnAdd() {
  const std::optional<KVTabRecord> typed = ReadCurrentTab();
  if (!typed) return;
  const KVTabRecord tab = *typed;
  const size_t i = FindInsertIndex(tab.pos);
  // The size test must come first, as i may be one past the last stop.
  if (i == m_tabs.size() || m_tabs[i].pos != tab.pos) {
    InsertTab(i, tab);
  } else if (m_tabs[i].align != tab.align) {
    // A stop at exactly that position takes the alignment: positions stay unique.
    m_tabs[i].align = tab.align;
    m_list->SetSecondColumnText(static_cast<int32_t>(i), TabAlignmentText(tab.align));
  }
  // Selecting comes before suggesting: a changed selection makes the list's handler show stop i in
  // the fields, which would overwrite a suggestion already placed there.
  m_list->SelectRow(static_cast<int32_t>(i));
  SuggestNextTab(i);
  MarkChanged(kTabsListChanged);
}

void CTabPage::OnModify() {
  const int32_t selected = m_list->GetSelectedIndex();
  if (selected < 0 || static_cast<size_t>(selected) >= m_tabs.size()) return;
  const auto s = static_cast<size_t>(selected);
  const std::optional<KVTabRecord> typed = ReadCurrentTab();
  if (!typed) return;
  const KVTabRecord tab = *typed;
  size_t i = FindInsertIndex(tab.pos);
  if (i == m_tabs.size() || m_tabs[i].pos != tab.pos) {
    // The typed stop was copied out beforehand, because removing the row can change the selection
    // and with it the fields.
    RemoveTab(s);
    // i was found while the old stop was still in place, so removing one before it shifts the
    // target down. With stops 100, 200 and 300, moving the first to 250 finds i = 2; after the
    // removal it is 1, giving 200, 250, 300.
    if (s < i) --i;
    InsertTab(i, tab);
    m_list->SelectRow(static_cast<int32_t>(i));
    MarkChanged(kTabsListChanged);
  } else if (i == s) {
    if (m_tabs[s].align != tab.align) {
      m_tabs[s].align = tab.align;
      m_list->SetSecondColumnText(selected, TabAlignmentText(tab.align));
    }
    MarkChanged(kTabsListChanged);
  } else {
    // Moving the stop onto another would leave two at one position, or lose one of them: both
    // stay as they are and the user is told.
    KVMessageBox(u"There is already a tab stop at this position. Choose another position, or "
                 u"remove that tab stop first.",
                 kvplatform::kMessageOkOnly | kvplatform::kMessageIconInformation);
    ShowSelectedTab();
    CKVEditControl(this, kPositionId).SetFocus();
  }
}

void CTabPage::OnRemove() {
  const int32_t selected = m_list->GetSelectedIndex();
  if (selected < 0 || static_cast<size_t>(selected) >= m_tabs.size()) return;
  RemoveTab(static_cast<size_t>(selected));
  // The stop that moved up into the freed row is selected, or the new last one: removing row 2 of
  // three leaves two rows and selects row 1.
  m_list->SelectRow(std::min(selected, m_list->GetRowCount() - 1));
  MarkChanged(kTabsListChanged);
}

void CTabPage::OnRemoveAll() {
  if (m_tabs.empty()) return;
  m_tabs.clear();
  m_list->clear();
  MarkChanged(kTabsListChanged);
}

void CTabPage::MarkChanged(uint32_t flag) {
  m_changeFlags |= flag;
  SetModified(true);
}

// Only a typed default step is read. A position still standing in its field does not block leaving
// the page and does not become a stop; that takes Add or Modify.
bool CTabPage::OnKillActive() {
  if (!IsInitialised() || (m_changeFlags & kTabsDefaultStopChanged) == 0) return true;
  const std::optional<double> defaultStop =
      ReadTypedField(this, kDefaultStopId, GetDisplayLengthUnit(m_unit), kSmallestDefaultStop);
  if (!defaultStop) return false;
  m_defaultTabStop = static_cast<float>(*defaultStop);
  return true;
}

void CTabPage::AfterApply() {
  m_changeFlags = 0;
  SetModified(false);
}

// Null until OnInitDialog has made the list.
CTabStopListCtrl* CTabPage::GetList() const { return m_list.data(); }
