// A one-dimensional paint read back from what it stored: its flag, its ends and its glue, with
// the glue formulas bound to the read objects so the ends follow their targets again.
#include "glue_fixture.h"

#include <vector>

#include "model/connectors/connector.h"
#include "model/drawables/shapes/shape.h"
#include "tests/support/memory_archive.h"

namespace {

// Stores a paint to bytes, loads them into a second paint on the same page and compares the two.
// Cell texts and values are compared first; then the read connector's formulas are recompiled and
// its targets moved, which shows that the glue works as well as reads back. The last test feeds
// each shorter prefix of the bytes to the reader and expects a failure.
class GlueStorageTest : public GlueFixture {
 protected:
  // Stores `object` and reads it into a fresh paint of the same class on the page.
  template <class T>
  T* ReadBack(T& object, int32_t freshId) {
    const std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& a) { object.Serialize(a); });
    // The fresh paint starts 10 by 10 at the origin, so stored values that were not read show up
    // as differences.
    T* read = Add<T>(freshId, {0, 0}, 10, 10);
    EXPECT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { read->Serialize(a); }));
    return read;
  }
};

TEST_F(GlueStorageTest, GluedConnectorReadsBackItsGlueAndFollowsItsTargets) {
  CKVShape* target = Add(7, {500, 500}, 100, 40);
  CKVShape* other = Add(8, {100, 100}, 60, 60);
  ASSERT_EQ(other->AddConnectionPoint(nullptr, {110, 90}, -1), 0);
  CKVConnector* connector = AddConnector(20, {0, 0}, {200, 100});
  Act([&](CKVCommandHistory*) {
    connector->GlueBegin(other, {kGlueConnectionPoint, 0, other}, true);
    connector->GlueEnd(target, {kGlueSide, kConnectTop, target}, true);
  });

  CKVConnector* read = ReadBack(*connector, 21);
  // These two are asserted because the lines below dereference both pointers.
  ASSERT_NE(read->GetEndPoints(), nullptr);
  ASSERT_NE(read->GetGlueInfo(), nullptr);
  EXPECT_TRUE(read->IsOneDimensional());
  for (auto cell : {&CKVEndPoints::beginX, &CKVEndPoints::beginY, &CKVEndPoints::endX,
                    &CKVEndPoints::endY}) {
    // Text and value are compared separately, since a cell could carry the right formula with a
    // wrong result, or the reverse.
    EXPECT_EQ(TextOf(*read, read->GetEndPoints()->*cell),
              TextOf(*connector, connector->GetEndPoints()->*cell));
    EXPECT_EQ((read->GetEndPoints()->*cell).GetDouble(),
              (connector->GetEndPoints()->*cell).GetDouble());
  }
  EXPECT_EQ(TextOf(*read, read->GetGlueInfo()->connectObjEnd), u"7;ShapeID7.EventMove");
  EXPECT_EQ(read->GetGlueInfo()->connectObjBegin.GetInt(), 8);
  EXPECT_EQ(read->GetGlueInfo()->connectObjEnd.GetInt(), 7);
  EXPECT_EQ(read->GetGlueInfo()->connectTypeEnd.GetByte(), kConnectTop);

  // Once registered, as a reader does when every object is in, the read formulas follow the
  // targets' cells.
  Act([&](CKVCommandHistory*) { read->RecompileFormulas(nullptr, nullptr); });
  // The target's top middle is (500, 500 - 20) = (500, 480); the move by (100, -30) takes it to
  // (600, 450).
  Act([&](CKVCommandHistory* h) { target->MoveBy({100, -30}, h); });
  EXPECT_POINT_NEAR(EndOf(*read), Pt(600, 450));
  // The original connector is glued to the same point, so it serves as the expected value here.
  Act([&](CKVCommandHistory* h) { other->MoveBy({-20, 50}, h); });
  EXPECT_POINT_NEAR(BeginOf(*read), BeginOf(*connector));
}

TEST_F(GlueStorageTest, OneDimensionalFlagAndEndsReadBackWithTheShape) {
  CKVShape* line = Add(5, {300, 200}, 120, 0);
  Act([&](CKVCommandHistory* h) { line->MakeOneDimensional(h); });
  ASSERT_TRUE(line->IsOneDimensional());
  CKVShape* read = ReadBack(*line, 6);
  EXPECT_TRUE(read->IsOneDimensional());
  ASSERT_NE(read->GetEndPoints(), nullptr);
  EXPECT_POINT_NEAR(BeginOf(*read), BeginOf(*line));
  EXPECT_POINT_NEAR(EndOf(*read), EndOf(*line));
  // Only agreement is checked: a line without glue may or may not hold a glue record, but both
  // must do the same.
  EXPECT_EQ(read->GetGlueInfo() != nullptr, line->GetGlueInfo() != nullptr);

  CKVShape* box = Add(9, {50, 50}, 20, 20);
  CKVShape* readBox = ReadBack(*box, 10);
  EXPECT_FALSE(readBox->IsOneDimensional());
  EXPECT_EQ(readBox->GetEndPoints(), nullptr);
}

TEST_F(GlueStorageTest, EveryTruncationOfAGluedConnectorGivesTheReadError) {
  CKVShape* target = Add(7, {500, 500}, 100, 40);
  CKVConnector* connector = AddConnector(20, {0, 0}, {200, 100});
  Act([&](CKVCommandHistory*) {
    connector->GlueEnd(target, {kGlueSide, kConnectTop, target}, true);
  });
  const std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& a) { connector->Serialize(a); });
  // One paint takes all the failed loads in turn, so a broken read must leave it fit for the next.
  CKVConnector* read = Add<CKVConnector>(21, {0, 0}, 0, 0);
  // Lengths run from 0 to one byte short of the whole, so empty input must fail too.
  for (size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length));
    EXPECT_FALSE(LoadFromBytes(cut, [&](CKVBinArch& a) { read->Serialize(a); }));
  }
}

}  // namespace
