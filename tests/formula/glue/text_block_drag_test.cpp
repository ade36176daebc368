// Drags of a drawable's text block through the drawable: modes 1, 5, 7 and 9 move, re-pin,
// rotate and resize the text box inside its shape, leave the shape alone and undo in one step.
#include "glue_fixture.h"

#include <cmath>

#include "model/base/geometry/plane_geometry.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"

namespace {

// Drags one 100 by 50 shape pinned at (50, 25) and reads the result from its text block's cells.
// TextDrag runs the begin, the steps and the end inside one user action, so a single Undo has to
// take back the whole drag. The text pin is measured in the shape's own coordinates: it starts at
// (50, 25), the middle of the box, and stays put when the shape itself moves. ExpectShapeUntouched
// then tells a drag of the text from a drag of the shape.
class TextBlockDragTest : public GlueFixture {
 protected:
  void SetUp() override {
    GlueFixture::SetUp();
    box = Add(7, {50, 25}, 100, 50);
  }

  // One drag of `mode` through the shape, with the given steps, inside one user action.
  void TextDrag(int32_t mode, std::initializer_list<KV_DPOINT> steps, const KVResizeRequest* request = nullptr,
                const KV_DPOINT* centre = nullptr, double angle = 0.0) {
    // A failed ASSERT leaves only the lambda, so the two mode checks after the action still run.
    Act([&](CKVCommandHistory* h) {
      ASSERT_EQ(box->BeginDrag(h, mode, request, centre), 1);
      EXPECT_EQ(box->GetDragMode(), mode);
      for (KV_DPOINT step : steps) EXPECT_EQ(box->Drag(step, centre, angle, request), 1);
      EXPECT_EQ(box->EndDrag(nullptr, request), 1);
    });
    EXPECT_EQ(box->GetDragMode(), -1);
    EXPECT_EQ(box->GetTextBlock()->GetDragMode(), -1);
  }

  // Compares with the literals used in SetUp, so changing the box there means changing them here.
  void ExpectShapeUntouched() {
    EXPECT_POINT_NEAR(box->GetWorldPin(), Pt(50, 25));
    EXPECT_NEAR(box->GetWidthCell().GetDouble(), 100, 1e-9);
    EXPECT_NEAR(box->GetHeightCell().GetDouble(), 50, 1e-9);
    EXPECT_NEAR(box->GetAngleCell().GetDouble(), 0, 1e-9);
  }

  CKVText* Text() { return box->GetTextBlock(); }
  KV_DPOINT TextPin() { return Pt(Text()->GetPinXCell().GetDouble(), Text()->GetPinYCell().GetDouble()); }

