// The rules around an in-place edit: a style key on a caret styles what is typed next, a locked
// text refuses pastes, typed and pasted addresses become links, leaving the selection or the tool
// ends the edit, and the text commands and keys (Edit Text, Fit to Text, Auto Expand, alignment,
// zoom) act on the edit or the view.
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "model/cells/formulas/formula.h"
#include "platform/clipboard.h"
#include "model/text/text_block.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_fixture.h"

namespace {

constexpr uint32_t kEditTextCommand = 35128;
constexpr uint32_t kFitToTextCommand = 36428;
constexpr uint32_t kAutoExpandCommand = 36429;

class ViewTextEditRulesTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_box = AddBox({400, 400, 800, 700});
    OpenView();
    m_view->Select(m_box);
  }

  CKVText* Text() { return m_box->FindTextBlock(); }
  std::u16string TextString() { return Text() == nullptr ? u"" : Text()->GetText(); }
  uint8_t StyleAt(int32_t position) {
    return Text()->GetCharacterRow(Text()->FindCharacterRowAt(position))->GetStyle();
  }
  RecordedCmdUI Update(uint32_t id) {
    RecordedCmdUI ui(id);
    EXPECT_TRUE(m_view->OnUpdateCommand(ui)) << id;
    return ui;
  }

  CKVShape* m_box = nullptr;
};

// With only a caret, a style key changes what is typed next; moving the caret first forgets it.
struct PendingStyleCase {
  const char* name;
  Qt::Key key;
  uint8_t bit;
  bool moveCaretFirst;
};

TEST_F(ViewTextEditRulesTest, StyleKeyOnACaretStylesOnlyWhatIsTypedNext) {
  const std::vector<PendingStyleCase> cases = {
      {"bold", Qt::Key_B, 1, false},
      {"italic", Qt::Key_I, 2, false},
      {"underline", Qt::Key_U, 4, false},
      {"bold forgotten by an arrow", Qt::Key_B, 1, true},
  };
  for (const PendingStyleCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_view->GetTextEditor().FinishTextEdit();
    QTest::keyClicks(m_view.get(), "ab");
    QTest::keyClick(m_view.get(), c.key, Qt::ControlModifier);
    // Nothing typed yet: nothing changed.
    EXPECT_EQ(StyleAt(0) & c.bit, 0);
    EXPECT_EQ(StyleAt(1) & c.bit, 0);
    if (c.moveCaretFirst) {
      QTest::keyClick(m_view.get(), Qt::Key_Left);
      QTest::keyClick(m_view.get(), Qt::Key_Right);
    }
    QTest::keyClicks(m_view.get(), "cd");
    EXPECT_EQ(TextString(), u"abcd");
    EXPECT_EQ(StyleAt(1) & c.bit, 0);
    const uint8_t expected = c.moveCaretFirst ? 0 : c.bit;
    EXPECT_EQ(StyleAt(2) & c.bit, expected);
    EXPECT_EQ(StyleAt(3) & c.bit, expected);
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    // Typing and styling were one session.
    ASSERT_TRUE(m_document.Undo());
    EXPECT_EQ(TextString(), u"");
  }
}

TEST_F(ViewTextEditRulesTest, LockedTextRefusesPastesAndDrops) {
  QTest::keyClicks(m_view.get(), "kept");
  static_cast<CKVLinkProperty&>(Text()->GetTextCell())
      .SetFormula(std::make_unique<KVFormula>())
      .SetFlag(kFormulaGuarded);
  QMimeData data;
  data.setText(QStringLiteral("pasted"));
  EXPECT_FALSE(m_view->GetTextEditor().PasteMime(data));
  kvplatform::MemoryClipboard clipboard;
  clipboard.SetUnicodeText(u"pasted");
  EXPECT_FALSE(m_view->GetTextEditor().PasteFrom(clipboard));
  QTest::keyClicks(m_view.get(), "x");
  EXPECT_EQ(TextString(), u"kept");
}

// Addresses become links once the word is finished: by a space, by a paste or by the end of the
// edit; a word still being typed is left alone.
struct TypedLinkCase {
  const char* name;
  std::function<void(CKalvenView&)> input;
  bool linkBeforeEnd;
};

