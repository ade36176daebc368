// Pasted drawables taken back by Undo: the change tracker lets go of everything they held, so
// pasting and undoing again and again never reaches a drawable that is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../fake_model.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"

namespace {

class PasteUndoTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallFormulaEngine(); }

  // A text pasted as a shape, the way the view pastes it: the text goes in before the shape enters
  // the page, then the frame is fitted to the text, all in one user action.
  void PasteTextShape(const std::u16string& text, KV_DPOINT at, bool fit) {
    std::unique_ptr<CKVShape> shape =
        CKVShape::CreateShapeWithGeometry(document.page, document.NewObjectId(), at, 500.0, 100.0);
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(shape->GetTextBlock(), nullptr);
    ASSERT_TRUE(shape->GetTextBlock()->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr));
    document.BeginUserAction(true);
    CKVPaint* placed = document.InsertPaint(std::move(shape), *document.page, -1, true);
    ASSERT_NE(placed, nullptr);
    if (fit) placed->AutoFitText(&document.GetHistory());
    document.EndUserAction(true);
  }

  FakeDocument document;
};

TEST_F(PasteUndoTest, PastedTextShapesUndoneOneAfterAnotherLeaveNothingBehind) {
  struct PasteRound {
    const char16_t* label;
    bool fit;
    bool redo;
  };
  const PasteRound rounds[] = {
      {u"fitted", true, false}, {u"not fitted", false, false}, {u"fitted, redone", true, true},
      {u"fitted again", true, false}, {u"long text", true, false},
  };
  for (int repeat = 0; repeat < 2; ++repeat) {
    for (const PasteRound& round : rounds) {
      SCOPED_TRACE(static_cast<int>(&round - rounds));
      const int32_t before = document.page->GetPaintCount();
      PasteTextShape(std::u16string(round.label) + u" pasted text", {100.0 + repeat, 100.0}, round.fit);
      EXPECT_EQ(document.page->GetPaintCount(), before + 1);
      ASSERT_TRUE(document.Undo());
      EXPECT_EQ(document.page->GetPaintCount(), before);
      if (round.redo) {
        ASSERT_TRUE(document.Redo());
        ASSERT_TRUE(document.Undo());
      }
    }
  }
  // What the tracker still lists belongs to the page alone.
  for (const KVCellAndOwner& pending : document.GetChangeTracker()->GetPending()) {
    EXPECT_EQ(pending.owner, document.page);
  }
}

}  // namespace
