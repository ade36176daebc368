// Glue from a Visio drawing's Connects: part codes from cell names, and the formulas that glue
// a connector's ends and control points to a target's connection points.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "formats/visio/visio_connects.h"
#include "model/connectors/connector.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/placed/end_points.h"
#include "platform/text_encoding.h"
#include "visio_text_fixture.h"

namespace {

// The same cell name and part code are read twice, once for the connector's side (from) and once
// for the target's (to), because a name may mean something on one side only.
struct PartCase {
  const char* cell;
  int32_t part;
  int32_t from;
  int32_t to;
};

// A positive part code is kept even when the name is empty; 0 and -1 count as missing and the name
// decides. Rows count from 1 in names and from 100 in codes, so Controls.X2 gives 101 and
// Connections.X3 gives 102, whichever axis is named. A row number too large for the type stops at
// INT32_MAX, and a name without a proper number gives 0.
TEST(VisioConnectParts, CodesComeFromCellNamesWhenMissing) {
  const std::vector<PartCase> cases = {
      {"", 9, 9, 9},
      {"EndX", 12, 12, 12},
      {"BeginX", 0, 9, 9},
      {"beginy", -1, 9, 9},
      {"EndX", 0, 12, 12},
      {"Controls.X2", 0, 101, 0},
      {"controls.y1", 0, 100, 0},
      {"Connections.X3", 0, 0, 102},
      {"Connections.Y1", -1, -1, 100},
      {"PinX", 0, 0, 0},
      {"Controls.X", 0, 0, 0},
      {"Controls.Xa", 0, 0, 0},
      {"Controls.X99999999999", 0, INT32_MAX, 0},
      {"Connections.Y99999999999", 0, 0, INT32_MAX},
      // The connection row comes first on the target's side, the end first on the connector's.
      {"Connections.X2.BeginX", 0, 9, 100 + 1},
      {"", 0, 0, 0},
  };
  for (const PartCase& part : cases) {
    SCOPED_TRACE(part.cell);
    // Widens the ASCII name unit by unit, taking its length from char_traits so that the empty
    // name works too.
    const std::u16string cell(part.cell, part.cell + std::char_traits<char>::length(part.cell));
    EXPECT_EQ(VisioFromPart(cell, part.part), part.from);
    EXPECT_EQ(VisioToPart(cell, part.part), part.to);
  }
}

// Gives each test a target and a connector that are not glued yet. Tests that loop over cases call
// Build again for each one, since glue and added points would otherwise carry over.
class VisioConnectTest : public VisioTextTest {
 protected:
  void SetUp() override {
    VisioTextTest::SetUp();
    Build();
  }

  // A fresh target with one connection point and a connector beside it.
  void Build() {
    // Clearing the warnings lets a case count only its own.
    warnings.lines.clear();
    NewText();
    target = &Shape();
    // The pin (1000, 500) with a local pin of (200, 100) puts the corner of this 400 by 200 box at
    // (800, 400). The point added next, (800, 500), is thus the middle of its left edge.
    target->SetPlacementDirect({1000, 500, 400, 200, 0, 200, 100, false, false});
    target->AddConnectionPoint(nullptr, {800, 500}, -1);
    CKVPage* page = target->GetPage();
    auto owned = std::make_unique<CKVConnector>(page);
    owned->SetId(NewObjectId());
    // The plain pointer has to be taken before the page takes the connector over, because owned no
    // longer refers to it afterwards.
    connector = owned.get();
    page->AppendPaint(std::move(owned));
    connector->Initialize();
    // The tests rely on these ends: the begin at (100, 100) and the end at (700, 300) lie outside
    // the target, so a point made there has negative coordinates.
    connector->InitEndPoints(100, 100, 700, 300);
  }

  // Returns the formula as text so that a test can search it for the target's reference without
  // fixing the rest of its wording.
  std::u16string FormulaOf(CKVSIOwner& owner, CKVProperty& cell) {
    std::u16string text;
    owner.GetCellFormulaText(&cell, text);
    return text;
  }
  std::u16string Id(CKVIdObj& object) { return u"ShapeID" + Number(object.GetId()); }
  static std::u16string Number(int32_t n) {
    const std::string text = std::to_string(n);
    return std::u16string(text.begin(), text.end());
  }

