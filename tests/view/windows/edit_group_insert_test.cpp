// What a user adds in a group's window goes into the group: a shape drawn with a tool, pasted, or
// dropped from another drawing or from a library lands in the group where it was put, in the
// group's own axes, and one Undo takes it out of the group again.
#include <QMimeData>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "documents/server_item.h"
#include "model/cells/objects/commands/command_history.h"
#include "shell/clipboard/drag_info.h"
#include "tests/view/support/drop_events.h"
#include "tests/view/support/edit_group_window_fixture.h"
#include "view/commands/view_commands.h"
#include "view/group/edit_group_view.h"
#include "view/view_types.h"

namespace {

// The ways a user puts a new object where the view draws.
enum class KVInsertPath { kRectangleTool, kPaste, kDropFromDrawing, kDropFromLibrary };

class EditGroupInsertTest : public EditGroupWindowTest {
 protected:
  // A window taller than the group's proportions, so the group leaves room below its frame.
  CEditGroupView& OpenGroupView(CKVGroup* group) { return EditGroupWindowTest::OpenGroupView(group, 800, 800); }

  QPoint DeviceOf(KV_DPOINT world) const {
    const POINT p = m_groupView->ModelToDevice(world);
    return QPoint(p.x, p.y);
  }

  // The objects as a drag out of drawing 1 carries them, named as the kind of drag says.
  std::unique_ptr<QMimeData> TransferFromOtherDrawing(CKVPaint* object, int32_t kind) {
    CKVSrvrItem item(*m_documents[1]);
    item.SetObjects({object});
    KVDragInfo info;
    info.kind = kind;
    item.SetDragInfo(info);
    return item.FillDataSource();
  }

  // Puts one new object into the drawing at the world point, through the group window.
  void Insert(KVInsertPath path, CEditGroupView& view, KV_DPOINT at) {
    const QPoint centre = DeviceOf(at);
    if (path == KVInsertPath::kRectangleTool) {
      view.SetTool(kToolRectangle);
      QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, centre - QPoint(30, 20));
      QTest::mouseMove(&view, centre);
      QTest::mouseMove(&view, centre + QPoint(30, 20));
      QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, centre + QPoint(30, 20));
      view.SetTool(kToolSelect);
      return;
    }
    CKVShape* source = AddBox(1, {100, 100, 300, 250});
    if (path == KVInsertPath::kPaste) {
      CKalvenView& other = OpenView(1);
      other.Select(source);
      other.OnEditCopy();
      kvcmd::PasteFromClipboard(view.GetEditingContext(), at);
      return;
    }
    const int32_t kind = path == KVInsertPath::kDropFromLibrary ? kDragKindLibraryItem : kDragKindObjects;
    const std::unique_ptr<QMimeData> data = TransferFromOtherDrawing(source, kind);
    EXPECT_NE(DropOnto(view, *data, centre, Qt::ControlModifier), Qt::IgnoreAction);
  }
};

struct GroupInsertCase {
  const char* what;
  KVInsertPath path;
  // A drop without a grab offset puts the objects' top left corner under the pointer; the others
  // centre the new object on the point.
  bool cornerAtPoint;
};

TEST_F(EditGroupInsertTest, WhatIsDrawnPastedOrDroppedInTheWindowLandsInTheGroupWhereItWasPut) {
  const GroupInsertCase cases[] = {
      {"drawn with the rectangle tool", KVInsertPath::kRectangleTool, false},
      {"pasted at the point", KVInsertPath::kPaste, false},
      {"dropped from another drawing", KVInsertPath::kDropFromDrawing, true},
      {"dropped from the library bar", KVInsertPath::kDropFromLibrary, true},
  };
  for (const GroupInsertCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_groupView.reset();
    m_views[1].reset();
    for (auto& document : m_documents) {
      document = std::make_unique<CKalvenDoc>();
      document->Model().InitNewDocument();
      document->Model().SetCustomPaper(u"215.9 mm", u"279.4 mm", false);
      // The grid would move a drawn frame off the point it is checked at.
      document->Model().SetOptionFlag(0x1, false, false);
    }
    CKVShape* a = AddBox(0, {300, 300, 700, 500});
    CKVShape* b = AddBox(0, {800, 400, 1100, 700});
    CKVGroup* group = GroupOf(0, {a, b});
    ASSERT_NE(group, nullptr);
    // Turned, so a point left in page coordinates would land elsewhere.
    ASSERT_TRUE(group->SetAngle(nullptr, std::numbers::pi / 6));
    CEditGroupView& view = OpenGroupView(group);
    // Just below the group's frame, in the window's free room: a point taken as the group's own
    // would land far from it.
    const double width = group->GetWidthCell().GetDouble();
    const double height = group->GetHeightCell().GetDouble();
    const KV_DPOINT at = group->LocalToWorldPoint({width / 2, height * 1.1});
    const int32_t members = group->GetPaintCount();
    const int32_t onPage = Page(0).GetPaintCount();
    const int32_t steps = Model(0).GetHistory().GetPosition();

    Insert(c.path, view, at);

    ASSERT_EQ(group->GetPaintCount(), members + 1) << "the new object is a member of the group";
    EXPECT_EQ(Page(0).GetPaintCount(), onPage) << "nothing new on the page itself";
    CKVPaint* added = group->GetPaintAt(members);
    const KV_DRECT box = added->GetWorldBounds();
    const KV_DPOINT placed = c.cornerAtPoint ? KV_DPOINT{std::min(box.left, box.right), std::min(box.top, box.bottom)}
                                             : KV_DPOINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    EXPECT_NEAR(placed.x, at.x, 20.0);
    EXPECT_NEAR(placed.y, at.y, 20.0);
    EXPECT_EQ(Model(0).GetHistory().GetPosition(), steps + 1) << "one undo step";

    view.ClearSelection();
    ASSERT_TRUE(Model(0).Undo());
    EXPECT_EQ(group->GetPaintCount(), members) << "Undo takes it out of the group";
    EXPECT_EQ(Page(0).GetPaintCount(), onPage);
  }
}

TEST_F(EditGroupInsertTest, SeveralMembersCopiedInTheWindowComeBackAsMembersWhenPasted) {
  CKVShape* a = AddBox(0, {300, 300, 700, 500});
  CKVShape* b = AddBox(0, {800, 400, 1100, 700});
  CKVGroup* group = GroupOf(0, {a, b});
  ASSERT_NE(group, nullptr);
  CEditGroupView& view = OpenGroupView(group);
  ASSERT_TRUE(view.Select(a));
  ASSERT_TRUE(view.Select(b));
  view.OnEditCopy();
  const int32_t onPage = Page(0).GetPaintCount();
  kvcmd::PasteFromClipboard(view.GetEditingContext(), group->LocalToWorldPoint({0.0, 0.0}));
  EXPECT_EQ(group->GetPaintCount(), 4) << "both copies are members of the group";
  EXPECT_EQ(Page(0).GetPaintCount(), onPage);
  EXPECT_EQ(view.GetSelectionCount(), 2) << "the copies are the selection";
}

}  // namespace
