// The application's ways of getting documents in, driven as a user drives them: File Open and
// Save As through the program's file dialogs, New from the default template, a file found
// elsewhere than asked, libraries, and the imports that take only their own files.
#include <QApplication>
#include <cstdlib>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QListView>
#include <QPushButton>

#include "documents/document_commands.h"
#include "documents/documents_context.h"
#include "documents/files/document_opener.h"
#include "formats/powerpoint/export/ppt_export.h"
#include "documents_test_support.h"
#include "model/base/app_strings.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "shell/files/export_file_dialog.h"
#include "shell/files/import_file_dialog.h"

namespace {

class DocumentOpenerTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    StartApplication();
    opener = std::make_unique<CKalvenDocOpener>(manager, *app);
    DocumentsContext().showDocumentStatus = [this](const std::u16string& text) {
      statusTexts.push_back(kvplatform::Utf16ToUtf8String(text));
    };
  }
  void TearDown() override {
    opener.reset();
    DocumentsTest::TearDown();
  }

  std::filesystem::path MakeFolder(const char* name) {
    const std::filesystem::path folder = Folder() / name;
    std::filesystem::create_directories(folder);
    return folder;
  }
  // The open documents' titles, in order.
  std::vector<std::u16string> OpenTitles() const {
    std::vector<std::u16string> titles;
    for (CBaseDocument* document : manager.GetOpenDocuments()) titles.push_back(document->GetTitle());
    return titles;
  }

  std::unique_ptr<CKalvenDocOpener> opener;
  std::vector<std::string> statusTexts;
};

// The file list is filled on a thread of its own: the typed file is there a moment later.
void WaitUntilFileListed(const CKVFileDialogWindow& dialog, const std::filesystem::path& path) {
  auto* files = dialog.GetFileDialog()->findChild<QFileSystemModel*>();
  ASSERT_NE(files, nullptr);
  const QString name = QString::fromStdString(path.string());
  EXPECT_TRUE(QTest::qWaitFor([&] { return files->index(name).isValid(); }, 5000));
}

void PressOpenOrSave(const CKVFileDialogWindow& dialog) {
  auto* buttons = dialog.GetFileDialog()->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  for (QAbstractButton* button : buttons->buttons()) {
    if (buttons->buttonRole(button) != QDialogButtonBox::AcceptRole) continue;
    ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 5000));
    QTest::mouseClick(button, Qt::LeftButton);
    return;
  }
  ADD_FAILURE() << "no Open or Save button";
}

// Types the name into the file-name box and presses Open or Save.
void ChooseFileInDialog(const CKVFileDialogWindow& dialog, const QString& name) {
  QLineEdit* box = dialog.GetFileNameBox();
  ASSERT_NE(box, nullptr);
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, name);
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  PressOpenOrSave(dialog);
}

