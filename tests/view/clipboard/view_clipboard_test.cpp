// Copy, cut and paste through the system clipboard between two drawing views: what is pasted
// equals what was copied, each kind of clipboard data from other programs becomes its object,
// text goes into the selected object or a new shape, Paste Special remembers its choice for
// Paste as Previous, and one Undo takes a paste back.
#include <QBuffer>
#include <QImage>
#include <QListWidget>

#include <functional>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/kind.h"
#include "model/connectors/connector.h"
#include "model/text/text_block.h"
#include "shell/clipboard/clipboard_formats.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_clipboard_fixture.h"
#include "view/commands/clipboard/clipboard_commands.h"
#include "view/commands/clipboard/paste_formats.h"
#include "view/commands/clipboard/paste_special_dialog.h"
#include "view/commands/clipboard/remembered_paste_formats.h"

namespace {

// Gives the empty string for a null paint as well as for one without a text block, so a comparison
// with the expected words fails with a message rather than crashing.
std::u16string TextOfPaint(CKVPaint* paint) {
  CKVText* text = paint != nullptr ? paint->FindTextBlock() : nullptr;
  return text != nullptr ? text->GetText() : std::u16string();
}

// Reads the pin cells as they stand now and returns a copy, so a result taken before a paste or a
// cut stays usable when the paint has left the page. The paint must not be null.
KV_DPOINT PinOf(CKVPaint* paint) { return {paint->GetPinXCell().GetDouble(), paint->GetPinYCell().GetDouble()}; }

// Encodes the image in memory: the buffer writes into the byte array it was given, and it has to
// be open for writing before the image is saved to it. The clipboard tests use the size 4 by 3,
// just enough for a picture that decodes.
QByteArray PngBytes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The result is a complete BMP file, including the 14-byte file header in front of the bitmap's
// info header. A test that needs the device-independent form cuts those 14 bytes off.
QByteArray BmpBytes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

// The boxes differ in size, 400 by 300 and 200 by 500, so a paste that swapped their order or gave
// both the same size fails the comparison with the originals.
TEST_F(ClipboardViewTest, ObjectsCopiedInOneViewPasteInAnotherAsTheyWere) {
  CKVShape* pump = AddBox(0, {300, 300, 700, 600}, u"Pumpe");
  CKVShape* valve = AddBox(0, {900, 400, 1100, 900}, u"Ventil");
  CKalvenView& source = OpenView(0);
  source.Select(pump);
  source.Select(valve);
  RecordedCmdUI copyItem(kCommandEditCopy);
  ASSERT_TRUE(source.OnUpdateCommand(copyItem));
  ASSERT_EQ(copyItem.enabled, 1) << "Copy is enabled with a selection";
  source.OnCmdMsg(kCommandEditCopy, false);

  CKalvenView& target = OpenView(1);
  // The position is taken before the paste and compared as a difference, so the check holds
  // whatever steps the fixture has already recorded in this document.
  const int32_t steps = Model(1).GetHistory().GetPosition();
  target.OnCmdMsg(kCommandEditPaste, false);
  ASSERT_EQ(Page(1).GetPaintCount(), 2);
  ASSERT_EQ(target.GetSelectionCount(), 2) << "the pasted objects are the selection";
  EXPECT_EQ(Model(1).GetHistory().GetPosition(), steps + 1) << "one undo step";
  CKVPaint* first = Page(1).GetPaintAt(0);
  CKVPaint* second = Page(1).GetPaintAt(1);
  EXPECT_EQ(TextOfPaint(first), u"Pumpe");
  EXPECT_EQ(TextOfPaint(second), u"Ventil");
  for (auto [copy, original] : {std::pair<CKVPaint*, CKVPaint*>{first, pump}, {second, valve}}) {
    EXPECT_DOUBLE_EQ(copy->GetWidthCell().GetDouble(), original->GetWidthCell().GetDouble());
    EXPECT_DOUBLE_EQ(copy->GetHeightCell().GetDouble(), original->GetHeightCell().GetDouble());
  }
  // The two keep their distance; the set stands at the window's centre.
  EXPECT_NEAR(PinOf(second).x - PinOf(first).x, PinOf(valve).x - PinOf(pump).x, 1e-6);
  // The difference between the pins is compared, not the pins themselves, because Paste moves the
  // set as a whole. From the originals' frames it comes to 500 across and 200 down.
  EXPECT_NEAR(PinOf(second).y - PinOf(first).y, PinOf(valve).y - PinOf(pump).y, 1e-6);
  const KV_DPOINT centre{target.GetCenterX(), target.GetCenterY()};
  // 200 and 100 are half the widths of the two boxes. At their source places the set would reach
  // from 500 - 200 = 300 to 1000 + 100 = 1100, with its middle at 700, while the mean of the two
  // pins is 750. It is the middle of the outline that has to meet the window's centre.
  const double left = std::min(PinOf(first).x - 200, PinOf(second).x - 100);
  const double right = std::max(PinOf(first).x + 200, PinOf(second).x + 100);
  EXPECT_NEAR((left + right) / 2, centre.x, 1.0);

  ASSERT_TRUE(Model(1).Undo());
  EXPECT_EQ(Page(1).GetPaintCount(), 0) << "one Undo takes the whole paste back";
}

// An edit in a view, taken back by the document's own Undo (the main window's command, a script)
// rather than by the view's.
struct UndoneEditCase {
  const char* name;
  // Runs with the first box of page 1 selected. It must leave exactly one selected object, one
  // that it made itself, and be undone by a single step, since the loop checks all of this in the
  // same way for each case.
  std::function<void(CKalvenView&)> edit;
};

TEST_F(ClipboardViewTest, TheDocumentsUndoTakesWhatItRemovesOutOfEveryViewsSelection) {
  const std::vector<UndoneEditCase> cases = {
      {"paste of the program's objects",
       [](CKalvenView& view) { view.OnCmdMsg(kCommandEditPaste, false); }},
      {"paste of a picture from another program",
       [](CKalvenView& view) {
         // This replaces what the source view copied, which is why the loop copies the box again
         // at the start of each round.
         PutOnClipboard({{"image/png", PngBytes(4, 3)}});
         view.OnCmdMsg(kCommandEditPaste, false);
       }},
      {"group",
       [this](CKalvenView& view) {
         // The loop has already selected the first box, so this adds the second one and the
         // command works on both. The box is looked up when the case runs; the list of cases is
         // built before page 1 has any boxes.
         view.Select(Page(1).GetPaintAt(1));
         view.OnCmdMsg(35130, false);
       }},
  };
  CKVShape* original = AddBox(0, {300, 300, 700, 600});
  CKalvenView& source = OpenView(0);
  CKalvenView& target = OpenView(1);
  AddBox(1, {1300, 300, 1700, 600});
  AddBox(1, {1300, 900, 1700, 1200});
  for (const UndoneEditCase& undoneCase : cases) {
    SCOPED_TRACE(undoneCase.name);
    source.ClearSelection();
    source.Select(original);
    source.OnEditCopy();
    CKVPaint* box = Page(1).GetPaintAt(0);
    target.ClearSelection();
    target.Select(box);
    undoneCase.edit(target);
    ASSERT_EQ(target.GetSelectionCount(), 1);
    // A selection that still held the old box would survive the Undo, and the checks below would
    // then say nothing about removed objects.
    ASSERT_NE(target.GetSelectedObject(0), box) << "the edit made what is selected";
    // Undo goes to the model directly, so the view gets no call of its own and has to learn from
    // the document that its selected object is gone.
    ASSERT_TRUE(Model(1).Undo());
    // The history lets go of what it kept for a redo.
    Model(1).GetHistory().Clear();
    // Checked after the history is cleared, because by then the redo entry no longer keeps the
    // removed object. An entry left in the selection would now refer to something nobody holds for
    // it.
    EXPECT_EQ(target.GetSelectionCount(), 0);
    RecordedCmdUI copyItem(kCommandEditCopy);
    ASSERT_TRUE(target.OnUpdateCommand(copyItem));
    EXPECT_EQ(copyItem.enabled, 0) << "nothing is left selected to copy";
    // Each round has to end with the two plain boxes back on the page, the grouped ones included,
    // since the next round finds them by the indexes 0 and 1.
    ASSERT_EQ(Page(1).GetPaintCount(), 2);
  }
  // A document closed before its view leaves the view nothing to reach back into.
  target.Select(Page(1).GetPaintAt(0));
  // The view is still open with a box selected when its document goes. It has to drop both the
  // document and the selection, and from here on the second model and page must not be used by the
  // test.
  m_documents[1].reset();
  EXPECT_EQ(target.GetDocument(), nullptr);
  EXPECT_EQ(target.GetSelectionCount(), 0);
}

TEST_F(ClipboardViewTest, UndoOfAPasteTakesThePastedObjectsOutOfTheSelection) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  CKalvenView& source = OpenView(0);
  source.Select(box);
  source.OnEditCopy();
  CKalvenView& target = OpenView(1);
  // Here the view is attached to the document object itself, not just shown its model. The fixture
  // keeps ownership; the view gets a plain pointer.
  target.AttachToDocument(m_documents[1].get());
  target.OnCmdMsg(kCommandEditPaste, false);
  ASSERT_EQ(target.GetSelectionCount(), 1);
  ASSERT_TRUE(Model(1).Undo());
  EXPECT_EQ(target.GetSelectionCount(), 0) << "the selection holds nothing that left the drawing";
  // A click on the empty page clears the selection it holds.
  QTest::mouseClick(&target, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
  // The count was already 0 before the click, so this step is about the click being handled at
  // all: clearing the selection would have run into any leftover entry.
  EXPECT_EQ(target.GetSelectionCount(), 0);
}

TEST_F(ClipboardViewTest, PasteInPlaceKeepsThePositionsAndCutLeavesTheSourceEmpty) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  // Taken by value before the cut, because the box leaves its page there and its cells can no
  // longer be relied on afterwards.
  const KV_DPOINT pin = PinOf(box);
  CKalvenView& source = OpenView(0);
  source.Select(box);
  source.OnCmdMsg(kCommandEditCut, false);
  EXPECT_EQ(Page(0).GetPaintCount(), 0) << "Cut deletes what it copied";
  EXPECT_EQ(source.GetSelectionCount(), 0);

