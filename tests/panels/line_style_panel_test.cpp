// The "Line" panel as a user meets it: each list picked sends its value to the drawing view, the
// custom weight entry asks for a weight, the corner rounding takes a typed length on Enter (and
// refuses text without a number), Escape takes back what was typed, the spin steps by the view's
// length step, updates never overwrite a rounding being typed, and with no drawing window the
// panel is disabled.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_window.h"
#include "dialogs/base/up_down_widget.h"
#include "dialogs/objects/custom_line_weight_dialog.h"
#include "dialogs/styles/color_combo_box.h"
#include "dialogs/styles/line_combo_boxes.h"
#include "panels/forms/dock_line_style.h"
#include "shell/panelvalues/panel_ids.h"
#include "tests/app/support/style_panel_fixture.h"

namespace {

// Fixture for the Line panel: the panel reads its state from m_main->values and the recording view
// keeps what the panel sends. A test changes a value, calls UpdateControls() to show it, and
// clears m_view->sent before the action it wants to check.
class LinePanelTest : public StylePanelTest {
 protected:
  void SetUp() override {
    StylePanelTest::SetUp();
    // The starting selection that later expectations count on: weight 8 is list position 3, and
    // rounding 100.0 reads "10 mm", so lengths are held in tenths of a millimetre.
    m_main->values = {
        {kLinePanelId, KVPanelValue(&m_drawing.model)},
        {kLinePatternId, KVPanelValue(int32_t{1})},
        {kLineWeightId, KVPanelValue(int32_t{8})},
        {kLineColorId, KVPanelValue(PanelColour(0))},
        {kCornerRoundingId, KVPanelValue(100.0)},
        {kCornerRoundingSpinId, KVPanelValue()},
        {kBeginArrowId, KVPanelValue(int32_t{0})},
        {kEndArrowId, KVPanelValue(int32_t{0})},
        {kArrowSizeId, KVPanelValue(int32_t{2})},
    };
  }
  // The panel shown with the selection's values, in a drawing window the user works in.
  CDockLineStyle* ShowWithDrawing() {
    // Sets m_view, so tests that read m_view->sent have to start here; those that call ShowPanel
    // directly leave it null.
    m_view = OpenDrawing(m_drawing);
    auto* panel = ShowPanel<CDockLineStyle>(kLinePanelId);
    // Without this first update the lists stand at -1 and the rounding field is empty.
    if (panel != nullptr) panel->UpdateControls();
    return panel;
  }
  // Types into the corner rounding as a user does, over its old text, and presses a key.
  static void TypeRounding(CDockLineStyle& panel, const QString& text, Qt::Key key) {
    QLineEdit* edit = panel.GetCornerRoundingEdit();
    // A failed ASSERT returns from this helper only; the calling test runs on, and its own checks
    // then fail as well.
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::MouseFocusReason);
    // Focus may arrive later than the call, and a widget has it only in the active window, so
    // callers run ActivateMainWindow() first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 2000));
    edit->selectAll();
    // Deleting the old text is a step of its own because an empty `text` produces no key clicks:
    // otherwise "10 mm" would still be there when the closing key is pressed.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, key);
    Settle();
  }
  // The roundings sent since the last clear, in order. An entry with no record or no double in it
  // is left out, so the caller's comparison comes up short and fails. It uses EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  std::vector<double> SentRoundings() const {
    std::vector<double> roundings;
    for (const KVSentToView& sent : m_view->sent) {
      EXPECT_EQ(sent.id, kCornerRoundingId);
      const double* value = sent.record ? sent.record->Get<double>() : nullptr;
      if (value != nullptr) roundings.push_back(*value);
    }
    return roundings;
  }

  // Millimetres decide how a bare number is read and how lengths are shown: "2" means 2 mm, sent
  // as 20.0.
  KVPanelTestDrawing m_drawing{kUnitMillimeters};
  KVRecordingView* m_view = nullptr;
};

