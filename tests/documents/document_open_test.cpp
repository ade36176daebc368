// Opening files: the template that takes a file is chosen by the file's content, version-1
// drawings and templates open as their own kinds, a protected drawing asks for a login, and a
// drawing's scripts run only as the trust rule lets them.
#include <fstream>
#include <string>
#include <utility>

#include "shell/app_context.h"

#include "dialogs/base/dialog_ids.h"
#include "dialogs/security/login_dialog.h"
#include "documents/kalven_doc_kinds.h"
#include "formats/registry/format_registry.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"
#include "model/document_storage/document_file_state.h"
#include "script/program.h"
#include "storage/bin_arch.h"
#include "storage/document_security.h"
#include "storage/file_header.h"
#include "storage/native_document.h"
#include "storage/preview_block.h"
#include "tests/documents/documents_test_support.h"

namespace {

// Checks how a file on disk becomes an open document: which template takes it, what the user is
// asked or told, and what state the document is left in. Most tests write a file through the
// fixture's helpers, open it through the manager, and then compare the document with the messages
// kept in boxes. Answers for save prompts and login dialogs are queued before the call that shows
// them. Tests that loop over cases clear those messages before each open and close the document
// afterwards, so that one case does not affect the next.
void WriteHeaderOnlyFile(const std::filesystem::path& path, int32_t magic2, int32_t version) {
  CKVBinArch archive;
  ASSERT_TRUE(archive.ConstructOnFile(path.u16string(), kArchiveStore, nullptr));
  KVFileHeader header;
  header.Init();
  KVCreatorInfo creator;
  creator.SetDefaults();
  header.Set(kMagicNative, magic2, &creator, version, 0, 0);
  ASSERT_TRUE(header.Write(archive));
  archive.Close();
}

class DocumentOpenTest : public DocumentsTest {
 protected:
  // The class names of the templates that would open the file, in registration order.
  std::vector<std::string> TakersOf(const std::filesystem::path& path) {
    std::vector<std::string> takers;
    for (CKVDocTemplate* docTemplate : manager.GetTemplates()) {
      // Reset for each template, since MatchDocType takes it by reference and may set it.
      CBaseDocument* open = nullptr;
      const CKVDocTemplate::Confidence confidence = docTemplate->MatchDocType(path, open);
      // Only these two answers are expected because the file is not open yet; another answer fails
      // with the name of the template that gave it.
      EXPECT_TRUE(confidence == CKVDocTemplate::kNoAttempt || confidence == CKVDocTemplate::kYesAttemptNative)
          << docTemplate->GetDocumentClassName() << " answered " << confidence;
      if (confidence == CKVDocTemplate::kYesAttemptNative) takers.push_back(docTemplate->GetDocumentClassName());
    }
    return takers;
  }
};

struct TemplateMatchCase {
  const char* fileName;
  uint32_t writtenAs;  // 0: written by the case itself
  std::vector<std::string> takers;
  const char* openedAs;  // null: no document opens
};

// Every case is checked twice: TakersOf asks all templates without opening anything, then the
// manager really opens the file and must use the expected class.
TEST_F(DocumentOpenTest, TheFilesContentChoosesTheDocumentKind) {
  std::ofstream(Folder() / "outline.txt") << "Top\n\tChild\n";
  // A library header matches no document template, so the list of takers is empty and the open
  // returns null without a message.
  WriteHeaderOnlyFile(Folder() / "shapes.kvl", kMagicLibrary, kFileHeaderVersion);
  // The kind in the header is enough for the template to take the file; the version, 2000, only
  // makes the open itself fail.
  WriteHeaderOnlyFile(Folder() / "future.kvt", kMagicTemplate, 2000);
  // The text has no drawing header, yet the .kvd name still finds one taker, whose open then
  // fails.
  std::ofstream(Folder() / "notes.kvd") << "not a drawing at all";
  std::ofstream(Folder() / "net.vdx")
      << "<?xml version='1.0'?>\n<VisioDocument xmlns='http://schemas.microsoft.com/visio/2003/core'>"
         "<Pages><Page ID='0'><Shapes><Shape ID='1'/></Shapes></Page></Pages></VisioDocument>";
  std::ofstream(Folder() / "plan.dxf") << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n100\n21\n50\n0\nENDSEC\n0\nEOF\n";
  // The drawing windows of every kind use the main document class: the first one wins.
  const std::vector<std::string> drawingTakers(4, "CKalvenDoc");
  const TemplateMatchCase cases[] = {
      {"native.kvd", kFormatNativeDocument, drawingTakers, "CKalvenDoc"},
      {"native-named.bin", kFormatNativeDocument, drawingTakers, "CKalvenDoc"},
      {"version1.kvd", kFormatVersion1Document, {"CKalvenDoc1x"}, "CKalvenDoc1x"},
      {"plan.kvt", kFormatNativeTemplate, {"CKalvenDocTemplate"}, "CKalvenDocTemplate"},
      {"old-plan.kvt", kFormatVersion1Template, {"CKalvenDocTemplate"}, "CKalvenDocTemplate"},
      {"outline.txt", 0, {"CKalvenDocOutline"}, "CKalvenDocOutline"},
      {"shapes.kvl", 0, {}, nullptr},
      {"future.kvt", 0, {"CKalvenDocTemplate"}, nullptr},
      {"notes.kvd", 0, {"CKalvenDoc1x"}, nullptr},
      {"net.vdx", 0, {"CKalvenDocVisioXml"}, "CKalvenDocVisioXml"},
      {"plan.dxf", 0, {"CKalvenDocDxf"}, "CKalvenDocDxf"},
  };
  for (const TemplateMatchCase& c : cases) {
    SCOPED_TRACE(c.fileName);
    const std::filesystem::path path = Folder() / c.fileName;
    // Files with 0 here were already written above; the rest are made just before they are
    // matched.
    if (c.writtenAs != 0) WriteDrawingFile(path, c.writtenAs);
    EXPECT_EQ(TakersOf(path), c.takers);
    boxes.texts.clear();
    CBaseDocument* opened = manager.OpenDocumentFile(path);
    if (c.openedAs == nullptr) {
      EXPECT_EQ(opened, nullptr);
      // A file no kind takes is for the application's other openers; a taken one that fails
      // tells the user.
      EXPECT_EQ(boxes.texts.empty(), c.takers.empty());
      continue;
    }
    auto* document = dynamic_cast<CKalvenDoc*>(opened);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetDocumentClassName(), std::string(c.openedAs));
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
    // Closing keeps the files of earlier cases from being open while TakersOf questions the
    // templates about the next one.
    document->OnCloseDocument();
  }
}