  CKalvenView& target = OpenView(1);
  // Unlike Paste, which centres the set in the window, this command has to keep the source
  // coordinates, even in another drawing.
  target.OnCmdMsg(kCommandPasteInPlace, false);
  ASSERT_EQ(Page(1).GetPaintCount(), 1);
  EXPECT_NEAR(PinOf(Page(1).GetPaintAt(0)).x, pin.x, 1e-6);
  EXPECT_NEAR(PinOf(Page(1).GetPaintAt(0)).y, pin.y, 1e-6);
}

TEST_F(ClipboardViewTest, ObjectsOnTheClipboardArePastedEvenWhenAShapeIsSelected) {
  // The program's copy carries the objects' text as well: the objects still win over the text.
  CKVShape* box = AddBox(0, {300, 300, 700, 600}, u"Kessel");
  CKalvenView& view = OpenView(0);
  view.Select(box);
  view.OnEditCopy();
  view.OnCmdMsg(kCommandEditPaste, false);
  // The count is what decides here. If the text had won, the box would have had its own word put
  // in again and would still read the same, with one object on the page instead of two.
  EXPECT_EQ(Page(0).GetPaintCount(), 2);
  EXPECT_EQ(TextOfPaint(box), u"Kessel");
}

TEST_F(ClipboardViewTest, WithTheConnectionModeOnAPasteIsJoinedToWhatWasSelected) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  CKalvenView& view = OpenView(0);
  view.SetConnectionMode(1);
  view.Select(box);
  view.OnEditCopy();
  const std::vector<std::pair<std::string, QByteArray>> picture = {{"image/png", PngBytes(4, 3)}};
  // The order matters: the first round pastes the copy made above, and the second puts a picture
  // in its place on the clipboard.
  for (bool foreign : {false, true}) {
    SCOPED_TRACE(foreign ? "a picture from another program" : "the program's own objects");
    if (foreign) PutOnClipboard(picture);
    // The paste of the round before changed the selection, and the connector has to start at the
    // box, so the box is made the sole selection again.
    view.ClearSelection();
    view.Select(box);
    const int32_t count = Page(0).GetPaintCount();
    view.OnCmdMsg(kCommandEditPaste, false);
    ASSERT_EQ(Page(0).GetPaintCount(), count + 2) << "the pasted object and its connector";
    CKVPaint* pasted = view.GetSelectedObject(0);
    ASSERT_NE(pasted, nullptr);
    CKVConnector* connector = nullptr;
    // New objects stand behind the old ones in the page's list, so the search starts at the old
    // count. Which of the two comes first, the pasted object or its connector, is left open.
    for (int32_t i = count; i < Page(0).GetPaintCount(); ++i) {
      if (Page(0).GetPaintAt(i)->AsConnector() != nullptr) connector = Page(0).GetPaintAt(i)->AsConnector();
    }
    ASSERT_NE(connector, nullptr);
    ASSERT_NE(connector->GetGlueInfo(), nullptr);
    // The glue holds object ids, not pointers. The connector runs from the object that was
    // selected before the paste to the pasted one, which is now the selection.
    EXPECT_EQ(connector->GetGlueInfo()->connectObjBegin.GetInt(), box->GetId());
    EXPECT_EQ(connector->GetGlueInfo()->connectObjEnd.GetInt(), pasted->GetId());
    ASSERT_TRUE(Model(0).Undo());
    EXPECT_EQ(Page(0).GetPaintCount(), count) << "one Undo takes both away";
  }
}

