// The geometry panel as a user meets it: it shows the first selected object's size, position or
// end points in the document's unit, sends what is typed when Enter is pressed (one undo step)
// and gives the focus back to the drawing, refuses a typo with a message and keeps the value,
// and disables what the object's locks and formulas protect.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

#include "dialogs/base/dialog_template.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/property_ids.h"
#include "model/drawables/paint/paint.h"
#include "panels/forms/geometry_panel.h"
#include "shell/app_messages.h"
#include "shell/message_box.h"
#include "tests/app/support/panel_forms_fixture.h"

namespace {

std::string GeometryPanelUtf8(const std::u16string& text) { return kvplatform::Utf16ToUtf8String(text); }

class GeometryPanelTest : public InspectorPanelTest {
 protected:
  CDockGeometryDlg* Open() {
    m_panel = OpenPanel<CDockGeometryDlg>(kGeometryPanelId);
    return m_panel;
  }
  QLineEdit* Edit(uint32_t id) const { return qobject_cast<QLineEdit*>(FindDialogItem(m_panel, static_cast<int32_t>(id))); }
  std::string Shown(uint32_t id) const { return Edit(id)->text().toStdString(); }
  std::string Label(uint32_t id) const {
    auto* label = qobject_cast<QLabel*>(FindDialogItem(m_panel, static_cast<int32_t>(id)));
    return label != nullptr ? label->text().toStdString() : std::string("(none)");
  }
  QComboBox* ModeList() const { return qobject_cast<QComboBox*>(FindDialogItem(m_panel, kGeometryModeListId)); }
  std::vector<std::string> ModeEntries() const {
    std::vector<std::string> entries;
    for (int i = 0; i < ModeList()->count(); ++i) entries.push_back(ModeList()->itemText(i).toStdString());
    return entries;
  }