TEST_F(DocumentOpenTest, AFileAlreadyOpenIsActivatedWhateverTheLetterCase) {
  const std::filesystem::path path = Folder() / "Plan.kvd";
  WriteDrawingFile(path, kFormatNativeDocument);
  CKalvenDoc* first = Open(path);
  ASSERT_NE(first, nullptr);
  // Another drawing is made so that the first window is no longer the active one; otherwise the
  // activation check below would prove nothing.
  NewDrawing();
  EXPECT_EQ(Open(Folder() / "PLAN.KVD"), first);
  EXPECT_EQ(area->activeSubWindow(), first->GetFrames().front());
}

TEST_F(DocumentOpenTest, AVersion1DrawingKeepsItsFormatUntilAnotherIsChosen) {
  const std::filesystem::path path = Folder() / "old.kvd";
  WriteDrawingFile(path, kFormatVersion1Document);
  // Opened by the drawing template itself, the file goes on to its own kind without a message.
  EXPECT_EQ(manager.GetTemplates().front()->OpenDocumentFile(&path, true), nullptr);
  EXPECT_TRUE(boxes.texts.empty());
  ASSERT_EQ(manager.GetOpenDocuments().size(), 1u);
  auto* document = dynamic_cast<CKalvenDoc1x*>(manager.GetOpenDocuments().front());
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetLastSaveFormat(), kSaveFormatVersion1);
  // The document is marked as changed so that the save has something to write; the file must still
  // be detected as version 1 afterwards.
  document->SetModifiedFlag(true);
  ASSERT_TRUE(document->DoFileSave());
  EXPECT_EQ(DetectFileFormatForOpen(path), kFileKindVersion1Document);
  // This answer must be queued before the save that asks for it. It supplies both the name and the
  // format, so new.kvd is written although the call below is given the old path.
  saveAs.Queue(Folder() / "new.kvd", kFormatNativeDocument);
  ASSERT_TRUE(document->SaveDocumentTo(path, 0, true, true));
  EXPECT_EQ(document->GetLastSaveFormat(), kSaveFormatNative);
  EXPECT_EQ(DetectFileFormatForOpen(Folder() / "new.kvd"), kFileKindDocument);
}

