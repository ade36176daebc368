// Which command a double-click runs in each registered kind of view. The toolkit can keep such
// assignments, but this program registers no view and never makes a manager, so a double-click
// in a view runs the view's own behaviour; the class is kept complete for a program that does.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CKVSMouseManager {
 public:
  CKVSMouseManager();
  ~CKVSMouseManager();
  CKVSMouseManager(const CKVSMouseManager&) = delete;
  CKVSMouseManager& operator=(const CKVSMouseManager&) = delete;
  // The manager alive, null when none.
  static CKVSMouseManager* Current();

  // A kind of view the page lists; `icon` is an image id, 0 for none.
  void AddView(const std::u16string& name, int viewId, uint32_t icon = 0);
  // The command of a double-click, 0 when none.
  uint32_t GetDoubleClickCommand(int viewId) const;
  // A command replaces the view's; 0 removes it.
  void SetDoubleClickCommand(int viewId, uint32_t command);
  void ListViewNames(std::vector<std::u16string>* names) const;
  // -1 for an unknown name.
  int FindViewByName(const std::u16string& name) const;
  uint32_t GetViewIcon(int viewId) const;

  // The assignments as the value "Mouse" of the profile's key (one versioned record); the view
  // names and icons are the program's and are not stored. Loading a damaged value keeps the
  // assignments as they were and answers false.
  bool LoadState(const std::u16string& profile);
  bool SaveState(const std::u16string& profile) const;

 private:
  std::map<std::u16string, int> m_viewsByName;
  std::map<int, uint32_t> m_commands;
  std::map<int, uint32_t> m_icons;
};

// Views a stored record may name at most.
inline constexpr uint32_t kMaxMouseAssignments = 1024;
