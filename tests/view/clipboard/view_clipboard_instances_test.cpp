// A second running instance pastes what the first copied: one process copies two shapes from its
// drawing view, another pastes them into its own view and reports what arrived. Needs a real
// display server, so the test starts its own virtual X server and is skipped where there is
// none. The two roles run as child processes of this test program and do nothing without it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/qt_support/two_instances.h"
#include "tests/support/temp_folder.h"
#include "tests/view/support/view_clipboard_fixture.h"
#include "view/commands/clipboard/clipboard_commands.h"

namespace {

constexpr const char* kViewInstanceRole = "KV_VIEW_CLIPBOARD_ROLE";
constexpr const char* kViewInstanceDone = "KV_VIEW_CLIPBOARD_DONE";

std::string ViewInstanceRole() {
  const char* role = std::getenv(kViewInstanceRole);
  return role != nullptr ? role : "";
}

using ViewClipboardInstanceRoles = ClipboardViewTest;

// The copying instance: two boxes with text, copied from the view; it keeps serving the clipboard
// until told to stop.
TEST_F(ViewClipboardInstanceRoles, Copier) {
  if (ViewInstanceRole() != "copier") GTEST_SKIP() << "runs only as the copying instance";
  CKVShape* pump = AddBox(0, {300, 300, 700, 600}, u"Pumpe");
  CKVShape* valve = AddBox(0, {900, 300, 1300, 600}, u"Ventil");
  CKalvenView& view = OpenView(0);
  view.Select(pump);
  view.Select(valve);
  view.OnCmdMsg(kCommandEditCopy, false);
  std::printf("ready\n");
  std::fflush(stdout);
  const QString done = QString::fromLocal8Bit(std::getenv(kViewInstanceDone));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(done); }, 60000));
  // The clipboard stays with the display server's owner until this process ends.
  m_views[0].reset();
}

// The pasting instance: prints how many objects arrived, their texts and their sizes.
TEST(ViewClipboardInstancePaster, Paster) {
  if (ViewInstanceRole() != "paster") GTEST_SKIP() << "runs only as the pasting instance";
  EnsureViewQtApplication();
  InstallDrawingPorts();
  InstallFormulaEngine();
  InstallRasterLib();
  CKalvenDoc document;
  document.Model().InitNewDocument();
  CKalvenView view;
  view.resize(800, 600);
  view.SetDocument(&document.Model());
  view.show();
  view.OnCmdMsg(kCommandEditPaste, false);
  CKVPage& page = *document.Model().GetPageAt(0);
  std::string report = "pasted=" + std::to_string(page.GetPaintCount());
  for (int32_t i = 0; i < page.GetPaintCount(); ++i) {
    CKVPaint* paint = page.GetPaintAt(i);
    CKVText* text = paint->FindTextBlock();
    report += " " + kvplatform::Utf16ToUtf8String(text != nullptr ? text->GetText() : u"") + ":" +
              std::to_string(static_cast<int>(paint->GetWidthCell().GetDouble())) + "x" +
              std::to_string(static_cast<int>(paint->GetHeightCell().GetDouble()));
  }
  std::printf("%s\n", report.c_str());
  std::fflush(stdout);
  view.ClearSelection();
}

TEST(ViewClipboardInstancesTest, ASecondInstancePastesWhatTheFirstCopied) {
  if (!ViewInstanceRole().empty()) GTEST_SKIP();
  EnsureViewQtApplication();
  TempFolder folder;
  const KVInstanceRoles roles{kViewInstanceRole, kViewInstanceDone, "copier", "ViewClipboardInstanceRoles.Copier",
                              "paster", "ViewClipboardInstancePaster.Paster"};
  const std::optional<QByteArray> pasted = RunWriterThenReader(roles, folder.path() / "done");
  if (!pasted) GTEST_SKIP() << "no virtual X server";
  EXPECT_TRUE(pasted->contains("pasted=2 Pumpe:400x300 Ventil:400x300")) << pasted->toStdString();
}

}  // namespace