TEST_F(DocumentOpenTest, ATemplateOpensAsANewUntitledDrawing) {
  const std::filesystem::path path = Folder() / "plan.kvt";
  WriteDrawingFile(path, kFormatNativeTemplate);
  // Kept to prove, after the save further down, that not one byte of the template changed.
  const std::vector<char> templateBytes = FileBytes(path);
  CKalvenDoc* first = Open(path);
  CKalvenDoc* second = Open(path);  // no path to match: each open is a new drawing
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, second);
  EXPECT_TRUE(first->GetPathName().empty());
  EXPECT_EQ(first->GetTitle(), u"Kalven1");
  EXPECT_EQ(second->GetTitle(), u"Kalven2");
  // The flag belongs to the file that was read, so the drawing made from it must not carry it on.
  EXPECT_FALSE(first->GetModelDocument()->GetFileState().isTemplate);

  // Save asks for a name: a drawing made from a template never goes over the template.
  first->SetModifiedFlag(true);
  const std::filesystem::path drawing = Folder() / "from-template.kvd";
  saveAs.Queue(drawing, kFormatNativeDocument);
  ASSERT_TRUE(first->DoFileSave());
  ASSERT_EQ(saveAs.requests.size(), 1u);
  // The name offered is the untitled drawing's title, not the template's file name.
  EXPECT_EQ(saveAs.requests[0].defaultName, std::filesystem::path(u"Kalven1"));
  EXPECT_EQ(FileBytes(path), templateBytes);
  EXPECT_EQ(DetectFileFormatForOpen(drawing), kFileKindDocument);
}

// A drawing whose body does not read whole opens with what could be read and says so, and a save
// asks for a name: the file that still holds the rest is never written over unasked.
TEST_F(DocumentOpenTest, ADamagedDrawingOpensWhatCouldBeReadAndIsNotSavedOverUnasked) {
  const std::filesystem::path path = Folder() / "plan.kvd";
  WriteDrawingFile(path, kFormatNativeDocument);
  std::vector<char> bytes = FileBytes(path);
  // The first section after the preview: bit 7 of its tag turns it into another section.
  int32_t previewEnd = 0;
  size_t at = 0;
  {
    CKVBinArch archive;
    // The archive lives in this inner block so that it is gone before the same file is rewritten
    // below.
    ASSERT_TRUE(archive.ConstructOnFile(path.u16string(), kArchiveLoad, nullptr));
    KVFileHeader header;
    KVPreviewBlock preview;
    // Reading the header and the preview moves the archive to the first section, so Tell gives the
    // offset of that section's tag.
    ASSERT_TRUE(ReadDocumentPrologue(archive, header, preview));
    previewEnd = static_cast<int32_t>(archive.Tell());
  }
  at = static_cast<size_t>(previewEnd);
  // Guards the index below: an offset at or past the end would write outside the buffer.
  ASSERT_LT(at, bytes.size());
  // XOR with 0x80 flips only the top bit, so a tag byte of 0x12 would become 0x92. The length
  // stays the same, and every later section stays at its offset.
  bytes[at] = static_cast<char>(bytes[at] ^ 0x80);
  {
    // The block closes the stream, so the whole damaged file is on disk before it is opened.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  CKalvenDoc* document = Open(path);
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("part of the drawing is damaged"), std::string::npos) << boxes.texts[0];
  // The empty path is what makes the save ask for a name, while the title still shows the user
  // which file was read.
  EXPECT_TRUE(document->GetPathName().empty());
  EXPECT_EQ(document->GetTitle(), path.u16string());
  EXPECT_TRUE(document->IsModified());

  const std::filesystem::path kept = Folder() / "kept.kvd";
  saveAs.Queue(kept, kFormatNativeDocument);
  ASSERT_TRUE(document->DoFileSave());
  ASSERT_EQ(saveAs.requests.size(), 1u);
  // Compared with the damaged bytes, not the original ones: neither the open nor the save may
  // touch this file.
  EXPECT_EQ(FileBytes(path), bytes);
  EXPECT_TRUE(std::filesystem::exists(kept));
}

struct TemplateLibrariesCase {
  const char* label;
  uint32_t format;
  const char* fileName;
};