  // Neither pointer owns its object, and each Build sets both anew, so a reference taken before a
  // Build does not belong to the current pair.
  CKVShape* target = nullptr;
  CKVConnector* connector = nullptr;
};

TEST_F(VisioConnectTest, AnEndGluesToAConnectionPoint) {
  struct Case {
    const char* name;
    int32_t fromPart;
    bool begin;
  };
  // Codes 7 and 10 must act like the named begin and end parts. The 100 passed as the target's
  // part is its first connection point, which the formula names as Connect.X1.
  for (const Case& glue : std::vector<Case>{{"begin", kVisioPartBegin, true},
                                            {"end", kVisioPartEnd, false},
                                            {"begin by 7", 7, true},
                                            {"end by 10", 10, false}}) {
    SCOPED_TRACE(glue.name);
    Build();
    ASSERT_TRUE(GlueVisioConnect(*connector, *target, glue.fromPart, 100, warnings));
    CKVEndPoints& ends = *connector->GetEndPoints();
    CKVDoubleProp& glued = glue.begin ? ends.beginX : ends.endX;
    CKVDoubleProp& free = glue.begin ? ends.endX : ends.beginX;
    const std::u16string formula = FormulaOf(*connector, glued);
    EXPECT_NE(formula.find(Id(*target) + u".Connect.X1"), std::u16string::npos)
        << kvplatform::Utf16ToUtf8String(formula);
    // Gluing one end must leave the other without a formula, and as the point already exists the
    // target still has only one.
    EXPECT_FALSE(free.HasFormula());
    EXPECT_EQ(glue.begin ? connector->GetBeginGlueKind() : connector->GetEndGlueKind(), 2);
    EXPECT_EQ(target->GetConnectionPointCount(), 1);
    EXPECT_TRUE(warnings.lines.empty());
  }
}

// Glue to the shape as a whole becomes glue to a point made where the connector touches it.
TEST_F(VisioConnectTest, WholeShapeGlueMakesAPointWhereTheEndIs) {
  // A target part of 3 stands for the whole shape. The end (700, 300) less the corner (800, 400)
  // gives the new point (-100, -100).
  ASSERT_TRUE(GlueVisioConnect(*connector, *target, kVisioPartEnd, 3, warnings));
  ASSERT_EQ(target->GetConnectionPointCount(), 2);
  CKVConnectionRow* made = target->GetConnectionPoint(1);
  // The end (700, 300) in the target's frame, whose corner is at (800, 400).
  EXPECT_DOUBLE_EQ(made->x.GetDouble(), -100.0);
  EXPECT_DOUBLE_EQ(made->y.GetDouble(), -100.0);
  EXPECT_EQ(connector->GetEndGlueKind(), 2);
  // Connection points are numbered from 1 here but indexed from 0 in GetConnectionPoint, so the
  // row at index 1 is point 2.
  EXPECT_EQ(connector->GetEndConnectionPoint(), 2);
  // The second glue makes a point of its own and does not reuse the first. Its x is the begin's
  // 100 - 800 = -700.
  ASSERT_TRUE(GlueVisioConnect(*connector, *target, kVisioPartBegin, 3, warnings));
  EXPECT_EQ(target->GetConnectionPointCount(), 3);
  EXPECT_EQ(connector->GetBeginConnectionPoint(), 3);
  EXPECT_DOUBLE_EQ(target->GetConnectionPoint(2)->x.GetDouble(), -700.0);
}

TEST_F(VisioConnectTest, AControlPointGluesToAConnectionPoint) {
  // Two control points are needed to show that X2 picks the second row, index 1, and leaves the
  // first without a formula. Naming only the X cell still glues both x and y.
  connector->AddControlRowAt(nullptr, {110, 120}, -1);
  connector->AddControlRowAt(nullptr, {130, 140}, -1);
  ASSERT_TRUE(GlueVisioConnect(*connector, *target, VisioFromPart(u"Controls.X2", 0),
                               VisioToPart(u"Connections.X1", 0), warnings));
  CKVControlRow* control = connector->GetControl(1);
  EXPECT_NE(FormulaOf(*connector, control->x).find(Id(*target)), std::u16string::npos);
  EXPECT_NE(FormulaOf(*connector, control->y).find(Id(*target)), std::u16string::npos);
  EXPECT_EQ(FormulaOf(*connector, connector->GetControl(0)->x).find(Id(*target)),
            std::u16string::npos);
  EXPECT_FALSE(connector->GetEndPoints()->beginX.HasFormula());
}

// What a damaged drawing names glues nothing and adds no point.
TEST_F(VisioConnectTest, PartsTheShapesLackGlueNothing) {
  struct Case {
    const char* name;
    int32_t fromPart;
    int32_t toPart;
    size_t warnings;
  };
  // A part code that names a row the shape lacks costs one warning, while a code with no glue
  // meaning is passed over silently. The huge control point is paired with the whole shape to show
  // that a refused connector side leaves no new point behind on the target.
  const std::vector<Case> cases = {
      {"a connection point the target lacks", kVisioPartEnd, 101, 1},
      {"a huge connection point", kVisioPartEnd, INT32_MAX, 1},
      {"a control point the connector lacks", 100, 100, 1},
      {"a huge control point", INT32_MAX, 3, 1},
      {"a part that glues nothing", 3, 100, 0},
      {"no part", -1, -1, 0},
  };
  for (const Case& glue : cases) {
    SCOPED_TRACE(glue.name);
    Build();
    EXPECT_FALSE(GlueVisioConnect(*connector, *target, glue.fromPart, glue.toPart, warnings));
    EXPECT_EQ(target->GetConnectionPointCount(), 1);
    EXPECT_FALSE(connector->GetEndPoints()->endX.HasFormula());
    EXPECT_FALSE(connector->GetEndPoints()->beginX.HasFormula());
    EXPECT_EQ(warnings.lines.size(), glue.warnings);
  }
}

// A box has no ends to glue, and a connector cannot be glued to itself. Both calls ask for
// whole-shape glue, so the unchanged point count shows that the box was refused before a point was
// made.
TEST_F(VisioConnectTest, OnlyALineGluesItsEnds) {
  NewText();
  CKVShape& box = Shape();
  EXPECT_FALSE(GlueVisioConnect(box, *target, kVisioPartBegin, 3, warnings));
  EXPECT_EQ(target->GetConnectionPointCount(), 1);
  EXPECT_FALSE(GlueVisioConnect(*connector, *connector, kVisioPartBegin, 3, warnings));
  EXPECT_FALSE(connector->GetEndPoints()->beginX.HasFormula());
}

}  // namespace
