// The open-edit state: beginning an edit puts the caret at the start of the text's first rows.
#include "model/text/text_editor.h"

#include <gtest/gtest.h>

#include "tests/model/document/text/text_test_support.h"

using kvtest::TextFixture;

namespace {

void ExpectAtStart(const CKVTextEditor& editor) {
  for (const KVTextPosition* p :
       {&editor.GetSelectionStart(), &editor.GetSelectionEnd(), &editor.GetAnchor()}) {
    EXPECT_EQ(p->charIndex, 0);
    EXPECT_EQ(p->lineIndex, 0);
  }
  EXPECT_EQ(editor.GetChangeBits(), 0u);
  EXPECT_FALSE(editor.IsHighlightDrawn());
  EXPECT_FALSE(editor.IsInOuterScope());
  EXPECT_FALSE(editor.IsTypingRun());
  EXPECT_TRUE(editor.FollowsCaret());
}

TEST(TextEditorTest, BeginEditTakesTheFirstRowsAndClearsTheEditState) {
  TextFixture fixture;
  CKVTextEditor editor;
  // A new editor does not follow the caret yet, so the true value checked later comes from
  // BeginEdit.
  EXPECT_FALSE(editor.FollowsCaret());
  editor.BeginEdit(fixture.text.get());
  EXPECT_EQ(editor.GetText(), fixture.text.get());
  EXPECT_EQ(editor.GetCurrentCharacterRow(), fixture.text->GetCharacterRow(0));
  EXPECT_EQ(editor.GetCurrentParagraphRow(), fixture.text->GetParagraphRow(0));
  // Two null rows would also pass the equalities above, so the row is checked on its own.
  EXPECT_NE(editor.GetCurrentCharacterRow(), nullptr);
  ExpectAtStart(editor);

  // Setting a change bit first shows that ResetCaretState clears it and does not just find it
  // zero.
  editor.MarkChanged();
  EXPECT_EQ(editor.GetChangeBits(), CKVTextEditor::kTextChanged);
  editor.ResetCaretState();
  ExpectAtStart(editor);
}

TEST(TextEditorTest, WithoutTextTheRowsAreNull) {
  CKVTextEditor editor;
  // Beginning without a text leaves null rows but the same caret state.
  editor.BeginEdit(nullptr);
  EXPECT_EQ(editor.GetCurrentCharacterRow(), nullptr);
  EXPECT_EQ(editor.GetCurrentParagraphRow(), nullptr);
  ExpectAtStart(editor);
}

}  // namespace
