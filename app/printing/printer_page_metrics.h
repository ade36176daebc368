// The default printer's page metrics the application keeps from its start: margins, printable
// area and paper in 0.1 mm, with the printer's orientation and scale. All zero without a printer.
#pragma once

#include <cstdint>

// What a printer device reports, in its own pixels.
struct KVPrinterDeviceFacts {
  int32_t physicalWidth = 0;  // the whole paper
  int32_t physicalHeight = 0;
  int32_t printableWidth = 0;  // what the device can mark
  int32_t printableHeight = 0;
  int32_t offsetX = 0;  // from the paper's edge to the printable area
  int32_t offsetY = 0;
  double dpiX = 0.0;
  double dpiY = 0.0;
  int16_t orientation = 0;  // 1 portrait, 2 landscape
  int16_t scale = 0;        // percent
};

struct KVPrinterPageMetrics {
  double offsetLeft = 0.0;
  double offsetTop = 0.0;
  double marginRight = 0.0;
  double marginBottom = 0.0;
  double printableWidth = 0.0;
  double printableHeight = 0.0;
  int32_t pageWidth = 0;
  int32_t pageHeight = 0;
  int32_t largestMargin = 0;
  int16_t orientation = 0;
  int16_t scale = 0;
};

// Zero metrics when the facts carry no resolution.
KVPrinterPageMetrics MeasurePrinterPageMetrics(const KVPrinterDeviceFacts& facts);

// The facts of the system's default printer; false (and the facts untouched) without one.
bool ReadDefaultPrinterFacts(KVPrinterDeviceFacts& facts);
