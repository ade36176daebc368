/*
 * Translates between a Qt paged device's page layout and the printer settings the print layout
 * works with. Paper sizes cross this boundary in tenths of a millimetre, metrics in device pixels.
 * Nothing is cached: a call reads or changes the device itself, so new paper or a new orientation
 * shows in the next GetMetrics.
 */
#include "documents/printing/paged_device_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>

#include <cmath>

namespace {

// No paper is wider or longer than 10 m.
constexpr int32_t kMaxPaperSide = 100000;

}  // namespace

CKVPagedDevicePrinter::CKVPagedDevicePrinter(QPagedPaintDevice* device) : m_device(device) {}

bool CKVPagedDevicePrinter::GetMetrics(KVPrinterMetrics& metrics) const {
  if (m_device == nullptr) return false;
  const QPageLayout layout = m_device->pageLayout();
  const int dpiX = m_device->logicalDpiX();
  const int dpiY = m_device->logicalDpiY();
  // Checked before the first field is written, so `metrics` is untouched when the result is false.
  if (!layout.isValid() || dpiX <= 0 || dpiY <= 0) return false;
  // From millimetres, not from Qt's whole points, so that a page of the paper's size in model
  // units comes out at the paper's pixels.
  const QRectF full = layout.fullRect(QPageLayout::Millimeter);
  const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
  // The cast drops the fraction: 210 mm at 600 dpi is 4960.6 and becomes 4960 pixels.
  const auto pixelsX = [dpiX](double mm) { return static_cast<int32_t>(mm * dpiX / 25.4); };
  const auto pixelsY = [dpiY](double mm) { return static_cast<int32_t>(mm * dpiY / 25.4); };
  metrics.physicalWidth = pixelsX(full.width());
  metrics.physicalHeight = pixelsY(full.height());
  metrics.printableWidth = pixelsX(paint.width());
  metrics.printableHeight = pixelsY(paint.height());
  metrics.offsetX = pixelsX(paint.left());
  metrics.offsetY = pixelsY(paint.top());
  metrics.dpiX = dpiX;
  metrics.dpiY = dpiY;
  return true;
}

// This is the size of the page size itself, which Qt keeps apart from the orientation: A4 turned
// to landscape still gives {2100, 2970}, while GetMetrics then reports the long side as the width.
std::pair<int32_t, int32_t> CKVPagedDevicePrinter::GetPaperSize() const {
  if (m_device == nullptr) return {0, 0};
  const QSizeF size = m_device->pageLayout().pageSize().size(QPageSize::Millimeter);
  return {static_cast<int32_t>(std::lround(size.width() * 10)),
          static_cast<int32_t>(std::lround(size.height() * 10))};
}

bool CKVPagedDevicePrinter::SetPaperSize(int32_t width, int32_t height) {
  if (m_device == nullptr || width <= 0 || height <= 0 || width > kMaxPaperSide ||
      height > kMaxPaperSide) {
    return false;
  }
  // Fuzzy matching takes a size that is slightly off a standard one, as rounding can leave it, for
  // that standard size.
  const QPageSize size(QSizeF(width / 10.0, height / 10.0), QPageSize::Millimeter, QString(),
                       QPageSize::FuzzyMatch);
  return size.isValid() && m_device->setPageSize(size);
}

bool CKVPagedDevicePrinter::IsPortrait() const {
  return m_device == nullptr || m_device->pageLayout().orientation() == QPageLayout::Portrait;
}

void CKVPagedDevicePrinter::SetPortrait(bool portrait) {
  if (m_device == nullptr) return;
  m_device->setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
}
