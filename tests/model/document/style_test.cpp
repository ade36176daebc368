/*
 * Checks named styles at three levels: the list that owns them, the cells a single style exposes
 * by property id, and the document operations that change the list and record undo commands. A
 * style's flags say which groups of cells it enables, and most cases turn on whether a flag, a
 * name or an index lets an operation through. The document cases open a history group first, then
 * read the recorded commands back in order. The last cases send a list through an archive and
 * back, once whole, once with used styles only and once with a damaged count.
 */
#include "model/document/containers/style.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/document.h"
#include "model/cells/index_remap.h"
#include "model/document/containers/style_commands.h"
#include "tests/support/memory_archive.h"

namespace {

// With the default flags of 0 the style enables no group, yet its cells still exist and hold
// values.
std::unique_ptr<CKVStyle> Style(const std::u16string& name, int32_t flags = 0) {
  return std::make_unique<CKVStyle>(name, flags);
}

// Gives the names in list order, so one comparison covers both what is left and where it stands.
std::vector<std::u16string> Names(const CKVStyleList& list) {
  std::vector<std::u16string> names;
  for (int32_t i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i)->GetName());
  return names;
}

// The current index follows its style, not its position. With 2 current, removing 0 shifts it to
// 1; removing 2, which lies behind it, leaves it at 1; removing 1, the current style itself,
// resets it to -1. An index outside the list removes nothing and gives null. The two name lookups
// differ on duplicates, so they must not be swapped for one another: for "Title" one gives index
// 2, the other the style at 0.
TEST(StyleList, NameLookupsAndRemovalMoveTheCurrentIndex) {
  CKVStyleList list;
  for (const char16_t* name : {u"Title", u"Body", u"Title", u"Note"}) list.Append(Style(name));
  EXPECT_EQ(list.IndexOfName(u"Title"), 2);  // the last of the name
  EXPECT_EQ(list.FindByName(u"Title"), list.GetAt(0));  // the first
  EXPECT_EQ(list.IndexOfName(u"title"), -1);
  EXPECT_EQ(list.GetAt(4), nullptr);
  EXPECT_EQ(list.GetAt(-1), nullptr);

  list.SetCurrentIndex(2);
  list.RemoveAt(0);
  EXPECT_EQ(list.GetCurrentIndex(), 1);
  list.RemoveAt(2);
  EXPECT_EQ(list.GetCurrentIndex(), 1);
  EXPECT_EQ(list.RemoveAt(5), nullptr);
  auto removed = list.RemoveAt(1);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->GetName(), u"Title");
  EXPECT_EQ(list.GetCurrentIndex(), -1);
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"Body"}));
}

// Styles are matched by name alone. The source's "Body" has other flags, but the target already
// has that name, so nothing is merged and the result is false.
TEST(StyleList, MergeClonesOnlyTheMissingStyles) {
  CKVStyleList target;
  target.Append(Style(u"Body"));
  CKVStyleList source;
  source.Append(Style(u"Body", CKVStyle::kFill));
  EXPECT_FALSE(target.MergeMissing(source));

  auto heading = Style(u"Heading", CKVStyle::kLine | CKVStyle::kCharacter);
  heading->line.weight.SetInt(7);
  heading->character.m_size.SetShort(24);
  CKVStyle* original = heading.get();
  source.Append(std::move(heading));
  EXPECT_TRUE(target.MergeMissing(source));
  // The target gets its own clone, flags and cell values included, while the source keeps the
  // original object.
  CKVStyle* copy = target.FindByName(u"Heading");
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->GetFlags(), CKVStyle::kLine | CKVStyle::kCharacter);
  EXPECT_EQ(copy->line.weight.GetInt(), 7);
  EXPECT_EQ(copy->character.m_size.GetShort(), 24);
  // The merge that did add a style still leaves the existing "Body" with its flags of 0.
  EXPECT_EQ(target.FindByName(u"Body")->GetFlags(), 0);
}

