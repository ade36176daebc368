/*
 * Checks the version-1 record writer and reader against bytes put together by hand in the builders
 * header. Most tests write a filled record and compare the bytes, or read built bytes and write
 * them again, so that a field lost or moved on either side shows up. The order runs from single
 * cells through placed records, geometry, objects and text to whole documents, then damaged input,
 * template tails and libraries. Version and sub-version are set on the archive before a reader or
 * writer is made, since the layout depends on them.
 */
#include "storage/version1_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "storage/bin_arch.h"
#include "tests/storage/version1_byte_builders.h"
#include "tests/support/memory_archive.h"

namespace {

// Returns the bytes that the callback writes through a fresh archive. The version matters to the
// result: a placed record gets its trailer at 37 but not at 35.
Bytes WriteV1(const std::function<void(KV1xRecordWriter&)>& write, int32_t version = 37) {
  return StoreToBytes([&](CKVBinArch& archive) {
    archive.SetVersion(version);
    KV1xRecordWriter writer(archive);
    write(writer);
  });
}

// false when the read raised the archive's read error.
bool ReadV1(const Bytes& bytes, const std::function<void(KV1xRecordReader&)>& read, int32_t version = 37,
            int32_t subVersion = 0) {
  return LoadFromBytes(bytes, [&](CKVBinArch& archive) {
    archive.SetVersion(version);
    archive.SetSubVersion(subVersion);
    KV1xRecordReader reader(archive);
    read(reader);
  });
}

// Widens one char at a time, which is right for ASCII only.
std::u16string U16(const char* ascii) { return std::u16string(ascii, ascii + std::strlen(ascii)); }

TEST(Version1Records, CellsAreTheValueThenTheDescriptorThenTheFormulaText) {
  struct CellCase {
    const char* name;
    std::function<void(KV1xRecordWriter&)> write;
    Bytes expected;
  };
  // The lowest bit of the descriptor decides whether text follows: 0x11 and 0x81 carry it, 2 and 4
  // do not, so "ignored" is not written. "Width*2" with 0x11 takes 8 bytes of value, 1 of
  // descriptor, 4 of length and 7 of text, 20 in all.
  const CellCase cases[] = {
      {"plain double", [](KV1xRecordWriter& w) { w.WriteCell(KV1xDoubleCell{2.5, {4, {}}}); }, V1Double(2.5)},
      {"double with formula",
       [](KV1xRecordWriter& w) { w.WriteCell(KV1xDoubleCell{3.0, {0x11, U16("Width*2")}}); },
       V1Double(3.0, 0x11, "Width*2")},
      {"generated scale formula has no text",
       [](KV1xRecordWriter& w) { w.WriteCell(KV1xDoubleCell{1.0, {2, U16("ignored")}}); }, V1Double(1.0, 2)},
      {"arc C cell 0x81 carries text", [](KV1xRecordWriter& w) { w.WriteCell(KV1xDoubleCell{0.5, {0x81, U16("A")}}); },
       V1Double(0.5, 0x81, "A")},
      {"byte", [](KV1xRecordWriter& w) { w.WriteCell(KV1xByteCell{7, {4, {}}}); }, V1Byte(7)},
      {"int", [](KV1xRecordWriter& w) { w.WriteCell(KV1xIntCell{-2, {4, {}}}); }, V1Int(-2)},
      {"string", [](KV1xRecordWriter& w) { w.WriteCell(KV1xStringCell{U16("Go"), {4, {}}}); },
       Concat({AnsiString("Go"), Bytes{4}})},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WriteV1(c.write), c.expected);
  }
  KV1xDoubleCell read;
  ASSERT_TRUE(ReadV1(V1Double(3.0, 0x11, "Width*2"), [&](KV1xRecordReader& r) { r.ReadCell(read); }));
  EXPECT_EQ(read.value, 3.0);
  EXPECT_EQ(read.formula.descriptor, 0x11);
  EXPECT_EQ(read.formula.text, u"Width*2");
}