  CDockGeometryDlg* m_panel = nullptr;
};

TEST_F(GeometryPanelTest, AWidthTypedAndEnteredResizesTheSelectionInOneUndoStepAndFocusesTheDrawing) {
  CKVShape* box = AddBox({100, 100, 600, 400});  // 50 x 30 mm
  CKVShape* other = AddBox({700, 100, 800, 200});
  Select({box, other});
  ASSERT_NE(Open(), nullptr);
  m_panel->UpdateControls();
  EXPECT_EQ(Shown(kGeometryRow1Column1Id), "50 mm");
  EXPECT_EQ(Shown(kGeometryRow2Column1Id), "30 mm");
  EXPECT_EQ(Shown(kGeometryRow1Column2Id), "100");
  EXPECT_EQ(Shown(kGeometryAngleId), "0.0 deg");

  TypeAndEnter(Edit(kGeometryRow1Column1Id), "80");
  const std::vector<KVGeometryValue> sent = m_view->Sent<KVGeometryValue>(kGeometryPanelId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, KVGeometryKind::kWidth);
  EXPECT_DOUBLE_EQ(sent[0].value, 800);
  EXPECT_DOUBLE_EQ(box->GetWidthCell().GetDouble(), 800);
  EXPECT_DOUBLE_EQ(other->GetWidthCell().GetDouble(), 800);
  EXPECT_DOUBLE_EQ(box->GetHeightCell().GetDouble(), 300);
  EXPECT_EQ(UndoSteps(), 1u);
  EXPECT_EQ(FocusedWidget(), m_view);
  EXPECT_TRUE(m_messages.messages.empty());

  m_panel->UpdateControls();
  EXPECT_EQ(Shown(kGeometryRow1Column1Id), "80 mm");
}

// Each field in Dimensions sends its own kind; the percentages are of the size shown.
TEST_F(GeometryPanelTest, EachFieldSendsItsKindAndValueInTheDocumentsUnit) {
  struct Case {
    uint32_t field;
    const char* text;
    KVGeometryKind kind;
    double value;
    const char* shownAfter;  // at the next update
  };
  const Case cases[] = {
      {kGeometryRow1Column1Id, "2 in", KVGeometryKind::kWidth, 508, "50.8000 mm"},
      {kGeometryRow2Column1Id, "12.5", KVGeometryKind::kHeight, 125, "12.5000 mm"},
      {kGeometryRow1Column2Id, "150", KVGeometryKind::kWidth, 750, "100"},
      {kGeometryRow2Column2Id, "50%", KVGeometryKind::kHeight, 150, "100"},
      {kGeometryAngleId, "45", KVGeometryKind::kAngle, 0.785398, "45.0 deg"},
      {kGeometryAngleId, "1 radians", KVGeometryKind::kAngle, 1.0, "57.3 deg"},
  };
  ASSERT_NE(Open(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Select({AddBox({0, 0, 500, 300})});
    m_view->sent.clear();
    m_panel->UpdateControls();
    TypeAndEnter(Edit(c.field), c.text);
    const std::vector<KVGeometryValue> sent = m_view->Sent<KVGeometryValue>(kGeometryPanelId);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, c.kind);
    EXPECT_NEAR(sent[0].value, c.value, 1e-6);
    m_panel->UpdateControls();
    EXPECT_EQ(Shown(c.field), c.shownAfter);
  }
  EXPECT_TRUE(m_messages.messages.empty());
}

// A typo is not a 0: the message says why, nothing is sent, the value shown stays and the focus
// stays in the field to type again.
TEST_F(GeometryPanelTest, TextThatIsNotALengthOrAngleIsRefusedAndTheValueKept) {
  struct Case {
    uint32_t field;
    const char* text;
    const char* kept;
    const char* message;
  };
  const Case cases[] = {
      {kGeometryRow1Column1Id, "abc", "50 mm", "Enter a length"},
      {kGeometryRow1Column1Id, "5 furlongs", "50 mm", "Enter a length"},
      {kGeometryRow2Column1Id, "", "30 mm", "Enter a length"},
      {kGeometryRow1Column2Id, "lots", "100", "Enter a percentage"},
      {kGeometryAngleId, "north", "0.0 deg", "Enter an angle"},
  };
  CKVShape* box = AddBox({100, 100, 600, 400});
  Select({box});
  ASSERT_NE(Open(), nullptr);
  m_panel->UpdateControls();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    m_messages.messages.clear();
    TypeAndEnter(Edit(c.field), c.text);
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].rfind(c.message, 0), 0u) << m_messages.messages[0];
    EXPECT_EQ(Shown(c.field), c.kept);
    EXPECT_EQ(FocusedWidget(), Edit(c.field));
  }
  EXPECT_TRUE(m_view->sent.empty());
  EXPECT_DOUBLE_EQ(box->GetWidthCell().GetDouble(), 500);
  EXPECT_EQ(UndoSteps(), 0u);
}

// The editor shows its messages through the application's message box; a refusal that went
// only to the platform's console host would never reach the user's screen.
TEST_F(GeometryPanelTest, ARefusalOpensTheApplicationsMessageBox) {
  struct KVRecordingBoxes : KVMessageBoxFactory {
    int ShowMessageBox(const KVMessageBoxRequest& request) override {
      shown.push_back(request);
      return kvplatform::kAnswerOk;
    }
    std::vector<KVMessageBoxRequest> shown;
  } boxes;
  SetMessageBoxFactory(&boxes);
  Select({AddBox({100, 100, 600, 400})});
  ASSERT_NE(Open(), nullptr);
  m_panel->UpdateControls();
  TypeAndEnter(Edit(kGeometryRow1Column1Id), "wide");
  SetMessageBoxFactory(nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text.rfind(u"Enter a length", 0), 0u);
  EXPECT_EQ(boxes.shown[0].title, AppMessageCaption());
  EXPECT_NE(boxes.shown[0].flags & kvplatform::kMessageIconExclamation, 0);
  EXPECT_EQ(Shown(kGeometryRow1Column1Id), "50 mm");
}

