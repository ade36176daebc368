// The writer through its C entry points, as the export calls them: each section against the groups
// it must hold, the numbers, texts and names as they must read, and the file put in place only
// when the drawing is whole.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "dxfio/dxfio.h"
#include "tests/support/dxf_written_pairs.h"
#include "tests/support/temp_folder.h"

namespace {

// Extents of a page 2000 x 1000 model units with content from (0, 0) to (1500, 1000).
constexpr DxfExtentsDesc kWriterPageExtents{0.0, 0.0, 1500.0, 1000.0, 1.0, 2000.0, 1000.0};

// Each test drives the writer through one context. Begin and Finish bracket the drawing calls in
// the order the sections take in the file: header, classes, tables, blocks, entities, objects. A
// test that needs another set-up creates the context itself, opens the entities section and still
// ends with Finish, which expects a whole drawing.
class DxfWriterTest : public ::testing::Test {
 protected:
  std::string Target() const { return (folder.path() / "plan.dxf").string(); }

  // Creates the context and writes everything up to the entities section.
  DxfOutputContext* Begin(const DxfExtentsDesc& extents = kWriterPageExtents) {
    // The context is used without a null check because the writer answers an invalid context, not
    // a null one, when the target cannot be written. A failure here is reported and the test goes
    // on.
    DxfOutputContext* context = DxfCreateDC(Target().c_str(), 0);
    EXPECT_EQ(DxfIsValid(context), 1);
    DxfWriteHeader(context, &extents);
    DxfWriteClassesDump(context);
    // The size goes in before the tables because the viewport record there is computed from it.
    // 200 x 100 is the 2000 x 1000 page of the default extents at a tenth.
    DxfSetWH(context, 200.0, 100.0);
    DxfWriteTablesDump(context);
    DxfWriteBlocksDump(context);
    DxfBeginEntitiesSection(context);
    return context;
  }

  // Closes the drawing whole and answers the written text.
  std::string Finish(DxfOutputContext* context) {
    // The order matters: the objects section follows the closed entities, and the release answers
    // 1 only for a drawing that has both. The target is read after the release, since only then
    // does it hold the new text. The context must not be used afterwards.
    DxfEndEntitiesSection(context);
    DxfWriteObjectsDump(context);
    EXPECT_EQ(DxfReleaseDC(context), 1);
    return ReadWholeFile(Target());
  }

  // Runs draw between Begin and Finish and answers the records in the order they were drawn, so a
  // test can match them by index with its own cases. draw is called once, before this returns, so
  // its lambda may capture locals by reference.
  std::vector<WrittenRecord> Entities(const std::function<void(DxfOutputContext*)>& draw) {
    DxfOutputContext* context = Begin();
    draw(context);
    return WrittenSection(Finish(context), "ENTITIES");
  }