TEST_F(DocumentOpenerTest, OpenEditSaveAndReopenThroughTheDialogsKeepEveryByte) {
  const std::filesystem::path documents = MakeFolder("documents");
  app->GetPreferences().m_documentsFolder = documents.u16string();
  const std::filesystem::path plan = documents / "plan.kvd";
  WriteDrawingFile(plan, kFormatNativeDocument);

  // File Open starts in the documents folder and opens on the native files.
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& open = static_cast<CImportFileDialog&>(shown);
    EXPECT_EQ(std::filesystem::path(open.GetInitialDir()), documents);
    EXPECT_TRUE(open.GetNameFilters().at(open.GetCurrentTypeIndex()).startsWith(QStringLiteral("All Kalvenstrom Files (")));
    WaitUntilFileListed(open, plan);
    ChooseFileInDialog(open, QStringLiteral("plan.kvd"));
  });
  opener->FileOpen();
  ASSERT_EQ(manager.GetOpenDocuments().size(), 1u);
  auto* document = dynamic_cast<CKalvenDoc*>(manager.GetOpenDocuments().front());
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetPathName(), plan);

  // An edit saved with Save; the status bar says so while the file is written.
  CKVDocument& model = *document->GetModelDocument();
  const uint32_t jump = model.GetLineJumpType() == 5 ? kCommandLineJumpSquare : kCommandLineJumpGap;
  ASSERT_TRUE(document->OnCommand(jump, 0));
  const int32_t edited = model.GetLineJumpType();
  statusTexts.clear();
  ASSERT_TRUE(document->OnCommand(kCommandFileSave, 0));
  EXPECT_EQ(statusTexts, (std::vector<std::string>{"Saving...", ""}));
  const std::vector<char> saved = FileBytes(plan);
  document->OnCloseDocument();

  // Reopened from the folder File Open remembers, then saved under another name through the
  // program's own save dialog: the same bytes.
  app->GetPreferences().m_documentsFolder.clear();
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& open = static_cast<CImportFileDialog&>(shown);
    EXPECT_EQ(std::filesystem::path(open.GetInitialDir()), documents);
    WaitUntilFileListed(open, plan);
    ChooseFileInDialog(open, QStringLiteral("plan.kvd"));
  });
  opener->FileOpen();
  ASSERT_EQ(manager.GetOpenDocuments().size(), 1u);
  auto* reopened = dynamic_cast<CKalvenDoc*>(manager.GetOpenDocuments().front());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetModelDocument()->GetLineJumpType(), edited);
  SetSaveAsPrompt({});
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& save = static_cast<CExportFileDialog&>(shown);
    EXPECT_EQ(save.windowTitle(), QStringLiteral("Save As"));
    ChooseFileInDialog(save, QStringLiteral("copy"));
  });
  ASSERT_TRUE(reopened->OnCommand(kCommandFileSaveAs, 0));
  const std::filesystem::path copy = documents / "copy.kvd";
  EXPECT_EQ(reopened->GetPathName(), copy);
  EXPECT_EQ(FileBytes(copy), saved);
  EXPECT_TRUE(boxes.texts.empty());
}

// Before any folder was used, Open and Save As start in the documents folder of the preferences;
// where that names no folder (the shipped "Samples" beside a build), in the user's documents
// folder, or the home without one.
TEST_F(DocumentOpenerTest, OpenAndSaveAsStartInTheUsersDocumentsFolderWhenThePreferencesNameNone) {
  struct Case {
    const char* name;
    bool preferenceFolder;  // the preferences name a folder that exists
    bool documentsInHome;
    const char* expected;  // below the test's folder
  };
  const Case cases[] = {
      {"the preferences' folder", true, true, "docs"},
      {"the home's Documents", false, true, "home/Documents"},
      {"the home itself", false, false, "home"},
  };
  const char* savedHome = std::getenv("HOME");
  const std::string home = savedHome != nullptr ? savedHome : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Folder() / "home");
    const std::filesystem::path user = MakeFolder("home");
    if (c.documentsInHome) MakeFolder("home/Documents");
    setenv("HOME", user.c_str(), 1);
    app->GetPreferences().m_documentsFolder = c.preferenceFolder ? MakeFolder("docs").u16string() : u"Samples";
    opener = std::make_unique<CKalvenDocOpener>(manager, *app);
    DocumentsContext().lastSaveFolder.clear();
    const std::filesystem::path expected = Folder() / c.expected;
    std::filesystem::path openAt;
    runner.Queue([&](CKVDialogWindow& shown) { openAt = static_cast<CKVFileDialogWindow&>(shown).GetInitialDir(); });
    opener->FileOpen();
    EXPECT_EQ(openAt, expected);
    CKalvenDoc* drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    SetSaveAsPrompt({});
    std::filesystem::path saveAt;
    runner.Queue([&](CKVDialogWindow& shown) { saveAt = static_cast<CKVFileDialogWindow&>(shown).GetInitialDir(); });
    EXPECT_FALSE(drawing->OnCommand(kCommandFileSaveAs, 0) && !drawing->GetPathName().empty());
    EXPECT_EQ(saveAt, expected);
    drawing->OnCloseDocument();
  }
  setenv("HOME", home.c_str(), 1);
}

