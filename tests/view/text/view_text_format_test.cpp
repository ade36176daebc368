// The text-format commands of the drawing view as a user gives them: a style, position, size or
// alignment command changes the edited characters' runs, or the whole text of every selected
// shape as one undo step that becomes the format of new text; a uniformly bold selection loses
// bold, a mixed one gains it; the text sheet's changed fields, and only those, go on together.
#include <functional>
#include <optional>
#include <vector>

#include "model/cells/objects/commands/command_history.h"
#include "model/text/document_text_defaults.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/text/text_sheet_changes.h"
#include "view/text/in_place_editor.h"

namespace {

// Sends commands to the drawing view through OnCommand, OnUpdateCommand and ApplyTextSheet, then
// reads the outcome back from the model's character, paragraph and text block rows. The fixture
// gives every test two boxes with the same twelve-character text at size 10, so one box can serve
// as the control for the other. Table-driven tests pair a command with a reader function and the
// value expected afterwards, and undo each case so that the next starts from the same format. Undo
// steps are measured as differences in the history position, which the tests read just before they
// act.
constexpr uint32_t kFormatUndo = 57643;

// Finds the run that covers the character and returns its whole style bit set: bold 1 with italic
// 2 reads as 3.
int32_t StyleAt(CKVText& text, int32_t at) { return text.GetCharacterRow(text.FindCharacterRowAt(at))->GetStyle(); }
int32_t PositionAt(CKVText& text, int32_t at) {
  return text.GetCharacterRow(text.FindCharacterRowAt(at))->m_pos.GetValue();
}
int32_t SizeAt(CKVText& text, int32_t at) { return text.GetCharacterRow(text.FindCharacterRowAt(at))->GetSize(); }
// The position is ignored and is there to match the Reader signature. Paragraph 0 is enough
// because the fixture's text has no line break.
int32_t AlignOf(CKVText& text, int32_t) { return text.GetParagraphRow(0)->m_hAlign.GetValue(); }
int32_t VerticalOf(CKVText& text, int32_t) { return text.GetFormat().m_verticalAlign.GetValue(); }

using Reader = int32_t (*)(CKVText&, int32_t);

struct FormatCase {
  const char* name;
  uint32_t command;
  Reader read;
  // Compared for equality, not as a mask, so a style case also fails if the command sets a second
  // style bit.
  int32_t expected;
};

// Keeps the two boxes in m_boxes in creation order; the tests address them by index. Nothing is
// selected at the start, so each test chooses between one box, both, or an open text edit.
class ViewTextFormatTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    for (KV_DRECT box : {KV_DRECT{300, 300, 900, 600}, KV_DRECT{1200, 300, 1800, 600}}) {
      CKVShape* shape = AddBox(box);
      CKVText* text = shape->GetTextBlock();
      ASSERT_TRUE(text->SetText(u"Pump station", 12, nullptr));
      // An end of -1 means up to the end of the text, so the size and the centring cover all
      // twelve characters.
      text->SetSizeRange(10, nullptr, 0, -1);
      text->AlignRangeCenter(nullptr, 0, -1);
      m_boxes.push_back(shape);
    }
    // Building the boxes must not count as user work: with the history cleared, an Undo in a test
    // can reach no further back than the test's own changes.
    m_document.GetHistory().Clear();
    OpenView();
  }
  // The runner is reached through a shared accessor and may hold a lambda that captured locals of
  // a finished test by reference, so it has to be emptied before another test can call it.
  void TearDown() override {
    TextSheetRunner() = nullptr;
    ViewTest::TearDown();
  }

  CKVText& Text(size_t i) { return *m_boxes[i]->GetTextBlock(); }
  void SelectBoth() {
    for (CKVShape* shape : m_boxes) m_view->AddSelectionEntry(shape);
  }
  // Asks the view for the command's state as a menu would, and requires that the view answers for
  // it. Returns 1 for a check mark and 0 for none.
  int Check(uint32_t command) {
    RecordedCmdUI ui(command);
    EXPECT_TRUE(m_view->OnUpdateCommand(ui)) << command;
    return ui.checked;
  }
  int32_t Steps() { return m_document.GetHistory().GetPosition(); }

  std::vector<CKVShape*> m_boxes;
};

