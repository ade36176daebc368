/*
 * Drives a recording artist by hand and checks the record list it leaves in its resource data. The
 * fixture binds one artist to one data object, and the list inside that object exists only once
 * BeginRecording has run. Calls between BeginRecording and EndRecording become typed records,
 * which the tests read back by index or type. The last test plays the list into a port that logs
 * stroked paths as text, so recording and playback are checked together.
 */
#include "model/pictures/vector/dxf_vector_recorder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model/base/draw/tool.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vf_draw.h"
#include "tests/model/pictures/draw/recording_port.h"
#include "tests/model/pictures/vector/vector_list_types.h"

namespace {

// Logs the outline paths the player strokes, point by point.
class DxfPathPort final : public RecordingPort {
 public:
  void PathMoveTo(int x, int y) override { m_path += " M" + Pt({x, y}); }
  void PathLineTo(int x, int y) override { m_path += " L" + Pt({x, y}); }
  // Moves and lines collect in m_path until this call files them as one string. Clearing it makes
  // the next stroke start from an empty path.
  void StrokePath() override {
    strokes.push_back(m_path);
    m_path.clear();
  }
  std::vector<std::string> strokes;

 private:
  std::string m_path;
};

struct DxfArtistFixture : ::testing::Test {
  // Dereferences the list without a check, so call it only after BeginRecording; before that
  // GetList() is null.
  CKVVectorFormat& List() { return *data.GetList(); }