  // GoogleTest builds a new fixture object for each test, so no test sees the plan.dxf of another.
  TempFolder folder;
};

std::string WrittenHeaderValue(const std::string& text, const std::string& variable, int code) {
  const std::vector<WrittenPair> pairs = SplitWrittenPairs(text);
  for (size_t i = 0; i + 1 < pairs.size(); ++i) {
    if (pairs[i].code != 9 || pairs[i].value != variable) continue;
    // Stops at the next variable (9) or at the end of the section (0), so a group missing here is
    // not taken from the variable that follows.
    for (size_t k = i + 1; k < pairs.size() && pairs[k].code != 9 && pairs[k].code != 0; ++k) {
      if (pairs[k].code == code) return pairs[k].value;
    }
  }
  return "<none>";
}

// The values are compared as text, so the number of decimals counts too. The extents use the
// single-precision 0.1, slightly more than a tenth: 1500 gives 150.000002 and 1000 gives
// 100.000001. The paper limits come out as an exact 200 and 100, and the paper extents lie one
// unit outside them, from -1 to 201.
TEST_F(DxfWriterTest, HeaderKeepsItsVersionAndCodePageAndComputesTheExtents) {
  const std::string text = Finish(Begin());
  struct Expected {
    const char* variable;
    int code;
    const char* value;
  };
  const Expected expected[] = {
      {"$ACADVER", 1, "AC1014"},        {"$DWGCODEPAGE", 3, "ANSI_1252"}, {"$EXTMIN", 10, "0.000000"},
      {"$EXTMAX", 10, "150.000002"},    {"$EXTMAX", 20, "100.000001"},    {"$LIMMAX", 10, "150.000002"},
      {"$PLIMMAX", 10, "200.000000"},   {"$PLIMMAX", 20, "100.000000"},   {"$PEXTMAX", 10, "201.000000"},
      {"$PEXTMIN", 20, "-1.000000"},    {"$MEASUREMENT", 70, "1"},        {"$INSBASE", 30, "0.0"},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(WrittenHeaderValue(text, e.variable, e.code), e.value) << e.variable << " " << e.code;
  }
  // Variables stand in alphabetical order.
  std::vector<std::string> names;
  for (const WrittenPair& pair : SplitWrittenPairs(text)) {
    if (pair.code == 9) names.push_back(pair.value);
  }
  // Equal neighbours also pass as sorted, so the count below is what notices a variable that is
  // repeated or lost.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(names.size(), 164u);
}

// Collects the handles from groups 5 and 105; a dimension style has its handle in 105. Owner
// references in group 330 are left out because they repeat by design.
TEST_F(DxfWriterTest, HandSeedLiesAboveEveryHandleAndHandlesAreUnique) {
  DxfOutputContext* context = Begin();
  const DxfLineDesc line{0, 0, 10, 10, 1, 1, 0};
  for (int i = 0; i < 3; ++i) DxfDrawLine(context, &line);
  const std::string text = Finish(context);
  std::set<unsigned long> handles;
  unsigned long highest = 0;
  for (const WrittenPair& pair : SplitWrittenPairs(text)) {
    // A dimension style's group 5 is an (empty) arrow block name, not a handle.
    if ((pair.code != 5 && pair.code != 105) || pair.value.empty()) continue;
    // Handles are hexadecimal text: "127" is 295. A value that is no hexadecimal number makes
    // stoul throw, which fails the test.
    const unsigned long handle = std::stoul(pair.value, nullptr, 16);
    EXPECT_TRUE(handles.insert(handle).second) << pair.value;
    highest = std::max(highest, handle);
  }
  // The header's own 5 group is the seed itself.
  const unsigned long seed = std::stoul(WrittenHeaderValue(text, "$HANDSEED", 5), nullptr, 16);
  // The seed went into the set with the other handles, so it is taken out before it is compared
  // with the largest handle in use. It must be strictly greater, because it is the next handle to
  // give out.
  handles.erase(seed);
  EXPECT_GT(seed, *handles.rbegin());
  // highest still includes the seed, so equality says that no handle in the file lies above it.
  EXPECT_EQ(seed, highest);
}

TEST_F(DxfWriterTest, TablesNameTheirOwnersAndTheFirstHandles) {
  DxfOutputContext* context = Begin();
  const DxfLineDesc line{0, 0, 10, 10, 1, 1, 0};
  DxfDrawLine(context, &line);
  const std::string text = Finish(context);
  const std::vector<WrittenRecord> tables = WrittenSection(text, "TABLES");
  ASSERT_FALSE(tables.empty());
  EXPECT_EQ(tables.front().Value(5), "101");
  std::string table;
  int tableCount = 0;
  // A TABLE record opens a new owner and the records after it must name its handle in group 330,
  // up to the next TABLE. The tables themselves belong to "0". ENDTAB is passed over because it is
  // not checked for an owner.
  for (const WrittenRecord& record : tables) {
    if (record.kind == "TABLE") {
      table = record.Value(5);
      ++tableCount;
      EXPECT_EQ(record.Value(330), "0") << record.Value(2);
    } else if (record.kind != "ENDTAB") {
      EXPECT_EQ(record.Value(330), table) << record.kind << " " << record.Value(2);
    }
  }
  EXPECT_EQ(tableCount, 9);
  // Tables 0x101-0x122 with the one default style, the blocks 0x123-0x126, then the first entity.
  const std::vector<WrittenRecord> entities = WrittenSection(text, "ENTITIES");
  // An assertion that stops the test, since the lines below index into the records.
  ASSERT_EQ(entities.size(), 1u);
  EXPECT_EQ(entities[0].Value(5), "127");
  const std::vector<WrittenRecord> blocks = WrittenSection(text, "BLOCKS");
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[0].Value(5), "123");
  // Blocks and entities belong to their block record.
  std::string modelSpace;
  // The handle is looked up by name, so this check holds even if the table handles shift. If the
  // record were missing, modelSpace would stay empty and both comparisons below would fail.
  for (const WrittenRecord& record : tables) {
    if (record.kind == "BLOCK_RECORD" && record.Value(2) == "*MODEL_SPACE") modelSpace = record.Value(5);
  }
  EXPECT_EQ(blocks[0].Value(330), modelSpace);
  EXPECT_EQ(entities[0].Value(330), modelSpace);
}

