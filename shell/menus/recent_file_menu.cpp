#include "shell/menus/recent_file_menu.h"

#include <filesystem>
#include <system_error>

#include "shell/settings/dialog_histories.h"

namespace {

std::u16string CurrentFolder() {
  std::error_code failed;
  const std::filesystem::path folder = std::filesystem::current_path(failed);
  return failed ? std::u16string() : folder.u16string();
}

// The menu shows at most this many characters of a name.
constexpr size_t kRecentNameLength = 30;

// A name too long for the menu keeps its root and as many of its last parts as fit, with "..."
// for the folders between; a file name that does not fit even so is shown alone.
std::u16string AbbreviateRecentName(const std::u16string& name) {
  if (name.size() <= kRecentNameLength) return name;
  const size_t lastSlash = name.rfind(u'/');
  if (lastSlash == std::u16string::npos) return name;
  const std::u16string root = name.front() == u'/' ? u"/" : u"";
  const std::u16string elided = root + u".../";
  size_t tailStart = lastSlash + 1;
  if (elided.size() + (name.size() - tailStart) > kRecentNameLength) return name.substr(tailStart);
  // Take whole folders from the end while they fit.
  while (tailStart > 1) {
    const size_t previous = name.rfind(u'/', tailStart - 2);
    if (previous == std::u16string::npos || previous + 1 <= root.size()) break;
    if (elided.size() + (name.size() - (previous + 1)) > kRecentNameLength) break;
    tailStart = previous + 1;
  }
  return elided + name.substr(tailStart);
}

}  // namespace

std::u16string RecentFileDisplayName(const std::u16string& path, const std::u16string& currentFolder) {
  std::u16string shown = path;
  std::u16string folder = currentFolder;
  while (folder.size() > 1 && folder.back() == u'/') folder.pop_back();
  if (!folder.empty() && path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
      path[folder.size()] == u'/') {
    shown = path.substr(folder.size() + 1);
  }
  shown = AbbreviateRecentName(shown);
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
    names.push_back(path.empty() ? std::u16string() : RecentFileDisplayName(path, folder));
  }
  return names;
}
