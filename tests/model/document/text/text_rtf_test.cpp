/*
 * Checks the RTF converter in both directions and over the clipboard. The reader tests parse RTF
 * source through ReadRtf and inspect the text, runs, fonts and colours of the converter it
 * returns. The writer tests fill a converter by hand, or copy a text block, and compare the bytes
 * that come out. The clipboard tests join the two halves: they copy from one fixture's text block
 * and paste into another's, then look at the rows and at undo.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/text/text_clipboard.h"
#include "model/text/text_rows.h"
#include "model/text/rtf/text_rtf.h"
#include "platform/clipboard.h"
#include "tests/model/document/text/text_test_support.h"

namespace {

using kvtest::CharCounts;
using kvtest::TextFixture;

// Uses EXPECT and not ASSERT because gtest's ASSERT macros need a function that returns void.
// After a failed read the calling test therefore goes on with whatever the converter holds.
KVRtfConverter ReadRtf(std::string_view rtf) {
  KVRtfConverter converter;
  EXPECT_EQ(converter.Read(rtf), KVRtfConverter::kOk) << rtf;
  return converter;
}

TEST(RtfReader, BoldToggleClearsForAWordEndingInZero) {
  const struct {
    const char* control;
    bool bold;
  } cases[] = {{"\\b", true}, {"\\b1", true}, {"\\b2", true}, {"\\b0", false}, {"\\b10", false}};
  for (const auto& c : cases) {
    // The first \b makes x bold, and the case's control then acts on y. Even a control that
    // changes nothing starts a new run, so each case has two runs.
    KVRtfConverter rtf = ReadRtf(std::string("{\\rtf1\\b x") + c.control + " y}");
    ASSERT_EQ(rtf.Runs().size(), 2u) << c.control;
    EXPECT_EQ((rtf.Runs()[1].style & kRtfBold) != 0, c.bold) << c.control;
  }
}

TEST(RtfReader, CharacterControlsSetTheRunState) {
  KVRtfConverter rtf = ReadRtf("{\\rtf1 \\fs21 a\\ul\\super b\\ulnone\\nosupersub\\i c\\plain d}");
  EXPECT_EQ(rtf.Text(), u"abcd");
  ASSERT_EQ(rtf.Runs().size(), 4u);
  // \fs counts half points: 21 is halved to 10 and the odd half point is dropped.
  EXPECT_EQ(rtf.Runs()[0].size, 10);
  // The style flag is set although no style control came before the a. Font and colour were not
  // named, so no flag stands for them.
  EXPECT_EQ(rtf.Runs()[0].flags, KVRtfRun::kHasStyle | KVRtfRun::kHasSize);
  EXPECT_EQ(rtf.Runs()[1].style, kRtfUnderline | kRtfSuperscript);
  EXPECT_EQ(rtf.Runs()[2].style, kRtfItalic);
  EXPECT_EQ(rtf.Runs()[3].style, 0);
}

TEST(RtfReader, UnicodeControlDropsTheSkipCountOfBytes) {
  EXPECT_EQ(ReadRtf("{\\rtf1 \\u8364?x}").Text(), u"\u20acx");
  EXPECT_EQ(ReadRtf("{\\rtf1 \\uc0\\u8364?x}").Text(), u"\u20ac?x");
  EXPECT_EQ(ReadRtf("{\\rtf1 \\uc2\\u-4064\\'81\\'82x}").Text(), u"\uf020x");
  EXPECT_EQ(ReadRtf("{\\rtf1 \\lquote a\\rdblquote\\tab b\\par c\\\\\\{\\}}").Text(),
            u"\u2018a\u201d\tb\nc\\{}");
}

TEST(RtfReader, ColourTableCountsEmptyEntriesWithoutStoringThem) {
  // The lone semicolon after \colortbl is entry 0 and has no components, so red becomes entry 1.
  // Entries keep their table number because \cf refers to it.
  KVRtfConverter rtf = ReadRtf("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 a\\cf0 b}");
  ASSERT_EQ(rtf.Colors().size(), 1u);
  EXPECT_EQ(rtf.Colors()[0].index, 1);
  // Red is in the low byte, so \red255 reads as 0x0000FF.
  EXPECT_EQ(rtf.Colors()[0].rgb, 0x0000FFu);
  EXPECT_EQ(rtf.FindColor(0), nullptr);
  EXPECT_EQ(rtf.Text(), u"ab");
}

TEST(RtfReader, FontTableReadsEntriesAndEndsAtOneThatIsNotAFont) {
  // The table mixes an entry in its own braces with one that has none. The nested \panose group is
  // skipped, so its 0 does not get into the font name.
  KVRtfConverter rtf = ReadRtf(
      "{\\rtf1{\\fonttbl{\\f1\\fswiss\\fcharset204{\\*\\panose 0}Arial Cyr;}"
      "\\f0\\froman Times;}\\f1 \\'c6}");
  ASSERT_EQ(rtf.Fonts().size(), 2u);
  // Font 0 comes first although the table lists it after font 1.
  EXPECT_EQ(rtf.Fonts()[0].name, "Times");
  EXPECT_EQ(rtf.Fonts()[0].family, 1);
  EXPECT_EQ(rtf.Fonts()[1].name, "Arial Cyr");
  EXPECT_EQ(rtf.Fonts()[1].charset, 204);
  EXPECT_EQ(rtf.Fonts()[1].codePage, 1251);
  EXPECT_EQ(rtf.Text(), u"\u0416");  // read through the font's code page

  // {\b B;} does not start with \f, so reading of fonts stops there and font 2 is not stored. What
  // is left of the table must not leak into the text either.
  KVRtfConverter ended = ReadRtf("{\\rtf1{\\fonttbl{\\f0 A;}{\\b B;}{\\f2 C;}}x}");
  ASSERT_EQ(ended.Fonts().size(), 1u);
  EXPECT_EQ(ended.Text(), u"x");
}

TEST(RtfReader, GroupRestoresTheOuterStateAndStartsANewRun) {
  KVRtfConverter rtf = ReadRtf("{\\rtf1 a{\\b b}c{\\*\\unknown hidden}{\\info{\\title t}}d}");
  EXPECT_EQ(rtf.Text(), u"abcd");
  ASSERT_EQ(rtf.Runs().size(), 3u);
  EXPECT_EQ(rtf.Runs()[0].count, 1);
  EXPECT_EQ(rtf.Runs()[1].style, kRtfBold);
  EXPECT_EQ(rtf.Runs()[2].style, 0);
  // The two skipped groups between c and d leave no text and do not split the run, so c and d
  // share one.
  EXPECT_EQ(rtf.Runs()[2].count, 2);
}

// In the \bin4 case the four skipped bytes are {}\b, so the braces among them do not count as
// groups and the last brace closes the document.
TEST(RtfReader, HostileInputIsBoundedAndReadSafely) {
  // Binary data is skipped, never read as text, even when it claims more than there is.
  EXPECT_EQ(ReadRtf("{\\rtf1 a\\bin4 {}\\b}").Text(), u"a");
  EXPECT_EQ(ReadRtf("{\\rtf1 a\\bin2147483647 xyz").Text(), u"a");
  // Unknown words, huge parameters and unbalanced braces are ignored.
  EXPECT_EQ(ReadRtf("}}{\\rtf1 \\zzzz99999999999999 a\\fs-99999999999 b\\'zz}}}").Text(), u"ab");
  // Nesting deeper than the limit is refused.
  std::string deep(static_cast<size_t>(KVRtfConverter::kMaxGroupDepth) + 1, '{');
  KVRtfConverter rtf;
  EXPECT_EQ(rtf.Read(deep + "x"), KVRtfConverter::kFailed);
  std::string fine(static_cast<size_t>(KVRtfConverter::kMaxGroupDepth), '{');
  // Depth equal to the limit still passes, although no brace is ever closed. The same converter
  // has just failed a read, so this also shows that Read starts afresh.
  EXPECT_EQ(rtf.Read(fine + "x"), KVRtfConverter::kOk);
  EXPECT_EQ(rtf.Text(), u"x");
}

// A table of two faces whose lookups are inverse for ids 0 and 1. A font copied by name is
// therefore found again under the same id on paste.
class FakeFonts : public KVTextFontTable {
 public:
  std::u16string FaceName(int32_t id) const override { return id == 0 ? u"Arial" : u"Courier"; }
  int32_t FindFace(const std::u16string& face) const override {
    return face == u"Arial" ? 0 : face == u"Courier" ? 1 : -1;
  }
};

std::string RtfOnClipboard(const kvplatform::MemoryClipboard& clipboard) {
  // Sized by what the clipboard reports, so the exact comparison below would also notice a
  // trailing zero byte.
  std::string bytes(clipboard.GetDataSize(kvplatform::kClipboardRtf), '\0');
  clipboard.GetData(kvplatform::kClipboardRtf, bytes.data(), bytes.size());
  return bytes;
}

TEST(RtfWriter, CopiesABoldRunWithItsFontAndColourTables) {
  TextFixture f;
  f.text->SetText(u"Ab", 2, nullptr);
  f.text->GetCharacterRow(0)->m_style.SetValue(1);
  f.text->GetCharacterRow(0)->m_color.SetValue(KV_COLOR(KV_COLOR::kRgb));
  kvplatform::MemoryClipboard clipboard;
  FakeFonts fonts;
  ASSERT_TRUE(CopyTextAsRtf(clipboard, *f.text, 0, 2, &fonts));
  // The size of 10 points is written as \fs20. The colour table has no empty first entry here, so
  // black is entry 0 and the run refers to it as \cf0.
  EXPECT_EQ(RtfOnClipboard(clipboard),
            "{\\rtf1\\ansi {\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\n"
            "{\\colortbl\\red0\\green0\\blue0;}\n"
            "\\f0\\fs20\\cf0\\b Ab}");
}

TEST(RtfWriter, AUnicodeCharacterIsFollowedByItsOneByteOnlyWhenTheCodePageGivesOne) {
  struct UnicodeByteCase {
    const char* what;
    char16_t character;
    int32_t charset;
    const char* written;
  };
  // The euro sign is 8364 and has the byte 0x80 in the page of charset 0. U+4E2D is 20013 and has
  // no byte there, so the question mark's code 3f stands in for it.
  const UnicodeByteCase cases[] = {
      {"a byte of its own", u'\u20ac', 0, "\\u8364\\'80x"},
      {"the stand-in byte of a page without it", u'\u4e2d', 0, "\\u20013\\'3fx"},
      {"two bytes in a double-byte page: none", u'\u4e2d', 134, "\\u20013x"},
  };
  for (const UnicodeByteCase& c : cases) {
    SCOPED_TRACE(c.what);
    KVRtfConverter rtf;
    rtf.Text() = std::u16string(1, c.character) + u"x";
    rtf.AddRun(2, 10, 0, "Arial", c.charset, 0, 0);
    std::string out;
    ASSERT_EQ(rtf.Write(out), KVRtfConverter::kOk);
    EXPECT_NE(out.find(c.written), std::string::npos) << out;
    EXPECT_EQ(out.find("?"), std::string::npos) << out;
  }
}

TEST(RtfWriter, WritesBreaksSpecialsAndUnicodeWithRunsAligned) {
  KVRtfConverter rtf;
  rtf.Text() = u"a\nb{\u20ac\u0416}\t5";
  // The counts must cover the text: 2 + 6 + 1 makes the nine characters, with the line break
  // closing the first run and the tab closing the second.
  rtf.AddRun(2, 10, 0, "Arial", 0, 0, 0);
  rtf.AddRun(6, 12, kRtfBold | kRtfSubscript, "Arial", 0, 0, 0xFF);
  rtf.AddRun(1, 12, kRtfSubscript, "Arial", 0, 0, 0xFF);
  std::string out;
  ASSERT_EQ(rtf.Write(out), KVRtfConverter::kOk);
  // A run writes just the controls that differ from the run before it. The second does not repeat
  // \f0, and the third needs no more than \b0 because size, colour and subscript carry on.
  EXPECT_NE(out.find("\\f0\\fs20\\cf0 a\\par\r\n\\fs24\\cf1\\b\\sub b\\{\\u8364\\'80"
                     "\\u1046\\'3f\\}\\tab \\b0 5}"),
            std::string::npos)
      << out;
  // Its own output reads back to the same text and formats.
  KVRtfConverter back = ReadRtf(out);
  EXPECT_EQ(back.Text(), rtf.Text());
  ASSERT_EQ(back.Runs().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.Runs()[i].count, rtf.Runs()[i].count) << i;
    EXPECT_EQ(back.Runs()[i].size, rtf.Runs()[i].size) << i;
    EXPECT_EQ(back.Runs()[i].style, rtf.Runs()[i].style) << i;
    // Colours are compared by value, since an index has a meaning only within its own converter.
    EXPECT_EQ(back.FindColor(back.Runs()[i].color)->rgb, rtf.FindColor(rtf.Runs()[i].color)->rgb);
  }
}

TEST(RtfClipboard, CopyAndPasteRoundTripsTextAndRuns) {
  TextFixture source;
  source.SetRuns({u"plain ", u"bold\n", u"big"});
  // The pieces are 6, 5 and 3 characters long, so 6 to 11 is the second piece with its line break
  // and 11 to 14 is the third.
  source.text->SetBoldRange(true, nullptr, 6, 11);
  source.text->SetFontRange(1, nullptr, 11, 14);
  kvplatform::MemoryClipboard clipboard;
  FakeFonts fonts;
  ASSERT_TRUE(CopyTextAsRtf(clipboard, *source.text, 0, 14, &fonts));

  TextFixture target;
  target.text->SetText(u"[]", 2, nullptr);
  CKVCommandHistory history;
  history.BeginGroup();
  // The paste goes between the brackets and returns the number of characters inserted, 14. The
  // open group gathers its commands into one step.
  EXPECT_EQ(PasteRtf(clipboard, *target.text, &history, 1, 1, &fonts), 14);
  history.EndGroup();
  EXPECT_EQ(target.text->GetText(), u"[plain bold\nbig]");
  // The paste splits the target's single row of two into one row per bracket, with the three
  // pasted runs between them.
  EXPECT_EQ(CharCounts(*target.text), (std::vector<int32_t>{1, 6, 5, 3, 1}));
  const CKVCharacterRow& bold = *target.text->GetCharacterRow(2);
  EXPECT_EQ(bold.m_style.GetValue(), 1);
  EXPECT_EQ(bold.m_size.GetValue(), 11);
  EXPECT_EQ(target.text->GetCharacterRow(1)->m_style.GetValue(), 0);
  EXPECT_EQ(target.text->GetCharacterRow(3)->m_font.GetValue(), 1);
  CKVCommandHistory redo;
  kvtest::UndoAll(*target.text, history, redo);
  EXPECT_EQ(target.text->GetText(), u"[]");
  // Undo brings back the single row as well as the text.
  EXPECT_EQ(CharCounts(*target.text), (std::vector<int32_t>{2}));
}

TEST(RtfClipboard, PlainTextFormatsCarryLineBreaksAsCrLf) {
  TextFixture f;
  f.text->SetText(u"a\u00e9\nb", 4, nullptr);
  kvplatform::MemoryClipboard clipboard;
  ASSERT_TRUE(CopyTextAsAnsi(clipboard, *f.text, 0, 4));
  ASSERT_TRUE(CopyTextAsUnicode(clipboard, *f.text, 0, 4));
  std::string ansi(clipboard.GetDataSize(kvplatform::kClipboardText), '\0');
  clipboard.GetData(kvplatform::kClipboardText, ansi.data(), ansi.size());
  // Each with its terminating zero.
  EXPECT_EQ(ansi, std::string("a\xe9\r\nb", 6));
  // The line break becomes two characters, so four characters grow to five, plus the zero: 6 units
  // of two bytes.
  EXPECT_EQ(clipboard.GetDataSize(kvplatform::kClipboardUnicodeText), 12u);

  TextFixture target;
  // Returns 4 and not 5, because each CR LF pair comes back as a single line break.
  EXPECT_EQ(PasteAnsiText(clipboard, *target.text, nullptr, 0, 0), 4);
  EXPECT_EQ(PasteUnicodeText(clipboard, *target.text, nullptr, 4, 4), 4);
  EXPECT_EQ(target.text->GetText(), u"a\u00e9\nba\u00e9\nb");
  kvplatform::MemoryClipboard empty;
  // With no RTF to paste, the selected range 0 to 8 must stay in place and not be deleted.
  EXPECT_EQ(PasteRtf(empty, *target.text, nullptr, 0, 8), 0);
  EXPECT_EQ(target.text->GetTextLength(), 8);
}

}  // namespace