TEST_F(DocumentOpenTest, ATemplateOpensTheLibrariesItNamesFromItsOwnFolderOnly) {
  // Needed before the loop, which reads app->openedLibraries and fills the application's list of
  // open libraries.
  StartApplication();
  const std::filesystem::path kept = Folder() / "kept" / "flow.kvl";
  const std::filesystem::path moved = Folder() / "gone" / "network.kvl";
  const std::filesystem::path missing = Folder() / "gone" / "missing.kvl";
  std::filesystem::create_directories(kept.parent_path());
  std::filesystem::create_directories(Folder() / "templates");
  // The content is a placeholder; the test looks only at which paths the application is asked to
  // open.
  std::ofstream(kept) << "library";
  // The moved library now sits beside the template.
  std::ofstream(Folder() / "templates" / "network.kvl") << "library";
  const TemplateLibrariesCase cases[] = {
      {"native template", kFormatNativeTemplate, "plan.kvt"},
      {"version-1 template", kFormatVersion1Template, "old.kvt"},
  };
  for (const TemplateLibrariesCase& c : cases) {
    SCOPED_TRACE(c.label);
    CKVLibrary libraries[3];
    const std::filesystem::path named[] = {kept, moved, missing};
    for (int i = 0; i < 3; ++i) {
      libraries[i].SetPathName(named[i].u16string());
      // The libraries count as open while the template is written, which is how their paths get
      // into the file. The list holds pointers to local objects.
      AppContext().openLibraries.Append(&libraries[i]);
    }
    const std::filesystem::path path = Folder() / "templates" / c.fileName;
    WriteDrawingFile(path, c.format);
    // Removed before the array goes out of scope, since the list would otherwise keep dangling
    // pointers, and before the open, so the libraries are no longer listed as open.
    for (int i = 0; i < 3; ++i) AppContext().openLibraries.Remove(&libraries[i]);

    app->openedLibraries.clear();
    boxes.texts.clear();
    CKalvenDoc* document = Open(path);
    ASSERT_NE(document, nullptr);
    // The first library is found at its own path. The second is not in the gone folder, so the one
    // beside the template is taken. The third is in neither place and is skipped without a
    // message.
    EXPECT_EQ(app->openedLibraries,
              (std::vector<std::u16string>{kept.u16string(), (Folder() / "templates" / "network.kvl").u16string()}));
    EXPECT_TRUE(boxes.texts.empty());
    document->OnCloseDocument();
  }
}

struct LoginCase {
  const char* label;
  std::vector<std::pair<QString, QString>> tries;  // user, password; the dialog is cancelled after them
  bool opens;
};

TEST_F(DocumentOpenTest, AProtectedDrawingOpensOnlyAfterARightLogin) {
  const std::filesystem::path path = Folder() / "protected.kvd";
  {
    CKalvenDoc* document = NewDrawing();
    ASSERT_NE(document, nullptr);
    // Held by reference, so that the user and the protection go into the document that is saved,
    // not into a copy.
    KVDocumentFileState& state = document->GetModelDocument()->GetFileState();
    ASSERT_EQ(state.security.AddUser(u"alice", u"secret"), kSecurityOk);
    state.security.SetProtected(true);
    ASSERT_TRUE(document->SaveDocumentTo(path, 0, false, true));
    document->OnCloseDocument();
  }
  const LoginCase cases[] = {
      {"cancelled", {}, false},
      {"wrong password", {{"alice", "wrong"}}, false},
      {"wrong, then right", {{"alice", "wrong"}, {"alice", "secret"}}, true},
  };
  for (const LoginCase& c : cases) {
    SCOPED_TRACE(c.label);
    boxes.texts.clear();
    // Queued before the open because the dialog appears inside that call. The case is captured by
    // reference, which is valid since the open happens within the same pass.
    runner.Queue([&c](CKVDialogWindow& shown) {
      for (const auto& [user, password] : c.tries) {
        TypeIntoItem(shown, kLoginUserEdit, user);
        TypeIntoItem(shown, kLoginPasswordEdit, password);
        ClickItem(shown, kIdOk);
        // A right login ends the dialog, and nothing more may be typed into it; after a wrong one
        // it stays open for the next pair.
        if (shown.IsEnded()) return;
      }
    });
    CKalvenDoc* document = Open(path);
    EXPECT_EQ(document != nullptr, c.opens);
    // The message is due when the first try is wrong, even if a later one succeeds, as in the
    // third case. The first operand keeps front() away from the empty list of the cancelled case.
    EXPECT_EQ(boxes.Told(kvplatform::Utf16ToUtf8String(kInvalidLoginMessage)),
              !c.tries.empty() && c.tries.front().second == "wrong");
    if (document != nullptr) document->OnCloseDocument();
  }
}

struct ScriptTrustCase {
  const char* label;
  bool autorun;
  const char* folder;  // "templates" is the trusted one
  int answer;
  bool asks;
  bool runs;
};