// The values are read from a clone, so this covers the defaults of a new style and their survival
// through Clone at once.
TEST(Style, ANewStyleHasTheDefaultCells) {
  auto style = Style(u"Plain")->Clone();
  EXPECT_EQ(style->line.pattern.GetInt(), 1);
  EXPECT_EQ(style->line.weight.GetInt(), 1);
  EXPECT_EQ(style->line.color.GetColor().GetWord(), 0u);
  EXPECT_EQ(style->fill.color.GetColor().GetWord(), 15u);
  EXPECT_EQ(style->fill.alpha.GetByte(), 0);
  EXPECT_EQ(style->character.m_size.GetShort(), 10);
  EXPECT_FLOAT_EQ(style->textBlock.m_defTabStop.GetFloat(), 127.0f);
}

// GetStyleCell gives null for an id whose group is not enabled. The rows probe both sides of the
// group borders: 212 is still a line id and 213 the first of the line ends, so a style with only
// kLine has no cell for 213. The ids from 243 on go back to earlier groups, 243 to line and 248 to
// character, so a group is not one unbroken range. 209 and 249 fall outside the style ids and give
// null even with 0x7F.
TEST(Style, AStyleIdGivesItsCellOnlyWhenItsGroupIsEnabled) {
  struct StyleIdGroupCase {
    int32_t flags;
    int32_t id;
    bool cell;
  };
  const StyleIdGroupCase cases[] = {
      {CKVStyle::kFill, 210, false},      {CKVStyle::kLine, 210, true},
      {CKVStyle::kLine, 213, false},      {CKVStyle::kLineEnds, 213, true},
      {CKVStyle::kLineEnds, 215, true},   {CKVStyle::kLineEnds, 216, false},
      {CKVStyle::kFill, 216, true},       {CKVStyle::kFill, 219, false},
      {CKVStyle::kShadow, 219, true},     {CKVStyle::kShadow, 222, false},
      {CKVStyle::kCharacter, 222, true},  {0x7F, 225, true},
      {CKVStyle::kCharacter, 228, true},  {CKVStyle::kCharacter, 229, false},
      {CKVStyle::kParagraph, 229, true},  {CKVStyle::kParagraph, 235, true},
      {CKVStyle::kParagraph, 236, false}, {CKVStyle::kTextBlock, 236, true},
      {CKVStyle::kTextBlock, 242, true},  {CKVStyle::kTextBlock, 243, false},
      {CKVStyle::kLine, 243, true},       {CKVStyle::kFill, 245, true},
      {CKVStyle::kShadow, 247, true},     {CKVStyle::kCharacter, 248, true},
      {0x7F, 209, false},                 {0x7F, 249, false},
  };
  for (const StyleIdGroupCase& c : cases) {
    CKVStyle style(u"S", c.flags);
    CKVProperty* cell = style.GetStyleCell(static_cast<KVPropertyId>(c.id));
    EXPECT_EQ(cell != nullptr, c.cell) << c.flags << " " << c.id;
    // When the group lets an id through, both lookups must reach the same cell object.
    if (cell != nullptr) {
      EXPECT_EQ(cell, style.GetCellById(static_cast<KVPropertyId>(c.id)));
    }
  }
  // GetCellById ignores the flags: this style enables only kLine, and the cells of the other
  // groups are still found.
  CKVStyle style(u"S", CKVStyle::kLine);
  EXPECT_EQ(style.GetCellById(static_cast<KVPropertyId>(212)), &style.line.color);
  EXPECT_EQ(style.GetCellById(static_cast<KVPropertyId>(213)), &style.lineBegin);
  EXPECT_EQ(style.GetCellById(static_cast<KVPropertyId>(229)), &style.paragraph.m_firstIndent);
  EXPECT_EQ(style.GetCellById(static_cast<KVPropertyId>(236)), &style.textBlock.m_verticalAlign);
  EXPECT_EQ(style.GetCellById(static_cast<KVPropertyId>(248)), &style.character.m_alpha);
}