  CKVShape* box = nullptr;
};

TEST_F(TextBlockDragTest, MoveCreatesTheTextBlockAndKeepsItRelative) {
  // FindTextBlock only looks, so this check must come before the first call of Text().
  ASSERT_EQ(box->FindTextBlock(), nullptr);
  TextDrag(1, {Pt(5, 5), Pt(5, 0)});
  // Steps of a move add up: (5, 5) and (5, 0) take the pin from (50, 25) to (60, 30), hence 60/100
  // and 30/50 in the formulas below.
  EXPECT_POINT_NEAR(TextPin(), Pt(60, 30));
  ExpectShapeUntouched();
  // The text pin follows the shape's size through generated formulas.
  EXPECT_EQ(TextOf(*Text(), Text()->GetPinXCell()), u"Width*0.6");
  EXPECT_EQ(TextOf(*Text(), Text()->GetPinYCell()), u"Height*0.6");
  ASSERT_TRUE(document.Undo());
  EXPECT_POINT_NEAR(TextPin(), Pt(50, 25));
  ASSERT_TRUE(document.Redo());
  EXPECT_POINT_NEAR(TextPin(), Pt(60, 30));
}

TEST_F(TextBlockDragTest, PinHandleMovesTheTextCentreNotTheTextBox) {
  Text();
  // Taken before the drag as the reference point. Pin and local pin both shift by (20, 10), which
  // cancels out and leaves the corner where it was.
  const KV_DPOINT corner = Text()->LocalToWorldPoint({0, 0});
  TextDrag(5, {Pt(20, 10)});
  EXPECT_POINT_NEAR(TextPin(), Pt(70, 35));
  EXPECT_POINT_NEAR(Pt(Text()->GetLocPinXCell().GetDouble(), Text()->GetLocPinYCell().GetDouble()), Pt(70, 35));
  EXPECT_POINT_NEAR(Text()->LocalToWorldPoint({0, 0}), corner);
  ExpectShapeUntouched();
  ASSERT_TRUE(document.Undo());
  EXPECT_POINT_NEAR(TextPin(), Pt(50, 25));
}

TEST_F(TextBlockDragTest, RotationTurnsOnlyTheTextBlock) {
  // The turn comes from the angle argument; the step itself is zero.
  TextDrag(7, {Pt(0, 0)}, nullptr, nullptr, KV_PI / 2);
  EXPECT_NEAR(Text()->GetAngleCell().GetDouble(), KV_PI / 2, 1e-9);
  ExpectShapeUntouched();
  ASSERT_TRUE(document.Undo());
  EXPECT_NEAR(Text()->GetAngleCell().GetDouble(), 0, 1e-9);
}

TEST_F(TextBlockDragTest, ResizeByASideHandleKeepsTheOppositeEdge) {
  Text();
  KVResizeRequest request{{1, 7}, 0, 100, 50};
  // Unlike a move, the two equal steps do not add up to 20. The left edge ends at 10 and the right
  // one stays at 100, giving width 90 and centre 55.
  TextDrag(9, {Pt(10, 0), Pt(10, 0)}, &request);
  EXPECT_NEAR(Text()->GetWidthCell().GetDouble(), 90, 1e-9);
  EXPECT_POINT_NEAR(TextPin(), Pt(55, 25));
  ExpectShapeUntouched();
  // The size is released as the text block's own width: a link to the shape's size.
  EXPECT_EQ(TextOf(*Text(), Text()->GetWidthCell()), u"_HYP(Width*0.9;Height*0.0)");
  ASSERT_TRUE(document.Undo());
  EXPECT_NEAR(Text()->GetWidthCell().GetDouble(), 100, 1e-9);
  EXPECT_POINT_NEAR(TextPin(), Pt(50, 25));
}

TEST_F(TextBlockDragTest, TheShapeKeepsTheOtherModes) {
  TextDrag(1, {Pt(5, 5)});
  Act([&](CKVCommandHistory* h) {
    ASSERT_EQ(box->BeginDrag(h, 0, nullptr, nullptr), 1);
    box->Drag({10, 0}, nullptr, 0.0, nullptr);
    EXPECT_EQ(box->EndDrag(nullptr, nullptr), 1);
  });
  EXPECT_POINT_NEAR(box->GetWorldPin(), Pt(60, 25));
  // Still the (55, 30) of the text drag: moving the shape by 10 changes its world pin, not a pin
  // relative to it.
  EXPECT_POINT_NEAR(TextPin(), Pt(55, 30));
}

TEST_F(TextBlockDragTest, ARefusedTextDragStillEndsTheMode) {
  Protect(*Text(), Text()->GetAngleCell(), u"0");
  // Begin answers 0 but the mode is set all the same, so the caller still has to end the drag.
  // Steps in between answer 1 and leave the angle alone.
  EXPECT_EQ(box->BeginDrag(nullptr, 7, nullptr, nullptr), 0);
  EXPECT_EQ(box->GetDragMode(), 7);
  EXPECT_EQ(box->Drag({0, 0}, nullptr, 1.0, nullptr), 1);
  EXPECT_NEAR(Text()->GetAngleCell().GetDouble(), 0, 1e-9);
  box->EndDrag(nullptr, nullptr);
  EXPECT_EQ(box->GetDragMode(), -1);
}

}  // namespace
