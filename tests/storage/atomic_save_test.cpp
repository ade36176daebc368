/*
 * Checks that a save either replaces the target completely or leaves it as it was, with no extra
 * file beside it. Each test gets a temporary folder holding one file with the text "old content",
 * calls one of the atomic save functions, and then looks at the content and the number of entries
 * in the folder. Failures come from the writer, from the kind of target, and from limits of the
 * system. Tests that lower a process limit or kill the saving process do so in a forked child, so
 * the test program itself goes on unharmed.
 */
#include "storage/atomic_save.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/bin_arch.h"
#include "storage/byte_stream.h"
#include "tests/support/temp_folder.h"

namespace {

class AtomicSave : public ::testing::Test {
 protected:
  // m_folder is declared before m_path, so the folder exists when the path is built from it. The
  // temporary stream closes at the end of the statement, so the old text is on disk before the
  // test starts.
  AtomicSave() : m_path(m_folder.path() / "plan.kvd") { std::ofstream(m_path) << "old content"; }

  std::string Content() const {
    std::ifstream in(m_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Counts each entry directly in the folder, links and subfolders included. A result of 1 means
  // the target alone is there, so a temporary file left behind raises it.
  size_t FilesInFolder() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_folder.path()),
                                             std::filesystem::directory_iterator()));
  }
  // The writer reports success whatever happens to its bytes, so a failed write has to be noticed
  // by the save itself.
  bool SaveBytes(size_t count) {
    return SaveFileAtomically(m_path.u16string(), nullptr, [count](CKVBinArch& archive) {
      std::vector<uint8_t> bytes(count, 'n');
      archive.WriteBytes(bytes.data(), static_cast<int64_t>(bytes.size()));
      return true;
    });
  }

  TempFolder m_folder;
  std::filesystem::path m_path;
};