TEST_F(DocumentOpenerTest, FileOpenOpensEveryChosenFileAndCancelOpensNone) {
  const std::filesystem::path folder = MakeFolder("many");
  app->GetPreferences().m_documentsFolder = folder.u16string();
  for (const char* name : {"a.kvd", "b.kvd", "c.kvd"}) WriteDrawingFile(folder / name, kFormatNativeDocument);
  runner.Queue([](CKVDialogWindow&) {});  // left open: the user cancels
  opener->FileOpen();
  EXPECT_TRUE(manager.GetOpenDocuments().empty());

  runner.Queue([&](CKVDialogWindow& shown) {
    auto& open = static_cast<CImportFileDialog&>(shown);
    WaitUntilFileListed(open, folder / "c.kvd");
    // Control-clicks on the three files of the list, then Open.
    auto* list = open.GetFileDialog()->findChild<QListView*>(QStringLiteral("listView"));
    auto* files = open.GetFileDialog()->findChild<QFileSystemModel*>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(files, nullptr);
    for (const char* name : {"a.kvd", "b.kvd", "c.kvd"}) {
      const QModelIndex index = files->index(QString::fromStdString((folder / name).string()));
      ASSERT_TRUE(index.isValid());
      list->scrollTo(index);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualRect(index).center());
    }
    PressOpenOrSave(open);
  });
  opener->FileOpen();
  EXPECT_EQ(OpenTitles(), (std::vector<std::u16string>{u"a.kvd", u"b.kvd", u"c.kvd"}));
  EXPECT_EQ(std::filesystem::path(opener->GetLastOpenFolder()), folder);
}

struct NewDocumentCase {
  const char* label;
  bool fromTemplate;
  const char* templateFile;  // what the preference names; the templates folder holds "Flow.kvt"
  bool toldMissing;
  const char* pageName;  // of the new drawing's first page
};

TEST_F(DocumentOpenerTest, NewStartsFromTheDefaultTemplateAsAnUntitledDrawing) {
  const std::filesystem::path templates = MakeFolder("templates");
  app->GetPreferences().m_templatesFolder = templates.u16string();
  {
    CKalvenDoc* document = NewDrawing();
    ASSERT_NE(document, nullptr);
    CKVDocument& model = *document->GetModelDocument();
    model.RenamePage(0, u"Flow chart", false);
    ASSERT_TRUE(document->SaveAsTemplate(templates / "Flow.kvt", kFormatNativeTemplate, false));
    document->OnCloseDocument();
  }
  const std::vector<char> templateBytes = FileBytes(templates / "Flow.kvt");
  const std::u16string blankName = [&] {
    CKalvenDoc* blank = NewDrawing();
    std::u16string name = blank->GetModelDocument()->GetPageAt(0)->GetName();
    blank->OnCloseDocument();
    return name;
  }();
  const std::string blank = kvplatform::Utf16ToUtf8String(blankName);
  const NewDocumentCase cases[] = {
      {"preference off", false, "Flow.kvt", false, blank.c_str()},
      {"template found", true, "Flow.kvt", false, "Flow chart"},
      {"template missing", true, "Gone.kvt", true, blank.c_str()},
  };
  for (const NewDocumentCase& c : cases) {
    SCOPED_TRACE(c.label);
    app->GetPreferences().m_useTemplate = c.fromTemplate ? 1 : 0;
    app->GetPreferences().m_templateFile = kvplatform::Utf8ToUtf16String(c.templateFile);
    boxes.texts.clear();
    auto* document = dynamic_cast<CKalvenDoc*>(opener->NewDocument());
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->GetPathName().empty());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(kvplatform::Utf16ToUtf8String(document->GetModelDocument()->GetPageAt(0)->GetName()), c.pageName);
    EXPECT_EQ(boxes.Told(kvplatform::Utf16ToUtf8String(GetAppString(331))), c.toldMissing);
    document->OnCloseDocument();
  }
  EXPECT_EQ(FileBytes(templates / "Flow.kvt"), templateBytes);
}

