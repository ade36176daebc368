// Duplicate, delete and the conversions of the drawing view: where copies go and how the step
// follows a dragged copy, locked objects and the last member of a group stay, marked vertices and
// connection points go without their shape, and a conversion that makes nothing leaves the
// selection alone.
#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/drawables/rows/geometry_section.h"
#include "tests/support/document_bytes.h"
#include "tests/view/support/view_clipboard_fixture.h"
#include "view/commands/clipboard/clipboard_commands.h"

namespace {

// Tests compare the pins of two objects to measure how far a copy lies from its original.
KV_DPOINT PinOfObject(CKVPlaceObject* object) {
  return {object->GetPinXCell().GetDouble(), object->GetPinYCell().GetDouble()};
}

using DuplicateDeleteTest = ClipboardViewTest;

// The first copy lies 33 units off on both axes. Dragging it 50 further in x makes the step about
// 83 in x, while y keeps its 33, and the second copy has to use that new step.
TEST_F(DuplicateDeleteTest, DuplicateStepsAndFollowsADraggedCopy) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  CKalvenView& view = OpenView(0);
  view.Select(box);
  const int32_t steps = Model(0).GetHistory().GetPosition();
  view.OnCmdMsg(kCommandDuplicate, false);
  EXPECT_EQ(Model(0).GetHistory().GetPosition(), steps + 1) << "one undo step";
  ASSERT_EQ(Page(0).GetPaintCount(), 2);
  // Copies are added behind the existing objects, so the first is at index 1 and the second at
  // index 2.
  CKVPaint* copy = Page(0).GetPaintAt(1);
  EXPECT_EQ(view.GetSelectedObject(0), copy) << "the copy takes the original's place in the selection";
  EXPECT_NEAR(PinOfObject(copy).x, PinOfObject(box).x + 33, 1e-6);
  EXPECT_NEAR(PinOfObject(copy).y, PinOfObject(box).y + 33, 1e-6);

  // The copy is dragged 50 units further right: the next step is its whole distance.
  const KV_DPOINT start = PinOfObject(copy);
  const QPoint from = QPoint(view.ModelToDevice(start).x, view.ModelToDevice(start).y);
  const POINT toDevice = view.ModelToDevice({start.x + 50, start.y});
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
  // A move to the halfway point comes first, so the drag is under way before the pointer reaches
  // its end.
  QTest::mouseMove(&view, QPoint((from.x() + toDevice.x) / 2, from.y()));
  QTest::mouseMove(&view, QPoint(toDevice.x, toDevice.y));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(toDevice.x, toDevice.y));
  // The pin is read back instead of assuming 50 units, because the pointer moves in whole pixels.
  // The check below only asks for more than 40, and the later expectations use the measured
  // position.
  const KV_DPOINT dragged = PinOfObject(copy);
  ASSERT_GT(dragged.x - start.x, 40.0);
  // The offset counts from the original box, not from where the copy first landed: 33 from the
  // command plus about 50 from the drag.
  EXPECT_NEAR(view.GetDuplicateOffset().x, dragged.x - PinOfObject(box).x, 1e-6);
  EXPECT_NEAR(view.GetDuplicateOffset().y, 33.0, 1e-6);

  view.OnCmdMsg(kCommandDuplicate, false);
  ASSERT_EQ(Page(0).GetPaintCount(), 3);
  CKVPaint* next = Page(0).GetPaintAt(2);
  // The new step is added to the dragged copy, so the three objects stand at even distances.
  EXPECT_NEAR(PinOfObject(next).x, dragged.x + view.GetDuplicateOffset().x, 1e-6);
  EXPECT_NEAR(PinOfObject(next).y, dragged.y + 33, 1e-6);

  view.ClearSelection();
  ASSERT_TRUE(Model(0).Undo());
  EXPECT_EQ(Page(0).GetPaintCount(), 2);
}

