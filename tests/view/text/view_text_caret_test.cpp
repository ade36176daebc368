// The caret and the selection of the in-place editor on screen and under the mouse: the caret is
// inverted over the shown picture at its character position and blinks, a selection inverts each
// line it covers, a repaint after an edit leaves the picture a full repaint gives; a click places
// the caret, a drag selects, a double-click selects a word; the Text tool draws a text frame and
// opens the text it clicks.
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "model/cells/objects/commands/command_history.h"
#include "model/text/text_block.h"
#include "tests/view/support/view_fixture.h"

namespace {

QRgb Inverted(QRgb pixel) { return qRgb(255 - qRed(pixel), 255 - qGreen(pixel), 255 - qBlue(pixel)); }

class ViewTextCaretTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // Exact model points: the grid stays out of these gestures.
    m_document.SetOptionFlag(0x1, false, false);
    m_box = AddBox({400, 400, 1400, 800});
    OpenView();
    m_view->Select(m_box);
  }

  CKVInPlaceEditor& Editor() { return m_view->GetTextEditor(); }
  std::u16string TextString() {
    CKVText* text = m_box->FindTextBlock();
    return text == nullptr ? u"" : text->GetText();
  }

  // Starts editing the box with this text and the caret at its end.
  void EditWith(const char* text) {
    Editor().FinishTextEdit();
    QTest::keyClick(m_view.get(), Qt::Key_A);  // opens the box's text, all of it selected
    QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(m_view.get(), Qt::Key_Return);
      QTest::keyClicks(m_view.get(), lines[i]);
    }
    ASSERT_EQ(TextString(), std::u16string(QString::fromUtf8(text).toStdU16String()));
  }

  // The device point of a caret position, halfway down its line; the selection is kept.
  QPoint PointAt(int32_t position) {
    const int32_t start = Editor().GetSelectionStart();
    const int32_t end = Editor().GetSelectionEnd();
    Editor().SelectRange(position, position);
    const QPolygon caret = Editor().GetCaretLine();
    Editor().SelectRange(start, end);
    EXPECT_EQ(caret.size(), 2);
    if (caret.size() != 2) return {};
    return QPoint(caret[0].x(), (caret[0].y() + caret[1].y()) / 2);
  }

  // What the window shows: the back buffer with the caret or highlight over it.
  QImage Shown() { return m_view->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  void ExpectSelection(int32_t start, int32_t end) {
    EXPECT_EQ(Editor().GetSelectionStart(), start);
    EXPECT_EQ(Editor().GetSelectionEnd(), end);
  }

  CKVShape* m_box = nullptr;
};

TEST_F(ViewTextCaretTest, CaretIsInvertedAtItsPositionAndBlinksAway) {
  EditWith("wow");
  const QPolygon atEnd = Editor().GetCaretLine();
  ASSERT_EQ(atEnd.size(), 2);
  QTest::keyClick(m_view.get(), Qt::Key_Home);
  const QPolygon atStart = Editor().GetCaretLine();
  ASSERT_EQ(atStart.size(), 2);
  EXPECT_GT(atEnd[0].x(), atStart[0].x() + 5) << "the caret follows the characters";
  EXPECT_EQ(atEnd[0].y(), atStart[0].y());
  EXPECT_GT(atStart[1].y(), atStart[0].y() + 5) << "the caret runs down its line";
  const QRect box(At({400, 400}), At({1400, 800}));
  EXPECT_TRUE(box.contains(atStart[0]) && box.contains(atStart[1]));

  // The caret is only shown, never rendered into the back buffer. The blink timer runs
  // meanwhile, so each check reads whether the caret is blinked away.
  const QPoint pixel(atStart[0].x(), (atStart[0].y() + atStart[1].y()) / 2);
  const QRgb under = m_view->GetBackBuffer().pixel(pixel);
  auto expectShown = [&] {
    EXPECT_EQ(Shown().pixel(pixel), Editor().IsCaretBlinkedAway() ? under : Inverted(under));
  };
  expectShown();
  for (int blink = 0; blink < 2; ++blink) {
    const bool before = Editor().IsCaretBlinkedAway();
    Editor().BlinkCaret();
    EXPECT_NE(Editor().IsCaretBlinkedAway(), before);
    expectShown();
  }

  // The blink timer runs while the text is edited, and stops with the edit.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Editor().IsCaretBlinkedAway(); }, 3000));
  // Any caret move shows the caret again at once.
  QTest::keyClick(m_view.get(), Qt::Key_Right);
  EXPECT_FALSE(Editor().IsCaretBlinkedAway());
  QTest::keyClick(m_view.get(), Qt::Key_Escape);
  EXPECT_FALSE(Editor().IsCaretTimerActive());
  EXPECT_TRUE(Editor().GetCaretLine().isEmpty());
  EXPECT_EQ(Shown().pixel(pixel), m_view->GetBackBuffer().pixel(pixel));
}

