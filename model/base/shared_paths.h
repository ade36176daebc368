// Program and folder paths and the sub-folder enumerator. Paths touching the file system use the
// native separator '/'; GetFileNameFromPath also takes the backslash of stored Windows paths.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kvplatform {
class SubfolderReader;
}

// The running program's folder, its last separator kept; empty when it cannot be found.
void GetProgramFolder(std::u16string& out);
void GetProgramPath(std::u16string& out);
// The environment variable "ProgramFiles" and a separator; `out` is left as it was when unset.
void GetProgramFilesFolder(std::u16string& out);
// The part after the last separator: the whole path without one, empty when it ends with one.
std::u16string GetFileNameFromPath(std::u16string_view path);

// Steps through the sub-folders of one folder ("." and ".." left out). Symbolic links are not
// reported as folders, so a recursive walk over them cannot loop.
class KVSubfolderIterator {
 public:
  KVSubfolderIterator();
  ~KVSubfolderIterator();
  KVSubfolderIterator(const KVSubfolderIterator&) = delete;
  KVSubfolderIterator& operator=(const KVSubfolderIterator&) = delete;

  // The folder, given with a trailing separator; forgets any running search.
  bool SetFolder(std::u16string_view path);
  // true at the next sub-folder; false at the end, before SetFolder, or when the folder cannot be
  // read.
  bool Next();
  void GetName(std::u16string& out) const;

 private:
  void CloseSearch();

  std::unique_ptr<kvplatform::SubfolderReader> m_search;  // the running search
  bool m_hasFolder = false;
  std::u16string m_folder;
  std::u16string m_name;
};
