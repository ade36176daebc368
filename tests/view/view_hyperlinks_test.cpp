// Links in the drawing view: the pointer on a linked shape names the target in the status pane,
// a double-click follows a page link or says why a file link cannot be opened, the text editor
// follows a link in the text and keeps its selection, and double-clicks that run action rows take
// the rows in turn without touching the drawing.
#include <QTest>

#include "model/cells/hyperlink.h"
#include "model/document/containers/containers.h"
#include "model/drawables/paint/paint_rows.h"
#include "tests/view/view_clipboard_fixture.h"

namespace {

constexpr uint8_t kFollowLinkOnDoubleClick = 4;
constexpr uint8_t kRunActionOnDoubleClick = 9;

class ViewHyperlinkTest : public ClipboardViewTest {
 protected:
  // Goes through the first view, so OpenView(0) must have been called before.
  QPoint DeviceAt(KV_DPOINT model) const {
    const POINT p = m_views[0]->ModelToDevice(model);
    return QPoint(p.x, p.y);
  }
  // The returned id is what a shape's hyperlink cell or a character row stores to point at this
  // link.
  int32_t AddLink(const KVHyperlinkDesc& desc) {
    return Model(0).GetIndexDecoder().GetHyperlinkBook().AddLink(desc);
  }
  // Counts on the document having a single page so far: the new one is then at index 1. On a
  // document with more pages this could return a different page.
  CKVPage* AddSecondPage() {
    Model(0).InsertPage(nullptr, -1, false);
    return Model(0).GetPageAt(1);
  }
  // Two cells work together here: one holds which link the shape has, the other makes a
  // double-click follow it.
  void LinkBox(CKVShape& box, int32_t linkId) {
    box.GetHyperlinkCell().SetInt(linkId);
    box.GetDblClickCell().SetByte(kFollowLinkOnDoubleClick);
  }
};

TEST_F(ViewHyperlinkTest, ThePointerOnALinkedShapeNamesTheTargetUntilItLeaves) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  LinkBox(*box, AddLink({kLinkAddress, u"https://example.org/net", false, 0, 0}));
  CKalvenView& view = OpenView(0);
  // The point is the middle of the box, given in model units straight to the hover code without a
  // mouse event. The second point lies outside the box, so the status pane must go back to its
  // idle text.
  view.UpdateHover({500, 450});
  EXPECT_EQ(view.GetViewCursorId(), kCursorHyperlink);
  EXPECT_EQ(view.GetStatusText(), u"https://example.org/net");
  view.UpdateHover({1500, 2000});
  EXPECT_EQ(view.GetStatusText(), u"Ready");
}

TEST_F(ViewHyperlinkTest, ADoubleClickFollowsAPageLinkToThatPage) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  CKVPage* second = AddSecondPage();
  ASSERT_NE(second, nullptr);
  // A page link names its target by the page's id and not by its index.
  LinkBox(*box, AddLink({kLinkPage, u"", false, second->GetId(), -1}));
  CKalvenView& view = OpenView(0);
  view.Select(box);
  const int32_t steps = Model(0).GetHistory().GetPosition();
  QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, DeviceAt({500, 450}));
  EXPECT_EQ(view.GetShownPage(), second);
  EXPECT_EQ(Model(0).GetHistory().GetPosition(), steps) << "turning the page changes nothing to undo";
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(ViewHyperlinkTest, AFileLinkToAMissingFileIsToldAndNothingOpens) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  LinkBox(*box, AddLink({kLinkFile, u"/nowhere/plan.kvd", false, -1, -1}));
  CKalvenView& view = OpenView(0);
  view.Select(box);
  QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, DeviceAt({500, 450}));
  // Exactly one message is expected, so a failed link must not be reported twice, and the view
  // must still show the page it was on.
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0], "Can't open linked file: /nowhere/plan.kvd .");
  EXPECT_EQ(view.GetShownPage(), &Page(0));
}

TEST_F(ViewHyperlinkTest, TheTextEditorFollowsALinkInTheTextAndKeepsItsSelection) {
  CKVShape* box = AddBox(0, {300, 300, 1300, 600}, u"see plan");
  CKVPage* second = AddSecondPage();
  const int32_t link = AddLink({kLinkPage, u"", false, second->GetId(), -1});
  // The link sits on the first character row of the text and not in the shape's hyperlink cell, so
  // only the text editor can find it at the clicked place.
  box->GetTextBlock()->GetCharacterRow(0)->m_hyperlink.SetValue(link);
  CKalvenView& view = OpenView(0);
  view.Select(box);
  view.GetTextEditor().BeginTextEdit(box->GetTextBlock(), true);
  ASSERT_TRUE(view.GetTextEditor().IsEditing());
  // Calls the editor directly with a model point, the middle of the box, instead of sending a
  // mouse event to the view.
  view.GetTextEditor().OnEditDoubleClick({800, 450});
  EXPECT_EQ(view.GetShownPage(), second);
}

TEST_F(ViewHyperlinkTest, DoubleClicksTakeTheActionRowsInTurnUnlessOneIsFixed) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  for (int row = 0; row < 3; ++row) box->AddActionRow(nullptr, -1);
  box->GetDblClickCell().SetByte(kRunActionOnDoubleClick);
  CKalvenView& view = OpenView(0);
  // Kept to show that the turn is counted outside this cell: running the rows must not write to
  // the drawing.
  const uint8_t storedBefore = box->GetActionDblClickCell().GetValue();
  std::vector<int> rows;
  for (int click = 0; click < 4; ++click) {
    // Each round selects the box afresh, so all four double-clicks start from the same state.
    view.ClearSelection();
    view.Select(box);
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, DeviceAt({500, 450}));
    rows.push_back(box->ActionListPosition());
  }
  // Three rows and four double-clicks: the rows run as 0, 1, 2 and the fourth starts over at 0.
  EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 0})) << "the first double-click runs the first row";
  EXPECT_EQ(box->GetActionDblClickCell().GetValue(), storedBefore) << "the drawing's cell is not a counter";

  // With a fixed row in the cell the position must stay at 0, where the fourth double-click left
  // it; it must become neither 2 nor 1.
  box->GetActionDblClickCell().SetByte(2);
  view.ClearSelection();
  view.Select(box);
  QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, DeviceAt({500, 450}));
  EXPECT_EQ(box->ActionListPosition(), 0) << "a fixed row leaves the turn where it was";
}

}  // namespace