#ifdef KV_BUILT_TEMPLATES_DIR
// The template the build puts beside the program is the one the default settings name: New
// starts from it without a word, as an untitled drawing of one page.
TEST_F(DocumentOpenerTest, TheBuiltDefaultTemplateStartsANewDrawingWithoutAWarning) {
  app->GetPreferences().m_templatesFolder = kvplatform::Utf8ToUtf16String(KV_BUILT_TEMPLATES_DIR);
  app->GetPreferences().m_templateFile = GetAppString(12);
  app->GetPreferences().m_useTemplate = 1;
  const std::u16string found = opener->FindDefaultTemplate();
  EXPECT_EQ(std::filesystem::path(found).parent_path(), std::filesystem::path(KV_BUILT_TEMPLATES_DIR));
  boxes.texts.clear();
  auto* document = dynamic_cast<CKalvenDoc*>(opener->NewDocument());
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
  EXPECT_TRUE(document->GetPathName().empty());
  EXPECT_FALSE(document->IsModified());
  EXPECT_FALSE(document->GetModelDocument()->GetFileState().isTemplate);
  EXPECT_EQ(document->GetModelDocument()->GetPageCount(), 1);
  document->OnCloseDocument();
}
#endif

// A missing default template is reported once, naming the file in the templates folder where it
// was looked for; every New still gives a blank drawing, and a template named anew is reported
// again when it is missing too.
TEST_F(DocumentOpenerTest, AMissingTemplateIsReportedOnceWithThePathLookedAt) {
  const std::filesystem::path templates = MakeFolder("templates");
  app->GetPreferences().m_templatesFolder = templates.u16string();
  app->GetPreferences().m_useTemplate = 1;
  const std::string missing = kvplatform::Utf16ToUtf8String(GetAppString(331));
  struct MissingTemplateCase {
    const char* templateFile;
    bool told;
  };
  const MissingTemplateCase cases[] = {{"Blank Drawing.kvt", true}, {"Blank Drawing.kvt", false}, {"Gone.kvt", true}};
  for (const MissingTemplateCase& c : cases) {
    SCOPED_TRACE(c.templateFile);
    app->GetPreferences().m_templateFile = kvplatform::Utf8ToUtf16String(c.templateFile);
    boxes.texts.clear();
    CBaseDocument* document = opener->NewDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(boxes.texts.size(), c.told ? 1u : 0u);
    if (c.told && !boxes.texts.empty()) {
      EXPECT_NE(boxes.texts.front().find(missing), std::string::npos) << boxes.texts.front();
      EXPECT_NE(boxes.texts.front().find((templates / c.templateFile).string()), std::string::npos)
          << boxes.texts.front();
    }
    document->OnCloseDocument();
  }
}

// Makes the working folder the given one for the life of the object.
class WorkingFolderScope {
 public:
  explicit WorkingFolderScope(const std::filesystem::path& folder) : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolderScope() { std::filesystem::current_path(m_previous); }
  WorkingFolderScope(const WorkingFolderScope&) = delete;
  WorkingFolderScope& operator=(const WorkingFolderScope&) = delete;

 private:
  std::filesystem::path m_previous;
};

struct OpenedElsewhereCase {
  const char* label;
  bool inWorkingFolder;  // a plan.kvd also sits in the working folder
  bool told;
};

