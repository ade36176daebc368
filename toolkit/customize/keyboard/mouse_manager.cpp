/*
 * Keeps, for each view id, the command a double-click runs, and carries these assignments to and
 * from a profile's registry key. Views are registered by name; the mouse page looks up an id by
 * name and then edits the command by id. LoadState and SaveState share one layout, a count
 * followed by pairs of view and command, so a change to one needs the same change in the other.
 */
#include "toolkit/customize/keyboard/mouse_manager.h"

#include "toolkit/docking/sizing_control_bar.h"
#include "toolkit/record_archive.h"
#include "toolkit/settings_registry.h"

namespace {

CKVSMouseManager* gMouseManager = nullptr;

std::u16string MouseKey(const std::u16string& profile) {
  std::u16string key = SectionForProfile(profile, u"KVSMouseManager");
  while (!key.empty() && key.back() == u'\\') key.pop_back();
  return key;
}

}  // namespace

CKVSMouseManager::CKVSMouseManager() { gMouseManager = this; }

CKVSMouseManager::~CKVSMouseManager() {
  // With two managers the newer one is current, so destroying the older must leave the pointer
  // alone.
  if (gMouseManager == this) gMouseManager = nullptr;
}

CKVSMouseManager* CKVSMouseManager::Current() { return gMouseManager; }

void CKVSMouseManager::AddView(const std::u16string& name, int viewId, uint32_t icon) {
  m_viewsByName[name] = viewId;
  // Adding a view again with icon 0 keeps the icon it had.
  if (icon != 0) m_icons[viewId] = icon;
}

uint32_t CKVSMouseManager::GetDoubleClickCommand(int viewId) const {
  const auto found = m_commands.find(viewId);
  return found == m_commands.end() ? 0 : found->second;
}

void CKVSMouseManager::SetDoubleClickCommand(int viewId, uint32_t command) {
  // Zeros are not stored, so a missing entry and "no command" mean the same to
  // GetDoubleClickCommand.
  if (command != 0)
    m_commands[viewId] = command;
  else
    m_commands.erase(viewId);
}

void CKVSMouseManager::ListViewNames(std::vector<std::u16string>* names) const {
  names->clear();
  for (const auto& [name, id] : m_viewsByName) names->push_back(name);
}

int CKVSMouseManager::FindViewByName(const std::u16string& name) const {
  const auto found = m_viewsByName.find(name);
  return found == m_viewsByName.end() ? -1 : found->second;
}

uint32_t CKVSMouseManager::GetViewIcon(int viewId) const {
  const auto found = m_icons.find(viewId);
  return found == m_icons.end() ? 0 : found->second;
}

bool CKVSMouseManager::LoadState(const std::u16string& profile) {
  CKVSRegistry registry(true);
  std::vector<uint8_t> bytes;
  if (!registry.Open(MouseKey(profile)) || !registry.ReadBinary(u"Mouse", &bytes)) return false;
  std::map<int, uint32_t> commands;
  try {
    CKVSRecordReader reader(bytes.data(), bytes.size());
    // An entry is two 32-bit numbers, hence 8: three assignments take 24 bytes after the count.
    const uint32_t count = reader.GetCount(kMaxMouseAssignments, 8);
    for (uint32_t i = 0; i < count; ++i) {
      const int view = reader.GetI32();
      const uint32_t command = reader.GetU32();
      if (command != 0) commands[view] = command;
    }
    // Bytes left over after the last pair count as damage too.
    if (!reader.AtEnd()) return false;
  } catch (const KVSRecordError&) {
    return false;
  }
  m_commands = std::move(commands);
  return true;
}

bool CKVSMouseManager::SaveState(const std::u16string& profile) const {
  CKVSRecordWriter writer;
  // An empty map still writes a count of 0, and loading that record clears the assignments.
  writer.PutU32(static_cast<uint32_t>(m_commands.size()));
  for (const auto& [view, command] : m_commands) {
    writer.PutI32(view);
    writer.PutU32(command);
  }
  CKVSRegistry registry(false);
  return registry.CreateKey(MouseKey(profile)) && registry.WriteBinary(u"Mouse", writer.Bytes());
}