  // Must stay declared before the artist, which is built with its address and is destroyed first.
  CKVResDataVF data;
  CKVVFResArtist artist{&data};
};

TEST_F(DxfArtistFixture, StartsWithTheDefaultFontAndAnEmptyBox) {
  EXPECT_EQ(artist.GetTarget(), &data);
  EXPECT_EQ(artist.m_faceName, u"Arial");
  EXPECT_EQ(artist.m_textSize, 10.0);
  EXPECT_EQ(artist.m_textColor.GetWord(), 0u);
  EXPECT_FALSE(artist.IsGeometryPending());
}

TEST_F(DxfArtistFixture, OnlyVectorDataIsATarget) {
  CKVResDataPICT pict;
  CKVVFResArtist other(&pict);
  EXPECT_EQ(other.GetTarget(), nullptr);
  CKVVFResArtist none(nullptr);
  EXPECT_EQ(none.GetTarget(), nullptr);
  // An idle artist takes every call without drawing.
  none.BeginRecording();
  none.Line(0, 0, 1, 1);
  none.DrawText(0, 0, u"x");
  none.SetPen(VF_PEN{});
  none.EndRecording();
  EXPECT_EQ(pict.m_vector, nullptr);
}

TEST_F(DxfArtistFixture, RecordingMakesAListOfScaleOneAndSizesItByItsPoints) {
  ASSERT_EQ(data.GetList(), nullptr);
  artist.BeginRecording();
  ASSERT_NE(data.GetList(), nullptr);
  EXPECT_EQ(List().m_scale, 1.0);
  EXPECT_TRUE(List().IsRecording());
  artist.Line(10, 20, 110, -5);
  artist.DrawText(-30, 40, u"A");
  artist.EndRecording();
  EXPECT_FALSE(List().IsRecording());
  // The box runs from the smallest to the largest coordinate: x from -30 to 110 gives 140, y from
  // -5 to 40 gives 45. The text adds its position alone, not the extent of its letters.
  EXPECT_EQ(List().m_size.x, 140);
  EXPECT_EQ(List().m_size.y, 45);
  EXPECT_EQ(List().m_bounds.left, -30);
  EXPECT_EQ(List().m_bounds.top, -5);
  EXPECT_EQ(List().m_bounds.right, 110);
  EXPECT_EQ(List().m_bounds.bottom, 40);
}

TEST_F(DxfArtistFixture, ARecordingWithoutPointsLeavesTheEmptyBox) {
  artist.BeginRecording();
  artist.EndRecording();
  // The empty box is inside out, with its minimums at the largest double and its maximums at the
  // lowest, so a first point would replace all four edges.
  constexpr double kMax = std::numeric_limits<double>::max();
  EXPECT_EQ(List().m_bounds.left, kMax);
  EXPECT_EQ(List().m_bounds.top, kMax);
  EXPECT_EQ(List().m_bounds.right, -kMax);
  EXPECT_EQ(List().m_bounds.bottom, -kMax);
}

TEST_F(DxfArtistFixture, AnAnnouncedGeometryWithoutPointsWritesNothing) {
  artist.BeginRecording();
  artist.BeginShape();
  artist.BeginGeometry();
  EXPECT_TRUE(artist.IsGeometryPending());
  artist.EndGeometry(0, 1);
  EXPECT_FALSE(artist.IsGeometryPending());
  for (const auto& record : List().GetRecords()) EXPECT_NE(record->GetType(), kVFAssert);
  // Once a point came, the geometry is ended in the list.
  artist.BeginGeometry();
  artist.MoveTo(0, 0);
  EXPECT_FALSE(artist.IsGeometryPending());
  artist.LineTo(5, 5);
  artist.EndGeometry(0, 1);
  artist.EndShape();
  artist.EndRecording();
  // One geometry pair in the list shows that the earlier geometry without points left neither a
  // begin nor an end record.
  EXPECT_EQ(RecordTypesOf(List()),
            (std::vector<int32_t>{kVFSBegin, kVFGBegin, kVFGStart, kVFLine, kVFGEnd, kVFSEnd}));
  // The fill and stroke flags are passed to EndGeometry, yet they are found in the begin record,
  // which is already in the list by then.
  EXPECT_EQ(RecordAt<VF_GBEGIN>(List(), 1).stroke, 1);
  EXPECT_EQ(RecordAt<VF_GBEGIN>(List(), 1).fill, 0);
}

TEST_F(DxfArtistFixture, PenBrushAndTextReachTheListAsRecords) {
  artist.BeginRecording();
  VF_PEN pen;
  pen.color = KV_COLOR(0x100000FF);
  pen.pattern = 3;
  pen.weight = 7;
  VF_BRUSH brush;
  brush.foreColor = KV_COLOR(0x1000FF00);
  brush.backColor = KV_COLOR(0x10FF0000);
  brush.pattern = 2;
  artist.SetPen(pen);
  artist.SetBrush(brush);
  artist.m_faceName = u"Liberation Sans";
  artist.m_textSize = 12.5;
  artist.m_textColor = KV_COLOR(0x10123456);
  // The arguments are style, extra, angle and character set. The extra value 9 is read back from
  // the artist, while the font record's position stays 0.
  artist.SetTextAttributes(1, 9, 0.5, 2);
  EXPECT_EQ(artist.GetTextExtra(), 9);
  artist.DrawText(3, 4, u"Hello");
  artist.EndRecording();

  const CKVVectorFormat& list = List();
  // The test calls no BeginShape, but the records still come out wrapped in a shape.
  ASSERT_EQ(RecordTypesOf(list),
            (std::vector<int32_t>{kVFSBegin, kVFPen, kVFBrush, kVFFont, kVFText, kVFSEnd}));
  const auto& penRecord = RecordAt<VF_PEN>(list, 1);
  EXPECT_EQ(penRecord.color.GetWord(), 0x100000FFu);
  EXPECT_EQ(penRecord.pattern, 3);
  EXPECT_EQ(penRecord.weight, 7);
  const auto& brushRecord = RecordAt<VF_BRUSH>(list, 2);
  EXPECT_EQ(brushRecord.foreColor.GetWord(), 0x1000FF00u);
  EXPECT_EQ(brushRecord.backColor.GetWord(), 0x10FF0000u);
  EXPECT_EQ(brushRecord.pattern, 2);
  const auto& font = RecordAt<VF_FONT>(list, 3);
  EXPECT_EQ(font.style, 1);
  EXPECT_EQ(font.charSet, 2);
  EXPECT_EQ(font.position, 0);
  EXPECT_EQ(font.size, 12.5);
  EXPECT_EQ(font.face, u"Liberation Sans");
  EXPECT_EQ(font.angle, 0.5);
  EXPECT_EQ(font.color.GetWord(), 0x10123456u);
  const auto& text = RecordAt<VF_TEXT>(list, 4);
  EXPECT_EQ(text.position.x, 3);
  EXPECT_EQ(text.position.y, 4);
  EXPECT_EQ(text.text, u"Hello");
}

TEST_F(DxfArtistFixture, TheRecordedEntitiesPlayBackAsTheirLines) {
  artist.BeginRecording();
  VF_PEN pen;
  pen.color = KV_COLOR(0x100000FF);
  artist.SetPen(pen);
  artist.BeginShape();
  artist.BeginGeometry();
  artist.Line(0, 0, 100, 0);
  artist.LineTo(100, 50);
  artist.EndGeometry(0, 1);
  artist.BeginGeometry();
  artist.EndGeometry(0, 1);  // an empty entity: nothing drawn for it
  artist.EndShape();
  artist.EndRecording();
  ASSERT_EQ(List().m_size.x, 100);
  ASSERT_EQ(List().m_size.y, 50);

  DxfPathPort port;
  CKVVFDraw player(nullptr);
  CKVTool view(254, 254, &port);
  view.SetVisibleArea(RECT{0, 0, 1000, 1000}, true);
  ASSERT_TRUE(player.DrawList(view, &List()));
  // Line gives the move and the first segment, and LineTo continues the same path, so one stroke
  // is logged. List units arrive one to one at this view's resolution.
  EXPECT_EQ(port.strokes, (std::vector<std::string>{" M0,0 L100,0 L100,50"}));
}

}  // namespace
