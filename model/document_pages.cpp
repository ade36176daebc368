/*
 * Inserts, deletes and moves pages, keeping page ids, the object index and the undo history in
 * step. Each successful change records what is needed to reverse it and ends by touching the
 * document cell for the page count or order. ReplayPageCommand reverses a command through the same
 * three methods, so undo and redo share their bookkeeping.
 */
#include <algorithm>

#include "model/command_history.h"
#include "model/containers.h"
#include "model/document.h"
#include "model/document_records.h"

// Null tells the callers not to record, either because they were asked not to or because the
// history is not recording.
CKVCommandHistory* CKVDocument::RecordingHistory(bool record) {
  return record && m_history.IsRecording() ? &m_history : nullptr;
}

CKVPage* CKVDocument::InsertPage(std::unique_ptr<CKVPage> page, int32_t index, bool record) {
  if (!page) {
    int32_t id = m_pageIds.AllocateId();
    if (id == 0) return nullptr;
    page = std::make_unique<CKVPage>(id);
  } else if (page->GetId() > 0) {
    // DeletePage gave the id back, so a page returning through undo has to claim it again.
    m_pageIds.ReserveId(page->GetId());
  }
  const int32_t count = GetPageCount();
  // An index out of range means the end. It is corrected before recording, so undo deletes the
  // right page.
  if (index < 0 || index > count) index = count;
  CKVPage* inserted = page.get();
  // With pages A B C and D going to 1, appending gives A B C D and the rotation A D B C.
  AppendPage(std::move(page));
  // AppendPage put it last; move it to its place.
  std::rotate(m_pages.begin() + index, m_pages.end() - 1, m_pages.end());
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(MakeRecordCommand(kCmdPageInserted, nullptr, KVPageIndexRecord{index, 0}));
  }
  TouchDocumentCell(*this, kPropEventPagesCount);
  return inserted;
}

bool CKVDocument::DeletePage(int32_t index, bool record) {
  // The last remaining page can't be deleted.
  if (GetPageCount() < 2 || GetPageAt(index) == nullptr) return false;
  std::unique_ptr<CKVPage> page = std::move(m_pages[static_cast<size_t>(index)]);
  m_pages.erase(m_pages.begin() + index);
  // The page and everything in it leave the id index while the page is out of the document.
  std::vector<CKVCommonObj*> pending;
  for (const auto& paint : page->Children()) pending.push_back(paint.get());
  for (const auto& service : page->ServiceObjects()) pending.push_back(service.get());
  while (!pending.empty()) {
    CKVCommonObj* object = pending.back();
    pending.pop_back();
    UnregisterObject(object);
    if (CKVGroup* group = object->AsGroup()) {
      for (const auto& child : group->Children()) pending.push_back(child.get());
      for (const auto& service : group->ServiceObjects()) pending.push_back(service.get());
    }
  }
  m_pageIds.ReleaseId(page->GetId());
  // The record takes over the page itself, so undo brings back the same object; without a history
  // it is destroyed.
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(MakeRecordCommand(kCmdPageRemoved, nullptr,
                                          KVPageRemovedRecord{std::move(page), index}));
  } else {
    page.reset();
  }
  TouchDocumentCell(*this, kPropEventPagesCount);
  return true;
}

// The target is the page's final position: in A B C D, moving 0 to 2 gives B C A D, and moving 2
// to 0 restores it.
bool CKVDocument::MovePage(int32_t from, int32_t to, bool record) {
  const int32_t count = GetPageCount();
  if (from == to || from < 0 || from >= count || to < 0 || to >= count) return false;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(MakeRecordCommand(kCmdPageMoved, nullptr, KVPageIndexRecord{to, from}));
  }
  std::unique_ptr<CKVPage> page = std::move(m_pages[static_cast<size_t>(from)]);
  m_pages.erase(m_pages.begin() + from);
  m_pages.insert(m_pages.begin() + to, std::move(page));
  TouchDocumentCell(*this, kPropEventPagesReorder);
  return true;
}

bool CKVDocument::ReplayPageCommand(CKVCommand& command, CKVCommandHistory* history) {
  // The history passed in only switches recording on; the commands go to m_history.
  const bool record = history != nullptr;
  switch (command.GetType()) {
    case kCmdPageRemoved: {
      auto* removed = command.GetRecord<KVPageRemovedRecord>();
      if (removed == nullptr || !removed->page) return true;
      InsertPage(std::move(removed->page), removed->index, record);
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
        MovePage(moved->index, moved->oldIndex, record);
      }
      return true;
    }
    default:
      return false;
  }
}