// What a paste of two boxes and the connector between them added to a page.
struct PastedConnectedBoxes {
  CKVConnector* connector = nullptr;
  std::vector<CKVPaint*> boxes;
  // Has to be true before the glue or the second box is read: a connector that lost its glue, or a
  // paste with one box too few or too many, counts as incomplete.
  bool IsComplete() const { return connector != nullptr && connector->GetGlueInfo() != nullptr && boxes.size() == 2; }
};

// Pastes into `view`, showing `page`: the paste adds the connector and two boxes, the connector's
// ends held by the pasted boxes.
PastedConnectedBoxes PasteConnectedBoxes(CKalvenView& view, CKVPage& page) {
  // Checks here use EXPECT, since a function that returns a value cannot hold a fatal assertion of
  // the test library. A wrong paste still comes back to the caller, which then has to assert
  // IsComplete.
  const int32_t countBefore = page.GetPaintCount();
  view.OnCmdMsg(kCommandEditPaste, false);
  EXPECT_EQ(page.GetPaintCount(), countBefore + 3);
  PastedConnectedBoxes pasted;
  for (int32_t i = countBefore; i < page.GetPaintCount(); ++i) {
    CKVPaint* paint = page.GetPaintAt(i);
    if (paint->AsConnector() != nullptr) {
      pasted.connector = paint->AsConnector();
    } else {
      pasted.boxes.push_back(paint);
    }
  }
  if (pasted.IsComplete()) {
    // Relies on the copies keeping the order of the originals: boxes[0] is then the copy of the
    // box the connector starts at, boxes[1] of the one it ends at.
    EXPECT_EQ(pasted.connector->GetGlueInfo()->connectObjBegin.GetInt(), pasted.boxes[0]->GetId());
    EXPECT_EQ(pasted.connector->GetGlueInfo()->connectObjEnd.GetInt(), pasted.boxes[1]->GetId());
  }
  return pasted;
}

