/*
 * Tests a book that hands out integer ids for hyperlinks and shares one id between equal links. A
 * plain description struct goes in through the small helpers below, and the book gives back an id
 * that later finds the link, marks it used or maps it during a merge. Id 0 stands for no link, and
 * freed ids are reused. The storage tests write a book to bytes and read it into another one, then
 * edit those bytes to see that reading reports failure.
 */
#include "model/cells/hyperlink.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/document/document.h"
#include "model/cells/index_remap.h"
#include "tests/support/memory_archive.h"

namespace {

KVHyperlinkDesc Address(const std::u16string& text) {
  return {kLinkAddress, text, false, 0, 0};
}
KVHyperlinkDesc File(const std::u16string& path, bool local, int32_t page = -1,
                     int32_t shape = -1) {
  return {kLinkFile, path, local, page, shape};
}
KVHyperlinkDesc Page(int32_t page, int32_t shape) { return {kLinkPage, u"", false, page, shape}; }

TEST(HyperlinkBook, EqualLinksAreSharedAndDifferingOnesAreNot) {
  CKVHyperlinkBook book;
  const int32_t site = book.AddLink(Address(u"https://example.org"));
  // An equal link is found instead of added, so the id comes back unchanged and the count stays at
  // 1.
  EXPECT_EQ(book.AddLink(Address(u"https://example.org")), site);
  EXPECT_EQ(book.GetCount(), 1);

  const int32_t local = book.AddLink(File(u"plans.kvd", true));
  // Only the local flag differs from the link above, and that is enough to make a separate link.
  const int32_t remote = book.AddLink(File(u"plans.kvd", false));
  EXPECT_NE(local, remote);
  EXPECT_NE(book.AddLink(Address(u"HTTPS://example.org")), site);  // case-sensitive
  // Whichever of the two calls runs first adds the link and the other finds it, so the order of
  // evaluation does not matter.
  EXPECT_EQ(book.AddLink(Page(4, 9)), book.AddLink(Page(4, 9)));
  EXPECT_NE(book.AddLink(Page(4, 9)), book.AddLink(Page(4, 10)));
  EXPECT_EQ(book.FindEqualLink(File(u"plans.kvd", false)), remote);
  EXPECT_EQ(book.FindEqualLink(Address(u"nowhere")), 0);
}

TEST(HyperlinkBook, LookupsOfZeroMissingIdsAndBadIndexesGiveNull) {
  CKVHyperlinkBook book;
  book.AddLink(Address(u"a"));
  EXPECT_EQ(book.FindLink(0), nullptr);
  // Ids start at 1 and indexes at 0: with one link, id 1 and index 0 exist while id 2 and index 1
  // do not.
  EXPECT_EQ(book.FindLink(2), nullptr);
  EXPECT_NE(book.FindLink(1), nullptr);
  EXPECT_EQ(book.GetLinkAt(-1), nullptr);
  EXPECT_EQ(book.GetLinkAt(1), nullptr);
  EXPECT_EQ(book.MarkUsed(5), nullptr);
}

TEST(HyperlinkBook, LoadingAnIdAlreadyPresentKeepsTheFirstAndRaisesTheIdCounter) {
  CKVHyperlinkBook book;
  EXPECT_TRUE(book.AddLinkWithId(7, Address(u"first")));
  EXPECT_FALSE(book.AddLinkWithId(7, Address(u"second")));
  EXPECT_FALSE(book.AddLinkWithId(0, Address(u"no id")));
  EXPECT_FALSE(book.AddLinkWithId(-3, Address(u"negative")));
  EXPECT_EQ(book.FindLink(7)->GetAddress(), u"first");
  // Loading id 7 raised the counter, so the next new link gets 8 and cannot collide with a loaded
  // id.
  EXPECT_EQ(book.AddLink(Address(u"next")), 8);
}

TEST(HyperlinkBook, RemoveUnusedFreesTheIdsOfTheLinksItDeletes) {
  CKVHyperlinkBook book;
  const int32_t a = book.AddLink(Address(u"a"));
  const int32_t b = book.AddLink(Address(u"b"));
  const int32_t c = book.AddLink(Address(u"c"));
  book.ClearUsedFlags();
  book.MarkUsed(a);
  book.MarkUsed(c);
  EXPECT_EQ(book.CountUsed(), 2);
  // The result is the number of links kept, a and c, not the one that was deleted.
  EXPECT_EQ(book.RemoveUnused(), 2);
  EXPECT_EQ(book.FindLink(b), nullptr);
  EXPECT_EQ(book.AddLink(Address(u"d")), b);

  // Marking from a set clears the other flags first: a was marked above and is unused afterwards.
  book.MarkUsedFromSet({c});
  EXPECT_FALSE(book.FindLink(a)->IsUsed());
  EXPECT_TRUE(book.FindLink(c)->IsUsed());
  book.RemoveAll();
  EXPECT_EQ(book.GetCount(), 0);
  EXPECT_EQ(book.AddLink(Address(u"e")), b);  // the released ids come back, last first
}

TEST(HyperlinkBook, MergeIntoAnEmptyBookKeepsIdsAndIntoAFullOneRecordsChangedIds) {
  CKVHyperlinkBook source;
  source.AddLinkWithId(3, Address(u"shared"));
  source.AddLinkWithId(5, Address(u"only there"));

  CKVHyperlinkBook empty;
  KVIndexRemapList remap;
  // An empty book can take the ids 3 and 5 as they are, so no pair is recorded and the flags stay
  // 0.
  empty.MergeFrom(source, &remap);
  EXPECT_EQ(empty.FindLink(3)->GetAddress(), u"shared");
  EXPECT_EQ(empty.FindLink(5)->GetAddress(), u"only there");
  EXPECT_EQ(remap.flags, 0);

  CKVHyperlinkBook target;
  target.AddLink(Address(u"shared"));   // id 1
  target.AddLink(Address(u"another"));  // id 2
  target.AddLink(Address(u"third"));    // id 3
  target.MergeFrom(source, &remap);
  EXPECT_EQ(remap.flags, KVIndexRemapList::kLinkPairs);
  // The shared link 3 is matched to the target's equal link 1. Link 5 has no equal there and takes
  // the target's next id, 4, although 5 is free.
  const KVIndexRemapList::Pairs expected = {{3, 1}, {5, 4}};
  EXPECT_EQ(remap.linkPairs, expected);
  EXPECT_EQ(KVIndexRemapList::Map(remap.linkPairs, 5), 4);
  // An id without a pair maps to itself, so callers can pass ids that the merge did not change.
  EXPECT_EQ(KVIndexRemapList::Map(remap.linkPairs, 9), 9);
}

TEST(HyperLink, TargetsAndTheScriptView) {
  CKVHyperLink link(1);
  // The length cuts the text after 26 characters, which drops "?x"; a length of -1 takes the whole
  // text.
  link.SetTextTargetN(u"mailto:someone@example.org?x", 26);
  EXPECT_EQ(link.GetKind(), kLinkAddress);
  EXPECT_EQ(link.GetAddress(), u"mailto:someone@example.org");
  link.SetTextTargetN(u"www.example.org", -1);
  EXPECT_EQ(link.GetTargetText(nullptr), u"www.example.org");

  link.SetTextTarget(u"/plans/site.kvd", true, 2, 8);
  EXPECT_TRUE(link.IsLocalPath());
  EXPECT_EQ(link.GetScriptPageId(), 0);  // ids show for page links only

  // A page target replaces the file target and clears its path.
  link.SetPageTarget(2, 8);
  EXPECT_EQ(link.GetAddress(), u"");
  EXPECT_EQ(link.GetScriptPageId(), 2);
  EXPECT_EQ(link.GetScriptShapeId(), 8);
  EXPECT_EQ(link.GetTargetText(nullptr), u"");  // no owner
  CKVDocument document;
  EXPECT_EQ(link.GetTargetText(&document), u"");  // no such page

  link.Reset();
  EXPECT_EQ(link.GetKind(), kLinkNone);
  EXPECT_TRUE(link.Equals(KVHyperlinkDesc{}));
}

TEST(HyperlinkBook, StoresItsLinksAndReadsThemBack) {
  CKVHyperlinkBook book;
  book.AddLink(File(u"C:\\plans\\site.kvd", true, 3, 12));
  book.AddLink(Address(u"https://example.org/a"));
  book.AddLink(Page(6, -1));
  book.ClearUsedFlags();
  book.MarkUsed(2);

  for (bool usedOnly : {false, true}) {
    auto bytes = StoreToBytes([&](CKVBinArch& a) { book.Serialize(a, usedOnly); });
    CKVHyperlinkBook loaded;
    loaded.AddLink(Address(u"replaced on load"));
    ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { loaded.Serialize(a, false); }));
    ASSERT_EQ(loaded.GetCount(), usedOnly ? 1 : 3) << usedOnly;
    EXPECT_EQ(loaded.FindLink(2)->GetAddress(), u"https://example.org/a");
    if (!usedOnly) {
      EXPECT_TRUE(loaded.FindLink(1)->Equals(*book.FindLink(1)));
      EXPECT_TRUE(loaded.FindLink(3)->Equals(*book.FindLink(3)));
    }
    // The id counter is stored with the links. Even when only link 2 was written, the next id is 4
    // and the gaps at 1 and 3 are not filled.
    EXPECT_EQ(loaded.AddLink(Address(u"new")), 4);
  }
}

