// A second running instance drops what the first one dragged: the first builds the data of a drag
// of two shapes out of its view (every transfer format and the descriptor with its own run id),
// or of a master out of its library bar, and offers it through the display server; the second takes those bytes as its drop data, drops
// them onto its view and reports what arrived: the objects come with their cells, and the
// descriptor is read as another run's. The display server's selection stands in for the drag's
// transport here; the bytes are those a drag carries.
// Needs a real display server, so the test starts its own virtual X server and is skipped where
// there is none. The two roles run as child processes of this test program.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "documents/server_item.h"
#include "model/document/containers/library.h"
#include "panels/library/lib_item_transfer.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/drag_info.h"
#include "tests/qt_support/two_instances.h"
#include "tests/support/temp_folder.h"
#include "tests/view/support/drop_events.h"
#include "tests/view/support/view_clipboard_fixture.h"

namespace {

constexpr const char* kDropInstanceRole = "KV_VIEW_DROP_ROLE";
constexpr const char* kDropInstanceDone = "KV_VIEW_DROP_DONE";

std::string DropInstanceRole() {
  const char* role = std::getenv(kDropInstanceRole);
  return role != nullptr ? role : "";
}

QString DropMimeName(std::string_view mime) {
  return QString::fromLatin1(mime.data(), static_cast<qsizetype>(mime.size()));
}

using ViewDropInstanceRoles = ClipboardViewTest;

// The dragging instance: the data of a drag of two boxes, offered until told to stop.
TEST_F(ViewDropInstanceRoles, Dragger) {
  if (DropInstanceRole() != "dragger") GTEST_SKIP() << "runs only as the dragging instance";
  CKVShape* pump = AddBox(0, {300, 300, 700, 600}, u"Pumpe");
  CKVShape* valve = AddBox(0, {900, 300, 1300, 600}, u"Ventil");
  OpenView(0);  // the display server serves the data through a window of the program
  CKVSrvrItem item(*m_documents[0]);
  item.SetObjects({pump, valve});
  KVDragInfo info;
  info.kind = kDragKindObjects;
  item.SetDragInfo(info);
  QGuiApplication::clipboard()->setMimeData(item.FillDataSource().release());
  std::printf("ready\n");
  std::fflush(stdout);
  const QString done = QString::fromLocal8Bit(std::getenv(kDropInstanceDone));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(done); }, 60000));
}

// The dragging instance of a library master: the data a drag of the master out of a library bar
// carries (its content, descriptor and icon), offered until told to stop.
TEST_F(ViewDropInstanceRoles, MasterDragger) {
  if (DropInstanceRole() != "master-dragger") GTEST_SKIP() << "runs only as the dragging instance of a master";
  CKVLibrary library;
  library.InitNewLibrary();
  auto made = std::make_unique<CKVMasterObject>();
  made->SetName(u"Router");
  CKVMasterObject* master = library.AddMaster(std::move(made));
  master->MakeContentFrom(*AddBox(0, {300, 300, 700, 600}, u"Router"));
  master->RenderIcon();
  OpenView(0);  // the display server serves the data through a window of the program
  std::unique_ptr<QMimeData> data = MasterTransferData(library, *master);
  ASSERT_NE(data, nullptr);
  QGuiApplication::clipboard()->setMimeData(data.release());
  std::printf("ready\n");
  std::fflush(stdout);
  const QString done = QString::fromLocal8Bit(std::getenv(kDropInstanceDone));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(done); }, 60000));
}