TEST_F(LinePanelTest, EachListPickedSendsItsValueToTheView) {
  struct Case {
    const char* what;
    uint32_t list;
    int position;
    int32_t value;  // the int, or the colour word
    bool color;
  };
  // Position and value are separate columns because they differ in some lists: weight position 5
  // sends 16, and colour position 31 sends palette index 255, an offset of 224 in the high
  // palette, while low palette position 4 sends plain 4.
  const Case cases[] = {
      {"pattern", kLinePatternId, 3, 3, false},
      {"no line", kLinePatternId, 0, 0, false},
      {"weight position 0", kLineWeightId, 0, 0, false},
      {"weight position 1", kLineWeightId, 1, 1, false},
      {"weight position 5", kLineWeightId, 5, 16, false},
      {"weight position 8", kLineWeightId, 8, 28, false},
      {"begin arrowhead", kBeginArrowId, 7, 7, false},
      {"end arrowhead", kEndArrowId, 60, 60, false},
      {"arrowhead size", kArrowSizeId, 4, 4, false},
      {"colour, low palette", kLineColorId, 4, 4, true},
      {"colour, high palette", kLineColorId, 31, 255, true},
  };
  CDockLineStyle* panel = ShowWithDrawing();
  ASSERT_NE(panel, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_view->sent.clear();
    CStyleComboBox* list = panel->GetList(c.list);
    ASSERT_NE(list, nullptr);
    ChooseEntry(*list, c.position);
    // One pick must send exactly once; the ASSERT also guards the sent[0] reads below.
    ASSERT_EQ(m_view->sent.size(), 1u);
    EXPECT_EQ(m_view->sent[0].id, c.list);
    ASSERT_TRUE(m_view->sent[0].record.has_value()) << "a record, not a control command";
    if (c.color) {
      const KV_COLOR_WA* color = m_view->sent[0].record->Get<KV_COLOR_WA>();
      ASSERT_NE(color, nullptr);
      EXPECT_EQ(color->GetWord(), static_cast<uint32_t>(c.value));
      // Compared for equality, so any further change flag set in the record fails the test too.
      EXPECT_EQ(color->changes, KV_COLOR_WA::kColorChanged);
    } else {
      const int32_t* number = m_view->sent[0].record->Get<int32_t>();
      ASSERT_NE(number, nullptr);
      EXPECT_EQ(*number, c.value);
    }
  }
}

TEST_F(LinePanelTest, TheCustomWeightEntryAsksForAWeight) {
  struct Case {
    const char* what;
    const char* typed;  // null: the user cancels
    std::vector<int32_t> sent;
    int position;  // where the list then stands
  };
  // The list starts at position 3 for weight 8. A typed 12 has an entry of its own, so the list
  // moves to position 4 and does not stay on the custom entry; 6 has none and stays there.
  const Case cases[] = {
      {"a weight no entry has", "6", {6}, kLineWeightCustomPosition},
      {"a weight an entry has", "12", {12}, 4},
      {"cancelled: the current weight again", nullptr, {}, 3},
      {"a negative weight: nothing sent, the current weight again", "-3", {}, 3},
  };
  CDockLineStyle* panel = ShowWithDrawing();
  ASSERT_NE(panel, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The round before may have left the list on another entry, so each one goes back to weight 8.
    m_main->values[kLineWeightId] = KVPanelValue(int32_t{8});
    panel->UpdateControls();
    m_view->sent.clear();
    QString shown;
    // Queued before the entry is chosen, because the dialog opens during that choice and this
    // handler has to be waiting to answer it.
    runner.Queue([&](CKVDialogWindow& dialog) {
      auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(kCustomLineWeightEditId));
      ASSERT_NE(edit, nullptr);
      shown = edit->text();
      if (c.typed == nullptr) {
        dialog.EndDialog(kIdCancel);
        return;
      }
      edit->selectAll();
      QTest::keyClicks(edit, QString::fromUtf8(c.typed));
      dialog.OnOK();
    });
    ChooseEntry(*panel->GetList(kLineWeightId), kLineWeightCustomPosition);
    // `shown` is filled only inside the handler, so this also fails if the dialog never came up.
    EXPECT_EQ(shown, QStringLiteral("8")) << "the dialog starts from the weight held";
    std::vector<int32_t> sent;
    for (const KVSentToView& value : m_view->sent) {
      EXPECT_EQ(value.id, kLineWeightId);
      const int32_t* weight = value.record ? value.record->Get<int32_t>() : nullptr;
      if (weight != nullptr) sent.push_back(*weight);
    }
    EXPECT_EQ(sent, c.sent);
    // The test calls no update after the dialog, and m_main->values still holds the 8 set above,
    // so a typed weight's position comes from the dialog's answer.
    EXPECT_EQ(panel->GetList(kLineWeightId)->currentIndex(), c.position);
  }
}

