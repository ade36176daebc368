/*
 * Walks documents, pages and objects as one sequence that can be resumed between calls. Execute
 * either goes on from the last position or calls Start, which fills the list of documents.
 * FindNextMatch then pulls objects from NextObject, which asks AdvancePage for a page when the
 * current one is used up, and that in turn asks NextDocument. The position is kept both as
 * pointers and as ids, so that IsSamePosition and MoveToOpenDocument can look objects up again.
 * StartPageWalk and NextPage use the page and document steps alone.
 */
#include "documents/search/document_search.h"

#include <algorithm>
#include <filesystem>

#include "model/base/path_helpers.h"
#include "model/cells/hyperlink.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "storage/file_find.h"

// Null also stands for an object without a text block. It is asked again before a match is shown
// or replaced, so a text locked since it was found is left alone.
CKVText* SearchableText(CKVPaint& object) {
  CKVText* text = object.FindTextBlock();
  if (text == nullptr || text->GetTextLength() == 0) return nullptr;
  // The in-place editor refuses to change a locked text, and so does the search.
  if (text->GetTextCell().IsValueLocked()) return nullptr;
  return text;
}

namespace {

bool SamePath(const std::u16string& a, const std::u16string& b) {
  // Compares spelling without touching the disk: "/a/../b.kvd" equals "/b.kvd", but a symbolic
  // link and its target count as two files.
  return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

bool Contains(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

KVDocumentSearch::KVDocumentSearch() = default;

KVDocumentSearch::~KVDocumentSearch() { Reset(); }

KVSearchDocuments& KVDocumentSearch::Documents() {
  return m_documents != nullptr ? *m_documents : static_cast<KVSearchDocuments&>(m_detached);
}

void KVDocumentSearch::Reset() {
  // The undo step has to be closed while m_document is still set and its document still exists;
  // the next lines drop both. m_params and m_keepLoaded are left alone, because callers set them
  // before Start, which calls this.
  CloseUserAction();
  m_entries.clear();
  m_entryIndex = -1;
  m_lastInserted = -1;
  m_linksCollected = false;
  ForgetPosition();
  m_matchObject = nullptr;
  m_matchObjectId = -1;
  m_matchPosition = -1;
  m_resumeAt = -1;
}

bool KVDocumentSearch::ParamsDiffer(const KVFindReplaceParams& params) const {
  // Going from Find Next to Replace keeps the search running, so the match just found can be
  // replaced. Going to or from Replace All starts afresh. Direction and all-pages are not
  // compared, since the walk reads them at each step.
  const bool wasAll = m_params.action == kFindActionReplaceAll;
  const bool isAll = params.action == kFindActionReplaceAll;
  return params.findText != m_params.findText || wasAll != isAll || params.linked != m_params.linked ||
         params.inFolder != m_params.inFolder || params.subFolders != m_params.subFolders ||
         params.folder != m_params.folder;
}

KVDocumentSearch::Entry* KVDocumentSearch::CurrentEntry() {
  if (m_entryIndex < 0 || m_entryIndex >= static_cast<int32_t>(m_entries.size())) return nullptr;
  return &m_entries[static_cast<size_t>(m_entryIndex)];
}

int32_t KVDocumentSearch::CurrentPageId() const {
  if (m_page != nullptr) return m_page->GetId();
  if (m_pageIndex < 0 || m_pageIndex >= static_cast<int32_t>(m_pageIds.size())) return -1;
  return m_pageIds[static_cast<size_t>(m_pageIndex)];
}

bool KVDocumentSearch::IsSamePosition(CKVDocument* document, CKVPage* shownPage) {
  if (m_params.inFolder) {
    // The view does not say where a folder search is; its document may have been opened or
    // closed since, so it is found again.
    const int32_t pageId = CurrentPageId();
    Entry* entry = CurrentEntry();
    m_document = entry != nullptr ? Resolve(*entry) : nullptr;
    m_page = m_document != nullptr && pageId >= 0 ? m_document->FindPageById(pageId) : nullptr;
    m_cursor = FindOnPage(m_cursorId);
    return true;
  }
  // A search that has run out has no page, so it never counts as the same position and Execute
  // starts it again.
  if (document == nullptr || document != m_document || m_page == nullptr || shownPage != m_page) return false;
  // If the object has gone, the cursor becomes null and NextObject begins this page again, at its
  // first object or, backwards, at its last.
  m_cursor = FindOnPage(m_cursorId);
  return true;
}

CKVPaint* KVDocumentSearch::FindOnPage(int32_t id) const {
  if (m_page == nullptr || id < 0) return nullptr;
  CKVCommonObj* object = m_page->FindObjectById(id);
  return object != nullptr ? object->AsPaint() : nullptr;
}

bool KVDocumentSearch::Start(CKVDocument* document, CKVPage* shownPage) {
  Reset();
  m_params.RefreshLowerFind();
  if (m_params.inFolder) {
    AddFolderFiles();
    // The result is not needed: with no readable file the document stays null, and the first
    // request for a page finds the list used up.
    NextDocument();
    return true;
  }
  if (document == nullptr) return false;
  Entry entry;
  entry.path = document->GetPathName();
  if (entry.path.empty()) {
    entry.path = Documents().TitleOf(*document);
    entry.byTitle = true;
  }
  // With a page id the walk stays on that page unless all-pages or links widen it; -1 lets it
  // cover every page.
  entry.pageId = shownPage != nullptr ? shownPage->GetId() : -1;
  m_entries.push_back(std::move(entry));
  // The entry has to be current before LoadPageList runs, because the start page is read from it.
  m_entryIndex = 0;
  m_document = document;
  LoadPageList();
  return true;
}

void KVDocumentSearch::AddFolderFiles() {
  std::u16string pattern = m_params.folder;
  if (pattern.empty()) return;
  if (pattern.back() != u'/' && pattern.back() != u'\\') pattern += u'/';
  pattern += u"*.kvd";
  CFileFindEx finder(m_params.subFolders);
  bool more = finder.FindFile(pattern);
  while (more) {
    // FindNextFile steps onto an entry and tells whether another follows, so the entry is read
    // after the call and the last one is still taken when it returns false.
    more = finder.FindNextFile();
    if (finder.IsDirectory()) continue;
    Entry entry;
    entry.path = finder.GetFilePath();
    m_entries.push_back(std::move(entry));
  }
}

// An open document comes before the file on disk, so changes not yet saved are searched too. A
// copy read here belongs to the entry, and the returned pointer is good only until LeaveDocument
// or Reset drops it. An entry known by title has no file to fall back on.
CKVDocument* KVDocumentSearch::Resolve(Entry& entry) {
  if (entry.loaded) return entry.loaded.get();
  if (CKVDocument* open = Documents().FindOpen(entry.path, entry.byTitle)) return open;
  if (entry.byTitle) return nullptr;
  entry.loaded = Documents().Load(entry.path);
  // Its relative links are found from its own folder.
  if (entry.loaded && entry.loaded->GetPathName().empty()) entry.loaded->SetPathName(entry.path);
  return entry.loaded.get();
}

bool KVDocumentSearch::NextDocument() {
  // Closed first, because LeaveDocument clears the m_document that the undo step has to be ended
  // on.
  CloseUserAction();
  LeaveDocument();
  while (++m_entryIndex < static_cast<int32_t>(m_entries.size())) {
    // A file that cannot be read is passed over.
    if (CKVDocument* document = Resolve(m_entries[static_cast<size_t>(m_entryIndex)])) {
      m_document = document;
      LoadPageList();
      return true;
    }
  }
  // Parked just past the end, where CurrentEntry gives null and a further call fails again.
  m_entryIndex = static_cast<int32_t>(m_entries.size());
  return false;
}

void KVDocumentSearch::LoadPageList() {
  m_pageIds.clear();
  m_linksCollected = false;
  const int32_t startId = CurrentEntry() != nullptr ? CurrentEntry()->pageId : -1;
  if (startId >= 0) {
    m_page = m_document->FindPageById(startId);
  } else if (m_document->GetPageCount() > 0) {
    // A walk backwards over the whole document starts at its end.
    m_page = m_document->GetPageAt(m_params.backward ? m_document->GetPageCount() - 1 : 0);
  } else {
    m_page = nullptr;
  }
  if (m_page != nullptr) m_pageIds.push_back(m_page->GetId());
  // One start page gives index 0; none, for example when a link's target page no longer exists,
  // gives -1.
  m_pageIndex = static_cast<int32_t>(m_pageIds.size()) - 1;
  m_cursor = nullptr;
  m_cursorId = -1;
}

CKVPage* KVDocumentSearch::StartPageWalk(CKVDocument& document, CKVPage* start) {
  m_params.allPages = true;
  m_params.linked = true;
  m_params.inFolder = false;
  // Set before the walk starts, so that LeaveDocument keeps the read copies for
  // TakeLoadedDocuments.
  m_keepLoaded = true;
  if (!Start(&document, start)) return nullptr;
  // The start page itself is the first one returned; NextPage goes on from there.
  return m_page != nullptr ? m_page : AdvancePage();
}

CKVPage* KVDocumentSearch::NextPage() { return AdvancePage(); }

int32_t KVDocumentSearch::TakeLoadedDocuments(std::vector<std::unique_ptr<CKVDocument>>& documents) {
  documents.clear();
  // One slot per entry, read or not: an open drawing that links to two files read from disk gives
  // 3, with the first slot null.
  for (Entry& entry : m_entries) documents.push_back(std::move(entry.loaded));
  return static_cast<int32_t>(documents.size());
}

CKVPage* KVDocumentSearch::StepPage(CKVPage* from) const {
  if (!m_params.backward) return m_document->GetNextPage(from);
  const int32_t count = m_document->GetPageCount();
  if (count == 0) return nullptr;
  const int32_t index = from != nullptr ? m_document->GetPageIndex(from) : -1;
  // Before the first page comes the last one, as after the last comes the first.
  return m_document->GetPageAt(index <= 0 ? count - 1 : index - 1);
}

// Pages come in a fixed order: ids already listed, then the following pages of the document, then
// pages its links lead to, then the next document.
CKVPage* KVDocumentSearch::AdvancePage() {
  for (;;) {
    if (m_document == nullptr) {
      if (!NextDocument()) return nullptr;
      if (m_page != nullptr) return m_page;
    }
    // The list is both the queue of pages to visit and the record of those visited. Ids whose page
    // is gone are skipped.
    while (m_pageIndex + 1 < static_cast<int32_t>(m_pageIds.size())) {
      ++m_pageIndex;
      if (CKVPage* page = m_document->FindPageById(m_pageIds[static_cast<size_t>(m_pageIndex)])) {
        m_page = page;
        m_cursor = nullptr;
        m_cursorId = -1;
        return page;
      }
    }
    const Entry* entry = CurrentEntry();
    if (m_params.allPages || (entry != nullptr && entry->pageId < 0)) {
      if (m_page == nullptr) m_pageIds.clear();
      // The step wraps round: coming back to a visited page ends the walk of the document.
      CKVPage* next = StepPage(m_page);
      // Starting on the second of three pages visits 2, 3, 1; the next step gives 2 again, which
      // is listed, and the walk ends.
      if (next != nullptr && !Contains(m_pageIds, next->GetId())) {
        m_pageIds.push_back(next->GetId());
        m_pageIndex = static_cast<int32_t>(m_pageIds.size()) - 1;
        m_page = next;
        m_cursor = nullptr;
        m_cursorId = -1;
        return next;
      }
    }
    if (m_params.linked && !m_linksCollected) {
      // Set before collecting, so that when the loop comes round again the links are not gathered
      // a second time.
      m_linksCollected = true;
      if (CollectLinks()) continue;
    }
    if (!NextDocument()) return nullptr;
    if (m_page != nullptr) return m_page;
  }
}

bool KVDocumentSearch::CollectLinks() {
  bool pagesAdded = false;
  // Linked files go in right behind the current entry, in the order found: if A of the list A, C
  // links to X and Y, it becomes A, X, Y, C.
  m_lastInserted = m_entryIndex;
  // Pages a link adds are looked into as well: the list grows while it is read.
  for (size_t i = 0; i < m_pageIds.size(); ++i) {
    CKVPage* page = m_document->FindPageById(m_pageIds[i]);
    if (page == nullptr || page->GetPaintCount() == 0) continue;
    for (CKVPaint* object = page->GetPaintAt(0); object != nullptr; object = object->GetNextSibling()) {
      AddLinkTarget(object->GetHyperlinkCell().GetInt(), pagesAdded);
      CKVText* text = object->FindTextBlock();
      if (text == nullptr) continue;
      int32_t state = 0;
      for (int32_t link = text->FirstHyperlinkRun(state); link != 0; link = text->NextHyperlinkRun(state)) {
        AddLinkTarget(link, pagesAdded);
      }
    }
  }
  // Only added pages count here, as they send AdvancePage back to its list; added files are
  // reached through NextDocument.
  return pagesAdded;
}

void KVDocumentSearch::AddLinkTarget(int32_t linkId, bool& pagesAdded) {
  if (linkId == 0) return;
  const CKVHyperLink* link = m_document->GetIndexDecoder().GetHyperlinkBook().FindLink(linkId);
  if (link == nullptr) return;
  const KVHyperlinkDesc& desc = link->GetDesc();
  if (desc.kind == kLinkPage) {
    // With all pages the walk in page order reaches every page anyway.
    if (m_params.allPages || Contains(m_pageIds, desc.pageId)) return;
    m_pageIds.push_back(desc.pageId);
    pagesAdded = true;
    return;
  }
  if (desc.kind != kLinkFile || desc.text.empty()) return;
  // A relative path needs the folder of a document that has a file.
  const std::u16string folder = m_document->GetFolder();
  if (!IsAbsolutePath(desc.text) && folder.empty()) return;
  const std::u16string base = folder + u"/";
  std::u16string path;
  if (!ResolveStoredFilePath(desc.text, folder.empty() ? nullptr : &base, true, path)) return;
  // Each document is walked once: link cycles end, and no match is shown twice.
  for (const Entry& entry : m_entries) {
    if (!entry.byTitle && SamePath(entry.path, path)) return;
  }
  Entry entry;
  entry.path = path;
  // A link to a certain page limits the walk of that file to it, unless all-pages is set; a
  // negative id covers the whole file.
  entry.pageId = desc.pageId;
  ++m_lastInserted;
  // This may move the entries in memory, so no Entry pointer may be held across it. m_document
  // stays valid, since a read document lives on the heap, and m_entryIndex does too, since the
  // insertion is behind it.
  m_entries.insert(m_entries.begin() + m_lastInserted, std::move(entry));
}

void KVDocumentSearch::EndSearch() {
  CloseUserAction();
  LeaveDocument();
  // The list itself stays. A folder search repeated with the same request goes through it again
  // from entry 0, without reading the folder anew.
  m_entryIndex = -1;
}

void KVDocumentSearch::LeaveDocument() {
  // A document read without a window is not kept once the search has left it.
  if (Entry* left = CurrentEntry(); left != nullptr && !m_keepLoaded) left->loaded.reset();
  ForgetPosition();
}

void KVDocumentSearch::ForgetPosition() {
  m_document = nullptr;
  m_page = nullptr;
  m_pageIds.clear();
  m_pageIndex = -1;
  m_cursor = nullptr;
  m_cursorId = -1;
}

CKVPaint* KVDocumentSearch::NextObject() {
  // Loops because a page may hold no objects; it ends with an object or when the pages run out.
  for (;;) {
    if (m_page == nullptr && AdvancePage() == nullptr) return nullptr;
    CKVPaint* next = nullptr;
    if (m_cursor != nullptr) {
      next = m_params.backward ? m_cursor->GetPrevSibling() : m_cursor->GetNextSibling();
    } else if (const int32_t count = m_page->GetPaintCount(); count > 0) {
      next = m_page->GetPaintAt(m_params.backward ? count - 1 : 0);
    }
    if (next != nullptr) {
      m_cursor = next;
      m_cursorId = next->GetId();
      return next;
    }
    if (AdvancePage() == nullptr) return nullptr;
  }
}

bool KVDocumentSearch::FindNextMatch() {
  // A Replace All looks on in the object it just changed before it moves on.
  if (m_resumeAt >= 0 && m_cursor != nullptr) {
    const int32_t from = m_resumeAt;
    m_resumeAt = -1;
    if (CKVText* text = SearchableText(*m_cursor)) {
      const int32_t at = m_params.Match(text->GetText(), from);
      if (at >= 0) {
        m_matchObject = m_cursor;
        m_matchObjectId = m_cursor->GetId();
        m_matchPosition = at;
        return true;
      }
    }
  }
  // Also drops a resume point whose object has gone, so that it cannot be applied to another
  // object.
  m_resumeAt = -1;
  while (CKVPaint* object = NextObject()) {
    CKVText* text = SearchableText(*object);
    if (text == nullptr) continue;
    const int32_t at = m_params.Match(text->GetText(), 0);
    if (at < 0) continue;
    m_matchObject = object;
    m_matchObjectId = object->GetId();
    m_matchPosition = at;
    return true;
  }
  m_matchObject = nullptr;
  m_matchObjectId = -1;
  m_matchPosition = -1;
  return false;
}

bool KVDocumentSearch::MatchStillValid() {
  if (m_document == nullptr || m_matchPosition < 0) return false;
  CKVPaint* object = FindOnPage(m_matchObjectId);
  if (object == nullptr) return false;
  CKVText* text = SearchableText(*object);
  if (text == nullptr) return false;
  m_matchObject = object;
  // Matching again from the old position has to give that very position, otherwise the text or the
  // options have changed and nothing may be replaced.
  return m_params.Match(text->GetText(), m_matchPosition) == m_matchPosition;
}

void KVDocumentSearch::ReplaceMatch(bool keepStepOpen) {
  CKVText* text = m_matchObject != nullptr ? SearchableText(*m_matchObject) : nullptr;
  if (text == nullptr || m_document == nullptr) return;
  // Opened by the first replacement in a document. With keepStepOpen the later ones join it until
  // the search leaves the document.
  if (!m_userActionOpen) {
    m_document->BeginUserAction(true);
    m_userActionOpen = true;
  }
  KVTextEdit edit;
  edit.start = m_matchPosition;
  // The end is exclusive: a find text of 3 characters at position 4 replaces 4 up to 7.
  edit.end = m_matchPosition + static_cast<int32_t>(m_params.findText.size());
  edit.inserted = m_params.replaceText.data();
  edit.insertedLength = static_cast<int32_t>(m_params.replaceText.size());
  edit.history = &m_document->GetHistory();
  edit.caret = m_matchPosition;
  // Replacing "a" by "aa" at 3 resumes at 5. When the text refuses the edit no resume point is
  // set, so a Replace All moves on to the next object instead of finding the same match for ever.
  if (text->ReplaceText(edit, true)) m_resumeAt = m_matchPosition + edit.insertedLength;
  if (!keepStepOpen) CloseUserAction();
}

void KVDocumentSearch::CloseUserAction() {
  if (!m_userActionOpen) return;
  m_userActionOpen = false;
  if (m_document != nullptr) m_document->EndUserAction(true);
}

void KVDocumentSearch::MoveToOpenDocument() {
  Entry* entry = CurrentEntry();
  if (entry == nullptr || !entry->loaded) return;
  CKVDocument* open = Documents().FindOpen(entry->path, false);
  if (open == nullptr) open = Documents().OpenWithWindow(entry->path);
  // Without a window's document the search carries on in the read copy.
  if (open == nullptr || open == entry->loaded.get()) return;
  // The window's document takes the read copy's place; the ids lead to the same page and objects.
  const int32_t pageId = CurrentPageId();
  // Has to end the step on the read copy, before m_document changes and the copy is destroyed.
  CloseUserAction();
  m_document = open;
  entry->loaded.reset();
  m_page = pageId >= 0 ? m_document->FindPageById(pageId) : nullptr;
  m_cursor = FindOnPage(m_cursorId);
  m_matchObject = FindOnPage(m_matchObjectId);
}

void KVDocumentSearch::ShowCurrentMatch() {
  if (m_document == nullptr || m_matchObject == nullptr) return;
  MoveToOpenDocument();
  // Checked again after the move, since the ids may lead to nothing in the window's document.
  if (m_page == nullptr || m_matchObject == nullptr || !m_show) return;
  if (SearchableText(*m_matchObject) == nullptr) return;
  m_show(*m_document, *m_page, *m_matchObject, m_matchPosition, static_cast<int32_t>(m_params.findText.size()));
}

bool KVDocumentSearch::Execute(const KVFindReplaceParams& params, CKVDocument* document, CKVPage* shownPage,
                               bool newSearch) {
  // Worked out before m_params is overwritten, as it compares the new request with the old one.
  const bool restart = newSearch || ParamsDiffer(params);
  // Options that do not change what is walked take effect in the running search.
  m_params = params;
  if (restart || !IsSamePosition(document, shownPage)) {
    m_keepLoaded = false;
    if (!Start(document, shownPage)) return false;
  }
  switch (m_params.action) {
    case kFindActionNext:
    case kFindActionReplace: {
      // Replace without a valid match changes nothing and only finds the next one, so a first
      // press selects and a second replaces.
      if (m_params.action == kFindActionReplace && MatchStillValid()) ReplaceMatch(false);
      // Find Next goes on with the next object; only a replacement looks on in the same one.
      if (m_params.action == kFindActionNext) m_resumeAt = -1;
      if (FindNextMatch()) {
        ShowCurrentMatch();
        return true;
      }
      EndSearch();
      return false;
    }
    case kFindActionReplaceAll: {
      if (!FindNextMatch()) {
        EndSearch();
        return false;
      }
      do {
        // Shown before it is replaced: for a file read without a window this switches to the
        // opened document, and the change then goes into that one.
        ShowCurrentMatch();
        ReplaceMatch(true);
      } while (FindNextMatch());
      EndSearch();
      return true;
    }
    default: return false;
  }
}