TEST_F(ViewTextCaretTest, CaretAndClicksFollowARotatedText) {
  m_document.BeginUserAction(true);
  ASSERT_TRUE(m_box->SetAngle(nullptr, KV_PI / 2));
  m_document.EndUserAction(false);
  m_view->InvalidateAll();
  EditWith("wow mom");
  // Turned a quarter, the caret lies across the screen and the text runs up or down it.
  const QPolygon caret = Editor().GetCaretLine();
  ASSERT_EQ(caret.size(), 2);
  EXPECT_LE(std::abs(caret[1].y() - caret[0].y()), 1);
  EXPECT_GT(std::abs(caret[1].x() - caret[0].x()), 5);
  const QPoint first = PointAt(0);
  const QPoint last = PointAt(7);
  EXPECT_LE(std::abs(last.x() - first.x()), 1);
  EXPECT_GT(std::abs(last.y() - first.y()), 20);
  QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, PointAt(4));
  ExpectSelection(4, 4);
}

TEST_F(ViewTextCaretTest, TypingAndCaretKeysKeepTheCaretInTheWindow) {
  // At 400 % the box is wider than the window, which shows its left part.
  m_view->ZoomTo(4.0);
  m_view->CenterOnPoint({550, 600});
  EditWith("m");
  const QRect window = m_view->rect();
  auto caretInWindow = [&] {
    const QPolygon caret = Editor().GetCaretLine();
    return caret.size() == 2 && window.contains(caret[0]) && window.contains(caret[1]);
  };
  for (int typed = 0; typed < 40; ++typed) {
    QTest::keyClicks(m_view.get(), "m");
    ASSERT_TRUE(caretInWindow()) << "after " << typed + 1 << " more characters";
  }
  QTest::keyClick(m_view.get(), Qt::Key_Home);
  EXPECT_TRUE(caretInWindow());
  QTest::keyClick(m_view.get(), Qt::Key_End);
  EXPECT_TRUE(caretInWindow());
  // The picture scrolled with the caret: what shows is what a full repaint shows.
  const QImage shown = m_view->GetBackBuffer().copy();
  m_view->InvalidateAll();
  EXPECT_TRUE(shown == m_view->GetBackBuffer());
}

// The caret blinks only when it is alone and nothing is being changed.
struct CaretHoldCase {
  const char* name;
  std::function<void(CKVDocument&, QWidget*)> before;
  std::function<void(CKVDocument&)> after;
};

TEST_F(ViewTextCaretTest, CaretDoesNotBlinkOverASelectionOrAnOpenChange) {
  const std::vector<CaretHoldCase> cases = {
      {"text selected",
       [](CKVDocument&, QWidget* view) { QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier); },
       [](CKVDocument&) {}},
      {"user action open", [](CKVDocument& document, QWidget*) { document.BeginUserAction(true); },
       [](CKVDocument& document) { document.EndUserAction(false); }},
  };
  for (const CaretHoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    EditWith("abc");
    c.before(m_document, m_view.get());
    const bool before = Editor().IsCaretBlinkedAway();
    Editor().BlinkCaret();
    EXPECT_EQ(Editor().IsCaretBlinkedAway(), before);
    c.after(m_document);
  }
}

