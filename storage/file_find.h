// Searching folders for files by a wildcard pattern, in the find-first / find-next calling
// pattern, and the recursive form that also searches every subfolder.
//
//   CFileFindEx find(true);
//   bool more = find.FindFile(u"/data/plans/*.kvd");
//   while (more) {
//     more = find.FindNextFile();     // moves to the next match; false when it is the last one
//     Use(find.GetFilePath());        // the match moved to is valid either way
//   }
//
// Paths separate folders with '/'. Patterns take '*' and '?' and match names without regard to
// ASCII case; "*.*" matches every name. "." and ".." are never listed. Matches of one folder come
// in name order.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// True when the name matches the wildcard pattern.
bool MatchFileWildcard(std::u16string_view pattern, std::u16string_view name);

class CFileFind {
 public:
  virtual ~CFileFind() = default;

  // Starts a search: true when at least one entry matches. The first match is reached by the
  // first FindNextFile.
  virtual bool FindFile(std::u16string_view pattern = u"*.*", uint32_t flags = 0);
  // Moves to the next match; gives false when the match moved to is the last one (or there was
  // none left to move to).
  virtual bool FindNextFile();
  void Close();

  const std::u16string& GetFileName() const { return m_found.name; }
  std::u16string GetFilePath() const { return m_found.folder + m_found.name; }
  const std::u16string& GetRoot() const { return m_found.folder; }
  bool IsDirectory() const { return m_found.isDirectory; }

 protected:
  struct FoundEntry {
    std::u16string folder;  // with its trailing '/', or empty for the current folder
    std::u16string name;
    bool isDirectory = false;
  };

  // Lists the matches of the pattern's folder without touching the entry found last.
  bool StartSearch(std::u16string_view pattern);

 private:
  std::vector<FoundEntry> m_matches;
  size_t m_next = 0;
  FoundEntry m_found;
};

// Lists the subfolders of one folder, one per step, in name order. Links to folders are not
// followed, so a walk over them always ends.
class KVFolderWalker {
 public:
  // The folder ends in '/', or is empty for the current folder.
  void SetFolder(std::u16string_view path);
  const std::u16string& GetFolder() const { return m_folder; }
  // Steps to the next subfolder; false when there is none (or the folder cannot be listed).
  bool NextFolder();
  void GetFoundName(std::u16string& name) const { name = m_found; }

 private:
  std::u16string m_folder;
  bool m_started = false;
  std::vector<std::u16string> m_subfolders;
  size_t m_next = 0;
  std::u16string m_found;
};

class CFileFindEx : public CFileFind {
 public:
  explicit CFileFindEx(bool recursive) : m_recursive(recursive) {}

  // Recursive: the pattern's folder is searched first, then its subfolders depth first, each
  // before its next sibling; true when any of them holds a match.
  bool FindFile(std::u16string_view pattern = u"*.*", uint32_t flags = 0) override;
  // Every match of every folder is reached, the last of each folder included.
  bool FindNextFile() override;

 private:
  // Advances the folder walk to the next folder; false when the walk has ended.
  bool NextSubfolder(std::u16string& folder);
  // Walks on until a folder holds a match and starts its search there.
  bool SearchNextFolders();

  bool m_recursive;
  std::deque<std::unique_ptr<KVFolderWalker>> m_walkers;  // innermost folder last
  std::u16string m_rootFolder;
  std::u16string m_filePattern;
  bool m_walkEnded = false;  // every folder searched: a new walk starts only with FindFile
};
