/*
 * Takes stored paths apart and joins them as text, then looks for the results on disk. The joining
 * functions write backslashes; the lookups turn them into '/' just before asking the file system,
 * and a path that was found is returned in that form. UseDefaultStringIfEmpty relies on
 * ResolveStoredFilePath, which tries the stored path first and then its bare file name next to the
 * base.
 */
#include "model/base/path_helpers.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/text_encoding.h"

namespace {

// Folder names of a path, split at every separator (empty names kept, so both sides of a
// comparison split alike).
std::vector<std::u16string_view> SplitNames(std::u16string_view folder) {
  // The names are views into the caller's text and must not outlive it. "C:\docs" splits into "C",
  // an empty name and "docs".
  std::vector<std::u16string_view> names;
  size_t start = 0;
  // The extra pass at i == size adds the name after the last separator; an empty folder gives one
  // empty name.
  for (size_t i = 0; i <= folder.size(); ++i) {
    if (i == folder.size() || IsPathSeparator(folder[i])) {
      names.push_back(folder.substr(start, i - start));
      start = i + 1;
    }
  }
  return names;
}

std::u16string_view FileNamePart(std::u16string_view path) {
  // Without a separator the whole path is the file name; after a trailing one the name is empty.
  const int32_t last = FindLastSeparator(path);
  return last < 0 ? path : path.substr(static_cast<size_t>(last) + 1);
}

// A stored path as the file system reads it: its backslashes as '/'.
std::u16string NativeText(std::u16string_view path) {
  std::u16string native(path);
  for (char16_t& c : native) {
    if (c == u'\\') c = u'/';
  }
  return native;
}

std::filesystem::path FileSystemPath(std::u16string_view path) {
  // Backslashes are replaced first because on this system a backslash is an ordinary character in
  // a file name.
  return std::filesystem::path(kvplatform::Utf16ToUtf8String(NativeText(path)));
}

bool IsRegularFile(std::u16string_view path) {
  // With an error_code the query answers false for a path it cannot examine instead of throwing;
  // IsFolder does the same.
  std::error_code error;
  return std::filesystem::is_regular_file(FileSystemPath(path), error);
}

bool IsFolder(std::u16string_view path) {
  std::error_code error;
  return std::filesystem::is_directory(FileSystemPath(path), error);
}

}  // namespace

bool IsPathSeparator(char16_t c) { return c == u'\\' || c == u':' || c == u'/'; }

int32_t FindLastSeparator(std::u16string_view path, int32_t start, char16_t* found) {
  const int32_t size = static_cast<int32_t>(path.size());
  // A start past the end also means the last character. For an empty path start becomes -1, the
  // loop does not run and `found` stays untouched.
  if (start < 0 || start >= size) start = size - 1;
  for (int32_t i = start; i >= 0; --i) {
    if (IsPathSeparator(path[i])) {
      if (found) *found = path[i];
      return i;
    }
  }
  return -1;
}

int32_t FindNextSeparator(std::u16string_view path, int32_t start, char16_t* found) {
  const int32_t size = static_cast<int32_t>(path.size());
  if (start < 0) start = size - 1;
  // The second test for a negative start catches the empty path, where size - 1 is -1.
  if (start < 0 || start >= size) return -1;
  for (int32_t i = start; i < size; ++i) {
    if (IsPathSeparator(path[i])) {
      if (found) *found = path[i];
      return i;
    }
  }
  return -1;
}

std::u16string GetPathFolder(std::u16string_view path) {
  const int32_t last = FindLastSeparator(path);
  return last <= 0 ? std::u16string() : std::u16string(path.substr(0, last));
}

std::u16string GetPathFileTitle(std::u16string_view path, bool keepExtension) {
  std::u16string_view name = FileNamePart(path);
  if (!keepExtension) {
    const size_t dot = name.rfind(u'.');
    // The limit keeps longer endings as part of the title: "plan.txt" gives "plan", but
    // "plan.json" stays whole. SplitPath has no such limit.
    if (dot != std::u16string_view::npos && name.size() - dot - 1 <= 3) name = name.substr(0, dot);
  }
  return std::u16string(name);
}

std::u16string GetPathExtension(std::u16string_view path) {
  const std::u16string_view name = FileNamePart(path);
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string_view::npos ? std::u16string()
                                          : std::u16string(name.substr(dot + 1));
}

bool SplitPath(std::u16string_view path, std::u16string* folder, std::u16string* title,
               std::u16string* extension) {
  if (path.empty() || (folder == nullptr && title == nullptr)) return false;
  const int32_t last = FindLastSeparator(path);
  const size_t folderEnd = last > 0 ? static_cast<size_t>(last) + 1 : 0;
  const size_t dot = path.rfind(u'.');
  // The dot must come after the last separator, so "a.b\c" has the title "c" and no extension.
  const bool hasDot = dot != std::u16string_view::npos && dot >= folderEnd &&
                      (last < 0 || dot > static_cast<size_t>(last));
  const size_t titleEnd = hasDot ? dot : path.size();
  if (folder) folder->assign(path.substr(0, folderEnd));
  if (title) title->assign(path.substr(folderEnd, titleEnd - folderEnd));
  if (extension) extension->assign(hasDot ? path.substr(dot + 1) : std::u16string_view());
  return true;
}

void NormalizeSeparators(std::u16string& path) {
  const size_t driveColon = path.find(u":\\");
  // Starting just behind the drive colon preserves it: "C:\a/b" becomes "C:\a\b".
  const size_t start = driveColon == std::u16string::npos ? 0 : driveColon + 1;
  for (size_t i = start; i < path.size(); ++i) {
    if (path[i] == u'/' || path[i] == u':') path[i] = u'\\';
  }
}

