/*
 * Feeds small DXF texts through the importer and checks what its BLOCKS and TABLES sections leave
 * behind. The string helpers build sections from raw code and value lines, FeedDxfText runs the
 * joined text into a DxfImport, and the assertions read the model space, blocks, layers, views or
 * layouts. Section order matters: blocks and tables come ahead of the entities that use them, and
 * layouts come after the viewports they own. Every test builds its own import, so no state passes
 * between tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "formats/dxf/import/dxf_import.h"
#include "tests/formats/dxf/dxf_test_feed.h"

namespace {

// The pieces are joined without separators, so the definitions passed in must end with a newline.
// Otherwise the closing 0 of ENDSEC would run into the last value.
std::string DxfBlocks(std::string_view blocks) {
  return "0\nSECTION\n2\nBLOCKS\n" + std::string(blocks) + "0\nENDSEC\n";
}

// The name gets its newline here, but base and entities are spliced in as they are and must bring
// complete code and value lines. Either may be empty: an empty base writes no base point at all.
std::string DxfBlock(std::string_view name, std::string_view base, std::string_view entities) {
  return "0\nBLOCK\n2\n" + std::string(name) + "\n" + std::string(base) + std::string(entities) + "0\nENDBLK\n";
}

// The block's two lines both start at its base point (5,5), one running along x and one along y.
// The second line has a colour of its own while the first has colour 0, so one insert shows both
// colour rules.
TEST(DxfBlocksTest, InsertsPlaceTheBlockAboutItsBasePoint) {
  DxfImport import(NumberedDxfPalette());
  FeedDxfText(import, DxfBlocks(DxfBlock("B", "10\n5\n20\n5\n30\n0\n",
                                         "0\nLINE\n62\n0\n10\n5\n20\n5\n11\n6\n21\n5\n"
                                         "0\nLINE\n62\n4\n10\n5\n20\n5\n11\n5\n21\n6\n")) +
                          DxfEntities("0\nINSERT\n2\nB\n62\n3\n10\n100\n20\n0\n"
                                      "0\nINSERT\n2\nB\n10\n0\n20\n100\n50\n90\n41\n2\n"));
  const auto& figures = import.ModelSpace().Figures();
  // Two inserts of a block with two lines give four figures, ordered by insert and then by line
  // within the block. The indexes below rely on that order.
  ASSERT_EQ(figures.size(), 4u);
  // The base point lands on the insertion point.
  EXPECT_NEAR(figures[0].points[0].x, 100, 1e-9);
  EXPECT_NEAR(figures[0].points[0].y, 0, 1e-9);
  // The line's end (6,5) less the base (5,5) is (1,0); moved to the insertion point (100,0) it
  // becomes (101,0).
  EXPECT_NEAR(figures[0].points[1].x, 101, 1e-9);
  // By-block colour takes the insert's; an own colour stays.
  EXPECT_EQ((*figures[0].pen)[0], int32_t(import.ColourWord(3)));
  EXPECT_EQ((*figures[1].pen)[0], int32_t(import.ColourWord(4)));
  // Scaled by 2 along x, then turned a quarter: the line along x points up.
  EXPECT_NEAR(figures[2].points[1].x, 0, 1e-9);
  // The same offset (1,0) is scaled to (2,0), turned by 90 degrees to (0,2) and moved by (0,100),
  // which gives (0,102). Turning before scaling would give (0,101) instead.
  EXPECT_NEAR(figures[2].points[1].y, 102, 1e-9);
}

// OUTER refers to INNER before INNER has been read, so the insert can't be expanded on the spot.
// The ENTITIES section is fed although it is empty, because its start is what triggers the
// placing.
TEST(DxfBlocksTest, InsertsOfBlocksDefinedLaterArePlacedWhenTheEntitiesStart) {
  DxfImport import(NumberedDxfPalette());
  FeedDxfText(import, DxfBlocks(DxfBlock("OUTER", "", "0\nINSERT\n2\nINNER\n10\n10\n20\n0\n") +
                                DxfBlock("INNER", "", "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n")) +
                          DxfEntities(""));
  const DxfFigureContainer* outer = import.FindBlock(u"OUTER");
  ASSERT_NE(outer, nullptr);
  ASSERT_EQ(outer->Figures().size(), 1u);
  // INNER's line starts at x 0 and the insert inside OUTER moves it by 10, so the stored figure
  // already carries the insert's offset.
  EXPECT_EQ(outer->Figures()[0].points[0].x, 10);
}

// Block A inserts itself, and a second definition under the same name leads through B back to A.
// Expanding either without a check would never end. The repeated insert is skipped quietly: the
// import doesn't fail, and A's one line is found once in the block and once in the model space.
TEST(DxfBlocksTest, ABlockOnItsOwnInsertChainIsNotInsertedAgain) {
  DxfImport import(NumberedDxfPalette());
  FeedDxfText(import, DxfBlocks(DxfBlock("A", "", "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n0\nINSERT\n2\nA\n") +
                                DxfBlock("B", "", "0\nINSERT\n2\nA\n") +
                                DxfBlock("A", "", "0\nINSERT\n2\nB\n")) +
                          DxfEntities("0\nINSERT\n2\nA\n"));
  EXPECT_FALSE(import.Failed());
  EXPECT_EQ(import.FindBlock(u"A")->Figures().size(), 1u);
  EXPECT_EQ(import.ModelSpace().Figures().size(), 1u);
}

TEST(DxfBlocksTest, BlocksThatDoubleEachOtherStopAtThePointLimit) {
  // Each block inserts the one before twice: 2^30 lines in the last.
  std::string blocks = DxfBlock("B0", "", "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n");
  // The text grows by one short block a pass while the expanded drawing doubles: B3 stands for 8
  // lines, B10 for 1024. A limit on the input's size would not catch this, so the points have to
  // be counted during expansion.
  for (int i = 1; i <= 30; ++i) {
    const std::string previous = "B" + std::to_string(i - 1);
    blocks += DxfBlock("B" + std::to_string(i), "",
                       "0\nINSERT\n2\n" + previous + "\n0\nINSERT\n2\n" + previous + "\n10\n1\n");
  }
  DxfImport import(NumberedDxfPalette());
  FeedDxfText(import, DxfBlocks(blocks) + DxfEntities("0\nINSERT\n2\nB30\n"));
  EXPECT_TRUE(import.Failed());
  // Comparing the message makes sure that the point limit stopped the import and not some other
  // error in the text.
  EXPECT_EQ(import.Failure(), kDxfTooManyPointsMessage);
}

// The three layers have a negative colour, colour 0 with printing off, and a colour beyond the
// palette. The five lines then take their colour from a layer, by a missing code 62 or by 256, or
// carry an unusable number of their own.
TEST(DxfTablesTest, LayersAndEntityColours) {
  DxfImport import(NumberedDxfPalette());
  FeedDxfText(import,
              "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n"
              "0\nLAYER\n2\nWalls\n62\n-3\n0\nLAYER\n2\nPaper\n62\n0\n290\n0\n0\nLAYER\n2\nWild\n62\n999\n"
              "0\nENDTAB\n0\nENDSEC\n" +
                  DxfEntities("0\nLINE\n8\nWalls\n10\n0\n20\n0\n11\n1\n21\n0\n"
                              "0\nLINE\n8\nPaper\n62\n256\n10\n0\n20\n0\n11\n1\n21\n0\n"
                              "0\nLINE\n8\nWild\n10\n0\n20\n0\n11\n1\n21\n0\n"
                              "0\nLINE\n62\n300\n10\n0\n20\n0\n11\n1\n21\n0\n"
                              "0\nLINE\n62\n-5\n10\n0\n20\n0\n11\n1\n21\n0\n"));
  ASSERT_EQ(import.Layers().size(), 3u);
  // Colour -3 holds two facts: the minus sign switches the layer off, and the magnitude 3 remains
  // its colour.
  EXPECT_FALSE(import.Layers()[0].visible);
  EXPECT_EQ(import.Layers()[0].colour, 3);
  EXPECT_FALSE(import.Layers()[1].printable);
  const auto& figures = import.ModelSpace().Figures();
  ASSERT_EQ(figures.size(), 5u);
  const int32_t black = int32_t(import.ColourWord(7));
  // Only the line on Walls gets a real colour, 3. Paper's 0 reached through 256, Wild's 999, and
  // the lines' own 300 and -5 all end as colour 7. The minus sign thus has a meaning on a layer
  // but not on an entity.
  const int32_t expected[] = {int32_t(import.ColourWord(3)), black, black, black, black};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ((*figures[i].pen)[0], expected[i]) << i;
  // With this palette 7 is black and 0 is white, so the black expected above can't be confused
  // with an unresolved colour 0.
  EXPECT_EQ(import.ColourWord(7), 0x10000000u);
  EXPECT_EQ(import.ColourWord(0), 0x10FFFFFFu);
}

// Codes 16, 26 and 36 give the direction a view is seen from. The two viewports looking along z
// become Top and, since that name is taken, Top (2). The two looking along x leave a single Right,
// so four records make three views.
TEST(DxfTablesTest, ViewsTakeStandardAndNumberedNames) {
  DxfImport import(NumberedDxfPalette());
  FeedDxfText(import,
              "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nVPORT\n"
              "0\nVPORT\n2\n*Active\n16\n0\n26\n0\n36\n1\n"
              "0\nVPORT\n2\nOther\n16\n0\n26\n0\n36\n1\n"
              "0\nVPORT\n2\nSide\n16\n1\n26\n0\n36\n0\n"
              "0\nVPORT\n16\n1\n26\n0\n36\n0\n"
              "0\nENDTAB\n0\nENDSEC\n");
  ASSERT_EQ(import.Views().size(), 3u);
  EXPECT_EQ(import.Views()[0].name, u"Top");
  EXPECT_EQ(import.Views()[1].name, u"Top (2)");
  EXPECT_EQ(import.Views()[2].name, u"Right");
  // Seen from above, drawing y runs down the picture, scaled to model units.
  DxfVector p{1, 2, 0};
  import.Views()[0].matrix.TransformPoint(p);
  // One drawing unit is 10 model units here, and y changes its sign: (1,2) becomes (10,-20).
  EXPECT_NEAR(p.x, 10, 1e-9);
  EXPECT_NEAR(p.y, -20, 1e-9);
}

// A layout is put together from three sections. The block record for the paper space points by its
// 340 to handle 1A, the viewports are read with the entities, and the LAYOUT with handle 1A
// arrives last. The viewports therefore have to be kept until their layout is known.
TEST(DxfTablesTest, InchUnitsAndLayoutsWithTheirViewports) {
  DxfImport import(NumberedDxfPalette());
  import.SetLinearUnits(4);
  FeedDxfText(import,
              "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nBLOCK_RECORD\n"
              "0\nBLOCK_RECORD\n2\n*Paper_Space\n340\n1A\n0\nENDTAB\n0\nENDSEC\n"
              "0\nSECTION\n2\nENTITIES\n"
              // The sheet's own frame, a viewport of height 0 and one of scale 0.05.
              "0\nVIEWPORT\n67\n1\n69\n1\n10\n0\n20\n0\n40\n100\n41\n50\n45\n50\n"
              "0\nVIEWPORT\n67\n1\n69\n2\n10\n0\n20\n0\n40\n100\n41\n50\n45\n0\n"
              "0\nVIEWPORT\n67\n1\n69\n3\n10\n20\n20\n10\n40\n100\n41\n50\n45\n1000\n"
              "0\nENDSEC\n"
              "0\nSECTION\n2\nOBJECTS\n"
              // No scale factors (142, 143 absent, or 0): one paper unit per drawing unit.
              "0\nLAYOUT\n5\n1A\n1\nSetup\n1\nSheet 1\n44\n297\n45\n210\n73\n1\n142\n0\n"
              "0\nENDSEC\n");
  // One inch is 25.4 mm and one mm is 10 model units, hence 254.
  EXPECT_EQ(import.UnitScale(), 254.0);
  EXPECT_EQ(import.DocumentUnit(), 5);
  ASSERT_EQ(import.Layouts().size(), 1u);
  const DxfLayout& layout = import.Layouts().begin()->second;
  // The record has two values under code 1; the later one is the layout's name.
  EXPECT_EQ(layout.name, u"Sheet 1");
  // The sheet is given as 297 by 210, but its 73 of 1 turns it a quarter, so width and height
  // change places.
  EXPECT_EQ(layout.width, 210);
  EXPECT_EQ(layout.height, 297);
  // Only the third viewport remains. Its scale is its paper height over its view height, 50 / 1000
  // = 0.05; the second has a view height of 0, which allows no such division.
  ASSERT_EQ(layout.views.size(), 1u);
  EXPECT_NEAR(layout.views[0].scale, 0.05, 1e-12);
  EXPECT_EQ(layout.views[0].centreX, 20);
}

}  // namespace
