// Text files opened as new drawings: an outline as a tree of shapes, flow data as its shapes and
// links (their masters from real libraries, looked for only where they may be), the name the
// drawing is saved under, the options asked or taken, and the drawing window hidden during the
// read coming back whatever the read gives.
#include <QComboBox>
#include <QMdiSubWindow>

#include "dialogs/text/flow_format_dlg.h"
#include "dialogs/text/outline_import_dlg.h"
#include "documents/documents_context.h"
#include "documents/files/document_opener.h"
#include "documents/kalven_doc_text.h"
#include "documents_test_support.h"
#include "formula/live/live_formula_context.h"
#include "formats/text/flow_data_import.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "panels/library/library_files.h"
#include "platform/settings_store.h"
#include "script/program.h"
#include "shell/files/import_file_dialog.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "toolkit/frames/toolkit_frame.h"

namespace {

// Libraries open from their files, as the program opens them (without a library bar).
class TextOpenLibraryApplication : public DocumentsTestApplication {
 public:
  // Notes the path before anything is opened, so failed attempts are listed too. The last argument
  // of the caller is ignored and false is passed on in its place.
  CKVLibrary* OpenLibrary(const std::u16string& path, bool showErrors, bool) override {
    openedLibraries.push_back(path);
    if (memoryLibrary != nullptr) return memoryLibrary;
    return files.OpenLibrary(path, showErrors, false);
  }
  // Keeps the libraries it opened, so it has to live as long as the application that hands out
  // pointers to them.
  CKVLibraryFiles files;
  // When set, every library opens as this one.
  CKVLibrary* memoryLibrary = nullptr;
};

// Runs the document tests with an application that opens real libraries, and with an opener bound
// to it.
class TextDocumentOpenTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    // Replaces the application the base class set up. The opener below takes a reference to the
    // new one, so it can only be made afterwards.
    app = std::make_unique<TextOpenLibraryApplication>();
    ASSERT_TRUE(app->StartUp());
    opener = std::make_unique<CKalvenDocOpener>(manager, *app);
  }
  void TearDown() override {
    // The opener refers to the manager and the application, so it goes before the base class takes
    // those down.
    opener.reset();
    DocumentsTest::TearDown();
  }
  std::filesystem::path WriteText(const char* name, const std::string& bytes) {
    const std::filesystem::path path = Folder() / name;
    // Binary mode keeps the line ends as given. The stream is a temporary, closed at the end of
    // the statement, so the file is complete when the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // A script's import of the file in the text mode of the type id: no dialogs.
  CKalvenDoc* ImportQuietly(const std::filesystem::path& path, int32_t typeId) {
    // A null model means the import failed, and the caller gets null in turn. The drawing returned
    // is among the manager's open documents; the caller does not own it.
    CKVDocument* model = opener->ImportFile(path.u16string(), typeId, false);
    return model != nullptr ? CKalvenDoc::FromModel(model) : nullptr;
  }
  // The cast holds because SetUp puts exactly this type into app.
  TextOpenLibraryApplication& Application() { return static_cast<TextOpenLibraryApplication&>(*app); }

  std::unique_ptr<CKalvenDocOpener> opener;
};

struct KVTextPageCount {
  int shapes = 0;
  int connectors = 0;
};

// Counts the direct children of the first page. Both connector classes count as connectors and
// everything else as a shape; a document without pages gives zeros.
KVTextPageCount CountTextPage(CKVDocument& model) {
  KVTextPageCount count;
  if (model.GetPageCount() == 0) return count;
  for (const auto& paint : model.GetPageAt(0)->Children()) {
    if (paint->AsConnector() != nullptr || paint->AsSmartConnector() != nullptr) {
      ++count.connectors;
    } else {
      ++count.shapes;
    }
  }
  return count;
}

// Compares with the name cell, not the text shown in the shape, and returns the first hit or null.
// The page must exist, and it keeps ownership of the object.
CKVPaint* NamedOnFirstPage(CKVDocument& model, const std::u16string& name) {
  for (const auto& paint : model.GetPageAt(0)->Children()) {
    if (paint->GetNameCell().GetText() == name) return paint.get();
  }
  return nullptr;
}

