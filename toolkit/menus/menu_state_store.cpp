/*
 * Turns a bar's buttons into record bytes kept under the menu's address, and back. SaveState
 * writes the record in memory; LoadState parses the bytes into a local record and hands it to the
 * bar only once all of it has loaded, so a bad record changes nothing.
 */
#include "toolkit/menus/menu_state_store.h"

#include <new>

#include "toolkit/bars/tool_bar.h"
#include "toolkit/record_archive.h"

bool CKVSMenuStateStore::SaveState(const CKVSMenu* menu, const CKVSToolBar& bar) {
  if (menu == nullptr || bar.GetCount() == 0) return false;
  // The old state goes first: a failure below leaves the menu without one, never a stale one.
  m_states.erase(menu);
  try {
    CKVSRecordWriter writer;
    bar.MakeRecord().Store(writer);
    m_states[menu] = writer.Bytes();
    return true;
  } catch (const std::bad_alloc&) {
    m_states.erase(menu);
    return false;
  }
}

bool CKVSMenuStateStore::LoadState(const CKVSMenu* menu, CKVSToolBar& bar) const {
  const auto found = m_states.find(menu);
  if (found == m_states.end()) return false;
  CKVSToolBarRecord record;
  try {
    CKVSRecordReader reader(found->second.data(), found->second.size());
    record.Load(reader);
  } catch (const KVSRecordError&) {
    return false;
  }
  bar.TakeRecord(record);
  return true;
}
