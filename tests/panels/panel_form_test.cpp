// The panel form base: a panel is made from its dialog id, takes its state and values from the
// main window's command route (disabled as a whole when nobody answers), keeps Enter and Escape
// for itself, and hands a press on its empty surface to its container.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <optional>
#include <vector>

#include "dialogs/base/dialog_template.h"
#include "panels/dlg_form.h"
#include "panels/dlg_from_cmd_ui.h"
#include "shell/frame/active_window.h"
#include "shell/panelvalues/panel_channels.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/app/support/main_window_fixture.h"
#include "toolkit/command_window.h"

namespace {

// An id no real panel has, so the test class never stands in for one.
constexpr uint32_t kTestPanelId = 2999;
constexpr uint32_t kTestEditId = 2641;
constexpr uint32_t kTestCheckId = 2564;

class KVTestPanel : public CDlgForm {
 public:
  KVTestPanel(uint32_t id, QWidget* owner) : CDlgForm(id, owner) {}
  CDlgForm* Clone(QWidget* parent) override {
    auto* panel = new KVTestPanel(GetDialogId(), parent);
    panel->Create(parent, GetDialogId());
    return panel;
  }
  void SetControlValue(uint32_t id, const KVPanelValue& value) override { values.push_back({id, value}); }
  void OnEnterKey(uint32_t id) override { enters.push_back(id); }
  void OnEscapeKey(uint32_t id) override { escapes.push_back(id); }

  QLineEdit* edit = nullptr;
  QCheckBox* check = nullptr;
  QCheckBox* verb = nullptr;  // its Alt+V is a menu's key outside the panel
  std::vector<std::pair<uint32_t, KVPanelValue>> values;
  std::vector<uint32_t> enters;
  std::vector<uint32_t> escapes;

 protected:
  bool OnInitDialog() override {
    edit = new QLineEdit(this);
    SetDialogItemId(*edit, kTestEditId);
    check = new QCheckBox(QStringLiteral("Width"), this);
    SetDialogItemId(*check, kTestCheckId);
    check->move(0, 30);
    verb = new QCheckBox(QStringLiteral("OLE &verb"), this);
    verb->move(0, 55);
    resize(200, 80);
    return true;
  }
};

KV_REGISTER_PANEL_FORM(kTestPanelId, KVTestPanel);

// A main window whose command route answers the ids it was told to, as a view would.
class KVRouteWindow : public QWidget, public CKVSCommandTarget {
 public:
  bool OnCommand(uint32_t, uint32_t) override { return false; }
  bool OnUpdateCommand(CKVSCmdUI& ui) override {
    ++asked;
    for (const Answer& answer : answers) {
      if (answer.id != ui.GetID()) continue;
      ui.Enable(answer.enable);
      if (auto* panelUi = dynamic_cast<CDlgFromCmdUI*>(&ui); panelUi != nullptr && answer.value) {
        panelUi->SetValue(*answer.value);
      }
      return true;
    }
    return false;
  }
  struct Answer {
    uint32_t id;
    bool enable;
    std::optional<KVPanelValue> value;
  };
  std::vector<Answer> answers;
  int asked = 0;
};

// The container a panel sits in; counts what reaches it.
class KVOwner : public QWidget {
 public:
  void keyPressEvent(QKeyEvent* event) override {
    ++keys;
    QWidget::keyPressEvent(event);
  }
  void mousePressEvent(QMouseEvent* event) override { presses.push_back(event->position().toPoint()); }
  int keys = 0;
  std::vector<QPoint> presses;
};

class PanelFormTest : public ::testing::Test {
 protected:
  // The fixture's widgets need the application before the fixture is made.
  static void SetUpTestSuite() { EnsureAppQtApplication(); }
  void SetUp() override {
    m_owner.resize(400, 300);
    m_panel = static_cast<KVTestPanel*>(CreatePanelForm(kTestPanelId, &m_owner));
    ASSERT_NE(m_panel, nullptr);
    ASSERT_TRUE(m_panel->Create(&m_owner, kTestPanelId));
  }
  void TearDown() override { SetMainWindow(nullptr); }