TEST(HyperlinkBook, DamagedTablesGiveTheReadError) {
  auto good = StoreToBytes([](CKVBinArch& a) {
    CKVHyperlinkBook book;
    book.AddLink(Address(u"x"));
    a.BeginSection(8);
    book.Serialize(a, false);
    a.EndSection();
  });
  auto setInt = [](std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    // Writes the value low byte first, so 0x80000000 becomes 00 00 00 80.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  constexpr size_t kCountAt = 13 + 4 + 1;  // after the header, the id counter and the flag
  // Each copy is damaged in one place only, so a failure to read points to that one edit.
  std::vector<std::vector<uint8_t>> damaged(4, good);
  setInt(damaged[0], kCountAt, 0x0FFFFFFF);
  // Read as a signed 32-bit number this count is -1; the one above is positive but far beyond the
  // data present.
  setInt(damaged[1], kCountAt, 0xFFFFFFFF);
  setInt(damaged[2], 13, 0x80000000);  // a negative id counter
  setInt(damaged[3], 1, static_cast<uint32_t>(good.size() - 3));  // the section cut short
  for (size_t i = 0; i < damaged.size(); ++i) {
    CKVHyperlinkBook book;
    EXPECT_FALSE(LoadFromBytes(damaged[i], [&](CKVBinArch& a) {
      // A failed ASSERT leaves only this lambda but still fails the test, so the section has to
      // open even in the damaged copies and the error has to come from what follows.
      ASSERT_TRUE(a.BeginSection(8));
      book.Serialize(a, false);
      a.EndSection();
    })) << i;
  }
  // The unedited bytes must load, which shows that the failures above come from the edits.
  CKVHyperlinkBook book;
  EXPECT_TRUE(LoadFromBytes(good, [&](CKVBinArch& a) {
    ASSERT_TRUE(a.BeginSection(8));
    book.Serialize(a, false);
    a.EndSection();
  }));
  EXPECT_EQ(book.GetCount(), 1);
}

}  // namespace
