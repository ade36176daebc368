// The geometry and information panels in front of a real drawing view in its document window:
// what the user types into a panel reaches the view's selection, in the document's unit, as one
// undo step, and the focus goes back to the drawing.
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "dialogs/base/dialog_template.h"
#include "model/base/length_units.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/connectors/smart_connector.h"
#include "model/document/doc_props.h"
#include "panels/forms/geometry_panel.h"
#include "panels/forms/info_panel.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/panelvalues/panel_ids.h"
#include "tests/view/support/document_window_fixture.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/frames/toolkit_frame.h"

namespace {

class PanelFormsViewTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_document.GetDocProps().SetUnit(kUnitMillimeters);
    m_box = AddBox({400, 400, 800, 700});
    m_other = AddBox({1000, 400, 1400, 700});  // the same size as the first
    m_line = AddLine({200, 1000}, {600, 1000});
    m_document.GetHistory().Clear();

    m_main = std::make_unique<CKVSMDIFrameWnd>();
    m_drawing = OpenDrawingInMainWindow(*m_main, m_document);
    m_host = std::make_unique<QWidget>();
  }
  void TearDown() override {
    m_host.reset();
    SetMainWindow(nullptr);
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ViewTest::TearDown();
  }

  template <class Panel>
  Panel* OpenPanel(uint32_t id) {
    auto* panel = dynamic_cast<Panel*>(CreatePanelForm(id, m_host.get()));
    EXPECT_NE(panel, nullptr);
    if (panel == nullptr) return nullptr;
    panel->Create(m_host.get(), id);
    panel->Activate();
    m_host->resize(300, 260);
    m_host->show();
    Focus(m_drawing);
    return panel;
  }
  void SelectInView(std::initializer_list<CKVPlaceObject*> objects) {
    m_drawing->ClearSelection();
    for (CKVPlaceObject* object : objects) m_drawing->AddSelectionEntry(object);
  }

  static void Focus(QWidget* item) {
    item->window()->activateWindow();
    QApplication::setActiveWindow(item->window());
    item->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
  }
  static void TypeAndEnter(QWidget* item, const QString& text) {
    ASSERT_NE(item, nullptr);
    Focus(item);
    QTest::keyClick(item, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(item, Qt::Key_Delete);
    QTest::keyClicks(item, text);
    QTest::keyClick(item, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  static QWidget* Item(QWidget* panel, uint32_t id) { return FindDialogItem(panel, static_cast<int32_t>(id)); }
  // The drawing view's pixel of a model point.
  QPoint DeviceOf(KV_DPOINT model) const {
    const POINT p = m_drawing->ModelToDevice(model);
    return QPoint(p.x, p.y);
  }
  int32_t Steps() { return m_document.GetHistory().GetPosition() + 1; }

  CKVShape* m_box = nullptr;
  CKVShape* m_other = nullptr;
  CKVShape* m_line = nullptr;
  std::unique_ptr<CKVSMDIFrameWnd> m_main;
  CKalvenView* m_drawing = nullptr;  // owned by its document window
  std::unique_ptr<QWidget> m_host;
};

// Each field of the geometry panel, typed and entered, changes every selected object and makes
// exactly one undo step; the panel was handed the first object as the view's update hands it.
TEST_F(PanelFormsViewTest, AGeometryFieldTypedAndEnteredChangesTheSelectionInOneUndoStep) {
  CDockGeometryDlg* panel = OpenPanel<CDockGeometryDlg>(kGeometryPanelId);
  ASSERT_NE(panel, nullptr);
  struct Case {
    uint32_t field;
    const char* text;
    double width, height, angle;  // model units, radians
  };
  const Case cases[] = {
      {kGeometryRow1Column1Id, "60", 600, 300, 0},
      {kGeometryRow2Column1Id, "1 in", 600, 254, 0},
      {kGeometryRow1Column2Id, "50", 300, 254, 0},
      {kGeometryAngleId, "45", 300, 254, 0.785398},
  };
  SelectInView({m_box, m_other});
  int32_t steps = Steps();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    panel->SetControlValue(kGeometryPanelId, KVPanelValue(static_cast<CKVPaint*>(m_box)));
    TypeAndEnter(Item(panel, c.field), c.text);
    for (CKVShape* shape : {m_box, m_other}) {
      EXPECT_NEAR(shape->GetWidthCell().GetDouble(), c.width, 1e-9);
      EXPECT_NEAR(shape->GetHeightCell().GetDouble(), c.height, 1e-9);
      EXPECT_NEAR(shape->GetAngleCell().GetDouble(), c.angle, 1e-6);
    }
    EXPECT_EQ(Steps(), ++steps);
    EXPECT_EQ(QApplication::focusWidget(), m_drawing);
  }
  // A typo changes nothing and makes no step.
  panel->SetControlValue(kGeometryPanelId, KVPanelValue(static_cast<CKVPaint*>(m_box)));
  TypeAndEnter(Item(panel, kGeometryRow1Column1Id), "6O");
  EXPECT_NEAR(m_box->GetWidthCell().GetDouble(), 300, 1e-9);
  EXPECT_EQ(Steps(), steps);
}

TEST_F(PanelFormsViewTest, ALinesEndTypedInTheEndPointsModeMovesThatEnd) {
  CDockGeometryDlg* panel = OpenPanel<CDockGeometryDlg>(kGeometryPanelId);
  ASSERT_NE(panel, nullptr);
  SelectInView({m_line});
  panel->SetControlValue(kGeometryPanelId, KVPanelValue(static_cast<CKVPaint*>(m_line)));
  panel->SelectMode(KVGeometryMode::kEndPoints);
  ASSERT_EQ(panel->GetMode(), KVGeometryMode::kEndPoints);
  const int32_t steps = Steps();
  TypeAndEnter(Item(panel, kGeometryRow2Column1Id), "80");
  EXPECT_NEAR(m_line->GetWorldEnd().x, 800, 1e-6);
  EXPECT_NEAR(m_line->GetWorldEnd().y, 1000, 1e-6);
  EXPECT_NEAR(m_line->GetWorldBegin().x, 200, 1e-6);
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(PanelFormsViewTest, ANameAndADescriptionGoToTheFirstSelectedObjectOnly) {
  CDockInfoDlg* panel = OpenPanel<CDockInfoDlg>(kInfoPanelId);
  ASSERT_NE(panel, nullptr);
  SelectInView({m_other, m_box});
  const int32_t steps = Steps();
  TypeAndEnter(Item(panel, kObjectNameId), "Tank");
  auto* description = qobject_cast<QPlainTextEdit*>(Item(panel, kObjectDescriptionId));
  Focus(description);
  QTest::keyClicks(description, "Holds water");
  QTest::keyClick(description, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(m_other->GetNameCell().GetText(), u"Tank");
  EXPECT_EQ(m_other->GetDescriptionCell().GetText(), u"Holds water");
  EXPECT_EQ(m_box->GetNameCell().GetText(), u"");
  EXPECT_EQ(m_box->GetDescriptionCell().GetText(), u"");
  EXPECT_EQ(Steps(), steps + 2);
  EXPECT_EQ(QApplication::focusWidget(), m_drawing);
}

// A height typed for a shape that a connector reaches in a bend: the connector takes its new route
// on the screen at once, its old one gone, whether the panel makes its own undo step or a sheet
// holds the step open around it.
TEST_F(PanelFormsViewTest, AHeightTypedForAGluedShapeRepaintsTheConnectorsNewRoute) {
  CDockGeometryDlg* panel = OpenPanel<CDockGeometryDlg>(kGeometryPanelId);
  ASSERT_NE(panel, nullptr);
  CKVShape* low = AddBox({1000, 1100, 1400, 1400});
  m_document.BeginUserAction(true);
  CKVSmartConnector* connector = CreateSmartConnectorBetween(m_page, m_page->NewObjectId(), m_box, low);
  m_document.EndUserAction(false);
  ASSERT_NE(connector, nullptr);
  // The document window fills the main window, so the view shows the whole scene.
  ASSERT_NE(m_main->Client()->activeSubWindow(), nullptr);
  m_main->Client()->activeSubWindow()->showMaximized();
  QCoreApplication::processEvents();
  const QRect scene(DeviceOf({400, 400}), DeviceOf({1400, 1400}));
  ASSERT_TRUE(QRect(QPoint(0, 0), m_drawing->GetBackBufferSize()).contains(scene));
  struct Case {
    const char* what;
    bool inSheet;
    const char* height;
  };
  const Case cases[] = {{"the panel's own step", false, "50"}, {"inside a sheet's step", true, "20"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectInView({low});
    m_drawing->InvalidateAll();
    std::vector<KV_DPOINT> before;
    connector->BuildPath(before);
    panel->SetControlValue(kGeometryPanelId, KVPanelValue(static_cast<CKVPaint*>(low)));
    if (c.inSheet) m_drawing->OnCommand(kCommandBeginDialogAction, 0);
    TypeAndEnter(Item(panel, kGeometryRow2Column1Id), c.height);
    if (c.inSheet) m_drawing->OnCommand(kCommandEndDialogAction, 0);
    std::vector<KV_DPOINT> after;
    connector->BuildPath(after);
    const auto samePoint = [](const KV_DPOINT& a, const KV_DPOINT& b) { return a.x == b.x && a.y == b.y; };
    ASSERT_FALSE(before.size() == after.size() && std::equal(before.begin(), before.end(), after.begin(), samePoint))
        << "the connector kept its route";
    const QImage shown = m_drawing->GetBackBuffer().copy();
    m_drawing->InvalidateAll();
    EXPECT_EQ(shown, m_drawing->GetBackBuffer()) << "the window differs from a whole repaint";
  }
}

}  // namespace
