// Reversing a connector: ends, glue cells and glue formulas swap sides, as one undo step.
#include <string>

#include "../glue/glue_fixture.h"
#include "model/connectors/connector.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "model/placed/glue_index.h"

namespace {

// Reverses a connector that is glued at its end only, a lopsided start in which a swap of sides
// shows up in the end point cells and the glue cells alike. SetUp glues connector 20 to shape 7,
// and each test then calls ReverseLink inside Act, so that one Undo can take the reversal back.
// Results are read from the cells, from the document's glue index and, after moving the shape,
// from where the ends land. Cells() flattens text and values into one string for comparing whole
// states.
class ReverseLinkTest : public GlueFixture {
 protected:
  void SetUp() override {
    GlueFixture::SetUp();
    target = Add(7, {400, 100}, 40, 40);
    connector = CreateConnector(document.page, 20);
    connector->InitEndPoints(0, 0, 380, 100);
    // Glued at the end only; the begin keeps plain values.
    Act([&](CKVCommandHistory*) { connector->GlueEndsToShapes(nullptr, target); });
  }

  // Every formula text and value of the eight cells.
  std::u16string Cells() {
    // Text and value are both written, so a cell that keeps its number but loses or gains a
    // formula still changes the string.
    CKVEndPoints& ends = *connector->GetEndPoints();
    CKVGlueInfo& glue = *connector->GetGlueInfo();
    std::u16string out;
    for (CKVProperty* cell :
         {static_cast<CKVProperty*>(&ends.beginX), static_cast<CKVProperty*>(&ends.beginY),
          static_cast<CKVProperty*>(&ends.endX), static_cast<CKVProperty*>(&ends.endY)}) {
      out += TextOf(*connector, *cell) + u"=" + Number(cell->GetDouble()) + u"|";
    }
    for (CKVProperty* cell : {static_cast<CKVProperty*>(&glue.connectObjBegin),
                              static_cast<CKVProperty*>(&glue.connectObjEnd),
                              static_cast<CKVProperty*>(&glue.connectTypeBegin),
                              static_cast<CKVProperty*>(&glue.connectTypeEnd)}) {
      out += TextOf(*connector, *cell) + u"=" + Number(cell->GetInt()) + u"|";
    }
    return out;
  }
  static std::u16string Number(double value) {
    std::string text = std::to_string(value);
    // Copying char by char widens correctly only because to_string yields plain ASCII. It also
    // keeps six decimals, so smaller differences do not show in Cells().
    return std::u16string(text.begin(), text.end());
  }

  CKVShape* target = nullptr;
  CKVConnector* connector = nullptr;
};

TEST_F(ReverseLinkTest, TheBeginTakesTheGlueAndTheEndsTradePlaces) {
  // Both points are copied before the reversal, since afterwards each serves as the expected value
  // of the opposite end.
  const KV_DPOINT begin = BeginOf(*connector);
  const KV_DPOINT end = EndOf(*connector);
  ASSERT_EQ(document.GetGlueIndex().GetEndLink(20), 7);
  Act([&](CKVCommandHistory*) { connector->ReverseLink(); });
  CKVEndPoints& ends = *connector->GetEndPoints();
  CKVGlueInfo& glue = *connector->GetGlueInfo();
  EXPECT_EQ(TextOf(*connector, ends.beginX),
            u"_CONNECTBEGINX(ConnectObjBegin;ConnectObjEnd;ConnectTypeBegin)");
  EXPECT_EQ(TextOf(*connector, ends.beginY),
            u"_CONNECTBEGINY(ConnectObjBegin;ConnectObjEnd;ConnectTypeBegin)");
  // The begin had plain values, so the end receives plain values and must not keep its old glue
  // formula.
  EXPECT_FALSE(ends.endX.HasFormula());
  EXPECT_FALSE(ends.endY.HasFormula());
  EXPECT_EQ(glue.connectObjBegin.GetInt(), 7);
  EXPECT_EQ(glue.connectObjEnd.GetInt(), kNoLink);
  EXPECT_EQ(TextOf(*connector, glue.connectObjBegin), u"7;ShapeID7.EventMove");
  EXPECT_EQ(document.GetGlueIndex().GetBeginLink(20), 7);
  EXPECT_POINT_NEAR(BeginOf(*connector), end);
  EXPECT_POINT_NEAR(EndOf(*connector), begin);
  // The glue still holds: the begin follows the shape.
  Act([&](CKVCommandHistory* h) { target->MoveBy({0, 200}, h); });
  // The shape moves down by 200, so the glued begin goes from y 100 to 300 while the free end
  // stays.
  EXPECT_NEAR(BeginOf(*connector).y, 300, 1e-6);
  EXPECT_POINT_NEAR(EndOf(*connector), begin);
}

TEST_F(ReverseLinkTest, TwiceAndUndoRestoreEveryCell) {
  const std::u16string before = Cells();
  Act([&](CKVCommandHistory*) { connector->ReverseLink(); });
  const std::u16string reversed = Cells();
  EXPECT_NE(reversed, before);
  Act([&](CKVCommandHistory*) { connector->ReverseLink(); });
  EXPECT_EQ(Cells(), before);
  EXPECT_EQ(document.GetGlueIndex().GetEndLink(20), 7);

  // The first reversal again, then one undo step takes back all eight cells and the links.
  Act([&](CKVCommandHistory*) { connector->ReverseLink(); });
  // Only the third reversal is undone here. The state before it equals the starting one, because
  // two reversals cancel out.
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(Cells(), before);
  EXPECT_EQ(document.GetGlueIndex().GetEndLink(20), 7);
  EXPECT_EQ(document.GetGlueIndex().GetBeginLink(20), -1);
}

TEST_F(ReverseLinkTest, EveryOccurrenceOfAConnectNameIsRenamed) {
  CKVEndPoints& ends = *connector->GetEndPoints();
  const std::u16string glue = TextOf(*connector, ends.endX);
  // Two halves of the same glue call add up to the old value while naming the function twice.
  const std::u16string twice = glue + u"*0.5+" + glue + u"*0.5";
  ASSERT_TRUE(connector->SetFormula(nullptr, &ends.endX, kPropEndX, &twice, true));
  Act([&](CKVCommandHistory*) { connector->ReverseLink(); });
  const std::u16string text = TextOf(*connector, ends.beginX);
  EXPECT_EQ(text.find(u"_CONNECTENDX"), std::u16string::npos)
      << std::string(text.begin(), text.end());
  // The first and last match differ only when the name occurs at least twice; with no match both
  // are npos and the check fails too.
  EXPECT_NE(text.find(u"_CONNECTBEGINX"), text.rfind(u"_CONNECTBEGINX"));
}

TEST_F(ReverseLinkTest, WithoutADocumentNothingIsRecorded) {
  // With a null document there is no history to write to, yet the ends must still trade places:
  // (1, 2) and (3, 4) swap.
  CKVConnector loose(nullptr);
  loose.InitEndPoints(1, 2, 3, 4);
  loose.ReverseLink();
  EXPECT_POINT_NEAR(BeginOf(loose), Pt(3, 4));
  EXPECT_POINT_NEAR(EndOf(loose), Pt(1, 2));
  // A 2-D paint has no ends to swap.
  CKVShape plain(nullptr);
  plain.ReverseLink();
  EXPECT_EQ(plain.GetEndPoints(), nullptr);
}

}  // namespace
