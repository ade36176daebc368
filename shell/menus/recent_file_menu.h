// The recent-file list as the pop-up menus show it: a file inside the current folder by its path
// below that folder, any other by its whole path, and every '&' doubled so a name keeps all of
// its characters instead of giving one to a mnemonic.
#pragma once

#include <string>
#include <vector>

#include "toolkit/menus/menu_sources.h"

class CKVRecentFileList;

class CKVRecentFileMenuSource : public CKVSRecentFileSource {
 public:
  // `currentFolder` empty: the process's current folder at each call.
  explicit CKVRecentFileMenuSource(const CKVRecentFileList& list, std::u16string currentFolder = {});
  std::vector<std::u16string> RecentFileDisplayNames() const override;

 private:
  const CKVRecentFileList& m_list;  // not owned
  std::u16string m_currentFolder;
};

// The name one path shows in the menu.
std::u16string RecentFileDisplayName(const std::u16string& path, const std::u16string& currentFolder);