TEST_F(DocumentOpenerTest, AFileOpenedFromAnotherPlaceThanAskedIsNamed) {
  const std::filesystem::path documents = MakeFolder("documents");
  app->GetPreferences().m_documentsFolder = documents.u16string();
  WriteDrawingFile(documents / "plan.kvd", kFormatNativeDocument);
  const OpenedElsewhereCase cases[] = {
      {"only in the documents folder", false, true},
      {"in the working folder too", true, false},
  };
  for (const OpenedElsewhereCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::filesystem::path working = MakeFolder(c.inWorkingFolder ? "here" : "empty");
    if (c.inWorkingFolder) WriteDrawingFile(working / "plan.kvd", kFormatNativeDocument);
    WorkingFolderScope scope(working);
    boxes.texts.clear();
    auto* document = dynamic_cast<CKalvenDoc*>(opener->OpenDocumentFile(u"plan.kvd", true));
    ASSERT_NE(document, nullptr);
    const std::filesystem::path expected = (c.inWorkingFolder ? working : documents) / "plan.kvd";
    EXPECT_TRUE(std::filesystem::equivalent(document->GetPathName(), expected));
    EXPECT_EQ(boxes.Told("plan.kvd was not found") && boxes.Told(expected.string()), c.told);
    document->OnCloseDocument();
  }
  // Nowhere at all: the user is told, nothing opens.
  boxes.texts.clear();
  EXPECT_EQ(opener->OpenDocumentFile((Folder() / "gone" / "plan.kvd").u16string(), true), nullptr);
  EXPECT_EQ(boxes.texts.size(), 1u);
  EXPECT_TRUE(boxes.Told("Can't open file"));
  // A damaged drawing: its reader says why, once.
  const std::filesystem::path damaged = documents / "damaged.kvd";
  std::ofstream(damaged) << "not a drawing";
  boxes.texts.clear();
  EXPECT_EQ(opener->OpenDocumentFile(damaged.u16string(), true), nullptr);
  EXPECT_EQ(boxes.texts.size(), 1u);
}

TEST_F(DocumentOpenerTest, ALibraryOpensInItsBarAndGivesNoDocument) {
  const std::filesystem::path library = Folder() / "shapes.kvl";
  std::ofstream(library) << "library";
  EXPECT_EQ(opener->OpenDocumentFile(library.u16string(), false), nullptr);
  EXPECT_EQ(app->openedLibraries, (std::vector<std::u16string>{library.u16string()}));
  EXPECT_TRUE(manager.GetOpenDocuments().empty());
}

TEST_F(DocumentOpenerTest, ALibraryThatDoesNotOpenIsReportedByTheApplicationAlone) {
  const std::filesystem::path library = Folder() / "shapes.kvl";
  std::ofstream(library) << "library";
  app->libraryFailure = u"No library bar";
  EXPECT_EQ(opener->OpenDocumentFile(library.u16string(), true), nullptr);
  EXPECT_EQ(boxes.texts, (std::vector<std::string>{"No library bar"}));
}

struct TextImportCase {
  const char* label;
  uint32_t command;
  const char* fileName;
  int32_t mode;
  bool opened;  // a drawing came of it (its options dialog, unanswered, cancels: the drawing is empty)
};

TEST_F(DocumentOpenerTest, TheTextImportTakesOnlyFilesNamedTxt) {
  const TextImportCase cases[] = {
      {"outline, .txt", kCommandImportOutlineText, "notes.txt", kTextImportOutline, true},
      {"flow data, .txt", kCommandImportFlowText, "flow.txt", kTextImportFlowData, true},
      {"outline, upper-case .TXT", kCommandImportOutlineText, "NOTES.TXT", kTextImportOutline, false},
  };
  for (const TextImportCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::filesystem::path path = Folder() / c.fileName;
    std::ofstream(path) << "Step one\n\tStep two\n";
    boxes.texts.clear();
    runner.Queue([&](CKVDialogWindow& shown) {
      auto& open = static_cast<CImportFileDialog&>(shown);
      open.GetFileDialog()->setDirectory(QString::fromStdString(Folder().string()));
      // The type list shows text files only: choose the file by its whole path.
      ChooseFileInDialog(open, QString::fromStdString(path.string()));
    });
    EXPECT_TRUE(opener->HandlesCommand(c.command));
    ASSERT_TRUE(opener->OnCommand(c.command));
    EXPECT_EQ(opener->GetTextImportMode(), c.mode);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(manager.GetOpenDocuments().size(), c.opened ? 1u : 0u);
    manager.CloseAllDocuments();
  }
}

