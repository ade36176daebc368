// Autosave and recovery: copies replace each other whole, a failure is told once, running copies
// keep out of each other's backups, and a dead copy's backups come back as the documents they were.
#include <fstream>

#include "documents/autosave/backup_index.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "tests/documents/documents_test_support.h"

namespace {

// Checks the autosave index codec by itself, then drives whole document managers through a backup
// cycle over one data folder. A manager is started on the folder, its drawings get a known number
// of shapes, and AutoBackupAll writes the copies; a further manager started on the same folder
// plays the next run of the program and reports through OfferRestore what it took back. The shape
// count tells which content returned. Message boxes are answered by setting boxes.answer before
// the call that asks, and boxes.texts shows what the user was told.
TEST(BackupIndexTest, ReadsBackWhatItWroteAndRefusesDamage) {
  const std::vector<KVBackupIndexEntry> entries{{u"/b/run-1/plan.kvd", u"/home/u/plan.kvd"}, {u"/b/run-1/Drawing1.kvd", u"Drawing1"}};
  const std::string bytes = EncodeBackupIndex(entries);
  EXPECT_EQ(DecodeBackupIndex(bytes), entries);
  EXPECT_EQ(DecodeBackupIndex(EncodeBackupIndex({})), std::vector<KVBackupIndexEntry>{});

  // The byte cases follow the layout: a little-endian 32-bit entry count, then for a text a 32-bit
  // length in bytes and the bytes themselves. The odd-length case is count 1, length 1, the byte
  // 'a', length 0, which makes 4 + 4 + 1 + 4 = 13 bytes; a UTF-16 text cannot fill an odd number
  // of bytes. The sizes are passed explicitly because the literals contain zero bytes.
  const struct {
    const char* what;
    std::string bytes;
  } damaged[] = {
      {"empty", ""},
      {"cut in the count", bytes.substr(0, 3)},
      {"cut in a text", bytes.substr(0, bytes.size() - 1)},
      {"bytes after the last entry", bytes + "x"},
      {"a count far beyond the bytes", std::string("\xff\xff\xff\x7f", 4)},
      {"a text length beyond the bytes", std::string("\x01\0\0\0\xff\xff\xff\x7f", 8)},
      {"an odd text length", std::string("\x01\0\0\0\x01\0\0\0a\0\0\0\0", 13)},
  };
  // Damage gives nullopt, while an encoded empty list gives an empty vector, so a caller can tell
  // "nothing was backed up" from "the list cannot be read".
  for (const auto& item : damaged) EXPECT_EQ(DecodeBackupIndex(item.bytes), std::nullopt) << item.what;
}

class AutosaveTest : public DocumentsTest {
 protected:
  // Must stay in step with the "data" folder the tests pass to StartDocumentBackups.
  std::filesystem::path BackupFolder() const { return Folder() / "data" / "Backup"; }

  // The windows are plain views, enough for a document to be opened. The callback captures the
  // fixture for its area, so a manager registered with these factories must not create windows
  // after the fixture is gone.
  KVDocumentWindowFactories Factories() {
    KVDocumentWindowFactories factories;
    factories.drawing = [this](CBaseDocument& document, CKVDocTemplate&) -> QWidget* {
      auto* view = new CBaseView;
      view->AttachToDocument(&document);
      return area->addSubWindow(view);
    };
    factories.editGroup = factories.objectTable = factories.script = factories.drawing;
    return factories;
  }

  // Adds to what is there: a call with 3 and then one with 400 leaves 403 shapes. The pins lie 100
  // apart and the shapes are 80 wide, so neighbours do not overlap.
  static void AddShapes(CKalvenDoc& document, int count) {
    CKVDocument& model = document.Model();
    CKVPage* page = model.GetPageAt(0);
    for (int i = 0; i < count; ++i) {
      auto shape = std::make_unique<CKVShape>(page);
      shape->SetId(model.NewObjectId());
      CKVPlaceObject::Placement placement;
      placement.pinX = 100.0 * i, placement.pinY = 50, placement.width = 80, placement.height = 40;
      shape->SetPlacementDirect(placement);
      // The raw pointer is taken before the move, because Initialize runs once the page owns the
      // shape and the unique_ptr is empty by then.
      CKVShape* raw = shape.get();
      page->AppendPaint(std::move(shape));
      raw->Initialize();
    }
    document.SetModifiedFlag(true);
  }
  static int ShapeCount(CKalvenDoc& document) { return document.Model().GetPageAt(0)->GetPaintCount(); }

