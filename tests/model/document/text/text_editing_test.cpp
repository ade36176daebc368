/*
 * Edits and formats a text block and checks that its text, its character and paragraph rows and
 * its undo history stay in step. The rows split the text between them in reading order, so the
 * counts of either kind must add up to the text length. Edits given a history are recorded in the
 * group open at the time; UndoAll then takes the closed groups back, and the text and runs are
 * compared with the state before. The last tests attach a block to a shape in a real document,
 * which address detection needs for storing its links.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "model/base/url_prefix.h"
#include "model/document/document.h"
#include "model/cells/hyperlink.h"
#include "model/cells/formulas/formula.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/text/text_records.h"
#include "tests/model/document/text/text_test_support.h"

namespace {

using kvtest::CharCounts;
using kvtest::CharRuns;
using kvtest::ParaCounts;
using kvtest::TextFixture;
using kvtest::UndoAll;

int32_t Sum(const std::vector<int32_t>& counts) {
  return std::accumulate(counts.begin(), counts.end(), 0);
}

TEST(TextEditing, TypingCoalescesIntoOneInsertCommandThatUndoRemoves) {
  TextFixture f;
  f.text->SetText(u"xy", 2, nullptr);
  CKVCommandHistory history;
  history.BeginGroup();
  EXPECT_TRUE(f.Type(u"a", 2, &history));
  EXPECT_TRUE(f.Type(u"b", 3, &history));
  int inserts = 0;
  // The b is typed at 3, just where the first insertion ends, so it stretches that record from
  // 2..3 to 2..4. The group may hold commands of other types too, hence the filter. It is read
  // before EndGroup, while it is still the recording one.
  for (const auto& command : *history.GetRecordingGroup()) {
    if (command->GetType() != CKVText::kCmdTextInserted) continue;
    ++inserts;
    auto* record = command->GetRecord<KVTextInsertedRecord>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->start, 2);
    EXPECT_EQ(record->end, 4);
  }
  EXPECT_EQ(inserts, 1);
  history.EndGroup();
  CKVCommandHistory redo;
  UndoAll(*f.text, history, redo);
  EXPECT_EQ(f.text->GetText(), u"xy");
  EXPECT_EQ(CharCounts(*f.text), (std::vector<int32_t>{2}));
}

TEST(TextEditing, ReplayedRemovalsBackwardsCoalesceInReadingOrder) {
  TextFixture f;
  f.text->SetText(u"abcdef", 6, nullptr);
  CKVCommandHistory history;
  history.BeginGroup();
  // Takes out e, then d, then c, the way undone typing is replayed. Passing kCmdTextInserted gets
  // the removals saved as kCmdTextRemovedRedo. Each lies just before the one already saved, so its
  // character must go in front: "e", "de", "cde".
  for (int32_t at : {4, 3, 2}) f.Remove(at, at + 1, &history, true, CKVText::kCmdTextInserted);
  std::vector<std::u16string> saved;
  for (const auto& command : *history.GetRecordingGroup()) {
    if (command->GetType() == CKVText::kCmdTextRemovedRedo) {
      saved.push_back(command->GetRecord<KVTextRemovedRecord>()->removed);
    }
  }
  EXPECT_EQ(saved, (std::vector<std::u16string>{u"cde"}));
  EXPECT_EQ(f.text->GetText(), u"abf");
}

// X goes in at 2, between the two runs. It normally joins the first, giving 3 and 2. If either run
// is a link it joins the second, giving 2 and 3, unless precedingRun is set, which holds it in the
// first run even when the second is a link.
TEST(TextEditing, InsertionAtARunBoundaryJoinsTheRunTheRulesPick) {
  const struct {
    bool precedingRun, linkBefore, linkAfter;
    std::vector<int32_t> counts;
  } cases[] = {
      {false, false, false, {3, 2}}, {false, true, false, {2, 3}},
      {false, false, true, {2, 3}},  {true, false, true, {3, 2}},
  };
  for (const auto& c : cases) {
    TextFixture f;
    f.SetRuns({u"ab", u"cd"});
    // A switch shared beyond this block: it is off just while the link cells are written by hand,
    // and on again before the edit under test.
    FormatHyperlinkText() = false;
    f.text->GetCharacterRow(0)->m_hyperlink.SetValue(c.linkBefore ? 1 : 0);
    f.text->GetCharacterRow(1)->m_hyperlink.SetValue(c.linkAfter ? 2 : 0);
    FormatHyperlinkText() = true;
    KVTextEdit edit;
    edit.start = edit.end = 2;
    edit.inserted = u"X";
    edit.insertedLength = 1;
    ASSERT_TRUE(f.text->ReplaceText(edit, c.precedingRun));
    EXPECT_EQ(CharCounts(*f.text), c.counts)
        << c.precedingRun << c.linkBefore << c.linkAfter;
  }
}

TEST(TextEditing, DeletingRunsAndTextKeepsRowsInStep) {
  TextFixture f;
  f.SetRuns({u"ab", u"cd", u"ef"});
  // Removing 2 to 4 empties the middle run, and its row goes too. Removing 1 to 3 from "abef" then
  // takes one character from each remaining run. An end of -1 means the end of the text; one row
  // stays with count 0, so the block still has a row to type into.
  f.Remove(2, 4, nullptr);
  EXPECT_EQ(CharCounts(*f.text), (std::vector<int32_t>{2, 2}));
  f.Remove(1, 3, nullptr);
  EXPECT_EQ(CharCounts(*f.text), (std::vector<int32_t>{1, 1}));
  f.Remove(0, -1, nullptr);
  EXPECT_EQ(CharCounts(*f.text), (std::vector<int32_t>{0}));
  EXPECT_EQ(f.text->GetText(), u"");
  EXPECT_FALSE(f.Remove(0, 0, nullptr));
}

TEST(TextEditing, SetTextKeepsOneRowOfEachKind) {
  TextFixture f;
  f.text->SetText(u"first", 5, nullptr);
  f.text->SetText(u"second text", 11, nullptr);
  EXPECT_EQ(CharCounts(*f.text), (std::vector<int32_t>{11}));
  EXPECT_EQ(ParaCounts(*f.text), (std::vector<int32_t>{11}));
}

TEST(TextEditing, FontOnAnEmptyRangeMakesAnEmptyRunThatTypingFills) {
  TextFixture f;
  f.text->SetText(u"abcd", 4, nullptr);
  // An empty range inside the text splits the run at 2 and puts a run of count 0 between the
  // halves. Typing at 2 must fill that run rather than lengthen a neighbour, or the font chosen at
  // the caret would be lost.
  f.text->SetFontRange(9, nullptr, 2, 2);
  EXPECT_EQ(CharCounts(*f.text), (std::vector<int32_t>{2, 0, 2}));
  EXPECT_EQ(f.text->GetCharacterRow(1)->m_font.GetValue(), 9);
  f.Type(u"XY", 2, nullptr);
  EXPECT_EQ(CharCounts(*f.text), (std::vector<int32_t>{2, 2, 2}));
  EXPECT_EQ(f.text->GetCharacterRow(1)->m_font.GetValue(), 9);
}

TEST(TextEditing, RequestWithoutARangeAppliesToEveryRowWithoutSplitting) {
  TextFixture f;
  f.SetRuns({u"ab", u"cd"});
  // The range 0, 0 stands for the whole text, unlike an empty range further in, which makes an
  // empty run.
  f.text->SetBoldRange(true, nullptr, 0, 0);
  EXPECT_EQ(CharCounts(*f.text), (std::vector<int32_t>{2, 2}));
  for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(f.text->GetCharacterRow(i)->m_style.GetValue(), 1);
  // Italic on 1 to 3 splits both runs, leaving four of one character. Bold is bit 1 and italic bit
  // 2, so taking bold off everywhere turns 1, 3, 3, 1 into 0, 2, 2, 0; equal neighbours are not
  // merged.
  f.text->SetItalicRange(true, nullptr, 1, 3);
  f.text->SetBoldRange(false, nullptr, 0, 4);
  EXPECT_EQ(CharCounts(*f.text), (std::vector<int32_t>{1, 1, 1, 1}));
  std::vector<uint8_t> styles;
  for (int32_t i = 0; i < 4; ++i) styles.push_back(f.text->GetCharacterRow(i)->m_style.GetValue());
  EXPECT_EQ(styles, (std::vector<uint8_t>{0, 2, 2, 0}));
}

TEST(TextEditing, UndoingARangeRequestRestoresEveryCount) {
  TextFixture f;
  f.SetRuns({u"aa", u"bbb", u"cc", u"ddd", u"e"});
  const auto before = CharRuns(*f.text);
  CKVCommandHistory history;
  history.BeginGroup();
  // The runs start at 0, 2, 5, 7 and 10. Position 3 lies inside "bbb" and splits it into 1 and 2,
  // while 10 is already a boundary. Undo has to join the split run again as well as restore the
  // colours.
  f.text->SetColorRange(KV_COLOR(KV_COLOR::kRgb | 0xFF), &history, 3, 10);
  history.EndGroup();
  EXPECT_NE(CharRuns(*f.text), before);
  CKVCommandHistory redo;
  UndoAll(*f.text, history, redo);
  EXPECT_EQ(CharRuns(*f.text), before);
}

TEST(TextEditing, ParagraphRequestsCoverWholeParagraphs) {
  TextFixture f;
  f.text->SetText(u"ab\ncd\nef", 8, nullptr);
  // The caret at 4 lies in "cd" and its line feed, so the request widens to 3 to 6 and the second
  // paragraph gets a row of its own.
  f.text->AlignRangeCenter(nullptr, 4, 4);
  EXPECT_EQ(ParaCounts(*f.text), (std::vector<int32_t>{3, 3, 2}));
  EXPECT_EQ(f.text->GetParagraphRow(1)->m_hAlign.GetValue(), 1);
  int32_t start = 3, end = 3;  // a caret just after a line feed: an empty range there
  f.text->ExpandToParagraphs(start, end);
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 3);
  start = 4, end = 4;
  f.text->ExpandToParagraphs(start, end);
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 6);
  start = 0, end = 3;  // ends just after a line feed: the next paragraph stays out
  f.text->ExpandToParagraphs(start, end);
  EXPECT_EQ(end, 3);
}

TEST(TextEditing, TabRequestAdjustsInsertsAndRemovesStopsLastFirst) {
  TextFixture f;
  KVTabList five;
  five.flags = KVTabList::kHasStops | KVTabList::kHasDefaultStep;
  five.defaultStep = 50.0f;
  for (int i = 1; i <= 5; ++i) five.stops.push_back({0, 100.0f * static_cast<float>(i)});
  KVTextFormatRequest request;
  request.tabs = &five;
  f.text->ApplyTabRequest(request);
  ASSERT_EQ(f.text->GetFormat().m_tabs.size(), 5u);
  EXPECT_EQ(f.text->GetFormat().m_defTabStop.GetValue(), 50.0f);

  KVTabList three;
  three.flags = KVTabList::kHasStops;
  // Against the five stops, the first changes alignment, the second moves from 200 to 250 and the
  // third is equal, so it gives no command. The surplus goes from the back, index 4 before 3, so
  // that a removal does not shift an index still to be used; undo puts them back in the opposite
  // order.
  three.stops = {{1, 100.0f}, {0, 250.0f}, {0, 300.0f}};
  CKVCommandHistory history;
  history.BeginGroup();
  request.tabs = &three;
  request.history = &history;
  f.text->ApplyTabRequest(request);
  std::vector<std::pair<int32_t, uint32_t>> commands;
  for (const auto& command : *history.GetRecordingGroup()) {
    commands.emplace_back(command->GetType(), command->GetType() == CKVText::kCmdTabRemoved
                                                  ? command->GetRecord<KVRemovedTabRecord>()->index
                                                  : 0u);
  }
  EXPECT_EQ(commands, (std::vector<std::pair<int32_t, uint32_t>>{
                          {CKVText::kCmdTabAlign, 0}, {CKVText::kCmdTabPos, 0},
                          {CKVText::kCmdTabRemoved, 4}, {CKVText::kCmdTabRemoved, 3}}));
  ASSERT_EQ(f.text->GetFormat().m_tabs.size(), 3u);
  EXPECT_EQ(f.text->GetFormat().m_tabs[1]->m_pos.GetValue(), 250.0f);
  history.EndGroup();
  CKVCommandHistory redo;
  UndoAll(*f.text, history, redo);
  ASSERT_EQ(f.text->GetFormat().m_tabs.size(), 5u);
  EXPECT_EQ(f.text->GetFormat().m_tabs[4]->m_pos.GetValue(), 500.0f);
  EXPECT_EQ(f.text->GetFormat().m_tabs[0]->m_align.GetValue(), 0);
}

TEST(TextEditing, SizeStepsAndBackgroundSwitching) {
  TextFixture f;
  f.text->SetText(u"a", 1, nullptr);
  KVTextFormatRequest step;
  // For this kind intValue is a direction, not a size: 1 steps up from 11 to 12, 0 steps down from
  // 11 to 10.
  step.kind = CKVText::kCmdCharSizeStep;
  f.text->SetSizeRange(11, nullptr, 0, 0);
  step.intValue = 1;
  f.text->ApplyCharFormat(step);
  EXPECT_EQ(f.text->GetCharacterRow(0)->m_size.GetValue(), 12);
  f.text->SetSizeRange(11, nullptr, 0, 0);
  step.intValue = 0;
  f.text->ApplyCharFormat(step);
  EXPECT_EQ(f.text->GetCharacterRow(0)->m_size.GetValue(), 10);

  f.text->SetTextBackground(KV_COLOR(KV_COLOR::kRgb | 0x123456), nullptr);
  // Switching the background off adds the kNone flag but keeps the colour bits, so the former
  // 0x123456 can still be read from the cell.
  f.text->SetTextBackground(KV_COLOR(KV_COLOR::kNone), nullptr);
  EXPECT_EQ(f.text->GetFormat().m_background.GetValue().GetWord(),
            KV_COLOR::kNone | KV_COLOR::kRgb | 0x123456u);
}

TEST(TextEditing, AddressDetectionLinksOnlyLongPrefixedWords) {
  EXPECT_NE(FindUrlSchemePrefix(u"https://x"), nullptr);
  EXPECT_EQ(FindUrlSchemePrefix(u"Http://x"), nullptr);
  TextFixture f;
  f.text->SetText(u"www.", 4, nullptr);
  EXPECT_FALSE(f.text->DetectHyperlinks(0, -1, nullptr));
  // Without a document there is no hyperlink book to add links to.
  f.text->SetText(u"see www.example.org now", 23, nullptr);
  EXPECT_FALSE(f.text->DetectHyperlinks(0, -1, nullptr));
}

// Typing, deleting and formatting in one step each; undoing them all gives back the text and
// every run exactly.
TEST(TextEditingFaults, UndoOfTypingDeletingAndFormattingRestoresTextAndRuns) {
  TextFixture f;
  f.SetRuns({u"Hello ", u"big ", u"world"});
  const std::u16string text = f.text->GetText();
  const auto runs = CharRuns(*f.text);
  CKVCommandHistory history;
  history.BeginGroup();
  // The text becomes "Hello abbig world"; removing 8 to 9 takes the b of "big", and c lands at 8,
  // which gives "Hello abcig world".
  f.Type(u"a", 6, &history);
  f.Type(u"b", 7, &history);
  // A deletion just after the typed text, then typing at the same place: the new characters
  // must not join the first insertion, or undo would put the deleted character back in the
  // wrong place.
  f.Remove(8, 9, &history);
  f.Type(u"c", 8, &history);
  history.EndGroup();
  history.BeginGroup();
  f.text->SetBoldRange(true, &history, 2, 9);
  // Makes an empty run at 5, which "zz" then fills. Undo must remove that run as well, or the
  // counts would differ although the text is right.
  f.text->SetFontRange(4, &history, 5, 5);
  f.Type(u"zz", 5, &history);
  history.EndGroup();
  history.BeginGroup();
  f.Remove(0, 12, &history, false);
  history.EndGroup();
  CKVCommandHistory redo;
  UndoAll(*f.text, history, redo);
  EXPECT_EQ(f.text->GetText(), text);
  EXPECT_EQ(CharRuns(*f.text), runs);
}

// After every edit of a long random sequence the counts of both row kinds add up to the length.
TEST(TextEditingFaults, RowCountsAddUpToTheTextLengthAfterEveryEdit) {
  TextFixture f;
  f.SetRuns({u"alpha\n", u"beta ", u"gamma"});
  // The fixed seed gives the same engine sequence on every run, so a failing step number can be
  // found again with the same standard library.
  std::mt19937 random(20261217);
  CKVCommandHistory history;
  history.SetUndoLimit(1000);  // every step is undone at the end
  auto pick = [&random](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  for (int step = 0; step < 600; ++step) {
    const int32_t length = f.text->GetTextLength();
    // The start may equal the length and the end may equal the start, so edits at the very end and
    // empty ranges are covered too.
    const int32_t a = pick(0, length);
    const int32_t b = pick(a, length);
    history.BeginGroup();
    switch (pick(0, 6)) {
      case 0: f.Type(pick(0, 3) == 0 ? u"\n" : u"xy", a, &history); break;
      case 1: f.Remove(a, b, &history); break;
      case 2: f.text->SetBoldRange(pick(0, 1) == 1, &history, a, b); break;
      // The range is empty by intent: it scatters runs of count 0 through the text, which later
      // edits have to fill or remove.
      case 3: f.text->SetSizeRange(pick(8, 20), &history, a, a); break;
      case 4: f.text->AlignRangeRight(&history, a, b); break;
      case 5: {
        KVTextEdit edit;
        edit.start = a;
        edit.end = b;
        edit.inserted = u"replaced";
        edit.insertedLength = 8;
        edit.history = &history;
        f.text->ReplaceText(edit, pick(0, 1) == 1);
        break;
      }
      default: f.text->SetItalicRange(true, &history, a, b); break;
    }
    history.EndGroup();
    // An assert stops at the first step that breaks the sum; later steps would only build on
    // damaged rows and hide the cause.
    ASSERT_EQ(Sum(CharCounts(*f.text)), f.text->GetTextLength()) << "step " << step;
    ASSERT_EQ(Sum(ParaCounts(*f.text)), f.text->GetTextLength()) << "step " << step;
  }
  CKVCommandHistory redo;
  UndoAll(*f.text, history, redo);
  EXPECT_EQ(f.text->GetText(), u"alpha\nbeta gamma");
  EXPECT_EQ(CharCounts(*f.text), (std::vector<int32_t>{6, 5, 5}));
}

TEST(TextEditingFaults, RepairBringsRowsBackInStepAfterAnOutsideChange) {
  TextFixture f;
  f.SetRuns({u"abc", u"de"});
  // Changes the text without touching the rows, which still add up to 5. The repair gives the
  // missing 3 to the last run, so 3 and 2 become 3 and 5. For the shorter text it cuts the first
  // run to 2 and drops the one past the end.
  f.text->SetTextDirect(u"abcdefgh", 8);
  f.text->RepairRowCounts();
  EXPECT_EQ(CharCounts(*f.text), (std::vector<int32_t>{3, 5}));
  EXPECT_EQ(ParaCounts(*f.text), (std::vector<int32_t>{8}));
  f.text->SetTextDirect(u"ab", 2);
  f.text->RepairRowCounts();
  EXPECT_EQ(CharCounts(*f.text), (std::vector<int32_t>{2}));
  EXPECT_EQ(ParaCounts(*f.text), (std::vector<int32_t>{2}));
}

TEST(TextEditing, MultiByteTextFollowsEachRunsCharacterSet) {
  TextFixture f;
  f.SetRuns({u"a\u00e9", u"\u0416z"});
  // The first run turns é into the byte E9; under code page 1251 the second turns Ж into C6, so
  // one string mixes two code pages.
  f.text->GetCharacterRow(1)->m_language.SetValue(204);  // Cyrillic: code page 1251
  char buffer[16];
  EXPECT_EQ(f.text->GetTextAsMultiByte(buffer, sizeof buffer), 4);
  EXPECT_EQ(std::string(buffer), std::string("a\xe9\xc6z"));
  // The result counts the characters' bytes without a closing zero. Here they fill the whole
  // buffer, which is therefore not read as a string afterwards.
  EXPECT_EQ(f.text->GetTextAsMultiByte(buffer, 2), 2);
  EXPECT_EQ(f.text->GetTextAsMultiByte(nullptr, 8), 0);
}

}  // namespace

namespace {

TEST(TextEditing, TypingIntoFormulaTextDropsTheFormulaAndUndoBringsItBack) {
  TextFixture f;
  f.text->SetText(u"ab", 2, nullptr);
  // The cell takes ownership of the formula. Typing drops it, so the history has to record enough
  // to bring back the formula along with the text.
  f.text->GetTextCell().SetFormula(std::make_unique<KVFormula>());
  CKVCommandHistory history;
  history.BeginGroup();
  f.Type(u"c", 2, &history);
  history.EndGroup();
  EXPECT_FALSE(f.text->GetTextCell().HasFormula());
  CKVCommandHistory redo;
  UndoAll(*f.text, history, redo);
  EXPECT_TRUE(f.text->GetTextCell().HasFormula());
  EXPECT_EQ(f.text->GetText(), u"ab");
}

TEST(TextEditing, ChangeFlagsFollowTheCellThatChangedAndTheCommitRepairsRows) {
  TextFixture f;
  f.SetRuns({u"ab", u"cd"});
  const struct {
    CKVProperty* cell;
    uint32_t flags;
  } cases[] = {
      {&f.text->GetTextCell(), CKVText::kTextChanged | CKVText::kCellChanged},
      {&f.text->GetCharacterRow(1)->m_font, CKVText::kCharRowsChanged | CKVText::kCellChanged},
      {&f.text->GetParagraphRow(0)->m_hAlign, CKVText::kLinesChanged | CKVText::kCellChanged},
      {&f.text->GetFormat().m_defTabStop, CKVText::kLinesChanged | CKVText::kCellChanged},
      {&f.text->GetHeightCell(), CKVText::kLinesChanged | CKVText::kCellChanged},
  };
  for (const auto& c : cases) {
    // The mark is cleared before each cell, or flags from the previous case could satisfy this
    // one. The comparison goes through the mask, so further flags may be set as well.
    f.text->ClearChanged();
    EXPECT_TRUE(f.text->MarkChanged(c.cell));
    EXPECT_EQ(f.text->GetChangeMark() & c.flags, c.flags);
  }
  f.text->ClearChanged();
  f.text->SetTextDirect(u"abcdef", 6);
  f.text->MarkChanged(&f.text->GetTextCell());
  // The direct change left the rows at 2 and 2 for six characters. The commit hands the two extra
  // ones to the last run.
  f.text->OnChangesCommitted();
  EXPECT_EQ(CharCounts(*f.text), (std::vector<int32_t>{2, 4}));
}

}  // namespace

namespace {

TEST(TextEditing, HyperlinkRequestColoursAndUnderlinesAndTheResetUndoesIt) {
  TextFixture f;
  f.text->SetText(u"abcd", 4, nullptr);
  KVTextFormatRequest link;
  link.kind = CKVText::kCmdCharHyperlink;
  link.start = 1;
  link.end = 3;
  link.intValue = 5;
  f.text->ApplyHyperlinkRequest(link);
  // Linking 1 to 3 splits the text into "a", "bc" and "d", so the link is row 1. The reference is
  // kept across the second request, which covers the same range and needs no new split.
  const CKVCharacterRow& row = *f.text->GetCharacterRow(1);
  EXPECT_EQ(row.m_hyperlink.GetValue(), 5);
  EXPECT_EQ(row.m_color.GetValue().GetWord(), KV_COLOR::kRgb | 0xFF0000u);
  EXPECT_EQ(row.m_style.GetValue() & 4, 4);
  // Link 0 means no link: the request also takes off the underline, bit 4, and sets the colour to
  // black rather than to some remembered one.
  link.intValue = 0;
  f.text->ApplyHyperlinkRequest(link);
  EXPECT_EQ(row.m_hyperlink.GetValue(), 0);
  EXPECT_EQ(row.m_color.GetValue().GetWord(), KV_COLOR::kRgb);
  EXPECT_EQ(row.m_style.GetValue() & 4, 0);
}

TEST(TextEditing, AddressDetectionInADocumentLinksExactlyTheWord) {
  CKVDocument document;
  auto owned = std::make_unique<CKVPage>();
  CKVPage* page = owned.get();
  document.AppendPage(std::move(owned));
  auto shape = std::make_unique<CKVShape>(page);
  CKVShape* added = shape.get();
  page->AppendPaint(std::move(shape));
  std::unique_ptr<CKVText> text = CreateTextBlock(added);
  std::vector<std::u16string> targets;
  // The hook stands in for the document's own link store. It returns the number of targets so far,
  // so the first link gets 1, which keeps clear of 0, the value for no link.
  TextLinkAdder() = [&targets](CKVDocumentServices&, const std::u16string& target) {
    targets.push_back(target);
    return static_cast<int32_t>(targets.size());
  };
  const std::u16string sentence = u"see www.example.org or www.a now";
  text->SetText(sentence.data(), static_cast<int32_t>(sentence.size()), nullptr);
  EXPECT_TRUE(text->DetectHyperlinks(0, -1, nullptr));
  // The hook is shared and holds a reference to the local targets, so it is taken out before that
  // list goes away.
  TextLinkAdder() = nullptr;
  EXPECT_EQ(targets, (std::vector<std::u16string>{u"www.example.org"}));
  int32_t start = 0, end = 0;
  EXPECT_EQ(text->GetHyperlinkRange(8, start, end), 1);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(end, 19);
  EXPECT_EQ(text->GetHyperlinkAt(24), 0);
  text->Clear(false);
}

// Without a hook of its own the document keeps the detected address in its hyperlink book,
// one link shared by equal addresses.
TEST(TextEditing, DetectedAddressesGoIntoTheDocumentsHyperlinkBook) {
  CKVDocument document;
  document.InitNewDocument();
  CKVPage* page = document.GetPageAt(0);
  auto shape = std::make_unique<CKVShape>(page);
  CKVShape* added = shape.get();
  page->AppendPaint(std::move(shape));
  std::unique_ptr<CKVText> text = CreateTextBlock(added);
  const std::u16string sentence = u"see www.ab.com now, www.ab.com again";
  text->SetText(sentence.data(), static_cast<int32_t>(sentence.size()), nullptr);
  // Makes sure the value 4 checked further down is a change made by the detection.
  ASSERT_NE(added->GetDblClickCell().GetValue(), 4);
  ASSERT_TRUE(text->DetectHyperlinks(0, -1, nullptr));
  EXPECT_EQ(added->GetDblClickCell().GetValue(), 4) << "a double click follows the link";
  const int32_t first = text->GetHyperlinkAt(6);
  EXPECT_NE(first, 0);
  // The addresses cover 4 to 14 and 20 to 30, so positions 6 and 22 fall in different words and
  // must give the same link number, while 2 lies in "see".
  EXPECT_EQ(text->GetHyperlinkAt(22), first);
  EXPECT_EQ(text->GetHyperlinkAt(2), 0);
  const CKVHyperLink* link = document.GetHyperlinkBook().FindLink(first);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetAddress(), u"www.ab.com");
  text->Clear(false);
}

}  // namespace
