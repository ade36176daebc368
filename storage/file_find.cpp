#include "storage/file_find.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/text_encoding.h"

namespace {

char16_t FoldAsciiCase(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::filesystem::path FolderOnDisk(std::u16string_view folder) {
  if (folder.empty()) return std::filesystem::path(".");
  return std::filesystem::path(kvplatform::Utf16ToUtf8String(folder));
}

std::u16string EntryNameOf(const std::filesystem::directory_entry& entry) {
  return kvplatform::Utf8ToUtf16String(entry.path().filename().string());
}

}  // namespace

bool MatchFileWildcard(std::u16string_view pattern, std::u16string_view name) {
  if (pattern == u"*.*") pattern = u"*";
  // Greedy matching with one backtrack point: the last '*' seen.
  size_t p = 0, n = 0, starP = std::u16string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || FoldAsciiCase(pattern[p]) == FoldAsciiCase(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::u16string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

// ---- CFileFind ----

bool CFileFind::FindFile(std::u16string_view pattern, uint32_t) {
  m_found = FoundEntry();
  return StartSearch(pattern);
}

bool CFileFind::StartSearch(std::u16string_view pattern) {
  m_matches.clear();
  m_next = 0;
  size_t slash = pattern.rfind(u'/');
  std::u16string folder(slash == std::u16string_view::npos ? std::u16string_view() : pattern.substr(0, slash + 1));
  std::u16string_view filePattern = slash == std::u16string_view::npos ? pattern : pattern.substr(slash + 1);
  std::error_code error;
  std::filesystem::directory_iterator it(FolderOnDisk(folder), error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    std::u16string name = EntryNameOf(*it);
    if (!MatchFileWildcard(filePattern, name)) continue;
    std::error_code typeError;
    m_matches.push_back({folder, std::move(name), it->is_directory(typeError)});
  }
  std::sort(m_matches.begin(), m_matches.end(),
            [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
  return !m_matches.empty();
}

bool CFileFind::FindNextFile() {
  if (m_next >= m_matches.size()) return false;
  m_found = m_matches[m_next++];
  return m_next < m_matches.size();
}

void CFileFind::Close() {
  m_matches.clear();
  m_next = 0;
  m_found = FoundEntry();
}

// ---- KVFolderWalker ----

void KVFolderWalker::SetFolder(std::u16string_view path) {
  m_folder = path;
  m_started = false;
  m_subfolders.clear();
  m_next = 0;
  m_found.clear();
}

bool KVFolderWalker::NextFolder() {
  if (!m_started) {
    m_started = true;
    std::error_code error;
    std::filesystem::directory_iterator it(FolderOnDisk(m_folder), error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
      std::error_code typeError;
      if (it->is_directory(typeError) && !it->is_symlink(typeError)) m_subfolders.push_back(EntryNameOf(*it));
    }
    std::sort(m_subfolders.begin(), m_subfolders.end());
  }
  if (m_next >= m_subfolders.size()) return false;
  m_found = m_subfolders[m_next++];
  return true;
}

// ---- CFileFindEx ----

bool CFileFindEx::FindFile(std::u16string_view pattern, uint32_t flags) {
  if (m_recursive) {
    m_walkers.clear();
    m_walkEnded = false;
    size_t slash = pattern.rfind(u'/');
    m_rootFolder = slash == std::u16string_view::npos ? std::u16string() : std::u16string(pattern.substr(0, slash + 1));
    m_filePattern = slash == std::u16string_view::npos ? pattern : pattern.substr(slash + 1);
  }
  if (CFileFind::FindFile(pattern, flags)) return true;
  return m_recursive && SearchNextFolders();
}

bool CFileFindEx::FindNextFile() {
  if (CFileFind::FindNextFile()) return true;
  // The match just reached is the last of its folder and stays the found one; more follow when a
  // later folder holds any.
  return m_recursive && SearchNextFolders();
}

bool CFileFindEx::SearchNextFolders() {
  std::u16string folder;
  while (NextSubfolder(folder))
    if (StartSearch(folder + m_filePattern)) return true;
  return false;
}

bool CFileFindEx::NextSubfolder(std::u16string& folder) {
  if (m_walkEnded) return false;
  if (m_walkers.empty()) {
    auto root = std::make_unique<KVFolderWalker>();
    root->SetFolder(m_rootFolder);
    m_walkers.push_back(std::move(root));
  }
  while (!m_walkers.empty()) {
    KVFolderWalker& innermost = *m_walkers.back();
    if (innermost.NextFolder()) {
      std::u16string name;
      innermost.GetFoundName(name);
      folder = innermost.GetFolder() + name + u'/';
      auto walker = std::make_unique<KVFolderWalker>();
      walker->SetFolder(folder);
      m_walkers.push_back(std::move(walker));
      return true;
    }
    m_walkers.pop_back();
  }
  m_walkEnded = true;
  return false;
}