// Two boxes and the connector between them, copied together, paste as a connected pair: the
// pasted connector holds the pasted boxes, in the same drawing and in another one, and follows
// the box it ends on when that box moves.
TEST_F(ClipboardViewTest, AConnectorPastedWithItsBoxesStaysGluedToTheCopies) {
  CKVShape* from = AddBox(0, {300, 300, 700, 600});
  CKVShape* to = AddBox(0, {1300, 1300, 1700, 1600});
  Model(0).BeginUserAction(true);
  // The ends are placed on the pins of the two boxes and no glue is set by hand. The glue that the
  // pasted connector is tested for comes from this drawing step.
  ASSERT_NE(Page(0).DrawConnector(from->GetWorldPin(), to->GetWorldPin()), nullptr);
  Model(0).EndUserAction(false);
  CKalvenView& source = OpenView(0);
  source.SelectAll();
  ASSERT_EQ(source.GetSelectionCount(), 3);
  source.OnEditCopy();
  OpenView(1);
  // Pasting into the same drawing is the harder case: the originals are still there, so an id
  // carried over unchanged would glue the copy to an original box instead of failing outright.
  for (const int target : {0, 1}) {
    SCOPED_TRACE(target == 0 ? "pasted into the same drawing" : "pasted into another drawing");
    const PastedConnectedBoxes pasted = PasteConnectedBoxes(*m_views[target], Page(target));
    ASSERT_TRUE(pasted.IsComplete());
    CKVConnector* connector = pasted.connector;
    const std::vector<CKVPaint*>& boxes = pasted.boxes;
    const KV_DRECT before = connector->GetWorldBounds();
    Model(target).BeginUserAction(true);
    boxes[1]->MoveBy({800, 400}, &Model(target).GetHistory());
    Model(target).EndUserAction(true);
    // Moving the box only leaves changes pending for what depends on it. Flushing the tracker
    // brings the connector up to date, and without it the bounds read next could still be the old
    // ones.
    if (CKVChangeTracker* tracker = Model(target).GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
    const KV_DRECT after = connector->GetWorldBounds();
    // The box moves by 800, and half of that is asked for, which leaves room for the way the
    // connector is routed. A connector that stayed behind gives a difference of 0. The larger of
    // left and right is taken because the rectangle may run either way.
    EXPECT_GT(std::max(after.left, after.right), std::max(before.left, before.right) + 400)
        << "the connector's end went with the box";
  }
}

// A connector whose ends are glued to connection points of two boxes, copied with them, pastes
// glued to the same points of the copies, in the same drawing and in another one, and its end
// stays on its point when that box moves.
TEST_F(ClipboardViewTest, AConnectorGluedToConnectionPointsStaysOnThePointsOfTheCopies) {
  CKVShape* from = AddBox(0, {300, 300, 700, 600});
  CKVShape* to = AddBox(0, {1300, 1300, 1700, 1600});
  Model(0).BeginUserAction(true);
  // The second point of each box is the one glued, so a paste that fell back to the first shows.
  for (CKVShape* box : {from, to}) {
    // The points go on opposite corners, index 0 at the top left and index 1 at the bottom right,
    // so an end on the wrong point lies 400 by 300 units away and cannot pass the tolerance.
    const KV_DRECT frame = box->GetWorldBounds();
    ASSERT_EQ(box->AddConnectionPoint(nullptr, {frame.left, frame.top}, -1), 0);
    ASSERT_EQ(box->AddConnectionPoint(nullptr, {frame.right, frame.bottom}, -1), 1);
  }
  // Both ends are drawn in the free space between the boxes: the first box stops at 700, 600 and
  // the second begins at 1300, 1300. The glue therefore comes from the two calls below and not
  // from where the line was drawn.
  CKVPaint* drawn = Page(0).DrawConnector({800, 800}, {1200, 1200});
  ASSERT_NE(drawn, nullptr);
  drawn->GlueBegin(from, {kGlueConnectionPoint, 1, from}, true);
  drawn->GlueEnd(to, {kGlueConnectionPoint, 1, to}, true);
  Model(0).EndUserAction(true);
  // The glue target counts points from 0, while these getters count from 1, so index 1 reads back
  // as 2.
  ASSERT_EQ(drawn->GetBeginConnectionPoint(), 2);
  ASSERT_EQ(drawn->GetEndConnectionPoint(), 2);
  CKalvenView& source = OpenView(0);
  source.SelectAll();
  ASSERT_EQ(source.GetSelectionCount(), 3);
  source.OnEditCopy();
  OpenView(1);
  for (const int target : {0, 1}) {
    SCOPED_TRACE(target == 0 ? "pasted into the same drawing" : "pasted into another drawing");
    const PastedConnectedBoxes pasted = PasteConnectedBoxes(*m_views[target], Page(target));
    ASSERT_TRUE(pasted.IsComplete());
    CKVConnector* connector = pasted.connector;
    const std::vector<CKVPaint*>& boxes = pasted.boxes;
    EXPECT_EQ(connector->GetBeginGlueKind(), 2);
    EXPECT_EQ(connector->GetEndGlueKind(), 2);
    // A paste that kept the boxes but fell back to their first point would give 1 here.
    EXPECT_EQ(connector->GetBeginConnectionPoint(), 2);
    EXPECT_EQ(connector->GetEndConnectionPoint(), 2);
    // Reads the point and the connector's ends afresh on each call, as both change with the move.
    // A fatal assertion in here leaves just the lambda, and the test goes on with the next step.
    auto endOnItsPoint = [&](const char* when) {
      KV_DPOINT point;
      ASSERT_TRUE(boxes[1]->GetConnectionPointWorld(1, point));
      const CKVEndPoints* ends = connector->GetEndPoints();
      ASSERT_NE(ends, nullptr);
      EXPECT_NEAR(ends->endX.GetDouble(), point.x, 1e-6) << when;
      EXPECT_NEAR(ends->endY.GetDouble(), point.y, 1e-6) << when;
    };
    endOnItsPoint("as pasted");
    Model(target).BeginUserAction(true);
    boxes[1]->MoveBy({800, 400}, &Model(target).GetHistory());
    Model(target).EndUserAction(true);
    if (CKVChangeTracker* tracker = Model(target).GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
    endOnItsPoint("after the box moved");
  }
}

// What the paste commands other than Paste paste while a box is selected: with the connection
// mode on, none of them joins the paste to the box (Paste does, see above).
struct PasteChoiceConnectCase {
  const char* name;
  uint32_t command;
  std::vector<std::pair<std::string, QByteArray>> clipboard;  // empty: the program's own copy of the box
  const char* dialogEntry;    // the entry Paste Special picks; null for the other commands
  // Written over the shared setting in each round, so a choice stored by an earlier Paste Special
  // cannot reach a later case.
  KVPasteFormats remembered;  // what Paste as Previous takes again
};

TEST_F(ClipboardViewTest, PasteSpecialAsPreviousAndTheObjectMenuPasteJoinNothingToTheSelection) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  CKalvenView& view = OpenView(0);
  const std::vector<std::pair<std::string, QByteArray>> picture = {{"image/png", PngBytes(4, 3)}};
  const std::vector<std::pair<std::string, QByteArray>> text = {{"text/plain;charset=utf-8", QByteArray("Zulauf")}};
  const std::vector<PasteChoiceConnectCase> cases = {
      {"object menu paste, own objects", kCommandObjectPaste, {}, nullptr, {}},
      {"object menu paste, picture", kCommandObjectPaste, picture, nullptr, {}},
      {"special, own objects", kCommandPasteSpecial, {}, "Kalvenstrom Wirelattice objects", {}},
      {"special, picture", kCommandPasteSpecial, picture, "Picture (PNG)", {}},
      {"as previous, picture", kCommandPasteAsPrevious, picture, nullptr,
       KVPasteFormats{.objectFormat = kPasteFormatPng}},
      {"as previous, text", kCommandPasteAsPrevious, text, nullptr,
       KVPasteFormats{.textFormat = kPasteFormatUnicodeText}},
  };
  for (const PasteChoiceConnectCase& pasteCase : cases) {
    for (int32_t mode : {0, 1, 2}) {
      SCOPED_TRACE(std::string(pasteCase.name) + ", connection mode " + std::to_string(mode));
      // The box is copied again for each of these rounds, because a case with a picture may have
      // replaced the clipboard before it.
      if (pasteCase.clipboard.empty()) {
        view.ClearSelection();
        view.Select(box);
        view.OnEditCopy();
      } else {
        PutOnClipboard(pasteCase.clipboard);
      }
      RememberedPasteFormats() = pasteCase.remembered;
      if (pasteCase.dialogEntry != nullptr) {
        // The answer has to be queued before the command, which opens the dialog and does not
        // return until it is closed. The entry is captured by value, so it does not depend on the
        // case still being there when the handler runs.
        runner.Queue([entry = QString::fromUtf8(pasteCase.dialogEntry)](CKVDialogWindow& dialog) {
          auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(kPasteSpecialFormatList));
          ASSERT_NE(list, nullptr);
          const auto found = list->findItems(entry, Qt::MatchExactly);
          ASSERT_EQ(found.size(), 1);
          list->setCurrentItem(found.front());
          dialog.OnOK();
        });
      }
      // Set after the clipboard is filled and before the paste. All three modes are tried, since
      // the result must be the same single object in each.
      view.SetConnectionMode(mode);
      view.ClearSelection();
      view.Select(box);
      const int32_t count = Page(0).GetPaintCount();
      const int32_t steps = Model(0).GetHistory().GetPosition();
      view.OnCmdMsg(pasteCase.command, false);
      EXPECT_EQ(Model(0).GetHistory().GetPosition(), steps + 1) << "one undo step";
      ASSERT_EQ(Page(0).GetPaintCount(), count + 1) << "the paste alone, no connector";
      CKVPaint* pasted = view.GetSelectedObject(0);
      ASSERT_NE(pasted, nullptr);
      EXPECT_NE(pasted, box);
      EXPECT_EQ(pasted->AsConnector(), nullptr);
      // Also prepares the next round: with the paste gone, the box is again what the following
      // copy and count start from.
      ASSERT_TRUE(view.OnEditUndo());
      EXPECT_EQ(Page(0).GetPaintCount(), count) << "one Undo takes the paste away";
    }
  }
  // Two of the six cases name a dialog entry and each runs in three modes, which makes 6. A dialog
  // opened by one of the other commands would raise the count.
  EXPECT_EQ(runner.RunCount(), 6);
}