TEST_F(ViewTextEditRulesTest, TypedAndPastedAddressesBecomeLinks) {
  const std::vector<TypedLinkCase> cases = {
      {"typed and followed by a space",
       [](CKalvenView& view) { QTest::keyClicks(&view, "www.example.com "); }, true},
      {"typed last, linked at the end of the edit",
       [](CKalvenView& view) { QTest::keyClicks(&view, "www.example.com"); }, false},
      {"pasted",
       [](CKalvenView& view) {
         QMimeData data;
         data.setText(QStringLiteral("www.example.com"));
         view.GetTextEditor().PasteMime(data);
       },
       true},
  };
  for (const TypedLinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTest::keyClicks(m_view.get(), "x");
    QTest::keyClick(m_view.get(), Qt::Key_Backspace);
    c.input(*m_view);
    EXPECT_EQ(Text()->GetHyperlinkAt(4) != 0, c.linkBeforeEnd);
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    EXPECT_NE(Text()->GetHyperlinkAt(4), 0);
    EXPECT_EQ(Text()->GetHyperlinkAt(0), Text()->GetHyperlinkAt(14));
    // The link came with the session's one undo step.
    ASSERT_TRUE(m_document.Undo());
    EXPECT_EQ(TextString(), u"");
    m_view->Select(m_box);
  }
}

// Whatever takes the edited object out of the selection, or changes the tool, ends the edit.
struct EditEndingCase {
  const char* name;
  std::function<void(CKalvenView&, CKVShape*)> action;
};

TEST_F(ViewTextEditRulesTest, ToolChangeAndDeselectingEndTheEdit) {
  const std::vector<EditEndingCase> cases = {
      {"tool change", [](CKalvenView& view, CKVShape*) {
         view.SetTool(view.GetToolId() == kToolText ? kToolSelect : kToolText);
       }},
      {"deselect", [](CKalvenView& view, CKVShape* box) { view.Deselect(box); }},
      {"clear selection", [](CKalvenView& view, CKVShape*) { view.ClearSelection(); }},
  };
  for (const EditEndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_view->Select(m_box);
    QTest::keyClicks(m_view.get(), "see www.example.com");
    ASSERT_TRUE(m_view->GetTextEditor().IsEditing());
    c.action(*m_view, m_box);
    EXPECT_FALSE(m_view->GetTextEditor().IsEditing());
    // Ended, not dropped: the word typed last was still checked for an address.
    EXPECT_NE(Text()->GetHyperlinkAt(6), 0);
  }
}

TEST_F(ViewTextEditRulesTest, EditTextStartsAndEndsTheEdit) {
  QTest::keyClicks(m_view.get(), "old");
  QTest::keyClick(m_view.get(), Qt::Key_Escape);
  EXPECT_EQ(Update(kEditTextCommand).enabled, 1);
  m_view->OnCmdMsg(kEditTextCommand, false);
  CKVInPlaceEditor& editor = m_view->GetTextEditor();
  ASSERT_TRUE(editor.IsEditing());
  // Everything is selected: the next letter replaces it.
  EXPECT_EQ(editor.GetSelectionStart(), 0);
  EXPECT_EQ(editor.GetSelectionEnd(), 3);
  QTest::keyClicks(m_view.get(), "n");
  EXPECT_EQ(TextString(), u"n");
  EXPECT_EQ(Update(kEditTextCommand).enabled, 1);
  m_view->OnCmdMsg(kEditTextCommand, false);
  EXPECT_FALSE(editor.IsEditing());
  m_view->ClearSelection();
  EXPECT_EQ(Update(kEditTextCommand).enabled, 0);
  m_view->OnCmdMsg(kEditTextCommand, false);
  EXPECT_FALSE(editor.IsEditing());
}

// While editing, Ctrl with E, L or R aligns the paragraph the caret is in.
struct AlignKeyCase {
  const char* name;
  Qt::Key key;
  int32_t alignment;
};

