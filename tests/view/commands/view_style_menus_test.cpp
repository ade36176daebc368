// The rows of the Formatting bar's style menus on a drawing: a picked line weight, line pattern,
// pair of line ends or fill pattern goes onto every selected shape as one undo step; the
// "More..." rows open the shape property sheet.
#include <QAbstractButton>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_template.h"
#include "model/cells/objects/commands/command_history.h"
#include "panels/holders/panel_containers.h"
#include "sheets/objsheet/object_prop_sheet.h"
#include "shell/panelvalues/panel_ids.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/commands/command_ids.h"

namespace {

// Puts one box and one line on the page, selects both and drives the view through command ids,
// with no menu widget involved. Small reader functions held in tables fetch the values to compare,
// so a further row needs just a further table entry. The first test compares the shapes and the
// history position around a command, its Undo and a repeat of the command. The second lets a
// queued handler answer the modal sheet while the command is still running.
class ViewStyleMenusTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_shapes.push_back(AddBox({300, 300, 700, 600}));
    m_shapes.push_back(AddLine({900, 300}, {1400, 700}));
    // Drops whatever adding the two shapes recorded, so the tests start without steps of the
    // setup.
    m_document.GetHistory().Clear();
    OpenView();
    // Selecting goes through m_view, so it has to come after OpenView.
    for (CKVShape* shape : m_shapes) m_view->AddSelectionEntry(shape);
  }
  void TearDown() override {
    DestroyPanelContainers();
    ResetDialogContext();
    ViewTest::TearDown();
  }

  // Index 0 is the box and index 1 the line; the first test relies on that order.
  std::vector<CKVShape*> m_shapes;
  KVAnsweringDialogRunner m_runner;
  // Declared after m_runner because it is built from it. Members are destroyed in reverse order,
  // so the scope ends while the runner still exists.
  CKVSModalRunnerScope m_runnerScope{m_runner};
};

using Reading = std::function<int32_t(const CKVShape&)>;

// The readers share one signature, so a table row can check a single value or, as the line-end
// rows do, two.
const Reading kWeight = [](const CKVShape& s) { return s.GetLineWeight(); };
const Reading kLinePattern = [](const CKVShape& s) { return s.GetLinePattern(); };
const Reading kBegin = [](const CKVShape& s) { return s.GetLineBegin(); };
const Reading kEnd = [](const CKVShape& s) { return s.GetLineEnd(); };
const Reading kFillPattern = [](const CKVShape& s) { return s.GetFillPattern(); };

struct RowCase {
  const char* what;
  uint32_t command;
  std::vector<std::pair<Reading, int32_t>> expected;  // read on the line
};

TEST_F(ViewStyleMenusTest, APickedRowGoesOntoTheSelectionAsOneUndoStep) {
  // Something to change from: arrows on, a heavy dashed line, a hatched fill.
  for (uint32_t setup : {kCommandFirstLineEndItem + 9, kCommandFirstLineWeightItem + 9,
                         kCommandFirstLinePatternItem + 5, kCommandFirstFillPatternItem + 6}) {
    // A failed setup command ends the test: a case such as "no fill" proves little unless a fill
    // pattern was there before.
    ASSERT_TRUE(m_view->OnCommand(setup, 0)) << setup;
  }
  m_document.GetHistory().Clear();
  const std::vector<RowCase> cases = {
      {"no line", kCommandFirstLineWeightItem, {{kLinePattern, 0}}},
      {"weight of the fourth row", kCommandFirstLineWeightItem + 4, {{kWeight, 8}}},
      {"the thinnest weight", kCommandFirstLineWeightItem + 1, {{kWeight, 0}}},
      {"third pattern", kCommandFirstLinePatternItem + 3, {{kLinePattern, 3}}},
      {"no pattern", kCommandFirstLinePatternItem, {{kLinePattern, 0}}},
      {"no line ends", kCommandFirstLineEndItem, {{kBegin, 0}, {kEnd, 0}}},
      {"head 1 at the begin", kCommandFirstLineEndItem + 1, {{kBegin, 1}, {kEnd, 0}}},
      {"head 3 at both ends", kCommandFirstLineEndItem + 6, {{kBegin, 3}, {kEnd, 3}}},
      {"head 7 at the end", kCommandFirstLineEndItem + 11, {{kBegin, 0}, {kEnd, 7}}},
      {"no fill", kCommandFirstFillPatternItem, {{kFillPattern, 0}}},
      {"fourth fill pattern", kCommandFirstFillPatternItem + 4, {{kFillPattern, 4}}},
  };
  const CKVShape& line = *m_shapes[1];
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    RecordedCmdUI ui(c.command);
    ASSERT_TRUE(m_view->OnUpdateCommand(ui));
    EXPECT_EQ(ui.enabled, 1);
    std::vector<int32_t> before;
    // Stored in the order of c.expected, so before[i] belongs to c.expected[i] when the Undo is
    // checked.
    for (const auto& [read, value] : c.expected) before.push_back(read(line));
    const int32_t steps = m_document.GetHistory().GetPosition();
    ASSERT_TRUE(m_view->OnCommand(c.command, 0));
    for (const auto& [read, value] : c.expected) EXPECT_EQ(read(line), value);
    // The box has no line ends to take, but every other value.
    const bool endsRow = c.command >= kCommandFirstLineEndItem && c.command <= kCommandLastLineEndItem;
    // Looking at the first expectation is enough here, since the rows that carry two are the
    // line-end rows this condition leaves out.
    if (!endsRow) EXPECT_EQ(c.expected.front().first(*m_shapes[0]), c.expected.front().second) << "the box too";
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1);
    ASSERT_TRUE(m_view->OnCommand(kCommandEditUndo, 0));
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(c.expected[i].first(line), before[i]) << "one Undo takes it back";
    // Applies the row again so that the next case starts from its result: "head 1 at the begin"
    // follows "no line ends", and its Undo has to bring back 0 and 0.
    ASSERT_TRUE(m_view->OnCommand(c.command, 0));
  }
}

TEST_F(ViewStyleMenusTest, EachMoreRowOpensTheShapePropertiesSheetOnItsPageAndCancelChangesNothing) {
  struct Case {
    uint32_t command;
    int32_t pageTemplate;  // the page the sheet opens on
  };
  for (const Case& c : {Case{kCommandLastLineWeightItem, 486}, Case{kCommandLastLinePatternItem, 486},
                        Case{kCommandLastLineEndItem, 486}, Case{kCommandLastFillPatternItem, 490}}) {
    SCOPED_TRACE(c.command);
    const int32_t steps = m_document.GetHistory().GetPosition();
    int32_t shownTemplate = -1;
    int32_t pages = 0;
    // Queued before the command, because the sheet is answered while OnCommand runs. The handler
    // holds references to locals of this iteration, so it must not run later than that.
    m_runner.Queue([&](CKVDialogWindow& open) {
      auto* sheet = dynamic_cast<CKVObjectPropDlgSheet*>(&open);
      // ASSERT_NE leaves the handler, not the test. shownTemplate then keeps its -1, so the page
      // comparison after the command fails as well.
      ASSERT_NE(sheet, nullptr);
      shownTemplate = sheet->GetActivePage()->GetTemplateId();
      pages = sheet->GetPageCount();
      QTest::mouseClick(qobject_cast<QAbstractButton*>(sheet->GetDlgItem(kIdCancel)), Qt::LeftButton);
    });
    ASSERT_TRUE(m_view->OnCommand(c.command, 0));
    EXPECT_EQ(shownTemplate, c.pageTemplate);
    EXPECT_EQ(pages, 5);
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps);
  }
}

}  // namespace