  void ShowPanel() {
    m_owner.show();
    m_panel->Activate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_owner));
  }

  KVOwner m_owner;
  KVTestPanel* m_panel = nullptr;  // owned by m_owner
  KVRouteWindow m_route;
};

TEST_F(PanelFormTest, OnlyRegisteredDialogIdsMakeAPanel) {
  // 2562 is a control of the layers panel, not a panel.
  EXPECT_EQ(CreatePanelForm(2562, &m_owner), nullptr);
  EXPECT_EQ(CreatePanelForm(0, &m_owner), nullptr);
  CDlgForm* made = CreatePanelForm(kTestPanelId, &m_owner);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetDialogId(), kTestPanelId);
  EXPECT_EQ(made->GetOwner(), &m_owner);
  EXPECT_EQ(made->parentWidget(), &m_owner);
  UnregisterPanelForm(kTestPanelId);
  EXPECT_EQ(CreatePanelForm(kTestPanelId, &m_owner), nullptr);
  RegisterPanelForm(kTestPanelId, [](uint32_t id, QWidget* owner) -> CDlgForm* { return new KVTestPanel(id, owner); });
}

TEST_F(PanelFormTest, TheCaptionIsTheStringOfTheDialogIdOrNoCaption) {
  const struct {
    uint32_t id;
    const char16_t* caption;
  } cases[] = {
      {kTestPanelId, u"No Caption"}, {kGeometryPanelId, u"Geometry"}, {kDblClickPanelId, u"Click"},
      {kFillPanelId, u"Fill"},       {kPagesPanelId, u"Pages"},
  };
  for (const auto& c : cases) {
    KVTestPanel panel(c.id, nullptr);
    ASSERT_TRUE(panel.Create(&m_owner, c.id));
    EXPECT_EQ(panel.GetCaption(), c.caption) << c.id;
    panel.setParent(nullptr);
  }
}

TEST_F(PanelFormTest, WithNobodyAnsweringThePanelIsDisabledAsAWholeAndComesBackWhenAnswered) {
  ShowPanel();
  // No main window at all (nothing open yet), then one whose route answers nothing.
  EXPECT_FALSE(m_panel->UpdateControl(kTestPanelId));
  EXPECT_FALSE(m_panel->isEnabled());
  EXPECT_FALSE(m_panel->edit->isEnabled());
  SetMainWindow(&m_route);
  EXPECT_FALSE(m_panel->UpdateControl(kTestPanelId));
  EXPECT_EQ(m_route.asked, 1);
  EXPECT_FALSE(m_panel->isEnabled());

  m_route.answers = {{kTestPanelId, true, KVPanelValue(int32_t{7})}};
  EXPECT_TRUE(m_panel->UpdateControl(kTestPanelId));
  EXPECT_TRUE(m_panel->isEnabled());
  EXPECT_TRUE(m_panel->edit->isEnabled());
  EXPECT_TRUE(m_panel->check->isEnabled());
  ASSERT_EQ(m_panel->values.size(), 1u);
  EXPECT_EQ(m_panel->values[0].first, kTestPanelId);
  ASSERT_NE(m_panel->values[0].second.Get<int32_t>(), nullptr);
  EXPECT_EQ(*m_panel->values[0].second.Get<int32_t>(), 7);
}

TEST_F(PanelFormTest, AControlFollowsItsOwnUpdateInsideAnEnabledPanel) {
  ShowPanel();
  SetMainWindow(&m_route);
  m_route.answers = {{kTestPanelId, true, std::nullopt}, {kTestEditId, false, std::nullopt}};
  m_panel->UpdateControls();
  EXPECT_TRUE(m_panel->isEnabled());
  EXPECT_FALSE(m_panel->edit->isEnabled());
  // Nobody answers for the check box: it is disabled too.
  EXPECT_FALSE(m_panel->check->isEnabled());
  m_route.answers.push_back({kTestCheckId, true, KVPanelValue(int32_t{1})});
  m_panel->UpdateControls();
  EXPECT_TRUE(m_panel->check->isEnabled());
  EXPECT_FALSE(m_panel->edit->isEnabled());
}

