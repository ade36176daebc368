// A user formula on a size or position cell survives editing the object in the drawing: Undo of a
// drag or of a geometry panel value brings back each cell's formula and value exactly, whether the
// edit took the formula away (the edited cell's own) or left it to follow (a cell that reads the
// edited one); Redo gives the edit back.
#include <QTest>
#include <functional>
#include <ostream>
#include <string>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command_history.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "tests/view/support/view_fixture.h"

namespace {

// The cells an edit of the box may touch: formula texts and values.
struct PlacementCells {
  std::u16string widthFormula, heightFormula, pinXFormula;
  double width = 0, height = 0, pinX = 0, pinY = 0;
  bool operator==(const PlacementCells&) const = default;
};

void PrintTo(const PlacementCells& c, std::ostream* out) {
  auto text = [](const std::u16string& s) { return std::string(s.begin(), s.end()); };
  *out << "width " << c.width << " [" << text(c.widthFormula) << "] height " << c.height << " ["
       << text(c.heightFormula) << "] pin (" << c.pinX << " [" << text(c.pinXFormula) << "], " << c.pinY << ")";
}

PlacementCells CellsOf(CKVPlaceObject& object) {
  PlacementCells c;
  c.widthFormula = object.GetWidthCell().GetFormulaText();
  c.heightFormula = object.GetHeightCell().GetFormulaText();
  c.pinXFormula = object.GetPinXCell().GetFormulaText();
  c.width = object.GetWidthCell().GetDouble();
  c.height = object.GetHeightCell().GetDouble();
  c.pinX = object.GetPinXCell().GetDouble();
  c.pinY = object.GetPinYCell().GetDouble();
  return c;
}

enum class Edit { kDragBottomSide, kDragRightSide, kDragBody, kPanelHeight, kPanelWidth, kPanelPinX };

struct FormulaUndoCase {
  const char* what;
  KVPropertyId id;  // the cell given the formula
  const char16_t* formula;
  Edit edit;
  bool editKeepsFormula;  // the formula reads the edited cell, so it stays and follows
  uint8_t resizeBehaviour = 0;  // 1: the box resizes as a group's member that scales with it
};

class ViewFormulaUndoTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_box = AddBox({400, 400, 800, 700});
    OpenView();
  }

  CKVProperty& CellOf(KVPropertyId id) {
    if (id == kPropWidth) return m_box->GetWidthCell();
    if (id == kPropHeight) return m_box->GetHeightCell();
    return m_box->GetPinXCell();
  }

  // As the object table sets a cell: one user action, the cell worked out when it ends.
  void SetFormulaAsTheTableDoes(KVPropertyId id, const std::u16string& text) {
    CKVProperty* cell = &CellOf(id);
    m_document.BeginUserAction(true);
    CKVCommandHistory* history = m_document.GetHistory().IsRecording() ? &m_document.GetHistory() : nullptr;
    m_document.OnObjectChanged(m_box);
    ASSERT_TRUE(m_box->SetFormula(history, cell, id, &text, true));
    cell->MarkStale();
    m_document.GetChangeTracker()->MarkDependantsStale(cell);
    m_box->QueueRecalc(cell);
    m_document.EndUserAction(true);
  }

  void Drag(KV_DPOINT from, KV_DPOINT by) {
    QTest::mousePress(m_view.get(), Qt::LeftButton, Qt::NoModifier, At(from));
    QTest::mouseMove(m_view.get(), At({from.x + by.x / 2, from.y + by.y / 2}));
    QTest::mouseMove(m_view.get(), At({from.x + by.x, from.y + by.y}));
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, Qt::NoModifier, At({from.x + by.x, from.y + by.y}));
  }

  void Do(Edit edit) {
    m_view->ClearSelection();
    m_view->Select(m_box);
    auto handle = [this](int32_t index) { return m_box->LocalToWorldPoint(m_box->GetHandlePoint(index)); };
    auto geometry = [this](KVGeometryKind kind, double value) {
      ASSERT_TRUE(m_view->OnCommandWithData(kGeometryPanelId, KVPanelRecord(KVGeometryValue{kind, value})));
    };
    switch (edit) {
      case Edit::kDragBottomSide: Drag(handle(5), {0, 150}); break;
      case Edit::kDragRightSide: Drag(handle(3), {150, 0}); break;
      case Edit::kDragBody: Drag(m_box->GetWorldPin(), {200, 100}); break;
      case Edit::kPanelHeight: geometry(KVGeometryKind::kHeight, 450); break;
      case Edit::kPanelWidth: geometry(KVGeometryKind::kWidth, 550); break;
      case Edit::kPanelPinX: geometry(KVGeometryKind::kPinX, 900); break;
    }
  }

  CKVShape* m_box = nullptr;
};

TEST_F(ViewFormulaUndoTest, UndoBringsBackTheFormulaAndValueAndRedoTheEdit) {
  // The box is 400 x 300 with its pin at (600, 550).
  const FormulaUndoCase cases[] = {
      {"width reads the height; drag the bottom side", kPropWidth, u"Height*3", Edit::kDragBottomSide, true},
      {"width reads the height; the panel's height", kPropWidth, u"Height*3", Edit::kPanelHeight, true},
      {"height reads the width; drag the right side", kPropHeight, u"Width*0.5", Edit::kDragRightSide, true},
      {"height reads the width; the panel's width", kPropHeight, u"Width*0.5", Edit::kPanelWidth, true},
      {"width has a formula; drag the right side", kPropWidth, u"Height*3", Edit::kDragRightSide, false},
      {"width has a formula; the panel's width", kPropWidth, u"Height*3", Edit::kPanelWidth, false},
      {"pin x has a formula; drag the body", kPropGPinX, u"Width*2", Edit::kDragBody, false},
      {"pin x has a formula; the panel's pin x", kPropGPinX, u"Width*2", Edit::kPanelPinX, false},
      {"width reads the height; drag the body", kPropWidth, u"Height*3", Edit::kDragBody, true},
      {"width reads the height, scaled as a member; drag the bottom side", kPropWidth, u"Height*3",
       Edit::kDragBottomSide, true, 1},
      {"height reads the width, scaled as a member; the panel's width", kPropHeight, u"Width*0.5",
       Edit::kPanelWidth, true, 1},
  };
  for (const FormulaUndoCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_box->GetResizeBehaviourCell().SetByte(c.resizeBehaviour);
    const PlacementCells plain = CellsOf(*m_box);
    SetFormulaAsTheTableDoes(c.id, c.formula);
    const PlacementCells before = CellsOf(*m_box);
    ASSERT_NE(before, plain) << "the formula changed its cell";
    const int32_t steps = m_document.GetHistory().GetPosition();

    Do(c.edit);
    const PlacementCells edited = CellsOf(*m_box);
    ASSERT_NE(edited, before) << "the edit changed the box";
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";
    EXPECT_EQ(CellOf(c.id).HasFormula(), c.editKeepsFormula);

    ASSERT_TRUE(m_view->OnEditUndo());
    EXPECT_EQ(CellsOf(*m_box), before) << "undo";
    ASSERT_TRUE(m_view->OnEditRedo());
    EXPECT_EQ(CellsOf(*m_box), edited) << "redo";

    // Back to the plain box for the next case.
    ASSERT_TRUE(m_view->OnEditUndo());
    ASSERT_TRUE(m_view->OnEditUndo());
    ASSERT_EQ(CellsOf(*m_box), plain);
  }
}

}  // namespace
