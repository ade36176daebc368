// The page commands a drawing document answers itself, offered by the Page menu and the page
// list under the drawing.
#include <QString>
#include <memory>
#include <string>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/pages/page_choose_dialog.h"
#include "dialogs/pages/page_props_dialog.h"
#include "dialogs/pages/page_reorder_dialog.h"
#include "documents/document_commands.h"
#include "documents/kalven_doc.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "shell/base_view.h"
#include "shell/frame/active_window.h"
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

// The name, the background flag and the background page of the page in the active window, all
// changed as one step.
void EditPageProperties(CKalvenDoc& document) {
  CKVDocument& model = document.Model();
  const CKVPage* page = document.GetCurrentPage(document.GetActiveDocView());
  if (page == nullptr) return;
  const int32_t index = model.GetPageIndex(page);
  CDlgPageProps dialog(&model, kAppStringPageProperties, GetMainWindow());
  dialog.m_pageName = page->GetName();
  dialog.m_makeBackground = page->IsBackground();
  dialog.m_currentPageIndex = index;
  dialog.m_backgroundPageId = page->GetBackgroundId();
  if (dialog.DoModal() != kIdOk) return;
  model.BeginUserAction(true);
  model.RenamePage(index, dialog.m_pageName, true);
  if (dialog.m_makeBackground != page->IsBackground()) model.SetPageIsBackground(index, dialog.m_makeBackground, true);
  // A background page shows none behind it.
  const int32_t backgroundId = dialog.m_makeBackground ? 0 : dialog.m_backgroundPageId;
  if (backgroundId != page->GetBackgroundId()) model.SetPageBackgroundId(index, backgroundId, true);
  model.EndUserAction(true);
}

// The page the user picks in the chooser, starting at the active window's page; -1 on Cancel.
int32_t ChoosePage(CKalvenDoc& document, int32_t captionId) {
  CKVDocument& model = document.Model();
  CDlgPageOther dialog(&model, captionId, GetMainWindow());
  if (const CKVPage* current = document.GetCurrentPage(document.GetActiveDocView())) {
    dialog.m_selectedIndex = model.GetPageIndex(current);
  }
  if (dialog.DoModal() != kIdOk) return -1;
  return dialog.m_selectedIndex;
}

void DeletePage(CKalvenDoc& document) {
  const int32_t index = ChoosePage(document, kAppStringDeletePage);
  if (index < 0) return;
  CKVDocument& model = document.Model();
  model.BeginUserAction(true);
  model.DeletePage(index, true);
  model.EndUserAction(true);
}

void GoToPage(CKalvenDoc& document) {
  const int32_t index = ChoosePage(document, kAppStringGoToPage);
  CKVPage* chosen = index >= 0 ? document.Model().GetPageAt(index) : nullptr;
  if (chosen == nullptr) return;
  CBaseView* view = document.GetActiveDocView();
  document.SetActivePage(view, document.GetCurrentPage(view), chosen);
}

void ReorderPages(CKalvenDoc& document) {
  CKVDocument& model = document.Model();
  CDlgPageReorder dialog(&model, GetMainWindow());
  if (const CKVPage* current = document.GetCurrentPage(document.GetActiveDocView())) {
    dialog.SetCurrentPage(model.GetPageIndex(current));
  }
  dialog.DoModal();  // OK moves the pages itself
}

}  // namespace

bool RunPageCommand(CKalvenDoc& document, uint32_t id) {
  using PageCommand = void (*)(CKalvenDoc&);
  PageCommand run = nullptr;
  switch (id) {
    case kCommandAddPage: run = AddPage; break;
    case kCommandDeletePage: run = DeletePage; break;
    case kCommandReorderPages: run = ReorderPages; break;
    case kCommandGoToPage: run = GoToPage; break;
    case kCommandPageProperties: run = EditPageProperties; break;
    default: return false;
  }
  // A new page is shown in the window that asked for it; the others work on the document and
  // take the page of its drawing window, else the active page.
  if (id != kCommandAddPage || document.GetActiveDocView() != nullptr) run(document);
  return true;
}

bool UpdatePageCommand(CKalvenDoc& document, CKVSCmdUI& ui) {
  const uint32_t id = ui.GetID();
  if (id != kCommandAddPage && id != kCommandDeletePage && id != kCommandReorderPages && id != kCommandGoToPage &&
      id != kCommandPageProperties) {
    return false;
  }
  // The page commands work on the page of a drawing window of the document; the last page of a
  // document stays.
  const bool drawing = document.GetActiveDocView() != nullptr;
  ui.Enable(drawing && (id != kCommandDeletePage || document.Model().GetPageCount() > 1));
  return true;
}