// The dropping instance: prints whether the descriptor was another run's, the drop's action and
// the objects that arrived. No fixture: the clipboard must stay as the dragging instance left it.
TEST(ViewDropInstanceDropper, Dropper) {
  if (DropInstanceRole() != "dropper") GTEST_SKIP() << "runs only as the dropping instance";
  EnsureViewQtApplication();
  InstallDrawingPorts();
  InstallFormulaEngine();
  InstallRasterLib();
  const QString descriptorType = DropMimeName(kMimeDragInfo);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    return offered != nullptr && offered->hasFormat(descriptorType);
  }, 20000));
  const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
  QMimeData data;
  size_t count = 0;
  const KVClipboardFormat* formats = ClipboardFormats(count);
  for (size_t i = 0; i < count; ++i) {
    const QString type = DropMimeName(formats[i].mimeType);
    if (offered->hasFormat(type)) data.setData(type, offered->data(type));
  }
  const QByteArray descriptor = data.data(descriptorType);
  KVDragInfo info;
  const bool read = DecodeForeignDragInfo(reinterpret_cast<const uint8_t*>(descriptor.constData()),
                                          static_cast<size_t>(descriptor.size()), info) == KVDragInfoFault::kNone;
  CKalvenDoc document;
  document.Model().InitNewDocument();
  CKalvenView view;
  view.resize(800, 600);
  view.SetDocument(&document.Model());
  view.show();
  const POINT at = view.ModelToDevice({1000, 1000});
  const Qt::DropAction action = DropOnto(view, data, QPoint(at.x, at.y), Qt::NoModifier);
  CKVPage& page = *document.Model().GetPageAt(0);
  std::string report = std::string("descriptor=") + (read ? "read" : "refused") +
                       " otherRun=" + (info.instance != ApplicationInstanceStamp() ? "yes" : "no") +
                       " action=" + std::to_string(static_cast<int>(action)) +
                       " dropped=" + std::to_string(page.GetPaintCount());
  for (int32_t i = 0; i < page.GetPaintCount(); ++i) {
    CKVPaint* paint = page.GetPaintAt(i);
    CKVText* text = paint->FindTextBlock();
    report += " " + kvplatform::Utf16ToUtf8String(text != nullptr ? text->GetText() : u"") + ":" +
              std::to_string(static_cast<int>(paint->GetWidthCell().GetDouble())) + "x" +
              std::to_string(static_cast<int>(paint->GetHeightCell().GetDouble()));
  }
  report += " kind=" + std::to_string(read ? info.kind : -1);
  std::printf("%s\n", report.c_str());
  std::fflush(stdout);
  view.ClearSelection();
}

TEST(ViewDropInstancesTest, ASecondInstanceDropsWhatTheFirstDraggedAsForeignCopies) {
  if (!DropInstanceRole().empty()) GTEST_SKIP();
  EnsureViewQtApplication();
  TempFolder folder;
  const KVInstanceRoles roles{kDropInstanceRole, kDropInstanceDone, "dragger", "ViewDropInstanceRoles.Dragger",
                              "dropper", "ViewDropInstanceDropper.Dropper"};
  const std::optional<QByteArray> dropped = RunWriterThenReader(roles, folder.path() / "done");
  if (!dropped) GTEST_SKIP() << "no virtual X server";
  // A move (2) from another run places copies; the drop cannot tell the dragging run to delete.
  EXPECT_TRUE(dropped->contains("descriptor=read otherRun=yes action=2 dropped=2 Pumpe:400x300 Ventil:400x300"))
      << dropped->toStdString();
}

// A master dragged out of another running copy's library bar arrives as a copy of its content
// with its text and size; the descriptor says a library item of another run.
TEST(ViewDropInstancesTest, AMasterDraggedFromAnotherInstancesLibraryLandsAsACopyOfItsShape) {
  if (!DropInstanceRole().empty()) GTEST_SKIP();
  EnsureViewQtApplication();
  TempFolder folder;
  const KVInstanceRoles roles{kDropInstanceRole, kDropInstanceDone, "master-dragger", "ViewDropInstanceRoles.MasterDragger",
                              "dropper", "ViewDropInstanceDropper.Dropper"};
  const std::optional<QByteArray> dropped = RunWriterThenReader(roles, folder.path() / "done");
  if (!dropped) GTEST_SKIP() << "no virtual X server";
  EXPECT_TRUE(dropped->contains("descriptor=read otherRun=yes action=2 dropped=1 Router:400x300 kind=" +
                                QByteArray::number(kDragKindLibraryItem) + "\n"))
      << dropped->toStdString();
}

}  // namespace