TEST_F(LinePanelTest, EnterAppliesATypedRoundingAndGivesTheFocusBackToTheView) {
  struct Case {
    const char* typed;
    double sent;
    const char16_t* shown;
  };
  // Sent values are tenths of a millimetre: 1 cm is 10 mm and goes out as 100.0. A negative length
  // becomes 0, and the field is rewritten with its unit, so "2" turns into "2 mm".
  const Case cases[] = {
      {"5 mm", 50.0, u"5 mm"},
      {"2", 20.0, u"2 mm"},
      {"1 cm", 100.0, u"10 mm"},
      {"-3 mm", 0.0, u"0 mm"},
  };
  CDockLineStyle* panel = ShowWithDrawing();
  ASSERT_NE(panel, nullptr);
  ActivateMainWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    m_view->sent.clear();
    // Return here and the keypad's Enter in the refusal test, so both keys are covered.
    TypeRounding(*panel, QString::fromUtf8(c.typed), Qt::Key_Return);
    EXPECT_EQ(SentRoundings(), std::vector<double>{c.sent});
    EXPECT_EQ(panel->GetCornerRoundingEdit()->text().toStdU16String(), c.shown);
    EXPECT_TRUE(m_view->hasFocus()) << "the focus is back in the drawing";
    EXPECT_TRUE(boxes.asked.empty());
  }
}

TEST_F(LinePanelTest, TextThatIsNoLengthIsRefusedAndTheRoundingStays) {
  CDockLineStyle* panel = ShowWithDrawing();
  ASSERT_NE(panel, nullptr);
  ActivateMainWindow();
  const std::u16string before = panel->GetCornerRoundingEdit()->text().toStdU16String();
  EXPECT_EQ(before, u"10 mm");
  // A number has to come first and be followed by nothing but a unit: "mm 5" and "5 apples" both
  // contain a 5 and are still refused.
  for (const char* typed : {"round", "", "mm 5", "-", ".", "5 apples"}) {
    SCOPED_TRACE(typed);
    boxes.asked.clear();
    m_view->sent.clear();
    TypeRounding(*panel, QString::fromUtf8(typed), Qt::Key_Enter);
    EXPECT_TRUE(m_view->sent.empty()) << "nothing is applied";
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].text, u"The number is not valid!");
    EXPECT_EQ(panel->GetCornerRoundingEdit()->text().toStdU16String(), before);
    // Unlike an accepted length, a refused one keeps the focus out of the drawing.
    EXPECT_TRUE(panel->GetCornerRoundingEdit()->hasFocus()) << "the user can type again";
  }
}