// The text of whole sections and entities, group by group.
std::string WrittenSectionText(const std::string& text, const std::string& name) {
  // The line break after the name makes the whole name match, not just its beginning.
  const size_t start = text.find("  0\nSECTION\n  2\n" + name + "\n");
  if (start == std::string::npos) return "<none>";
  const size_t end = text.find("  0\nENDSEC\n", start);
  // 11 is the length of the ENDSEC pair searched for above, so the answer includes the section's
  // closing lines.
  return text.substr(start, end + 11 - start);
}

// Compares whole sections character by character, so a change in group order, padding or decimals
// shows here even when the value checks of the other tests still pass. A deliberate change of the
// format has to be made in these texts as well.
TEST_F(DxfWriterTest, BlocksAndEntitiesReadAsTheirGoldenText) {
  DxfOutputContext* context = Begin();
  const DxfLineDesc line{100, 200, 300, 400, 1, 2, 0};
  DxfDrawLine(context, &line);
  const double points[] = {0, 0, 100, 1000};
  // The second point lies on the bottom edge, so its flipped y is 0, and the first on the top edge
  // gives 100.000001. The polyline reuses the line's colour 1 and line type 2, yet its text has no
  // 62 or 6 group. Its thickness of 0 is left out too, while LINE writes 39 even for 0.
  DxfDrawPolyline(context, &line, points, 2);
  const std::string text = Finish(context);
  // Model space's block record is 0x104, paper space's 0x105.
  EXPECT_EQ(WrittenSectionText(text, "BLOCKS"),
            "  0\nSECTION\n  2\nBLOCKS\n"
            "  0\nBLOCK\n  5\n123\n  330\n104\n  100\nAcDbEntity\n  8\n0\n  100\nAcDbBlockBegin\n"
            "  2\n*MODEL_SPACE\n  70\n0\n  10\n0.0\n  20\n0.0\n  30\n0.0\n  3\n*MODEL_SPACE\n  1\n\n"
            "  0\nENDBLK\n  5\n124\n  330\n104\n  100\nAcDbEntity\n  8\n0\n  100\nAcDbBlockEnd\n"
            "  0\nBLOCK\n  5\n125\n  330\n105\n  100\nAcDbEntity\n  67\n1\n  8\n0\n  100\nAcDbBlockBegin\n"
            "  2\n*PAPER_SPACE\n  70\n0\n  10\n0.0\n  20\n0.0\n  30\n0.0\n  3\n*PAPER_SPACE\n  1\n\n"
            "  0\nENDBLK\n  5\n126\n  330\n105\n  100\nAcDbEntity\n  67\n1\n  8\n0\n  100\nAcDbBlockEnd\n"
            "  0\nENDSEC\n");
  EXPECT_EQ(WrittenSectionText(text, "ENTITIES"),
            "  0\nSECTION\n  2\nENTITIES\n"
            "  0\nLINE\n  5\n127\n  330\n104\n  100\nAcDbEntity\n  67\n0\n  8\n0\n  6\nKALV_DASH\n  62\n1\n"
            "  48\n1.0\n  60\n0\n  100\nAcDbLine\n  39\n0.000000\n"
            "  10\n10.000000\n  20\n80.000001\n  30\n0.000000\n  11\n30.000000\n  21\n60.000001\n  31\n0.000000\n"
            "  0\nLWPOLYLINE\n  5\n128\n  330\n104\n  100\nAcDbEntity\n  8\n0\n  100\nAcDbPolyline\n"
            "  90\n2\n  70\n0\n  10\n0.000000\n  20\n100.000001\n  10\n10.000000\n  20\n0.000000\n"
            "  0\nENDSEC\n");
  EXPECT_EQ(WrittenSectionText(text, "CLASSES"),
            "  0\nSECTION\n  2\nCLASSES\n"
            "  0\nCLASS\n  1\nLWPOLYLINE\n  2\nAcDbPolyline\n  3\n\"AutoCAD\"\n  90\n0\n  280\n0\n  281\n1\n"
            "  0\nCLASS\n  1\nIMAGE\n  2\nAcDbRasterImage\n  3\nISM\n  90\n127\n  280\n0\n  281\n1\n"
            "  0\nCLASS\n  1\nOLE2FRAME\n  2\nAcDbOle2Frame\n  3\n\"\"\n  90\n0\n  280\n0\n  281\n1\n"
            "  0\nENDSEC\n");
}

