// Finds, and replaces, a text in the texts of drawings' objects. One search walks a list of
// documents (the one a view shows, or every document file of a folder), in each document a list
// of pages (the shown page; with all-pages the following ones, once round; with linked the pages
// and files the visited pages' hyperlinks point to), and on each page its objects, forwards or
// backwards. A match is shown through the view's callback, in a window opened for it when its
// document was read without one; a Replace All is one undo step per document.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/find/find_replace_params.h"
#include "documents/search/search_documents.h"

class CKVDocument;
class CKVPage;
class CKVPaint;
class CKVText;

class KVDocumentSearch {
 public:
  // Shows the match: a view of the document turns to the page, selects the object and the
  // matched characters.
  using ShowMatch =
      std::function<void(CKVDocument& document, CKVPage& page, CKVPaint& object, int32_t start, int32_t length)>;

  KVDocumentSearch();
  KVDocumentSearch(const KVDocumentSearch&) = delete;
  KVDocumentSearch& operator=(const KVDocumentSearch&) = delete;
  ~KVDocumentSearch();

  void SetShowMatch(ShowMatch show) { m_show = std::move(show); }
  // The program's open documents and windows; without it nothing counts as open and a match in a
  // file read without a window is shown in that read copy.
  void SetDocuments(KVSearchDocuments* documents) { m_documents = documents; }

  // Runs the request's action from the page the view shows (none: in-folder searches only).
  // False when nothing (more) was found; the next call then starts over.
  bool Execute(const KVFindReplaceParams& params, CKVDocument* document, CKVPage* shownPage, bool newSearch);

  // Whether the request walks other documents or pages than the running search does; options
  // that only change what matches, or the direction, go on with the running search.
  bool ParamsDiffer(const KVFindReplaceParams& params) const;
  // Whether the search stands where the view is (an in-folder search always does); the object
  // last visited is looked up again, as it may have gone.
  bool IsSamePosition(CKVDocument* document, CKVPage* shownPage);

  // Every page of the document from `start` and of the documents its file links reach, each
  // once, in the order a search visits them.
  CKVPage* StartPageWalk(CKVDocument& document, CKVPage* start);
  CKVPage* NextPage();
  // Hands over, entry by entry, the documents the search read without a window (null for those
  // that were open); the number of entries.
  int32_t TakeLoadedDocuments(std::vector<std::unique_ptr<CKVDocument>>& documents);

  // Forgets the search and the documents it read; an open undo step of a Replace All is closed.
  void Reset();

  CKVPaint* GetMatchObject() const { return m_matchObject; }
  int32_t GetMatchPosition() const { return m_matchPosition; }
  const KVFindReplaceParams& GetParams() const { return m_params; }
  // The document the search is in; null when it has run out.
  CKVDocument* GetCurrentDocument() const { return m_document; }

 private:
  struct Entry {
    std::u16string path;  // the title for a document without a file
    std::unique_ptr<CKVDocument> loaded;  // read by the search, without a window
    int32_t pageId = -1;  // -1: from the first page, over every page
    bool byTitle = false;
  };

  bool Start(CKVDocument* document, CKVPage* shownPage);
  void AddFolderFiles();
  CKVDocument* Resolve(Entry& entry);
  bool NextDocument();
  // The current document's copy read without a window goes (unless kept), then the position.
  void LeaveDocument();
  // No document, page or object is current.
  void ForgetPosition();
  void LoadPageList();
  CKVPage* AdvancePage();
  CKVPage* StepPage(CKVPage* from) const;
  bool CollectLinks();
  void AddLinkTarget(int32_t linkId, bool& pagesAdded);
  CKVPaint* NextObject();
  bool FindNextMatch();
  bool MatchStillValid();
  void ReplaceMatch(bool keepStepOpen);
  void CloseUserAction();
  void EndSearch();
  void ShowCurrentMatch();
  void MoveToOpenDocument();
  CKVPaint* FindOnPage(int32_t id) const;
  int32_t CurrentPageId() const;
  Entry* CurrentEntry();
  KVSearchDocuments& Documents();

  KVFindReplaceParams m_params;
  CKVPaint* m_matchObject = nullptr;
  int32_t m_matchObjectId = -1;
  int32_t m_matchPosition = -1;
  // Where a Replace All goes on inside the matched object: past the inserted text, so that a
  // replacement holding the find text is not found again.
  int32_t m_resumeAt = -1;
  std::vector<Entry> m_entries;
  int32_t m_entryIndex = -1;
  int32_t m_lastInserted = -1;  // linked files go in after this entry
  CKVDocument* m_document = nullptr;
  bool m_linksCollected = false;
  bool m_userActionOpen = false;
  std::vector<int32_t> m_pageIds;
  int32_t m_pageIndex = -1;
  CKVPage* m_page = nullptr;
  int32_t m_cursorId = -1;
  CKVPaint* m_cursor = nullptr;
  // A page walk hands its read documents over at the end; a search reads each file again rather
  // than hold a whole folder's drawings.
  bool m_keepLoaded = false;
  ShowMatch m_show;
  KVSearchDocuments* m_documents = nullptr;
  KVDetachedSearchDocuments m_detached;
};

// The text block a search looks into: a non-empty text that the in-place editor may change.
CKVText* SearchableText(CKVPaint& object);