TEST_F(DocumentOpenTest, ADrawingsScriptRunsOnlyWhenTheTrustRuleAllowsIt) {
  StartApplication();
  // Makes one folder trusted; the downloads and mail folders of the other cases lie outside it.
  app->GetPreferences().m_templatesFolder = (Folder() / "templates").u16string();
  const ScriptTrustCase cases[] = {
      {"scripts may not run automatically", false, "downloads", kvplatform::kAnswerYes, false, false},
      {"untrusted folder, user says no", true, "downloads", kvplatform::kAnswerNo, true, false},
      {"untrusted folder, user says yes", true, "mail", kvplatform::kAnswerYes, true, true},
      {"templates folder", true, "templates", kvplatform::kAnswerNo, false, true},
  };
  // The native XML file follows the same rule as the native one.
  const std::pair<const char*, uint32_t> formats[] = {{"scripted.kvd", kFormatNativeDocument},
                                                      {"scripted.kvx", kFormatNativeXml}};
  // Two file formats times four trust cases give eight opens, each on a file written anew.
  for (const auto& [fileName, format] : formats) {
    for (const ScriptTrustCase& c : cases) {
      SCOPED_TRACE(std::string(fileName) + ": " + c.label);
      // Forgets answers given earlier, so a case cannot be decided by the reply to a previous one.
      AppContext().scriptTrustAnswers.clear();
      const std::filesystem::path folder = Folder() / c.folder;
      std::filesystem::create_directories(folder);
      const std::filesystem::path path = folder / fileName;
      {
        CKalvenDoc* document = NewDrawing();
        ASSERT_NE(document, nullptr);
        // When it runs, the script leaves the line "ran" in app->trace, which is the proof checked
        // after the open.
        const std::string source = "Trace \"ran\"\n";
        document->GetModelDocument()->GetProgram()->MainModule().SetText(source.c_str(),
                                                                          static_cast<int32_t>(source.size()));
        ASSERT_TRUE(document->SaveDocumentTo(path, static_cast<int32_t>(format), false, true));
        document->OnCloseDocument();
      }
      app->GetPreferences().m_autoRunScripts = c.autorun ? 1 : 0;
      // Cleared after the file was made, so that only what the open itself runs is counted.
      app->trace.clear();
      boxes.texts.clear();
      // In the templates case the answer is no and the script must still run, which shows that the
      // question was not consulted.
      boxes.answer = c.answer;
      CKalvenDoc* document = Open(path);
      ASSERT_NE(document, nullptr);
      EXPECT_EQ(boxes.Told("contains scripts"), c.asks);
      EXPECT_EQ(app->trace, c.runs ? "ran\n" : "");
      document->OnCloseDocument();
    }
  }
}

TEST_F(DocumentOpenTest, ADrawingWithoutScriptsAsksNothing) {
  StartApplication();
  // Automatic scripts are switched on, since with them off no question would be asked even for a
  // drawing that has scripts.
  app->GetPreferences().m_autoRunScripts = 1;
  const std::filesystem::path path = Folder() / "plain.kvd";
  WriteDrawingFile(path, kFormatNativeDocument);
  boxes.texts.clear();
  ASSERT_NE(Open(path), nullptr);
  EXPECT_TRUE(boxes.texts.empty());
}

}  // namespace

namespace {

// The import hides no other window, so one that fails leaves every drawing's window as it was.
TEST_F(DocumentOpenTest, AFailedDxfImportLeavesTheOtherDrawingsWindowShown) {
  std::ofstream(Folder() / "net.vdx")
      << "<?xml version='1.0'?>\n<VisioDocument xmlns='http://schemas.microsoft.com/visio/2003/core'>"
         "<Pages><Page ID='0'><Shapes><Shape ID='1'/></Shapes></Page></Pages></VisioDocument>";
  // The third line is 70000 characters long, more than the DXF reader accepts, so the import
  // starts and then fails with the message checked below.
  std::ofstream(Folder() / "broken.dxf") << "0\nSECTION\n2\n" << std::string(70000, 'x') << "\n0\nEOF\n";
  CBaseDocument* first = manager.OpenDocumentFile(Folder() / "net.vdx");
  ASSERT_NE(first, nullptr);
  // Taken before the failing import and compared afterwards, so a window left behind or lost would
  // show as a different list.
  const QList<QMdiSubWindow*> windows = area->subWindowList();
  // Without at least one window, the loop over hidden windows below would pass without checking
  // anything.
  ASSERT_FALSE(windows.isEmpty());
  boxes.texts.clear();
  EXPECT_EQ(manager.OpenDocumentFile(Folder() / "broken.dxf"), nullptr);
  EXPECT_TRUE(boxes.Told("Line size exceed of max len!"));
  EXPECT_EQ(area->subWindowList(), windows);
  for (QMdiSubWindow* window : area->subWindowList()) EXPECT_FALSE(window->isHidden());
  first->OnCloseDocument();
}

}  // namespace
