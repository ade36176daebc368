// Saving drawings: the round trip through the file, the format a plain Save keeps, a save that
// fails midway and a target the user may not write.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "documents/document_commands.h"
#include "formats/registry/format_registry.h"
#include "model/document/document.h"
#include "shell/files/file_preview_bitmap.h"
#include "storage/file_header.h"
#include "storage/preview_block.h"
#include "tests/documents/documents_test_support.h"

namespace {

// Saves drawings through CKalvenDoc and checks the bytes on disk, the format detected in them, and
// the path, title and modified flag the document holds afterwards. Documents come from the
// fixture's NewDrawing and Open, and an answer to the Save As question has to be queued in saveAs
// before the save that asks, since an empty queue counts as a cancel. Message box texts pile up in
// boxes.texts, so a test clears them before the step it judges. Looped cases share one folder and
// one manager, so each uses its own file name and closes its document.
class DocumentSaveTest : public DocumentsTest {};

TEST_F(DocumentSaveTest, ANewDrawingIsSavedUnderItsTitleAndReadsBackToTheSameBytes) {
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(CKalvenDoc::FromModel(document->GetModelDocument()), document);
  // An unsaved drawing has no file yet, but still gives a path made from its title.
  EXPECT_EQ(document->GetFilePath(), document->GetTitle() + u".kvd");
  document->SetModifiedFlag(true);

  const std::filesystem::path first = Folder() / "plan.kvd";
  // The answer must be queued first: with none waiting, the prompt returns nothing and DoFileSave
  // fails as cancelled.
  saveAs.Queue(first, kFormatNativeDocument);
  ASSERT_TRUE(document->DoFileSave());
  ASSERT_EQ(saveAs.requests.size(), 1u);
  EXPECT_EQ(saveAs.requests[0].defaultName, std::filesystem::path(u"Kalven1"));
  EXPECT_EQ(saveAs.requests[0].selectedFormat, kFormatNativeDocument);
  EXPECT_EQ(document->GetPathName(), first);
  EXPECT_EQ(document->GetTitle(), u"plan.kvd");
  // The model holds its own UTF-16 path, which has to follow the document's.
  EXPECT_EQ(document->GetModelDocument()->GetPathName(), first.u16string());
  EXPECT_FALSE(document->IsModified());
  // Closed before the file is opened again, so that the later checks look at what was read back
  // and not at this document.
  document->OnCloseDocument();

  CKalvenDoc* reopened = Open(first);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetDocumentClassName(), std::string("CKalvenDoc"));
  EXPECT_FALSE(reopened->IsModified());
  // A copy keeps the document's own file and its unsaved state.
  reopened->SetModifiedFlag(true);
  const std::filesystem::path copy = Folder() / "copy.kvd";
  // With false as the last argument the document stays on its own file; the saves below that pass
  // true move it to the new one. Format 0 names no format, and the copy comes out native, byte for
  // byte like the first file.
  ASSERT_TRUE(reopened->SaveDocumentTo(copy, 0, false, false));
  EXPECT_EQ(reopened->GetPathName(), first);
  EXPECT_TRUE(reopened->IsModified());
  EXPECT_EQ(FileBytes(copy), FileBytes(first));

  // An edit saved with plain Save comes back; the file changed only by it.
  CKVDocument& model = *reopened->GetModelDocument();
  // The command is chosen from the present value so that it makes a change: at type 5 the square
  // command is sent, at another type the gap command. An edit that changed nothing would leave the
  // file equal to the copy and fail the byte check below.
  const uint32_t jump = model.GetLineJumpType() == 5 ? kCommandLineJumpSquare : kCommandLineJumpGap;
  ASSERT_TRUE(reopened->OnCommand(jump, 0));
  const int32_t edited = model.GetLineJumpType();
  ASSERT_TRUE(reopened->OnCommand(kCommandFileSave, 0));
  EXPECT_FALSE(reopened->IsModified());
  // The copy still holds the bytes from before the edit, so it serves as the old state of the
  // first file.
  EXPECT_NE(FileBytes(first), FileBytes(copy));
  reopened->OnCloseDocument();
  CKalvenDoc* again = Open(first);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetModelDocument()->GetLineJumpType(), edited);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(DocumentSaveTest, EverySavedKindCarriesThePagePreview) {
  struct SavedCase {
    const char* name;
    uint32_t format;
  } cases[] = {
      {"plan.kvd", kFormatNativeDocument},
      {"plan.kvt", kFormatNativeTemplate},
      {"plan.kvx", kFormatNativeXml},
  };
  for (const SavedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = Folder() / c.name;
    // A failed ASSERT inside this helper returns only from the helper, so a file that was not
    // written shows up again below as a missing preview.
    WriteDrawingFile(path, c.format);
    const std::unique_ptr<KVPreviewBitmap> preview = MakeFilePreviewBitmap(path.u16string(), nullptr);
    ASSERT_NE(preview, nullptr);
    // Which side is the longer depends on the page's shape, so the larger of the two is compared.
    EXPECT_EQ(std::max(preview->width, preview->height), kPreviewDefaultSize);
  }
}

