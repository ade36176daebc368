// Objects that arrive from a source drawn at another scale take the document's scale.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"

namespace {

struct DrawingScaleCase {
  double documentScale;
  double sourceScale;
  bool keepsScale;        // the shape's resize behaviour asks to keep its original scale
  double width;           // expected width of a shape 100 wide
  double connectionX;     // expected x of its connection point at local x 10
};

TEST(DrawingScaleTest, ObjectsFromAnotherScaleAreScaledByTheRatio) {
  const DrawingScaleCase cases[] = {
      {2.0, 1.0, false, 200.0, 20.0},
      {1.0, 4.0, false, 25.0, 2.5},
      {1.0, 1.0, false, 100.0, 10.0},   // same scale: nothing changes
      {2.0, 0.0, false, 100.0, 10.0},   // no scale given: nothing changes
      {2.0, 1.0, true, 100.0, 10.0},    // within the limit a shape that keeps its scale stays
      {10.0, 1.0, true, 1000.0, 100.0}, // beyond the limit it follows all the same
  };
  for (const DrawingScaleCase& c : cases) {
    CKVDocument document;
    document.InitNewDocument();
    if (c.documentScale != 1.0) { ASSERT_TRUE(document.SetDrawingScale(c.documentScale)); }
    CKVPage& page = *document.GetPageAt(0);
    auto owned = std::make_unique<CKVShape>(&page);
    owned->SetId(document.NewObjectId());
    CKVShape* shape = owned.get();
    page.AppendPaint(std::move(owned));
    shape->GetWidthCell().SetDouble(100.0);
    shape->GetHeightCell().SetDouble(50.0);
    shape->AddConnectionPoint(nullptr, {10.0, 0.0}, -1);
    if (c.keepsScale) shape->GetResizeBehaviourCell().SetByte(4);
    std::vector<CKVPaint*> objects{shape};
    document.ApplyDrawingScale(objects, c.sourceScale);
    EXPECT_DOUBLE_EQ(shape->GetWidthCell().GetDouble(), c.width) << c.documentScale << "/" << c.sourceScale;
    ASSERT_EQ(shape->GetConnectionPointCount(), 1);
    EXPECT_DOUBLE_EQ(shape->GetConnectionPoint(0)->x.GetDouble(), c.connectionX)
        << c.documentScale << "/" << c.sourceScale << " keeps " << c.keepsScale;
  }
}

}  // namespace
