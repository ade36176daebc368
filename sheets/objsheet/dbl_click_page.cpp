#include "sheets/objsheet/dbl_click_page.h"

#include <QComboBox>
#include <algorithm>
#include <iterator>

#include "dialogs/base/controls.h"
#include "panels/forms/dock_dbl_click_dlg.h"
#include "sheets/objsheet/page_items.h"
#include "shell/panelvalues/panel_channels.h"
#include "shell/panelvalues/panel_ids.h"

namespace {

constexpr int32_t kDblClickPageTemplate = 493;

// The plain choices: radio button and the action value it stands for.
struct KVDblClickChoice {
  uint32_t id;
  int32_t action;
};
constexpr KVDblClickChoice kChoices[] = {
    {kDblClickNoActionId, 0},  {kDblClickEditTextId, 1},  {kDblClickEditGroupId, 2},
    {kDblClickOpenTableId, 3}, {kDblClickHyperlinkId, 4}, {kDblClickOleVerbId, 5},
};

KVDialogTemplate DblClickTemplate() {
  using K = KVItemKind;
  return {kDblClickPageTemplate,
          u"Double-Click",
          252,
          174,
          {
              {K::kStatic, -1, u"When Shape is Double-Clicked:", 7, 7, 200, 8},
              {K::kRadioButton, PageItemId(kDblClickNoActionId), u"Perform no action", 14, 20, 180, 10},
              {K::kRadioButton, PageItemId(kDblClickEditTextId), u"Edit shape's text", 14, 34, 180, 10},
              {K::kRadioButton, PageItemId(kDblClickEditGroupId), u"Open group in new window", 14, 48, 180, 10},
              {K::kRadioButton, PageItemId(kDblClickOpenTableId), u"Edit shape's table", 14, 62, 180, 10},
              {K::kRadioButton, PageItemId(kDblClickHyperlinkId), u"Go to hyperLink", 14, 76, 180, 10},
              {K::kRadioButton, PageItemId(kDblClickOleVerbId), u"OLE verb", 14, 90, 180, 10},
              {K::kRadioButton, PageItemId(kDblClickPerformActionId), u"Perform action", 14, 104, 180, 10},
              {K::kDropList, PageItemId(kDblClickActionListId), u"", 26, 117, 160, 13},
          }};
}

}  // namespace

CKVDblClickPage::CKVDblClickPage() : CKVPropertyPage(DblClickTemplate()) {}

CKVDblClickPage::~CKVDblClickPage() = default;

bool CKVDblClickPage::OnInitDialog() {
  CKVPropertyPage::OnInitDialog();
  m_actionList = std::make_unique<CKVComboBoxControl>(this, PageItemId(kDblClickActionListId));
  if (auto* combo = qobject_cast<QComboBox*>(m_actionList->GetItemWindow())) {
    QObject::connect(combo, &QComboBox::activated, this, [this] { OnActionChosen(); });
  }
  CKVControl performAction(this, PageItemId(kDblClickPerformActionId));
  performAction.Disable();
  m_actionList->Disable();
  CKVPaint* paint = PageDrawableOf(m_object);
  if (paint == nullptr) {
    for (const KVDblClickChoice& choice : kChoices) CKVControl(this, PageItemId(choice.id)).Disable();
    return true;
  }
  const bool hasActions = paint->GetActionCount() > 0;
  if (hasActions) {
    performAction.Enable();
    for (const std::u16string& entry : DblClickActionEntries(*paint)) m_actionList->AddString(entry);
  }
  m_action = m_sentAction = paint->GetDblClickCell().GetValue();
  for (const KVDblClickChoice& choice : kChoices) {
    if (choice.action == m_action) CKVControl(this, PageItemId(choice.id)).SetCheck(1);
  }
  if (m_action == kDblClickRunsAction) {
    performAction.SetCheck(1);
    if (hasActions) {
      m_actionList->Enable();
      m_actionIndex = m_sentActionIndex = paint->GetActionDblClickCell().GetValue();
      m_actionList->SetCurSel(m_actionIndex);
    }
  }
  return true;
}

void CKVDblClickPage::OnCommand(int32_t id) {
  bool listed = false;
  if (id == PageItemId(kDblClickPerformActionId)) {
    m_action = kDblClickRunsAction;
    m_actionList->SetCurSel(m_actionIndex);
    listed = true;
  } else {
    const auto* choice = std::find_if(std::begin(kChoices), std::end(kChoices),
                                      [id](const KVDblClickChoice& c) { return PageItemId(c.id) == id; });
    if (choice == std::end(kChoices)) return;
    m_action = choice->action;
  }
  if (listed) {
    m_actionList->Enable();
  } else {
    m_actionList->Disable();
  }
  SetModified(true);
}

void CKVDblClickPage::OnActionChosen() {
  const int32_t selected = m_actionList->GetCurSel();
  if (selected >= 0) m_actionIndex = static_cast<uint8_t>(selected & 0xFF);
  m_actionList->Enable();
  SetModified(true);
}

void CKVDblClickPage::Apply() {
  SetModified(false);
  if (m_action != m_sentAction) {
    m_sentAction = m_action;
    if (m_action == kDblClickRunsAction) {
      SendControlCommand(kDblClickPerformActionId, m_actionIndex);
    } else {
      for (const KVDblClickChoice& choice : kChoices) {
        if (choice.action == m_action) SendControlCommand(kDblClickPageChoiceId, static_cast<uint16_t>(choice.id));
      }
    }
  }
  if (m_actionIndex != m_sentActionIndex) {
    m_sentActionIndex = m_actionIndex;
    SendControlCommand(kDblClickActionListId, m_actionIndex);
  }
}
