// Finds, and replaces, a text in the texts of a drawing's objects: from the page a view shows,
// on to the following pages with the all-pages option (once round, back to the start page),
// object by object on each page. A match is shown through the view's callback; a Replace All is
// one undo step of the document.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "dialogs/find/find_replace_params.h"

class CKVDocument;
class CKVPage;
class CKVPaint;
class CKVText;

class KVDocumentSearch {
 public:
  // Shows the match: the view turns to the page, selects the object and the matched characters.
  using ShowMatch = std::function<void(CKVPage& page, CKVPaint& object, int32_t start, int32_t length)>;

  KVDocumentSearch() = default;
  KVDocumentSearch(const KVDocumentSearch&) = delete;
  KVDocumentSearch& operator=(const KVDocumentSearch&) = delete;
  ~KVDocumentSearch();

  void SetShowMatch(ShowMatch show) { m_show = std::move(show); }

  // Runs the request's action on the document from the page the view shows. False when nothing
  // (more) was found; the next call then starts over.
  bool Execute(const KVFindReplaceParams& params, CKVDocument* document, CKVPage* shownPage,
               bool newSearch);

  // The pages of the document from `start`, each once, in the order a search visits them.
  CKVPage* StartPageWalk(CKVDocument& document, CKVPage* start);
  CKVPage* NextPage();

  // Forgets the search; an open undo step of a Replace All is closed.
  void Reset();

  CKVPaint* GetMatchObject() const { return m_matchObject; }
  int32_t GetMatchPosition() const { return m_matchPosition; }
  const KVFindReplaceParams& GetParams() const { return m_params; }

 private:
  bool ParamsDiffer(const KVFindReplaceParams& params) const;
  bool IsSamePosition(CKVDocument* document, CKVPage* shownPage);
  bool Start(CKVDocument* document, CKVPage* shownPage);
  void LoadPageList();
  CKVPage* AdvancePage();
  CKVPaint* NextObject();
  bool FindNextMatch();
  bool MatchStillValid();
  void ReplaceMatch(bool keepStepOpen);
  void CloseUserAction();
  void EndOfDocument();
  void ShowCurrentMatch();
  CKVPaint* FindOnPage(int32_t id) const;

  KVFindReplaceParams m_params;
  CKVPaint* m_matchObject = nullptr;
  int32_t m_matchObjectId = -1;
  int32_t m_matchPosition = -1;
  // Where a Replace All goes on inside the matched object: past the inserted text, so that a
  // replacement holding the find text is not found again.
  int32_t m_resumeAt = -1;
  CKVDocument* m_document = nullptr;
  int32_t m_startPageId = -1;  // -1: from the first page, over every page
  bool m_userActionOpen = false;
  std::vector<int32_t> m_pageIds;
  int32_t m_pageIndex = -1;
  CKVPage* m_page = nullptr;
  int32_t m_cursorId = -1;
  CKVPaint* m_cursor = nullptr;
  ShowMatch m_show;
};

// The text block a search looks into: a non-empty text that the in-place editor may change.
CKVText* SearchableText(CKVPaint& object);
