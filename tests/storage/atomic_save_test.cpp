#include "storage/atomic_save.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/bin_arch.h"
#include "tests/support/temp_folder.h"

namespace {

class AtomicSave : public ::testing::Test {
 protected:
  AtomicSave() : m_path(m_folder.path() / "plan.kvd") { std::ofstream(m_path) << "old content"; }

  std::string Content() const {
    std::ifstream in(m_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  size_t FilesInFolder() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_folder.path()),
                                             std::filesystem::directory_iterator()));
  }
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

TEST_F(AtomicSave, CompleteSaveReplacesTheFileAndKeepsItsPermissions) {
  ::chmod(m_path.c_str(), 0640);
  ASSERT_TRUE(SaveBytes(3));
  EXPECT_EQ(Content(), "nnn");
  struct stat info {};
  ::stat(m_path.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(AtomicSave, FailedWritesLeaveTheOldFileAndNoTemporaryOne) {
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

TEST_F(AtomicSave, AWritersBugPassesOnAndLeavesTheOldFile) {
  EXPECT_THROW(SaveFileAtomically(m_path.u16string(), nullptr,
                                  [](CKVBinArch& archive) -> bool {
                                    archive.WriteInt32(1);
                                    throw std::logic_error("bug");
                                  }),
               std::logic_error);
  EXPECT_EQ(Content(), "old content");
  EXPECT_EQ(FilesInFolder(), 1u);
}

// Runs body in a child process and gives its exit status (-1 when it did not exit normally).
template <class Body>
int InChild(Body body) {
  pid_t child = ::fork();
  if (child == 0) _exit(body());
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(AtomicSave, SaveIntoAFullDiskFailsAndKeepsTheOldFile) {
  // A file size limit makes the disk refuse writes as a full one does.
  int status = InChild([this] {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return SaveBytes(1 << 20) ? 1 : 0;
  });
  EXPECT_EQ(status, 0) << "the save into a full disk was reported as done";
  EXPECT_EQ(Content(), "old content");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(AtomicSave, SaveKilledMidWriteLeavesTheOldFile) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  if (child == 0) {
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
  ASSERT_EQ(::read(ready[0], &mark, 1), 1);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(Content(), "old content");
}

}  // namespace
