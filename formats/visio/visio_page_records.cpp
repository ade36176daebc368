/*
 * Settles one size, scale and shadow offset for all pages of a drawing, then tells how far a
 * page's shapes must move to fit that size. Both steps take a page's scale from Ratio, which gives
 * a finite number above 0 whatever the record holds, so it can be divided by.
 */
#include "formats/visio/visio_page_records.h"

#include <algorithm>
#include <cmath>

double VisioPageRecord::Ratio() const {
  if (drawingScale == 0.0) return 1.0;
  const double ratio = pageScale / drawingScale;
  return std::isfinite(ratio) && ratio > 0.0 ? ratio : 1.0;
}

VisioHarmonizedPages HarmonizeVisioPages(const std::vector<VisioPageRecord>& records) {
  VisioHarmonizedPages pages;
  // The means below divide by the record count, so an empty list leaves here with the defaults.
  if (records.empty()) return pages;
  pages.width = records.front().width;
  pages.height = records.front().height;
  pages.scale = records.front().Ratio();
  for (const VisioPageRecord& record : records) {
    pages.width = std::max(pages.width, record.width);
    pages.height = std::max(pages.height, record.height);
    pages.scale = std::min(pages.scale, record.Ratio());
    pages.shadowOffsetX += record.shadowOffsetX;
    pages.shadowOffsetY += record.shadowOffsetY;
  }
  pages.shadowOffsetX /= static_cast<double>(records.size());
  pages.shadowOffsetY /= static_cast<double>(records.size());
  return pages;
}

// A page 2000 high in a document 2970 high, both at scale 1, gives -970.
double VisioPageShift(const VisioPageRecord& record, double documentHeight, double documentScale) {
  if (documentScale == 0.0) return 0.0;
  const double shift = record.height / record.Ratio() - documentHeight / documentScale;
  return std::isfinite(shift) ? shift : 0.0;
}