TEST_F(DocumentSaveTest, SaveAsStartsInTheDocumentsFolderThenWhereTheLastDocumentWent) {
  // app is null until this call, and the preferences are reached through it.
  StartApplication();
  const std::filesystem::path documents = Folder() / "Documents";
  std::filesystem::create_directories(documents);
  app->GetPreferences().m_documentsFolder = documents.u16string();
  // No CKalvenDoc stands around this model, so the way back from model to document ends in null.
  CKVDocument plainModel;
  EXPECT_EQ(CKalvenDoc::FromModel(&plainModel), nullptr);

  CKalvenDoc* first = NewDrawing();
  CKalvenDoc* second = NewDrawing();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const std::filesystem::path elsewhere = Folder() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  // One answer for two saves: the first takes it, the second finds the queue empty and is
  // cancelled.
  saveAs.Queue(elsewhere / "one.kvd", kFormatNativeDocument);
  ASSERT_TRUE(first->DoFileSave());
  EXPECT_FALSE(second->DoFileSave());  // cancelled
  // The cancelled question is counted too, because the prompt records a request before it looks
  // for an answer.
  ASSERT_EQ(saveAs.requests.size(), 2u);
  EXPECT_EQ(saveAs.requests[0].initialFolder, documents);
  // The folder is remembered across documents: the first drawing's save decides where the second
  // one's question starts.
  EXPECT_EQ(saveAs.requests[1].initialFolder, elsewhere);
  EXPECT_EQ(saveAs.requests[1].defaultName, std::filesystem::path(u"Kalven2"));
}

// Serves two tests. In the plain Save test, chosen is the format picked in Save As; in the failing
// save test it is the format of the save that breaks off, while lastFormat is that of the good
// save before it.
struct SaveFormatCase {
  const char* label;
  uint32_t chosen;
  const char* fileName;
  int32_t detected;  // what the written file is detected as
  int32_t lastFormat;
};

TEST_F(DocumentSaveTest, PlainSaveKeepsTheFormatTheDocumentWasLastSavedIn) {
  const SaveFormatCase cases[] = {
      {"native", kFormatNativeDocument, "native.kvd", kFileKindDocument, kSaveFormatNative},
      {"version-1", kFormatVersion1Document, "old.kvd", kFileKindVersion1Document, kSaveFormatVersion1},
      {"XML", kFormatNativeXml, "drawing.kvx", static_cast<int32_t>(kFormatNativeXml), kSaveFormatXml},
  };
  for (const SaveFormatCase& c : cases) {
    SCOPED_TRACE(c.label);
    CKalvenDoc* document = NewDrawing();
    ASSERT_NE(document, nullptr);
    const std::filesystem::path path = Folder() / c.fileName;
    saveAs.Queue(path, c.chosen);
    // The empty path sends this save through the question, so path and format both come from the
    // queued answer.
    ASSERT_TRUE(document->SaveDocumentTo({}, 0, true, true));
    EXPECT_EQ(document->GetLastSaveFormat(), c.lastFormat);
    // With the file gone, whatever is detected below must have been written by the plain Save.
    std::filesystem::remove(path);
    document->SetModifiedFlag(true);
    ASSERT_TRUE(document->DoFileSave());  // no question: the document has its file and format
    // Detection gives a file kind for the native and version-1 files but the format value itself
    // for XML, hence the cast in the table.
    EXPECT_EQ(DetectFileFormatForOpen(path), c.detected);
    EXPECT_FALSE(document->IsModified());
    document->OnCloseDocument();
  }
  // One question per case, all from the first saves; a plain Save that asked would raise the
  // count.
  EXPECT_EQ(saveAs.requests.size(), std::size(cases));
}

