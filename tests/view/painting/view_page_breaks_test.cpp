// With page breaks shown, the drawing view marks where the printer's sheets end over the page:
// the strips between each sheet's paper edge and its printable area, drawn so that they show on
// any colour; without the option, or without a printer, the page stays as it was.
#include <gtest/gtest.h>

#include <QPdfWriter>

#include <memory>

#include "documents/kalven_doc.h"
#include "documents/printing/paged_device_printer.h"
#include "documents/printing/print_layout.h"
#include "model/base/view_options.h"
#include "model/document_storage/document_file_state.h"
#include "tests/support/temp_folder.h"
#include "tests/view/support/view_fixture.h"

namespace {

struct PageBreakCase {
  const char* label;
  bool shown;
  bool printer;
  bool marked;
};

class ViewPageBreaksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureViewQtApplication();
    InstallDrawingPorts();
    InstallFormulaEngine();
  }
  void TearDown() override {
    m_view.reset();
    m_document.reset();
    SetCurrentPrinterSettings(nullptr);
  }
  // The picture the view shows, freshly painted.
  QImage Painted() {
    m_view = std::make_unique<CKalvenView>();
    m_view->AttachToDocument(m_document.get());
    m_view->OnInitialUpdate();
    m_view->resize(900, 1200);
    m_view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    m_view->InvalidateAll();
    return m_view->GetBackBuffer().copy();
  }

  TempFolder m_folder;
  std::unique_ptr<CKalvenDoc> m_document;
  std::unique_ptr<CKalvenView> m_view;
};

TEST_F(ViewPageBreaksTest, TheSheetsMarginsShowOverThePageOnlyWithTheOption) {
  QPdfWriter device(QString::fromStdString((m_folder.path() / "unused.pdf").string()));
  device.setResolution(300);
  device.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  CKVPagedDevicePrinter printer(&device);
  const PageBreakCase cases[] = {
      {"option off", false, true, false},
      {"option on", true, true, true},
      {"option on without a printer", true, false, false},
  };
  for (const PageBreakCase& c : cases) {
    SCOPED_TRACE(c.label);
    SetCurrentPrinterSettings(c.printer ? &printer : nullptr);
    m_document = std::make_unique<CKalvenDoc>();
    ASSERT_TRUE(m_document->OnNewDocument());
    m_document->Model().SetCustomPaper(u"210 mm", u"297 mm", false);
    int32_t& flags = m_document->Model().GetFileState().viewFlags;
    flags = (flags & ~(kViewPageBreaksShown | kViewGridShown)) | (c.shown ? kViewPageBreaksShown : 0);
    const QImage image = Painted();
    const RECT page = m_view->GetPageRectDevice();
    const double perMm = static_cast<double>(page.right - page.left) / 210.0;
    const QRgb paper = image.pixel((page.left + page.right) / 2, (page.top + page.bottom) / 2);
    // Pixels unlike the paper within a band of the page given in millimetres (those shown).
    auto inked = [&](double leftMm, double topMm, double rightMm, double bottomMm) {
      const auto at = [&](double xMm, double yMm) {
        return QPoint(page.left + static_cast<int>(xMm * perMm), page.top + static_cast<int>(yMm * perMm));
      };
      const QRect band = QRect(at(leftMm, topMm), at(rightMm, bottomMm)).intersected(image.rect());
      int count = 0;
      for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) count += image.pixel(x, y) != paper ? 1 : 0;
      }
      return count;
    };
    EXPECT_EQ(inked(100, 1, 102, 9) > 0, c.marked) << "the top margin strip";
    EXPECT_EQ(inked(201, 148, 209, 150) > 0, c.marked) << "the right margin strip";
    EXPECT_EQ(inked(12, 12, 198, 285), 0) << "the printable area stays clear";
    m_view.reset();
  }
}

}  // namespace
