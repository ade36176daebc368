#include "platform/file_settings_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/file_system.h"
#include "platform/regedit4.h"
#include "platform/text_encoding.h"

namespace kvplatform {
namespace {

constexpr const char* kProductFolder = "Kalvenstrom Wirelattice";
constexpr const char* kSettingsFileName = "settings.reg";
// Far beyond any real settings file; a larger file is taken as damaged rather than read whole.
constexpr off_t kMaxSettingsFileBytes = off_t{64} << 20;

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return m_fd; }
  bool Close() {
    if (m_fd < 0) return true;
    int fd = m_fd;
    m_fd = -1;
    return close(fd) == 0;
  }

 private:
  int m_fd;
};

enum class ReadResult { Read, Absent, Failed };

ReadResult ReadWholeFile(const std::filesystem::path& file, std::string* text, std::string* reason) {
  // Non-blocking: a FIFO in the file's place must not wait for a writer (it is refused below).
  FileDescriptor fd(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Absent;
    *reason = std::strerror(errno);
    return ReadResult::Failed;
  }
  struct stat info;
  if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    *reason = "not a regular file";
    return ReadResult::Failed;
  }
  if (info.st_size > kMaxSettingsFileBytes) {
    *reason = "the file is too large";
    return ReadResult::Failed;
  }
  text->clear();
  char chunk[65536];
  while (true) {
    ssize_t n = read(fd.get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *reason = std::strerror(errno);
      return ReadResult::Failed;
    }
    if (n == 0) return ReadResult::Read;
    text->append(chunk, static_cast<size_t>(n));
    if (static_cast<off_t>(text->size()) > kMaxSettingsFileBytes) {  // grew while being read
      *reason = "the file is too large";
      return ReadResult::Failed;
    }
  }
}