TEST(Version1Records, PlacedRecordFollowsTheFieldOrderAndCarriesTheTrailerFromVersion36) {
  KV1xPlacedRecord placed;
  // The empty braces leave the formula at its default, which is written as descriptor 4 without
  // text.
  placed.width = {100, {}};
  placed.id = 7;
  placed.layer = 2;
  placed.locks = kV1LockWidth | kV1LockFlipY;
  placed.identity1 = u"Box";
  placed.connections.push_back({{1, {}}, {2, {}}});
  // The flag is inverted: false writes byte 0, and the four end cells and two glue numbers follow.
  // True writes byte 1 and nothing more, as in the builder's default.
  placed.notOneDimensional = false;
  placed.beginX = {5, {}};
  placed.glueEnd = 1;
  // Presence is written as the number held, 5 here, and not reduced to 1. Zero would mean that no
  // link entry follows.
  placed.linkPresence = 5;
  placed.link.kind = 3;
  placed.link.texts[2] = u"http://x";
  V1PlacedFields fields;
  fields.width = 100;
  fields.id = 7;
  fields.layer = 2;
  // The lock bits are given as a number instead of the constants, so a changed constant fails
  // here.
  fields.locks = 0x2001;
  fields.name = "Box";
  fields.connections = Concat({Le32(1), V1Double(1), V1Double(2)});
  fields.oneDimensional = Concat({Bytes{0}, V1Double(5), V1Double(0), V1Double(0), V1Double(0), Le32(0), Le32(1)});
  fields.hyperlink = Concat({Le32(5), Le32(3), AnsiString(""), AnsiString(""), AnsiString("http://x"), Le32(0),
                             Le32(0), Le32(0)});
  EXPECT_EQ(WriteV1([&](KV1xRecordWriter& w) { w.WritePlaced(placed); }), V1Placed(fields));
  // Version 35 has no trailer, so the same record comes out 8 bytes shorter.
  fields.trailer = false;
  EXPECT_EQ(WriteV1([&](KV1xRecordWriter& w) { w.WritePlaced(placed); }, 35), V1Placed(fields));

  KV1xPlacedRecord read;
  ASSERT_TRUE(ReadV1(V1Placed(fields), [&](KV1xRecordReader& r) { r.ReadPlaced(read); }, 35));
  EXPECT_EQ(read.id, 7);
  EXPECT_FALSE(read.notOneDimensional);
  EXPECT_EQ(read.glueEnd, 1);
  EXPECT_EQ(read.link.texts[2], u"http://x");
  // The same bytes read as version 36 run short by the trailer.
  EXPECT_FALSE(ReadV1(V1Placed(fields), [&](KV1xRecordReader& r) { r.ReadPlaced(read); }, 36));
}

TEST(Version1Records, GeometryRowsCarryTheCellsOfTheirKind) {
  struct RowCase {
    int32_t subKind, kind;
    Bytes cells;
  };
  // The spline knot's last two cells follow from the values set below: 2 * 1 - 3 = -1 and 2 * 2 -
  // 4 = 0.
  const RowCase cases[] = {
      {0, kV1RowStart, Concat({V1Double(1), V1Double(2)})},
      {kV1SubLineTo, kV1RowLine, Concat({V1Double(1), V1Double(2)})},
      {kV1SubArcTo, kV1RowLine, Concat({V1Double(1), V1Double(2), V1Double(3), V1Double(4)})},
      {kV1SubEllipseTo, kV1RowLine,
       Concat({V1Double(1), V1Double(2), V1Double(3), V1Double(4), V1Double(5), V1Double(6)})},
      // Knots add the mirror points 2X - A and 2Y - B with descriptor 2.
      {4, kV1RowSplineKnot,
       Concat({V1Double(1), V1Double(2), V1Double(3), V1Double(4), V1Double(-1, 2), V1Double(0, 2)})},
      {5, kV1RowSplineStart, Concat({V1Double(1), V1Double(2), V1Double(3), V1Double(4)})},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.subKind);
    KV1xGeometry geometry;
    KV1xGeometryRow row;
    row.subKind = c.subKind;
    row.kind = c.kind;
    // Every cell gets a value whatever the kind, so a writer that puts out a cell too many changes
    // the bytes. A line row must write only 1 and 2 of these six.
    row.x = {1, {}}, row.y = {2, {}}, row.a = {3, {}}, row.b = {4, {}}, row.c = {5, {}}, row.d = {6, {}};
    row.mirror = {KV1xDoubleCell{-1, {2, {}}}, KV1xDoubleCell{0, {2, {}}}};
    geometry.rows.push_back(row);
    // Two byte cells and the row count come first; each row then gives its sub-kind before its
    // kind.
    const Bytes expected = Concat({V1Byte(1), V1Byte(0), Le32(1), Le32(c.subKind), Le32(c.kind), c.cells});
    EXPECT_EQ(WriteV1([&](KV1xRecordWriter& w) { w.WriteGeometry(geometry); }), expected);
    KV1xGeometry read;
    ASSERT_TRUE(ReadV1(expected, [&](KV1xRecordReader& r) { r.ReadGeometry(read); }));
    ASSERT_EQ(read.rows.size(), 1u);
    // Writing the read geometry again checks all its cells and descriptors without comparing them
    // one by one.
    EXPECT_EQ(WriteV1([&](KV1xRecordWriter& w) { w.WriteGeometry(read); }), expected);
  }
  // A row of another kind carries no cells and adds no row.
  KV1xGeometry read;
  // The count says 2, but the row of kind 9 is its two numbers alone, so the next row starts right
  // behind them. The rows kept can thus be fewer than the stored count.
  ASSERT_TRUE(ReadV1(Concat({V1Byte(1), V1Byte(0), Le32(2), Le32(0), Le32(9), Le32(0), Le32(1), V1Double(1),
                             V1Double(2)}),
                     [&](KV1xRecordReader& r) { r.ReadGeometry(read); }));
  EXPECT_EQ(read.rows.size(), 1u);
}

