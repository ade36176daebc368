/*
 * Extends the button panel with a drop list of an object's actions. Updates flow through
 * SetControlValue, which refills the list only if the object or its texts changed and then selects
 * the entry; user choices flow through OnButtonClicked and OnActionChosen, which send the selected
 * position. Both directions share m_chosenEntry, so an update that repeats a position just chosen
 * does not touch the selection.
 */
#include "panels/forms/dock_dbl_click_dlg.h"

#include <QComboBox>

#include "dialogs/base/controls.h"
#include "model/base/app_strings.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "shell/panelvalues/panel_channels.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"

KV_REGISTER_PANEL_FORM(kDblClickPanelId, CDockDblClickDlg);

namespace {

constexpr int32_t kAppStringActionLoop = 456;

}  // namespace

std::vector<std::u16string> DblClickActionEntries(const CKVPaint& object) {
  std::vector<std::u16string> entries;
  const int32_t count = object.GetActionCount();
  if (count <= 0) return entries;
  entries.reserve(static_cast<size_t>(count) + 1);
  // Position 0 is the loop entry and action i sits at position i + 1, so an object with two
  // actions gives three entries.
  entries.push_back(GetAppString(kAppStringActionLoop));
  for (int32_t i = 0; i < count; ++i) {
    const CKVActionRow* row = object.GetAction(i);
    // A missing row still takes a blank entry; skipping it would shift the positions of the
    // actions behind it.
    entries.push_back(row != nullptr ? row->menu.GetText() : std::u16string());
  }
  return entries;
}

CDockDblClickDlg::CDockDblClickDlg(uint32_t id, QWidget* owner)
    : CButtonPanelForm(id, owner, kDblClickFirstId, kDblClickLastId) {}

// Defined here because the header only forward declares CKVComboBoxControl, and unique_ptr needs
// the complete type to delete it.
CDockDblClickDlg::~CDockDblClickDlg() = default;

bool CDockDblClickDlg::OnInitDialog() {
  if (m_actionList != nullptr) return true;
  if (!CButtonPanelForm::OnInitDialog()) return false;
  // The base has made the template's items by now, so the list's id can be found; this line can't
  // move above the base call.
  m_actionList = std::make_unique<CKVComboBoxControl>(this, static_cast<int32_t>(kDblClickActionListId));
  // Only an object that runs one of its actions on a double-click enables the list.
  m_actionList->Disable();
  if (auto* combo = qobject_cast<QComboBox*>(m_actionList->GetItemWindow())) {
    // Qt emits `activated` for a user's choice, also when the same entry is picked again, and not
    // for an index set by code.
    connect(combo, &QComboBox::activated, this, [this] { OnActionChosen(); });
  }
  return true;
}

KVDialogTemplate CDockDblClickDlg::PanelTemplate() const {
  auto id = [](uint32_t control) { return static_cast<int32_t>(control); };
  // Top to bottom as the panel shows them, which is not the order of their ids.
  return {.id = static_cast<int32_t>(kDblClickPanelId),
          .caption = u"Click",
          .cx = 130,
          .cy = 118,
          .items = {
              {KVItemKind::kStatic, -1, u"When Shape is Double-Clicked:", 4, 4, 122, 8},
              {KVItemKind::kRadioButton, id(kDblClickNoActionId), u"Perform no action", 10, 16, 112, 10},
              {KVItemKind::kRadioButton, id(kDblClickEditTextId), u"Edit shape's text", 10, 28, 112, 10},
              {KVItemKind::kRadioButton, id(kDblClickOpenTableId), u"Open shape's table", 10, 40, 112, 10},
              {KVItemKind::kRadioButton, id(kDblClickEditGroupId), u"Edit group", 10, 52, 112, 10},
              {KVItemKind::kRadioButton, id(kDblClickHyperlinkId), u"Go to hyperLink", 10, 64, 112, 10},
              {KVItemKind::kRadioButton, id(kDblClickOleVerbId), u"OLE &verb", 10, 76, 112, 10},
              {KVItemKind::kRadioButton, id(kDblClickPerformActionId), u"Perform action", 10, 88, 112, 10},
              {KVItemKind::kDropList, id(kDblClickActionListId), u"", 20, 101, 102, 13},
          }};
}

void CDockDblClickDlg::SetControlValue(uint32_t id, const KVPanelValue& value) {
  if (id != kDblClickActionListId) {
    CButtonPanelForm::SetControlValue(id, value);
    return;
  }
  const auto* actions = value.Get<KVDblClickActionValue>();
  if (actions == nullptr || actions->object == nullptr) {
    if (m_actionObject != nullptr) SetActionList(nullptr);
    return;
  }
  SetActionList(actions->object);
  // A refill has just reset m_chosenEntry to 255, so a new object with entry 2 gets SetCurSel(2),
  // while an entry of 255 leaves the list without a selection.
  if (actions->actionIndex != m_chosenEntry) {
    m_chosenEntry = actions->actionIndex;
    if (m_actionList != nullptr) m_actionList->SetCurSel(m_chosenEntry);
  }
}

void CDockDblClickDlg::SetActionList(const CKVPaint* object) {
  std::vector<std::u16string> entries;
  if (object != nullptr) entries = DblClickActionEntries(*object);
  // The same object may have gained, lost or renamed actions since the last update.
  if (object == m_actionObject && entries == m_actionEntries) return;
  m_actionObject = object;
  m_actionEntries = std::move(entries);
  RefillActionList();
}

void CDockDblClickDlg::RefillActionList() {
  m_chosenEntry = kNoActionEntry;
  if (m_actionList == nullptr) return;
  m_actionList->ResetContent();
  for (const std::u16string& entry : m_actionEntries) m_actionList->AddString(entry);
  m_actionList->SetCurSel(-1);
}

uint8_t CDockDblClickDlg::SelectedPosition() const {
  const int32_t position = m_actionList != nullptr ? m_actionList->GetCurSel() : -1;
  // -1 & 0xFF is 255, which equals kNoActionEntry, so a list without a selection needs no separate
  // case; position 3 stays 3.
  return static_cast<uint8_t>(position & 0xFF);
}

void CDockDblClickDlg::OnButtonClicked(uint32_t id) {
  if (id != kDblClickPerformActionId) {
    SendControlCommand(id, 0);
    return;
  }
  m_chosenEntry = SelectedPosition();
  SendControlCommand(id, m_chosenEntry);
}

void CDockDblClickDlg::OnActionChosen() {
  m_chosenEntry = SelectedPosition();
  SendControlCommand(kDblClickActionListId, m_chosenEntry);
}
