/*
 * Checks the lowest layer of the import on hand-built bytes: record headers, the bounded walk over
 * children, searching, text atoms, property strings, pattern bitmaps and the header index. Each
 * record is an 8-byte header followed by its body, and the expected offsets follow from adding
 * these up. Much of the checking concerns the stream position after a call, since callers go on
 * reading from there, and the output values that a failed read must leave alone.
 */
#include <gtest/gtest.h>

#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/import/records/ppt_record_index.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "tests/formats/powerpoint/import/ppt_test_bytes.h"

namespace {

// The low four bits of the first word are the version and the upper twelve the instance, so 0x1233
// splits into 3 and 0x123. The first atom takes 8 + 2 bytes, which puts the second at 10, and its
// end is 10 + 8 + 1 = 19.
TEST(PptRecordTest, HeaderSplitsTheFirstWordAndKeepsItsOffset) {
  const PptBytes bytes = PptJoin({PptAtom(1, {1, 2}), PptRecord(0xF00B, 0x123, 3, {9})});
  CPptStream stream(bytes);
  stream.Seek(10);
  PptRecordHeader header;
  ASSERT_TRUE(PptReadRecordHeader(stream, header));
  EXPECT_EQ(header.offset, 10u);
  EXPECT_EQ(header.version, 3);
  EXPECT_EQ(header.instance, 0x123);
  EXPECT_EQ(header.type, 0xF00B);
  EXPECT_EQ(header.length, 1u);
  EXPECT_EQ(header.End(), 19u);
}

TEST(PptRecordTest, ChildWalkEndsAtFaultyChildren) {
  // A child longer than its parent, a length that would wrap 32 bits, and a header cut short
  // each end the walk instead of being read.
  struct Case {
    const char* name;
    PptBytes bytes;
    size_t children;
  };
  PptBytes wrapping = PptAtom(2, {0, 0});
  // Sets the length field to 0xFFFFFFFF. The record starts at 9, so in 32 bits its end would be 9
  // + 8 + 0xFFFFFFFF = 16, which seems to fit below the bound of 19.
  wrapping[4] = wrapping[5] = wrapping[6] = wrapping[7] = 0xFF;
  const Case cases[] = {
      {"two sound atoms", PptJoin({PptAtom(1, {1}), PptAtom(2, {2, 3})}), 2},
      {"past the parent", PptJoin({PptAtom(1, {1}), PptRecord(2, 0, 0, PptBytes(4)), }), 1},
      {"wrapping length", PptJoin({PptAtom(1, {1}), wrapping}), 1},
      {"cut header", PptJoin({PptAtom(1, {1}), PptBytes{1, 2, 3}}), 1},
  };
  for (const Case& c : cases) {
    PptBytes bytes = c.bytes;
    uint64_t end = bytes.size();
    // The child's bytes are all in the stream, but it ends at 21 and the parent now at 19, so the
    // bound alone has to stop the walk.
    if (std::string(c.name) == "past the parent") end -= 2;
    CPptStream stream(bytes);
    PptRecordHeader header;
    size_t seen = 0;
    while (PptNextChild(stream, end, header)) {
      ++seen;
      stream.Seek(static_cast<int64_t>(header.End()));
    }
    EXPECT_EQ(seen, c.children) << c.name;
  }
}

// The records start at 0, 9, 18 and 27. Skipping one match of type 7 leads to 18, and the stream
// then stands on the header found, ready to be read again. A failed search puts the stream back
// where it began.
TEST(PptRecordTest, FindRecordHonoursBoundAndSkip) {
  const PptBytes bytes = PptJoin({PptAtom(5, {1}), PptAtom(7, {2}), PptAtom(7, {3}), PptAtom(9)});
  CPptStream stream(bytes);
  PptRecordHeader found;
  found.type = 7;
  ASSERT_TRUE(PptFindRecord(stream, 7, static_cast<uint32_t>(bytes.size()), &found, 1));
  EXPECT_EQ(found.offset, 18u);
  EXPECT_EQ(stream.Tell(), 18u);

  stream.Seek(0);
  EXPECT_FALSE(PptFindRecord(stream, 9, 27, nullptr));  // only after the bound
  EXPECT_EQ(stream.Tell(), 0u);
  // The bound of 200 lies past the stream's end, and skipping both matches leaves none, so the
  // search must stop by itself.
  EXPECT_FALSE(PptFindRecord(stream, 7, 200, nullptr, 2));
  EXPECT_EQ(stream.Tell(), 0u);
}

// Byte text widens each byte to one character, so 0xE9 becomes U+00E9. A record that is not text
// gives false and leaves the stream at its header.
TEST(PptRecordTest, TextAtomsOfEachKind) {
  const PptBytes bytes =
      PptJoin({PptAtom(kPptTextCharsAtom, PptUtf16Body(u"A\u00e9")), PptAtom(kPptTextBytesAtom, {'h', 0xE9}),
               PptAtom(kPptTextBytesAtom), PptAtom(kPptStyleTextPropAtom, {0, 0}),
               PptRecord(kPptCString, 0, 0, PptBytes{'x'})});
  CPptStream stream(bytes);
  std::u16string text;
  ASSERT_TRUE(PptReadTextAtom(stream, text));
  EXPECT_EQ(text, u"A\u00e9");
  ASSERT_TRUE(PptReadTextAtom(stream, text));
  EXPECT_EQ(text, u"h\u00e9");
  ASSERT_TRUE(PptReadTextAtom(stream, text));  // empty: unchanged
  EXPECT_EQ(text, u"h\u00e9");
  const uint32_t style = stream.Tell();
  EXPECT_FALSE(PptReadTextAtom(stream, text));
  EXPECT_EQ(stream.Tell(), style);
  // A header read by the caller, then the rewind.
  PptRecordHeader header;
  PptReadRecordHeader(stream, header);
  // Stands 8 bytes into the CString record, just after its header. The last argument makes the
  // reader step back over those 8 bytes first.
  stream.Seek(static_cast<int64_t>(header.End()) + 8);
  ASSERT_TRUE(PptReadTextAtom(stream, text, true));  // one byte: no whole character
  EXPECT_EQ(text, u"h\u00e9");
  EXPECT_EQ(stream.Tell(), bytes.size());
}

// The patched length is 0x7F0000F0, about 2 GB. It has to be checked against the stream before any
// buffer is sized from it, and the failure leaves both text and position unchanged.
TEST(PptRecordTest, TextAtomLongerThanTheStreamAllocatesNothing) {
  PptBytes bytes = PptAtom(kPptTextCharsAtom, PptUtf16Body(u"ab"));
  bytes[4] = 0xF0;
  bytes[7] = 0x7F;
  CPptStream stream(bytes);
  std::u16string text = u"kept";
  EXPECT_FALSE(PptReadTextAtom(stream, text));
  EXPECT_EQ(text, u"kept");
  EXPECT_EQ(stream.Tell(), 0u);
}

// Type 0 means that the type is read from the stream; a given type means that the data starts with
// the count. Counts include the ending zero and are in characters, so three wide ones take 6 bytes
// and end at 14, padded to 16. Without a zero inside the count the call succeeds but keeps the old
// text. A refused string leaves the stream just after type and count.
TEST(PptRecordTest, PropertyStrings) {
  struct Case {
    const char* name;
    PptBytes bytes;
    uint32_t type;
    bool succeeds;
    std::u16string text;
    uint32_t endsAt;
  };
  const Case cases[] = {
      {"wide with only the zero", PptJoin({PptLe32({31, 1}), PptLe16({0})}), 0, true, u"", 12},
      {"wide odd count pads", PptJoin({PptLe32({31, 3}), PptLe16({'a', 'b', 0})}), 0, true, u"ab", 16},
      {"narrow pads to four", PptJoin({PptLe32({30, 3}), PptBytes{'h', 'i', 0, 9}}), 0, true, u"hi", 12},
      {"given type", PptJoin({PptLe32({2}), PptBytes{'q', 0, 7, 7}}), 0x101E, true, u"q", 8},
      {"no terminating zero", PptJoin({PptLe32({30, 2}), PptBytes{'h', 'i', 0, 0}}), 0, true, u"old", 12},
      {"count zero", PptLe32({30, 0}), 0, false, u"old", 8},
      {"other type", PptLe32({3, 5}), 0, false, u"old", 8},
      {"count past the stream", PptJoin({PptLe32({31, 0x40000000}), PptLe16({'a', 0})}), 0, false, u"old", 8},
  };
  for (const Case& c : cases) {
    CPptStream stream(c.bytes);
    std::u16string text = u"old";
    EXPECT_EQ(PptReadPropertyString(stream, text, c.type, true), c.succeeds) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(stream.Tell(), c.endsAt) << c.name;
  }
}

// An 8 by 8 bitmap with one bit per pixel: 16 id bytes and a tag, a 40-byte info header, two
// palette colours, then eight rows padded to 4 bytes each. That makes 17 + 40 + 8 + 32 = 97 bytes,
// plus any extra ones.
PptBytes PptPatternBlip(uint32_t extra) {
  PptBytes body(17, 0);
  body[16] = 0xFF;  // tag
  const PptBytes info = PptJoin({PptLe32({40, 8, 8}), PptLe16({1, 1}), PptLe32({0, 32, 0, 0, 2, 0})});
  body.insert(body.end(), info.begin(), info.end());
  const PptBytes palette = PptLe32({0x000000, 0xFFFFFF});
  body.insert(body.end(), palette.begin(), palette.end());
  for (uint8_t i = 0; i < 32 + extra; ++i) body.push_back(i);
  return PptRecord(0xF01F, 0x7A8, 0, body);
}

TEST(PptRecordTest, PatternBitsNeedTheExactSize) {
  PptBytes bytes = PptPatternBlip(0);
  CPptStream stream(bytes);
  std::array<uint8_t, 32> bits{};
  ASSERT_TRUE(PptReadPatternBits(stream, bits));
  EXPECT_EQ(bits[0], 0);
  EXPECT_EQ(bits[31], 31);

  bytes = PptPatternBlip(1);
  CPptStream longer(bytes);
  EXPECT_FALSE(PptReadPatternBits(longer, bits));
  bytes = PptPatternBlip(0);
  // Two ids would call for 16 more bytes, 113 in all, while the body still has 97.
  bytes[0] = 0x90;  // instance 0x7A9 (two ids) with one: the sizes no longer add up
  CPptStream twoIds(bytes);
  EXPECT_FALSE(PptReadPatternBits(twoIds, bits));
}

TEST(PptRecordIndexTest, WalksAcrossManyHeadersBothWays) {
  PptBytes bytes;
  for (uint32_t i = 0; i < 130; ++i) {
    const PptBytes atom = PptAtom(static_cast<uint16_t>(i % 3 == 0 ? 3 : 4), {static_cast<uint8_t>(i)});
    bytes.insert(bytes.end(), atom.begin(), atom.end());
  }
  CPptStream stream(bytes);
  CPptRecordIndex index;
  index.Build(stream, false, static_cast<uint32_t>(bytes.size()));
  ASSERT_EQ(index.Size(), 130u);
  EXPECT_EQ(stream.Tell(), 0u);
  const PptRecordHeader* header = index.First();
  for (int i = 0; i < 64; ++i) header = index.Next();
  EXPECT_EQ(header->offset, 64u * 9);
  EXPECT_EQ(index.Previous()->offset, 63u * 9);
  EXPECT_EQ(index.Last()->offset, 129u * 9);
  EXPECT_EQ(index.Next(), nullptr);

  size_t threes = 0;
  // Find without the second argument starts from the first header wherever the cursor is, here
  // past the end; with true it goes on after the cursor. Type 3 sits at every third atom of 9
  // bytes, hence the multiples of 27.
  for (const PptRecordHeader* found = index.Find(3); found != nullptr; found = index.Find(3, true)) {
    EXPECT_EQ(found->offset % 27, 0u);
    ++threes;
  }
  EXPECT_EQ(threes, 44u);
  index.Find(4);
  EXPECT_EQ(index.Find(77, true), nullptr);
  // The first type 4 is the second atom, so one step back from it gives offset 0. Had the failed
  // search moved the cursor, the result would differ.
  EXPECT_EQ(index.Previous()->offset, 0u);  // the cursor stayed on the first 4
}

// With an end of 0, Build takes the container at the stream's position as its bound, so the atom
// after the container stays out.
TEST(PptRecordIndexTest, ContainerModeIndexesChildrenOnly) {
  const PptBytes bytes = PptJoin({PptContainer(1000, {PptAtom(1001, {1}), PptAtom(4080)}), PptAtom(9)});
  CPptStream stream(bytes);
  CPptRecordIndex index;
  index.Build(stream, false, 0);
  ASSERT_EQ(index.Size(), 2u);
  EXPECT_EQ(index.First()->type, 1001);
  EXPECT_EQ(stream.Tell(), 0u);

  stream.Seek(8);  // an atom
  // Building again drops the earlier entries, and an atom has no children to put in their place.
  index.Build(stream, false, 0);
  EXPECT_EQ(index.Size(), 0u);
  EXPECT_EQ(index.First(), nullptr);
}

}  // namespace