TEST_F(ViewTextCaretTest, SelectionIsInvertedOnEveryLineItCovers) {
  EditWith("ab");
  QTest::keyClick(m_view.get(), Qt::Key_Return);
  QTest::keyClicks(m_view.get(), "cd");
  EXPECT_EQ(Editor().GetSelectionQuads().size(), 0u) << "a caret is no selection";
  QTest::keyClick(m_view.get(), Qt::Key_Left, Qt::ShiftModifier);
  ASSERT_EQ(Editor().GetSelectionQuads().size(), 1u);
  QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
  const std::vector<QPolygon> quads = Editor().GetSelectionQuads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_TRUE(Editor().GetCaretLine().isEmpty());
  EXPECT_LT(quads[0].boundingRect().bottom(), quads[1].boundingRect().top() + 2);
  const QImage shown = Shown();
  for (const QPolygon& quad : quads) {
    const QPoint centre = quad.boundingRect().center();
    EXPECT_EQ(shown.pixel(centre), Inverted(m_view->GetBackBuffer().pixel(centre)));
  }
  // Collapsing the selection takes the highlight away.
  QTest::keyClick(m_view.get(), Qt::Key_End);
  const QPoint centre = quads[0].boundingRect().center();
  EXPECT_EQ(Shown().pixel(centre), m_view->GetBackBuffer().pixel(centre));
}

// Edits repaint only the text's old and new areas; the picture must still be the one a repaint
// of the whole window gives.
struct EditRepaintCase {
  const char* name;
  const char* typed;
  std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
  bool withinBox;  // the text stays inside its box, and so does the repaint
};

TEST_F(ViewTextCaretTest, RepaintAfterAnEditShowsWhatAFullRepaintShows) {
  const std::vector<EditRepaintCase> cases = {
      {"typing", "wow", {}, true},
      {"a line deleted", "ab\ncd\nef",
       {{Qt::Key_Backspace, {}}, {Qt::Key_Backspace, {}}, {Qt::Key_Backspace, {}}}, true},
      {"long text replaced by a short one", "mmmmmmmmmmmm\nmmmmmmmmmmmmm",
       {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Delete, {}}}, true},
      // Lines that reached beyond the box above and below it are deleted.
      {"overflowing text cut down", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\nn\no\np",
       {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Delete, {}}}, false},
  };
  for (const EditRepaintCase& c : cases) {
    SCOPED_TRACE(c.name);
    EditWith(c.typed);
    for (const auto& [key, modifiers] : c.keys) QTest::keyClick(m_view.get(), key, modifiers);
    const QImage incremental = m_view->GetBackBuffer().copy();
    const QRect rendered = m_view->GetLastRenderedRegion().boundingRect();
    const QRect box = QRect(At({400, 400}), At({1400, 800})).adjusted(-16, -16, 16, 16);
    if (c.withinBox) EXPECT_TRUE(box.contains(rendered)) << "only the text's area is rendered";
    m_view->InvalidateAll();
    const QImage full = m_view->GetBackBuffer();
    QRect differing;
    for (int y = 0; y < full.height(); ++y) {
      for (int x = 0; x < full.width(); ++x) {
        if (full.pixel(x, y) != incremental.pixel(x, y)) differing |= QRect(x, y, 1, 1);
      }
    }
    EXPECT_TRUE(differing.isEmpty()) << "pixels differ in " << differing.x() << "," << differing.y()
                                     << " " << differing.width() << "x" << differing.height();
  }
}

TEST_F(ViewTextCaretTest, CaretMovesRepaintNothingOfTheBackBuffer) {
  EditWith("wow mom");
  const QImage before = m_view->GetBackBuffer().copy();
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Home, Qt::Key_End}) QTest::keyClick(m_view.get(), key);
  QTest::keyClick(m_view.get(), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_TRUE(before == m_view->GetBackBuffer());
}

