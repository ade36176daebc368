// Typing into a shape: keys, input-method text and pastes become the shape's text with character
// rows that cover it; one editing session is one undo step; arrows without an edit nudge the
// selection as one step per run of presses; damaged rich text never crashes a paste.
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <string>
#include <vector>

#include "model/base/draw/installed_fonts.h"
#include "model/cells/index_decoder.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/text/text_block.h"
#include "platform/clipboard.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/kv_clipboard.h"
#include "tests/view/support/view_fixture.h"

namespace {

// One input step: keys typed as text, one key with modifiers, or a text an input method commits
// (with the composing text it showed before).
struct TypingStep {
  // The kind decides which of the other members Run reads: kKeys and kCommit use text, kKey uses
  // key and modifiers. The helpers below fill the struct by position, so the order of the members
  // matters.
  enum Kind { kKeys, kKey, kCommit } kind;
  QString text;
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The bytes are read as UTF-8. A tab in the text is sent as a key of its own, which is how "b\tc"
// gets its tab into the shape.
TypingStep Keys(const char* text) { return {TypingStep::kKeys, QString::fromUtf8(text)}; }
// The empty string fills the text slot, so that key and modifiers land in theirs.
TypingStep Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return {TypingStep::kKey, QString(), key, modifiers};
}
// Non-ASCII text is spelled as UTF-8 bytes, so the test does not depend on the encoding of the
// source file: "\xC3\xA9" commits U+00E9.
TypingStep Commit(const char* text) { return {TypingStep::kCommit, QString::fromUtf8(text)}; }

// The steps run in order on a text that was emptied first. The expected text is UTF-16, so U+1F600
// takes two units in it.
struct TypingCase {
  const char* name;
  std::vector<TypingStep> steps;
  std::u16string expected;
};

class ViewTextEditingTest : public ViewTest {
 protected:
  // The view has to be open before anything can be selected in it. The box's centre is ((400 +
  // 800) / 2, (400 + 700) / 2) = (600, 550), the point the mouse and drop tests aim at. Typing
  // without a click works because the box is already selected.
  void SetUp() override {
    ViewTest::SetUp();
    m_box = AddBox({400, 400, 800, 700});
    OpenView();
    m_view->Select(m_box);
  }

  void Run(const TypingStep& step) {
    switch (step.kind) {
      case TypingStep::kKeys: QTest::keyClicks(m_view.get(), step.text); break;
      case TypingStep::kKey: QTest::keyClick(m_view.get(), step.key, step.modifiers); break;
      case TypingStep::kCommit: {
        // Composing shows a preedit first; only the committed text is the shape's.
        QInputMethodEvent composing(step.text.left(1), {});
        QApplication::sendEvent(m_view.get(), &composing);
        QInputMethodEvent commit;
        commit.setCommitString(step.text);
        QApplication::sendEvent(m_view.get(), &commit);
        break;
      }
    }
  }

  // Looked up afresh on each call, and null while the shape has no text block. TextString reads
  // that as empty text; a test that uses the pointer directly has to type or begin an edit first.
  CKVText* Text() { return m_box->FindTextBlock(); }
  std::u16string TextString() { return Text() == nullptr ? u"" : Text()->GetText(); }

  // The character and paragraph rows together cover exactly the text.
  void ExpectRowsCoverText() {
    // A failed ASSERT leaves this helper but not the test that called it, so the caller carries on
    // with its next line.
    CKVText* text = Text();
    ASSERT_NE(text, nullptr);
    int32_t characters = 0;
    for (int32_t i = 0; i < text->GetCharacterRowCount(); ++i) {
      characters += text->GetCharacterRow(i)->GetCount();
    }
    int32_t paragraphs = 0;
    for (int32_t i = 0; i < text->GetParagraphRowCount(); ++i) {
      paragraphs += text->GetParagraphRow(i)->GetCount();
    }
    // Each table is summed on its own, because the two may be split at different places. Seven
    // characters may be one row of 7 or rows of 3 and 4; a row left too long or too short by an
    // edit shows up as a wrong sum.
    EXPECT_EQ(characters, text->GetTextLength());
    EXPECT_EQ(paragraphs, text->GetTextLength());
  }

