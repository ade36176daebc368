// The fill and line panels driving a real drawing view: with boxes selected, a user picks a fill
// colour, a shadow colour, a line weight or types a corner rounding and presses Enter; every
// selected box takes the value, the change is exactly one undo step, and Undo gives the old
// cells back.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <map>

#include "dialogs/styles/color_combo_box.h"
#include "dialogs/styles/fill_pattern_combo_box.h"
#include "panels/dlg_from_cmd_ui.h"
#include "panels/forms/dock_fill_style.h"
#include "panels/forms/dock_line_style.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/frames/toolkit_frame.h"

namespace {

// The main window: the drawing view sits in its document window; the panels' updates are
// answered with fixed values, so the test sees only what the view does with what it is sent.
class KVPanelViewMainFrame : public CKVSMDIFrameWnd {
 public:
  // Answers an update from the map when it comes from a panel and its id has an entry; all other
  // updates go to the base frame. The answers do not follow the boxes, so a panel goes on showing
  // the old value after an edit until the test changes the map.
  bool OnUpdateCommand(CKVSCmdUI& ui) override {
    auto* panel = dynamic_cast<CDlgFromCmdUI*>(&ui);
    const auto found = values.find(ui.GetID());
    if (panel == nullptr || found == values.end()) return CKVSMDIFrameWnd::OnUpdateCommand(ui);
    ui.Enable(true);
    panel->SetValue(found->second);
    return true;
  }
  std::map<uint32_t, KVPanelValue> values;
};

// What the test reads of a box before and after.
struct BoxCells {
  uint32_t fillColor;
  int32_t shadowPattern;
  uint32_t shadowColor;
  int32_t lineWeight;
  double rounding;
  // Compares the rounding exactly too, so no tolerance hides a conversion that is slightly off.
  friend bool operator==(const BoxCells&, const BoxCells&) = default;
};

// A missing colour reads as 0 and cannot be told from a colour whose word is 0. The cases pick 4,
// 5 and 6, so a missing colour never passes for the expected one.
BoxCells BoxCellsOf(const CKVShape& box) {
  const KV_COLOR* fill = box.GetFillColor();
  const KV_COLOR* shadow = box.GetShadowColor();
  return {fill != nullptr ? fill->GetWord() : 0, box.GetShadowPattern(), shadow != nullptr ? shadow->GetWord() : 0,
          box.GetLineWeight(), box.GetCornersRounding()};
}

// Puts a drawing view inside a main window and shows the panels over it, so an edit takes the
// whole way from a control to the boxes' cells.
class ViewStylePanelsTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_boxes = {AddBox({200, 200, 600, 500}), AddBox({800, 200, 1200, 500})};
    m_main = std::make_unique<KVPanelViewMainFrame>();
    m_main->resize(1100, 800);
    SetMainWindow(m_main.get());
    CKalvenView& view = OpenView();
    auto* frame = new CBaseFrame(m_main.get());
    // The frame takes over the view, so the fixture gives up its ownership here. The reference
    // taken before stays valid, because release does not destroy the view, and m_drawing is set
    // from it.
    frame->SetView(m_view.release());
    m_main->Client()->addSubWindow(frame);
    m_main->show();
    frame->show();
    m_main->Client()->setActiveSubWindow(frame);
    m_frame = frame;
    m_drawing = &view;
    Settle();
    // Starting answers for the ids of the fill and line panels. The shadow pattern begins at 0,
    // meaning no shadow, and the corner rounding's spin control gets an empty value.
    m_main->values = {
        {kFillPanelId, KVPanelValue(&m_document)},
        {kFillColorId, KVPanelValue(KV_COLOR_WA(1))},
        {kFillPatternId, KVPanelValue(int32_t{1})},
        {kFillPatternColorId, KVPanelValue(KV_COLOR_WA(0))},
        {kShadowColorId, KVPanelValue(KV_COLOR_WA(15))},
        {kShadowPatternId, KVPanelValue(int32_t{0})},
        {kShadowPatternColorId, KVPanelValue(KV_COLOR_WA(0))},
        {kLinePanelId, KVPanelValue(&m_document)},
        {kLinePatternId, KVPanelValue(int32_t{1})},
        {kLineWeightId, KVPanelValue(int32_t{0})},
        {kLineColorId, KVPanelValue(KV_COLOR_WA(0))},
        {kCornerRoundingId, KVPanelValue(0.0)},
        {kCornerRoundingSpinId, KVPanelValue()},
        {kBeginArrowId, KVPanelValue(int32_t{0})},
        {kEndArrowId, KVPanelValue(int32_t{0})},
        {kArrowSizeId, KVPanelValue(int32_t{2})},
    };
  }
  void TearDown() override {
    // The registered main window is cleared before m_main is destroyed, so no pointer to a dead
    // window is left. The view goes with m_main, before the base fixture is torn down.
    SetMainWindow(nullptr);
    m_main.reset();  // takes the frame and its view
    ViewTest::TearDown();
  }
  // Handling one event can post others, so a single pass might leave work behind. The number of
  // rounds is fixed; nothing here waits for timers.
  static void Settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QApplication::processEvents();
    }
  }
  // Creates the form, shows it and has it fill its controls, which OnUpdateCommand answers from
  // the map. A form of another type is recorded as a failure and gives null, so the caller must
  // check the result before using it.
  template <class Panel>
  Panel* ShowPanel(uint32_t id) {
    auto* panel = dynamic_cast<Panel*>(CreatePanelForm(id, m_main.get()));
    EXPECT_NE(panel, nullptr);
    if (panel == nullptr) return nullptr;
    panel->Create(m_main.get(), id);
    panel->move(10, 40);
    panel->Activate();
    panel->UpdateControls();
    Settle();
    return panel;
  }
  // Picks an entry with keys, as a user does, because QComboBox emits its activated signal only
  // for a user's choice and not for setCurrentIndex. Home goes to the first entry, so position
  // counts from 0: 5 takes the sixth.
  static void ChooseEntry(QComboBox& list, int position) {
    list.showPopup();
    QAbstractItemView* entries = list.view();
    // Keys are sent only once the list is visible. A failure here leaves this helper alone, not
    // the test that called it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return entries->isVisible(); }, 2000));
    QTest::keyClick(entries, Qt::Key_Home);
    for (int step = 0; step < position; ++step) QTest::keyClick(entries, Qt::Key_Down);
    QTest::keyClick(entries, Qt::Key_Return);
    Settle();
  }

  // Keeps the order of m_boxes, so two results can be compared box by box.
  std::vector<BoxCells> Cells() const {
    std::vector<BoxCells> cells;
    for (const CKVShape* box : m_boxes) cells.push_back(BoxCellsOf(*box));
    return cells;
  }

  std::vector<CKVShape*> m_boxes;
  std::unique_ptr<KVPanelViewMainFrame> m_main;
  CBaseFrame* m_frame = nullptr;
  CKalvenView* m_drawing = nullptr;  // owned by its frame
};