// Dash and gap grow with the scale, and the total in group 40 is their sum without signs: 10.4 +
// 3.9 = 14.3, and twice that at scale 2. The gap is negative because a DXF line type marks pen-up
// lengths that way. Group 73 counts the two elements.
TEST_F(DxfWriterTest, LineTypesScaleWithTheDrawingScale) {
  struct Case {
    double scale;
    const char* total;
    const char* dash;
    const char* gap;
  };
  for (const Case& c : {Case{1.0, "14.300000", "10.400000", "-3.900000"}, Case{2.0, "28.600000", "20.800000", "-7.800000"}}) {
    DxfExtentsDesc extents = kWriterPageExtents;
    extents.scale = c.scale;
    const std::string text = Finish(Begin(extents));
    // Without this flag a missing KALV_DASH record would pass, since the loop would then check
    // nothing.
    bool found = false;
    for (const WrittenRecord& record : WrittenSection(text, "TABLES")) {
      if (record.kind != "LTYPE" || record.Value(2) != "KALV_DASH") continue;
      found = true;
      EXPECT_EQ(record.Value(73), "2");
      EXPECT_EQ(record.Value(40), c.total);
      EXPECT_EQ(record.Value(49, 0), c.dash);
      EXPECT_EQ(record.Value(49, 1), c.gap);
    }
    EXPECT_TRUE(found);
  }
}

// The aspect ratio of the viewport (41) is width over height, here 200 / 0, which floating point
// would turn into infinity. Both it and the view height (40) are expected to fall back to 1.
TEST_F(DxfWriterTest, ViewportOfNoHeightIsSquareNotInfinite) {
  DxfOutputContext* context = DxfCreateDC(Target().c_str(), 0);
  DxfWriteHeader(context, &kWriterPageExtents);
  DxfSetWH(context, 200.0, 0.0);
  DxfWriteTablesDump(context);
  DxfBeginEntitiesSection(context);
  const std::string text = Finish(context);
  for (const WrittenRecord& record : WrittenSection(text, "TABLES")) {
    if (record.kind == "VPORT") {
      EXPECT_EQ(record.Value(41), "1.000000");
      EXPECT_EQ(record.Value(40), "1.000000");
    }
  }
  // The whole text is searched, not just the viewport, because one such word in place of a number
  // makes a group unreadable to a DXF reader.
  EXPECT_EQ(text.find("inf"), std::string::npos);
  EXPECT_EQ(text.find("nan"), std::string::npos);
}