  // Set by SetUp for each test, since every test gets a fixture object of its own.
  CKVShape* m_box = nullptr;
};

// Two of the traces: in "backspace and delete", "abcd" loses its d, Home puts the caret at 0 and
// Delete takes the a, leaving "bc". In "overwrite", X and Y replace a and b, the second Insert
// switches back to inserting, and Z goes in before the c: "XYZc".
TEST_F(ViewTextEditingTest, TypedKeysAndInputMethodTextBecomeTheShapesText) {
  const std::vector<TypingCase> cases = {
      {"plain letters", {Keys("Hello")}, u"Hello"},
      {"first key replaces old text", {Keys("Old"), Key(Qt::Key_Escape), Keys("New")}, u"New"},
      {"enter is a line feed, tab a tab", {Keys("a"), Key(Qt::Key_Return), Keys("b\tc")},
       u"a\nb\tc"},
      {"caret moves left", {Keys("abc"), Key(Qt::Key_Left), Key(Qt::Key_Left), Keys("X")},
       u"aXbc"},
      {"backspace and delete",
       {Keys("abcd"), Key(Qt::Key_Backspace), Key(Qt::Key_Home), Key(Qt::Key_Delete)}, u"bc"},
      {"shift selects and typing replaces",
       {Keys("abcd"), Key(Qt::Key_Left, Qt::ShiftModifier), Key(Qt::Key_Left, Qt::ShiftModifier),
        Keys("Z")},
       u"abZ"},
      {"ctrl+left goes just after the word before",
       {Keys("one two"), Key(Qt::Key_Left, Qt::ControlModifier), Keys("X")}, u"oneX two"},
      {"ctrl+right goes to the next word's start",
       {Keys("one two"), Key(Qt::Key_Home), Key(Qt::Key_Right, Qt::ControlModifier), Keys("X")},
       u"one Xtwo"},
      {"ctrl+a selects all", {Keys("abc"), Key(Qt::Key_A, Qt::ControlModifier), Keys("d")},
       u"d"},
      {"end goes to the line's end",
       {Keys("ab"), Key(Qt::Key_Return), Keys("cd"), Key(Qt::Key_Up), Key(Qt::Key_End),
        Keys("!")},
       u"ab!\ncd"},
      {"overwrite replaces the next character",
       {Keys("abc"), Key(Qt::Key_Home), Key(Qt::Key_Insert), Keys("XY"), Key(Qt::Key_Insert),
        Keys("Z")},
       u"XYZc"},
      {"composed character", {Commit("e\xCC\x81"), Commit("\xC3\xA9")}, u"e\u0301\u00E9"},
      {"non-latin text", {Commit("\xD0\x9F\xD1\x80\xD0\xB8"), Commit("\xE6\xBC\xA2\xE5\xAD\x97")},
       u"\u041F\u0440\u0438\u6F22\u5B57"},
      {"character outside the basic plane", {Keys("a"), Commit("\xF0\x9F\x98\x80")},
       u"a\U0001F600"},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case may have left its edit open, so it is ended before the text is emptied
    // beneath it. The box is not selected again: the selection from SetUp has to outlast the end
    // of an edit, or the next keys would not reach the shape.
    m_view->GetTextEditor().FinishTextEdit();
    // The check covers a box that has no text block yet.
    if (Text() != nullptr) Text()->SetText(u"", 0, nullptr);
    for (const TypingStep& step : c.steps) Run(step);
    EXPECT_EQ(TextString(), c.expected);
    ExpectRowsCoverText();
  }
}

TEST_F(ViewTextEditingTest, SpaceOrEnterDoNotStartEditingButALetterDoes) {
  QTest::keyClick(m_view.get(), Qt::Key_Space);
  QTest::keyClick(m_view.get(), Qt::Key_Return);
  EXPECT_FALSE(m_view->GetTextEditor().IsEditing());
  EXPECT_EQ(TextString(), u"");
  QTest::keyClicks(m_view.get(), "q");
  EXPECT_TRUE(m_view->GetTextEditor().IsEditing());
  // The editor works on the shape's own text block, not on a copy of it.
  EXPECT_EQ(m_view->GetTextEditor().GetEditedText(), Text());
}

TEST_F(ViewTextEditingTest, DoubleClickOpensTheTextAndEscEndsEditing) {
  QTest::mouseDClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, At({600, 550}));
  ASSERT_TRUE(m_view->GetTextEditor().IsEditing());
  QTest::keyClicks(m_view.get(), "Hi");
  QTest::keyClick(m_view.get(), Qt::Key_Escape);
  EXPECT_FALSE(m_view->GetTextEditor().IsEditing());
  EXPECT_EQ(TextString(), u"Hi");
  // Without an edit Esc changes nothing.
  QTest::keyClick(m_view.get(), Qt::Key_Escape);
  EXPECT_EQ(TextString(), u"Hi");
}