TEST_F(ViewStylePanelsTest, EachEditReachesEverySelectedBoxAsOneUndoStep) {
  struct Case {
    const char* what;
    std::function<void(CDockFillStyle&, CDockLineStyle&)> edit;
    std::function<void(BoxCells&)> expected;  // what the edit changes in each box
  };
  const Case cases[] = {
      {"a fill colour picked",
       [](CDockFillStyle& fill, CDockLineStyle&) { ChooseEntry(*fill.GetColorList(kFillColorId), 5); },
       [](BoxCells& cells) { cells.fillColor = 5; }},
      {"a shadow colour picked while there is a shadow",
       [this](CDockFillStyle& fill, CDockLineStyle&) {
         // The panel learns of the shadow from this answer alone. The boxes' own pattern is not
         // touched, so only shadowColor may change.
         m_main->values[kShadowPatternId] = KVPanelValue(int32_t{1});
         fill.UpdateControls();
         ChooseEntry(*fill.GetColorList(kShadowColorId), 4);
       },
       [](BoxCells& cells) { cells.shadowColor = 4; }},
      {"a shadow colour picked while there is none switches the shadow on",
       [this](CDockFillStyle& fill, CDockLineStyle&) {
         // Sets the answer left by the previous case back to 0. Picking a colour must now change
         // the pattern to 1 as well, and both changes must fall into one undo step.
         m_main->values[kShadowPatternId] = KVPanelValue(int32_t{0});
         fill.UpdateControls();
         ChooseEntry(*fill.GetColorList(kShadowColorId), 6);
       },
       [](BoxCells& cells) {
         cells.shadowPattern = 1;
         cells.shadowColor = 6;
       }},
      {"a line weight picked",
       [](CDockFillStyle&, CDockLineStyle& line) { ChooseEntry(*line.GetList(kLineWeightId), 5); },
       [](BoxCells& cells) { cells.lineWeight = 16; }},
      {"a corner rounding typed and Enter",
       [this](CDockFillStyle&, CDockLineStyle& line) {
         QLineEdit* edit = line.GetCornerRoundingEdit();
         m_main->activateWindow();
         // A widget gets the keyboard focus only in the active window, so the activation is
         // awaited before setFocus.
         ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
         edit->setFocus(Qt::MouseFocusReason);
         ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 2000));
         // Without this the typed text would be inserted into the value already shown instead of
         // replacing it.
         edit->selectAll();
         // The model unit is a tenth of a millimetre, so 5 mm must arrive in the cells as 50.0.
         QTest::keyClicks(edit, QStringLiteral("5 mm"));
         QTest::keyClick(edit, Qt::Key_Return);
       },
       [](BoxCells& cells) { cells.rounding = 50.0; }},
  };
  m_main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
  auto* fill = ShowPanel<CDockFillStyle>(kFillPanelId);
  auto* line = ShowPanel<CDockLineStyle>(kLinePanelId);
  ASSERT_NE(fill, nullptr);
  ASSERT_NE(line, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Selects both boxes anew, so no case depends on the selection left by the one before.
    m_drawing->SelectAll();
    const std::vector<BoxCells> before = Cells();
    // The position is compared with this start value, since adding the boxes may have put steps
    // into the history already.
    const int32_t steps = m_document.GetHistory().GetPosition();
    c.edit(*fill, *line);
    Settle();
    // Starts from the old cells and applies just the case's own change, so an edit that also
    // alters some other listed cell fails.
    std::vector<BoxCells> expected = before;
    for (BoxCells& cells : expected) c.expected(cells);
    EXPECT_EQ(Cells(), expected);
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";
    // The undo also returns the boxes to their starting cells for the next case.
    ASSERT_TRUE(m_document.Undo());
    EXPECT_EQ(Cells(), before) << "Undo gives the old cells back";
  }
}

}  // namespace
