/*
 * Checks how the hyperlink table of a presentation is read and how its entries get their ids. The
 * builders at the top make typed strings, links of six values and the blob around them. The first
 * tests read such blobs directly, the last one reads them out of a complete property set stream.
 * In between, PptReadExObjList fills ids into a table that must already have its entries.
 */
#include <gtest/gtest.h>

#include "formats/powerpoint/import/document/ppt_hyperlinks.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "formats/powerpoint/records/ppt_property_set.h"
#include "tests/formats/powerpoint/import/ppt_test_bytes.h"

namespace {

// The length counts UTF-16 units with the closing zero. An odd count gets two more bytes to end on
// a 4-byte boundary: "ab" is 3 units or 6 bytes, padded to 8.
PptBytes PptWideString(const std::u16string& text) {
  PptBytes out = PptLe32({31, static_cast<uint32_t>(text.size() + 1)});
  const PptBytes units = PptUtf16Body(text + u'\0');
  out.insert(out.end(), units.begin(), units.end());
  if ((text.size() + 1) % 2 == 1) out.insert(out.end(), {0, 0});
  return out;
}

// A link is six typed values: four numbers, with the hash 7 first and the info 5 last, then target
// and location. hashType lets a case give the first number a wrong type.
PptBytes PptLink(uint32_t hashType, const std::u16string& target, const std::u16string& location) {
  return PptJoin({PptLe32({hashType, 7, 3, 1, 3, 0, 3, 5}), PptWideString(target), PptWideString(location)});
}

// The size covers the 4-byte count as well as the links. The count is in values, six to a link, so
// two links state 12.
PptBytes PptBlob(uint32_t count, std::initializer_list<PptBytes> links) {
  const PptBytes body = PptJoin(links);
  return PptJoin({PptLe32({0x41, static_cast<uint32_t>(body.size() + 4), count}), body});
}

TEST(PptHyperlinksTest, BlobCountsAndTypes) {
  struct Case {
    const char* name;
    PptBytes blob;
    size_t links;
  };
  // A count that is not a multiple of six loses the whole table, while a bad type in the second
  // link keeps the first. 0xFFFFFFFC is a multiple of six, so it passes that test and the end of
  // the bytes has to stop the reading after one link.
  const Case cases[] = {
      {"two links", PptBlob(12, {PptLink(3, u"http://a.example/", u""), PptLink(3, u"b.ppt", u"Slide 2")}), 2},
      {"count not a multiple of six", PptBlob(13, {PptLink(3, u"x", u""), PptLink(3, u"y", u"")}), 0},
      {"second hash of VT_I2", PptBlob(12, {PptLink(3, u"x", u""), PptLink(2, u"y", u"")}), 1},
      {"not a blob", PptJoin({PptLe32({0x1E, 0, 6}), PptLink(3, u"x", u"")}), 0},
      {"count beyond the bytes", PptBlob(0xFFFFFFFC, {PptLink(3, u"x", u"")}), 1},
  };
  for (const Case& c : cases) {
    CPptStream stream(c.blob);
    std::vector<PptHyperlink> table;
    PptReadHyperlinkBlob(stream, table);
    EXPECT_EQ(table.size(), c.links) << c.name;
    EXPECT_EQ(stream.Tell(), 0u) << c.name;
  }
  CPptStream stream(PptBlob(12, {PptLink(3, u"http://a.example/", u""), PptLink(3, u"b.ppt", u"Slide 2")}));
  std::vector<PptHyperlink> table;
  PptReadHyperlinkBlob(stream, table);
  ASSERT_EQ(table.size(), 2u);
  // "http://a.example/" has 18 units with its zero: no padding; "b.ppt" 6, "Slide 2" 8.
  EXPECT_EQ(table[0].target, u"http://a.example/");
  EXPECT_EQ(table[1].target, u"b.ppt");
  EXPECT_EQ(table[1].location, u"Slide 2");
  EXPECT_EQ(table[1].hash, 7u);
  EXPECT_EQ(table[1].info, 5u);
}

TEST(PptHyperlinksTest, OddWideTargetIsPaddedBeforeTheLocation) {
  // If the two padding bytes after "ab" were not skipped, the type of the location would be read
  // two bytes too early.
  CPptStream stream(PptBlob(6, {PptLink(3, u"ab", u"loc")}));
  std::vector<PptHyperlink> table;
  PptReadHyperlinkBlob(stream, table);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].target, u"ab");
  EXPECT_EQ(table[0].location, u"loc");
}