TEST_F(LinePanelTest, EscapeTakesBackWhatWasTypedAndGivesTheFocusToTheView) {
  CDockLineStyle* panel = ShowWithDrawing();
  ASSERT_NE(panel, nullptr);
  ActivateMainWindow();
  m_view->sent.clear();
  TypeRounding(*panel, QStringLiteral("7 mm"), Qt::Key_Escape);
  EXPECT_TRUE(m_view->sent.empty());
  EXPECT_EQ(panel->GetCornerRoundingEdit()->text().toStdU16String(), u"10 mm");
  EXPECT_TRUE(m_view->hasFocus());

  // Escape in any of the lists, closed, gives the focus back to the drawing too.
  for (const uint32_t id : {kLineWeightId, kLineColorId, kArrowSizeId}) {
    SCOPED_TRACE(id);
    QWidget* list = panel->GetList(id);
    list->setFocus(Qt::MouseFocusReason);
    // The view still has the focus from the step before. Unless the list is seen to take it first,
    // the check after Escape would pass without Escape doing anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }, 2000));
    QTest::keyClick(list, Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(m_view->hasFocus());
  }
  // Nothing was cleared since before the typing, so this covers the Escapes in the lists as well.
  EXPECT_TRUE(m_view->sent.empty());
}

TEST_F(LinePanelTest, UpdatesLeaveARoundingBeingTypedAlone) {
  CDockLineStyle* panel = ShowWithDrawing();
  ASSERT_NE(panel, nullptr);
  ActivateMainWindow();
  QLineEdit* edit = panel->GetCornerRoundingEdit();
  edit->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 2000));
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("7"));
  // The selection changes to 30.0, which is 3 mm, while "7" is still being typed; the field has
  // the focus, so the update must leave it alone.
  m_main->values[kCornerRoundingId] = KVPanelValue(30.0);
  panel->UpdateControls();
  EXPECT_EQ(edit->text(), QStringLiteral("7"));
  // Once the user has left the field, the next update shows the selection's value.
  m_view->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_view->hasFocus(); }, 2000));
  panel->UpdateControls();
  EXPECT_EQ(edit->text(), QStringLiteral("3 mm"));
}

TEST_F(LinePanelTest, TheSpinStepsByTheViewsLengthStepAndStopsAtZero) {
  struct Case {
    const char* what;
    double before;
    bool up;
    double sent;
  };
  // With a step of 30, 100 goes to 130 or 70, and 10 - 30 = -20 is sent as 0.
  const Case cases[] = {
      {"up adds a step", 100.0, true, 130.0},
      {"down takes one off", 100.0, false, 70.0},
      {"down never below zero", 10.0, false, 0.0},
      {"up from no rounding", 0.0, true, 30.0},
  };
  CDockLineStyle* panel = ShowWithDrawing();
  ASSERT_NE(panel, nullptr);
  m_view->lengthStep = 30.0;
  KVUpDownWidget* spin = panel->GetCornerRoundingSpin();
  ASSERT_NE(spin, nullptr);
  const QList<QToolButton*> arrows = spin->findChildren<QToolButton*>();
  // Exactly two arrows are needed: the direction is tested on the first only, and the second is
  // taken when the first does not match.
  ASSERT_EQ(arrows.size(), 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_main->values[kCornerRoundingId] = KVPanelValue(c.before);
    panel->UpdateControls();
    m_view->sent.clear();
    QToolButton* arrow = arrows[0]->arrowType() == (c.up ? Qt::UpArrow : Qt::DownArrow) ? arrows[0] : arrows[1];
    QTest::mouseClick(arrow, Qt::LeftButton);
    EXPECT_EQ(SentRoundings(), std::vector<double>{c.sent});
  }
  // Many steps one way never run into an end of the spin's range.
  m_main->values[kCornerRoundingId] = KVPanelValue(0.0);
  panel->UpdateControls();
  m_view->sent.clear();
  QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
  // For the last value to be 120 * 30 = 3600, each click has to build on the result of the one
  // before; starting from 0.0 every time would keep sending 30.
  for (int i = 0; i < 120; ++i) QTest::mouseClick(up, Qt::LeftButton);
  ASSERT_FALSE(m_view->sent.empty());
  ASSERT_TRUE(m_view->sent.back().record.has_value());
  EXPECT_DOUBLE_EQ(*m_view->sent.back().record->Get<double>(), 120 * 30.0);
}