// Here no Duplicate comes before the drag: the Ctrl drag itself makes the first copy, and its
// distance has to become the step of the Duplicate that follows.
TEST_F(DuplicateDeleteTest, DuplicateAfterACtrlCopyDragRepeatsTheDraggedStep) {
  struct CopyDragCase {
    const char* what;
    bool selectedFirst;  // Ctrl held from the press on a selected object, else only at the release
  };
  const CopyDragCase cases[] = {
      {"Ctrl held from the press", true},
      {"Ctrl pressed before the release", false},
  };
  for (const CopyDragCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKVShape* box = AddBox(0, {300, 300, 700, 600});
    CKalvenView& view = OpenView(0);
    view.ClearSelection();
    // In the second case nothing is selected, so the press itself has to pick up the box.
    if (c.selectedFirst) view.Select(box);
    const KV_DPOINT start = PinOfObject(box);
    const auto device = [&](KV_DPOINT p) {
      const POINT d = view.ModelToDevice(p);
      return QPoint(d.x, d.y);
    };
    // A step of whole pixels, so that the dragged distance is exactly what the pointer moved.
    const QPoint from = device(start);
    const QPoint to = from + QPoint(23, 15);
    // The first case carries Ctrl through the whole drag. The second presses and starts moving
    // without it and gets it only with the last move.
    const Qt::KeyboardModifiers pressKeys = c.selectedFirst ? Qt::ControlModifier : Qt::NoModifier;
    QTest::mousePress(&view, Qt::LeftButton, pressKeys, from);
    QTest::mouseEvent(QTest::MouseMove, &view, Qt::NoButton, pressKeys, (from + to) / 2);
    QTest::mouseEvent(QTest::MouseMove, &view, Qt::NoButton, Qt::ControlModifier, to);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::ControlModifier, to);
    ASSERT_EQ(Page(0).GetPaintCount(), 2);
    CKVPaint* copy = Page(0).GetPaintAt(1);
    EXPECT_EQ(view.GetSelectedObject(0), copy);
    EXPECT_NEAR(PinOfObject(box).x, start.x, 1e-6) << "the original stays";
    // Measured between the pins in drawing units. The next copy should lie one more such step on,
    // which is two steps from the original.
    const KV_DPOINT step{PinOfObject(copy).x - start.x, PinOfObject(copy).y - start.y};
    ASSERT_GT(step.x, 40.0);

    view.OnCmdMsg(kCommandDuplicate, false);
    ASSERT_EQ(Page(0).GetPaintCount(), 3);
    CKVPaint* next = Page(0).GetPaintAt(2);
    EXPECT_NEAR(PinOfObject(next).x, PinOfObject(copy).x + step.x, 1e-6);
    EXPECT_NEAR(PinOfObject(next).y, PinOfObject(copy).y + step.y, 1e-6);
    view.ClearSelection();
    // Clears the page so that the next case again finds its box at index 0 and the copy at index
    // 1.
    while (Page(0).GetPaintCount() > 0) {
      Model(0).BeginUserAction(true);
      Model(0).RemovePaint(*Page(0).GetPaintAt(0), Page(0), false);
      Model(0).EndUserAction(false);
    }
  }
}

// Only the connector is duplicated, while the two boxes it is glued to are not. The copy must
// therefore have no glue at either end, yet keep its shape at the usual offset.
TEST_F(DuplicateDeleteTest, ADuplicatedConnectorLetsGoOfWhatStaysBehind) {
  AddBox(0, {300, 300, 700, 600});
  AddBox(0, {1200, 300, 1600, 600});
  CKalvenView& view = OpenView(0);
  view.SetTool(kToolDirectConnector);
  // The drag runs between the middles of the boxes, from 500, 450 in the first to 1400, 450 in the
  // second, so that both ends can glue.
  const QPoint from = QPoint(view.ModelToDevice({500, 450}).x, view.ModelToDevice({500, 450}).y);
  const QPoint to = QPoint(view.ModelToDevice({1400, 450}).x, view.ModelToDevice({1400, 450}).y);
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(&view, (from + to) / 2);
  QTest::mouseMove(&view, to);
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, to);
  view.SetTool(kToolSelect);
  // Relies on a newly drawn connector being the selected object. The Duplicate below needs that
  // selection too.
  CKVPaint* connector = view.GetSelectedObject(0);
  ASSERT_NE(connector, nullptr);
  // The connector has to be glued to begin with. Without this check, the zeros expected of the
  // copy would prove nothing.
  ASSERT_NE(connector->GetBeginGlueKind(), 0);
  const KV_DPOINT begin = connector->GetWorldBegin();

  view.OnCmdMsg(kCommandDuplicate, false);
  CKVPaint* copy = view.GetSelectedObject(0);
  // Duplicate moves the selection on to the copy, so the same call now returns another object.
  ASSERT_NE(copy, connector);
  EXPECT_EQ(copy->GetBeginGlueKind(), 0);
  EXPECT_EQ(copy->GetEndGlueKind(), 0);
  EXPECT_NEAR(copy->GetWorldBegin().x, begin.x + 33, 1e-6) << "the unglued end stays with the copy";
  EXPECT_NE(connector->GetBeginGlueKind(), 0) << "the original stays glued";
}

