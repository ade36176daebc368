/*
 * Records drawing calls on a CKVEmfPlusDC and inspects the vector records that come out. The
 * fixture opens a recording before each test, which then draws, takes the list from EndRecording
 * and reads it by record type and position. EndRecording gives the list away, so a second call
 * returns null, as does a call on a port whose BeginRecording was refused.
 */
#include <gtest/gtest.h>

#include "render/ports/metafile_dc.h"
#include "model/pictures/vector/vector_format.h"

namespace {

std::vector<int32_t> Types(const CKVVectorFormat& list) {
  std::vector<int32_t> types;
  for (const auto& record : list.GetRecords()) types.push_back(record->GetType());
  return types;
}

struct MetafileFixture : ::testing::Test {
  MetafileFixture() {
    const int unitsPerInch = 100;
    // The frame is 2540 hundredths of a millimetre, one inch, so 100 units an inch give a logical
    // extent of 100 each way.
    const KV_DRECT frame{0, 0, 2540, 2540};
    EXPECT_TRUE(port.BeginRecording(&unitsPerInch, &frame, nullptr));
  }
  CKVEmfPlusDC port{nullptr};
  CKVPen pen;
  CKVBrush brush;
};

TEST_F(MetafileFixture, ExtentsOfTheRecordingFrame) {
  EXPECT_EQ(port.LogicalExtentX(), 100);
  EXPECT_EQ(port.LogicalExtentY(), 100);
  EXPECT_EQ(port.DeviceExtentX(), 96);
  // 96 device pixels over 100 logical units.
  EXPECT_DOUBLE_EQ(port.GetPreviewScale(), 0.96);
  EXPECT_EQ(port.m_outsideField1, -1);
  EXPECT_TRUE(port.IsKindOf(CKVMetaDC::kKindGdiPlus));
}

TEST_F(MetafileFixture, RefusesMissingArguments) {
  CKVEmfPlusDC other(nullptr);
  const KV_DRECT frame{0, 0, 10, 10};
  const int zero = 0;
  EXPECT_FALSE(other.BeginRecording(nullptr, &frame, nullptr));
  // Zero units an inch is refused like a null pointer, and neither attempt leaves a recording
  // open.
  EXPECT_FALSE(other.BeginRecording(&zero, &frame, nullptr));
  EXPECT_EQ(other.EndRecording(), nullptr);
}

TEST_F(MetafileFixture, DashedLinesAndFillsBecomeVectorShapes) {
  pen.SetPattern(2);
  pen.SetRGB(0x0000FF);
  port.SelectPen(&pen);
  port.ExchangeWidthScale(1.0);
  port.MoveTo(0, 0);
  port.LineTo(200, 0);  // dashes: two drawn steps
  brush.SetFillRGB(0x00FF00);
  port.SelectBrush(&brush);
  const POINT triangle[3] = {{0, 0}, {10, 0}, {0, 10}};
  port.FillPolygon(triangle, 3);
  const std::unique_ptr<CKVVectorFormat> list = port.EndRecording();
  ASSERT_NE(list, nullptr);
  // The dashed line is one group in which each drawn step has its own kVFGStart and kVFLine, with
  // a final start that no line follows. The triangle is one figure with its closing side recorded
  // as a third line. Its shape begins at index 10, which puts the brush at index 12.
  EXPECT_EQ(Types(*list),
            (std::vector<int32_t>{kVFSBegin, kVFPen, kVFGBegin, kVFGStart, kVFLine, kVFGStart,
                                  kVFLine, kVFGStart, kVFGEnd, kVFSEnd,
                                  kVFSBegin, kVFPen, kVFBrush, kVFGBegin, kVFGStart, kVFLine,
                                  kVFLine, kVFLine, kVFGEnd, kVFSEnd}));
  const auto& pen = static_cast<const VF_PEN&>(*list->GetRecords()[1]);
  // The low three bytes hold the colour that was set; the top byte is 0x10 here and in the brush
  // colour below.
  EXPECT_EQ(pen.color.GetWord(), 0x100000FFu);
  EXPECT_EQ(pen.pattern, 2);
  const auto& fill = static_cast<const VF_BRUSH&>(*list->GetRecords()[12]);
  // The colour given to SetFillRGB arrives as the record's backColor.
  EXPECT_EQ(fill.backColor.GetWord(), 0x1000FF00u);
  EXPECT_EQ(port.EndRecording(), nullptr);
  // Members are destroyed in reverse order, so the pen and brush go before the port; they are
  // deselected while all three still exist.
  port.SelectPen(nullptr);
  port.SelectBrush(nullptr);
}

TEST_F(MetafileFixture, TextAndPixelsAreKept) {
  FontSpec font;
  font.SetFaceName(u"Liberation Serif");
  font.size = 16;
  font.color = 0x123456;
  port.SelectFont(&font);
  port.TextOutString(5, 6, u"Lattice");
  const uint8_t pixels[8] = {0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0xFF};
  const int width = 2;
  const int height = 1;
  const short stride = 8;
  const KV_DPOINT corners[4] = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
  EXPECT_TRUE(port.DrawRasterImage(corners, RECT{}, nullptr, &width, &height, &stride, pixels,
                                   nullptr, nullptr, nullptr));
  const int huge = 100000;
  // The refused image must leave no trace: the list below holds a single kVFRaster.
  EXPECT_FALSE(port.DrawRasterImage(corners, RECT{}, nullptr, &huge, &height, &stride, pixels,
                                    nullptr, nullptr, nullptr));
  const auto list = port.EndRecording();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Types(*list), (std::vector<int32_t>{kVFSBegin, kVFTextColors, kVFFont, kVFText,
                                                kVFSEnd, kVFSBegin, kVFRaster, kVFSEnd}));
  const auto& text = static_cast<const VF_TEXT&>(*list->GetRecords()[3]);
  EXPECT_EQ(text.text, u"Lattice");
  EXPECT_DOUBLE_EQ(text.position.x, 5);
  const auto& raster = static_cast<const VF_RASTER&>(*list->GetRecords()[6]);
  // The first byte becomes the lowest and the fourth is dropped: 10 20 30 FF turns into 0x302010.
  EXPECT_EQ(raster.pixels, (std::vector<uint32_t>{0x302010, 0x605040}));
  port.SelectFont(nullptr);
}