TEST_F(ClipboardViewTest, TextPastedAsANewShapeIsAFrameOfItsTextWithoutLineOrFill) {
  CKalvenView& view = OpenView(0);
  PutOnClipboard({{"text/plain;charset=utf-8", QByteArray("Druckminderer")}});
  const int32_t steps = Model(0).GetHistory().GetPosition();
  ASSERT_TRUE(view.OnCmdMsg(kCommandEditPaste, false));
  ASSERT_EQ(Page(0).GetPaintCount(), 1);
  auto* shape = dynamic_cast<CKVShape*>(Page(0).GetPaintAt(0));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(TextOfPaint(shape), u"Druckminderer");
  EXPECT_EQ(shape->GetLinePart().GetPattern(), 0);
  EXPECT_EQ(shape->GetFillPart().GetPattern(), 0);
  CKVText* text = shape->GetTextBlock();
  ASSERT_NE(text, nullptr);
  const double width = shape->GetWidthCell().GetDouble();
  EXPECT_GT(width, 1.0) << "the one-unit frame grew to its text";
  // The frame is exactly as wide as the text wants to be without wrapping, and the height below is
  // the one measured for that width, so neither can be off without the other check noticing.
  EXPECT_NEAR(width, text->GetNaturalWidth(), 1e-6);
  EXPECT_NEAR(shape->GetHeightCell().GetDouble(), text->MeasureHeightForWidth(width), 1e-6);
  EXPECT_EQ(Model(0).GetHistory().GetPosition(), steps + 1);
  ASSERT_TRUE(view.OnEditUndo());
  EXPECT_EQ(Page(0).GetPaintCount(), 0) << "one Undo takes the shape away";
}

