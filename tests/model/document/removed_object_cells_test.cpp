// An object removed without a record gives up its cells in the change tracker: once it is
// destroyed, a cell made later at the same address must not inherit its entries.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/property.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/guide.h"

namespace {

// The kinds differ in what is handed to the document for removal: the shape and the guide are
// removed themselves, while the group member goes with its group.
enum class RemovedKind { kShape, kGroupMember, kGuide };

struct RemovedObjectCase {
  const char* what;
  RemovedKind kind;
};

void PrintTo(const RemovedObjectCase& c, std::ostream* out) { *out << c.what; }

class RemovedObjectCellsTest : public ::testing::TestWithParam<RemovedObjectCase> {
 protected:
  void SetUp() override {
    document.InitNewDocument();
    page = document.GetPageAt(0);
    kept = Shape(1);
  }
  // Inserts a new shape with the given id on the page and hands back a plain pointer. Ownership
  // moves into the document, so the pointer is good only until the shape is removed.
  CKVShape* Shape(int32_t id) {
    auto shape = std::make_unique<CKVShape>(page);
    shape->SetId(id);
    return static_cast<CKVShape*>(document.InsertPaint(std::move(shape), *page, -1, false));
  }
  CKVChangeTracker& tracker() { return *document.GetChangeTracker(); }

  CKVDocument document;
  CKVPage* page = nullptr;
  CKVShape* kept = nullptr;
};

TEST_P(RemovedObjectCellsTest, AnUnrecordedRemovalLeavesNothingOfItInTheTracker) {
  const RemovedObjectCase& c = GetParam();
  // Each case fills these three, so the dependency setup and the checks after the switch are the
  // same for every kind.
  CKVSIOwner* cellOwner = nullptr;
  CKVProperty* cell = nullptr;
  std::function<bool()> remove;
  switch (c.kind) {
    case RemovedKind::kShape: {
      CKVShape* shape = Shape(2);
      cellOwner = shape;
      cell = &shape->GetWidthCell();
      remove = [this, shape] { return document.RemovePaint(*shape, *page, false); };
      break;
    }
    case RemovedKind::kGroupMember: {
      CKVShape* member = Shape(2);
      std::vector<CKVPaint*> members{member};
      CKVGroup* group = document.GroupPaints(CKVGroup::CreateGroupAround(page, members), members,
                                             *page, -1, false, false);
      ASSERT_NE(group, nullptr);
      cellOwner = member;
      cell = &member->GetWidthCell();
      remove = [this, group] { return document.RemovePaint(*group, *page, false); };
      break;
    }
    case RemovedKind::kGuide: {
      CKVServiceObj* guide =
          document.InsertServiceObject(CreateGuideAt(page, 2, {10, 10}, 0.0), *page, -1, false);
      ASSERT_NE(guide, nullptr);
      cellOwner = guide;
      cell = guide->GetPropertyCellById(kPropGPinX, 0, 0);
      remove = [this, guide] { return document.RemoveServiceObject(*guide, *page, false); };
      break;
    }
  }
  // The guide's cell comes from a lookup by property id, which can yield null; stop here rather
  // than register a null cell.
  ASSERT_NE(cell, nullptr);
  SCOPED_TRACE(c.what);
  // The kept shape reads the cell, and the cell's formula reads the kept shape.
  tracker().AddDependency(cell, cellOwner, &kept->GetWidthCell(), kept);
  // The two calls cover both sides of an entry. The first makes an entry for the removed cell
  // itself; the second makes one for a kept cell whose only reader is the removed cell, so that
  // entry must vanish as well.
  tracker().AddDependency(&kept->GetHeightCell(), kept, cell, cellOwner);
  ASSERT_NE(tracker().FindEntry(cell), nullptr);

  document.BeginUserAction(true);
  EXPECT_TRUE(remove());
  document.EndUserAction(false);

  // Only compared as addresses: the removed cell is gone.
  EXPECT_EQ(tracker().FindEntry(cell), nullptr);
  EXPECT_EQ(tracker().FindEntry(&kept->GetHeightCell()), nullptr);
  EXPECT_EQ(tracker().GetEntryCount(), 0u);
  // With its last reader gone, the kept cell must also lose its own mark of being referenced, not
  // just its tracker entry.
  EXPECT_FALSE(kept->GetHeightCell().IsReferenced());
}

INSTANTIATE_TEST_SUITE_P(
    Objects, RemovedObjectCellsTest,
    ::testing::Values(RemovedObjectCase{"a shape", RemovedKind::kShape},
                      RemovedObjectCase{"a member of a removed group", RemovedKind::kGroupMember},
                      RemovedObjectCase{"a guide", RemovedKind::kGuide}),
    [](const ::testing::TestParamInfo<RemovedObjectCase>& info) {
      // GoogleTest allows no spaces in a parameter name, so the text in `what` cannot serve here;
      // it goes to the trace and the printed value instead.
      switch (info.param.kind) {
        case RemovedKind::kShape: return std::string("Shape");
        case RemovedKind::kGroupMember: return std::string("GroupMember");
        case RemovedKind::kGuide: return std::string("Guide");
      }
      // Reached only for a value outside the enumerators; it gives the lambda a result on every
      // path.
      return std::string();
    });

}  // namespace