TEST_F(ViewTextEditRulesTest, AlignKeysAlignTheEditedParagraph) {
  const std::vector<AlignKeyCase> cases = {
      {"left", Qt::Key_L, 0}, {"centre", Qt::Key_E, 1}, {"right", Qt::Key_R, 2}, {"left again", Qt::Key_L, 0}};
  QTest::keyClicks(m_view.get(), "one");
  for (const AlignKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTest::keyClick(m_view.get(), c.key, Qt::ControlModifier);
    EXPECT_EQ(Text()->GetParagraphRow(0)->m_hAlign.GetValue(), c.alignment);
    EXPECT_EQ(TextString(), u"one");
    EXPECT_TRUE(m_view->GetTextEditor().IsEditing());
  }
  // With the caret at the very start of two paragraphs, only the first one is aligned.
  QTest::keyClick(m_view.get(), Qt::Key_Return);
  QTest::keyClicks(m_view.get(), "two");
  QTest::keyClick(m_view.get(), Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(m_view.get(), Qt::Key_R, Qt::ControlModifier);
  CKVText* text = Text();
  EXPECT_EQ(text->GetParagraphRow(text->FindParagraphRowAt(0))->m_hAlign.GetValue(), 2);
  EXPECT_EQ(text->GetParagraphRow(text->FindParagraphRowAt(5))->m_hAlign.GetValue(), 0);
}

// Without an edit, Ctrl with a closing bracket or equals zooms in, with an opening bracket out.
struct ZoomKeyCase {
  const char* name;
  Qt::Key key;
  bool zoomsIn;
};

TEST_F(ViewTextEditRulesTest, BracketKeysZoomWhenNothingIsEdited) {
  const std::vector<ZoomKeyCase> cases = {
      {"closing bracket", Qt::Key_BracketRight, true},
      {"equals", Qt::Key_Equal, true},
      {"opening bracket", Qt::Key_BracketLeft, false},
  };
  for (const ZoomKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double before = m_view->GetZoom();
    QTest::keyClick(m_view.get(), c.key, Qt::ControlModifier);
    if (c.zoomsIn) {
      EXPECT_GT(m_view->GetZoom(), before);
    } else {
      EXPECT_LT(m_view->GetZoom(), before);
    }
  }
}

TEST_F(ViewTextEditRulesTest, FitToTextSizesTheShapeToItsTextAsOneStep) {
  QTest::keyClicks(m_view.get(), "fit");
  QTest::keyClick(m_view.get(), Qt::Key_Escape);
  const double width = m_box->GetWidthCell().GetDouble();
  const double height = m_box->GetHeightCell().GetDouble();
  EXPECT_EQ(Update(kFitToTextCommand).enabled, 1);
  m_view->OnCmdMsg(kFitToTextCommand, false);
  // Three letters are far smaller than the box.
  EXPECT_LT(m_box->GetWidthCell().GetDouble(), width);
  EXPECT_LT(m_box->GetHeightCell().GetDouble(), height);
  ASSERT_TRUE(m_document.Undo());
  EXPECT_DOUBLE_EQ(m_box->GetWidthCell().GetDouble(), width);
  EXPECT_DOUBLE_EQ(m_box->GetHeightCell().GetDouble(), height);
  EXPECT_EQ(TextString(), u"fit");
  m_view->ClearSelection();
  EXPECT_EQ(Update(kFitToTextCommand).enabled, 0);
}

TEST_F(ViewTextEditRulesTest, AutoExpandModeTogglesAndShowsItsCheck) {
  const bool initial = TextAutoExpandMode();
  EXPECT_EQ(Update(kAutoExpandCommand).checked, initial ? 1 : 0);
  m_view->OnCmdMsg(kAutoExpandCommand, false);
  EXPECT_EQ(Update(kAutoExpandCommand).checked, initial ? 0 : 1);
  m_view->OnCmdMsg(kAutoExpandCommand, false);
  EXPECT_EQ(TextAutoExpandMode(), initial);
}

}  // namespace

namespace {

// With Auto Expand on, typing grows a small shape to its text (never below the size it had when
// the edit began), as part of the session's undo step.
TEST_F(ViewTextEditRulesTest, AutoExpandGrowsTheShapeWhileTyping) {
  CKVShape* small = AddBox({100, 100, 110, 105});
  m_view->ClearSelection();
  m_view->Select(small);
  const double width = small->GetWidthCell().GetDouble();
  const double height = small->GetHeightCell().GetDouble();
  const bool initial = TextAutoExpandMode();
  TextAutoExpandMode() = true;
  QTest::keyClicks(m_view.get(), "a line of typed text that is wider than the shape");
  const double grownWidth = small->GetWidthCell().GetDouble();
  EXPECT_GT(grownWidth, width);
  EXPECT_GE(small->GetHeightCell().GetDouble(), height);
  // Deleting the text again never makes it smaller than it began.
  QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(m_view.get(), Qt::Key_Delete);
  EXPECT_GE(small->GetWidthCell().GetDouble(), width - 1e-9);
  EXPECT_GE(small->GetHeightCell().GetDouble(), height - 1e-9);
  QTest::keyClick(m_view.get(), Qt::Key_Escape);
  TextAutoExpandMode() = initial;
  ASSERT_TRUE(m_document.Undo());
  EXPECT_DOUBLE_EQ(small->GetWidthCell().GetDouble(), width);
  EXPECT_DOUBLE_EQ(small->GetHeightCell().GetDouble(), height);
}

// Off, the shape keeps its size whatever is typed.
TEST_F(ViewTextEditRulesTest, WithoutAutoExpandTypingKeepsTheSize) {
  const bool initial = TextAutoExpandMode();
  TextAutoExpandMode() = false;
  const double width = m_box->GetWidthCell().GetDouble();
  QTest::keyClicks(m_view.get(), "a line of typed text that is wider than the shape, and longer");
  EXPECT_DOUBLE_EQ(m_box->GetWidthCell().GetDouble(), width);
  TextAutoExpandMode() = initial;
}

}  // namespace

