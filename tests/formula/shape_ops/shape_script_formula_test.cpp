// The SHAPE members whose rules depend on formulas, groups, connectors and text, run as scripts
// against a real document with the formula engine installed.
#include <memory>
#include <string>

#include "formula/live/live_formula_context.h"
#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "tests/model/document/script_run_support.h"

namespace {

// Runs short scripts against shapes, groups and connectors on a real page and checks both what the
// script traces and what the model's cells hold afterwards. The engine is installed before the
// base fixture sets up, and the page is fetched after it, since the document has to exist by then.
// Add puts an object on the page or in a group, and RunOn binds the script variable s to a page
// member before the test's own lines run. Most tests write a property and read it back in the same
// script, so a refused write shows as the old value in the trace.
class ShapeScriptFormulaTest : public DocumentScriptRunTest {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    DocumentScriptRunTest::SetUp();
    page = document.GetPageAt(0);
  }

  // The container takes ownership, and the returned pointer stays usable while the object is in
  // it. The local pin is the centre: a shape of 80 by 40 pinned at (100, 100) covers x from 60 to
  // 140 and y from 80 to 120. The placement is set before the object is appended, and Initialize
  // runs once it has its container.
  template <class T = CKVShape>
  T* Add(CKVMasterGroup& container, KV_DPOINT pin, double width, double height,
         double angle = 0.0) {
    auto owned = std::make_unique<T>(&container);
    owned->SetId(document.NewObjectId());
    CKVPlaceObject::Placement placement;
    placement.pinX = pin.x;
    placement.pinY = pin.y;
    placement.width = width;
    placement.height = height;
    placement.angle = angle;
    placement.locPinX = width / 2;
    placement.locPinY = height / 2;
    owned->SetPlacementDirect(placement);
    T* raw = owned.get();
    container.AppendPaint(std::move(owned));
    raw->Initialize();
    return raw;
  }

  // The script sees `s`, the page's member with that 1-based position.
  ScriptRun RunOn(int32_t position, const std::string& body) {
    return Run("Dim s As SHAPE\nSet s = thisDoc.PAGE(1).SHAPE(" + std::to_string(position) + ")\n" +
               body);
  }

  CKVPage* page = nullptr;
};