TEST_F(DocumentSaveTest, ASaveThatFailsMidwayKeepsTheOldFileAndTheFormat) {
  const SaveFormatCase cases[] = {
      {"native over native", kFormatNativeDocument, "a.kvd", kFileKindDocument, kSaveFormatNative},
      {"version-1 over native", kFormatVersion1Document, "b.kvd", kFileKindDocument, kSaveFormatNative},
  };
  for (const SaveFormatCase& c : cases) {
    SCOPED_TRACE(c.label);
    CKalvenDoc* document = NewDrawing();
    ASSERT_NE(document, nullptr);
    const std::filesystem::path path = Folder() / c.fileName;
    // This save must succeed before the limit is set; it gives the document its path and native as
    // its last format.
    ASSERT_TRUE(document->SaveDocumentTo(path, static_cast<int32_t>(kFormatNativeDocument), false, true));
    const std::vector<char> before = FileBytes(path);
    const std::u16string title = document->GetTitle();
    document->SetModifiedFlag(true);
    boxes.texts.clear();
    bool saved = true;
    {
      // Writes past 64 bytes fail with an error instead of ending the process, as the helper
      // ignores SIGXFSZ. The block ends the limit before the checks, so that files written later
      // are not cut off as well.
      FileSizeLimit limit(64);
      saved = document->SaveDocumentTo(path, static_cast<int32_t>(c.chosen), false, true);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(FileBytes(path), before);
    // In the second case version 1 was asked for, yet the format stays native because that save
    // never finished.
    EXPECT_EQ(document->GetLastSaveFormat(), c.lastFormat);
    EXPECT_EQ(document->GetTitle(), title);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(boxes.Told("Error writing file: " + path.string()));
    // Nothing of the failed write stays beside the file.
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
      // The fixture's own entries, such as data and config, have no leading dot, so a dot marks a
      // leftover.
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
    document->OnCloseDocument();
  }
}

struct ReadOnlyCase {
  const char* label;
  // Decides whether a good save creates the target first; without it fileMode has no file to act
  // on.
  bool fileExists;
  mode_t fileMode;
  // 0555 lets the user list and enter the folder but not create, replace or delete entries, so
  // even a 0644 file in it counts as read only.
  mode_t folderMode;
};

TEST_F(DocumentSaveTest, SaveOntoATargetTheUserMayNotWriteBecomesSaveAs) {
  const ReadOnlyCase cases[] = {
      {"file without write permission", true, 0444, 0755},
      {"file in a folder without write permission", true, 0644, 0555},
      {"new file in a folder without write permission", false, 0644, 0555},
  };
  int round = 0;
  for (const ReadOnlyCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A folder for each case, locked1 to locked3, keeps the modes of one from reaching the next.
    const std::filesystem::path folder = Folder() / ("locked" + std::to_string(++round));
    std::filesystem::create_directories(folder);
    const std::filesystem::path target = folder / "locked.kvd";
    CKalvenDoc* document = NewDrawing();
    ASSERT_NE(document, nullptr);
    // Saved while both modes still allow it; the document then has target as its path.
    if (c.fileExists) { ASSERT_TRUE(document->SaveDocumentTo(target, 0, false, true)); }
    // In the third case there is no file, so this is empty and must still be empty at the end.
    const std::vector<char> before = FileBytes(target);
    chmod(target.c_str(), c.fileMode);
    chmod(folder.c_str(), c.folderMode);
    document->SetModifiedFlag(true);
    boxes.texts.clear();
    saveAs.requests.clear();

    // Cancelled: nothing written, nothing changed.
    EXPECT_FALSE(document->SaveDocumentTo(target, 0, false, true));
    EXPECT_TRUE(boxes.Told("The File " + target.string() + " is read only"));
    ASSERT_EQ(saveAs.requests.size(), 1u);
    EXPECT_EQ(saveAs.requests[0].defaultName, target.filename());
    EXPECT_TRUE(document->IsModified());
    // A drawing that was never saved must not pick up the refused path.
    EXPECT_EQ(document->GetPathName(), c.fileExists ? target : std::filesystem::path());

    // Another name: the document takes it; the locked file stays as it was.
    const std::filesystem::path other = Folder() / ("other" + std::to_string(round) + ".kvd");
    saveAs.Queue(other, kFormatNativeDocument);
    // The same call as before; only the queued answer makes it succeed.
    EXPECT_TRUE(document->SaveDocumentTo(target, 0, false, true));
    EXPECT_EQ(document->GetPathName(), other);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(DetectFileFormatForOpen(other), kFileKindDocument);
    EXPECT_EQ(FileBytes(target), before);
    // Write permission is given back so that the folder's contents can be deleted again.
    chmod(folder.c_str(), 0755);
    document->OnCloseDocument();
  }
}

}  // namespace