TEST(Version1Records, ObjectKindsWriteTheirBodies) {
  KV1xObject guide;
  guide.kind = kV1Guide;
  // Set to 0 explicitly because the default is another value; the library test below writes 1 for
  // an untouched guide.
  guide.guideOrientation = 0;
  EXPECT_EQ(WriteV1([&](KV1xRecordWriter& w) { w.WriteObject(guide); }), Concat({Le32(4), V1Placed(), Le32(0)}));

  KV1xObject group;
  group.kind = kV1Group;
  group.children.push_back(guide);
  // The child count and the children come before the group's own placed record, so a reader meets
  // the children first.
  EXPECT_EQ(WriteV1([&](KV1xRecordWriter& w) { w.WriteObject(group); }),
            Concat({Le32(1), Le32(1), Le32(4), V1Placed(), Le32(0), V1Placed()}));

  // The line flag has no fixed width: 1 is written as four bytes, 0 as a single byte. A reader has
  // to look at the first byte before it knows how many follow.
  KV1xObject line;
  line.kind = kV1LineShape;
  line.lineFlag = 1;
  EXPECT_EQ(WriteV1([&](KV1xRecordWriter& w) { w.WriteObject(line); }),
            Concat({Le32(5), V1ShapeBody(V1Placed()), Bytes{1, 0, 0, 0}}));
  line.lineFlag = 0;
  EXPECT_EQ(WriteV1([&](KV1xRecordWriter& w) { w.WriteObject(line); }),
            Concat({Le32(5), V1ShapeBody(V1Placed()), Bytes{0}}));

  KV1xObject metafile;
  metafile.kind = kV1MetafilePicture;
  // The data follows its own int32 length, after 24 bytes that are zero for an untouched object.
  metafile.data = {9, 8, 7};
  EXPECT_EQ(WriteV1([&](KV1xRecordWriter& w) { w.WriteObject(metafile); }),
            Concat({Le32(7), V1Placed(), Bytes(24, 0), Le32(3), Bytes{9, 8, 7}}));
}

TEST(Version1Records, TextRecordKeepsRowEndsAndFormats) {
  V1TextFields fields;
  fields.width = 50;
  fields.text = "Hello";
  // The row's end, 5, is the length of "Hello", so one row covers the whole text. The formats use
  // values that differ from the builder's defaults, so a field that was skipped can't pass
  // unnoticed.
  fields.charRows = Concat({Le32(1), Le32(5), V1CharFormat(2, 3, 1, 12)});
  fields.paraRows = Concat({Le32(1), Le32(5), V1Paragraph(1, 2, 3, 2, 4, 5, -120)});
  const Bytes bytes = V1Text(fields);
  KV1xText text;
  ASSERT_TRUE(ReadV1(bytes, [&](KV1xRecordReader& r) { r.ReadText(text); }));
  EXPECT_EQ(text.text, u"Hello");
  ASSERT_EQ(text.charRows.size(), 1u);
  EXPECT_EQ(text.charRows[0].format.font.value, 2);
  EXPECT_EQ(text.charRows[0].format.size.value, 12);
  ASSERT_EQ(text.paraRows.size(), 1u);
  // Line spacing is signed, and the negative value must survive.
  EXPECT_EQ(text.paraRows[0].format.lineSpacing.value, -120);
  EXPECT_EQ(WriteV1([&](KV1xRecordWriter& w) { w.WriteText(text); }), bytes);
}

