// The page commands a drawing document answers itself, offered by the Page menu and the page
// list under the drawing.
#include <QString>
#include <memory>
#include <string>

#include "app/base_view.h"
#include "app/frame/active_window.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/pages/page_props_dialog.h"
#include "documents/document_commands.h"
#include "documents/kalven_doc.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "toolkit/command_window.h"

namespace {

// A page with a reserved id, named and placed behind a background page as the dialog said, is
// appended and shown in the active window; Cancel gives the id back.
void AddPage(CKalvenDoc& document) {
  CKVDocument& model = document.Model();
  const int32_t id = model.NewPageId();
  if (id == 0) return;
  CDlgPageProps dialog(&model, kAppStringAddPage, GetMainWindow());
  dialog.m_pageName = u"Page" + std::u16string(QString::number(id).toStdU16String());
  CBaseView* view = document.GetActiveDocView();
  if (const CKVPage* current = document.GetCurrentPage(view)) dialog.m_backgroundPageId = current->GetBackgroundId();
  std::unique_ptr<CKVPage> page;
  if (dialog.DoModal() == kIdOk) page = CKVPage::CreatePage(id, &model);
  if (!page) {
    model.ReleasePageId(id);
    return;
  }
  page->SetName(dialog.m_pageName);
  page->SetBackground(dialog.m_makeBackground);
  page->SetBackgroundId(dialog.m_backgroundPageId < 0 ? 0 : dialog.m_backgroundPageId);
  model.BeginUserAction(true);
  if (CKVPage* inserted = model.InsertPage(std::move(page), -1, true)) document.SetActivePage(view, nullptr, inserted);
  model.EndUserAction(true);
}

}  // namespace

bool RunPageCommand(CKalvenDoc& document, uint32_t id) {
  if (id != kCommandAddPage) return false;
  if (document.GetActiveDocView() != nullptr) AddPage(document);
  return true;
}

bool UpdatePageCommand(CKalvenDoc& document, CKVSCmdUI& ui) {
  if (ui.GetID() != kCommandAddPage) return false;
  // Only a drawing window of the document takes a new page.
  ui.Enable(document.GetActiveDocView() != nullptr);
  return true;
}