// The cases sit at the edges of the ranges. Colours 1 and 255 are written, while -1 and 300 leave
// group 62 out. Line type 16 still has its own name, while 0 and 17 fall back to CONTINUOUS.
TEST_F(DxfWriterTest, LinesMapCoordinatesColoursAndLineTypes) {
  struct Case {
    int colour;
    int lineType;
    const char* colourGroup;
    const char* lineTypeName;
  };
  const Case cases[] = {
      {1, 1, "1", "CONTINUOUS"},    {255, 2, "255", "KALV_DASH"}, {7, 16, "7", "KALV_DASHDOT_M"},
      {-1, 0, "<none>", "CONTINUOUS"}, {300, 17, "<none>", "CONTINUOUS"},
  };
  const std::vector<WrittenRecord> lines = Entities([&](DxfOutputContext* context) {
    for (const Case& c : cases) {
      const DxfLineDesc line{100, 200, 300, 400, c.colour, c.lineType, 0};
      DxfDrawLine(context, &line);
    }
  });
  ASSERT_EQ(lines.size(), std::size(cases));
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].kind, "LINE");
    EXPECT_EQ(lines[i].Value(62), cases[i].colourGroup) << i;
    EXPECT_EQ(lines[i].Value(6), cases[i].lineTypeName) << i;
    // y is flipped inside the extents (top 0, bottom 1000) with the single-precision 0.1.
    EXPECT_EQ(lines[i].Value(10), "10.000000");
    EXPECT_EQ(lines[i].Value(20), "80.000001");
    EXPECT_EQ(lines[i].Value(11), "30.000000");
    EXPECT_EQ(lines[i].Value(21), "60.000001");
  }
}

TEST_F(DxfWriterTest, PolylinesAndHatchesCarryTheirPoints) {
  // Five x, y pairs, the last repeating the first. The counts passed below decide how many are
  // used: 4 and 2 for the polylines, 5 for the hatch.
  const double square[] = {0, 0, 100, 0, 100, 100, 0, 100, 0, 0};
  const std::vector<WrittenRecord> entities = Entities([&](DxfOutputContext* context) {
    const DxfLineDesc thick{0, 0, 0, 0, 1, 1, 3};
    const DxfLineDesc plain{};
    DxfDrawPolyline(context, &thick, square, 4);
    DxfDrawPolyline(context, &plain, square, 2);
    const DxfHatchDesc hatch{"NET", -1, square, 5};
    DxfDrawHatch(context, &hatch);
    // A null pointer with a count of 7: the writer must not read the points, yet the hatch is
    // still written, with its colour.
    const DxfHatchDesc broken{"SOLID", 3, nullptr, 7};
    DxfDrawHatch(context, &broken);
  });
  ASSERT_EQ(entities.size(), 4u);
  EXPECT_EQ(entities[0].Value(90), "4");
  EXPECT_EQ(entities[0].Count(10), 4);
  // Thickness is written as an integer and only when it is not zero. Colour 1 of the same
  // descriptor does not reach the polyline.
  EXPECT_EQ(entities[0].Value(39), "3");
  EXPECT_EQ(entities[0].Value(62), "<none>");
  EXPECT_EQ(entities[1].Value(39), "<none>");
  EXPECT_EQ(entities[2].Value(2), "NET");
  EXPECT_EQ(entities[2].Value(93), "5");
  // Each vertex of the hatch boundary carries its own 42 group, so their number must agree with
  // the count in group 93.
  EXPECT_EQ(entities[2].Count(42), 5);
  EXPECT_EQ(entities[2].Value(62), "<none>");
  // A count without points writes none.
  EXPECT_EQ(entities[3].Value(93), "0");
  EXPECT_EQ(entities[3].Value(62), "3");
}