// With the height at 40 the formula Height*2 gives 80. The script's 30 is refused without an
// error: the trace still reads 80 and the formula stays.
TEST_F(ShapeScriptFormulaTest, WidthFollowsOnlyFreeOrGeneratedFormulas) {
  CKVShape* shape = Add(*page, {100, 100}, 80, 40);
  const std::u16string userFormula = u"Height*2";
  ASSERT_TRUE(shape->SetFormula(nullptr, &shape->GetWidthCell(), kPropWidth, &userFormula, true));
  ScriptRun run = RunOn(1, "s.WIDTH = 30\nTrace s.WIDTH\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "80\n");
  EXPECT_TRUE(shape->GetWidthCell().HasFormula());

  shape->RemoveFormula(&shape->GetWidthCell(), kPropWidth, 0, nullptr);
  // A generated formula takes the place of the user's one, and now the same script line gets its
  // 30 through.
  shape->MakeRelativeFormula(&shape->GetWidthCell(), kPropWidth, false, nullptr);
  run = RunOn(1, "s.WIDTH = 30\nTrace s.WIDTH\n");
  EXPECT_EQ(run.trace, "30\n");
}

TEST_F(ShapeScriptFormulaTest, AUserFormulaThatReadsTheWrittenCellStaysAndFollows) {
  // Each script writes the cell that the formula reads, not the cell that holds it. Height 60
  // gives 60 * 3 = 180, width 120 gives 120 * 0.5 = 60, and width 150 gives 150 * 2 = 300.
  const struct {
    const char* script;
    KVPropertyId id;  // the cell with the formula
    std::u16string formula;
    double value;  // of that cell after the script
  } cases[] = {
      {"s.HEIGHT = 60", kPropWidth, u"Height*3", 180},
      {"s.WIDTH = 120", kPropHeight, u"Width*0.5", 60},
      {"s.WIDTH = 150", kPropGPinX, u"Width*2", 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    CKVShape* shape = Add(*page, {100, 100}, 80, 40);
    CKVDoubleProp& cell = c.id == kPropWidth ? shape->GetWidthCell()
                          : c.id == kPropHeight ? shape->GetHeightCell()
                                                : shape->GetPinXCell();
    ASSERT_TRUE(shape->SetFormula(nullptr, &cell, c.id, &c.formula, true));
    // Shapes of earlier cases stay on the page, so the paint count is the 1-based position of the
    // one just added.
    const ScriptRun run = RunOn(page->GetPaintCount(), std::string(c.script) + "\n");
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];
    EXPECT_EQ(cell.GetFormulaText(), c.formula);
    EXPECT_DOUBLE_EQ(cell.GetDouble(), c.value);
  }
}

TEST_F(ShapeScriptFormulaTest, GPinXMovesAlongTheTurnedGroupsAxis) {
  // A quarter turn makes the group's x axis run along the page's y axis, so a change of GPINX has
  // to show in y alone.
  CKVGroup* group = Add<CKVGroup>(*page, {200, 200}, 100, 100, KV_PI / 2);
  CKVShape* shape = Add(*group, {50, 50}, 20, 20);
  ASSERT_EQ(shape->GetParentOwner(), group);
  const KV_DPOINT before = shape->GetWorldPin();
  const ScriptRun run =
      Run("Dim g As SHAPE\nSet g = thisDoc.PAGE(1).SHAPE(1)\n"
          "Trace g.OBJTYPE & \" \" & g.SHAPESNUM\n"
          "Dim s As SHAPE\nSet s = g.SHAPE(1)\n"
          "s.GPINX = 60\nTrace s.GPINX\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "2 1\n60\n");
  const KV_DPOINT after = shape->GetWorldPin();
  // Ten units along the group's x axis, which points down the page.
  EXPECT_NEAR(after.x - before.x, 0, 1e-6);
  // The pin goes from 50 to 60 inside the group, a distance of 10. The absolute value leaves the
  // direction along y out of the check.
  EXPECT_NEAR(std::fabs(after.y - before.y), 10, 1e-6);
}

TEST_F(ShapeScriptFormulaTest, ALockedEndValueStaysPut) {
  CKVConnector* connector = CreateConnector(page, document.NewObjectId());
  connector->InitEndPoints(0, 0, 100, 50);
  const std::u16string locked = u"=50";
  CKVProperty* endY = &connector->GetEndPoints()->endY;
  ASSERT_TRUE(connector->SetFormula(nullptr, endY, kPropEndY, &locked, true));
  // Recalculating by hand makes the lock asserted below the result of the formula, whenever
  // SetFormula itself evaluates.
  endY->MarkStale();
  endY->Recalculate();
  ASSERT_TRUE(endY->IsValueLocked());
  // The lock belongs to the one cell: ENDY keeps its 50 while ENDX of the same connector takes
  // 120.
  const ScriptRun run = RunOn(1, "s.ENDY = 80\nTrace s.ENDY\ns.ENDX = 120\nTrace s.ENDX\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "50\n120\n");
}

TEST_F(ShapeScriptFormulaTest, TextRowsMergeAndTakeColours) {
  CKVShape* shape = Add(*page, {100, 100}, 80, 40);
  CKVText& text = *shape->GetTextBlock();
  const std::u16string words = u"one\ntwo";
  ASSERT_TRUE(text.SetText(words.data(), static_cast<int32_t>(words.size()), nullptr));
  // Two paragraphs: "one\n" and "two".
  if (text.GetParagraphRowCount() == 1) {
    // The first row is cut to four characters, line break included, before a row of three is
    // added, so that the counts add up to the seven characters of the text.
    text.SetParagraphCount(text.GetParagraphRow(0), 4, nullptr);
    auto second = std::make_unique<CKVParagraphRow>();
    second->SetValue(3);
    text.InsertParagraphRow(1, std::move(second), nullptr);
  }
  const int32_t paragraphs = text.GetParagraphRowCount();
  ASSERT_EQ(paragraphs, 2);
  // Index 1 finds the first paragraph and 99, past the end of the text, gives 0. REMOVEPARAGRAPH
  // counts from 1, so 0 is refused and 1 removes the first paragraph.
  const ScriptRun run = RunOn(
      1,
      "Trace s.TEXT\n"
      "Trace s.PARAGRAPHSNUM & \" \" & s.GETPARAGRAPHINDEX(1) & \" \" & s.GETPARAGRAPHINDEX(99)\n"
      "s.SETCHARCOLOR(1, 3, 255, 0, 0, -1, False)\n"
      "Trace s.REMOVEPARAGRAPH(0) & \" \" & s.REMOVEPARAGRAPH(1)\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  const std::string first = "one\ntwo\n" + std::to_string(paragraphs) + " 1 0\n";
  // The trace is checked in two pieces, so a wrong text or index is reported apart from a wrong
  // removal.
  ASSERT_EQ(run.trace.substr(0, first.size()), first);
  // The red value 255 sits in the lowest byte of the colour word.
  EXPECT_EQ(text.GetCharacterRow(0)->m_color.GetValue().GetWord(), 0x10000000u | 255u);
  // The first paragraph's characters go to the second, which is now the only one.
  EXPECT_EQ(run.trace.substr(first.size()), "0 1\n");
  // The remaining row covers 4 + 3 = 7 characters.
  EXPECT_EQ(text.GetParagraphRow(0)->GetCount(), 7);
}

}  // namespace