// GroupOfId, GetGroupCells and GetCellById each map the ids separately and must agree. The loop
// runs over the whole id range, so an id added to one mapping and forgotten in another fails here.
TEST(Style, EveryStyleIdIsListedWithTheCellsOfItsGroup) {
  CKVStyle style(u"S", 0x7F);
  for (KVPropertyId id = kPropStyleFirst; id <= kPropStyleLast; ++id) {
    const auto cells = style.GetGroupCells(CKVStyle::GroupOfId(id));
    const auto found = std::find_if(cells.begin(), cells.end(),
                                    [id](const auto& entry) { return entry.first == id; });
    // This has to stop the test, because the next line reads through the iterator.
    ASSERT_NE(found, cells.end()) << id;
    EXPECT_EQ(found->second, style.GetCellById(id)) << id;
  }
}

// A lookup by name fails in two ways, both giving null: "Thick" enables only line, so the fill id
// 218 has no cell, and "Thin" is not in the list. GetPropertyCell reaches the same cell when it is
// handed a style name.
TEST(DocumentStyles, TheDocumentAnswersStyleCellsByStyleName) {
  CKVDocument document;
  document.AddStyle(Style(u"Thick", CKVStyle::kLine), false);
  CKVStyle* thick = document.GetStyles().FindByName(u"Thick");
  EXPECT_EQ(document.GetStyleCell(u"Thick", static_cast<KVPropertyId>(211)), &thick->line.weight);
  EXPECT_EQ(document.GetStyleCell(u"Thick", static_cast<KVPropertyId>(218)), nullptr);
  EXPECT_EQ(document.GetStyleCell(u"Thin", static_cast<KVPropertyId>(211)), nullptr);
  const std::u16string name = u"Thick";
  EXPECT_EQ(document.GetPropertyCell(static_cast<KVPropertyId>(211), 0, 0, &name),
            &thick->line.weight);
}

// A refused addition must leave no command behind, or an undo would take away a style that was
// there before.
TEST(DocumentStyles, AddingAnExistingNameChangesAndRecordsNothing) {
  CKVDocument document;
  document.GetHistory().BeginGroup();
  EXPECT_TRUE(document.AddStyle(Style(u"Body"), true));
  EXPECT_FALSE(document.AddStyle(Style(u"Body"), true));
  EXPECT_EQ(document.GetStyles().GetCount(), 1);
  // The group is still open here; the commands are read from it while it records.
  const auto& recorded = *document.GetHistory().GetRecordingGroup();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0]->GetType(), 249);
  EXPECT_EQ(recorded[0]->GetRecord<KVTextRecord>()->text, u"Body");
}

// Removing an unknown name records nothing, so the only command belongs to "B". "B" was also the
// current style, which leaves no current one.
TEST(DocumentStyles, RemovalKeepsTheSameStyleInItsCommand) {
  CKVDocument document;
  document.AddStyle(Style(u"A"), false);
  document.AddStyle(Style(u"B"), false);
  document.SetCurrentStyleIndex(1, false);
  CKVStyle* b = document.GetStyles().GetAt(1);
  document.GetHistory().BeginGroup();
  document.RemoveStyle(u"missing", true);
  document.RemoveStyle(u"B", true);
  EXPECT_EQ(document.GetStyles().GetCurrentIndex(), -1);
  const auto& recorded = *document.GetHistory().GetRecordingGroup();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0]->GetType(), 248);
  KVStyleRecord* record = recorded[0]->GetRecord<KVStyleRecord>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->style.get(), b);  // undo can put this very object back
  // The record hands its ownership back to the list. Its index is 1, the place "B" had, so the
  // pointer taken before the removal is valid and found there again.
  document.GetStyles().InsertAt(record->index, std::move(record->style));
  EXPECT_EQ(document.GetStyles().GetAt(1), b);

  document.RemoveStyle(u"A", false);
  EXPECT_EQ(Names(document.GetStyles()), (std::vector<std::u16string>{u"B"}));
}