namespace {

// Starting to edit small text zooms to 100 %; ending the edit goes back, unless the user zoomed
// meanwhile. 10-point text shows at 5 points at 50 % (below 8) and at 9 points at 90 %.
struct AutoZoomCase {
  const char* name;
  double zoom;
  bool zoomsIn;
  bool userZoomsMeanwhile;
  double zoomAfterEdit;
};

TEST_F(ViewTextEditRulesTest, SmallTextIsEditedAtFullSizeAndTheZoomComesBack) {
  const std::vector<AutoZoomCase> cases = {
      {"small text", 0.5, true, false, 0.5},
      {"text large enough", 0.9, false, false, 0.9},
      {"user zoomed meanwhile", 0.5, true, true, -1.0},
  };
  for (const AutoZoomCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_view->ZoomTo(c.zoom);
    const POINT scroll = m_view->GetScrollPositions();
    QTest::keyClicks(m_view.get(), "a");
    ASSERT_TRUE(m_view->GetTextEditor().IsEditing());
    EXPECT_DOUBLE_EQ(m_view->GetZoom(), c.zoomsIn ? 1.0 : c.zoom);
    double expected = c.zoomAfterEdit;
    if (c.userZoomsMeanwhile) {
      m_view->ZoomTo(2.0);
      expected = 2.0;
    }
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_view->GetTextEditor().IsEditing());
    EXPECT_DOUBLE_EQ(m_view->GetZoom(), expected);
    if (!c.userZoomsMeanwhile) {
      EXPECT_EQ(m_view->GetScrollPositions().x, scroll.x);
      EXPECT_EQ(m_view->GetScrollPositions().y, scroll.y);
    }
  }
}