// The three parts build on one another in the same drawing: a mixed selection, then the only
// member of a group, then a group with a locked member. The recorded messages are cleared between
// them so that each part sees its own.
TEST_F(DuplicateDeleteTest, LockedObjectsAndTheLastMemberOfAGroupStay) {
  CKVShape* locked = AddBox(0, {300, 300, 700, 600});
  CKVShape* free = AddBox(0, {900, 300, 1300, 600});
  // A second locked box makes the single message meaningful, since two objects are refused and the
  // user is told once.
  CKVShape* secondLocked = AddBox(0, {300, 900, 700, 1200});
  for (CKVShape* shape : {locked, secondLocked}) shape->SetLock(nullptr, kPropLockDelete, true);
  CKalvenView& view = OpenView(0);
  for (CKVShape* shape : {locked, free, secondLocked}) view.Select(shape);
  view.OnCmdMsg(kCommandEditDelete, false);
  EXPECT_EQ(Page(0).GetPaintCount(), 2);
  EXPECT_EQ(Page(0).IndexOfMember(free), -1);
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Some objects were locked against deleting and couldn't be removed"})
      << "told once";

  // A group whose only member is selected keeps it.
  messages.texts.clear();
  CKVGroup* group = GroupOf(0, {locked});
  ASSERT_NE(group, nullptr);
  // Unlocked on purpose, so that the refusal below can only come from the rule about the last
  // member and not from the lock.
  locked->SetLock(nullptr, kPropLockDelete, false);
  view.ClearSelection();
  // Puts the member itself into the selection, inside its group. The last part selects the group
  // as a whole instead.
  view.AddSelectionEntry(locked);
  view.OnCmdMsg(kCommandEditDelete, false);
  EXPECT_EQ(group->GetPaintCount(), 1);
  EXPECT_TRUE(messages.Told("You can't delete the only object in the group"));

  // A group with a locked member asks; No keeps it.
  messages.texts.clear();
  // Locked again, so the group now holds a member that may not be deleted, while the group itself
  // carries no lock.
  locked->SetLock(nullptr, kPropLockDelete, true);
  view.ClearSelection();
  view.Select(group);
  ASSERT_EQ(view.GetSelectedObject(0), group);
  // The same delete is sent twice with the group still selected. No leaves it on the page, and Yes
  // removes it together with its locked member.
  messages.answer = kvplatform::kAnswerNo;
  view.OnCmdMsg(kCommandEditDelete, false);
  EXPECT_TRUE(messages.Told("Some objects in the group were locked against deleting")) << ::testing::PrintToString(messages.texts);
  EXPECT_GE(Page(0).IndexOfMember(group), 0);
  messages.answer = kvplatform::kAnswerYes;
  view.OnCmdMsg(kCommandEditDelete, false);
  EXPECT_EQ(Page(0).IndexOfMember(group), -1);
}

