/*
 * Turns a printer's pixel measurements into tenths of a millimetre. Reading the device and doing
 * the arithmetic are separate steps joined only by the facts structure, so the arithmetic can run
 * on facts from any source.
 */
#include "app/printing/printer_page_metrics.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace {

// 600 pixels at 600 dpi are one inch, which gives 254.
double TenthsOfMillimetre(double pixels, double dpi) { return pixels / dpi * 254.0; }

}  // namespace

KVPrinterPageMetrics MeasurePrinterPageMetrics(const KVPrinterDeviceFacts& facts) {
  KVPrinterPageMetrics metrics;
  // Written as negated comparisons so that a NaN resolution is turned away along with zero and
  // negative ones, before anything is divided by it.
  if (!(facts.dpiX > 0.0) || !(facts.dpiY > 0.0)) return metrics;
  const auto x = [&facts](double pixels) { return TenthsOfMillimetre(pixels, facts.dpiX); };
  const auto y = [&facts](double pixels) { return TenthsOfMillimetre(pixels, facts.dpiY); };
  metrics.offsetLeft = x(facts.offsetX);
  metrics.offsetTop = y(facts.offsetY);
  // The cast drops the fraction: 4961 pixels at 600 dpi are 2100.16, kept as 2100.
  metrics.pageWidth = static_cast<int32_t>(x(facts.physicalWidth));
  metrics.pageHeight = static_cast<int32_t>(y(facts.physicalHeight));
  // What is left of the paper after the left offset and the printable width: 4961 - 4761 - 100
  // leaves 100 pixels.
  metrics.marginRight = x(facts.physicalWidth - facts.printableWidth - facts.offsetX);
  metrics.marginBottom = y(facts.physicalHeight - facts.printableHeight - facts.offsetY);
  metrics.printableWidth = x(facts.physicalWidth - facts.offsetX) - metrics.marginRight;
  metrics.printableHeight = y(facts.physicalHeight - facts.offsetY) - metrics.marginBottom;
  metrics.largestMargin = static_cast<int32_t>(std::max(
      {metrics.offsetLeft, metrics.offsetTop, metrics.marginRight, metrics.marginBottom}));
  metrics.orientation = facts.orientation;
  metrics.scale = facts.scale;
  return metrics;
}

bool ReadDefaultPrinterFacts(KVPrinterDeviceFacts& facts) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  // Both failure returns come before the first write to the facts, which keeps the caller's values
  // intact.
  if (info.isNull()) return false;
  QPrinter printer(info, QPrinter::HighResolution);
  if (!printer.isValid()) return false;
  const QPageLayout layout = printer.pageLayout();
  const QRect full = layout.fullRectPixels(printer.resolution());
  const QRect paint = layout.paintRectPixels(printer.resolution());
  facts.physicalWidth = full.width();
  facts.physicalHeight = full.height();
  facts.printableWidth = paint.width();
  facts.printableHeight = paint.height();
  facts.offsetX = paint.left();
  facts.offsetY = paint.top();
  facts.dpiX = printer.logicalDpiX();
  facts.dpiY = printer.logicalDpiY();
  facts.orientation = layout.orientation() == QPageLayout::Portrait ? 1 : 2;
  facts.scale = 100;
  return true;
}
