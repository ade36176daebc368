// The document manager: File New always makes a drawing, the walk visits every drawing document
// whatever template made it, and the autosave backs up only what changed.
#include "formats/registry/format_registry.h"
#include "model/document/document.h"
#include "storage/file_header.h"
#include "tests/documents/documents_test_support.h"

namespace {

// A document of another class, as a window kind without a drawing would have.
class PlainTextDocument : public CBaseDocument {};

class DocumentManagerTest : public DocumentsTest {
 protected:
  void AddPlainTemplate() {
    manager.AddDocTemplate(std::make_unique<CKVDocTemplate>(
        1, u"\nText\nText", "PlainTextDocument", [] { return std::make_unique<PlainTextDocument>(); },
        [this](CBaseDocument& document, CKVDocTemplate&) -> QWidget* {
          auto* view = new CBaseView;
          view->AttachToDocument(&document);
          return area->addSubWindow(view);
        }));
  }
};

TEST_F(DocumentManagerTest, FileNewMakesADrawingOfTheFirstTemplate) {
  CBaseDocument* made = manager.OnFileNew();
  auto* drawing = dynamic_cast<CKalvenDoc*>(made);
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(drawing->GetDocumentClassName(), std::string("CKalvenDoc"));
  EXPECT_EQ(drawing->GetDocTemplate(), manager.GetTemplates().front());
  EXPECT_EQ(manager.GetLastNewDocument(), drawing);
  EXPECT_TRUE(drawing->IsNewDocument());
  EXPECT_GT(drawing->GetModelDocument()->GetPageCount(), 0);
}

TEST_F(DocumentManagerTest, TheWalkVisitsEveryDrawingDocumentAndSkipsOthers) {
  EXPECT_EQ(manager.GetFirstKalvenDoc(), nullptr);
  EXPECT_EQ(manager.GetNextKalvenDoc(), nullptr);

  AddPlainTemplate();
  CKalvenDoc* first = NewDrawing();
  CBaseDocument* text = manager.GetTemplates().back()->OpenDocumentFile(nullptr, true);
  ASSERT_NE(text, nullptr);
  // A drawing shown in the script window's template is a drawing document too.
  auto* scriptWindow = dynamic_cast<CKalvenDoc*>(manager.GetTemplates()[5]->OpenDocumentFile(nullptr, true));
  ASSERT_NE(scriptWindow, nullptr);
  CKalvenDoc* second = NewDrawing();

  std::vector<CKalvenDoc*> walked;
  for (CKalvenDoc* document = manager.GetFirstKalvenDoc(); document != nullptr; document = manager.GetNextKalvenDoc()) {
    walked.push_back(document);
  }
  EXPECT_EQ(walked, (std::vector<CKalvenDoc*>{first, second, scriptWindow}));
  EXPECT_EQ(manager.GetNextKalvenDoc(), nullptr);

  // By index every document counts, whatever its class.
  EXPECT_EQ(manager.GetKalvenDocAt(0), first);
  EXPECT_EQ(manager.GetKalvenDocAt(1), second);
  EXPECT_EQ(manager.GetKalvenDocAt(2), scriptWindow);
  EXPECT_EQ(manager.GetKalvenDocAt(3), nullptr);  // the text document
  EXPECT_EQ(manager.GetKalvenDocAt(4), nullptr);
  EXPECT_EQ(manager.GetKalvenDocAt(-1), nullptr);
}

TEST_F(DocumentManagerTest, AutosaveBacksUpOnlyModifiedDrawingsAndLeavesThemAsTheyWere) {
  manager.SetBackupFolder(Folder() / "Backup");
  CKalvenDoc* changed = NewDrawing();
  CKalvenDoc* unchanged = NewDrawing();
  ASSERT_NE(changed, nullptr);
  ASSERT_NE(unchanged, nullptr);
  changed->SetModifiedFlag(true);

  EXPECT_TRUE(manager.AutoBackupAll());
  const std::filesystem::path backup = manager.BackupPathOf(*changed);
  EXPECT_EQ(DetectFileFormatForOpen(backup), kFileKindDocument);
  EXPECT_FALSE(std::filesystem::exists(manager.BackupPathOf(*unchanged)));
  EXPECT_TRUE(changed->IsModified());
  EXPECT_TRUE(changed->GetPathName().empty());
  EXPECT_TRUE(manager.GetListedDocuments().empty());

  manager.RemoveDocumentBackup(*changed);
  EXPECT_FALSE(std::filesystem::exists(backup));
}

}  // namespace
