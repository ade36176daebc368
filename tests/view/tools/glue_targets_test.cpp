// The glue rules of a dragged line end: a locked glue type of the end names the targets it takes,
// and a line lying wholly inside a shape never glues to it as a whole.
#include <memory>

#include "model/cells/formulas/formula.h"
#include "model/placed/end_points.h"
#include "tests/view/support/view_fixture.h"

namespace {

class GlueTargetsTest : public ViewTest {};

// A glue type the user locked: the cell's formula guards its value.
void LockGlueType(CKVByteProp& cell, uint8_t type) {
  cell.SetByte(type);
  cell.SetFormula(std::make_unique<KVFormula>()).SetFlag(kFormulaGuarded);
}

TEST_F(GlueTargetsTest, ALockedGlueTypeNamesTheTargetsADraggedEndTakes) {
  struct LockedTypeCase {
    const char* what;
    bool locked;
    uint8_t type;
    int32_t kind;   // what the target offers
    int32_t index;  // its connection point or side
    bool begin;     // which end is dragged
    bool glues;
  };
  const LockedTypeCase cases[] = {
      {"unlocked, whole shape", false, 0, kGlueWholeShape, 0, true, true},
      {"unset, connection point", true, kNoConnectType, kGlueConnectionPoint, 0, true, true},
      {"unset, whole shape", true, kNoConnectType, kGlueWholeShape, 0, true, false},
      {"0, connection point", true, 0, kGlueConnectionPoint, 0, true, false},
      {"0, side", true, 0, kGlueSide, kConnectTop, true, false},
      {"the right side, the right side", true, 3, kGlueSide, 3, true, true},
      {"the right side, the top", true, 3, kGlueSide, kConnectTop, true, false},
      {"another type, whole shape", true, 7, kGlueWholeShape, 0, true, true},
      {"the end's lock, not the begin's", true, 0, kGlueWholeShape, 0, false, false},
  };
  CKVShape* box = AddBox({1200, 300, 1600, 700});
  CKalvenView& view = OpenView();
  for (const LockedTypeCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKVShape* line = AddLine({300, 1500}, {900, 1500});
    line->EnsureGlueInfo(nullptr, std::make_unique<CKVGlueInfo>());
    ASSERT_NE(line->GetGlueInfo(), nullptr);
    CKVGlueInfo& info = *line->GetGlueInfo();
    if (c.locked) LockGlueType(c.begin ? info.connectTypeBegin : info.connectTypeEnd, c.type);
    view.EditPressPoint().object = line;
    KVGlueRequest target;
    target.kind = c.kind;
    target.index = c.index;
    target.target = box;
    EXPECT_EQ(view.MayGlueDraggedEnd(target, c.begin), c.glues);
  }
}

TEST_F(GlueTargetsTest, ALineInsideAShapeGluesToItsPointsButNotToTheWholeShape) {
  CKVShape* box = AddBox({1200, 300, 1600, 700});
  CKVShape* inside = AddLine({1300, 400}, {1500, 600});
  CKVShape* across = AddLine({1300, 400}, {1900, 600});
  CKalvenView& view = OpenView();
  KVGlueRequest whole;
  whole.kind = kGlueWholeShape;
  whole.target = box;
  KVGlueRequest point = whole;
  point.kind = kGlueConnectionPoint;
  view.EditPressPoint().object = inside;
  EXPECT_FALSE(view.MayGlueDraggedEnd(whole, false));
  EXPECT_TRUE(view.MayGlueDraggedEnd(point, false));
  view.EditPressPoint().object = across;
  EXPECT_TRUE(view.MayGlueDraggedEnd(whole, false));
}

}  // namespace