TEST_F(ClipboardViewTest, TextPastedAndUndoneAgainAndAgainLeavesNothingBehind) {
  CKalvenView& view = OpenView(0);
  PutOnClipboard({{"text/plain;charset=utf-8", QByteArray("Druckminderer")}});
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(view.OnCmdMsg(kCommandEditPaste, false));
    ASSERT_EQ(Page(0).GetPaintCount(), 1);
    ASSERT_TRUE(view.OnEditUndo());
    ASSERT_EQ(Page(0).GetPaintCount(), 0);
  }
  // After the undos, pending changes may belong to the page or the model, which both still exist.
  // An entry owned by a pasted shape would show that the tracker kept hold of an object that was
  // taken away.
  for (const KVCellAndOwner& pending : Model(0).GetChangeTracker()->GetPending()) {
    EXPECT_TRUE(pending.owner == &Page(0) || pending.owner == &Model(0));
  }
}

// While a text is edited, Paste as Previous puts the remembered text form into it only when the
// clipboard holds that form; with only the remembered picture form there, the picture is pasted.
TEST_F(ClipboardViewTest, PasteAsPreviousWhileEditingTakesTheRememberedFormTheClipboardHolds) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600}, u"x");
  CKalvenView& view = OpenView(0);
  view.Select(box);
  // Both forms are remembered at once, so what the two pastes below do depends on the clipboard
  // alone.
  RememberedPasteFormats() = KVPasteFormats{.objectFormat = kPasteFormatPng, .textFormat = kPasteFormatUnicodeText};
  ASSERT_TRUE(view.GetTextEditor().BeginTextEdit(box->GetTextBlock(), true));
  PutOnClipboard({{"text/plain;charset=utf-8", QByteArray("Zulauf")}, {"image/png", PngBytes(4, 3)}});
  view.OnCmdMsg(kCommandPasteAsPrevious, false);
  // The old x is gone from the expected text: the paste replaces the text being edited and is not
  // added to it.
  EXPECT_EQ(TextOfPaint(box), u"Zulauf") << "the text form goes into the edited text";
  EXPECT_EQ(Page(0).GetPaintCount(), 1);

  ASSERT_TRUE(view.GetTextEditor().IsEditing());
  // The text form is still remembered but no longer on offer, so the command has to fall back to
  // the picture even though an edit is running.
  PutOnClipboard({{"image/png", PngBytes(4, 3)}});
  view.OnCmdMsg(kCommandPasteAsPrevious, false);
  ASSERT_EQ(Page(0).GetPaintCount(), 2) << "the picture is pasted as an object";
  EXPECT_TRUE(Page(0).GetPaintAt(1)->IsKindOf(kKindRasterPicture));
  EXPECT_EQ(TextOfPaint(box), u"Zulauf");
  // The remembered formats outlive the test, so they are emptied here to keep the choice from
  // reaching the tests that follow.
  RememberedPasteFormats() = {};
}

struct ForeignPasteCase {
  const char* name;
  std::vector<std::pair<std::string, QByteArray>> formats;
  int32_t kind;                // kind code of the pasted object
  // Left empty for pictures, in which case the loop skips the text comparison.
  std::u16string text;         // its text, for text pastes
};