TEST_F(GeometryPanelTest, EscapeDropsTheTypingAndEnterOnTheModeListSendsNothing) {
  Select({AddBox({100, 100, 600, 400})});
  ASSERT_NE(Open(), nullptr);
  m_panel->UpdateControls();
  QLineEdit* width = Edit(kGeometryRow1Column1Id);
  FocusItem(width);
  QTest::keyClicks(width, "9");
  QTest::keyClick(width, Qt::Key_Escape);
  EXPECT_EQ(Shown(kGeometryRow1Column1Id), "50 mm");
  EXPECT_EQ(FocusedWidget(), m_view);

  FocusItem(ModeList());
  QTest::keyClick(ModeList(), Qt::Key_Return);
  EXPECT_TRUE(m_view->sent.empty());
  EXPECT_EQ(FocusedWidget(), m_view);
}

// The object's protections: a lock or a formula of the user's own on a cell disables its fields.
TEST_F(GeometryPanelTest, LocksAndFormulasDisableTheFieldsTheyProtect) {
  enum Protection {
    kNone,
    kLockWidth,
    kLockHeight,
    kLockRotate,
    kWidthFormula,
    kGeneratedWidthFormula,  // the program's own scale formula: the user may still type
    kGuardedGeneratedWidthFormula,
  };
  struct Case {
    Protection protection;
    bool width;   // the width and width-percentage fields
    bool height;  // the height pair
    bool angle;
  };
  const Case cases[] = {
      {kNone, true, true, true},           {kLockWidth, false, true, true}, {kLockHeight, true, false, true},
      {kLockRotate, true, true, false}, {kWidthFormula, false, true, true},
      {kGeneratedWidthFormula, true, true, true}, {kGuardedGeneratedWidthFormula, false, true, true},
  };
  ASSERT_NE(Open(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.protection));
    CKVShape* box = AddBox({100, 100, 600, 400});
    if (c.protection == kLockWidth) box->SetLock(nullptr, kPropLockWidth, true);
    if (c.protection == kLockHeight) box->SetLock(nullptr, kPropLockHeight, true);
    if (c.protection == kLockRotate) box->SetLock(nullptr, kPropLockRotate, true);
    if (c.protection == kWidthFormula || c.protection == kGeneratedWidthFormula ||
        c.protection == kGuardedGeneratedWidthFormula) {
      auto formula = std::make_unique<KVFormula>();
      if (c.protection != kWidthFormula) formula->SetFlag(kFormulaGenerated);
      if (c.protection == kGuardedGeneratedWidthFormula) formula->SetFlag(kFormulaGuarded);
      box->GetWidthCell().SetFormula(std::move(formula));
    }
    Select({box});
    m_panel->UpdateControls();
    EXPECT_EQ(Edit(kGeometryRow1Column1Id)->isEnabled(), c.width);
    EXPECT_EQ(Edit(kGeometryRow1Column2Id)->isEnabled(), c.width);
    EXPECT_EQ(Edit(kGeometryRow2Column1Id)->isEnabled(), c.height);
    EXPECT_EQ(Edit(kGeometryRow2Column2Id)->isEnabled(), c.height);
    EXPECT_EQ(Edit(kGeometryAngleId)->isEnabled(), c.angle);
  }
}

