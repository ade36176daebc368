// The page navigator's services: the document keeps the Pages panel's list in step through them
// without knowing where the panel is docked, or whether one exists. Each acts on the list of the
// most recently made Pages panel and does nothing without one; PageNavSetDocument always stores
// the document.
#pragma once

#include <cstdint>

class CKVDocument;
class CKVPage;
class CPageNavListCtrl;

// The list brings all its rows in line with the navigator document.
void PageNavRefresh();
// The row of the page at `index` is inserted, brought up to date or deleted.
void PageNavInsertPage(int32_t index);
void PageNavUpdatePage(int32_t index);
void PageNavDeletePage(int32_t index);
// The row of `page` is selected and remembered.
void PageNavSelectPage(const CKVPage* page);
// The document whose pages the navigator lists (null: none); handed to the list.
void PageNavSetDocument(CKVDocument* document);
CKVDocument* PageNavGetDocument();

// The list the services act on; a Pages panel registers its own when it is made, and a list that
// is destroyed is forgotten.
void SetPageNavigatorList(CPageNavListCtrl* list);
CPageNavListCtrl* GetPageNavigatorList();