TEST_F(ClipboardViewTest, EachKindOfForeignDataBecomesItsObject) {
  // A 2 x 2 pixel bitmap without its file header.
  const QByteArray bmp = BmpBytes(2, 2);
  // A BMP file starts with a 14-byte file header, and the clipboard's bitmap form starts right
  // after it, at the info header.
  const QByteArray dib = bmp.mid(14);
  // The UTF-8 literal is split before its last letter because e is a hex digit and would otherwise
  // be read as part of the escape. The bytes C3 9F are the one character U+00DF. The h after the
  // OEM byte is no hex digit, so that literal needs no split.
  const std::vector<ForeignPasteCase> cases = {
      {"png", {{"image/png", PngBytes(4, 3)}}, kKindRasterPicture, {}},
      {"bmp file", {{"image/bmp", bmp}}, kKindRasterPicture, {}},
      {"device-independent bitmap", {{"image/x-dib", dib}}, kKindRasterPicture, {}},
      {"utf-8 text", {{"text/plain;charset=utf-8", QByteArray("Stra\xc3\x9f" "e")}}, kKindShape, u"Stra\u00dfe"},
      // OEM code page 437: 0x81 is u-umlaut; its line ends lose the carriage return.
      {"oem text", {{"text/plain;charset=ibm437", QByteArray("M\x81hle\r\nRad")}}, kKindShape, u"M\u00fchle\nRad"},
      {"rtf", {{"text/rtf", QByteArray("{\\rtf1\\ansi Welle}")}}, kKindShape, u"Welle"},
  };
  CKalvenView& view = OpenView(0);
  for (const ForeignPasteCase& pasteCase : cases) {
    SCOPED_TRACE(pasteCase.name);
    PutOnClipboard(pasteCase.formats);
    const int32_t count = Page(0).GetPaintCount();
    // The object pasted in the round before is still selected, and text would go into it instead
    // of becoming a new shape.
    view.ClearSelection();
    view.OnCmdMsg(kCommandEditPaste, false);
    ASSERT_EQ(Page(0).GetPaintCount(), count + 1);
    CKVPaint* pasted = Page(0).GetPaintAt(count);
    EXPECT_EQ(pasted->GetKindCode(), pasteCase.kind);
    EXPECT_EQ(view.GetSelectedObject(0), pasted) << "the new object is selected";
    if (!pasteCase.text.empty()) EXPECT_EQ(TextOfPaint(pasted), pasteCase.text);
  }
}

TEST_F(ClipboardViewTest, AMetafileWinsOverABitmapAndABrokenPictureAddsNothing) {
  // The program's own copy gives a real metafile; taken alone with a bitmap beside it.
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  CKalvenView& view = OpenView(0);
  view.Select(box);
  view.OnEditCopy();
  // The bytes are taken out as a copy first, because the next call replaces the clipboard's
  // contents and with them the data this came from.
  const QByteArray emf = QGuiApplication::clipboard()->mimeData()->data("image/x-emf");
  ASSERT_FALSE(emf.isEmpty());
  PutOnClipboard({{"image/x-emf", emf}, {"image/bmp", BmpBytes(2, 2)}});
  view.OnCmdMsg(kCommandEditPaste, false);
  ASSERT_EQ(Page(0).GetPaintCount(), 2);
  EXPECT_EQ(Page(0).GetPaintAt(1)->GetKindCode(), kKindMFPicture);

  // The count stays at 2, the box and the metafile picture from above: data that cannot be read
  // must not leave an empty picture object behind.
  for (const char* mime : {"image/png", "image/x-dib", "image/x-emf"}) {
    SCOPED_TRACE(mime);
    PutOnClipboard({{mime, QByteArray("\x01\x02\x03 not a picture")}});
    view.OnCmdMsg(kCommandEditPaste, false);
    EXPECT_EQ(Page(0).GetPaintCount(), 2);
  }
}

// Both boxes start with the same word, so the result shows which of them took the text: the one
// selected last, with the first left as it was.
TEST_F(ClipboardViewTest, TextReplacesTheTextOfTheLastSelectedObject) {
  CKVShape* first = AddBox(0, {300, 300, 700, 600}, u"alt");
  CKVShape* second = AddBox(0, {900, 300, 1300, 600}, u"alt");
  CKalvenView& view = OpenView(0);
  view.Select(first);
  view.Select(second);
  PutOnClipboard({{"text/plain", QByteArray("neu")}});
  view.OnCmdMsg(kCommandEditPaste, false);
  EXPECT_EQ(Page(0).GetPaintCount(), 2) << "nothing new";
  EXPECT_EQ(TextOfPaint(first), u"alt");
  EXPECT_EQ(TextOfPaint(second), u"neu");
  ASSERT_TRUE(Model(0).Undo());
  EXPECT_EQ(TextOfPaint(second), u"alt");
}