TEST_F(ViewTextFormatTest, ACommandOnTheEditedRangeChangesOnlyItsCharacters) {
  const FormatCase cases[] = {
      {"bold", kCommandBold, StyleAt, 1},
      {"italic", kCommandItalic, StyleAt, 2},
      {"underline", kCommandUnderline, StyleAt, 4},
      {"outline", kCommandOutlineStyle, StyleAt, 16},
      {"condensed", kCommandCondensedStyle, StyleAt, 64},
      {"superscript", kCommandSuperscript, PositionAt, 1},
      {"subscript", kCommandSubscript, PositionAt, 2},
      {"larger", kCommandGrowFont, SizeAt, NextFontSize(10)},
      {"smaller", kCommandShrinkFont, SizeAt, PrevFontSize(10)},
  };
  m_view->AddSelectionEntry(m_boxes[0]);
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKVInPlaceEditor& editor = m_view->GetTextEditor();
    ASSERT_TRUE(editor.BeginTextEdit(&Text(0), false));
    // The range is half open: 0 to 4 covers characters 0 to 3, "Pump". Character 3 is therefore
    // the last that changes, and 6 lies in the untouched word.
    editor.SelectRange(0, 4);
    // The text is uniform at this point, so the value read at 6 also serves as the earlier value
    // of character 0 and of the other box.
    const int32_t before = c.read(Text(0), 6);
    ASSERT_TRUE(m_view->OnCommand(c.command, 0));
    EXPECT_EQ(c.read(Text(0), 0), c.expected);
    EXPECT_EQ(c.read(Text(0), 3), c.expected);
    EXPECT_EQ(c.read(Text(0), 6), before) << "past the selection nothing changes";
    EXPECT_EQ(c.read(Text(1), 0), before) << "the other shape is not edited";
    // The edit is closed before Undo is sent, so Undo acts on the finished change and the next
    // case can begin a new edit.
    editor.FinishTextEdit();
    ASSERT_TRUE(m_view->OnCommand(kFormatUndo, 0));
    EXPECT_EQ(c.read(Text(0), 0), before) << "Undo takes it back";
  }
}

TEST_F(ViewTextFormatTest, ACommandOnSelectedShapesChangesTheirWholeTextsAsOneUndoStep) {
  const FormatCase cases[] = {
      {"bold", kCommandBold, StyleAt, 1},
      {"italic", kCommandItalic, StyleAt, 2},
      {"extended", kCommandExtendedStyle, StyleAt, 128},
      {"shadow", kCommandShadowStyle, StyleAt, 32},
      {"superscript", kCommandSuperscript, PositionAt, 1},
      {"larger", kCommandGrowFont, SizeAt, NextFontSize(10)},
      {"smaller", kCommandShrinkFont, SizeAt, PrevFontSize(10)},
      {"left", kCommandTextAlignLeft, AlignOf, 0},
      {"right", kCommandTextAlignRight, AlignOf, 2},
      {"top", kCommandTextTop, VerticalOf, 0},
      {"bottom", kCommandTextBottom, VerticalOf, 2},
  };
  // No text edit is begun here, which is what makes the commands apply to the selected shapes as a
  // whole.
  SelectBoth();
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t before = c.read(Text(0), 0);
    // Guards against a case that proves nothing because the text already has the expected value.
    // The fixture's centring is what makes both left (0) and right (2) real changes.
    ASSERT_NE(before, c.expected);
    const int32_t steps = Steps();
    ASSERT_TRUE(m_view->OnCommand(c.command, 0));
    for (size_t i = 0; i < m_boxes.size(); ++i) {
      EXPECT_EQ(c.read(Text(i), 0), c.expected) << i;
      // 11 is the last index of the twelve-character text, so a change that stopped at the first
      // run or word would show here.
      EXPECT_EQ(c.read(Text(i), 11), c.expected) << "the whole text of " << i;
    }
    EXPECT_EQ(Steps(), steps + 1);
    ASSERT_TRUE(m_view->OnCommand(kFormatUndo, 0));
    for (size_t i = 0; i < m_boxes.size(); ++i) EXPECT_EQ(c.read(Text(i), 0), before) << "one Undo takes both back";
  }
}

TEST_F(ViewTextFormatTest, AFormatOnShapesBecomesTheFormatOfNewText) {
  SelectBoth();
  KVDocumentTextDefaults& defaults = m_document.GetTextDefaults();
  ASSERT_TRUE(m_view->OnCommand(kCommandBold, 0));
  ASSERT_TRUE(m_view->OnCommand(kCommandGrowFont, 0));
  ASSERT_TRUE(m_view->OnCommand(kCommandTextAlignRight, 0));
  ASSERT_TRUE(m_view->OnCommand(kCommandTextBottom, 0));
  EXPECT_EQ(defaults.character.GetStyle() & 1, 1);
  EXPECT_EQ(defaults.paragraph.m_hAlign.GetValue(), 2);
  EXPECT_EQ(defaults.textBlock.m_verticalAlign.GetValue(), 2);
  // Noted before the Undo, so the later comparison does not depend on which size the grow command
  // stepped to.
  const int16_t stepped = defaults.character.GetSize();
  // Takes back just the last command, the bottom alignment. Its default is thus the one that would
  // fall back if defaults were part of the history.
  ASSERT_TRUE(m_view->OnCommand(kFormatUndo, 0));
  EXPECT_EQ(defaults.textBlock.m_verticalAlign.GetValue(), 2) << "the default is no step of the history";
  EXPECT_EQ(defaults.character.GetSize(), stepped);
}