// A click outside the edited text ends the edit at 100 % and its release restores the zoom.
TEST_F(ViewTextEditRulesTest, AClickOutsideRestoresTheZoomAtItsRelease) {
  m_view->ZoomTo(0.5);
  QTest::keyClicks(m_view.get(), "a");
  ASSERT_DOUBLE_EQ(m_view->GetZoom(), 1.0);
  QTest::mousePress(m_view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_FALSE(m_view->GetTextEditor().IsEditing());
  EXPECT_TRUE(m_view->IsZoomRestorePending());
  EXPECT_DOUBLE_EQ(m_view->GetZoom(), 1.0);
  QTest::mouseRelease(m_view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_DOUBLE_EQ(m_view->GetZoom(), 0.5);
  EXPECT_FALSE(m_view->IsZoomRestorePending());
}

}  // namespace

namespace {

// The Text Box tool shows the text-block cursor over a selected body and drags only the text
// block, as one undo step; the Select tool still moves the whole shape.
struct TextBlockDragCase {
  const char* name;
  int32_t tool;
  bool textMovesAlone;
};

TEST_F(ViewTextEditRulesTest, TextBoxToolDragsTheTextBlockNotTheShape) {
  const std::vector<TextBlockDragCase> cases = {
      {"text box tool", kToolTextBox, true},
      {"select tool", kToolSelect, false},
  };
  QTest::keyClicks(m_view.get(), "block");
  QTest::keyClick(m_view.get(), Qt::Key_Escape);
  for (const TextBlockDragCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_view->SetTool(c.tool);
    m_view->Select(m_box);
    const KV_DPOINT centre{600, 550};
    if (c.textMovesAlone) EXPECT_EQ(m_view->HitTestAtPointer(centre), kCursorTextBlock);
    const double shapeX = m_box->GetPinXCell().GetDouble();
    const double textX = Text()->GetPinXCell().GetDouble();
    const QPoint from = At(centre);
    const QPoint to = from + QPoint(60, 0);
    QTest::mousePress(m_view.get(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(m_view.get(), from + QPoint(20, 0));
    QTest::mouseMove(m_view.get(), to);
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, Qt::NoModifier, to);
    if (c.textMovesAlone) {
      EXPECT_DOUBLE_EQ(m_box->GetPinXCell().GetDouble(), shapeX);
      EXPECT_GT(Text()->GetPinXCell().GetDouble(), textX);
    } else {
      EXPECT_GT(m_box->GetPinXCell().GetDouble(), shapeX);
    }
    ASSERT_TRUE(m_document.Undo());
    EXPECT_DOUBLE_EQ(m_box->GetPinXCell().GetDouble(), shapeX);
    EXPECT_DOUBLE_EQ(Text()->GetPinXCell().GetDouble(), textX);
  }
}

}  // namespace

namespace {

// Once the Text Box tool moved the text block off its shape, the block's own corner resizes the
// block and leaves the shape as it is.
TEST_F(ViewTextEditRulesTest, TextBoxToolResizesASeparateTextBlockByItsCorner) {
  QTest::keyClicks(m_view.get(), "block");
  QTest::keyClick(m_view.get(), Qt::Key_Escape);
  m_view->SetTool(kToolTextBox);
  m_view->Select(m_box);
  const QPoint from = At({600, 550});
  QTest::mousePress(m_view.get(), Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(m_view.get(), from + QPoint(50, 40));
  QTest::mouseMove(m_view.get(), from + QPoint(100, 80));
  QTest::mouseRelease(m_view.get(), Qt::LeftButton, Qt::NoModifier, from + QPoint(100, 80));
  CKVText* text = Text();
  ASSERT_FALSE(text->MatchesParentFrame());
  const KV_DPOINT bottomRight = text->LocalToWorldPoint(
      {text->GetWidthCell().GetDouble(), text->GetHeightCell().GetDouble()});
  const double shapeWidth = m_box->GetWidthCell().GetDouble();
  const double textWidth = text->GetWidthCell().GetDouble();
  const QPoint corner = At(bottomRight);
  const int32_t cursor = m_view->HitTestAtPointer(m_view->DeviceToModel({corner.x(), corner.y()}));
  EXPECT_NE(cursor, kCursorTextBlock);
  EXPECT_NE(cursor, kCursorMove);
  QTest::mousePress(m_view.get(), Qt::LeftButton, Qt::NoModifier, corner);
  QTest::mouseMove(m_view.get(), corner + QPoint(20, 0));
  QTest::mouseMove(m_view.get(), corner + QPoint(40, 0));
  QTest::mouseRelease(m_view.get(), Qt::LeftButton, Qt::NoModifier, corner + QPoint(40, 0));
  EXPECT_GT(text->GetWidthCell().GetDouble(), textWidth);
  EXPECT_DOUBLE_EQ(m_box->GetWidthCell().GetDouble(), shapeWidth);
  ASSERT_TRUE(m_document.Undo());
  EXPECT_DOUBLE_EQ(text->GetWidthCell().GetDouble(), textWidth);
}

}  // namespace

namespace {

// While editing, the style and alignment shortcuts reach the text ahead of the window's
// accelerators; without an edit, and for other keys, the accelerators keep them.
struct ShortcutAheadCase {
  const char* name;
  bool editing;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  bool taken;
};

TEST_F(ViewTextEditRulesTest, EditingShortcutsComeBeforeTheAccelerators) {
  const std::vector<ShortcutAheadCase> cases = {
      {"centre while editing", true, Qt::Key_E, Qt::ControlModifier, true},
      {"bold while editing", true, Qt::Key_B, Qt::ControlModifier, true},
      {"edit group without an edit", false, Qt::Key_E, Qt::ControlModifier, false},
      // Outside an edit Ctrl+B sends the shapes to the back and Ctrl+U ungroups them.
      {"send to back without an edit", false, Qt::Key_B, Qt::ControlModifier, false},
      {"ungroup without an edit", false, Qt::Key_U, Qt::ControlModifier, false},
      {"underline while editing", true, Qt::Key_U, Qt::ControlModifier, true},
      {"new file while editing", true, Qt::Key_N, Qt::ControlModifier, false},
      {"shifted while editing", true, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier, false},
  };
  for (const ShortcutAheadCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_view->GetTextEditor().FinishTextEdit();
    m_view->Select(m_box);
    if (c.editing) QTest::keyClicks(m_view.get(), "text");
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    EXPECT_EQ(m_view->PreTranslateKey(event), c.taken);
  }
  // Taken means done: the paragraph is centred.
  QTest::keyClicks(m_view.get(), "x");
  QKeyEvent centre(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(m_view->PreTranslateKey(centre));
  EXPECT_EQ(Text()->GetParagraphRow(0)->m_hAlign.GetValue(), 1);
}

}  // namespace