// Each command keeps what is needed to go back: the rename both names, the index change the
// previous index. The unknown name "Nothing" records no command, which leaves three.
TEST(DocumentStyles, RenameAndCurrentIndexRecordTheOldValues) {
  CKVDocument document;
  document.AddStyle(Style(u"Old"), false);
  document.GetHistory().BeginGroup();
  document.RenameStyle(u"Nothing", u"X", true);
  document.RenameStyle(u"Old", u"New", true);
  document.SetCurrentStyleIndex(0, true);
  document.SetCurrentStyleIndex(3, true);  // out of range: recorded, not stored
  EXPECT_EQ(document.GetStyles().GetAt(0)->GetName(), u"New");
  EXPECT_EQ(document.GetStyles().GetCurrentIndex(), 0);
  const auto& recorded = *document.GetHistory().GetRecordingGroup();
  ASSERT_EQ(recorded.size(), 3u);
  EXPECT_EQ(recorded[0]->GetType(), 250);
  EXPECT_EQ(recorded[0]->GetRecord<KVStyleRenameRecord>()->newName, u"New");
  EXPECT_EQ(recorded[0]->GetRecord<KVStyleRenameRecord>()->oldName, u"Old");
  EXPECT_EQ(recorded[1]->GetType(), 151);
  // The value is read as unsigned, so the earlier index of -1 needs the cast before it compares
  // equal.
  EXPECT_EQ(static_cast<int32_t>(recorded[1]->GetValue()), -1);
  // The refused index 3 still records a command, and it holds the index that was current at the
  // time, 0.
  EXPECT_EQ(recorded[2]->GetValue(), 0u);
}

// Modify joins the flags of both styles, then takes over the cells of every group in the joined
// set. Line weight 3 is copied although the new values enable only fill, because the style itself
// enables line. The character size stays 10, since neither side enables that group.
TEST(DocumentStyles, ModifyAddsTheNewGroupsAndSetsTheirCellsWithUndo) {
  CKVDocument document;
  document.AddStyle(Style(u"Box", CKVStyle::kLine), false);
  CKVStyle values(u"Frame", CKVStyle::kFill);
  values.line.weight.SetInt(3);
  values.fill.color.SetColor(KV_COLOR(4));
  values.character.m_size.SetShort(30);  // a group neither style enables

  document.GetHistory().BeginGroup();
  // Null values and an index past the end are both ignored before anything is recorded.
  document.ModifyStyle(nullptr, 0, true);
  document.ModifyStyle(&values, 1, true);
  EXPECT_TRUE(document.GetHistory().GetRecordingGroup()->empty());
  document.ModifyStyle(&values, 0, true);

  CKVStyle* style = document.GetStyles().GetAt(0);
  EXPECT_EQ(style->GetName(), u"Frame");
  EXPECT_EQ(style->GetFlags(), CKVStyle::kLine | CKVStyle::kFill);
  EXPECT_EQ(style->line.weight.GetInt(), 3);
  EXPECT_EQ(style->fill.color.GetColor().GetWord(), 4u);
  EXPECT_EQ(style->character.m_size.GetShort(), 10);
  std::vector<int32_t> types;
  for (const auto& command : *document.GetHistory().GetRecordingGroup()) {
    types.push_back(command->GetType());
  }
  // The rename comes first, then one command per cell whose value changes: the line weight, then
  // the fill colour. Cells that were already equal add none.
  EXPECT_EQ(types, (std::vector<int32_t>{250, kCmdCellLong, kCmdCellColor}));
}

// Unlike ModifyStyle, which joins the groups, this takes the flags of the new values as they are,
// so the line ends group is dropped.
TEST(DocumentStyles, ReplaceKeepsOnlyTheGroupsOfTheNewValues) {
  CKVDocument document;
  document.AddStyle(Style(u"Normal", CKVStyle::kLine | CKVStyle::kLineEnds | CKVStyle::kFill), false);
  CKVStyle values(u"Normal", CKVStyle::kLine | CKVStyle::kFill);
  values.line.weight.SetInt(3);
  document.ReplaceStyle(&values, 0, true);
  const CKVStyle* style = document.GetStyles().GetAt(0);
  EXPECT_EQ(style->GetFlags(), CKVStyle::kLine | CKVStyle::kFill);
  EXPECT_FALSE(style->HasGroup(CKVStyle::kLineEnds));
  EXPECT_EQ(style->line.weight.GetInt(), 3);
}

