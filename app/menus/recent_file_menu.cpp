/*
 * Turns stored recent paths into menu labels. A path under the current folder loses that folder, a
 * path elsewhere stays whole, and each ampersand is doubled. An explicitly given folder wins over
 * the process's current one.
 */
#include "app/menus/recent_file_menu.h"

#include <filesystem>
#include <system_error>

#include "app/settings/dialog_histories.h"

namespace {

std::u16string CurrentFolder() {
  std::error_code failed;
  const std::filesystem::path folder = std::filesystem::current_path(failed);
  // An empty folder on failure leaves the labels as whole paths.
  return failed ? std::u16string() : folder.u16string();
}

}  // namespace

std::u16string RecentFileDisplayName(const std::u16string& path, const std::u16string& currentFolder) {
  std::u16string shown = path;
  std::u16string folder = currentFolder;
  while (folder.size() > 1 && folder.back() == u'/') folder.pop_back();
  // With folder /home/a, /home/a/b.x becomes b.x, while /home/ab/c keeps its whole path because no
  // slash follows the prefix.
  if (!folder.empty() && path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
      path[folder.size()] == u'/') {
    shown = path.substr(folder.size() + 1);
  }
  std::u16string escaped;
  escaped.reserve(shown.size());
  for (const char16_t c : shown) {
    if (c == u'&') escaped += u'&';
    escaped += c;
  }
  return escaped;
}

CKVRecentFileMenuSource::CKVRecentFileMenuSource(const CKVRecentFileList& list, std::u16string currentFolder)
    : m_list(list), m_currentFolder(std::move(currentFolder)) {}

std::vector<std::u16string> CKVRecentFileMenuSource::RecentFileDisplayNames() const {
  const std::u16string folder = m_currentFolder.empty() ? CurrentFolder() : m_currentFolder;
  std::vector<std::u16string> names;
  for (const std::u16string& path : m_list.paths()) {
    // Empty entries keep their place, so name i still belongs to path i.
    names.push_back(path.empty() ? std::u16string() : RecentFileDisplayName(path, folder));
  }
  return names;
}
