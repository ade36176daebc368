/*
 * Inserts, deletes, moves and renames the document's pages and manages which page stands behind
 * another. Each operation checks its arguments, records a command holding the old state if
 * recording is on, changes the page list or the page, and then notifies the document.
 * ReplayPageCommand undoes a command by calling the same operations with the recorded values, so
 * they also record the way back. The order in which commands enter the history matters, because
 * undo runs through them backwards.
 */
#include <algorithm>

#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/document_records.h"
#include "model/document/member_cells.h"

// Null unless the caller asks for recording and the history is recording at the moment; callers
// then make the change without a command.
CKVCommandHistory* CKVDocument::RecordingHistory(bool record) {
  return record && m_history.IsRecording() ? &m_history : nullptr;
}

// Takes ownership of the page, or creates one when given null. Null is returned only if that
// creation fails, so a caller passing a page can rely on the result.
CKVPage* CKVDocument::InsertPage(std::unique_ptr<CKVPage> page, int32_t index, bool record) {
  if (!page) {
    int32_t id = m_pageIds.AllocateId();
    if (id == 0) return nullptr;
    page = CKVPage::CreatePage(id, this);
    if (!page) {
      // The id goes back, so a failed creation does not use it up.
      m_pageIds.ReleaseId(id);
      return nullptr;
    }
  } else if (page->GetId() > 0) {
    // A page that brings its own id, such as one returning through undo, claims it so that it is
    // not handed out again.
    m_pageIds.ReserveId(page->GetId());
  }
  // Counted before the page is appended, so an index equal to the count means the end.
  const int32_t count = GetPageCount();
  if (index < 0 || index > count) index = count;
  CKVPage* inserted = page.get();
  AppendPage(std::move(page));
  // AppendPage put it last; move it to its place.
  std::rotate(m_pages.begin() + index, m_pages.end() - 1, m_pages.end());
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(MakeRecordCommand(kCmdPageInserted, nullptr, KVPageIndexRecord{index, 0}));
  }
  TouchDocumentCell(*this, kPropEventPagesCount);
  OnPagesChanged();
  return inserted;
}

bool CKVDocument::DeletePage(int32_t index, bool record) {
  // The last remaining page cannot be deleted.
  if (GetPageCount() < 2 || GetPageAt(index) == nullptr) return false;
  OnPageRemoving(index);
  const int32_t deletedId = m_pages[static_cast<size_t>(index)]->GetId();
  // Pages that have this one behind them drop the reference first. Their commands precede the
  // page's own, so undo brings the page back before SetPageBackgroundId has to find it by id.
  for (int32_t i = 0; i < GetPageCount(); ++i) {
    if (m_pages[static_cast<size_t>(i)]->GetBackgroundId() == deletedId) {
      SetPageBackgroundId(i, 0, true);
    }
  }
  // Refers to the page object, not to its slot in the list, so it stays valid when the pointer is
  // moved out below.
  CKVPage& doomed = *m_pages[static_cast<size_t>(index)];
  // Collected while the page is still whole; the pointers are used once it has left the list.
  const std::vector<CKVCommonObj*> members = kvdoc::CollectMembersDeep(doomed);
  CKVCommandHistory* history = RecordingHistory(record);
  // The page hands its cells to the history before its own command goes in, so undo puts the
  // page back before the formulas that read it return. Without a history the page is cleared
  // below: nothing may keep reading a cell that is gone.
  if (history != nullptr) {
    doomed.OnDelete(history);  // formulas that read the page's name
    for (const auto& paint : doomed.Children()) kvdoc::ReleaseMemberCells(*paint, history);
    for (const auto& service : doomed.ServiceObjects()) kvdoc::ReleaseMemberCells(*service, history);
  }
  std::unique_ptr<CKVPage> page = std::move(m_pages[static_cast<size_t>(index)]);
  m_pages.erase(m_pages.begin() + index);
  // The page and everything in it leave the id index while the page is out of the document.
  for (CKVCommonObj* member : members) UnregisterObject(member);
  // Undo claims the id again, as InsertPage reserves the id of a page it is given.
  m_pageIds.ReleaseId(page->GetId());
  if (history != nullptr) {
    // The history owns the page from here on, with its contents intact for undo.
    history->AddCommand(MakeRecordCommand(kCmdPageRemoved, nullptr,
                                          KVPageRemovedRecord{std::move(page), index}));
  } else {
    page->OnDelete(nullptr);
    page->Clear(true);
    page.reset();
  }
  TouchDocumentCell(*this, kPropEventPagesCount);
  OnPagesChanged();
  return true;
}

// The target is the position the page has after the move. Moving 0 to 2 in A, B, C, D first leaves
// B, C, D and then gives B, C, A, D.
bool CKVDocument::MovePage(int32_t from, int32_t to, bool record) {
  const int32_t count = GetPageCount();
  if (from == to || from < 0 || from >= count || to < 0 || to >= count) return false;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    // Stored the way undo needs it: the page now stands at the target and has to go back to where
    // it came from.
    history->AddCommand(MakeRecordCommand(kCmdPageMoved, nullptr, KVPageIndexRecord{to, from}));
  }
  std::unique_ptr<CKVPage> page = std::move(m_pages[static_cast<size_t>(from)]);
  m_pages.erase(m_pages.begin() + from);
  m_pages.insert(m_pages.begin() + to, std::move(page));
  TouchDocumentCell(*this, kPropEventPagesReorder);
  OnPagesChanged();
  return true;
}

