#include "dialogs/pages/page_props_dialog.h"

#include "dialogs/base/controls.h"
#include "dialogs/base/data_exchange.h"
#include "dialogs/base/dialog_ids.h"
#include "model/base/app_strings.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"

namespace {

KVDialogTemplate PagePropsTemplate(int32_t captionId) {
  return {.id = kPagePropsDialogId,
          .caption = GetAppString(captionId),
          .cx = 200,
          .cy = 86,
          .items = {
              {KVItemKind::kStatic, -1, u"Page name:", 7, 9, 50, 8},
              {KVItemKind::kEdit, kPageNameEdit, u"", 60, 7, 133, 12},
              {KVItemKind::kCheckBox, kPageMakeBackgroundCheck, u"Make it background page", 7, 25, 186, 10},
              {KVItemKind::kStatic, -1, u"Background:", 7, 43, 50, 8},
              {KVItemKind::kDropList, kPageBackgroundList, u"", 60, 41, 133, 60},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 89, 65, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 143, 65, 50, 14},
              {KVItemKind::kHelpButton, kIdHelpButton, u"", 7, 65, 14, 14},
          }};
}

bool IsBlank(const std::u16string& text) {
  return text.find_first_not_of(u" \t") == std::u16string::npos;
}

}  // namespace

std::u16string RefusedPageName(const CKVDocument* document, const std::u16string& name, int32_t pageIndex) {
  if (IsBlank(name)) return kPageNameEmptyMessage;
  if (document == nullptr) return {};
  // Pages are found by name (formulas and links name them), so two pages never share one.
  const CKVPage* named = document->FindPageByName(name);
  if (named != nullptr && document->GetPageIndex(named) != pageIndex) {
    return u"A page named \"" + name + u"\" already exists.";
  }
  return {};
}

CDlgPageProps::CDlgPageProps(CKVDocument* document, int32_t captionId, QWidget* parent)
    : CKVDialog(PagePropsTemplate(captionId), parent), m_document(document), m_captionId(captionId) {}

bool CDlgPageProps::OnInitDialog() {
  CKVDialog::OnInitDialog();
  CKVEditControl(this, kPageNameEdit).SetText(m_pageName);
  CKVControl(this, kPageMakeBackgroundCheck).SetCheck(m_makeBackground ? 1 : 0);
  FillBackgroundList();
  CKVEditControl(this, kPageNameEdit).SetFocus();
  return false;
}

void CDlgPageProps::FillBackgroundList() {
  CKVComboBoxControl list(this, kPageBackgroundList);
  list.ResetContent();
  list.SetItemData(list.AddString(kNoBackgroundPage), 0);
  list.SetCurSel(0);
  if (m_makeBackground) {
    list.Disable();
    return;
  }
  list.Enable();
  if (m_document == nullptr) return;
  for (int32_t i = 0; i < m_document->GetPageCount(); ++i) {
    const CKVPage* page = m_document->GetPageAt(i);
    if (i == m_currentPageIndex || !page->IsBackground()) continue;
    const int32_t row = list.AddString(page->GetName());
    list.SetItemData(row, page->GetId());
    if (page->GetId() == m_backgroundPageId) list.SetCurSel(row);
  }
}

void CDlgPageProps::OnCommand(int32_t id) {
  if (id != kPageMakeBackgroundCheck) {
    CKVDialog::OnCommand(id);
    return;
  }
  m_makeBackground = CKVControl(this, kPageMakeBackgroundCheck).GetCheck() != 0;
  FillBackgroundList();
}

void CDlgPageProps::OnOK() {
  std::u16string name;
  CKVEditControl(this, kPageNameEdit).GetText(name);
  const std::u16string refused = RefusedPageName(m_document, name, m_currentPageIndex);
  if (!refused.empty()) {
    KVDataExchange exchange(*this, true);
    exchange.Fail(kPageNameEdit, refused);
    return;
  }
  m_pageName = name;
  m_makeBackground = CKVControl(this, kPageMakeBackgroundCheck).GetCheck() != 0;
  CKVComboBoxControl list(this, kPageBackgroundList);
  const int32_t row = list.GetCurSel();
  m_backgroundPageId = m_makeBackground || row < 0 ? 0 : static_cast<int32_t>(list.GetItemData(row));
  EndDialog(kIdOk);
}