TEST_F(PanelFormTest, AnInactivePanelAsksNothingAndAHiddenOneTakesNoValue) {
  SetMainWindow(&m_route);
  m_route.answers = {{kTestCheckId, true, KVPanelValue(int32_t{1})}};
  m_panel->UpdateControls();
  EXPECT_EQ(m_route.asked, 0);
  // Asked directly while hidden: the state changes, the value waits for the next update.
  EXPECT_TRUE(m_panel->UpdateControl(kTestCheckId));
  EXPECT_TRUE(m_panel->values.empty());
  ShowPanel();
  m_panel->UpdateControls();
  ASSERT_EQ(m_panel->values.size(), 1u);
  EXPECT_EQ(m_panel->values[0].first, kTestCheckId);
  m_panel->Deactivate();
  EXPECT_FALSE(m_panel->IsActive());
  EXPECT_FALSE(m_panel->isVisible());
}

TEST_F(PanelFormTest, EnterAndEscapeGoToThePanelWithTheControlIdAndStopThere) {
  ShowPanel();
  const struct {
    const char* name;
    QWidget* target;
    Qt::Key key;
    uint32_t id;
  } cases[] = {
      {"Enter in the edit", m_panel->edit, Qt::Key_Return, kTestEditId},
      {"keypad Enter in the edit", m_panel->edit, Qt::Key_Enter, kTestEditId},
      {"Escape in the edit", m_panel->edit, Qt::Key_Escape, kTestEditId},
      {"Enter on the panel itself", m_panel, Qt::Key_Return, 0},
  };
  for (const auto& c : cases) {
    m_panel->enters.clear();
    m_panel->escapes.clear();
    m_owner.keys = 0;
    c.target->setFocus();
    QTest::keyClick(c.target, c.key);
    const std::vector<uint32_t>& got = c.key == Qt::Key_Escape ? m_panel->escapes : m_panel->enters;
    EXPECT_EQ(got, std::vector<uint32_t>{c.id}) << c.name;
    EXPECT_EQ(m_owner.keys, 0) << c.name << ": the key went past the panel";
  }
  // Other keys are the controls' own.
  m_panel->enters.clear();
  m_panel->edit->setFocus();
  QTest::keyClicks(m_panel->edit, "12");
  EXPECT_EQ(m_panel->edit->text(), QStringLiteral("12"));
  EXPECT_EQ(m_panel->enters.size(), 0u);
}

TEST_F(PanelFormTest, AControlsAltLetterWorksOnlyWhileTheKeyboardIsInThePanel) {
  auto* outside = new QLineEdit(&m_owner);
  outside->move(250, 10);
  ShowPanel();
  m_owner.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m_owner));

  outside->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return outside->hasFocus(); }));
  // A button takes its key with an animated click, which ends a moment later.
  QTest::keyClick(outside, Qt::Key_V, Qt::AltModifier);
  QTest::qWait(300);
  EXPECT_FALSE(m_panel->verb->isChecked()) << "the panel took a key of the window around it";

  m_panel->edit->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_panel->edit->hasFocus(); }));
  QTest::keyClick(m_panel->edit, Qt::Key_V, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return m_panel->verb->isChecked(); }, 1000))
      << "inside the panel the control's key is its own";

  outside->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return outside->hasFocus(); }));
  QTest::keyClick(outside, Qt::Key_V, Qt::AltModifier);
  QTest::qWait(300);
  EXPECT_TRUE(m_panel->verb->isChecked()) << "left alone once the keyboard went back";
}

TEST_F(PanelFormTest, APressOnTheEmptySurfaceReachesTheContainerAtItsPoint) {
  ShowPanel();
  m_panel->MoveTo(10, 20);
  EXPECT_EQ(m_panel->pos(), QPoint(10, 20));
  QTest::mouseClick(m_panel, Qt::LeftButton, Qt::NoModifier, QPoint(150, 70));
  ASSERT_EQ(m_owner.presses.size(), 1u);
  EXPECT_EQ(m_owner.presses[0], QPoint(160, 90));
}

