/*
 * Drives CKVPrinterDC over a painter the test owns, first on a 200 by 200 image and then on a PDF
 * writer. The image tests check how the preview flag, the preview mapping and the painter's
 * transform together decide where rectangles and points land. The PDF test selects a pen and a
 * font, draws, and then inspects the finished file.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <filesystem>
#include <fstream>

#include "render/ports/printer_dc.h"

namespace {

// The image is declared before the painter because the painter draws on it and must be gone first.
// Ending the painter in the destructor body detaches it while the image still exists.
struct PrinterFixture : ::testing::Test {
  PrinterFixture() : image(200, 200, QImage::Format_RGB32), painter(&image) {}
  ~PrinterFixture() override { painter.end(); }
  QImage image;
  QPainter painter;
};

TEST_F(PrinterFixture, OnPaperNothingIsMapped) {
  CKVPrinterDC port(nullptr, &painter);
  EXPECT_TRUE(port.IsKindOf(CKVMetaDC::kKindPrinter));
  EXPECT_FALSE(port.IsKindOf(CKVMetaDC::kKindGdiPlus));
  EXPECT_TRUE(port.IsPrinter());
  EXPECT_EQ(port.m_outsideField1, -1);
  EXPECT_DOUBLE_EQ(port.GetPreviewScale(), 1.0);
  RECT rect{10, 20, 110, 220};
  port.MapRectByDeviceScale(&rect, true);
  EXPECT_EQ(rect, (RECT{10, 20, 110, 220}));
  // A preview mapping alone does not make a preview.
  port.SetPreviewDevice(KVPreviewMapping{0.5, 0.5, 0, 0});
  EXPECT_DOUBLE_EQ(port.GetPreviewScale(), 1.0);
}

TEST_F(PrinterFixture, PreviewMapsRectanglesThroughScaleAndOrigin) {
  painter.translate(30, 40);
  CKVPrinterDC port(nullptr, &painter);
  port.SetPreview(true);
  EXPECT_EQ(port.m_outsideField1, 0);
  port.SetPreviewDevice(KVPreviewMapping{0.5, 0.5, 0, 0});
  // Takes the origin from the painter's current translation, here (30, 40), which the mappings
  // below subtract.
  port.UpdatePreviewOrigin();
  EXPECT_DOUBLE_EQ(port.PreviewOriginX(), 30);
  EXPECT_DOUBLE_EQ(port.PreviewOriginY(), 40);
  EXPECT_DOUBLE_EQ(port.GetPreviewScale(), 0.5);

  RECT rect{10, 20, 110, 221};
  port.MapRectByDeviceScale(&rect, true);
  // With true, the coordinates and the origin are divided by the scale: left is 10 / 0.5 - 30 /
  // 0.5 = -40.
  EXPECT_EQ(rect, (RECT{20 - 60, 40 - 80, 220 - 60, 442 - 80}));
  rect = RECT{10, 20, 110, 221};
  port.MapRectByDeviceScale(&rect, false);
  EXPECT_EQ(rect, (RECT{5 - 15, 10 - 20, 55 - 15, 111 - 20}));  // 110.5 rounds away from zero
}

TEST_F(PrinterFixture, WorldScaleAppliesAfterTheCurrentTransform) {
  painter.translate(10, 0);
  CKVPrinterDC port(nullptr, &painter);
  port.ScaleWorldTransform(2, 3);
  const QPointF p = painter.worldTransform().map(QPointF(1, 1));
  // The translation comes first: (1 + 10) * 2 = 22. Scaling first would give 1 * 2 + 10 = 12.
  EXPECT_DOUBLE_EQ(p.x(), 22);
  EXPECT_DOUBLE_EQ(p.y(), 3);
}

TEST(PrinterPdf, PrintsAPageIntoAPdfFile) {
  EnsureGuiApplication();
  // The process id keeps test runs going on at the same time from writing the same file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("kv_render_" + std::to_string(getpid()) + ".pdf");
  {
    // The writer and painter live in an inner block, so their destructors finish the PDF before it
    // is read back.
    QPdfWriter writer(QString::fromStdString(file.string()));
    writer.setResolution(300);
    QPainter painter(&writer);
    CKVPrinterDC port(nullptr, &painter);
    CKVPen pen;
    pen.SetPattern(3);
    port.SelectPen(&pen);
    port.MoveTo(100, 100);
    port.LineTo(2000, 100);
    FontSpec font;
    font.SetFaceName(u"Liberation Sans");
    font.size = 60;
    port.SelectFont(&font);
    port.TextOutString(100, 200, u"Kalvenstrom");
    EXPECT_EQ(port.GetLogPixelsX(), 300);
    // The pen and font are destroyed before the port, being declared after it, so they are
    // deselected first.
    port.SelectFont(nullptr);
    port.SelectPen(nullptr);
  }
  std::ifstream in(file, std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  EXPECT_EQ(head, "%PDF");
  EXPECT_GT(std::filesystem::file_size(file), 500u);
  std::filesystem::remove(file);
}

}  // namespace
