// Formulas that read a row cell of a drawable keep reading that row once the document is saved
// and read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/cells/objects/commands/command.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "tests/support/document_bytes.h"

namespace {

class StoredRowReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallFormulaEngine(); }
  void TearDown() override { ResetFormulaEngine(); }

  RecordingFileHost host;
};

// The page takes ownership of the shape, so the raw pointer is taken before the move and is good
// only as long as the page keeps the shape.
CKVShape* AddRowReferenceShape(CKVDocument& document) {
  CKVPage& page = *document.GetPageAt(0);
  std::unique_ptr<CKVShape> owned =
      CKVShape::CreatePlainShape(page.GetOwnerInterface(), document.NewObjectId());
  CKVShape* shape = owned.get();
  page.AppendPaint(std::move(owned));
  shape->Initialize();
  CKVText* text = shape->GetTextBlock();
  text->SetTextDirect(u"abcdef", 6);
  int32_t last = 0;
  // Cuts the six characters at 3, so that "abc" and "def" get a character row each; the test
  // relies on this count of 2.
  text->SplitCharacterRows(3, 6, last, nullptr);
  return shape;
}

}  // namespace

TEST_F(StoredRowReferenceTest, ACharacterRowReferenceReadsTheSameRowAfterLoading) {
  CKVDocument document;
  document.InitNewDocument();
  CKVShape* shape = AddRowReferenceShape(document);
  CKVText* text = shape->GetTextBlock();
  ASSERT_EQ(text->GetCharacterRowCount(), 2);
  // Formulas count rows from 1 and GetCharacterRow from 0, so Alpha2 names row 1. Row 0 holds 10
  // so that a formula reading the wrong row would give 11 instead of 41.
  text->GetCharacterRow(0)->m_alpha.SetValue(10);
  const std::u16string formula = u"Char.Alpha2+1";
  ASSERT_TRUE(shape->SetFormula(nullptr, &shape->GetWidthCell(), kPropWidth, &formula, true));
  document.BeginUserAction(true);
  text->SetByteValue(&text->GetCharacterRow(1)->m_alpha, kPropCharAlpha, 40, nullptr, kCmdCellByte);
  document.EndUserAction(false);
  ASSERT_EQ(shape->GetWidthCell().GetDouble(), 41.0);

  CKVDocument loaded;
  ASSERT_TRUE(LoadDocumentFromBytes(SaveDocumentToBytes(document), loaded));
  CKVShape* read = loaded.GetPageAt(0)->GetPaintAt(0)->AsShape();
  ASSERT_NE(read, nullptr);
  CKVText* readText = read->GetTextBlock();
  ASSERT_EQ(readText->GetCharacterRowCount(), 2);
  // Right after loading, the width could show 41 merely because that value was stored. Changing
  // row 1 to 60 must bring 61, which takes a reference that follows the loaded row.
  loaded.BeginUserAction(true);
  readText->SetByteValue(&readText->GetCharacterRow(1)->m_alpha, kPropCharAlpha, 60, nullptr,
                         kCmdCellByte);
  loaded.EndUserAction(false);
  EXPECT_EQ(read->GetWidthCell().GetDouble(), 61.0);
}