TEST_F(PanelFormTest, ANewOwnerTakesThePageAndItStaysShown) {
  ShowPanel();
  KVOwner other;
  other.show();
  m_panel->SetOwner(&other);
  EXPECT_EQ(m_panel->GetOwner(), &other);
  EXPECT_EQ(m_panel->parentWidget(), &other);
  EXPECT_FALSE(m_panel->isHidden());
  m_panel->SetOwner(&m_owner);
  EXPECT_EQ(m_panel->parentWidget(), &m_owner);
}

TEST_F(PanelFormTest, CloneMakesAFreshPanelOfTheSameIdUnderTheNewOwner) {
  KVOwner other;
  CDlgForm* clone = m_panel->Clone(&other);
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, m_panel);
  EXPECT_EQ(clone->GetDialogId(), kTestPanelId);
  EXPECT_EQ(clone->GetOwner(), &other);
  EXPECT_NE(dynamic_cast<KVTestPanel*>(clone)->edit, nullptr);
}

TEST_F(PanelFormTest, WithoutAnActiveViewNothingIsSentAndTheFocusStays) {
  ShowPanel();
  EXPECT_FALSE(SendCommandWithData(kFillPatternId, KVPanelRecord(int32_t{1})));
  EXPECT_FALSE(SendGeometryCommand({KVGeometryKind::kWidth, 100.0}));
  EXPECT_FALSE(SendControlCommand(kLockWidthId, 1));
  m_panel->edit->setFocus();
  m_panel->ReturnFocusToView();
  EXPECT_EQ(QApplication::focusWidget(), m_panel->edit);
}

// ---- through the program's own route: main frame, its active document window, the view ----

// A drawing view as far as the panels see it: it answers the test panel's update with a value
// and takes the records sent to it.
class KVPanelRouteView : public CBaseView {
 public:
  bool IsDrawingView() const override { return true; }
  bool OnCommandWithData(uint32_t id, const KVPanelRecord& record) override {
    const int32_t* number = record.Get<int32_t>();
    received.push_back({id, number != nullptr ? *number : -1});
    return true;
  }
  std::vector<std::pair<uint32_t, int32_t>> received;

 protected:
  bool OnViewUpdate(CKVSCmdUI& ui) override {
    if (ui.GetID() != kTestPanelId) return false;
    ui.Enable(true);
    if (auto* panelUi = dynamic_cast<CDlgFromCmdUI*>(&ui)) panelUi->SetValue(KVPanelValue(int32_t{42}));
    return true;
  }
};

// Its document answers what the view leaves, as the drawing's document does for the fill and
// line panels.
class KVPanelRouteDocument : public KVTextTestDocument, public CKVSCommandTarget {
 public:
  bool OnCommand(uint32_t, uint32_t) override { return false; }
  bool OnUpdateCommand(CKVSCmdUI& ui) override {
    if (ui.GetID() != kTestCheckId) return false;
    ui.Enable(true);
    if (auto* panelUi = dynamic_cast<CDlgFromCmdUI*>(&ui)) panelUi->SetValue(KVPanelValue(int32_t{5}));
    return true;
  }
};

void RegisterPanelRouteTemplate(CKVDocManager& manager) {
  manager.AddDocTemplate(std::make_unique<CKVDocTemplate>(
      394, u"\nKalven\nKalvenstrom\nKalven Files (*.kvd)\n.kvd\nKalvenstrom.Document\nKalvenstrom Document",
      "KVPanelRouteDocument", [] { return std::make_unique<KVPanelRouteDocument>(); },
      [](CBaseDocument& document, CKVDocTemplate&) -> QWidget* {
        auto* main = dynamic_cast<CMainFrame*>(GetMainWindow());
        if (main == nullptr) return nullptr;
        auto* frame = new CBaseFrame(main);
        auto* view = new KVPanelRouteView;
        view->AttachToDocument(&document);
        frame->SetView(view);
        main->AddDocumentFrame(frame);
        return frame;
      }));
}

class PanelRouteTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    CKalvenstromApp::SetDocTemplateRegistrar(RegisterPanelRouteTemplate);
    m_holder = std::make_unique<QWidget>();
    m_holder->resize(300, 200);
    m_panel = static_cast<KVTestPanel*>(CreatePanelForm(kTestPanelId, m_holder.get()));
    m_panel->Create(m_holder.get(), kTestPanelId);
    m_holder->show();
    m_panel->Activate();
  }
  void TearDown() override {
    m_holder.reset();
    MainWindowTest::TearDown();
  }
  std::unique_ptr<QWidget> m_holder;
  KVTestPanel* m_panel = nullptr;  // owned by m_holder
};

TEST_F(PanelRouteTest, WithNoDocumentOpenThePanelIsDisabledAndItsSendsGoNowhere) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  EXPECT_FALSE(m_panel->UpdateControl(kTestPanelId));
  EXPECT_FALSE(m_panel->isEnabled());
  EXPECT_TRUE(m_panel->values.empty());
  EXPECT_FALSE(SendCommandWithData(kFillPatternId, KVPanelRecord(int32_t{3})));
  // Nothing else on the route (the frame, the application) claims a panel's ids.
  for (uint32_t id : {kLayersPanelId, kProtectionPanelId, kBehaviorPanelId, kFillPanelId, kLinePanelId,
                      kInfoPanelId, kDblClickPanelId, kGeometryPanelId, kFillColorId, kLineWeightId,
                      kCornerRoundingId, kObjectNameId, kLockWidthId, kOneDimensionalId,
                      kDblClickActionListId}) {
    EXPECT_FALSE(m_panel->UpdateControl(id)) << id;
  }
  ShutDown(app);
}

TEST_F(PanelRouteTest, TheActiveViewAnswersThePanelAndTakesWhatItSends) {
  const std::filesystem::path file = WriteDocument("panel.kvd", "text");
  std::unique_ptr<CKalvenstromApp> app = Start({file.u16string()});
  ASSERT_TRUE(started);
  auto* view = dynamic_cast<KVPanelRouteView*>(GetActiveFrameView());
  ASSERT_NE(view, nullptr);
  // Disabled first, as with no document; the next update enables it again.
  m_panel->setEnabled(false);
  EXPECT_TRUE(m_panel->UpdateControl(kTestPanelId));
  EXPECT_TRUE(m_panel->isEnabled());
  EXPECT_TRUE(m_panel->edit->isEnabled());
  ASSERT_EQ(m_panel->values.size(), 1u);
  ASSERT_NE(m_panel->values[0].second.Get<int32_t>(), nullptr);
  EXPECT_EQ(*m_panel->values[0].second.Get<int32_t>(), 42);
  // The view leaves the check box to its document.
  EXPECT_TRUE(m_panel->UpdateControl(kTestCheckId));
  ASSERT_EQ(m_panel->values.size(), 2u);
  EXPECT_EQ(m_panel->values[1].first, kTestCheckId);
  EXPECT_EQ(*m_panel->values[1].second.Get<int32_t>(), 5);
  // Nobody on the route answers for the edit: it is disabled.
  EXPECT_FALSE(m_panel->UpdateControl(kTestEditId));
  EXPECT_FALSE(m_panel->edit->isEnabled());

  EXPECT_TRUE(SendCommandWithData(kFillPatternId, KVPanelRecord(int32_t{3})));
  EXPECT_TRUE(SendGeometryCommand({KVGeometryKind::kAngle, 1.0}));
  EXPECT_EQ(view->received, (std::vector<std::pair<uint32_t, int32_t>>{{kFillPatternId, 3}, {kGeometryPanelId, -1}}));

  // After Enter a panel gives the keyboard back to the drawing.
  m_panel->edit->setFocus();
  m_panel->ReturnFocusToView();
  QApplication::processEvents();
  EXPECT_TRUE(view->hasFocus());
  ShutDown(app);
}

TEST(PanelValues, GeometryKindsOutsideTheTableAreRefused) {
  const struct {
    int32_t number;
    bool known;
  } cases[] = {{-1, false}, {0, true}, {10, true}, {11, true}, {12, false}, {INT32_MAX, false}};
  for (const auto& c : cases) EXPECT_EQ(GeometryKindFromInt(c.number).has_value(), c.known) << c.number;
}

}  // namespace