TEST_F(DxfWriterTest, TextsAreWindows1252WithEscapesOnOneLine) {
  struct Case {
    std::string text;
    std::string written;
  };
  // CR and LF each become one blank, so the pair leaves two. The euro sign is 0x80 in
  // Windows-1252, and Cyrillic letters, which the code page lacks, become \U+ escapes. A character
  // above U+FFFF and an invalid byte each give one question mark. A text of 250 bytes stays whole,
  // but a longer one is cut to 249, so 300 gives 249.
  const Case cases[] = {
      {"Plan", "Plan"},
      {"  two  blanks kept", "  two  blanks kept"},
      {"line\r\nbreak", "line  break"},
      {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80"},
      {"\xD0\x9F\xD0\xB8", "\\U+041F\\U+0438"},
      {"\xF0\x9F\x98\x80 \xFF", "? ?"},
      {std::string(300, 'x'), std::string(249, 'x')},
      {std::string(250, 'y'), std::string(250, 'y')},
      {std::string(260, 'y') + "\xD0\x9F", std::string(249, 'y')},
  };
  const std::vector<WrittenRecord> texts = Entities([&](DxfOutputContext* context) {
    for (const Case& c : cases) {
      // The length is passed beside the pointer, in bytes of UTF-8 and not in characters.
      const DxfTextDesc text{"Standard", c.text.data(), static_cast<int32_t>(c.text.size()), 0, 0, 0, 1, 25.0};
      DxfDrawText(context, &text);
    }
  });
  ASSERT_EQ(texts.size(), std::size(cases));
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i].Value(1), cases[i].written) << i;
}

// The height is scaled like a coordinate: 28.222222 becomes 2.822222. The rotation is written in
// degrees as given and left out at 0, and colour -1 leaves group 62 out. The line break in the
// style name becomes an underscore, as a raw one would split the value over two lines.
TEST_F(DxfWriterTest, TextHeightRotationColourAndStyle) {
  const std::vector<WrittenRecord> texts = Entities([&](DxfOutputContext* context) {
    const DxfTextDesc small{"Standard", "a", 1, 100, 200, 0.0, -1, 28.222222};
    const DxfTextDesc turned{"Bad\nStyle", "b", 1, 100, 200, 330.0, 5, 100.0};
    DxfDrawText(context, &small);
    DxfDrawText(context, &turned);
  });
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Value(40), "2.822222");
  EXPECT_EQ(texts[0].Value(50), "<none>");
  EXPECT_EQ(texts[0].Value(62), "<none>");
  EXPECT_EQ(texts[0].Value(7), "Standard");
  EXPECT_EQ(texts[1].Value(50), "330.000000");
  EXPECT_EQ(texts[1].Value(62), "5");
  EXPECT_EQ(texts[1].Value(7), "Bad_Style");
}

TEST_F(DxfWriterTest, StylesAreSanitisedAndNotRepeated) {
  DxfOutputContext* context = DxfCreateDC(Target().c_str(), 0);
  // Written raw, this name would end its own group and start a LINE record. CR and LF each become
  // an underscore while the blanks stay, which gives "Title__  0_LINE". Styles are added before
  // the tables are written, because the STYLE records are made there.
  DxfAddStyleDesc(context, 0, "Title\r\n  0\nLINE", "Liberation Sans");
  DxfAddStyleDesc(context, 1, "a<b>c/d\\e\"f:g;h?i*j|k=l`m", "DejaVu\nSans");
  DxfAddStyleDesc(context, 2, "standard", "Other");
  DxfAddStyleDesc(context, 3, "", "Empty");
  DxfWriteHeader(context, &kWriterPageExtents);
  DxfWriteTablesDump(context);
  DxfBeginEntitiesSection(context);
  const std::string text = Finish(context);
  std::vector<std::pair<std::string, std::string>> styles;
  for (const WrittenRecord& record : WrittenSection(text, "TABLES")) {
    if (record.kind == "STYLE") styles.emplace_back(record.Value(2), record.Value(3));
  }
  // The default style comes first, then the added ones in order. "standard" is dropped because
  // names are compared without regard to case, and the empty name is dropped too. Font names are
  // sanitised like style names.
  const std::vector<std::pair<std::string, std::string>> expected{
      {"STANDARD", "txt"}, {"Title__  0_LINE", "Liberation Sans"}, {"a_b_c_d_e_f_g_h_i_j_k_l_m", "DejaVu_Sans"}};
  EXPECT_EQ(styles, expected);
}