TEST_F(ClipboardViewTest, PasteSpecialRemembersItsChoiceForPasteAsPrevious) {
  // The setting is shared by the whole program, so it is emptied first. Otherwise the first Paste
  // as Previous could find a choice left by another test.
  RememberedPasteFormats() = KVPasteFormats{};
  CKVShape* box = AddBox(0, {300, 300, 700, 600}, u"Behälter");
  CKalvenView& view = OpenView(0);
  PutOnClipboard({{"text/plain;charset=utf-8", QByteArray("Zulauf")}});
  view.Select(box);
  view.OnCmdMsg(kCommandPasteAsPrevious, false);
  EXPECT_EQ(Page(0).GetPaintCount(), 1) << "nothing remembered: nothing pasted";

  std::vector<std::string> offered;
  // The handler also notes what the list offers, in a variable of the test. Capturing it by
  // reference works because the dialog runs and closes within the command below.
  runner.Queue([&](CKVDialogWindow& dialog) {
    auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(kPasteSpecialFormatList));
    ASSERT_NE(list, nullptr);
    for (int row = 0; row < list->count(); ++row) offered.push_back(list->item(row)->text().toStdString());
    const auto found = list->findItems(QStringLiteral("Unicode Text"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.front());
    dialog.OnOK();
  });
  view.OnCmdMsg(kCommandPasteSpecial, false);
  EXPECT_EQ(offered, std::vector<std::string>{"Unicode Text"}) << "only what the clipboard holds";
  EXPECT_EQ(RememberedPasteFormats().textFormat, kPasteFormatUnicodeText);
  EXPECT_EQ(TextOfPaint(box), u"Zulauf") << "Paste Special of text fills the selected shape";

  // As Previous makes a new text shape even with an object selected, without the dialog.
  PutOnClipboard({{"text/plain;charset=utf-8", QByteArray("Ablauf")}});
  view.ClearSelection();
  view.Select(box);
  view.OnCmdMsg(kCommandPasteAsPrevious, false);
  // Still the one run of Paste Special: Paste as Previous has used the stored choice without
  // asking.
  EXPECT_EQ(runner.RunCount(), 1);
  ASSERT_EQ(Page(0).GetPaintCount(), 2);
  EXPECT_EQ(TextOfPaint(Page(0).GetPaintAt(1)), u"Ablauf");
  EXPECT_EQ(TextOfPaint(box), u"Zulauf");
  EXPECT_EQ(view.GetSelectedObject(0), Page(0).GetPaintAt(1));

  // A cancelled Paste Special pastes nothing and remembers nothing new.
  RememberedPasteFormats() = KVPasteFormats{};
  // No answer is queued for this run, and the dialog ends without a choice.
  view.OnCmdMsg(kCommandPasteSpecial, false);
  EXPECT_EQ(Page(0).GetPaintCount(), 2);
  EXPECT_EQ(RememberedPasteFormats().textFormat, kPasteFormatNone);
}

// Paste Special into an edited text takes the chosen form of what the clipboard holds, not the
// richest one.
TEST_F(ClipboardViewTest, PasteSpecialIntoAnEditedTextTakesTheChosenForm) {
  struct ChosenTextForm {
    const char* entry;
    std::u16string pasted;
  };
  // Each form carries a different word, so the text in the box tells which one was taken. The
  // richer RTF form is on the clipboard in both rounds and must not win when plain text was
  // chosen.
  const ChosenTextForm forms[] = {{"Unicode Text", u"schlicht"}, {"Formatted Text (RTF)", u"reich"}};
  for (const ChosenTextForm& form : forms) {
    SCOPED_TRACE(form.entry);
    CKVShape* box = AddBox(0, {300, 300, 700, 600}, u"x");
    CKalvenView& view = OpenView(0);
    view.Select(box);
    ASSERT_TRUE(view.GetTextEditor().BeginTextEdit(box->GetTextBlock(), true));
    PutOnClipboard({{"text/rtf", QByteArray("{\\rtf1\\ansi reich}")},
                    {"text/plain;charset=utf-8", QByteArray("schlicht")}});
    runner.Queue([&](CKVDialogWindow& dialog) {
      auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(kPasteSpecialFormatList));
      ASSERT_NE(list, nullptr);
      const auto found = list->findItems(QString::fromLatin1(form.entry), Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1);
      list->setCurrentItem(found.front());
      dialog.OnOK();
    });
    // Each round adds one run to the same counter, so the count is compared with its value just
    // before the command.
    const int runs = runner.RunCount();
    view.OnCmdMsg(kCommandPasteSpecial, false);
    EXPECT_EQ(runner.RunCount(), runs + 1);
    EXPECT_TRUE(view.GetTextEditor().IsEditing());
    // The dialog must leave the edit running. It is ended here, before the text is compared and
    // the next round starts an edit in a box of its own.
    view.GetTextEditor().FinishTextEdit();
    EXPECT_EQ(TextOfPaint(box), form.pasted);
  }
}

TEST_F(ClipboardViewTest, TheFormatTablesAgree) {
  // The two lists split the formats into those that can go into a text and those that become an
  // object. A format on the wrong side would send a paste down the wrong path.
  for (int32_t format : {kPasteFormatRichText, kPasteFormatText, kPasteFormatOemText, kPasteFormatUnicodeText}) {
    EXPECT_TRUE(IsTextClipboardFormat(format)) << format;
  }
  for (int32_t format : {kPasteFormatObject, kPasteFormatPng, kPasteFormatDib, kPasteFormatEnhMetafile}) {
    EXPECT_FALSE(IsTextClipboardFormat(format)) << format;
  }
  size_t count = 0;
  // The call also fills in the count, so the count has no meaning before it.
  const KVPasteFormat* formats = PasteSpecialFormats(count);
  for (size_t i = 0; i < count; ++i) {
    // A format without a MIME type could be listed in Paste Special but not be asked for on the Qt
    // clipboard, which knows its data by MIME type.
    EXPECT_FALSE(ClipboardMimeType(formats[i].clipboardName).empty()) << formats[i].number;
  }
}

}  // namespace