TEST(Version1Records, DocumentRecordReadsAndWritesByteForByte) {
  V1DocumentFields fields;
  // Unit, layer and font list differ from the builder's defaults of 8, 0 and none, so the checks
  // below can't pass on values left at their defaults.
  fields.unit = 5;
  fields.currentLayer = 3;
  fields.fonts = Concat({Le32(1), Le16(4), AnsiString("Arial"), Bytes{0}});
  const Bytes shape = Concat({Le32(2), V1ShapeBody(V1Placed())});
  const Bytes bytes = Concat({Le32(1), V1Page(0, "Main", 1, shape), V1DocumentTail(fields)});
  KV1xDocument document;
  ASSERT_TRUE(ReadV1(bytes, [&](KV1xRecordReader& r) { r.ReadDocument(document); }));
  ASSERT_EQ(document.pages.size(), 1u);
  EXPECT_EQ(document.pages[0].name, u"Main");
  EXPECT_EQ(document.unit, 5);
  EXPECT_EQ(document.currentLayer, 3);
  ASSERT_EQ(document.fonts.size(), 1u);
  EXPECT_EQ(document.fonts[0].face, u"Arial");
  // The nine layers are stored without a count, so a layer too few or too many would shift the
  // colours and everything after them.
  EXPECT_EQ(document.layers[8].name, u"Layer 9");
  EXPECT_EQ(WriteV1([&](KV1xRecordWriter& w) { w.WriteDocument(document); }), bytes);

  // A document with no pages goes on with the unit at once.
  KV1xDocument empty;
  const Bytes noPages = Concat({Le32(0), V1DocumentTail()});
  ASSERT_TRUE(ReadV1(noPages, [&](KV1xRecordReader& r) { r.ReadDocument(empty); }));
  EXPECT_TRUE(empty.pages.empty());
  EXPECT_EQ(empty.unit, 8);
}

TEST(Version1Records, OtherSubVersionsStoreColoursAsThreeInt32) {
  Bytes colors;
  // Each colour takes 12 bytes here, 3072 in all, against 4 bytes and 1024 in sub-version 0. The
  // first number has bits above its low byte: 2 gives 0x202, of which 0x02 counts. With 2 and 255
  // beside it the colour is 0xFF0202, the third number being the highest byte.
  for (int i = 0; i < 256; ++i) colors = Concat({colors, Le32(0x101 * i), Le32(i), Le32(255)});
  V1DocumentFields fields;
  fields.colors = colors;
  KV1xDocument document;
  ASSERT_TRUE(ReadV1(Concat({Le32(0), V1DocumentTail(fields)}),
                     [&](KV1xRecordReader& r) { r.ReadDocument(document); }, 37, 1));
  // Only the low byte of each counts.
  EXPECT_EQ(document.colors[2], 0xFF0202u);
  EXPECT_EQ(document.colors[255], 0xFFFFFFu);
}

TEST(Version1Records, PageSetupNumberPacksSixFields) {
  struct SetupCase {
    KV1xPageSetup setup;
    double stored;
  };
  // The stored number is negative, and its fraction is the last field divided by 100000: 75 gives
  // .00075 and 150 gives .0015. The other five fields are packed into the digits before the point.
  const SetupCase cases[] = {
      {{0, 0, 1, 0, 1, 100.0}, -111.001},
      {{1, 8, 0, 2, 4, 75.0}, -21232.00075},
      {{1, 4, 1, 1, 2, 150.0}, -12122.0015},
  };
  for (const SetupCase& c : cases) {
    // Compared with a tolerance because fractions such as .00075 have no exact double.
    EXPECT_DOUBLE_EQ(EncodeV1PageSetup(c.setup), c.stored);
    const KV1xPageSetup back = DecodeV1PageSetup(c.stored);
    EXPECT_EQ(back.a, c.setup.a);
    EXPECT_EQ(back.b, c.setup.b);
    EXPECT_EQ(back.c, c.setup.c);
    EXPECT_EQ(back.d, c.setup.d);
    EXPECT_EQ(back.e, c.setup.e);
    EXPECT_DOUBLE_EQ(back.f, c.setup.f);
  }
  // A zero fraction reads as 100 percent; values no writer makes keep the defaults.
  EXPECT_DOUBLE_EQ(DecodeV1PageSetup(-111.0).f, 100.0);
  // Neither this number nor infinity fits an integer type, and converting them would be undefined
  // behaviour in C++.
  EXPECT_EQ(DecodeV1PageSetup(-1e300).e, 1);
  EXPECT_EQ(DecodeV1PageSetup(-INFINITY).e, 1);
}