TEST_F(ViewTextEditingTest, OneUndoRemovesTheWholeEditingSession) {
  CKVCommandHistory& history = m_document.GetHistory();
  // An edit from an earlier session must survive the Undo of the next one.
  QTest::keyClicks(m_view.get(), "Keep");
  QTest::keyClick(m_view.get(), Qt::Key_Escape);
  // Counted after Esc has closed the first session, so that session's step is already included.
  const auto stepsBefore = history.GetSteps().size();
  QTest::keyClicks(m_view.get(), "x");  // replaces "Keep"
  QTest::keyClicks(m_view.get(), "yz");
  QTest::keyClick(m_view.get(), Qt::Key_Left);
  QTest::keyClick(m_view.get(), Qt::Key_Backspace);
  Run(Commit("\xC3\xBC"));
  QTest::keyClick(m_view.get(), Qt::Key_Escape);
  EXPECT_EQ(TextString(), u"x\u00FCz");
  EXPECT_EQ(history.GetSteps().size(), stepsBefore + 1);
  // Undo brings back "Keep" and not an empty text: the old text that the first key replaced
  // belongs to the same step.
  ASSERT_TRUE(m_document.Undo());
  EXPECT_EQ(TextString(), u"Keep");
  ExpectRowsCoverText();
}

TEST_F(ViewTextEditingTest, EditedObjectLeavingTheSelectionEndsTheSession) {
  CKVShape* other = AddBox({1000, 400, 1400, 700});
  m_view->ClearSelection();
  m_view->Select(other);
  QTest::keyClicks(m_view.get(), "ab");
  ASSERT_TRUE(m_view->GetTextEditor().IsEditing());
  // The object leaves the selection while its text is edited.
  m_view->ClearSelection();
  m_view->Select(m_box);
  QTest::keyClicks(m_view.get(), "c");
  // Had the session stayed open, the c would have followed the b and this text would read "abc".
  EXPECT_EQ(other->FindTextBlock()->GetText(), u"ab");
  EXPECT_EQ(TextString(), u"c");
}

// What makes a font a symbol font is the document's font table (character set 2), not the
// language a row happens to carry.
struct SymbolTypingCase {
  // symbolFont picks the face and rowLanguage the character set given to the row before the second
  // letter is typed; typedLanguage is the character set expected on the row that holds that
  // letter.
  const char* name;
  bool symbolFont;
  uint8_t rowLanguage;
  std::u16string expected;
  uint8_t typedLanguage;
};

TEST_F(ViewTextEditingTest, SymbolFontCharactersComeThroughTheSymbolCodePage) {
  // The list outlives the test, so the count check keeps the fonts from being added twice when the
  // test is repeated in one process.
  static KVInstalledFontList fonts;
  if (fonts.GetCount() == 0) {
    fonts.Add(u"Lattice Plain", 1, 0);
    fonts.Add(u"Lattice Symbol", 1, 2);
  }
  CIndexDecoder& decoder = m_document.GetIndexDecoder();
  decoder.LoadFaceTable(fonts);
  const int32_t plainFace = decoder.FindFace(u"Lattice Plain");
  const int32_t symbolFace = decoder.FindFace(u"Lattice Symbol");
  const std::vector<SymbolTypingCase> cases = {
      {"symbol font", true, 0, u"a\uF062", 2},
      {"plain font in a row marked symbol", false, 2, u"ab", 2},
  };
  for (const SymbolTypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_view->GetTextEditor().FinishTextEdit();
    // The first letter replaces the whole text and takes its first row's format.
    if (Text() != nullptr) Text()->GetCharacterRow(0)->SetFaceIndex(plainFace);
    QTest::keyClicks(m_view.get(), "a");
    CKVCharacterRow* row = Text()->GetCharacterRow(0);
    // The row is changed while the edit is open and the caret stands after the a, so the next
    // letter takes its format from here. With the symbol face, b (0x62) becomes 0xF000 + 0x62 =
    // U+F062 although the row says 0; with the plain face it stays b although the row says 2. The
    // a was typed before the change and keeps its value.
    row->SetFaceIndex(c.symbolFont ? symbolFace : plainFace);
    row->SetCharSet(c.rowLanguage);
    QTest::keyClicks(m_view.get(), "b");
    EXPECT_EQ(TextString(), c.expected);
    // The row is searched by position because the second letter may have got a row of its own.
    EXPECT_EQ(Text()->GetCharacterRow(Text()->FindCharacterRowAt(1))->GetCharSet(),
              c.typedLanguage);
    ExpectRowsCoverText();
  }
}