TEST_F(MetafileFixture, ARunIsRecordedAsItsCharacters) {
  FontSpec font;
  font.SetFaceName(u"Liberation Sans");
  font.size = 16;
  port.SelectFont(&font);
  const std::u16string text = u"Run";
  // DrawCharRun receives cells and a range but no characters, so the text has to be set before it.
  port.SetText(text.data(), static_cast<int>(text.size()));
  // The third cell sits one unit lower, which a run placed on the first cell's y would miss.
  const POINT cells[3] = {{5, 6}, {15, 6}, {25, 7}};
  EXPECT_TRUE(port.DrawCharRun(cells, 0, 3));
  const auto list = port.EndRecording();
  ASSERT_NE(list, nullptr);
  std::u16string recorded;
  std::vector<KV_DPOINT> positions;
  for (const auto& record : list->GetRecords()) {
    if (record->GetType() != kVFText) continue;
    const auto& piece = static_cast<const VF_TEXT&>(*record);
    recorded += piece.text;
    positions.push_back(piece.position);
  }
  // The joined text proves the order of the characters, and the three positions prove that they
  // were recorded separately.
  EXPECT_EQ(recorded, u"Run");
  ASSERT_EQ(positions.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(positions[k].x, cells[k].x);
    EXPECT_DOUBLE_EQ(positions[k].y, cells[k].y);
  }
  port.SetText(nullptr, 0);
  port.SelectFont(nullptr);
}

}  // namespace