// Creates the missing folders of the path, private to the user as the XDG rules ask.
bool MakeFolders(const std::filesystem::path& folder) {
  std::filesystem::path partial;
  for (const std::filesystem::path& part : folder) {
    partial /= part;
    if (partial == partial.root_path()) continue;
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  std::error_code ignored;
  return std::filesystem::is_directory(folder, ignored);
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Replaces the file by a temporary one written in full, so a crash leaves the old or the new text.
bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::path folder = file.parent_path();
  if (!MakeFolders(folder)) return false;
  std::string temporary = file.string() + ".XXXXXX";
  FileDescriptor fd(mkostemp(temporary.data(), O_CLOEXEC));
  if (fd.get() < 0) return false;
  bool written = WriteAll(fd.get(), text) && fsync(fd.get()) == 0;
  written = fd.Close() && written;
  if (!written || rename(temporary.c_str(), file.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  // Make the rename itself durable.
  FileDescriptor folder_fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder_fd.get() >= 0) fsync(folder_fd.get());
  return true;
}

int LineCount(std::string_view text) {
  int lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

// Whether the text was cut short (a crash or a full disk while another program wrote it): its
// last line has no line feed, or it asks for a continuation line that never comes.
bool IsCutShort(std::string_view text) {
  if (text.empty()) return false;
  if (text.back() != '\n') return true;
  const std::string_view last = text.substr(0, text.size() - 1);
  return last.ends_with('\\') || last.ends_with("\\\r");
}

}  // namespace

// A file cut short keeps the whole lines before the cut: those settings are used and written back
// at once (so the next start finds a whole file and says nothing), and the file as it was is kept
// beside it as "<file>.damaged". False when even the whole lines do not read.
bool FileSettingsStore::KeepReadablePart(FileSettingsStore& store, std::string_view text,
                                         std::u16string* problem) {
  const size_t lastLineEnd = text.rfind('\n');
  std::string_view whole = lastLineEnd == std::string_view::npos ? std::string_view() : text.substr(0, lastLineEnd + 1);
  // A value continued over lines is whole only with its last line: its first lines go too.
  while (IsCutShort(whole)) {
    const size_t previous = whole.substr(0, whole.size() - 1).rfind('\n');
    whole = previous == std::string_view::npos ? std::string_view() : whole.substr(0, previous + 1);
  }
  Regedit4Error error;
  const std::string kept = store.m_file.string() + ".damaged";
  // A text that fails also before its last line is damaged, not cut: the caller sets it aside.
  if (!whole.empty() && !ImportRegedit4(store.m_tree, whole, &error)) return false;
  std::string message = "The settings file \"" + store.m_file.string() + "\" was cut short after line " +
                        std::to_string(LineCount(whole) - 1) + "; the settings before that are used";
  if (ReplaceFileAtomically(kept, text)) {
    store.Flush();
    message += ", and the file as it was is kept as \"" + kept + "\".";
  } else {
    store.m_maySave = false;  // the only copy of the rest stays where it is
    message += "; settings will not be saved this session, so that the file stays as it is.";
  }
  if (problem) *problem = Utf8ToUtf16String(message);
  return true;
}

std::filesystem::path DefaultSettingsFilePath() {
  std::filesystem::path config;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (IsAbsolute(xdg)) {
    config = xdg;
  } else {
    std::filesystem::path home = UserHomeFolder();
    if (home.empty()) return {};
    config = home / ".config";
  }
  return config / kProductFolder / kSettingsFileName;
}

FileSettingsStore::FileSettingsStore(std::filesystem::path file) : m_file(std::move(file)) {}

FileSettingsStore::~FileSettingsStore() {
  if (m_dirty) Flush();  // a batch left open, or a save that failed earlier
}

std::unique_ptr<FileSettingsStore> FileSettingsStore::Open(std::filesystem::path file,
                                                           std::u16string* problem) {
  std::unique_ptr<FileSettingsStore> store(new FileSettingsStore(std::move(file)));
  if (problem) problem->clear();
  std::string text;
  std::string reason;
  ReadResult read = ReadWholeFile(store->m_file, &text, &reason);
  if (read == ReadResult::Read) {
    Regedit4Error error;
    if (!IsCutShort(text) && ImportRegedit4(store->m_tree, text, &error)) return store;
    if (IsCutShort(text) && KeepReadablePart(*store, text, problem)) return store;
    if (error.line == 0) ImportRegedit4(store->m_tree, text, &error);  // the cause, for the message
    reason = "line " + std::to_string(error.line) + ": " + Utf16ToUtf8String(error.message);
  }
  if (read != ReadResult::Failed && reason.empty()) return store;

  std::string kept = store->m_file.string() + ".damaged";
  std::string message = "The settings file \"" + store->m_file.string() + "\" could not be read (" + reason + ")";
  if (rename(store->m_file.c_str(), kept.c_str()) == 0) {
    message += "; it was kept as \"" + kept + "\" and default settings are used.";
  } else {
    store->m_maySave = false;
    message += "; settings will not be saved this session, so that the file stays as it is.";
  }
  if (problem) *problem = Utf8ToUtf16String(message);
  return store;
}

bool FileSettingsStore::Saved() {
  m_dirty = true;
  if (m_batchDepth > 0) return true;
  return Flush();
}

bool FileSettingsStore::Flush() {
  if (!m_maySave) return false;
  const std::string text = ExportRegedit4(m_tree);
  // The exit writes every setting again, mostly unchanged: a text equal to the one this store
  // last wrote, with that file still in place, is not written (nor synced) again.
  const size_t hash = std::hash<std::string>{}(text);
  struct stat info;
  if (m_written.valid && m_written.hash == hash && m_written.size == text.size() &&
      stat(m_file.c_str(), &info) == 0 && info.st_dev == m_written.device &&
      info.st_ino == m_written.inode && static_cast<size_t>(info.st_size) == text.size() &&
      info.st_mtim.tv_sec == m_written.modified.tv_sec && info.st_mtim.tv_nsec == m_written.modified.tv_nsec) {
    m_dirty = false;
    return true;
  }
  m_written.valid = false;
  if (!ReplaceFileAtomically(m_file, text)) return false;
  if (stat(m_file.c_str(), &info) == 0) {
    m_written = {true, hash, text.size(), info.st_dev, info.st_ino, info.st_mtim};
  }
  m_dirty = false;
  return true;
}

void FileSettingsStore::BeginBatch() { ++m_batchDepth; }

bool FileSettingsStore::EndBatch() {
  if (m_batchDepth == 0) return true;
  if (--m_batchDepth > 0 || !m_dirty) return true;
  return Flush();
}

bool FileSettingsStore::CreateKey(std::u16string_view key) {
  if (m_tree.KeyExists(key)) return true;
  return m_tree.CreateKey(key) && Saved();
}

bool FileSettingsStore::KeyExists(std::u16string_view key) const { return m_tree.KeyExists(key); }

std::optional<SettingValue> FileSettingsStore::GetValue(std::u16string_view key,
                                                        std::u16string_view name) const {
  return m_tree.GetValue(key, name);
}

bool FileSettingsStore::SetValue(std::u16string_view key, std::u16string_view name,
                                 const SettingValue& value) {
  return m_tree.SetValue(key, name, value) && Saved();
}

bool FileSettingsStore::DeleteValue(std::u16string_view key, std::u16string_view name) {
  return m_tree.DeleteValue(key, name) && Saved();
}

bool FileSettingsStore::DeleteKey(std::u16string_view key) { return m_tree.DeleteKey(key) && Saved(); }

std::vector<std::u16string> FileSettingsStore::SubKeyNames(std::u16string_view key) const {
  return m_tree.SubKeyNames(key);
}

std::vector<std::u16string> FileSettingsStore::ValueNames(std::u16string_view key) const {
  return m_tree.ValueNames(key);
}

}  // namespace kvplatform