TEST(PptHyperlinksTest, ExObjListGivesIdsInOrder) {
  const PptBytes hyperlink7 = PptContainer(kPptExHyperlink, {PptAtom(kPptExHyperlinkAtom, PptLe32({7})),
                                                             PptAtom(kPptCString, PptUtf16Body(u"t"))});
  const PptBytes hyperlink9 = PptContainer(kPptExHyperlink, {PptAtom(kPptExHyperlinkAtom, PptLe32({9}))});
  // The records 1034 and 4044 in front are not hyperlinks and must not use up a place in the
  // table.
  const PptBytes list = PptContainer(kPptExObjList, {PptAtom(1034, PptLe32({2})), PptContainer(4044, {PptAtom(4035, PptBytes(24))}),
                                                     hyperlink7, hyperlink9});
  struct Case {
    size_t entries;
    std::vector<uint32_t> ids;
  };
  // Ids are dealt out by position: a third entry without a record keeps 0, and a second record
  // without an entry is dropped.
  const Case cases[] = {{2, {7, 9}}, {3, {7, 9, 0}}, {1, {7}}};
  for (const Case& c : cases) {
    CPptStream stream(list);
    stream.Seek(8);
    std::vector<PptHyperlink> table(c.entries);
    PptReadExObjList(stream, static_cast<uint32_t>(list.size()), table);
    std::vector<uint32_t> ids;
    for (const PptHyperlink& link : table) ids.push_back(link.id);
    EXPECT_EQ(ids, c.ids) << c.entries;
  }
}

// A document summary information stream as a writer makes it: the user-defined section names
// "_PID_HLINKS" as property 3, given `blob`.
std::vector<uint8_t> PptSummaryWithLinks(const PptBytes& blob, bool userSection) {
  CPptStream stream;
  CPptPropertySet set(stream);
  set.AddSection(CPptPropertySection(kPptDocSummaryFormatId));
  if (userSection) {
    CPptPropertySection user(kPptUserDefinedFormatId);
    CPptPropertyDictionary names;
    // The name is what marks property 3 as the link table, so the number here and in SetProperty
    // must agree.
    names.SetName(3, u"_PID_HLINKS");
    user.WriteDictionary(names);
    user.SetProperty(3, blob);
    set.AddSection(user);
  }
  set.WriteToStream();
  return stream.TakeBytes();
}

TEST(PptHyperlinksTest, TableComesFromTheUserDefinedSection) {
  const PptBytes blob = PptBlob(12, {PptLink(3, u"http://a.example/", u""), PptLink(3, u"b.ppt", u"Slide 2")});
  struct Case {
    const char* name;
    std::vector<uint8_t> stream;
    size_t links;
  };
  // Losing the last 20 bytes is expected to cost the whole table, whereas a bad type inside an
  // intact blob still leaves the links before it.
  std::vector<uint8_t> cut = PptSummaryWithLinks(blob, true);
  cut.resize(cut.size() - 20);
  const Case cases[] = {
      {"with the section", PptSummaryWithLinks(blob, true), 2},
      {"without a user-defined section", PptSummaryWithLinks(blob, false), 0},
      {"cut short", cut, 0},
      {"empty", {}, 0},
  };
  for (const Case& c : cases) {
    CPptStream stream(c.stream);
    std::vector<PptHyperlink> table;
    PptReadHyperlinkTable(stream, table);
    EXPECT_EQ(table.size(), c.links) << c.name;
  }
}

}  // namespace
