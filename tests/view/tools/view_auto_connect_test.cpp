// The connection mode: an object drawn, copied or placed while it is on is joined by a connector
// to the object selected before it, inside the same undo step; never between two connectors.
#include <QTest>
#include <vector>

#include "model/cells/objects/commands/command_history.h"
#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "model/placed/end_points.h"
#include "tests/view/support/view_fixture.h"

namespace {

// Mouse gestures and direct calls are run with the connection mode set to off (0), direct (1) or
// smart (2), and the page's connectors are counted before and after. The fixture supplies the drag
// and the list of connectors in paint order. Where a connector is expected, its glue cells must
// name the earlier object at the begin and the new one at the end. Cases share one page, so each
// undoes what it added before the next begins.
class ViewAutoConnectTest : public ViewTest {
 protected:
  // Option 0x1 is turned off so that the grid does not move the dragged points.
  void SetUp() override {
    ViewTest::SetUp();
    m_document.SetOptionFlag(0x1, false, false);
  }

  std::vector<CKVConnector*> Connectors() {
    std::vector<CKVConnector*> found;
    for (int32_t i = 0; i < m_page->GetPaintCount(); ++i) {
      // Both kinds of connector are found this way; a smart one is told apart later by
      // AsSmartConnector.
      if (CKVConnector* connector = m_page->GetPaintAt(i)->AsConnector()) found.push_back(connector);
    }
    return found;
  }

  // The events go to m_view, so a test opens the view first. The modifiers accompany the press and
  // the release, not the moves between them.
  void Drag(int32_t tool, KV_DPOINT from, KV_DPOINT to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    m_view->SetTool(tool);
    QTest::mousePress(m_view.get(), Qt::LeftButton, modifiers, At(from));
    QTest::mouseMove(m_view.get(), At({(from.x + to.x) / 2, (from.y + to.y) / 2}));
    QTest::mouseMove(m_view.get(), At(to));
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, modifiers, At(to));
  }
};

struct AutoConnectDrawCase {
  const char* what;
  int32_t mode;
  int32_t tool;
  // Connectors the gesture adds besides a drawn connector itself.
  bool joins;
};

TEST_F(ViewAutoConnectTest, DrawingJoinsTheNewObjectToTheOneSelectedBefore) {
  const AutoConnectDrawCase cases[] = {
      {"mode off", 0, kToolRectangle, false},
      {"direct, rectangle", 1, kToolRectangle, true},
      {"smart, ellipse", 2, kToolEllipse, true},
      {"direct, arc", 1, kToolArc, true},
      {"direct, line", 1, kToolLine, true},
      {"a drawn connector is the connection itself", 1, kToolDirectConnector, false},
  };
  CKVShape* first = AddBox({300, 300, 700, 600});
  CKalvenView& view = OpenView();
  for (const AutoConnectDrawCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.SetConnectionMode(c.mode);
    view.ClearSelection();
    // The source of the connection is whatever is selected when the drag begins, so every case
    // selects the first box afresh.
    view.ToggleSelection(first, true);
    const size_t before = Connectors().size();
    const int32_t steps = m_document.GetHistory().GetPosition();
    Drag(c.tool, {1200, 1200}, {1600, 1500});
    CKVPaint* drawn = view.GetSelectedObject(0);
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(drawn, first);
    // A drawn connector counts as one itself. For the direct connector tool the total is therefore
    // before + 1 + 0, and for a rectangle in mode 1 it is before + 0 + 1.
    const size_t drawnConnector = drawn->AsConnector() != nullptr ? 1 : 0;
    const std::vector<CKVConnector*> after = Connectors();
    ASSERT_EQ(after.size(), before + drawnConnector + (c.joins ? 1 : 0));
    if (c.joins) {
      // The joining connector is expected last in paint order, after the drawn object.
      CKVConnector* joined = after.back();
      EXPECT_EQ(joined->AsSmartConnector() != nullptr, c.mode == 2);
      ASSERT_NE(joined->GetGlueInfo(), nullptr);
      EXPECT_EQ(joined->GetGlueInfo()->connectObjBegin.GetInt(), first->GetId());
      EXPECT_EQ(joined->GetGlueInfo()->connectObjEnd.GetInt(), drawn->GetId());
      EXPECT_NE(view.GetSelectedObject(0), joined) << "the new object stays the selection";
    }
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";
    ASSERT_TRUE(m_document.Undo());
    EXPECT_EQ(Connectors().size(), before) << "Undo takes the connector with the object";
  }
}

TEST_F(ViewAutoConnectTest, ConnectorsAreNeverJoinedToConnectorsNorLeaveASmartOne) {
  CKVShape* box = AddBox({300, 300, 700, 600});
  m_document.BeginUserAction(true);
  CKVConnector* direct = CreateConnector(m_page, m_page->NewObjectId());
  CKVConnector* smart = CreateSmartConnector(m_page, m_page->NewObjectId());
  m_document.EndUserAction(false);
  CKalvenView& view = OpenView();
  // A connector may stand at one end if the other end is a shape, but a smart connector may not be
  // the source. A null source gives no connector.
  struct AutoConnectPairCase {
    const char* what;
    CKVPlaceObject* from;
    CKVPlaceObject* to;
    int32_t mode;
    bool joins;
  };
  const AutoConnectPairCase cases[] = {
      {"connector to connector", direct, smart, 1, false},
      {"from a smart connector", smart, box, 1, false},
      {"from a direct connector to a shape", direct, box, 2, true},
      {"from a shape to a connector", box, direct, 1, true},
      {"mode off", box, direct, 0, false},
      {"no source", nullptr, box, 1, false},
  };
  for (const AutoConnectPairCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.SetConnectionMode(c.mode);
    // AutoConnect is called here without a mouse gesture, so the test itself opens and closes the
    // user action that Undo takes back.
    m_document.BeginUserAction(true);
    CKVConnector* made = view.AutoConnect(c.from, c.to, true);
    m_document.EndUserAction(true);
    EXPECT_EQ(made != nullptr, c.joins);
    // Undo runs only if a connector was made, since a refused case has added nothing to take back.
    if (made != nullptr) ASSERT_TRUE(m_document.Undo());
  }
}

TEST_F(ViewAutoConnectTest, ACopyMoveJoinsEachCopyToThePressedObject) {
  CKVShape* box = AddBox({300, 300, 700, 600});
  CKalvenView& view = OpenView();
  view.SetConnectionMode(1);
  view.SetTool(kToolSelect);
  view.ToggleSelection(box, true);
  const int32_t steps = m_document.GetHistory().GetPosition();
  // The press lands on the centre of the box, (500, 450), with Ctrl held to the end, so the drag
  // carries a copy away.
  Drag(kToolSelect, {500, 450}, {1200, 1200}, Qt::ControlModifier);
  CKVPaint* copy = view.GetSelectedObject(0);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, box);
  const std::vector<CKVConnector*> connectors = Connectors();
  ASSERT_EQ(connectors.size(), 1u);
  EXPECT_EQ(connectors[0]->GetGlueInfo()->connectObjBegin.GetInt(), box->GetId());
  EXPECT_EQ(connectors[0]->GetGlueInfo()->connectObjEnd.GetInt(), copy->GetId());
  EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1);
  ASSERT_TRUE(m_document.Undo());
  // The page had no connector at the start, so an empty list shows that the copy's Undo took the
  // connector too.
  EXPECT_TRUE(Connectors().empty());
}

}  // namespace
