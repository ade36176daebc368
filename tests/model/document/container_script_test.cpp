/*
 * Runs short scripts against the first page of a document and compares the traced text, the
 * reported errors and the resulting model. A test usually prepares members in C++, runs a script
 * body in which pg is that page, and then looks at the containers directly. Scripts count members
 * from 1 while GetPaintAt counts from 0, and a script lookup that misses answers Nothing. The
 * script machine's frames, the preferences, the format finder and the document's view outlive a
 * single run, so a test that changes one of them puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/document/containers/containers.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/guide.h"
#include "model/cells/objects/kind.h"
#include "model/base/model_context.h"
#include "model/base/number_text.h"
#include "model/base/preferences.h"
#include "model/document/view.h"
#include "script/vm/script_machine.h"
#include "storage/file_header.h"
#include "script_run_support.h"

namespace {

// A shape whose own script can be marked as running.
class ScriptedShape : public CKVShape {
 public:
  using CKVShape::CKVShape;
  // Null until a test fills in the program, so a shape counts as having no script by default. A
  // test that pushes a frame for this same program makes the shape look busy to the removal calls.
  CBProgram* GetScriptProgram() override { return program.get(); }
  std::unique_ptr<CBProgram> program;
};

class ContainerScriptTest : public DocumentScriptRunTest {
 protected:
  // The base set-up runs first because the page is fetched from the document that the base class
  // holds.
  void SetUp() override {
    DocumentScriptRunTest::SetUp();
    page = document.GetPageAt(0);
  }
  // The raw pointer is taken before the move, which leaves the local owner empty. From then on the
  // container owns the shape, and the returned pointer is valid only while the shape stays alive
  // there or elsewhere.
  ScriptedShape* AddShape(CKVMasterGroup& container) {
    auto shape = std::make_unique<ScriptedShape>(&container);
    shape->SetId(document.NewObjectId());
    ScriptedShape* added = shape.get();
    container.AppendPaint(std::move(shape));
    return added;
  }
  // Ids are compared by value, so an expected order can be written down even for members that a
  // script has since moved.
  std::vector<int32_t> Ids(CKVMasterGroup& container) {
    std::vector<int32_t> ids;
    for (const auto& child : container.Children()) ids.push_back(child->GetId());
    return ids;
  }
  // Puts pg in front of the body. PAGE(1) in the script is the page that C++ reaches with
  // GetPageAt(0), so both sides see the same members.
  ScriptRun RunOnPage(const std::string& body) {
    return Run("Dim pg As PAGE\nSet pg = thisDoc.PAGE(1)\n" + body);
  }

  CKVPage* page = nullptr;
};

TEST_F(ContainerScriptTest, MembersAreFoundAndRemovedByOneBasedIndexAndId) {
  AddShape(*page);
  CKVPaint* second = AddShape(*page);
  AddShape(*page);
  const std::string secondId = std::to_string(second->GetId());
  // Three members make 0 and 4 the indexes just outside the range and 3 the last valid one. The
  // removal calls answer how many members remain, not whether something was removed: the two
  // misses leave 3, the id removes one and leaves 2, the same id again finds nothing and still
  // says 2, and index 1 leaves 1. With no service objects on the page, the last call answers 0.
  const ScriptRun run = RunOnPage(
      "Trace (pg.SHAPE(0) Is Nothing) & \" \" & (pg.SHAPE(4) Is Nothing) & \" \" & (pg.SHAPE(3) Is Nothing)\n"
      "Trace pg.REMOVESHAPE(0) & \" \" & pg.REMOVESHAPE(4)\n"
      "Trace pg.SHAPEBYID(" + secondId + ") Is Nothing\n"
      "Trace pg.REMOVESHAPEBYID(" + secondId + ") & \" \" & pg.REMOVESHAPEBYID(" + secondId + ")\n"
      "Trace pg.REMOVESHAPE(1)\n"
      "Trace (pg.SERVOBJ(1) Is Nothing) & \" \" & pg.REMOVESERVOBJ(1)\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "TRUE TRUE FALSE\n3 3\nFALSE\n2 2\n1\nTRUE 0\n");
  EXPECT_EQ(document.FindObjectById(std::stoi(secondId)), nullptr);
}

TEST_F(ContainerScriptTest, ReorderingMovesMembersWithinTheList) {
  const int32_t a = AddShape(*page)->GetId();
  const int32_t b = AddShape(*page)->GetId();
  const int32_t c = AddShape(*page)->GetId();
  // A target past the end is clamped, so {a, b, c} becomes {b, c, a}. Moving member 2 onto itself
  // changes nothing and index 0 names no member; both answer FALSE.
  ScriptRun run = RunOnPage("Trace pg.REORDERSHAPE(1, 99) & \" \" & pg.REORDERSHAPE(2, 2) & \" \" & pg.REORDERSHAPE(0, 1)\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "TRUE FALSE FALSE\n");
  EXPECT_EQ(Ids(*page), (std::vector<int32_t>{b, c, a}));
  // The first id moves to the place held by the second: a goes to the front of {b, c, a}, which
  // gives {a, b, c}. An unknown target id answers FALSE and leaves the order alone.
  run = RunOnPage("Trace pg.REORDERSHAPEBYID(" + std::to_string(a) + ", " + std::to_string(b) +
                  ") & \" \" & pg.REORDERSHAPEBYID(" + std::to_string(a) + ", 9999)\n");
  EXPECT_EQ(run.trace, "TRUE FALSE\n");
  EXPECT_EQ(Ids(*page), (std::vector<int32_t>{a, b, c}));
}

TEST_F(ContainerScriptTest, RemoveAllLeavesMembersWhoseScriptRuns) {
  AddShape(*page);
  ScriptedShape* running = AddShape(*page);
  running->program = std::make_unique<CBProgram>(nullptr, nullptr, 16, 32);
  // Its program executes below the page script's call, as when its own script called the page.
  GetScriptMachine().PushProgramFrame(running->program.get());
  // When the last line runs, the page holds a plain shape, the running shape and the new group.
  // Only the one whose program has a frame on the machine stays, so it ends up at index 0.
  const ScriptRun run = RunOnPage(
      "Dim g\n"
      "Set g = pg.DRAWGROUP(10, 10, 30, 20)\n"
      "Trace g Is Nothing\n"
      "pg.REMOVEALLSHAPES()\n");
  // The frame was pushed with a raw pointer to a program that the shape owns, so it has to come
  // off while the shape still exists.
  GetScriptMachine().PopProgramFrame();
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "FALSE\n");
  ASSERT_EQ(page->GetPaintCount(), 1);
  EXPECT_EQ(page->GetPaintAt(0), running);
}

// A script that draws groups into groups, or moves a group into a deep one, stops with a run-time
// error at the deepest nesting the program keeps; what it made before stays.
TEST_F(ContainerScriptTest, ScriptsNestGroupsNoDeeperThanTheLimit) {
  const std::string limit = std::to_string(CKVMasterGroup::kMaxGroupNesting);
  const std::string refusal = "Groups cannot nest deeper than " + limit + " levels";
  // Each pass draws the next group into g, adds a rectangle after it and then steps down, so in
  // every level that got both, member 1 leads deeper and member 2 is the rectangle. The bound of
  // 4000 only has to exceed the limit, because the run-time error ends the loop. It strikes at
  // DRAWGROUP, which leaves the deepest group empty.
  ScriptRun run = RunOnPage(
      "Dim g As SHAPE, inner As SHAPE, i\n"
      "Set g = pg.DRAWGROUP(0, 0, 100, 100)\n"
      "For i = 2 To 4000\n"
      "  Set inner = g.DRAWGROUP(0, 0, 100, 100)\n"
      "  g.DRAWRECT(10, 10, 20, 20)\n"
      "  Set g = inner\n"
      "Next\n");
  ASSERT_EQ(run.errors.size(), 1u);
  EXPECT_NE(run.errors[0].find(refusal), std::string::npos) << run.errors[0];
  ASSERT_EQ(page->GetPaintCount(), 1);
  EXPECT_EQ(CKVMasterGroup::GroupLevelsOf(*page->GetPaintAt(0)), CKVMasterGroup::kMaxGroupNesting);

  // Two levels fit below the 48th group, three do not.
  run = RunOnPage(
      "Dim g As SHAPE, h As SHAPE, g2 As SHAPE, i\n"
      "Set g = pg.SHAPE(1)\n"
      "For i = 2 To 48\n"
      "  Set g = g.SHAPE(1)\n"
      "Next\n"
      "Set h = pg.DRAWGROUP(0, 0, 10, 10)\n"
      "h.DRAWGROUP(0, 0, 5, 5)\n"
      "thisDoc.MOVESHAPETOGROUP(h, g, 0, 0, 0)\n"
      "Trace g.SHAPESNUM\n"
      "Set h = pg.DRAWGROUP(0, 0, 10, 10)\n"
      "Set g2 = h.DRAWGROUP(0, 0, 5, 5)\n"
      "g2.DRAWGROUP(0, 0, 2, 2)\n"
      "thisDoc.MOVESHAPETOGROUP(h, g, 0, 0, 0)\n"
      "Trace \"moved\"\n");
  // The error ends the script at the second move, so the final Trace never runs and the trace
  // holds only the member count.
  ASSERT_EQ(run.errors.size(), 1u);
  EXPECT_NE(run.errors[0].find(refusal), std::string::npos) << run.errors[0];
  EXPECT_EQ(run.trace, "3\n");  // its next group, its rectangle and the moved group
  ASSERT_EQ(page->GetPaintCount(), 2);
  // The outer group counts as a level itself: h, g2 and the innermost group make 3. The refused
  // move leaves all of them on the page, after the first group.
  EXPECT_EQ(CKVMasterGroup::GroupLevelsOf(*page->GetPaintAt(1)), 3);
}

TEST_F(ContainerScriptTest, ADrawnGroupSpansItsCorners) {
  // The corners come in reverse order and are sorted first. X runs from 10 to 30, so the width is
  // 20 and the pin 20; y runs from 10 to 20, so the height is 10 and the pin 15.
  CKVGroup* group = page->DrawGroup({30, 20}, {10, 10});
  ASSERT_NE(group, nullptr);
  EXPECT_DOUBLE_EQ(group->GetPinXCell().GetDouble(), 20.0);
  EXPECT_DOUBLE_EQ(group->GetPinYCell().GetDouble(), 15.0);
  EXPECT_DOUBLE_EQ(group->GetWidthCell().GetDouble(), 20.0);
  EXPECT_DOUBLE_EQ(group->GetHeightCell().GetDouble(), 10.0);
  EXPECT_EQ(document.FindObjectById(group->GetId()), group);
  // A member group whose member's script runs stays with that member.
  ScriptedShape* inside = AddShape(*group);
  AddShape(*group);
  inside->program = std::make_unique<CBProgram>(nullptr, nullptr, 16, 32);
  GetScriptMachine().PushProgramFrame(inside->program.get());
  // RemoveShapeAt counts from 1 and returns the number of members left. The group cannot go while
  // a script inside it runs, but its idle member does, so the page still holds 1 and the group is
  // down from two members to one.
  EXPECT_EQ(page->RemoveShapeAt(1), 1);
  EXPECT_EQ(group->GetPaintCount(), 1);
  GetScriptMachine().PopProgramFrame();
  // With the frame gone, the same call takes the group together with its last member.
  EXPECT_EQ(page->RemoveShapeAt(1), 0);
}

TEST_F(ContainerScriptTest, DrawnRectangleEndsAtTheExactExtentOfItsCorners) {
  const ScriptRun run = RunOnPage(
      "Dim s\n"
      "Set s = pg.DRAWRECT(10, 10, 30, 20)\n"
      "Trace s Is Nothing\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "FALSE\n");
  ASSERT_EQ(page->GetPaintCount(), 1);
  CKVShape* shape = page->GetPaintAt(0)->AsShape();
  ASSERT_NE(shape, nullptr);
  // The extents are the corner differences, 30 - 10 and 20 - 10, and the pin is the middle of the
  // box, (20, 15).
  EXPECT_NEAR(shape->GetWidthCell().GetDouble(), 20.0, 1e-9);
  EXPECT_NEAR(shape->GetHeightCell().GetDouble(), 10.0, 1e-9);
  EXPECT_NEAR(shape->GetPinXCell().GetDouble(), 20.0, 1e-9);
  EXPECT_NEAR(shape->GetPinYCell().GetDouble(), 15.0, 1e-9);
}

TEST_F(ContainerScriptTest, DrawingWithDegenerateCornersFollowsEachFiguresRule) {
  // The rules differ by figure. A rectangle of zero width is still made; an oval is refused at
  // zero width but made at zero height; a line whose ends coincide and a sector whose first two
  // points coincide give Nothing. The width and height of a refused case are placeholders that are
  // not read.
  struct Case {
    const char* call;
    bool made;
    double width;
    double height;
  } cases[] = {
      {"DRAWRECT(10, 10, 10, 20)", true, 0.0, 10.0},
      {"DRAWOVAL(10, 10, 10, 20)", false, 0.0, 0.0},
      {"DRAWOVAL(10, 10, 20, 10)", true, 10.0, 0.0},
      {"DRAWLINE(5, 5, 5, 5)", false, 0.0, 0.0},
      {"DRAWSECTOR(5, 5, 5, 5, 9, 9)", false, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty page, so the member count shows what this one call drew.
    page->RemoveAllShapes();
    const ScriptRun run = RunOnPage(std::string("Trace pg.") + c.call + " Is Nothing\n");
    EXPECT_TRUE(run.errors.empty()) << c.call;
    EXPECT_EQ(run.trace, c.made ? "FALSE\n" : "TRUE\n") << c.call;
    ASSERT_EQ(page->GetPaintCount(), c.made ? 1 : 0) << c.call;
    // A refused case leaves the page empty, so there is no member to measure.
    if (!c.made) continue;
    EXPECT_NEAR(page->GetPaintAt(0)->GetWidthCell().GetDouble(), c.width, 1e-9) << c.call;
    EXPECT_NEAR(page->GetPaintAt(0)->GetHeightCell().GetDouble(), c.height, 1e-9) << c.call;
  }
}

TEST_F(ContainerScriptTest, AShapeUnderConstructionCollectsTheDrawnFigures) {
  // With no shape begun, ENDSHAPE and MOVETO both answer Nothing. Between BEGINSHAPE and ENDSHAPE
  // the drawing calls add to the open shape and return it, so r is s and no second member appears.
  // ENDSHAPE returns the shape once and closes it, so asking again gives Nothing.
  const ScriptRun run = RunOnPage(
      "Trace (pg.ENDSHAPE() Is Nothing) & \" \" & (pg.MOVETO(1, 1) Is Nothing)\n"
      "Dim s, r\n"
      "Set s = pg.BEGINSHAPE()\n"
      "s2 = pg.MOVETO(10, 10)\n"
      "Set r = pg.DRAWRECT(20, 20, 40, 30)\n"
      "Trace (r Is s) & \" \" & (pg.LINETO(50, 50) Is s) & \" \" & (pg.ENDSHAPE() Is s)\n"
      "Trace pg.ENDSHAPE() Is Nothing\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "TRUE TRUE\nTRUE TRUE TRUE\nTRUE\n");
  ASSERT_EQ(page->GetPaintCount(), 1);
  CKVShape* shape = page->GetPaintAt(0)->AsShape();
  ASSERT_NE(shape, nullptr);
  // The rectangle starts the shape's one section (where MOVETO put its start); LINETO goes on.
  ASSERT_EQ(shape->GetGeometryCount(), 1);
  // LINETO adds one row, which leaves five for the rectangle.
  EXPECT_EQ(shape->GetGeometry(0)->RowCount(), 6);
  // If the page kept its temporary shape, later drawing calls would go on adding to it instead of
  // making members of their own.
  EXPECT_EQ(page->GetTempShape(), nullptr);
}

TEST_F(ContainerScriptTest, GuidesAndConnectorsAreDrawnIntoTheContainer) {
  const ScriptRun run = RunOnPage(
      "Trace (pg.DRAWGUIDE(10, 20, 0) Is Nothing) & \" \" & (pg.DRAWCONNECTOR(0, 0, 50, 0) Is Nothing)"
      " & \" \" & (pg.DRAWSMARTCONNECTOR(0, 10, 50, 60) Is Nothing)\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "FALSE FALSE FALSE\n");
  // A guide is kept in the list of service objects, apart from the paints, so the two connectors
  // alone make up the paint count.
  EXPECT_EQ(page->GetServiceObjCount(), 1);
  ASSERT_EQ(page->GetPaintCount(), 2);
  for (const auto& connector : page->Children()) {
    EXPECT_EQ(document.FindObjectById(connector->GetId()), connector.get());
    EXPECT_TRUE(connector->IsOneDimensional());
  }
}

TEST_F(ContainerScriptTest, StampsCopyAShapeToAPointOrIntoABox) {
  // DROPSTAMP sets the copy's pin on the point and keeps the source's size. DRAWSTAMP fits the
  // copy to the box: from (200, 200) to (260, 240) the pin is (230, 220) and the size 60 by 40. A
  // source of Nothing adds no member, so the page ends with the original and two copies.
  const ScriptRun run = RunOnPage(
      "Dim s, c, d\n"
      "Set s = pg.DRAWRECT(10, 10, 30, 20)\n"
      "Set c = pg.DROPSTAMP(s, 100, 50)\n"
      "Set d = pg.DRAWSTAMP(s, 200, 200, 260, 240)\n"
      "Trace (c Is Nothing) & \" \" & (d Is Nothing) & \" \" & (pg.DROPSTAMP(Nothing, 1, 1) Is Nothing)\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "FALSE FALSE TRUE\n");
  ASSERT_EQ(page->GetPaintCount(), 3);
  CKVPaint* dropped = page->GetPaintAt(1);
  EXPECT_NE(dropped->GetId(), page->GetPaintAt(0)->GetId());
  EXPECT_NEAR(dropped->GetWorldPin().x, 100, 1e-9);
  EXPECT_NEAR(dropped->GetWorldPin().y, 50, 1e-9);
  EXPECT_NEAR(dropped->GetWidthCell().GetDouble(), 20, 1e-9);
  CKVPaint* drawn = page->GetPaintAt(2);
  EXPECT_NEAR(drawn->GetWorldPin().x, 230, 1e-9);
  EXPECT_NEAR(drawn->GetWorldPin().y, 220, 1e-9);
  EXPECT_NEAR(drawn->GetWidthCell().GetDouble(), 60, 1e-9);
  EXPECT_NEAR(drawn->GetHeightCell().GetDouble(), 40, 1e-9);
}

// A view whose selection the test sets.
class SelectingView : public CKVView {
 public:
  // Keeps a reference, so the document has to outlive the view.
  explicit SelectingView(CKVDocument& document) : m_document(document) {}
  CKVDocument* GetDocument() override { return &m_document; }
  std::vector<KVSelectionEntry>& GetSelectionList() override { return m_selection; }
  // The entry carries a borrowed pointer and duplicates are not filtered, so callers select each
  // live object once.
  void Select(CKVPaint* paint) {
    KVSelectionEntry entry;
    entry.object = paint;
    m_selection.push_back(entry);
  }

 private:
  CKVDocument& m_document;
  std::vector<KVSelectionEntry> m_selection;
};

TEST_F(ContainerScriptTest, TheSelectionOfTheFirstViewIsStampedAloneOrAsAGroup) {
  // One selected object is stamped as its own kind, while two are wrapped in a new group. Without
  // a view, or with nothing selected, the call answers Nothing. The first DRAWSTAMPSELECTION case
  // gives its corners in reverse and still expects the same box, centred on (230, 220).
  struct StampSelectionCase {
    const char* call;
    bool withView;
    int selected;
    int32_t kind;  // 0: Nothing
    KV_DPOINT pin;
    KV_DPOINT size;  // 0: not checked
  } cases[] = {
      {"DROPSTAMPSELECTION(100, 50)", false, 2, 0, {}, {}},
      {"DROPSTAMPSELECTION(100, 50)", true, 0, 0, {}, {}},
      {"DROPSTAMPSELECTION(100, 50)", true, 1, kKindShape, {100, 50}, {20, 10}},
      {"DROPSTAMPSELECTION(100, 50)", true, 2, kKindGroup, {100, 50}, {}},
      {"DRAWSTAMPSELECTION(260, 240, 200, 200)", true, 1, kKindShape, {230, 220}, {60, 40}},
      {"DRAWSTAMPSELECTION(200, 200, 260, 240)", true, 2, kKindGroup, {230, 220}, {60, 40}},
  };
  for (const StampSelectionCase& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " selected " + std::to_string(c.selected));
    page->RemoveAllShapes();
    // A new view for each pass starts with an empty selection, so no entry can point at shapes
    // that the call above removed.
    SelectingView view(document);
    document.view = c.withView ? &view : nullptr;
    CKVShape* first = page->DrawRect({10, 10}, {30, 20});
    CKVShape* second = page->DrawRect({40, 10}, {60, 30});
    if (c.selected >= 1) view.Select(first);
    if (c.selected >= 2) view.Select(second);
    const ScriptRun run = RunOnPage("Trace pg." + std::string(c.call) + " Is Nothing\n");
    // The view is a local of this pass, so the document has to drop it before the pass ends,
    // including by the continue below.
    document.view = nullptr;
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
    EXPECT_EQ(run.trace, c.kind == 0 ? "TRUE\n" : "FALSE\n");
    if (c.kind == 0) {
      EXPECT_EQ(page->GetPaintCount(), 2);
      continue;
    }
    // The originals stay where they were; the stamp comes last.
    ASSERT_EQ(page->GetPaintCount(), 3);
    EXPECT_EQ(page->GetPaintAt(0), first);
    EXPECT_NEAR(first->GetWorldPin().x, 20, 1e-9);
    CKVPaint* stamp = page->GetPaintAt(2);
    EXPECT_EQ(stamp->GetKindCode(), c.kind);
    EXPECT_NEAR(stamp->GetWorldPin().x, c.pin.x, 1e-9);
    EXPECT_NEAR(stamp->GetWorldPin().y, c.pin.y, 1e-9);
    if (c.size.x != 0) {
      EXPECT_NEAR(stamp->GetWidthCell().GetDouble(), c.size.x, 1e-9);
      EXPECT_NEAR(stamp->GetHeightCell().GetDouble(), c.size.y, 1e-9);
    }
    // Different ids show that the group holds copies and that the selected shapes were not moved
    // into it.
    if (CKVGroup* group = stamp->AsGroup()) {
      ASSERT_EQ(group->GetPaintCount(), 2);
      EXPECT_NE(group->GetPaintAt(0)->GetId(), first->GetId());
      EXPECT_NE(group->GetPaintAt(1)->GetId(), second->GetId());
    }
  }
}

TEST_F(ContainerScriptTest, AStampedCopyRunsItsOwnScriptWhenScriptsRunAutomatically) {
  // With the setting on, the copy's script runs as part of the stamping and widens the copy to 77
  // before the Trace line reads it. With it off, both widths stay at 20. The source stays at 20 in
  // both cases, because stamping does not run the original's script.
  struct StampScriptCase {
    uint8_t autoRun;
    const char* traced;
  } cases[] = {{1, "77 20\n"}, {0, "20 20\n"}};
  const std::string script = "THISSHAPE.WIDTH = 77\n";
  for (const StampScriptCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.autoRun));
    page->RemoveAllShapes();
    CKVShape* source = page->DrawRect({10, 10}, {30, 20});
    ASSERT_TRUE(source->CreateProgram(nullptr, 4, 4));
    // The text has to be in place before the stamp is made, since the copy takes its script from
    // the source.
    source->GetProgram()->MainModule().SetText(script.c_str(), static_cast<int32_t>(script.size()));
    CKVPreferences preferences;
    preferences.m_autoRunScripts = c.autoRun;
    const CKVPreferences* installed = ModelContext().preferences;
    // The context holds only a pointer, here to a local of this pass. The installed preferences go
    // back right after the run, before the checks, so that no later code reads a dead object.
    ModelContext().preferences = &preferences;
    const ScriptRun run = RunOnPage("Dim c As SHAPE\nSet c = pg.DROPSTAMP(pg.SHAPE(1), 100, 50)\n"
                                    "Trace c.WIDTH & \" \" & pg.SHAPE(1).WIDTH\n");
    ModelContext().preferences = installed;
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
    EXPECT_EQ(run.trace, c.traced);
  }
}

TEST_F(ContainerScriptTest, ADrawablesScriptLevelNamesTheDrawable) {
  CKVShape* shape = page->DrawRect({10, 10}, {30, 20});
  ASSERT_NE(shape, nullptr);
  EXPECT_FALSE(shape->CompileAndRun(nullptr, ScriptPermission::kAllowed));  // no program
  ASSERT_TRUE(shape->CreateProgram(nullptr, 4, 4));
  std::vector<std::u16string> reported;
  // A program without text is not an error: the call answers kNoSource and reports one warning,
  // which names the drawable by kind and id.
  EXPECT_EQ(shape->CompileScript([&](const std::u16string& text, const CBErrItem*) { reported.push_back(text); }),
            CBProgram::kNoSource);
  EXPECT_EQ(reported, (std::vector<std::u16string>{u"Warning: The Shape with ID=" +
                                                   FormatDecimalText(shape->GetId()) +
                                                   u" has empty KVBasic script Source."}));
  document.SetPathName(u"/plans/racks.kvd");
  // Of the document's path only the file name enters the title, so /plans/racks.kvd shows as
  // racks.kvd.
  EXPECT_EQ(shape->GetScriptTitle(), u"Shape - racks.kvd : " + shape->GetDefaultName());
  // A shape without a parent reaches no document, so the place of the file name stays empty and
  // two spaces meet before the colon.
  CKVShape loose(nullptr);
  EXPECT_EQ(loose.GetScriptTitle(), u"Shape -  : " + loose.GetDefaultName());
  loose.Clear(false);
}

TEST_F(ContainerScriptTest, AGroupDrawsIntoItsMembersAndAShapeIntoItsRows) {
  // Both numbers are the group's counts after a single call. They differ in kind only for the
  // guide, which becomes a service object and not a paint.
  struct GroupDrawCase {
    const char* call;
    int32_t paints;
    int32_t services;
  } cases[] = {
      {"DRAWLINE(10, 10, 40, 30)", 1, 0},       {"DRAWRECT(40, 30, 10, 10)", 1, 0},
      {"DRAWOVAL(10, 10, 40, 30)", 1, 0},       {"DRAWSECTOR(10, 10, 20, 30, 40, 10)", 1, 0},
      {"DRAWGUIDE(10, 20, 0)", 0, 1},           {"DRAWCONNECTOR(0, 0, 50, 0)", 1, 0},
      {"DRAWSMARTCONNECTOR(0, 10, 50, 60)", 1, 0}, {"DROPSTAMP(pg.SHAPE(1), 5, 5)", 1, 0},
      {"DRAWSTAMP(pg.SHAPE(1), 5, 5, 25, 25)", 1, 0},
  };
  for (const GroupDrawCase& c : cases) {
    SCOPED_TRACE(c.call);
    page->RemoveAllShapes();
    page->RemoveAllServObjs();
    // The order matters to the script: the plain shape comes first and serves as the stamp source
    // pg.SHAPE(1), and the group follows as pg.SHAPE(2).
    AddShape(*page);
    CKVGroup* group = page->DrawGroup({0, 0}, {100, 100});
    ASSERT_NE(group, nullptr);
    const ScriptRun run = RunOnPage(
        std::string("Dim g As SHAPE, made\nSet g = pg.SHAPE(2)\nSet made = g.") + c.call +
        "\nTrace made Is Nothing\n");
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
    EXPECT_EQ(run.trace, "FALSE\n");
    EXPECT_EQ(group->GetPaintCount(), c.paints);
    EXPECT_EQ(group->GetServiceObjCount(), c.services);
    // The page must keep just its shape and its group; a higher count would mean that the figure
    // landed beside the group and not inside it.
    EXPECT_EQ(page->GetPaintCount(), 2);
    EXPECT_EQ(page->GetServiceObjCount(), 0);
  }
  // A shape takes the line as rows of its own and answers itself; the group-only members answer
  // Nothing there.
  page->RemoveAllShapes();
  CKVShape* shape = AddShape(*page);
  // Counted beforehand, so the check holds whatever number of sections a new shape starts with.
  const int32_t sectionsBefore = shape->GetGeometryCount();
  const ScriptRun run = RunOnPage(
      "Dim s As SHAPE\nSet s = pg.SHAPE(1)\n"
      "Trace (s.DRAWLINE(0, 0, 10, 10) Is s) & \" \" & (s.BEGINSHAPE() Is Nothing) & \" \" & "
      "(s.DRAWGUIDE(1, 1, 0) Is Nothing) & \" \" & (s.DRAWCONNECTOR(0, 0, 5, 5) Is Nothing)\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "TRUE TRUE TRUE TRUE\n");
  EXPECT_EQ(shape->GetGeometryCount(), sectionsBefore + 1);
  EXPECT_EQ(page->GetPaintCount(), 1);
}

TEST_F(ContainerScriptTest, AGroupBuildsAShapeStepByStepInsideItself) {
  CKVGroup* group = page->DrawGroup({0, 0}, {100, 100});
  ASSERT_NE(group, nullptr);
  const ScriptRun run = RunOnPage(
      "Dim g As SHAPE, s\nSet g = pg.SHAPE(1)\n"
      "Set s = g.BEGINSHAPE()\n"
      "Trace (g.MOVETO(10, 10) Is s) & \" \" & (g.LINETO(50, 10) Is s) & \" \" & "
      "(g.LINETO(50, 50) Is s) & \" \" & (g.ENDSHAPE() Is s) & \" \" & (g.ENDSHAPE() Is Nothing)\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "TRUE TRUE TRUE TRUE TRUE\n");
  ASSERT_EQ(group->GetPaintCount(), 1);
  CKVShape* built = group->GetPaintAt(0)->AsShape();
  ASSERT_NE(built, nullptr);
  ASSERT_EQ(built->GetGeometryCount(), 1);
  // One row for the start set by MOVETO and one for each of the two LINETO calls.
  EXPECT_EQ(built->GetGeometry(0)->RowCount(), 3);
  EXPECT_EQ(group->GetTempShape(), nullptr);
  // The group holds the shape under construction itself, so the page gains no member.
  EXPECT_EQ(page->GetPaintCount(), 1);
}

TEST_F(ContainerScriptTest, AGroupFindsReordersAndRemovesItsMembers) {
  CKVGroup* group = page->DrawGroup({0, 0}, {100, 100});
  ASSERT_NE(group, nullptr);
  const int32_t a = AddShape(*group)->GetId();
  const int32_t b = AddShape(*group)->GetId();
  const int32_t c = AddShape(*group)->GetId();
  // The guide must not shift the shape indexes, so the script expects three shapes and one service
  // object.
  CKVGuide* guide = group->DrawGuide(10, 10, 0);
  ASSERT_NE(guide, nullptr);
  AddShape(*page);
  const std::string ids = std::to_string(b);
  const std::string guideId = std::to_string(guide->GetId());
  // The group starts as {a, b, c}. Moving member 1 to place 3 gives {b, c, a}, and removing b
  // leaves {c, a}; the second removal finds nothing and repeats the count 2. The last Trace asks
  // the same of s, a plain shape without members, which answers with zero counts, Nothing and
  // FALSE and raises no error.
  const ScriptRun run = RunOnPage(
      "Dim g As SHAPE, s As SHAPE\nSet g = pg.SHAPE(1)\nSet s = pg.SHAPE(2)\n"
      "Trace g.SHAPESNUM & \" \" & g.SERVOBJSNUM & \" \" & (g.SERVOBJ(1) Is Nothing) & \" \" & "
      "(g.SERVOBJBYID(" + guideId + ") Is Nothing) & \" \" & (g.SHAPEBYID(" + ids + ") Is Nothing)\n"
      "Trace g.REORDERSHAPE(1, 3)\n"
      "Trace g.REMOVESHAPEBYID(" + ids + ") & \" \" & g.REMOVESHAPEBYID(" + ids + ")\n"
      "Trace g.REMOVESERVOBJ(1) & \" \" & g.SERVOBJSNUM\n"
      "Trace s.REMOVESHAPE(1) & \" \" & s.SHAPESNUM & \" \" & (s.SERVOBJ(1) Is Nothing) & \" \" & "
      "s.REORDERSHAPE(1, 2)\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "3 1 FALSE FALSE FALSE\nTRUE\n2 2\n0 0\n0 0 TRUE FALSE\n");
  EXPECT_EQ(Ids(*group), (std::vector<int32_t>{c, a}));
  EXPECT_EQ(document.FindObjectById(b), nullptr);
  const ScriptRun all = RunOnPage("Dim g As SHAPE\nSet g = pg.SHAPE(1)\ng.REMOVEALLSHAPES()\nTrace g.SHAPESNUM\n");
  EXPECT_TRUE(all.errors.empty()) << all.errors[0];
  EXPECT_EQ(all.trace, "0\n");
}

TEST_F(ContainerScriptTest, PicturesAreInsertedFromFilesBesideTheDocument) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("kv_script_picture_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // A plain Windows metafile header: a 100 x 100 picture.
  const char wmf[18] = {1, 0, 9, 0, 0, 3};
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the script opens it.
  std::ofstream(folder / "kv_logo.wmf", std::ios::binary).write(wmf, sizeof wmf);
  // The script passes a bare file name, which is looked up in the folder of the document's path.
  // The drawing file named here is never written; only its folder matters.
  document.SetPathName(kvplatform::Utf8ToUtf16String((folder / "drawing.kvd").string()));
  SetDocumentFormatFinder([](int32_t, std::u16string_view) { return CKVDocument::kPictureFileMetafile; });
  const std::string shapeId = std::to_string(AddShape(*page)->GetId());
  // After the good insert come three that answer Nothing: a missing file, a plain shape that
  // cannot become a group, and a stamp of the selection without a view to supply one.
  const ScriptRun run = RunOnPage(
      "Dim p\n"
      "Set p = pg.INSERTPICTURE(\"kv_logo.wmf\", 120, 80)\n"
      "Trace p Is Nothing\n"
      "Trace pg.INSERTPICTURE(\"kv_no_such_logo.wmf\", 0, 0) Is Nothing\n"
      "Trace pg.CONVERTTOGROUP(" + shapeId + ") Is Nothing\n"
      "Trace pg.DROPSTAMPSELECTION(10, 10) Is Nothing\n");
  // Finder and folder are cleaned up before the first check, so a failing ASSERT cannot leave them
  // behind for other tests.
  SetDocumentFormatFinder({});
  fs::remove_all(folder);
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "FALSE\nTRUE\nTRUE\nTRUE\n");
  ASSERT_EQ(page->GetPaintCount(), 2);
  CKVPaint* picture = page->GetPaintAt(1);
  EXPECT_EQ(picture->GetKindCode(), kKindMFPicture);
  EXPECT_EQ(picture->GetWorldPin().x, 120);
  EXPECT_EQ(picture->GetWorldPin().y, 80);
  EXPECT_EQ(document.FindObjectById(picture->GetId()), picture);
}

TEST_F(ContainerScriptTest, PagePropertiesReadAndWriteAsTheirRolesAllow) {
  CKVGroup* group = page->DrawGroup({0, 0}, {100, 100});
  // Five members inside the group show that SHAPESNUM counts direct members only: the group and
  // the shape below make 2.
  for (int i = 0; i < 5; ++i) AddShape(*group);
  AddShape(*page);
  CKVPage* background = document.InsertPage(nullptr, -1, false);
  document.SetPageIsBackground(1, true, false);
  // BACKPAGEID takes the id of a background page, and writing -1 makes it read 0 again. Writing
  // ISBACKGROUND has no effect and raises no error, so the page still says FALSE. On the
  // background page itself, writing BACKPAGEID is ignored in the same way and it stays 0.
  const ScriptRun run = RunOnPage(
      "pg.NAME = \"Racks\"\n"
      "Trace pg.NAME & \" \" & (pg.ID = " + std::to_string(page->GetId()) + ") & \" \" & pg.SHAPESNUM & \" \" & pg.SERVOBJSNUM\n"
      "Trace pg.DOCUMENT Is Nothing\n"
      "pg.BACKPAGEID = " + std::to_string(background->GetId()) + "\n"
      "pg.ISBACKGROUND = True\n"
      "Trace pg.BACKPAGEID & \" \" & pg.ISBACKGROUND\n"
      "pg.BACKPAGEID = -1\n"
      "Trace pg.BACKPAGEID\n"
      "Dim bg As PAGE\nSet bg = thisDoc.PAGE(2)\n"
      "bg.BACKPAGEID = 5\n"
      "Trace bg.BACKPAGEID & \" \" & bg.ISBACKGROUND\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "Racks TRUE 2 0\nFALSE\n" + std::to_string(background->GetId()) +
                           " FALSE\n0\n0 TRUE\n");
  EXPECT_EQ(page->GetName(), u"Racks");
}

}  // namespace