TEST_F(GeometryPanelTest, EndPointsAreOfferedForALineAndWithdrawnForABox) {
  CKVShape* line = AddLine({100, 200}, {500, 200});
  CKVShape* box = AddBox({100, 100, 600, 400});
  Select({line});
  ASSERT_NE(Open(), nullptr);
  m_panel->UpdateControls();
  EXPECT_EQ(ModeEntries(), (std::vector<std::string>{"Dimensions", "Position", "End points"}));

  m_panel->SelectMode(KVGeometryMode::kEndPoints);
  EXPECT_EQ(Label(kGeometryRow1LabelId), "Begin:");
  EXPECT_EQ(Label(kGeometryRow2LabelId), "End:");
  EXPECT_EQ(Label(kGeometryColumn1HeaderId), "X");
  EXPECT_EQ(Shown(kGeometryRow1Column1Id), "10 mm");
  EXPECT_EQ(Shown(kGeometryRow2Column1Id), "50 mm");
  EXPECT_EQ(Shown(kGeometryRow1Column2Id), "20 mm");
  TypeAndEnter(Edit(kGeometryRow2Column2Id), "35");
  const std::vector<KVGeometryValue> sent = m_view->Sent<KVGeometryValue>(kGeometryPanelId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, KVGeometryKind::kEndY);
  EXPECT_DOUBLE_EQ(sent[0].value, 350);

  // A box has no end points: the panel goes back to its dimensions.
  Select({box});
  m_panel->UpdateControls();
  EXPECT_EQ(m_panel->GetMode(), KVGeometryMode::kDimensions);
  EXPECT_EQ(ModeList()->currentText().toStdString(), "Dimensions");
  EXPECT_EQ(ModeEntries(), (std::vector<std::string>{"Dimensions", "Position"}));
  EXPECT_EQ(Label(kGeometryRow1LabelId), "Width:");
  EXPECT_EQ(Shown(kGeometryRow1Column1Id), "50 mm");
}

TEST_F(GeometryPanelTest, PositionShowsThePinsAndALinesLocalPinCannotBeTyped) {
  CKVShape* box = AddBox({100, 100, 600, 400});
  CKVShape* line = AddLine({100, 200}, {500, 200});
  ASSERT_NE(Open(), nullptr);
  ModeList()->setCurrentIndex(1);
  Q_EMIT ModeList()->activated(1);
  EXPECT_EQ(m_panel->GetMode(), KVGeometryMode::kPosition);
  EXPECT_EQ(Label(kGeometryRow1LabelId), "GPin:");

  Select({box});
  m_panel->UpdateControls();
  EXPECT_EQ(Shown(kGeometryRow1Column1Id), "35 mm");  // the pin is the box's centre
  EXPECT_EQ(Shown(kGeometryRow1Column2Id), "25 mm");
  EXPECT_EQ(Shown(kGeometryRow2Column1Id), GeometryPanelUtf8(FormatGeometryLength(box->GetLocPinXCell().GetDouble(), kUnitMillimeters)));
  EXPECT_TRUE(Edit(kGeometryRow2Column1Id)->isEnabled());

  Select({line});
  m_panel->UpdateControls();
  EXPECT_TRUE(Edit(kGeometryRow1Column1Id)->isEnabled());
  EXPECT_FALSE(Edit(kGeometryRow2Column1Id)->isEnabled());
  EXPECT_FALSE(Edit(kGeometryRow2Column2Id)->isEnabled());
}

// The view may keep a value (a locked cell, a kind it does not change): the next update shows
// the value the object has, not what was typed.
TEST_F(GeometryPanelTest, AValueTheViewKeepsShowsAgainAtTheNextUpdate) {
  Select({AddBox({100, 100, 600, 400})});
  ASSERT_NE(Open(), nullptr);
  m_panel->SelectMode(KVGeometryMode::kPosition);
  m_panel->UpdateControls();
  TypeAndEnter(Edit(kGeometryRow1Column1Id), "99");  // the stand-in view moves nothing
  ASSERT_EQ(m_view->Sent<KVGeometryValue>(kGeometryPanelId).size(), 1u);
  m_panel->UpdateControls();
  EXPECT_EQ(Shown(kGeometryRow1Column1Id), "35 mm");
}

TEST_F(GeometryPanelTest, TheSpinTurnsTheObjectOneDegreeAStep) {
  Select({AddBox({100, 100, 600, 400})});
  ASSERT_NE(Open(), nullptr);
  m_panel->UpdateControls();
  QWidget* spin = FindDialogItem(m_panel, kGeometryAngleSpinId);
  ASSERT_NE(spin, nullptr);
  const QList<QToolButton*> arrows = spin->findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  QTest::mouseClick(arrows[0], Qt::LeftButton);  // up
  QTest::mouseClick(arrows[0], Qt::LeftButton);
  QTest::mouseClick(arrows[1], Qt::LeftButton);  // down
  const std::vector<KVGeometryValue> sent = m_view->Sent<KVGeometryValue>(kGeometryPanelId);
  ASSERT_EQ(sent.size(), 3u);
  const double degree = 3.1415926535 / 180;
  EXPECT_NEAR(sent[0].value, degree, 1e-12);
  EXPECT_NEAR(sent[1].value, 2 * degree, 1e-12);
  EXPECT_NEAR(sent[2].value, degree, 1e-12);
  EXPECT_EQ(sent[2].kind, KVGeometryKind::kAngle);
  EXPECT_EQ(Shown(kGeometryAngleId), "1.0 deg");
}

