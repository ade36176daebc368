// Two running instances share the system clipboard: one process copies, another process reads
// the same formats back. Needs a real display server, so the test starts its own virtual X
// server and is skipped where there is none. The two roles run as child processes of this test
// program; they do nothing when started without their role.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include <cstdlib>
#include <string>

#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/kv_clipboard.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/qt_support/two_instances.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr const char* kInstanceRoleVariable = "KV_CLIPBOARD_INSTANCE_ROLE";
constexpr const char* kInstanceDoneVariable = "KV_CLIPBOARD_INSTANCE_DONE";
const std::string kInstanceObjectBlock = std::string("KVOS\0\x02\xfe objects", 15);

std::string InstanceRole() {
  const char* role = std::getenv(kInstanceRoleVariable);
  return role != nullptr ? role : "";
}

}  // namespace

// The writing instance: copies, then keeps serving the clipboard until told to stop.
TEST(ClipboardInstanceRoles, Writer) {
  if (InstanceRole() != "writer") GTEST_SKIP() << "runs only as the writing instance";
  EnsureAppQtApplication();
  CKVClipboard clipboard;
  ASSERT_TRUE(clipboard.Open());
  clipboard.Empty();
  ASSERT_TRUE(clipboard.SetData(kClipFormatObject, kInstanceObjectBlock.data(), kInstanceObjectBlock.size()));
  ASSERT_TRUE(clipboard.SetUnicodeText(u"Pumpe \u2192 Ventil"));
  ASSERT_TRUE(clipboard.Close());
  std::printf("ready\n");
  std::fflush(stdout);
  const QString done = QString::fromLocal8Bit(std::getenv(kInstanceDoneVariable));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(done); }, 60000));
}

// The reading instance: prints what it found.
TEST(ClipboardInstanceRoles, Reader) {
  if (InstanceRole() != "reader") GTEST_SKIP() << "runs only as the reading instance";
  EnsureAppQtApplication();
  CKVClipboard clipboard;
  ASSERT_TRUE(clipboard.Open());
  std::vector<uint8_t> block;
  std::u16string text;
  const bool hasBlock = clipboard.GetBytes(kClipFormatObject, block);
  const bool hasText = clipboard.GetUnicodeText(text);
  std::printf("block=%d text=%d\n", hasBlock && std::string(block.begin(), block.end()) == kInstanceObjectBlock ? 1 : 0,
              hasText && text == u"Pumpe \u2192 Ventil" ? 1 : 0);
  std::fflush(stdout);
}

TEST(ClipboardInstancesTest, AnotherInstanceReadsWhatThisOneWrote) {
  if (!InstanceRole().empty()) GTEST_SKIP();
  EnsureAppQtApplication();
  TempFolder folder;
  const KVInstanceRoles roles{kInstanceRoleVariable, kInstanceDoneVariable, "writer", "ClipboardInstanceRoles.Writer",
                              "reader", "ClipboardInstanceRoles.Reader"};
  const std::optional<QByteArray> read = RunWriterThenReader(roles, folder.path() / "done");
  if (!read) GTEST_SKIP() << "no virtual X server";
  EXPECT_TRUE(read->contains("block=1 text=1")) << read->toStdString();
}