  // A copy of the program that autosaves a drawing of `shapes` shapes under the name and then
  // dies: nothing of it cleans up, and its lock goes with it.
  void RunCopyThatDies(const std::filesystem::path& path, int shapes) {
    CKalvenDocManager gone;
    RegisterDocumentTemplates(gone, Factories());
    gone.StartDocumentBackups(Folder() / "data");
    auto* document = dynamic_cast<CKalvenDoc*>(gone.OnFileNew());
    // A failed ASSERT leaves just this helper; the calling test goes on and fails later at its own
    // checks.
    ASSERT_NE(document, nullptr);
    if (!path.empty()) document->SetPathName(path, false);
    AddShapes(*document, shapes);
    ASSERT_TRUE(gone.AutoBackupAll());
    gone.CloseAllDocuments();  // no document tells the manager: as if the process were killed
  }

  // The count runs over the whole test, since its caller does not clear boxes.texts: 1 after the
  // first failure, 2 after the later one.
  size_t FailureMessages() const {
    return static_cast<size_t>(std::count_if(boxes.texts.begin(), boxes.texts.end(), [](const std::string& text) {
      return text.find("could not write these autosave copies") != std::string::npos;
    }));
  }
};

TEST_F(AutosaveTest, AFailedWriteKeepsTheLastWholeCopyAndIsToldOnceWhileItKeepsTrying) {
  manager.StartDocumentBackups(Folder() / "data");
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  AddShapes(*document, 3);
  ASSERT_TRUE(manager.AutoBackupAll());
  const std::filesystem::path copy = manager.BackupPathOf(*document);
  const std::vector<char> whole = FileBytes(copy);
  ASSERT_FALSE(whole.empty());

  AddShapes(*document, 400);
  {
    // The old content of 3 shapes would still fit in this limit, but the copy with 403 shapes does
    // not. The write therefore fails partway through real content rather than at its first byte.
    FileSizeLimit full(whole.size() + 16);
    EXPECT_FALSE(manager.AutoBackupAll());
    EXPECT_FALSE(manager.AutoBackupAll());
  }
  EXPECT_EQ(FileBytes(copy), whole);
  EXPECT_EQ(FailureMessages(), 1u);
  // No temporary file is left beside the copies.
  size_t files = 0;
  for (const auto& item : std::filesystem::directory_iterator(copy.parent_path())) files += item.is_regular_file();
  EXPECT_EQ(files, 3u) << "the copy, the index and the lock";

  // Trying again once there is room writes the new content; a later failure is told again.
  ASSERT_TRUE(manager.AutoBackupAll());
  EXPECT_NE(FileBytes(copy), whole);
  {
    // The successful backup in between ends the silence about failures, so this one is told
    // although the earlier one was told too.
    FileSizeLimit full(16);
    EXPECT_FALSE(manager.AutoBackupAll());
  }
  EXPECT_EQ(FailureMessages(), 2u);
}

TEST_F(AutosaveTest, ARunningCopysBackupsAreNeitherOfferedNorDeletedByAnother) {
  manager.StartDocumentBackups(Folder() / "data");
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  AddShapes(*document, 2);
  ASSERT_TRUE(manager.AutoBackupAll());
  const std::filesystem::path copy = manager.BackupPathOf(*document);

  CKalvenDocManager second;
  second.StartDocumentBackups(Folder() / "data");
  // No is the answer that deletes a dead run's backups. Were the second manager to take the live
  // folder for a dead one, the copy would be gone and the exists check below would fail.
  boxes.answer = kvplatform::kAnswerNo;
  EXPECT_EQ(second.OfferRestore(), 0);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
  EXPECT_TRUE(std::filesystem::exists(copy));
  // Closing the document removes its copy; the running copy itself leaves no backups.
  document->OnCloseDocument();
  manager.RemoveDocumentBackup(*document);
  EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(AutosaveTest, ADeadCopysBackupsAreOfferedAndOpenWholeUnderTheirFormerNames) {
  const std::filesystem::path saved = Folder() / "plans" / "rack.kvd";
  RunCopyThatDies(saved, 5);
  RunCopyThatDies({}, 2);

  boxes.answer = kvplatform::kAnswerYes;
  manager.StartDocumentBackups(Folder() / "data");
  // Two dead runs are covered by one question, and the result counts the documents brought back
  // from both.
  EXPECT_EQ(manager.OfferRestore(), 2);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "The last run of Kalvenstrom Wirelattice was unsuccessful. Do you wish to restore autosaved documents?");

  std::map<std::u16string, CKalvenDoc*> reopened;
  for (CKalvenDoc* d = manager.GetFirstKalvenDoc(); d != nullptr; d = manager.GetNextKalvenDoc()) reopened[d->GetTitle()] = d;
  ASSERT_EQ(reopened.size(), 2u);
  CKalvenDoc* rack = reopened[u"rack.kvd"];
  ASSERT_NE(rack, nullptr);
  EXPECT_EQ(rack->GetPathName(), saved);
  EXPECT_TRUE(rack->IsModified());
  EXPECT_EQ(ShapeCount(*rack), 5);
  // The title given to the unnamed drawing is not fixed here, so it is found as the one of the two
  // map entries that is not the rack.
  CKalvenDoc* untitled = reopened.begin()->second == rack ? std::next(reopened.begin())->second : reopened.begin()->second;
  EXPECT_TRUE(untitled->GetPathName().empty());
  EXPECT_TRUE(untitled->IsModified());
  EXPECT_EQ(ShapeCount(*untitled), 2);

  // The copies are this run's now: only its own folder is left, and the next autosave writes
  // them where they are.
  std::vector<std::filesystem::path> folders;
  for (const auto& item : std::filesystem::directory_iterator(BackupFolder())) folders.push_back(item.path());
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0], manager.GetSessionFolder());
  EXPECT_EQ(manager.BackupPathOf(*rack).parent_path(), manager.GetSessionFolder());
  EXPECT_TRUE(std::filesystem::exists(manager.BackupPathOf(*rack)));
}

