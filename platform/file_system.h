// What the program asks the file system beyond the standard library: a path's status, a new
// folder, the sub-folders of a folder, file-name patterns and the running program's own path.
// Paths are UTF-8 with the native separator.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace kvplatform {

struct FileStatus {
  bool isRegular = false;
  bool isFolder = false;
  bool writable = false;  // someone (owner, group or others) may write it
  int64_t size = 0;
  int64_t modifiedTime = 0;  // seconds since 1970-01-01 UTC
};

// The status of the path, symbolic links followed; none when it cannot be read.
std::optional<FileStatus> StatusOfPath(const std::string& path);
// The status of an open file, after its buffered output has been written.
std::optional<FileStatus> StatusOfOpenFile(std::FILE* stream);

// The path of the file an open descriptor reads, every link resolved, as the system knows it;
// empty when it cannot tell (or the file was removed since).
std::string PathOfDescriptor(int fd);

// Whether this process may write the existing file: its permission bits let someone write it and
// the system grants this user write access (so a file without any write bit counts as read-only
// even for the superuser). False for a path that does not exist.
bool MayWriteFile(const std::string& path);

// Creates one folder; 0, or the system's error number.
int CreateFolder(const std::string& path);

// A new file named from `pattern` (ending in "XXXXXX", replaced), that only its owner may read
// or write, open for reading and writing; `pattern` becomes its path. Null on failure.
std::FILE* CreateOwnerOnlyFile(std::string& pattern);

// True when `name` matches the shell pattern ('*', '?', '[...]'). With `leadingPeriod`, a period
// that starts the name matches only a period in the pattern.
bool MatchesFilePattern(const std::string& pattern, const std::string& name, bool leadingPeriod);

// The running program's file; empty when it cannot be found.
std::string RunningProgramPath();

// The user's home folder ($HOME, else the account's); empty when neither names one.
std::string UserHomeFolder();
// Where the user keeps documents: the home's "Documents" folder when there is one, else the home.
std::string UserDocumentsFolder();

// Steps through the sub-folders of one folder ("." and ".." left out). Symbolic links are not
// reported as folders, so a recursive walk over them cannot loop.
class SubfolderReader {
 public:
  SubfolderReader() = default;
  ~SubfolderReader();
  SubfolderReader(const SubfolderReader&) = delete;
  SubfolderReader& operator=(const SubfolderReader&) = delete;

  // False when the folder cannot be read; the current folder when empty.
  bool Open(const std::string& folder);
  // The next sub-folder's name; false at the end or before Open.
  bool Next(std::string& name);

 private:
  void Close();

  void* m_stream = nullptr;  // the open directory stream
  std::string m_folder;
};

}  // namespace kvplatform