// A click in the edited text puts the caret at the character position under it; Shift does not
// extend the selection.
struct CaretClickCase {
  const char* name;
  int32_t position;
  Qt::KeyboardModifiers modifiers;
  int32_t expected;
};

TEST_F(ViewTextCaretTest, ClickInTheEditedTextPlacesTheCaret) {
  const std::vector<CaretClickCase> cases = {
      {"first character", 0, Qt::NoModifier, 0},
      {"inside the first word", 2, Qt::NoModifier, 2},
      {"start of the second word", 4, Qt::NoModifier, 4},
      {"end of the text", 11, Qt::NoModifier, 11},
      {"with Shift", 5, Qt::ShiftModifier, 5},
  };
  EditWith("wow mom www");
  for (const CaretClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, c.modifiers, PointAt(c.position));
    ASSERT_TRUE(Editor().IsEditing());
    ExpectSelection(c.expected, c.expected);
  }
  // Beyond the end of the line, still in the box: the line's end.
  const QPoint end = PointAt(11);
  QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, end + QPoint(40, 0));
  ExpectSelection(11, 11);
  QTest::keyClicks(m_view.get(), "!");
  EXPECT_EQ(TextString(), u"wow mom www!");
}

struct CaretDragCase {
  const char* name;
  int32_t from;
  int32_t to;
};

TEST_F(ViewTextCaretTest, DragSelectsAndTypingReplacesTheSelection) {
  const std::vector<CaretDragCase> cases = {
      {"forwards", 4, 7},
      {"backwards", 7, 4},
  };
  for (const CaretDragCase& c : cases) {
    SCOPED_TRACE(c.name);
    EditWith("wow mom www");
    const QPoint from = PointAt(c.from);
    const QPoint to = PointAt(c.to);
    QTest::mousePress(m_view.get(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(m_view.get(), (from + to) / 2);
    QTest::mouseMove(m_view.get(), to);
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, Qt::NoModifier, to);
    ExpectSelection(4, 7);
    EXPECT_EQ(Editor().GetSelectionQuads().size(), 1u);
    // The anchor stays where the drag began.
    QTest::keyClick(m_view.get(), Qt::Key_Right, Qt::ShiftModifier);
    if (c.from < c.to) {
      ExpectSelection(4, 8);
    } else {
      ExpectSelection(5, 7);
    }
    QTest::keyClicks(m_view.get(), "X");
    EXPECT_EQ(TextString(), c.from < c.to ? u"wow Xwww" : u"wow mX www");
    EXPECT_EQ(m_box->GetPinXCell().GetDouble(), 900.0) << "the drag moves no shape";
  }
}

TEST_F(ViewTextCaretTest, DoubleClickSelectsTheWordWithTheSpacesAround) {
  EditWith("abc def ghi");
  QTest::mouseDClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, PointAt(5));
  ExpectSelection(3, 8);
  QTest::keyClicks(m_view.get(), "-");
  EXPECT_EQ(TextString(), u"abc-ghi");
}

TEST_F(ViewTextCaretTest, PressOutsideTheEditedTextEndsTheEdit) {
  EditWith("ab");
  QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, At({1800, 1600}));
  EXPECT_FALSE(Editor().IsEditing());
  EXPECT_FALSE(Editor().IsCaretTimerActive());
  QTest::keyClick(m_view.get(), Qt::Key_Escape);
  EXPECT_EQ(TextString(), u"ab");
}

// ---- the Text tool ----