// Without a selection or without a drawing window the panel cannot reach anything: disabled.
TEST_F(GeometryPanelTest, WithoutASelectionOrAViewThePanelIsDisabled) {
  ASSERT_NE(Open(), nullptr);
  m_panel->UpdateControls();
  EXPECT_FALSE(m_panel->isEnabled());
  EXPECT_FALSE(Edit(kGeometryRow1Column1Id)->isEnabled());

  Select({AddBox({100, 100, 600, 400})});
  m_panel->UpdateControls();
  EXPECT_TRUE(m_panel->isEnabled());
  EXPECT_TRUE(Edit(kGeometryRow1Column1Id)->isEnabled());

  SetMainWindow(nullptr);
  m_panel->UpdateControls();
  EXPECT_FALSE(m_panel->isEnabled());
  EXPECT_FALSE(Edit(kGeometryRow1Column1Id)->isEnabled());
}

// Greyed for want of a selection, the panel shows zeros, never the values of an object that has
// since changed or gone (an Undo after the object was let go of).
TEST_F(GeometryPanelTest, WithNothingSelectedTheGreyedPanelShowsNoOldValues) {
  ASSERT_NE(Open(), nullptr);
  CKVPaint* box = AddBox({100, 100, 600, 400});
  box->GetAngleCell().SetDouble(0.5);
  Select({box});
  m_panel->UpdateControls();
  ASSERT_EQ(Shown(kGeometryRow1Column1Id), "50 mm");
  ASSERT_EQ(Shown(kGeometryAngleId), "28.6 deg");
  Select({});
  m_panel->UpdateControls();
  EXPECT_FALSE(m_panel->isEnabled());
  EXPECT_EQ(Shown(kGeometryRow1Column1Id), "0 mm");
  EXPECT_EQ(Shown(kGeometryAngleId), "0.0 deg");
}

TEST_F(GeometryPanelTest, TheSmoothnessSliderWaitsForASplineBeingDrawn) {
  Select({AddBox({100, 100, 600, 400})});
  ASSERT_NE(Open(), nullptr);
  m_panel->UpdateControls();
  EXPECT_EQ(Label(kGeometrySmoothnessLabelId), std::to_string(m_document.GetSplineSmoothing()) + "%");
  EXPECT_FALSE(FindDialogItem(m_panel, kGeometrySmoothnessSliderId)->isEnabled());
  // The slider the panel moves itself sends nothing; a user's move sends the smoothness.
  EXPECT_TRUE(m_view->sent.empty());
  m_panel->OnHScroll(kGeometrySmoothnessSliderId, 30);
  m_panel->OnHScroll(kGeometryAngleSpinId, 40);
  const std::vector<KVGeometryValue> sent = m_view->Sent<KVGeometryValue>(kGeometryPanelId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, KVGeometryKind::kSplineSmoothness);
  EXPECT_DOUBLE_EQ(sent[0].value, 30);
}

TEST_F(GeometryPanelTest, TheFactoryAndACloneMakeGeometryPanels) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(m_panel->GetCaption(), u"Geometry");
  std::unique_ptr<CDlgForm> clone(m_panel->Clone(m_host.get()));
  ASSERT_NE(dynamic_cast<CDockGeometryDlg*>(clone.get()), nullptr);
  EXPECT_EQ(clone->GetDialogId(), kGeometryPanelId);
  EXPECT_NE(FindDialogItem(clone.get(), kGeometryRow1Column1Id), nullptr);
}

}  // namespace