TEST_F(ViewTextFormatTest, BoldOnAPartlyBoldSelectionMakesAllBoldThenNone) {
  // Bold covers characters 0 to 3 and italic 5 to 11, which leaves the space at 4 plain. The
  // positions 0, 4 and 11 checked below take one character from each of these three runs.
  Text(0).SetBoldRange(true, nullptr, 0, 4);
  Text(0).SetItalicRange(true, nullptr, 5, 12);
  m_view->AddSelectionEntry(m_boxes[0]);
  CKVInPlaceEditor& editor = m_view->GetTextEditor();
  // With true as the second argument no SelectRange is needed: the edit starts with the whole text
  // selected, as the checks at 0 and 11 show.
  ASSERT_TRUE(editor.BeginTextEdit(&Text(0), true));
  EXPECT_EQ(Check(kCommandBold), 0) << "mixed shows no check mark";
  ASSERT_TRUE(m_view->OnCommand(kCommandBold, 0));
  for (int32_t at : {0, 4, 11}) EXPECT_EQ(StyleAt(Text(0), at) & 1, 1) << at;
  EXPECT_EQ(StyleAt(Text(0), 8) & 2, 2) << "italic stays where it was";
  EXPECT_EQ(StyleAt(Text(0), 0) & 2, 0);
  EXPECT_EQ(Check(kCommandBold), 1);
  // The selection is uniformly bold by now, so the same command clears the bit instead of setting
  // it.
  ASSERT_TRUE(m_view->OnCommand(kCommandBold, 0));
  for (int32_t at : {0, 4, 11}) EXPECT_EQ(StyleAt(Text(0), at) & 1, 0) << at;
  EXPECT_EQ(Check(kCommandBold), 0);
}

TEST_F(ViewTextFormatTest, StyleOnACaretOnlyChangesWhatIsTypedNext) {
  m_view->AddSelectionEntry(m_boxes[0]);
  CKVInPlaceEditor& editor = m_view->GetTextEditor();
  ASSERT_TRUE(editor.BeginTextEdit(&Text(0), false));
  // An empty range is a caret, here between "Pump" and the space.
  editor.SelectRange(4, 4);
  ASSERT_TRUE(m_view->OnCommand(kCommandBold, 0));
  ASSERT_TRUE(m_view->OnCommand(kCommandSuperscript, 0));
  for (int32_t at : {0, 3, 4, 11}) EXPECT_EQ(StyleAt(Text(0), at), 0) << "nothing visible changes";
  // The X goes in at index 4 and pushes the space to 5. Characters 3 and 5 are then the old
  // neighbours, which must not pick up the caret's format.
  ASSERT_TRUE(editor.OnCharToEditor(u'X'));
  EXPECT_EQ(StyleAt(Text(0), 4) & 1, 1) << "the typed character is bold";
  EXPECT_EQ(PositionAt(Text(0), 4), 1);
  EXPECT_EQ(StyleAt(Text(0), 3), 0);
  EXPECT_EQ(StyleAt(Text(0), 5), 0);
}

TEST_F(ViewTextFormatTest, CheckMarksFollowTheSelectionsFormat) {
  Text(0).AlignRangeRight(nullptr, 0, -1);
  m_view->AddSelectionEntry(m_boxes[0]);
  struct Mark {
    uint32_t command;
    int checked;
  };
  // Right alignment was set above, while middle is the vertical alignment the box has without any
  // command. Superscript and underline cover a format the text lacks.
  for (const Mark& m : {Mark{kCommandTextAlignRight, 1}, Mark{kCommandTextAlignCentre, 0}, Mark{kCommandTextMiddle, 1},
                        Mark{kCommandTextTop, 0}, Mark{kCommandSuperscript, 0}, Mark{kCommandUnderline, 0}}) {
    EXPECT_EQ(Check(m.command), m.checked) << m.command;
  }
  // Position is a single value, not a bit set: the first press sets 2, and the second finds 2 on
  // the text and returns it to 0.
  ASSERT_TRUE(m_view->OnCommand(kCommandSubscript, 0));
  EXPECT_EQ(Check(kCommandSubscript), 1);
  ASSERT_TRUE(m_view->OnCommand(kCommandSubscript, 0));
  EXPECT_EQ(PositionAt(Text(0), 0), 0) << "a second press goes back to normal";
}