TEST_F(DuplicateDeleteTest, MarkedPartsGoWithoutTheirShapeUnlessAllAreMarked) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  CKalvenView& view = OpenView(0);
  ASSERT_EQ(box->GetGeometryCount(), 1);
  const int32_t rows = box->GetGeometry(0)->RowCount();
  // The box has four vertices, in rows 1 to 4. Row 0 is never marked here, so at least five rows
  // are needed.
  ASSERT_GE(rows, 5);
  view.Select(box);
  view.SetTool(kToolVertex);
  // Marks rows 1 and 2 of the first geometry. With marks set, Delete works on them and not on the
  // selected shape: a box of five rows keeps three.
  view.AddPartMarkFor(box, KVPartMark{kPartVertex, 0, 1, -1, 1});
  view.AddPartMarkFor(box, KVPartMark{kPartVertex, 0, 2, -1, 1});
  view.OnCmdMsg(kCommandEditDelete, false);
  ASSERT_GE(Page(0).IndexOfMember(box), 0) << "two of four vertices leave the shape";
  EXPECT_EQ(box->GetGeometry(0)->RowCount(), rows - 2);
  // Also prepares the next part, which counts on the full number of rows again.
  ASSERT_TRUE(Model(0).Undo());
  EXPECT_EQ(box->GetGeometry(0)->RowCount(), rows);

  // Every vertex marked: the shape goes.
  view.ClearSelection();
  view.Select(box);
  // Starts at row 1, so the marks cover the vertices exactly. No vertex would be left, and the
  // delete takes the whole shape.
  for (int32_t row = 1; row < rows; ++row) view.AddPartMarkFor(box, KVPartMark{kPartVertex, 0, row, -1, 1});
  view.OnCmdMsg(kCommandEditDelete, false);
  EXPECT_EQ(Page(0).IndexOfMember(box), -1);
}

// Removing a point shifts the ones behind it. If point 1 went first and index 3 were then used
// unchanged, only three points would be left and index 3 would hit nothing, so the test marks two
// points that are not neighbours.
TEST_F(DuplicateDeleteTest, MarkedConnectionPointsOneAndThreeGo) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  // The points lie at x = 350, 450, 550 and 650.
  for (int32_t i = 0; i < 4; ++i) box->AddConnectionPoint(nullptr, {350.0 + 100 * i, 450.0}, -1);
  ASSERT_EQ(box->GetConnectionPointCount(), 4);
  CKalvenView& view = OpenView(0);
  view.Select(box);
  view.SetTool(kToolConnectionPoint);
  view.AddPartMarkFor(box, KVPartMark{kPartConnection, 1, -1, -1, 1});
  view.AddPartMarkFor(box, KVPartMark{kPartConnection, 3, -1, -1, 1});
  view.OnCmdMsg(kCommandEditDelete, false);
  ASSERT_EQ(box->GetConnectionPointCount(), 2);
  KV_DPOINT point;
  ASSERT_TRUE(box->GetConnectionPointWorld(0, point));
  // Points 0 and 2 remain and close up to indexes 0 and 1, which gives x = 350 and x = 550.
  EXPECT_NEAR(point.x, 350.0, 1e-6);
  ASSERT_TRUE(box->GetConnectionPointWorld(1, point));
  EXPECT_NEAR(point.x, 550.0, 1e-6);
}

TEST_F(DuplicateDeleteTest, AConversionThatMakesNothingKeepsTheSelection) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600});
  CKVShape* other = AddBox(0, {900, 300, 1300, 600});
  CKalvenView& view = OpenView(0);
  view.Select(box);
  view.Select(other);
  // Shapes are no pictures: nothing converts into shapes.
  view.OnCmdMsg(kCommandConvertPictureToShapes, false);
  // Both entries must still be there in the order they were selected, not just the same number of
  // them.
  ASSERT_EQ(view.GetSelectionCount(), 2);
  EXPECT_EQ(view.GetSelectedObject(0), box);
  EXPECT_EQ(view.GetSelectedObject(1), other);
  EXPECT_EQ(Page(0).GetPaintCount(), 2);

  // A shape becomes a vector picture where it stood in the stacking order.
  view.ClearSelection();
  view.Select(box);
  view.OnCmdMsg(kCommandConvertToVectorPicture, false);
  ASSERT_EQ(Page(0).GetPaintCount(), 2);
  // The picture takes index 0, where the box was, and the other shape stays at index 1. If it were
  // added at the end, it would change what covers what.
  CKVPaint* picture = Page(0).GetPaintAt(0);
  EXPECT_EQ(picture->GetKindCode(), kKindVFPicture);
  EXPECT_EQ(view.GetSelectedObject(0), picture);
  view.ClearSelection();
  ASSERT_TRUE(Model(0).Undo());
  // Compares pointers: Undo puts back the very same shape object, not an equal one.
  EXPECT_EQ(Page(0).GetPaintAt(0), box) << "one Undo brings the shape back";
}

}  // namespace