TEST(Version1Records, DamagedDataEndsWithTheReadError) {
  const Bytes shape = Concat({Le32(2), V1ShapeBody(V1Placed())});
  const Bytes good = Concat({Le32(1), V1Page(0, "P", 1, shape), V1DocumentTail()});
  // Every shortened document must fail, even the empty one at cut 0. As 7 shares no factor with 4
  // or 8, the cuts fall at changing places inside the int32 and double fields. The full length is
  // left out, since it reads well.
  for (size_t cut = 0; cut < good.size(); cut += 7) {
    SCOPED_TRACE(cut);
    KV1xDocument document;
    EXPECT_FALSE(ReadV1(Bytes(good.begin(), good.begin() + static_cast<long>(cut)),
                        [&](KV1xRecordReader& r) { r.ReadDocument(document); }));
  }
  struct DamageCase {
    const char* name;
    Bytes bytes;
  };
  Bytes deep;
  // Each pair is the group kind and a child count of 1, so every round nests one group deeper,
  // ending one level past the limit.
  for (int i = 0; i < kV1MaxGroupDepth + 1; ++i) deep = Concat({deep, Le32(1), Le32(1)});
  // Lengths and counts come from the data and may be negative or far larger than what follows.
  // Each such case has to end in the archive's read error, the same result as a cut file.
  const DamageCase cases[] = {
      {"unknown object kind", Concat({Le32(1), V1Page(0, "P", 1, Le32(8))})},
      {"negative string length", Concat({Le32(1), Le32(0), Le32(-5)})},
      {"string longer than the data", Concat({Le32(1), Le32(0), Le32(0x7FFFFFFF), Bytes{'a'}})},
      {"huge object count", Concat({Le32(1), Le32(0), AnsiString("P"), Le32(0), Le32(0x7FFFFFFF), Le32(2)})},
      {"groups nested too deep", Concat({Le32(1), Le32(0), AnsiString("P"), Le32(0), Le32(1), deep})},
      {"negative metafile size", Concat({Le32(1), V1Page(0, "P", 1, Concat({Le32(7), V1Placed(), Bytes(24, 0), Le32(-1)}))})},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    KV1xDocument document;
    EXPECT_FALSE(ReadV1(c.bytes, [&](KV1xRecordReader& r) { r.ReadDocument(document); }));
  }
  KV1xLibrary library;
  // Five empty info strings lead up to the master count, which is the -1.
  EXPECT_FALSE(ReadV1(Concat({AnsiString(""), AnsiString(""), AnsiString(""), AnsiString(""), AnsiString(""),
                              Le32(-1), Le32(0)}),
                      [&](KV1xRecordReader& r) { r.ReadLibraryBody(library); }));
}

TEST(Version1Records, TemplateTailAndLibraryRecord) {
  KV1xTemplateTail tail;
  tail.text = u"T";
  tail.libraries = {u"a.kvl"};
  // An untouched tail starts with an int32 and a byte, both zero; the library names follow their
  // count.
  EXPECT_EQ(WriteV1([&](KV1xRecordWriter& w) { w.WriteTemplateTail(tail); }),
            Concat({Le32(0), Bytes{0}, AnsiString("T"), Le32(1), AnsiString("a.kvl")}));

  KV1xLibrary library;
  library.info = {u"Title", u"", u"", u"", u""};
  KV1xMaster master;
  master.name = u"M";
  master.content.kind = kV1Guide;
  library.masters.push_back(master);
  library.icons = {1, 2};
  // After the master's two strings comes its object, a guide of kind 4. The 1 behind its placed
  // record is the default orientation, and the 2 is the byte count of the icons.
  const Bytes expected = Concat({Le32(37), AnsiString("Title"), AnsiString(""), AnsiString(""), AnsiString(""),
                                 AnsiString(""), Le32(1), AnsiString("M"), AnsiString(""), Le32(4), V1Placed(),
                                 Le32(1), Le32(2), Bytes{1, 2}, Le32(0)});
  EXPECT_EQ(WriteV1([&](KV1xRecordWriter& w) { w.WriteLibrary(library); }), expected);
  KV1xLibrary read;
  // WriteLibrary puts the version, 37, in front, and ReadLibraryBody starts behind it, so the
  // first four bytes are left out. Passing them on would make 37 the length of the title.
  ASSERT_TRUE(ReadV1(Bytes(expected.begin() + 4, expected.end()), [&](KV1xRecordReader& r) { r.ReadLibraryBody(read); }));
  ASSERT_EQ(read.masters.size(), 1u);
  EXPECT_EQ(read.masters[0].content.kind, kV1Guide);
  EXPECT_EQ(read.icons, (std::vector<uint8_t>{1, 2}));
}

}  // namespace