TEST_F(ViewTextFormatTest, TheSheetAppliesOnlyTheChangedFieldsAsOneStep) {
  Text(0).SetItalicRange(true, nullptr, 0, 4);
  Text(0).SetUnderlineRange(true, nullptr, 5, 12);
  SelectBoth();
  KVTextSheetChanges changes;
  // The masks say which fields count, the other members carry the values. Bit 2 is in styleBits
  // but not in fontMask, so italic must be left as each run has it.
  changes.fontMask = 0x1 | kSheetFontSize;  // Bold checked, 14 points
  changes.styleBits = 1 | 2;                // the italic box is checked but untouched
  changes.size = 14;
  changes.paraMask = kSheetParaLeftIndent;
  changes.leftIndent = 25.0;
  changes.blockMask = kSheetBlockBackground | kSheetBlockTopMargin;
  changes.background = KV_COLOR(0x00FF00);
  changes.transparentBackground = true;
  changes.topMargin = 3.5;
  const int32_t steps = Steps();
  // The earlier values are taken from different boxes, the indent from the second and the margin
  // from the first, so the checks after Undo touch both shapes.
  const float indent = Text(1).GetParagraphRow(0)->m_leftIndent.GetValue();
  const float margin = Text(0).GetFormat().m_topMargin.GetValue();
  const uint32_t background = Text(0).GetFormat().m_background.GetValue().GetWord();
  m_view->ApplyTextSheet(changes);
  EXPECT_EQ(Steps(), steps + 1);
  // This run was italic, so 2 gains 1 and reads 3; the underlined run goes from 4 to 5. Writing
  // styleBits without the mask would have put italic on both.
  EXPECT_EQ(StyleAt(Text(0), 0), 1 | 2) << "italic kept where it was";
  EXPECT_EQ(StyleAt(Text(0), 6), 1 | 4) << "underline kept, italic not added";
  EXPECT_EQ(SizeAt(Text(1), 11), 14);
  EXPECT_FLOAT_EQ(Text(1).GetParagraphRow(0)->m_leftIndent.GetValue(), 25.0f);
  EXPECT_FLOAT_EQ(Text(0).GetFormat().m_topMargin.GetValue(), 3.5f);
  EXPECT_TRUE(Text(0).GetFormat().m_background.GetValue().IsNone()) << "transparent sends the no-colour bit";
  EXPECT_EQ(m_document.GetTextDefaults().character.GetSize(), 14);

  m_view->ApplyTextSheet(KVTextSheetChanges{});
  EXPECT_EQ(Steps(), steps + 1) << "a sheet without changes opens no step";
  // One Undo must bring back the original format, which also confirms that the empty sheet above
  // left no step of its own on top.
  ASSERT_TRUE(m_view->OnCommand(kFormatUndo, 0));
  EXPECT_EQ(StyleAt(Text(0), 0), 2);
  EXPECT_EQ(SizeAt(Text(1), 11), 10);
  EXPECT_FLOAT_EQ(Text(1).GetParagraphRow(0)->m_leftIndent.GetValue(), indent);
  EXPECT_FLOAT_EQ(Text(0).GetFormat().m_topMargin.GetValue(), margin);
  EXPECT_EQ(Text(0).GetFormat().m_background.GetValue().GetWord(), background);
}

TEST_F(ViewTextFormatTest, TheTextCommandOpensTheSheetOnTheSelectionsFormat) {
  Text(0).SetBoldRange(true, nullptr, 0, -1);
  m_view->AddSelectionEntry(m_boxes[0]);
  std::optional<KVTextSheetFormats> seen;
  std::optional<KVTextSheetChanges> answer;
  // Replaces the dialog with a function that records what it was given. It captures answer by
  // reference, so the first call returns an empty optional, which counts as Cancel, and the second
  // returns the changes filled in below.
  TextSheetRunner() = [&](KVEditingContext&, const KVTextSheetFormats& formats) {
    seen = formats;
    return answer;
  };
  const int32_t steps = Steps();
  ASSERT_TRUE(m_view->OnCommand(kCommandFormatText, 0));
  ASSERT_TRUE(seen.has_value());
  ASSERT_NE(seen->character, nullptr);
  EXPECT_EQ(seen->character->GetStyle() & 1, 1) << "opened on the first selected text";
  // Compares addresses: the sheet is handed the text's own block format, not a copy.
  EXPECT_EQ(seen->textBlock, &Text(0).GetFormat());
  EXPECT_EQ(Steps(), steps) << "cancelled: nothing changes";

  // The position field is masked in with subscript set, which must arrive in the run as position
  // 2.
  answer = KVTextSheetChanges{};
  answer->fontMask = kSheetFontPosition;
  answer->subscript = true;
  ASSERT_TRUE(m_view->OnCommand(kCommandFormatText, 0));
  EXPECT_EQ(PositionAt(Text(0), 0), 2);
  EXPECT_EQ(Steps(), steps + 1);
}

}  // namespace