// Ctrl with a style letter sets the style over the selection, and clears it when all of it has it.
struct StyleKeyCase {
  const char* name;
  Qt::Key key;
  // The mask of this style within the row's style value, so the styles can be tested independently
  // of each other.
  int32_t bit;
};

TEST_F(ViewTextEditingTest, StyleKeysToggleTheSelectionsStyleWithinTheSession) {
  const std::vector<StyleKeyCase> cases = {
      {"bold", Qt::Key_B, 1}, {"italic", Qt::Key_I, 2}, {"underline", Qt::Key_U, 4}};
  for (const StyleKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_view->GetTextEditor().FinishTextEdit();
    QTest::keyClicks(m_view.get(), "abcd");
    QTest::keyClick(m_view.get(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(m_view.get(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(m_view.get(), c.key, Qt::ControlModifier);
    CKVText* text = Text();
    // The row is looked up on each call because styling part of the text can split the rows, which
    // changes their indices. The result is either 0 or the bit itself, so it compares directly
    // with c.bit.
    auto styleAt = [&](int32_t position) {
      return text->GetCharacterRow(text->FindCharacterRowAt(position))->m_style.GetValue() & c.bit;
    };
    // Two Shift+Left from the end selected positions 2 to 4, the "cd", so the a must stay
    // unstyled.
    EXPECT_EQ(styleAt(0), 0);
    EXPECT_EQ(styleAt(2), c.bit);
    EXPECT_EQ(styleAt(3), c.bit);
    // The selection stays, so the key again takes the style off.
    EXPECT_EQ(m_view->GetTextEditor().GetSelectionStart(), 2);
    EXPECT_EQ(m_view->GetTextEditor().GetSelectionEnd(), 4);
    QTest::keyClick(m_view.get(), c.key, Qt::ControlModifier);
    EXPECT_EQ(styleAt(3), 0);
    // A third press puts the style back, so that the Undo below has a style to remove as well as
    // the text.
    QTest::keyClick(m_view.get(), c.key, Qt::ControlModifier);
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    EXPECT_EQ(TextString(), u"abcd");
    ExpectRowsCoverText();
    // Typing and styling were one session: one Undo leaves no text and no style.
    ASSERT_TRUE(m_document.Undo());
    EXPECT_EQ(TextString(), u"");
  }
}

TEST_F(ViewTextEditingTest, CutAndPasteThroughTheSystemClipboardKeepTextAndStyle) {
  QTest::keyClicks(m_view.get(), "one two");
  // From the end, Ctrl+Left stops just after "one", so the selection is " two" with its leading
  // space, and the cut leaves "one" without one.
  QTest::keyClick(m_view.get(), Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
  QTest::keyClick(m_view.get(), Qt::Key_B, Qt::ControlModifier);
  QTest::keyClick(m_view.get(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(TextString(), u"one");
  QTest::keyClick(m_view.get(), Qt::Key_Home);
  QTest::keyClick(m_view.get(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(TextString(), u" twoone");
  CKVText* text = Text();
  // In " twoone" the pasted bold run covers positions 0 to 3. Position 1 is its t, and position 5
  // is the n of the old text, which must not have picked up the bold.
  EXPECT_EQ(text->GetCharacterRow(text->FindCharacterRowAt(1))->m_style.GetValue() & 1, 1);
  EXPECT_EQ(text->GetCharacterRow(text->FindCharacterRowAt(5))->m_style.GetValue() & 1, 0);
  ExpectRowsCoverText();
}

// Rich text from other programs: damaged or hostile data pastes its plain text or nothing.
struct RtfPasteCase {
  const char* name;
  // A std::string and not a C string, because one case has a zero byte in the middle and passes
  // its length explicitly.
  std::string rtf;
  const char16_t* plain;  // the plain text offered with it, or null
  // The text expected between the brackets. Empty means that what lands there is left open; the
  // brackets and the rows are still checked.
  std::u16string expected;
};

TEST_F(ViewTextEditingTest, DamagedRichTextPastesPlainTextOrNothing) {
  const std::vector<RtfPasteCase> cases = {
      {"good rich text", "{\\rtf1\\ansi Hello}", u"plain", u"Hello"},
      {"too deeply nested", std::string(100000, '{') + "\\rtf1 x", u"plain", u"plain"},
      {"too deeply nested, no plain text", std::string(100000, '{'), nullptr, u""},
      {"cut off in the font table", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Ari", u"cut", u"cut"},
      {"huge binary length", "{\\rtf1 \\bin999999999999 ab}", nullptr, u""},
      {"huge unicode values", "{\\rtf1 \\u-99999999999?\\uc99999999 \\u65 A}", nullptr, u""},
      {"huge colour index", "{\\rtf1{\\colortbl;\\red999999999;}\\cf2147483647 t}", u"p", u""},
      {"bytes after the end", std::string("{\\rtf1 ok}\0\xff\xfe", 14), nullptr, u""},
  };
  for (const RtfPasteCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_view->GetTextEditor().FinishTextEdit();
    m_view->GetTextEditor().BeginTextEdit(m_box->GetTextBlock(), true);
    m_view->GetTextEditor().ReplaceSelection(u"[]");
    // The caret goes between the brackets, so a paste that damages text on either side of it
    // changes a bracket. Good rich text gives "[Hello]" and not "[plain]", as it wins over the
    // plain text; 100000 open braces fall back to "[plain]".
    m_view->GetTextEditor().SelectRange(1, 1);
    kvplatform::MemoryClipboard clipboard;
    clipboard.SetData(kvplatform::kClipboardRtf, c.rtf.data(), c.rtf.size());
    if (c.plain != nullptr) clipboard.SetUnicodeText(c.plain);
    m_view->GetTextEditor().PasteFrom(clipboard);
    const std::u16string text = TextString();
    // Must stop the test here, since front and back of an empty string are undefined.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.front(), u'[');
    EXPECT_EQ(text.back(), u']');
    if (!c.expected.empty()) EXPECT_EQ(text, u"[" + c.expected + u"]");
    ExpectRowsCoverText();
  }
}

TEST_F(ViewTextEditingTest, CopyPutsRichUnicodeAndEightBitText) {
  QTest::keyClicks(m_view.get(), "Gr");
  // Inserted through the editor because these letters are not ASCII. The edit has to be open
  // already, which the typed "Gr" took care of.
  m_view->GetTextEditor().ReplaceSelection(u"\u00fc\u00dfe");
  QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(m_view.get(), Qt::Key_C, Qt::ControlModifier);
  CKVClipboard clipboard;
  for (std::string_view format : {kClipFormatRichText, kClipFormatUnicodeText, kClipFormatText}) {
    EXPECT_TRUE(clipboard.IsFormatAvailable(format)) << format;
  }
  std::u16string unicode;
  ASSERT_TRUE(clipboard.GetUnicodeText(unicode));
  EXPECT_EQ(unicode, u"Gr\u00fc\u00dfe");
  std::u16string eightBit;
  ASSERT_TRUE(clipboard.GetAnsiText(eightBit, static_cast<int*>(nullptr)));
  EXPECT_EQ(eightBit, u"Gr\u00fc\u00dfe");
}

TEST_F(ViewTextEditingTest, DroppedDamagedRichTextFallsBackToItsPlainText) {
  QMimeData data;
  data.setData(QStringLiteral("text/rtf"), QByteArray(50000, '{'));
  data.setText(QStringLiteral("fallback"));
  const QPoint at = At({600, 550});
  // Without an edit the drawing would take the text as a new shape; the drag leaves again and
  // nothing stays behind.
  const int32_t paints = m_page->GetPaintCount();
  QDragEnterEvent passing(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(m_view.get(), &passing);
  EXPECT_TRUE(passing.isAccepted());
  // Copy and not move, so the program the text is dragged from keeps it.
  EXPECT_EQ(passing.dropAction(), Qt::CopyAction);
  QDragLeaveEvent left;
  QApplication::sendEvent(m_view.get(), &left);
  EXPECT_EQ(m_page->GetPaintCount(), paints);
  QTest::keyClicks(m_view.get(), "ab");
  QTest::keyClick(m_view.get(), Qt::Key_Left);
  // The first drag has left, so the drop needs an enter event of its own. This time an edit is
  // open, and the plain text has to land between the two letters, at index 1.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(m_view.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(m_view.get(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(TextString(), u"afallbackb");
  ExpectRowsCoverText();
}

// Arrow keys without an edit: each run of presses moves the selection and is one undo step.
struct NudgeCase {
  const char* name;
  Qt::Key key;
  int presses;
  // Screen y grows downwards, so "up" is -1 here whichever way the page's own y axis runs.
  int screenDx;  // the sign of the move on screen
  int screenDy;
};

TEST_F(ViewTextEditingTest, ArrowRunsNudgeTheSelectionAsOneStep) {
  const std::vector<NudgeCase> cases = {
      {"right", Qt::Key_Right, 4, 1, 0},
      {"left", Qt::Key_Left, 4, -1, 0},
      {"up", Qt::Key_Up, 4, 0, -1},
      {"down", Qt::Key_Down, 4, 0, 1},
  };
  for (const NudgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KV_DPOINT before{m_box->GetPinXCell().GetDouble(), m_box->GetPinYCell().GetDouble()};
    const QPoint screenBefore = At(before);
    // Presses without a release stand for a key held down. The run stays open until the release
    // below, and that is what makes the four moves one undo step.
    for (int i = 0; i < c.presses; ++i) QTest::keyPress(m_view.get(), c.key);
    EXPECT_FALSE(m_view->GetKeyboardDispatch().IsNudgeIdle());
    QTest::keyRelease(m_view.get(), c.key);
    EXPECT_TRUE(m_view->GetKeyboardDispatch().IsNudgeIdle());
    const QPoint screenAfter =
        At({m_box->GetPinXCell().GetDouble(), m_box->GetPinYCell().GetDouble()});
    // Four half-pixel steps: two pixels.
    EXPECT_EQ(screenAfter.x() - screenBefore.x(), 2 * c.screenDx);
    EXPECT_EQ(screenAfter.y() - screenBefore.y(), 2 * c.screenDy);
    EXPECT_FALSE(m_view->GetTextEditor().IsEditing());
    ASSERT_TRUE(m_document.Undo());
    // Compared exactly and not within a tolerance: Undo has to restore the old value itself, with
    // no rounding left over from the moves.
    EXPECT_EQ(m_box->GetPinXCell().GetDouble(), before.x);
    EXPECT_EQ(m_box->GetPinYCell().GetDouble(), before.y);
  }
}

TEST_F(ViewTextEditingTest, ArrowsWhileEditingMoveTheCaretNotTheShape) {
  const double pinX = m_box->GetPinXCell().GetDouble();
  QTest::keyClicks(m_view.get(), "ab");
  QTest::keyClick(m_view.get(), Qt::Key_Left);
  // The caret stood at 2 after "ab", and the arrow took it to 1.
  EXPECT_EQ(m_view->GetTextEditor().GetSelectionStart(), 1);
  EXPECT_EQ(m_box->GetPinXCell().GetDouble(), pinX);
  // An arrow key-up without its run does nothing.
  QTest::keyClick(m_view.get(), Qt::Key_Escape);
  QTest::keyRelease(m_view.get(), Qt::Key_Right);
  EXPECT_EQ(m_box->GetPinXCell().GetDouble(), pinX);
}

}  // namespace