TEST_F(ViewTextCaretTest, TextToolDragDrawsAFrameToTypeIntoAsOneUndoStep) {
  m_view->SetTool(kToolText);
  CKVCommandHistory& history = m_document.GetHistory();
  const int32_t paints = m_page->GetPaintCount();
  const int32_t steps = history.GetPosition();
  const QPoint from = At({1600, 1200});
  const QPoint to = At({2000, 1500});
  QTest::mousePress(m_view.get(), Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(m_view.get(), (from + to) / 2);
  QTest::mouseMove(m_view.get(), to);
  QTest::mouseRelease(m_view.get(), Qt::LeftButton, Qt::NoModifier, to);
  ASSERT_EQ(m_page->GetPaintCount(), paints + 1);
  EXPECT_EQ(history.GetPosition(), steps + 1) << "the drawing is one undo step";
  ASSERT_EQ(m_view->GetSelectionCount(), 1) << "the new frame is selected alone";
  auto* frame = dynamic_cast<CKVShape*>(m_view->GetSelectedObject(0));
  ASSERT_NE(frame, nullptr);
  const KV_DPOINT a = m_view->DeviceToModel({from.x(), from.y()});
  const KV_DPOINT b = m_view->DeviceToModel({to.x(), to.y()});
  EXPECT_NEAR(frame->GetWidthCell().GetDouble(), b.x - a.x, 1e-6);
  EXPECT_NEAR(frame->GetHeightCell().GetDouble(), b.y - a.y, 1e-6);
  EXPECT_EQ(frame->GetLinePart().GetPattern(), 0) << "a text frame has no line";
  EXPECT_EQ(frame->GetFillPart().GetPattern(), 0) << "and no fill";
  ASSERT_TRUE(Editor().IsEditing());
  EXPECT_EQ(Editor().GetEditedText(), frame->FindTextBlock());
  EXPECT_EQ(Editor().GetCaretLine().size(), 2);

  QTest::keyClicks(m_view.get(), "Note");
  QTest::keyClick(m_view.get(), Qt::Key_Escape);
  EXPECT_EQ(frame->FindTextBlock()->GetText(), u"Note");
  const int32_t id = frame->GetId();
  ASSERT_TRUE(m_document.Undo());  // the typing
  ASSERT_TRUE(m_document.Undo());  // the frame
  EXPECT_EQ(m_page->FindObjectById(id), nullptr);
  EXPECT_EQ(history.GetPosition(), steps);
}

TEST_F(ViewTextCaretTest, TextToolClickOpensTheTextUnderItAndDrawsNothing) {
  CKVShape* empty = AddBox({1600, 1200, 2000, 1500});
  EditWith("wow mom");
  const QPoint inWord = PointAt(4);
  QTest::keyClick(m_view.get(), Qt::Key_Escape);
  m_view->ClearSelection();
  m_view->SetTool(kToolText);
  const int32_t paints = m_page->GetPaintCount();
  const int32_t steps = m_document.GetHistory().GetPosition();

  // Over text the pointer is an I-beam, and a click opens that text where it was clicked.
  m_view->UpdateHover(m_view->DeviceToModel({inWord.x(), inWord.y()}));
  EXPECT_GE(m_view->GetViewCursorId(), kCursorIBeamFirst);
  EXPECT_LT(m_view->GetViewCursorId(), kCursorIBeamFirst + kCursorIBeamCount);
  QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, inWord);
  ASSERT_TRUE(Editor().IsEditing());
  EXPECT_EQ(Editor().GetEditedText(), m_box->FindTextBlock());
  ExpectSelection(4, 4);
  QTest::keyClicks(m_view.get(), "a ");
  EXPECT_EQ(TextString(), u"wow a mom");

  // An empty box has no text to hit: the click selects it and opens its text.
  QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, At({1800, 1350}));
  ASSERT_TRUE(Editor().IsEditing());
  EXPECT_EQ(Editor().GetEditedText(), empty->FindTextBlock());
  QTest::keyClicks(m_view.get(), "z");
  EXPECT_EQ(empty->FindTextBlock()->GetText(), u"z");

  // A click on the empty page makes no text frame.
  QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, At({1000, 2200}));
  EXPECT_FALSE(Editor().IsEditing());
  EXPECT_EQ(m_page->GetPaintCount(), paints);
  EXPECT_EQ(m_view->GetSelectionCount(), 0);
  // Only the two typing sessions were steps.
  EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 2);
}

}  // namespace
