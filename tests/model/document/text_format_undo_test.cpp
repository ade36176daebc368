// Undo and redo of a text's format requests through the document: every kind restores the value
// it changed, whatever width its cell has (byte, short, long, float or colour).
#include <gtest/gtest.h>

#include <memory>

#include "model/cells/objects/commands/command_history.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"

namespace {

// Every reader returns double, so one function pointer type fits all the cells. Bytes, shorts,
// 32-bit integers and floats convert to double exactly, so the values can be compared for
// equality.
double CharPos(CKVText& t) { return t.GetCharacterRow(0)->m_pos.GetValue(); }
double CharSize(CKVText& t) { return t.GetCharacterRow(0)->GetSize(); }
double CharLanguage(CKVText& t) { return t.GetCharacterRow(0)->GetCharSet(); }
double CharSpacing(CKVText& t) { return t.GetCharacterRow(0)->GetSpacing(); }
double CharStyle(CKVText& t) { return t.GetCharacterRow(0)->GetStyle(); }
double CharFont(CKVText& t) { return t.GetCharacterRow(0)->GetFaceIndex(); }
// The character and paragraph readers look at the first row of their kind, so a request has to
// reach the start of the text to be seen.
double ParaAlign(CKVText& t) { return t.GetParagraphRow(0)->m_hAlign.GetValue(); }
double ParaLeft(CKVText& t) { return t.GetParagraphRow(0)->m_leftIndent.GetValue(); }
double ParaLines(CKVText& t) { return t.GetParagraphRow(0)->m_lineSpacing.GetValue(); }
// These read the block's single format, which does not belong to any row.
double BlockAlign(CKVText& t) { return t.GetFormat().m_verticalAlign.GetValue(); }
double BlockTop(CKVText& t) { return t.GetFormat().m_topMargin.GetValue(); }
double BlockAlpha(CKVText& t) { return t.GetFormat().m_backgroundAlpha.GetValue(); }

// Chooses which of the three Apply functions receives the request.
enum class Family { kCharacter, kParagraph, kTextBlock };

struct UndoCase {
  const char* name;
  Family family;
  int32_t kind;
  // A case fills either this or doubleValue and leaves the other at zero. Both are copied into the
  // request.
  int32_t intValue;
  double doubleValue;
  // Reads the cell that the request is expected to change.
  double (*read)(CKVText&);
};

TEST(TextFormatUndo, EveryKindComesBackOnUndoAndGoesAgainOnRedo) {
  // The cases share one text and each ends with its change redone, so their order matters. The
  // size step starts from the 30 that the size case left behind.
  const UndoCase cases[] = {
      {"position", Family::kCharacter, CKVText::kCmdCharPos, 1, 0, CharPos},
      {"size", Family::kCharacter, CKVText::kCmdCharSize, 30, 0, CharSize},
      {"size step", Family::kCharacter, CKVText::kCmdCharSizeStep, 1, 0, CharSize},
      {"language", Family::kCharacter, CKVText::kCmdCharLanguage, 2, 0, CharLanguage},
      {"spacing", Family::kCharacter, CKVText::kCmdCharSpacing, 0, 1.5, CharSpacing},
      {"style bits", Family::kCharacter, CKVText::kCmdCharStyleBits, (1 << 16) | 1, 0, CharStyle},
      {"font", Family::kCharacter, CKVText::kCmdCharFont, 3, 0, CharFont},
      {"alignment", Family::kParagraph, CKVText::kCmdParaHAlign, 2, 0, ParaAlign},
      {"left indent", Family::kParagraph, CKVText::kCmdParaLeftInd, 0, 12.5, ParaLeft},
      {"line spacing", Family::kParagraph, CKVText::kCmdParaLineSpacing, 0, 4.0, ParaLines},
      {"vertical", Family::kTextBlock, CKVText::kCmdVerticalAlign, 2, 0, BlockAlign},
      {"top margin", Family::kTextBlock, CKVText::kCmdTopMargin, 0, 9.0, BlockTop},
      {"background alpha", Family::kTextBlock, CKVText::kCmdTextBkgndAlpha, 40, 0, BlockAlpha},
  };
  CKVDocument document;
  document.InitNewDocument();
  CKVPage* page = document.GetPageAt(0);
  auto owned = std::make_unique<CKVShape>(page);
  owned->SetId(document.NewObjectId());
  owned->GetWidthCell().SetDouble(100);
  owned->GetHeightCell().SetDouble(50);
  CKVShape* shape = owned.get();
  page->AppendPaint(std::move(owned));
  // This is the shape's own block. Undo and Redo are given no text, so the recorded commands have
  // to lead back to it.
  CKVText& text = *shape->GetTextBlock();
  ASSERT_TRUE(text.SetText(u"Valve", 5, nullptr));
  // Gives the size a known start of 10, which the size case then changes to 30. The null history
  // keeps this out of the steps.
  text.SetSizeRange(10, nullptr, 0, -1);
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew for each case, since earlier cases may have changed the same cell.
    const double before = c.read(text);
    KVTextFormatRequest request;
    request.kind = c.kind;
    request.end = -1;
    request.intValue = c.intValue;
    request.doubleValue = c.doubleValue;
    request.history = &document.GetHistory();
    // One user action per case makes one step, so a single Undo takes back exactly this request.
    document.BeginUserAction(true);
    switch (c.family) {
      case Family::kCharacter: text.ApplyCharFormat(request); break;
      case Family::kParagraph: text.ApplyRangeFormat(request); break;
      case Family::kTextBlock: text.ApplyTextBlockFormat(request); break;
    }
    document.EndUserAction(false);
    const double after = c.read(text);
    // Without a visible change the checks below would pass even if undo did nothing, so the test
    // stops here.
    ASSERT_NE(after, before);
    document.Undo();
    EXPECT_EQ(c.read(text), before);
    document.Redo();
    EXPECT_EQ(c.read(text), after);
  }
}

}  // namespace