TEST_F(AutosaveTest, AnsweringNoDeletesADeadCopysBackupsAndTheNextStartAsksNothing) {
  RunCopyThatDies({}, 1);
  boxes.answer = kvplatform::kAnswerNo;
  manager.StartDocumentBackups(Folder() / "data");
  EXPECT_EQ(manager.OfferRestore(), 0);
  EXPECT_EQ(boxes.texts.size(), 1u);
  // The folder is empty although this manager has started, so starting alone leaves no session
  // folder behind.
  EXPECT_TRUE(std::filesystem::is_empty(BackupFolder()));
  EXPECT_EQ(manager.OfferRestore(), 0);
  EXPECT_EQ(boxes.texts.size(), 1u);
}

TEST_F(AutosaveTest, AnIndexNamingNoFileIsSetAsideWithAMessageAndOddDocumentNamesStillRestore) {
  const struct {
    const char* what;
    std::u16string copyName;  // the copy's file name as the index gives it
    // The NUL case needs its length spelled out: 8 characters of "/home/u/", the NUL and 8 of
    // "plan.kvd" make 17. Without it the text would end at the NUL.
    std::u16string documentName;
    bool restores;
  } cases[] = {
      {"a copy path with a lone surrogate", u"pl\xDC00n.kvd", u"Drawing1", false},
      {"a document name whose file part starts with NUL", u"", std::u16string(u"/home/u/\0plan.kvd", 17), true},
      {"a document name with a lone surrogate", u"", u"/home/u/pl\xD800n.kvd", true},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.what);
    // Clearing the folder leaves one dead session per round, so the loop below cannot pick up the
    // folder of an earlier case.
    std::filesystem::remove_all(BackupFolder());
    boxes.texts.clear();
    RunCopyThatDies({}, 2);
    std::filesystem::path dead;
    for (const auto& folder : std::filesystem::directory_iterator(BackupFolder())) dead = folder.path();
    std::filesystem::path copy;
    for (const auto& file : std::filesystem::directory_iterator(dead)) {
      if (file.path().extension() == ".kvd") copy = file.path();
    }
    ASSERT_FALSE(copy.empty());
    // An empty copyName keeps the real path of the copy, so that just the document name is odd;
    // otherwise the index points at a name in the same folder that no file has.
    const std::u16string listed = item.copyName.empty() ? copy.u16string() : dead.u16string() + u"/" + item.copyName;
    const std::string index = EncodeBackupIndex({{listed, item.documentName}});
    // The stream is a temporary, closed at the end of this statement, so the replaced index is
    // complete on disk before the restorer starts.
    std::ofstream(dead / "bk_guard.kvg", std::ios::binary).write(index.data(), static_cast<std::streamsize>(index.size()));

    CKalvenDocManager restorer;
    RegisterDocumentTemplates(restorer, Factories());
    restorer.StartDocumentBackups(Folder() / "data");
    boxes.answer = kvplatform::kAnswerYes;
    EXPECT_EQ(restorer.OfferRestore(), item.restores ? 1 : 0);
    if (item.restores) {
      CKalvenDoc* document = restorer.GetFirstKalvenDoc();
      ASSERT_NE(document, nullptr);
      EXPECT_EQ(ShapeCount(*document), 2);
      EXPECT_TRUE(document->IsModified());
    } else {
      ASSERT_EQ(boxes.texts.size(), 1u);
      EXPECT_NE(boxes.texts[0].find("could not read the list of autosaved documents"), std::string::npos) << boxes.texts[0];
      // The copy is kept where the next start neither asks about it nor deletes it.
      const std::filesystem::path aside = BackupFolder() / ("set-aside-" + dead.filename().string());
      EXPECT_TRUE(std::filesystem::exists(aside / copy.filename()));
      EXPECT_EQ(restorer.OfferRestore(), 0);
      EXPECT_EQ(boxes.texts.size(), 1u);
    }
    restorer.CloseAllDocuments();
  }
}

}  // namespace
