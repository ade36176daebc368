// What the page switcher under a drawing asks of the document its view shows; the drawing
// document answers it.
#pragma once

class CBaseView;
class CKVDocument;
class CKVPage;

class KVPageSwitcherDocument {
 public:
  virtual ~KVPageSwitcherDocument() = default;
  // The model whose pages are listed.
  virtual CKVDocument* GetSwitcherModel() = 0;
  // The page the view shows.
  virtual CKVPage* GetCurrentPage(const CBaseView* view) = 0;
  // Turns the view to the page (inside the caller's user action).
  virtual void ShowPage(CBaseView* view, CKVPage* page) = 0;
};