TEST_F(AtomicSave, StreamSaveWritesEveryBufferedByteOrKeepsTheOldFile) {
  // More than the stream's buffer, so that the last bytes reach the file only when it is closed.
  const std::string bytes(3 * kStreamBufferSize + 5, 'n');
  ASSERT_TRUE(SaveStreamAtomically(m_path.u16string(), [&](KVByteStream* stream) {
    return ByteStreamWrite(stream, bytes.data(), static_cast<int64_t>(bytes.size())) ==
           static_cast<int64_t>(bytes.size());
  }));
  EXPECT_EQ(Content(), bytes);
  std::ofstream(m_path) << "old content";
  // A stream that failed fails the save even when its writer did not notice.
  EXPECT_FALSE(SaveStreamAtomically(m_path.u16string(), [&](KVByteStream* stream) {
    ByteStreamWrite(stream, bytes.data(), 10);
    // The error is set after a write that went well, and the writer still returns true. The save
    // has to ask the stream before it replaces the file.
    ByteStreamSetError(stream);
    return true;
  }));
  EXPECT_FALSE(SaveStreamAtomically(m_path.u16string(), [](KVByteStream*) { return false; }));
  EXPECT_EQ(Content(), "old content");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(AtomicSave, CompleteSaveReplacesTheFileAndKeepsItsPermissions) {
  ::chmod(m_path.c_str(), 0640);
  ASSERT_TRUE(SaveBytes(3));
  EXPECT_EQ(Content(), "nnn");
  struct stat info {};
  ::stat(m_path.c_str(), &info);
  // The mask drops the file type bits and leaves the permissions. A replacing file gets its own
  // mode when it is created, so 0640 has to be carried over.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(AtomicSave, FailedWritesLeaveTheOldFileAndNoTemporaryOne) {
  // Three ways to fail: the writer returns false after writing, it throws an archive exception,
  // which comes back as false, and the target's folder does not exist.
  EXPECT_FALSE(SaveFileAtomically(m_path.u16string(), nullptr, [](CKVBinArch& archive) {
    archive.WriteInt32(1);
    return false;
  }));
  EXPECT_FALSE(SaveFileAtomically(m_path.u16string(), nullptr, [](CKVBinArch&) -> bool {
    throw KVArchiveException(kArchiveErrorSecurityNotWritten);
  }));
  EXPECT_FALSE(SaveFileAtomically((m_folder.path() / "missing" / "x.kvd").u16string(), nullptr,
                                  [](CKVBinArch&) { return true; }));
  EXPECT_EQ(Content(), "old content");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(AtomicSave, SaveThroughSymbolicLinksReplacesTheLinkedFileAndKeepsTheLinks) {
  // A relative link to an absolute link to the file.
  const std::filesystem::path absolute = m_folder.path() / "absolute.kvd";
  const std::filesystem::path relative = m_folder.path() / "relative.kvd";
  std::filesystem::create_symlink(m_path, absolute);
  // The text of a relative link is resolved from the folder that holds the link, not from the
  // working directory, so the save must not open it as it stands.
  std::filesystem::create_symlink("absolute.kvd", relative);
  ASSERT_TRUE(SaveFileAtomically(relative.u16string(), nullptr, [](CKVBinArch& archive) {
    archive.WriteBytes(reinterpret_cast<const uint8_t*>("new"), 3);
    return true;
  }));
  EXPECT_EQ(Content(), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(absolute));
  EXPECT_TRUE(std::filesystem::is_symlink(relative));
  // The file and the two links. A fourth entry would be a leftover, and a link replaced by a
  // regular file is caught by the two checks above.
  EXPECT_EQ(FilesInFolder(), 3u);
}

// Each target is made in the test's folder and checked to be the same kind of node after the save.
struct SpecialSaveTargetCase {
  const char* name;
  std::filesystem::file_type kind;
  bool (*make)(const std::filesystem::path& path);
};

bool MakeFifoTarget(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0600) == 0; }
bool MakeFolderTarget(const std::filesystem::path& path) {
  return std::filesystem::create_directory(path);
}
bool MakeSocketTarget(const std::filesystem::path& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address was zeroed and at most size minus one bytes are copied, so the path stays
  // terminated. Closing the descriptor leaves the socket's node in the folder, which is what the
  // test needs.
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return bound;
}
// The device is only reached through a link: the save must stop before touching it.
bool MakeDeviceLinkTarget(const std::filesystem::path& path) {
  std::filesystem::create_symlink("/dev/null", path);
  return true;
}

TEST_F(AtomicSave, TargetsThatAreNotRegularFilesAreRefusedBeforeAnythingIsWritten) {
  const SpecialSaveTargetCase cases[] = {
      {"fifo", std::filesystem::file_type::fifo, MakeFifoTarget},
      {"folder", std::filesystem::file_type::directory, MakeFolderTarget},
      {"sock", std::filesystem::file_type::socket, MakeSocketTarget},
      {"device", std::filesystem::file_type::character, MakeDeviceLinkTarget},
  };
  for (const SpecialSaveTargetCase& target : cases) {
    SCOPED_TRACE(target.name);
    const std::filesystem::path path = m_folder.path() / target.name;
    ASSERT_TRUE(target.make(path));
    // Counted after the target is made, because the targets of earlier rounds are still in the
    // folder.
    const size_t filesBefore = FilesInFolder();
    bool written = false;
    std::string failure;
    EXPECT_FALSE(SaveFileAtomically(path.u16string(), nullptr, [&](CKVBinArch& archive) {
      // Set as soon as the writer is entered, so the test also fails if the target is refused only
      // after the writer has been called.
      written = true;
      archive.WriteInt32(1);
      return true;
    }, &failure));
    EXPECT_FALSE(written);
    EXPECT_FALSE(failure.empty());
    // status() follows links, so for the device case this is the type of the node behind the link.
    EXPECT_EQ(std::filesystem::status(path).type(), target.kind);
    EXPECT_EQ(FilesInFolder(), filesBefore);
  }
  struct stat device {};
  ASSERT_EQ(::stat("/dev/null", &device), 0);
  EXPECT_TRUE(S_ISCHR(device.st_mode));
}

TEST_F(AtomicSave, AWritersBugPassesOnAndLeavesTheOldFile) {
  // Unlike an archive exception, which turns into false, an exception of another type has to reach
  // the caller, and the clean-up must still take place on its way out.
  EXPECT_THROW(SaveFileAtomically(m_path.u16string(), nullptr,
                                  [](CKVBinArch& archive) -> bool {
                                    archive.WriteInt32(1);
                                    throw std::logic_error("bug");
                                  }),
               std::logic_error);
  EXPECT_EQ(Content(), "old content");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(AtomicSave, NamesOfTheLongestLegalLengthAreSavedOver) {
  // 255 bytes is the usual limit for one file name on Linux. A temporary name made by adding to
  // the target's own would be too long here, and could be at 248 as well.
  for (size_t length : {248u, 255u}) {
    SCOPED_TRACE(length);
    const std::filesystem::path path = m_folder.path() / std::string(length, 'n');
    std::ofstream(path) << "old";
    std::string failure;
    ASSERT_TRUE(SaveBytesAtomically(path.u16string(), "new", 3, &failure)) << failure;
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "new");
  }
}

TEST_F(AtomicSave, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  // Only root may give a link to another user, so the test is skipped for others.
  if (::geteuid() != 0) GTEST_SKIP() << "needs to give a link to another user";
  const std::filesystem::path shared = m_folder.path() / "shared";
  std::filesystem::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  const std::filesystem::path planted = shared / "report.pdf";
  std::filesystem::create_symlink(m_path, planted);
  // lchown changes the link itself and not the file it points to. The folder is writable by
  // everyone and has the sticky bit set, and the link now belongs to a different user than the one
  // saving.
  ASSERT_EQ(::lchown(planted.c_str(), 4242, 4242), 0);
  std::string failure;
  EXPECT_FALSE(SaveBytesAtomically(planted.u16string(), "new", 3, &failure));
  EXPECT_FALSE(failure.empty());
  EXPECT_EQ(Content(), "old content");
  EXPECT_TRUE(std::filesystem::is_symlink(planted));
  // The user's own link there is followed as anywhere else.
  ASSERT_EQ(::lchown(planted.c_str(), ::geteuid(), ::getegid()), 0);
  // The same link and folder as before, with only the owner changed, so ownership alone decides
  // whether the link is followed.
  EXPECT_TRUE(SaveBytesAtomically(planted.u16string(), "new", 3));
  EXPECT_EQ(Content(), "new");
}

// Runs body in a child process and gives its exit status (-1 when it did not exit normally).
template <class Body>
int InChild(Body body) {
  pid_t child = ::fork();
  // _exit skips destructors and exit handlers, so the child does not remove the temporary folder
  // that the parent is still using.
  if (child == 0) _exit(body());
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(AtomicSave, SaveIntoAFullDiskFailsAndKeepsTheOldFile) {
  // A file size limit makes the disk refuse writes as a full one does.
  int status = InChild([this] {
    ::signal(SIGXFSZ, SIG_IGN);
    // The save wants 1048576 bytes but a file may hold only 4096. With SIGXFSZ ignored the write
    // fails with EFBIG, where the signal would otherwise end the process. The limit applies to the
    // child alone.
    struct rlimit limit = {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Success is the wrong outcome here, so it gives 1 and a refused save gives 0.
    return SaveBytes(1 << 20) ? 1 : 0;
  });
  EXPECT_EQ(status, 0) << "the save into a full disk was reported as done";
  EXPECT_EQ(Content(), "old content");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(AtomicSave, ByteSaveIntoAFullDiskNamesTheCause) {
  const int status = InChild([this] {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::vector<char> bytes(1 << 20, 'n');
    std::string failure;
    if (SaveBytesAtomically(m_path.u16string(), bytes.data(), bytes.size(), &failure)) return 1;
    // The message must be the system's own text for the failed write, so a general "could not
    // save" gives 2.
    return failure == std::strerror(EFBIG) ? 0 : 2;
  });
  EXPECT_EQ(status, 0) << "1: reported as saved; 2: the cause was not named";
  EXPECT_EQ(Content(), "old content");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(AtomicSave, SaveKilledMidWriteLeavesTheOldFile) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  if (child == 0) {
    // The writer sends its mark through the pipe once the bytes are handed over, then waits
    // without end. The save therefore stays unfinished until the process is killed.
    SaveFileAtomically(m_path.u16string(), nullptr, [&](CKVBinArch& archive) {
      std::vector<uint8_t> bytes(100000, 'n');
      archive.WriteBytes(bytes.data(), static_cast<int64_t>(bytes.size()));
      char mark = 'w';
      (void)!::write(ready[1], &mark, 1);
      for (;;) ::pause();
      return true;
    });
    _exit(0);
  }
  char mark = 0;
  // Blocks until the child is inside the writer, so the kill falls in the middle of a save and not
  // before it began.
  ASSERT_EQ(::read(ready[0], &mark, 1), 1);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // Only the content is checked. SIGKILL gives the process no chance to clean up, so a temporary
  // file may remain in the folder.
  EXPECT_EQ(Content(), "old content");
}

}  // namespace
