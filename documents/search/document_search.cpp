#include "documents/search/document_search.h"

#include <algorithm>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"

CKVText* SearchableText(CKVPaint& object) {
  CKVText* text = object.FindTextBlock();
  if (text == nullptr || text->GetTextLength() == 0) return nullptr;
  // The in-place editor refuses to change a locked text, and so does the search.
  if (text->GetTextCell().IsValueLocked()) return nullptr;
  return text;
}

KVDocumentSearch::~KVDocumentSearch() { Reset(); }

void KVDocumentSearch::Reset() {
  CloseUserAction();
  m_document = nullptr;
  m_startPageId = -1;
  m_pageIds.clear();
  m_pageIndex = -1;
  m_page = nullptr;
  m_cursorId = -1;
  m_cursor = nullptr;
  m_matchObject = nullptr;
  m_matchObjectId = -1;
  m_matchPosition = -1;
  m_resumeAt = -1;
}

bool KVDocumentSearch::ParamsDiffer(const KVFindReplaceParams& params) const {
  const bool wasAll = m_params.action == kFindActionReplaceAll;
  const bool isAll = params.action == kFindActionReplaceAll;
  return params.findText != m_params.findText || wasAll != isAll || params.linked != m_params.linked ||
         params.inFolder != m_params.inFolder || params.subFolders != m_params.subFolders ||
         params.folder != m_params.folder;
}

bool KVDocumentSearch::IsSamePosition(CKVDocument* document, CKVPage* shownPage) {
  if (document == nullptr || document != m_document || m_page == nullptr || shownPage != m_page) return false;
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
  if (document == nullptr) return false;
  m_document = document;
  m_startPageId = shownPage != nullptr ? shownPage->GetId() : -1;
  LoadPageList();
  return true;
}

void KVDocumentSearch::LoadPageList() {
  m_pageIds.clear();
  m_page = m_startPageId >= 0 ? m_document->FindPageById(m_startPageId) : m_document->GetPageAt(0);
  if (m_page != nullptr) m_pageIds.push_back(m_page->GetId());
  m_pageIndex = static_cast<int32_t>(m_pageIds.size()) - 1;
  m_cursor = nullptr;
  m_cursorId = -1;
}

CKVPage* KVDocumentSearch::StartPageWalk(CKVDocument& document, CKVPage* start) {
  m_params.allPages = true;
  if (!Start(&document, start)) return nullptr;
  return m_page;
}

CKVPage* KVDocumentSearch::NextPage() { return AdvancePage(); }

CKVPage* KVDocumentSearch::AdvancePage() {
  if (m_document == nullptr) return nullptr;
  while (m_pageIndex + 1 < static_cast<int32_t>(m_pageIds.size())) {
    ++m_pageIndex;
    if (CKVPage* page = m_document->FindPageById(m_pageIds[static_cast<size_t>(m_pageIndex)])) {
      m_page = page;
      m_cursor = nullptr;
      m_cursorId = -1;
      return page;
    }
  }
  if (m_params.allPages || m_startPageId < 0) {
    if (m_page == nullptr) m_pageIds.clear();
    // GetNextPage wraps round: coming back to a visited page ends the walk.
    CKVPage* next = m_document->GetNextPage(m_page);
    if (next != nullptr && std::find(m_pageIds.begin(), m_pageIds.end(), next->GetId()) == m_pageIds.end()) {
      m_pageIds.push_back(next->GetId());
      m_pageIndex = static_cast<int32_t>(m_pageIds.size()) - 1;
      m_page = next;
      m_cursor = nullptr;
      m_cursorId = -1;
      return next;
    }
  }
  EndOfDocument();
  return nullptr;
}

void KVDocumentSearch::EndOfDocument() {
  CloseUserAction();
  m_document = nullptr;
  m_page = nullptr;
  m_cursor = nullptr;
  m_cursorId = -1;
}

CKVPaint* KVDocumentSearch::NextObject() {
  while (m_page != nullptr) {
    CKVPaint* next = nullptr;
    if (m_cursor == nullptr) {
      next = m_page->GetPaintCount() > 0 ? m_page->GetPaintAt(0) : nullptr;
    } else {
      next = m_cursor->GetNextSibling();
    }
    if (next != nullptr) {
      m_cursor = next;
      m_cursorId = next->GetId();
      return next;
    }
    if (AdvancePage() == nullptr) return nullptr;
  }
  return nullptr;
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
  return m_params.Match(text->GetText(), m_matchPosition) == m_matchPosition;
}

void KVDocumentSearch::ReplaceMatch(bool keepStepOpen) {
  CKVText* text = m_matchObject != nullptr ? SearchableText(*m_matchObject) : nullptr;
  if (text == nullptr || m_document == nullptr) return;
  if (!m_userActionOpen) {
    m_document->BeginUserAction(true);
    m_userActionOpen = true;
  }
  KVTextEdit edit;
  edit.start = m_matchPosition;
  edit.end = m_matchPosition + static_cast<int32_t>(m_params.findText.size());
  edit.inserted = m_params.replaceText.data();
  edit.insertedLength = static_cast<int32_t>(m_params.replaceText.size());
  edit.history = &m_document->GetHistory();
  edit.caret = m_matchPosition;
  if (text->ReplaceText(edit, true)) m_resumeAt = m_matchPosition + edit.insertedLength;
  if (!keepStepOpen) CloseUserAction();
}

void KVDocumentSearch::CloseUserAction() {
  if (!m_userActionOpen) return;
  m_userActionOpen = false;
  if (m_document != nullptr) m_document->EndUserAction(true);
}

void KVDocumentSearch::ShowCurrentMatch() {
  if (m_page == nullptr || m_matchObject == nullptr || !m_show) return;
  if (SearchableText(*m_matchObject) == nullptr) return;
  m_show(*m_page, *m_matchObject, m_matchPosition, static_cast<int32_t>(m_params.findText.size()));
}

bool KVDocumentSearch::Execute(const KVFindReplaceParams& params, CKVDocument* document, CKVPage* shownPage,
                               bool newSearch) {
  const bool restart = newSearch || ParamsDiffer(params);
  // Options that do not change what is walked take effect in the running search.
  m_params = params;
  if (restart || !IsSamePosition(document, shownPage)) {
    if (!Start(document, shownPage)) return false;
  }
  switch (m_params.action) {
    case kFindActionNext:
    case kFindActionReplace: {
      if (m_params.action == kFindActionReplace && MatchStillValid()) ReplaceMatch(false);
      // Find Next goes on with the next object; only a replacement looks on in the same one.
      if (m_params.action == kFindActionNext) m_resumeAt = -1;
      if (FindNextMatch()) {
        ShowCurrentMatch();
        return true;
      }
      EndOfDocument();
      return false;
    }
    case kFindActionReplaceAll: {
      if (!FindNextMatch()) {
        EndOfDocument();
        return false;
      }
      do {
        ShowCurrentMatch();
        ReplaceMatch(true);
      } while (FindNextMatch());
      EndOfDocument();
      return true;
    }
    default: return false;
  }
}