namespace {

// One row of the table below. The name appears in the trace when a command fails.
struct UndoRedoCommandCase {
  const char* name;
  uint32_t command;
};

// What the page shows: each object's kind, place, size and text, in stacking order.
std::string PageSummary(CKVPage& page) {
  // One line per object, so a changed order alters the text just as a changed position does.
  // Positions and sizes are compared to three decimals.
  std::string summary;
  for (int32_t i = 0; i < page.GetPaintCount(); ++i) {
    CKVPaint* paint = page.GetPaintAt(i);
    // An object may have no text block. It then gets an empty text in its line.
    CKVText* text = paint->FindTextBlock();
    char line[160];
    // Each line is limited to 159 characters and the terminator, which is ample for the short text
    // used here. The converted string is a temporary that lives until this statement ends, so its
    // c_str() stays valid during the call.
    std::snprintf(line, sizeof line, "%d %.3f %.3f %.3f %.3f %s\n", paint->GetKindCode(),
                  paint->GetPinXCell().GetDouble(), paint->GetPinYCell().GetDouble(),
                  paint->GetWidthCell().GetDouble(), paint->GetHeightCell().GetDouble(),
                  text != nullptr ? kvplatform::Utf16ToUtf8String(text->GetText()).c_str() : "");
    summary += line;
  }
  return summary;
}

// Each command is one step: Undo gives back the page from before it (the ids it handed out stay
// reserved for Redo), Redo the saved bytes from after it.
TEST_F(DuplicateDeleteTest, UndoAndRedoWalkEachCommandBackAndForth) {
  const UndoRedoCommandCase cases[] = {
      {"paste", kCommandEditPaste},         {"paste in place", kCommandPasteInPlace},
      {"duplicate", kCommandDuplicate},     {"delete", kCommandEditDelete},
      {"cut", kCommandEditCut},             {"to vector picture", kCommandConvertToVectorPicture},
  };
  for (const UndoRedoCommandCase& commandCase : cases) {
    SCOPED_TRACE(commandCase.name);
    // The view goes before the document it shows is replaced. Each command then starts with a new
    // drawing and an empty clipboard of undo steps.
    m_views[0].reset();
    m_documents[0] = std::make_unique<CKalvenDoc>();
    Model(0).InitNewDocument();
    // The text gives PageSummary() something to compare besides position and size.
    CKVShape* box = AddBox(0, {300, 300, 700, 600}, u"Pumpe");
    AddBox(0, {900, 300, 1300, 600});
    CKalvenView& view = OpenView(0);
    view.Select(box);
    // Fills the clipboard for the two paste cases. It runs for every command and before the first
    // snapshot, so copying is not part of the difference being tested.
    view.OnEditCopy();
    const std::vector<uint8_t> before = SaveDocumentToBytes(Model(0));
    const std::string pageBefore = PageSummary(Page(0));
    view.OnCmdMsg(commandCase.command, false);
    const std::vector<uint8_t> after = SaveDocumentToBytes(Model(0));
    // A command that did nothing would make the comparisons after Undo and Redo worthless, so the
    // case stops here.
    ASSERT_NE(before, after) << "the command changed the drawing";
    // The command may have left its new objects selected, and Undo is about to take them off the
    // page.
    view.ClearSelection();
    ASSERT_TRUE(Model(0).Undo());
    EXPECT_EQ(PageSummary(Page(0)), pageBefore);
    EXPECT_EQ(DescribeByteDifference(SaveDocumentToBytes(Model(0)), before), "") << "after Undo";
    ASSERT_TRUE(Model(0).Redo());
    // An empty description means that the bytes are equal. Redo has to restore the whole saved
    // drawing, not only what PageSummary() covers.
    EXPECT_EQ(DescribeByteDifference(SaveDocumentToBytes(Model(0)), after), "");
  }
}

}  // namespace
