// The library of PowerPoint objects the build makes reads back as a native library with one
// master for each preset shape type, in type order, each drawn over its box by rows that follow
// the box's width and height.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/containers/library.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/shapes/shape.h"
#include "panels/library/library_files.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"
#include "shell/app_context.h"
#include "shell/message_box.h"
#include "tests/documents/documents_test_support.h"

#ifdef KV_BUILT_DATA_DIR
namespace {

// Opens the built PowerPoint object library and measures its masters, first as they lie in the
// library and then as copies placed on a page. The first test runs without the documents fixture,
// so it installs the formula engine and a silent message box factory itself and undoes both
// settings at the end. Both tests share one geometry check, which walks each row of a shape and
// compares the reach of its points with the shape's width and height. Without KV_BUILT_DATA_DIR
// none of this is compiled.
class PptObjectsSilentBoxes : public KVMessageBoxFactory {
 public:
  int ShowMessageBox(const KVMessageBoxRequest& request) override {
    // The text is kept so that a failed opening can be explained in the test output; the answer No
    // lets the code go on without a user.
    asked.push_back(request.text);
    return kvplatform::kAnswerNo;
  }
  std::vector<std::u16string> asked;
};

// Decides which checks a master gets: only an outline has its rows and connection points measured,
// the others are checked for their class or for being one-dimensional.
enum class PptObjectsKind { kOutline, kLine, kConnector, kRoutedConnector };

struct PptObjectsPoint {
  double x, y;  // fractions of the width and height
};

// The item is the position in the library and the type is the number in the prompt. They drift
// apart where type numbers are skipped: item 14 is type 15, and item 148 is type 202.
struct PptObjectsCase {
  int item;
  int type;
  const char16_t* name;
  PptObjectsKind kind;
  std::vector<PptObjectsPoint> dots;  // connection points of an outline
};

// Top, left, bottom, right. The order matters, because the points are compared index by index.
const std::vector<PptObjectsPoint> kPptObjectsSideMiddles = {{0.5, 0}, {0, 0.5}, {0.5, 1}, {1, 0.5}};

// Every row's end point (and a half ellipse's point on its far side) lies in the box and the
// rows reach all four sides; every coordinate follows the width or the height by formula.
void ExpectRowsFillTheBox(CKVShape& shape) {
  const double width = shape.GetWidthCell().GetDouble();
  const double height = shape.GetHeightCell().GetDouble();
  // Starting values far outside a drawing: a shape with no rows leaves them untouched and fails
  // the four checks at the end.
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (int32_t section = 0; section < shape.GetGeometryCount(); ++section) {
    const CKVGeometry& geometry = *shape.GetGeometry(section);
    for (int32_t row = 0; row < geometry.RowCount(); ++row) {
      // The end point alone is enough for straight rows, whose extremes lie at their ends.
      std::vector<KV_DPOINT> points{geometry.GetRow(row)->GetEndPoint()};
      // A half ellipse reaches its far side at its control point, which lies on it.
      if (auto* arc = dynamic_cast<CKVLineSegment*>(geometry.GetRow(row)); arc != nullptr && arc->GetKind() == kRowEllipseTo) {
        // The A and B cells hold the control point; without it a side touched only by the bulge of
        // an arc would seem not to be reached.
        points.push_back({arc->GetACell()->GetDouble(), arc->GetBCell()->GetDouble()});
      }
      for (const KV_DPOINT& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
      }
      // A cell with a bare value has no formula text and would not follow a resized box, even if
      // its present position is right.
      for (KVPropertyId id : {kPropGeometryX, kPropGeometryY}) {
        std::u16string formula;
        shape.GetFormulaTextById(formula, id, row, section);
        EXPECT_FALSE(formula.empty()) << "section " << section << " row " << row << " cell " << id;
      }
    }
  }
  // Both directions are covered: a point outside the box moves an extreme too far, and a side that
  // is not reached leaves it short.
  EXPECT_NEAR(left, 0.0, 1e-6);
  EXPECT_NEAR(top, 0.0, 1e-6);
  EXPECT_NEAR(right, width, 1e-6);
  EXPECT_NEAR(bottom, height, 1e-6);
}

TEST(PptObjectsLibraryTest, HoldsAMasterForEachPresetShapeTypeInTypeOrder) {
  InstallFormulaEngine();
  PptObjectsSilentBoxes boxes;
  SetMessageBoxFactory(&boxes);
  const std::u16string path = (std::filesystem::path(KV_BUILT_DATA_DIR) / "PptObjsII.kvl").u16string();
  {
    // This scope ends before the message box factory and the application context are reset, so the
    // library files are gone by then.
    CKVLibraryFiles files;
    CKVLibrary* library = files.OpenLibrary(path, true, false);
    // The first recorded message, if there is one, is added to the failure, since no box appears
    // on screen.
    ASSERT_NE(library, nullptr) << (boxes.asked.empty() ? std::string()
                                                        : kvplatform::Utf16ToUtf8String(boxes.asked[0]));
    // Items run from 0 to 148; the last case below uses item 148.
    ASSERT_EQ(library->GetMasterCount(), 149);
    const PptObjectsCase cases[] = {
        {0, 0, u"Not Primitive", PptObjectsKind::kOutline, kPptObjectsSideMiddles},
        {1, 1, u"Rectangle", PptObjectsKind::kOutline, kPptObjectsSideMiddles},
        {3, 3, u"Ellipse", PptObjectsKind::kOutline, kPptObjectsSideMiddles},
        {5, 5, u"Isosceles Triangle", PptObjectsKind::kOutline,
         {{0.5, 0}, {0.25, 0.5}, {0, 1}, {0.5, 1}, {1, 1}, {0.75, 0.5}}},
        {12, 12, u"Star", PptObjectsKind::kOutline, kPptObjectsSideMiddles},
        {13, 13, u"Right Arrow", PptObjectsKind::kOutline, {{0, 0.5}, {0.75, 0}, {1, 0.5}, {0.75, 1}}},
        {14, 15, u"Pentagon Arrow", PptObjectsKind::kOutline, {{0.375, 0}, {0, 0.5}, {0.375, 1}, {1, 0.5}}},
        {18, 20, u"Line", PptObjectsKind::kLine, {}},
        {22, 32, u"Straight Connector", PptObjectsKind::kConnector, {}},
        {23, 33, u"Elbow Connector 2", PptObjectsKind::kRoutedConnector, {}},
        {97, 109, u"Flowchart: Process", PptObjectsKind::kOutline, kPptObjectsSideMiddles},
        {98, 110, u"Flowchart: Decision", PptObjectsKind::kOutline, kPptObjectsSideMiddles},
        {123, 176, u"Flowchart: Alternate Process", PptObjectsKind::kOutline, kPptObjectsSideMiddles},
        {147, 200, u"Action Button: Movie", PptObjectsKind::kOutline, kPptObjectsSideMiddles},
        {148, 202, u"Text Box", PptObjectsKind::kOutline, kPptObjectsSideMiddles},
    };
    // Items 1 on stand for the preset types in increasing order, each named in its prompt.
    int previousType = 0;
    // Item 0 is left out because it stands for no preset type; its prompt is not checked here or
    // below.
    for (int32_t item = 1; item < library->GetMasterCount(); ++item) {
      const std::u16string& prompt = library->GetMaster(item)->GetDescription();
      const std::u16string lead = u"Preset shape type ";
      // Must stop the test on a mismatch: the next line cuts the prompt at this length, and
      // std::stoi throws when no number follows.
      ASSERT_EQ(prompt.substr(0, lead.size()), lead) << "item " << item;
      // std::stoi stops at the closing full stop, so "15." reads as 15.
      const int type = std::stoi(kvplatform::Utf16ToUtf8String(prompt.substr(lead.size())));
      // Strictly greater, so a repeated type fails as well as one out of order; gaps in the
      // numbers are allowed.
      EXPECT_GT(type, previousType) << "item " << item;
      previousType = type;
    }
    for (const PptObjectsCase& c : cases) {
      SCOPED_TRACE(kvplatform::Utf16ToUtf8String(c.name));
      const CKVMasterObject* master = library->GetMaster(c.item);
      ASSERT_NE(master, nullptr);
      EXPECT_EQ(master->GetName(), c.name);
      if (c.type != 0) {
        EXPECT_EQ(master->GetDescription(),
                  u"Preset shape type " + kvplatform::Utf8ToUtf16String(std::to_string(c.type)) + u".");
      }
      ASSERT_NE(master->GetContent(), nullptr);
      CKVPaint& content = *master->GetContent();
      switch (c.kind) {
        case PptObjectsKind::kLine:
          ASSERT_NE(content.AsShape(), nullptr);
          EXPECT_TRUE(content.IsOneDimensional());
          // Inside the switch, continue moves on to the next case of the loop, so lines and
          // connectors skip the outline checks; the break of kOutline leaves only the switch.
          continue;
        case PptObjectsKind::kConnector:
          EXPECT_NE(content.AsConnector(), nullptr);
          continue;
        case PptObjectsKind::kRoutedConnector:
          EXPECT_NE(content.AsSmartConnector(), nullptr);
          continue;
        case PptObjectsKind::kOutline:
          break;
      }
      CKVShape* shape = content.AsShape();
      ASSERT_NE(shape, nullptr);
      EXPECT_FALSE(content.IsOneDimensional());
      ASSERT_GE(shape->GetGeometryCount(), 1);
      ExpectRowsFillTheBox(*shape);
      const double width = content.GetWidthCell().GetDouble();
      const double height = content.GetHeightCell().GetDouble();
      // Asserted before the loop, which uses the same index for the expected points.
      ASSERT_EQ(content.GetConnectionPointCount(), static_cast<int32_t>(c.dots.size()));
      for (int32_t i = 0; i < content.GetConnectionPointCount(); ++i) {
        CKVConnectionRow& dot = *content.GetConnectionPoint(i);
        // The expected points are fractions: for the Right Arrow, point 1 at (0.75, 0) must lie
        // three quarters along the width, on the top edge.
        EXPECT_NEAR(dot.x.GetDouble(), c.dots[i].x * width, 1e-6) << "point " << i;
        EXPECT_NEAR(dot.y.GetDouble(), c.dots[i].y * height, 1e-6) << "point " << i;
        std::u16string formula;
        content.GetFormulaTextById(formula, kPropConnectX, i, 0);
        // The position alone could be right by a fixed number; the formula must name Width so that
        // the point moves with the box.
        EXPECT_NE(formula.find(u"Width"), std::u16string::npos) << "point " << i;
      }
    }
  }
  // A library that opened with a warning would pass the checks above, so silence is asserted
  // separately.
  EXPECT_TRUE(boxes.asked.empty());
  // The factory points at a local object and must be cleared before the test returns.
  SetMessageBoxFactory(nullptr);
  ResetAppContext();
}

class PptObjectsCopyTest : public DocumentsTest {};

// What the import does with a master: a copy placed over a shape's box, or along a line's ends.
TEST_F(PptObjectsCopyTest, CopiesFillTheBoxTheyArePlacedIn) {
  CKVLibraryFiles files;
  CKVLibrary* library =
      files.OpenLibrary((std::filesystem::path(KV_BUILT_DATA_DIR) / "PptObjsII.kvl").u16string(), false, false);
  ASSERT_NE(library, nullptr);
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  CKVDocument& model = document->Model();
  // The first page serves when the model has no active page.
  CKVPage& page = model.GetActivePage() != nullptr ? *model.GetActivePage() : *model.GetPageAt(0);
  // The box is 600 wide and 200 high, unequal on purpose of the checks: swapped width and height
  // would show.
  const KV_DPOINT a{100.0, 200.0}, b{700.0, 400.0};
  // The flag marks masters placed along a line from a to b; the others are stretched over the box
  // between the two points.
  struct Case {
    int item;
    bool line;
  } const cases[] = {{1, false}, {3, false}, {5, false}, {12, false}, {13, false}, {17, false},
                     {84, false}, {116, false}, {147, false}, {18, true}, {22, true}};
  for (const Case& c : cases) {
    const CKVMasterObject* master = library->GetMaster(c.item);
    ASSERT_NE(master, nullptr);
    SCOPED_TRACE(kvplatform::Utf16ToUtf8String(master->GetName()));
    CKVPaint* copy = page.DrawStamp(master->GetContent(), a, b);
    ASSERT_NE(copy, nullptr);
    if (c.line) {
      EXPECT_TRUE(copy->IsOneDimensional());
      // A line's width is its length: for 600 across and 200 down that is about 632.46, not 600.
      EXPECT_NEAR(copy->GetWidthCell().GetDouble(), std::hypot(b.x - a.x, b.y - a.y), 1e-6);
      continue;
    }
    EXPECT_NEAR(copy->GetWidthCell().GetDouble(), b.x - a.x, 1e-6);
    EXPECT_NEAR(copy->GetHeightCell().GetDouble(), b.y - a.y, 1e-6);
    ASSERT_NE(copy->AsShape(), nullptr);
    // The same check as on the master, now on the copy: rows holding fixed coordinates would keep
    // the master's size and miss the new sides.
    ExpectRowsFillTheBox(*copy->AsShape());
    // The connection points stay where they were on the master's box, in proportion.
    CKVPaint& content = *master->GetContent();
    // Equal counts are needed before the loop reads both shapes with one index.
    ASSERT_EQ(copy->GetConnectionPointCount(), content.GetConnectionPointCount());
    for (int32_t i = 0; i < copy->GetConnectionPointCount(); ++i) {
      const CKVConnectionRow& from = *content.GetConnectionPoint(i);
      const CKVConnectionRow& to = *copy->GetConnectionPoint(i);
      // The master's position is turned into a fraction and scaled to the new box: the triangle's
      // point at a quarter of the width and half the height must land at 150 and 100.
      EXPECT_NEAR(to.x.GetDouble(), from.x.GetDouble() / content.GetWidthCell().GetDouble() * (b.x - a.x), 1e-6);
      EXPECT_NEAR(to.y.GetDouble(), from.y.GetDouble() / content.GetHeightCell().GetDouble() * (b.y - a.y), 1e-6);
    }
  }
}

}  // namespace
#endif