void MakeRelativePath(std::u16string_view path, std::u16string_view base, std::u16string& out) {
  // `out` is cleared before the inputs are read, so neither `path` nor `base` may view its text.
  out.clear();
  const std::u16string_view fileName = FileNamePart(path);
  const int32_t last = FindLastSeparator(path);
  if (base.empty() || last < 0) {
    out.assign(fileName);
    return;
  }
  // Paths that start differently, such as on drives C and D, have no relative form, and only the
  // file name is kept. Any two leading separators count as equal.
  const bool sameStart = path[0] == base[0] || (IsPathSeparator(path[0]) && IsPathSeparator(base[0]));
  if (!sameStart) {
    out.assign(fileName);
    return;
  }
  const std::vector<std::u16string_view> pathNames = SplitNames(path.substr(0, last));
  const std::vector<std::u16string_view> baseNames = SplitNames(base);
  size_t common = 0;
  // Names are compared exactly, including case. From "C:\docs\b" to "C:\docs\a\x.kv" the first
  // three names agree ("C", empty, "docs"), which gives "..\a\x.kv".
  while (common < pathNames.size() && common < baseNames.size() &&
         pathNames[common] == baseNames[common]) {
    ++common;
  }
  for (size_t i = common; i < baseNames.size(); ++i) {
    // Empty names, from the separators after a drive or at the end of the base, are no folders and
    // need no step up.
    if (!baseNames[i].empty()) out += u"..\\";
  }
  for (size_t i = common; i < pathNames.size(); ++i) {
    if (pathNames[i].empty()) continue;
    out += pathNames[i];
    out += u'\\';
  }
  out += fileName;
}

void MakeAbsolutePath(std::u16string_view relative, std::u16string_view base,
                      std::u16string& out) {
  // Cleared before the inputs are read, so `out` must not be the text behind `relative` or `base`.
  out.clear();
  // n is the length of the base still in use. For "C:\docs\a" and "..\b.txt" it drops from 9 to 7,
  // leaving "C:\docs", and the result is "C:\docs\b.txt".
  int32_t n = static_cast<int32_t>(base.size());
  if (n > 2 && IsPathSeparator(base[n - 1])) --n;
  size_t i = 0;
  while (i < relative.size()) {
    if (IsPathSeparator(relative[i])) {
      ++i;
    } else if (relative.substr(i, 2) == u"..") {
      // Once the base has no separator left, n is 0 or less and further ".." steps are skipped
      // without effect.
      if (n > 0) n = FindLastSeparator(base, n - 1);
      i += 2;
    } else {
      break;
    }
  }
  if (n > 0) {
    out.assign(base.substr(0, n));
    out += u'\\';
  }
  out += relative.substr(i);
  NormalizeSeparators(out);
}

bool IsAbsolutePath(std::u16string_view path) {
  return !path.empty() && (path[0] == u'/' || path[0] == u'\\');
}

bool FindFileInFolders(std::u16string_view path, std::u16string& out,
                       const std::u16string* folders, int32_t count, bool acceptFolders) {
  if (IsAbsolutePath(path)) {
    // An absolute path must be a regular file even with `acceptFolders`, and the folders are not
    // searched for it.
    if (!IsRegularFile(path)) return false;
    out = NativeText(path);
    return true;
  }
  if (folders == nullptr) return false;
  // Candidates are built apart from `out`, so a failed search leaves the caller's text alone.
  // Earlier folders win.
  std::u16string candidate;
  for (int32_t i = 0; i < count; ++i) {
    MakeAbsolutePath(path, folders[i], candidate);
    if (IsRegularFile(candidate) || (acceptFolders && IsFolder(candidate))) {
      out = NativeText(candidate);
      return true;
    }
  }
  return false;
}

bool ResolveStoredFilePath(std::u16string_view stored, const std::u16string* base, bool relative,
                           std::u16string& out) {
  // An absolute path stays as it is: joining it to the base would lose its root.
  if (relative && base != nullptr && !IsAbsolutePath(stored)) {
    // The join treats the whole base as a folder, whereas the fallback below uses it only up to
    // its last separator.
    MakeAbsolutePath(stored, *base, out);
  } else {
    out.assign(stored);
  }
  if (!out.empty() && IsRegularFile(out)) {
    out = NativeText(out);
    return true;
  }
  if (base == nullptr) return false;
  // With base "/docs/plan.kv" and stored "img\a.png" the fallback tries "/docs/a.png".
  const int32_t baseEnd = FindLastSeparator(*base);
  if (baseEnd < 0) return false;
  const int32_t nameStart = FindLastSeparator(stored) + 1;
  std::u16string candidate(base->substr(0, static_cast<size_t>(baseEnd) + 1));
  candidate += stored.substr(static_cast<size_t>(nameStart));
  out = NativeText(candidate);
  // A stored path that ends in a separator has no file name to look for and fails here.
  return static_cast<size_t>(nameStart) < stored.size() && IsRegularFile(out);
}

bool UseDefaultStringIfEmpty(std::u16string_view defaultString, bool relative, const std::u16string* base,
                             std::u16string& text) {
  if (!text.empty()) return true;
  if (defaultString.empty()) return false;
  if (ResolveStoredFilePath(defaultString, base, relative, text)) return true;
  // The failed search left its last candidate in `text`, so the default is put back as it was
  // given.
  text.assign(defaultString);
  return false;
}