TEST_F(DocumentOpenerTest, AScriptsImportSetsTheTextModeOfItsTypeIdAndDetectsOtherwise) {
  EXPECT_EQ(opener->ImportFile(u"", 0, false), nullptr);
  const std::filesystem::path notes = Folder() / "notes.txt";
  std::ofstream(notes) << "Step one\n";
  opener->ImportFile(notes.u16string(), ')', false);
  EXPECT_EQ(opener->GetTextImportMode(), kTextImportFlowData);
  opener->ImportFile(notes.u16string(), '(', false);
  EXPECT_EQ(opener->GetTextImportMode(), kTextImportOutline);
  // A type id of no format: the file's content decides, and the drawing comes back.
  const std::filesystem::path path = Folder() / "plan.kvd";
  WriteDrawingFile(path, kFormatNativeDocument);
  CKVDocument* drawing = opener->ImportFile(path.u16string(), 0, false);
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(CKalvenDoc::FromModel(drawing)->GetPathName(), path);
}

TEST_F(DocumentOpenerTest, AnUnreadablePresentationIsReportedAndOpensNothing) {
  const std::filesystem::path deck = Folder() / "broken.ppt";
  std::ofstream(deck) << "slides";
  const size_t open = manager.GetOpenDocuments().size();
  EXPECT_EQ(opener->OpenDocumentFile(deck.u16string(), true), nullptr);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0].rfind("Error reading file: ", 0), 0u) << boxes.texts[0];
  EXPECT_NE(boxes.texts[0].find(deck.string()), std::string::npos);
  EXPECT_EQ(manager.GetOpenDocuments().size(), open);
}

TEST_F(DocumentOpenerTest, AnImportedFileBecomesAnUnsavedDrawingNamedAfterIt) {
  // A presentation of one blank slide, written by the export.
  const std::filesystem::path deck = Folder() / "deck.ppt";
  {
    CKVDocument slides;
    slides.InitNewDocument();
    CPptExport exporter;
    ASSERT_TRUE(exporter.WritePowerPointFile(&slides, deck.u16string()));
  }
  const std::vector<char> deckBytes = FileBytes(deck);
  auto* document = dynamic_cast<CKalvenDoc*>(opener->OpenDocumentFile(deck.u16string(), true));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetDocumentClassName(), std::string("CKalvenDocPPT"));
  EXPECT_EQ(document->GetPathName(), Folder() / "deck.kvd");
  EXPECT_TRUE(document->IsModified());
  EXPECT_TRUE(boxes.texts.empty());
  // Save writes the drawing beside its source, which stays as it was.
  ASSERT_TRUE(document->DoFileSave());
  EXPECT_TRUE(saveAs.requests.empty());
  EXPECT_EQ(DetectFileFormatForOpen(Folder() / "deck.kvd"), kFileKindDocument);
  EXPECT_EQ(FileBytes(deck), deckBytes);

  // Imported again, with deck.kvd there now: Save asks before anything is replaced.
  const std::vector<char> drawingBytes = FileBytes(Folder() / "deck.kvd");
  auto* again = dynamic_cast<CKalvenDoc*>(opener->OpenDocumentFile(deck.u16string(), true));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->GetPathName().empty());
  EXPECT_EQ(again->GetTitle(), u"deck.kvd");
  EXPECT_TRUE(again->IsModified());
  EXPECT_FALSE(again->DoFileSave());  // the user cancels the question
  ASSERT_EQ(saveAs.requests.size(), 1u);
  EXPECT_EQ(saveAs.requests[0].defaultName, std::filesystem::path(u"deck.kvd"));
  EXPECT_EQ(FileBytes(Folder() / "deck.kvd"), drawingBytes);
}

}  // namespace
