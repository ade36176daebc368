#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/containers.h"
#include "script_run_support.h"

namespace {

// A shape whose own script can be marked as running.
class ScriptedShape : public CKVShape {
 public:
  using CKVShape::CKVShape;
  CBProgram* GetScriptProgram() override { return program.get(); }
  std::unique_ptr<CBProgram> program;
};

class ContainerScriptTest : public DocumentScriptRunTest {
 protected:
  void SetUp() override {
    DocumentScriptRunTest::SetUp();
    page = document.GetPageAt(0);
  }
  ScriptedShape* AddShape(CKVMasterGroup& container) {
    auto shape = std::make_unique<ScriptedShape>(&container);
    shape->SetId(document.NewObjectId());
    ScriptedShape* added = shape.get();
    container.AppendPaint(std::move(shape));
    return added;
  }
  std::vector<int32_t> Ids(CKVMasterGroup& container) {
    std::vector<int32_t> ids;
    for (const auto& child : container.Children()) ids.push_back(child->GetId());
    return ids;
  }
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
  ScriptRun run = RunOnPage("Trace pg.REORDERSHAPE(1, 99) & \" \" & pg.REORDERSHAPE(2, 2) & \" \" & pg.REORDERSHAPE(0, 1)\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "1 0 0\n");
  EXPECT_EQ(Ids(*page), (std::vector<int32_t>{b, c, a}));
  run = RunOnPage("Trace pg.REORDERSHAPEBYID(" + std::to_string(a) + ", " + std::to_string(b) +
                  ") & \" \" & pg.REORDERSHAPEBYID(" + std::to_string(a) + ", 9999)\n");
  EXPECT_EQ(run.trace, "1 0\n");
  EXPECT_EQ(Ids(*page), (std::vector<int32_t>{a, b, c}));
}

TEST_F(ContainerScriptTest, RemoveAllLeavesMembersWhoseScriptRuns) {
  AddShape(*page);
  ScriptedShape* running = AddShape(*page);
  running->program = std::make_unique<CBProgram>(nullptr, nullptr, 16, 32);
  running->program->SetRunning(true);
  const ScriptRun run = RunOnPage(
      "Dim g\n"
      "Set g = pg.DRAWGROUP(10, 10, 30, 20)\n"
      "Trace g Is Nothing\n"
      "pg.REMOVEALLSHAPES()\n");
  EXPECT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "FALSE\n");
  ASSERT_EQ(page->GetPaintCount(), 1);
  EXPECT_EQ(page->GetPaintAt(0), running);
  running->program->SetRunning(false);
}

TEST_F(ContainerScriptTest, ADrawnGroupSpansItsCorners) {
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
  inside->program->SetRunning(true);
  EXPECT_EQ(page->RemoveShapeAt(1), 1);
  EXPECT_EQ(group->GetPaintCount(), 1);
  inside->program->SetRunning(false);
  EXPECT_EQ(page->RemoveShapeAt(1), 0);
}

}  // namespace