bool CKVDocument::RenamePage(int32_t index, const std::u16string& name, bool record) {
  CKVPage* page = GetPageAt(index);
  if (page == nullptr) return false;
  const std::u16string old = page->GetName();
  // An unchanged name returns false and leaves no command behind.
  if (old == name) return false;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(MakeRecordCommand(kCmdPageRenamed, nullptr, KVPageNameRecord{index, old}));
  }
  page->SetName(name);
  OnPageChanged(page);
  return true;
}

bool CKVDocument::SetPageIsBackground(int32_t index, bool on, bool record) {
  CKVPage* page = GetPageAt(index);
  if (page == nullptr || page->IsBackground() == on) return false;
  // A page that stops being a background is first dropped by the pages using it. Their commands go
  // in before the flag's, so undo sets the flag first and SetPageBackgroundId then accepts the
  // references again.
  if (!on) {
    for (int32_t i = 0; i < GetPageCount(); ++i) {
      if (m_pages[static_cast<size_t>(i)]->GetBackgroundId() == page->GetId()) {
        SetPageBackgroundId(i, 0, true);
      }
    }
  }
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(MakeRecordCommand(kCmdPageBackground, nullptr,
                                          KVPageIndexRecord{index, page->IsBackground()}));
  }
  page->SetBackground(on);
  OnPageChanged(page);
  return true;
}

bool CKVDocument::SetPageBackgroundId(int32_t index, int32_t id, bool record) {
  CKVPage* page = GetPageAt(index);
  if (page == nullptr) return false;
  // Both -1 and 0 mean no background; only 0 is stored, so the comparison below sees them as
  // equal.
  if (id == -1) id = 0;
  if (page->GetBackgroundId() == id) return false;
  // Only a background page can stand behind another page: a reference to any other page would
  // be cut when that page's flag changes, and undo could not bring it back.
  if (id != 0) {
    CKVPage* background = FindPageById(id);
    if (background == nullptr || background == page || !background->IsBackground()) return false;
  }
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(MakeRecordCommand(kCmdPageBackgroundId, nullptr,
                                          KVPageIndexRecord{index, page->GetBackgroundId()}));
  }
  page->SetBackgroundId(id);
  OnPageChanged(page);
  return true;
}

void CKVDocument::SetActivePageFromView(CKVView* /*view*/, CKVPage* /*oldPage*/, CKVPage* newPage) {
  // A page that is not in this document's list is ignored, and so is null: the active page then
  // stays as it is.
  if (newPage != nullptr && GetPageIndex(newPage) >= 0) SetActivePageId(newPage->GetId());
}

// The history passed in only decides whether to record; the operations write to the document's own
// history. False means the command is not about pages, while one with a missing record still
// counts as handled.
bool CKVDocument::ReplayPageCommand(CKVCommand& command, CKVCommandHistory* history) {
  const bool record = history != nullptr;
  switch (command.GetType()) {
    case kCmdPageRemoved: {
      auto* removed = command.GetRecord<KVPageRemovedRecord>();
      // The page is moved out of the record when it is replayed, so an empty pointer here means it
      // was already given back.
      if (removed == nullptr || !removed->page) return true;
      CKVPage* page = InsertPage(std::move(removed->page), removed->index, record);
      // The members' formulas read again what they read before the page went.
      for (const auto& paint : page->Children()) kvdoc::RebindMemberFormulas(*paint);
      for (const auto& service : page->ServiceObjects()) kvdoc::RebindMemberFormulas(*service);
      return true;
    }
    case kCmdPageInserted: {
      if (auto* inserted = command.GetRecord<KVPageIndexRecord>()) {
        DeletePage(inserted->index, record);
      }
      return true;
    }
    case kCmdPageMoved: {
      if (auto* moved = command.GetRecord<KVPageIndexRecord>()) {
        // The record's index is where the page stands now and oldValue is where it stood before,
        // so this runs the move in reverse.
        MovePage(moved->index, moved->oldValue, record);
      }
      return true;
    }
    case kCmdPageRenamed: {
      if (auto* renamed = command.GetRecord<KVPageNameRecord>()) {
        RenamePage(renamed->index, renamed->name, record);
      }
      return true;
    }
    case kCmdPageBackground: {
      if (auto* flag = command.GetRecord<KVPageIndexRecord>()) {
        SetPageIsBackground(flag->index, flag->oldValue != 0, record);
      }
      return true;
    }
    case kCmdPageBackgroundId: {
      if (auto* id = command.GetRecord<KVPageIndexRecord>()) {
        SetPageBackgroundId(id->index, id->oldValue, record);
      }
      return true;
    }
    default:
      return false;
  }
}
