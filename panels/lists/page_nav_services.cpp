#include "panels/lists/page_nav_services.h"

#include <QPointer>

#include "panels/lists/page_nav_list_ctrl.h"

namespace {

struct PageNavState {
  QPointer<CPageNavListCtrl> list;
  CKVDocument* document = nullptr;
};

PageNavState& State() {
  static PageNavState state;
  return state;
}

}  // namespace

void SetPageNavigatorList(CPageNavListCtrl* list) { State().list = list; }

CPageNavListCtrl* GetPageNavigatorList() { return State().list.data(); }

CKVDocument* PageNavGetDocument() { return State().document; }

void PageNavSetDocument(CKVDocument* document) {
  State().document = document;
  if (CPageNavListCtrl* list = GetPageNavigatorList()) list->SetDocument(document);
}

void PageNavRefresh() {
  if (CPageNavListCtrl* list = GetPageNavigatorList()) list->RefreshPages();
}

void PageNavInsertPage(int32_t index) {
  if (CPageNavListCtrl* list = GetPageNavigatorList()) list->InsertPageRow(index);
}

void PageNavUpdatePage(int32_t index) {
  if (CPageNavListCtrl* list = GetPageNavigatorList()) list->UpdatePageRow(index);
}

void PageNavDeletePage(int32_t index) {
  if (CPageNavListCtrl* list = GetPageNavigatorList()) list->DeletePageRow(index);
}

void PageNavSelectPage(const CKVPage* page) {
  if (CPageNavListCtrl* list = GetPageNavigatorList()) list->SelectPageRow(page);
}