TEST(NativePathOfImportTest, TheExtensionAfterTheLastDotIsReplacedOrOneAppended) {
  // Only a dot in the file name counts: in "/d/v1.2/README" the dot belongs to the folder, so the
  // extension is appended. In "deck.backup.ppt" just the part after the last dot goes.
  const struct {
    const char* source;
    const char* native;
  } cases[] = {
      {"/d/notes.txt", "/d/notes.kvd"},       {"/d/plan.text", "/d/plan.kvd"},
      {"/d/README", "/d/README.kvd"},         {"/d/v1.2/README", "/d/v1.2/README.kvd"},
      {"/d/deck.backup.ppt", "/d/deck.backup.kvd"}, {"/d/a.b", "/d/a.kvd"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NativePathOfImport(c.source), std::filesystem::path(c.native)) << c.source;
  }
}

TEST_F(TextDocumentOpenTest, EachTextModeBuildsItsDrawingNamedAfterTheSource) {
  // The outline has four lines, hence four shapes, and a connector for each line that has a
  // parent: Edge A, Edge B and Host, so three. In the flow data the line starting with a semicolon
  // is skipped, leaving two shapes and one link.
  const struct {
    const char* what;
    int32_t typeId;
    const char* file;
    std::string bytes;
    KVTextPageCount built;
  } cases[] = {
      {"outline", '(', "net.text", "Core\n\tEdge A\n\tEdge B\n\t\tHost\n", {4, 3}},
      {"flow data", ')', "flow.txt",
       "; a comment\nShape,\"a\",\"Box\",\"A\",\"20 mm\",\"20 mm\",,,,,\n"
       "Shape,\"b\",\"Box\",\"B\",\"80 mm\",\"20 mm\",,,,,\nLink,\"ab\",\"ab\",,\"a\",\"b\"\n",
       {2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path path = WriteText(c.file, c.bytes);
    CKalvenDoc* drawing = ImportQuietly(path, c.typeId);
    ASSERT_NE(drawing, nullptr);
    // Both text modes give the same document class, flow data included.
    EXPECT_EQ(drawing->GetDocumentClassName(), std::string("CKalvenDocOutline"));
    // The drawing takes the native name beside its source, net.kvd for net.text, so saving it does
    // not write over the text file.
    EXPECT_EQ(drawing->GetPathName(), NativePathOfImport(path));
    // The drawing exists only in memory so far and must count as unsaved.
    EXPECT_TRUE(drawing->IsModified());
    const KVTextPageCount count = CountTextPage(drawing->Model());
    EXPECT_EQ(count.shapes, c.built.shapes);
    EXPECT_EQ(count.connectors, c.built.connectors);
    EXPECT_TRUE(boxes.texts.empty());
    // A script's quiet import leaves later imports asking again.
    EXPECT_TRUE(DocumentsContext().showImportDialogs);
  }
}

TEST_F(TextDocumentOpenTest, TextThatCannotBeBuiltFailsWithItsMessageAndNoDrawing) {
  const struct {
    const char* what;
    int32_t typeId;
    std::string bytes;
    const char* told;
  } cases[] = {
      {"an outline starting with an empty line", '(', "\nRoot\n", "Error reading file:"},
      {"a malformed flow record", ')', "Shape,\"a\"\n", "Some errors was found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The boxes collect messages for the whole test, so they are emptied to make the count below
    // apply to this case alone.
    boxes.texts.clear();
    const std::filesystem::path path = WriteText("bad.txt", c.bytes);
    EXPECT_EQ(ImportQuietly(path, c.typeId), nullptr);
    EXPECT_TRUE(boxes.Told(c.told));
    // The reader said why: no second message.
    EXPECT_EQ(boxes.texts.size(), 1u);
    // A failed import must also take its half-made document out of the manager.
    EXPECT_TRUE(manager.GetOpenDocuments().empty());
  }
}

// Records whether the window was in sight whenever the user was told something.
class FrameWatchingBoxes : public DocumentsMessageBoxes {
 public:
  // Notes the visibility first and then lets the base class answer, so the sample is from the
  // moment the message comes up.
  int ShowMessageBox(const KVMessageBoxRequest& request) override {
    if (watched != nullptr) visibleWhenTold.push_back(watched->isVisible());
    return DocumentsMessageBoxes::ShowMessageBox(request);
  }
  // While null, nothing is recorded.
  QWidget* watched = nullptr;
  std::vector<bool> visibleWhenTold;
};

TEST_F(TextDocumentOpenTest, TheActiveDrawingWindowIsHiddenDuringTheReadAndShownAgainAfterAFailure) {
  CKVSMDIFrameWnd mainFrame;
  SetMainWindow(&mainFrame);
  mainFrame.show();
  // Created with the main frame as parent, so Qt deletes it along with the frame.
  auto* other = new CBaseFrame(&mainFrame);
  mainFrame.AddChildWindow(other);
  other->show();
  mainFrame.Client()->setActiveSubWindow(other);
  // The import hides the active child frame, so the test means something only if that is this
  // window.
  ASSERT_EQ(GetActiveChildFrame(), other);
  FrameWatchingBoxes watching;
  watching.watched = other;
  // Messages can come by way of the UI host or the message box factory; the watcher takes the
  // place of both.
  kvplatform::SetUiHost(&watching);
  SetMessageBoxFactory(&watching);

  EXPECT_EQ(ImportQuietly(WriteText("bad.txt", "Shape,\"a\"\n"), ')'), nullptr);
  // A single entry, false: the malformed record was reported once, and the window was still out of
  // sight then. The check after it shows that the window returns although the read failed.
  EXPECT_EQ(watching.visibleWhenTold, std::vector<bool>{false});
  EXPECT_TRUE(other->isVisible());

  // Both globals and the main window point at locals of this test, so they are set back before
  // those are destroyed.
  kvplatform::SetUiHost(&boxes);
  SetMessageBoxFactory(&boxes);
  SetMainWindow(nullptr);
}

TEST_F(TextDocumentOpenTest, AFileThatCannotBeOpenedIsReportedAsAnOutlineSource) {
  CKalvenDocOutline document;
  // An empty path and a missing file both fail to open, yet the two calls together leave exactly
  // one message.
  EXPECT_FALSE(document.OnOpenDocument({}));
  EXPECT_FALSE(document.OnOpenDocument(Folder() / "gone.txt"));
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Can't open outline source!"});
}

TEST_F(TextDocumentOpenTest, TheMenusOutlineImportAsksForTheArrangementAndStoresIt) {
  const std::filesystem::path path = WriteText("tree.txt", "Root\n\tLeft\n\tRight\n");
  // Queued handlers answer the dialogs in the order they come up: first the file dialog, then the
  // settings. They capture locals by reference, which works because the dialogs run inside
  // OnCommand below, while those locals are alive.
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& open = static_cast<CImportFileDialog&>(shown);
    QLineEdit* box = open.GetFileNameBox();
    box->setText(QString::fromStdString(path.string()));
    // Return in the name box accepts the dialog with the typed path.
    QTest::keyClick(box, Qt::Key_Return);
  });
  QString caption;
  runner.Queue([&](CKVDialogWindow& shown) {
    caption = shown.windowTitle();
    auto* arrange = qobject_cast<QComboBox*>(FindDialogItem(&shown, kOutlineDirectionCombo));
    // A failed assertion here leaves the handler only, not the test, and the dialog is then not
    // confirmed by this handler.
    ASSERT_NE(arrange, nullptr);
    arrange->setCurrentIndex(0);  // "Rightwards"
    ClickItem(shown, kIdOk);
  });
  // Runs the whole import, both dialogs included, before it returns.
  ASSERT_TRUE(opener->OnCommand(kCommandImportOutlineText));
  EXPECT_EQ(caption, QStringLiteral("Outline Import Settings"));
  ASSERT_EQ(manager.GetOpenDocuments().size(), 1u);
  auto* drawing = dynamic_cast<CKalvenDoc*>(manager.GetOpenDocuments()[0]);
  ASSERT_NE(drawing, nullptr);
  const KVTextPageCount count = CountTextPage(drawing->Model());
  EXPECT_EQ(count.shapes, 3);
  EXPECT_EQ(count.connectors, 2);
  // The choice is read back from the user's settings, where the next import would find it; 0 is
  // the index picked in the combo.
  EXPECT_EQ(LoadOutlineImportOptions(kvplatform::CurrentUserSettings()).direction, 0);
  // Rightwards: the children stand right of their parent.
  CKVPaint* root = drawing->Model().GetPageAt(0)->Children()[0].get();
  // The children of the page come in the order of the outline's lines, so index 0 is Root and
  // index 1 is Left.
  CKVPaint* child = drawing->Model().GetPageAt(0)->Children()[1].get();
  EXPECT_GT(child->GetWorldBounds().left, root->GetWorldBounds().right);
}

TEST_F(TextDocumentOpenTest, TheMenusFlowDataImportReadsInTheCharactersChosen) {
  // The fields are quoted with apostrophes, so the file needs the delimiter chosen in the second
  // dialog.
  const std::filesystem::path path = WriteText(
      "plant.txt", "Shape,'tank','Box','Tank',,,,,,,\nShape,'pump','Box','Pump',,,,,,,\nLink,'pipe','pipe',,'tank','pump'\n");
  runner.Queue([&](CKVDialogWindow& shown) {
    QLineEdit* box = static_cast<CImportFileDialog&>(shown).GetFileNameBox();
    box->setText(QString::fromStdString(path.string()));
    QTest::keyClick(box, Qt::Key_Return);
  });
  runner.Queue([&](CKVDialogWindow& shown) {
    EXPECT_EQ(shown.windowTitle(), QStringLiteral("Flow Data Settings"));
    qobject_cast<QComboBox*>(FindDialogItem(&shown, kFlowSeparatorCombo))->setCurrentIndex(0);  // ","
    qobject_cast<QComboBox*>(FindDialogItem(&shown, kFlowDelimiterCombo))->setCurrentIndex(0);  // the apostrophe
    ClickItem(shown, kIdOk);
  });
  ASSERT_TRUE(opener->OnCommand(kCommandImportFlowText));
  // The menu command leaves the opener in the flow data mode.
  EXPECT_EQ(opener->GetTextImportMode(), kTextImportFlowData);
  ASSERT_EQ(manager.GetOpenDocuments().size(), 1u);
  auto* drawing = dynamic_cast<CKalvenDoc*>(manager.GetOpenDocuments()[0]);
  ASSERT_NE(drawing, nullptr);
  const KVTextPageCount count = CountTextPage(drawing->Model());
  EXPECT_EQ(count.shapes, 2);
  EXPECT_EQ(count.connectors, 1);
  // The shape is named after the record's first field, "pump", with the apostrophes taken off;
  // "Pump" is the fourth item on the line.
  EXPECT_NE(NamedOnFirstPage(drawing->Model(), u"pump"), nullptr);
  EXPECT_TRUE(boxes.texts.empty());
}

#ifdef KV_BUILT_LIBRARIES_DIR
TEST_F(TextDocumentOpenTest, MasterLinesTakeRealLibrariesOnlyFromTheFilesFolderAndTheLibrariesFolder) {
  // The masters' formulas read back as text through the formula engine.
  InstallFormulaEngine();
  const std::filesystem::path shipped = std::filesystem::path(KV_BUILT_LIBRARIES_DIR) / "network.kvl";
  const std::filesystem::path libraries = Folder() / "libraries";
  const std::filesystem::path elsewhere = Folder() / "elsewhere";
  const std::filesystem::path source = Folder() / "source";
  // All three folders exist in each case, so what differs is just where the library file lies.
  for (const auto& folder : {libraries, elsewhere, source}) std::filesystem::create_directories(folder);
  const struct {
    const char* what;
    std::filesystem::path libraryAt;  // where the library file lies
    bool copied;                      // the Router shape is the master's copy
  } cases[] = {
      {"beside the file", source, true},
      {"in the libraries folder", libraries, true},
      {"only where the line points", elsewhere, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the copy of the case before. Without this the library would be found in an earlier
    // place, and copy_file would fail on a file already there; removing a missing file is no
    // error.
    for (const auto& folder : {libraries, elsewhere, source}) std::filesystem::remove(folder / "network.kvl");
    std::filesystem::copy_file(shipped, c.libraryAt / "network.kvl");
    app->GetPreferences().m_librariesFolder = libraries.u16string();
    Application().openedLibraries.clear();
    // The line names the copy in "elsewhere" in all three cases. A library found in another folder
    // is therefore found by its file name, and the path itself must not be followed.
    const std::string line = "Master,\"Router\",\"" + (elsewhere / "network.kvl").string() + "\"\n";
    const std::filesystem::path path = source / "net.txt";
    std::ofstream(path, std::ios::binary) << line
                                          << "Shape,\"r1\",\"Router\",\"Core\",\"40 mm\",\"40 mm\",\"30 mm\",\"20 mm\",,,\n"
                                             "Shape,\"h1\",\"Host\",,\"90 mm\",\"40 mm\",,,,,\n"
                                             "Link,\"l1\",\"l1\",,\"r1\",\"h1\"\n";
    CKalvenDoc* drawing = ImportQuietly(path, ')');
    ASSERT_NE(drawing, nullptr);
    CKVPaint* router = NamedOnFirstPage(drawing->Model(), u"r1");
    ASSERT_NE(router, nullptr);
    std::u16string fill;
    // The formula is the fill of the shipped Router master, so it tells a copy of the master from
    // a plain shape. Both sides are booleans: the formula must match exactly when a copy is
    // expected.
    EXPECT_EQ(router->GetFormulaTextById(fill, kPropFillColor) && fill == u"_RGB(70;130;200)", c.copied);
    // The width comes from the record, 30 mm at ten units per millimetre, with or without the
    // master.
    EXPECT_NEAR(router->GetWidthCell().GetDouble(), 300.0, 1e-6);
    // Only the library found where it may be is opened (once read, then reused).
    EXPECT_EQ(Application().openedLibraries.empty(), !c.copied);
    for (const std::u16string& opened : Application().openedLibraries) {
      EXPECT_EQ(opened, (c.libraryAt / "network.kvl").u16string());
    }
    EXPECT_EQ(CountTextPage(drawing->Model()).connectors, 1);
    // The next case imports the same net.txt again, so its drawing is closed first.
    manager.CloseAllDocuments();
  }
}
#endif

TEST_F(TextDocumentOpenTest, APlacedMastersScriptRunsOnlyAfterTheUserAgrees) {
  // A library whose one master, "Valve", carries a script.
  CKalvenDoc* scratch = NewDrawing();
  ASSERT_NE(scratch, nullptr);
  CKVPage& scratchPage = *scratch->Model().GetPageAt(0);
  CKVPaint* valve = scratchPage.DrawRect({0, 0}, {200, 100});
  ASSERT_NE(valve, nullptr);
  ASSERT_TRUE(valve->CreateProgram(scratch->Model().GetProgram(), 4, 4));
  const std::string script = "Trace \"placed\"\n";
  // The script writes one line to the application's trace, which is how the test sees whether it
  // ran.
  valve->GetProgram()->MainModule().SetText(script.c_str(), static_cast<int32_t>(script.size()));
  CKVLibrary library;
  library.InitNewLibrary();
  auto made = std::make_unique<CKVMasterObject>();
  made->SetName(u"Valve");
  ASSERT_NE(library.AddMaster(std::move(made))->MakeContentFrom(*valve), nullptr);
  Application().memoryLibrary = &library;
  // The file has to exist beside the source to be found, but its content is not read, because
  // OpenLibrary answers with the library in memory.
  WriteText("valves.kvl", "stands for the library");
  const std::filesystem::path path =
      WriteText("plant.txt", "Master,\"Valve\",\"valves.kvl\"\nShape,\"v1\",\"Valve\",,\"40 mm\",\"40 mm\",,,,,\n");
  for (const int answer : {kvplatform::kAnswerNo, kvplatform::kAnswerYes}) {
    SCOPED_TRACE(answer);
    boxes.texts.clear();
    // The prepared answer is given to the question about scripts. It is asked in both rounds,
    // since declining the first time must not settle the second.
    boxes.answer = answer;
    Application().trace.clear();
    CKalvenDoc* drawing = ImportQuietly(path, ')');
    ASSERT_NE(drawing, nullptr);
    ASSERT_NE(NamedOnFirstPage(drawing->Model(), u"v1"), nullptr);
    EXPECT_TRUE(boxes.Told("contain scripts"));
    // The drawing and its shape are there either way; the answer decides only whether the script
    // runs.
    EXPECT_EQ(Application().trace, answer == kvplatform::kAnswerYes ? "placed\n" : "");
    drawing->OnCloseDocument();
  }
  // The library is a local of this test while the application lives on until TearDown, so the
  // pointer is cleared here.
  Application().memoryLibrary = nullptr;
}

}  // namespace