// The style enables fill and text block only, but its character font is stored and read back too:
// the flags do not limit what goes into the archive.
TEST(StyleList, StoresItsStylesAndReadsThemBack) {
  CKVStyleList list;
  auto style = Style(u"Note", CKVStyle::kFill | CKVStyle::kTextBlock);
  style->fill.color.SetColor(KV_COLOR(0x10123456));
  style->textBlock.m_tabs.push_back(std::make_unique<CKVTabStop>());
  style->textBlock.m_tabs[0]->m_pos.SetFloat(40.0f);
  style->character.m_font.SetLong(3);
  list.Append(std::move(style));
  list.Append(Style(u"Unused"));
  list.SetCurrentIndex(1);
  // Clearing first gives a known start, so "Note" is the only style marked as used.
  list.ClearUsedFlags();
  list.GetAt(0)->SetUsed(true);

  for (bool usedOnly : {false, true}) {
    auto bytes = StoreToBytes([&](CKVBinArch& a) { list.Serialize(a, usedOnly); });
    CKVStyleList loaded;
    // Loading passes false in both rounds; the number of styles comes from the bytes.
    ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { loaded.Serialize(a, false); }));
    ASSERT_EQ(loaded.GetCount(), usedOnly ? 1 : 2);
    const CKVStyle* note = loaded.GetAt(0);
    EXPECT_EQ(note->GetName(), u"Note");
    EXPECT_EQ(note->GetFlags(), CKVStyle::kFill | CKVStyle::kTextBlock);
    EXPECT_EQ(note->fill.color.GetColor().GetWord(), 0x10123456u);
    ASSERT_EQ(note->textBlock.m_tabs.size(), 1u);
    EXPECT_FLOAT_EQ(note->textBlock.m_tabs[0]->m_pos.GetFloat(), 40.0f);
    // The stored index 1 fits the full list of two. With used styles only, a single style is
    // loaded, 1 points past it and becomes -1.
    EXPECT_EQ(loaded.GetCurrentIndex(), usedOnly ? -1 : 1);  // an index past the list is none

    // The pair 3 to 8 takes effect only once the face flag is set. The remap then reaches the font
    // cell even though this style does not enable the character group.
    KVIndexRemapList remap;
    remap.facePairs = {{3, 8}};
    loaded.RemapFaces(remap);  // no face flag: nothing moves
    EXPECT_EQ(loaded.GetAt(0)->character.m_font.GetLong(), 3);
    remap.flags = KVIndexRemapList::kFacePairs;
    loaded.RemapFaces(remap);
    EXPECT_EQ(loaded.GetAt(0)->character.m_font.GetLong(), 8);
  }
}

// A count that the data cannot back must end in a failed load. The three values are the largest
// signed number, one that is -1 when read as signed, and 400, which looks plausible but is far
// more than the one style stored.
TEST(StyleList, DamagedCountsGiveTheReadError) {
  auto bytes = StoreToBytes([](CKVBinArch& a) {
    CKVStyleList list;
    list.Append(Style(u"Note"));
    a.BeginSection(9);
    list.Serialize(a, false);
    a.EndSection();
  });
  for (uint32_t count : {0x7FFFFFFFu, 0xFFFFFFFFu, 400u}) {
    auto damaged = bytes;
    // Overwrites the four bytes of the count, low byte first. The offset depends on the section
    // header and on what the list writes before its count, so a change to either has to move it.
    for (int i = 0; i < 4; ++i) damaged[13 + i] = static_cast<uint8_t>(count >> (8 * i));
    CKVStyleList list;
    EXPECT_FALSE(LoadFromBytes(damaged, [&](CKVBinArch& a) {
      ASSERT_TRUE(a.BeginSection(9));
      list.Serialize(a, false);
      a.EndSection();
    })) << count;
  }
}

}  // namespace