TEST_F(LinePanelTest, UpdatesShowTheSelectionsLine) {
  CDockLineStyle* panel = ShowWithDrawing();
  ASSERT_NE(panel, nullptr);
  struct Case {
    const char* what;
    uint32_t id;
    KVPanelValue value;
    int position;
  };
  // The reverse of picking: value 250 shows at 250 - 224 = 26. A weight without an entry shows as
  // the custom one, and an RGB colour as the "more colours" one.
  const Case cases[] = {
      {"pattern", kLinePatternId, KVPanelValue(int32_t{5}), 5},
      {"a listed weight", kLineWeightId, KVPanelValue(int32_t{20}), 6},
      {"an unlisted weight", kLineWeightId, KVPanelValue(int32_t{6}), kLineWeightCustomPosition},
      {"colour, high palette", kLineColorId, KVPanelValue(PanelColour(250)), 26},
      {"colour, RGB", kLineColorId, KVPanelValue(PanelColour(KV_COLOR::kRgb | 0x405060)), kColorListMoreColors},
      {"begin arrowhead", kBeginArrowId, KVPanelValue(int32_t{13}), 13},
      {"end arrowhead", kEndArrowId, KVPanelValue(int32_t{2}), 2},
      {"size", kArrowSizeId, KVPanelValue(int32_t{0}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_main->values[c.id] = c.value;
    panel->UpdateControls();
    EXPECT_EQ(panel->GetList(c.id)->currentIndex(), c.position);
  }
  // The record was never cleared in this test, so the first update in ShowWithDrawing() is covered
  // too.
  EXPECT_TRUE(m_view->sent.empty()) << "showing a value sends nothing";
}

TEST_F(LinePanelTest, NoEntryIsSelectedBeforeTheFirstUpdate) {
  auto* panel = ShowPanel<CDockLineStyle>(kLinePanelId);
  ASSERT_NE(panel, nullptr);
  for (const uint32_t id : {kLineColorId, kLinePatternId, kLineWeightId, kBeginArrowId, kEndArrowId, kArrowSizeId}) {
    // -1 is Qt's index for no current entry. The values are already in m_main, so it is the
    // missing update that keeps the lists blank.
    EXPECT_EQ(panel->GetList(id)->currentIndex(), -1) << id;
  }
  EXPECT_TRUE(panel->GetCornerRoundingEdit()->text().isEmpty());
}

TEST_F(LinePanelTest, WithoutADrawingWindowThePanelIsDisabledUntilOneOpens) {
  auto* panel = ShowPanel<CDockLineStyle>(kLinePanelId);
  ASSERT_NE(panel, nullptr);
  panel->UpdateControls();
  // m_main->values already holds a drawing model and a full set of values here, so it is the lack
  // of a window that disables the panel.
  EXPECT_FALSE(panel->isEnabled());
  EXPECT_FALSE(panel->GetCornerRoundingEdit()->isEnabled());
  EXPECT_FALSE(panel->GetList(kLineWeightId)->isEnabled());
  EXPECT_FALSE(panel->GetCornerRoundingSpin()->isEnabled());
  OpenDrawing(m_drawing);
  // The panel is enabled and filled by the same update, so the rounding reads "10 mm" straight
  // away.
  panel->UpdateControls();
  EXPECT_TRUE(panel->isEnabled());
  EXPECT_TRUE(panel->GetCornerRoundingEdit()->isEnabled());
  EXPECT_TRUE(panel->GetList(kLineWeightId)->isEnabled());
  EXPECT_EQ(panel->GetCornerRoundingEdit()->text(), QStringLiteral("10 mm"));
}

}  // namespace