// These handles are fixed and lie below 0x101, where the tables start. The dictionary C is the
// root, owned by "0"; D, E and 1B belong to it, and the line style 1C belongs to 1B.
TEST_F(DxfWriterTest, ObjectsDictionariesNameTheirOwners) {
  const std::vector<WrittenRecord> objects = WrittenSection(Finish(Begin()), "OBJECTS");
  const std::vector<std::tuple<std::string, std::string, std::string>> expected{
      {"DICTIONARY", "C", "0"}, {"DICTIONARY", "D", "C"}, {"DICTIONARY", "E", "C"},
      {"DICTIONARY", "1B", "C"}, {"MLINESTYLE", "1C", "1B"}};
  ASSERT_EQ(objects.size(), expected.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    EXPECT_EQ(objects[i].kind, std::get<0>(expected[i]));
    EXPECT_EQ(objects[i].Value(5), std::get<1>(expected[i]));
    // The owner follows the reactors where there are some.
    EXPECT_EQ(objects[i].Value(330, objects[i].Count(330) - 1), std::get<2>(expected[i])) << i;
  }
}

TEST_F(DxfWriterTest, NumbersIgnoreADecimalCommaLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string behind the returned pointer.
  const std::string kept = previous != nullptr ? previous : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  const std::vector<WrittenRecord> lines = Entities([&](DxfOutputContext* context) {
    const DxfLineDesc line{12.5, 0, 0, 0, 1, 1, 0};
    DxfDrawLine(context, &line);
  });
  // Restored before the assertions: a failing ASSERT returns at once and would leave the decimal
  // comma to the tests that follow in this process. Under that locale printf would write 1,250000.
  std::setlocale(LC_NUMERIC, kept.c_str());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Value(10), "1.250000");
}

TEST_F(DxfWriterTest, OnlyAWholeDrawingReplacesTheTarget) {
  {
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the writer starts.
    std::ofstream(Target()) << "the user's drawing";
  }
  // Released before the objects section: the entities never closed, the user's file stays.
  DxfOutputContext* context = Begin();
  // The entities section is ended here; what the drawing lacks is its objects section, and that
  // alone makes the release answer 0 and leave the target untouched.
  DxfEndEntitiesSection(context);
  EXPECT_EQ(DxfReleaseDC(context), 0);
  EXPECT_EQ(ReadWholeFile(Target()), "the user's drawing");
  // Nothing but the target is left in the folder, then or after a whole drawing.
  auto files = [&] {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) count += entry.is_regular_file() ? 1 : 0;
    return count;
  };
  EXPECT_EQ(files(), 1);
  const std::string text = Finish(Begin());
  // The end marker is 8 characters long, so its last occurrence at size - 8 means that nothing
  // follows it.
  EXPECT_EQ(text.rfind("  0\nEOF\n"), text.size() - 8);
  EXPECT_EQ(files(), 1);
  // The drawing has the rights of any new file, not the temporary file's owner-only ones.
  const mode_t mask = umask(0);
  umask(mask);
  struct stat status {};
  ASSERT_EQ(stat(Target().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
}

TEST_F(DxfWriterTest, AFolderThatCannotBeWrittenGivesAnInvalidContext) {
  const std::string target = (folder.path() / "missing" / "plan.dxf").string();
  // The folder "missing" does not exist, so no file can be opened. The caller still gets a
  // context, which it must release; the release answers 0, as for any drawing not put in place.
  // Both functions also accept null and answer 0.
  DxfOutputContext* context = DxfCreateDC(target.c_str(), 0);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(DxfIsValid(context), 0);
  EXPECT_EQ(DxfReleaseDC(context), 0);
  EXPECT_EQ(DxfIsValid(nullptr), 0);
  EXPECT_EQ(DxfReleaseDC(nullptr), 0);
  EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
