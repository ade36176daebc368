/*
 * Works out zoom factors from numbers and text alone and keeps no state between calls. The ladder
 * and the percentage parser may return values outside the allowed range. A caller therefore passes
 * them through ClampZoomForPage before using them.
 */
#include "view/interaction/zoom_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The largest zoom that keeps one side of the page (plus its margin) within the device limit.
double AxisZoomLimit(double pageSide, double baseScale) {
  const double extent = (pageSide + kZoomLimitMargin) * baseScale;
  // An extent that is 0, negative, NaN or infinite sets no limit of its own.
  if (!(extent > 0.0) || !std::isfinite(extent)) return kMaxZoom;
  const double limit = kMaxDeviceExtent / extent;
  return limit >= kMaxZoom ? kMaxZoom : limit;
}

// Must stay ascending, because the search takes the first match from either end.
constexpr std::array<double, 17> kZoomLadder = {0.005, 0.01, 0.02, 0.03, 0.06, 0.125,
                                                0.25,  0.5,  0.75, 1.0,  1.25, 1.5,
                                                2.0,   4.0,  8.0,  16.0, 32.0};

}  // namespace

double ClampZoomForPage(double zoom, double pageWidth, double pageHeight, double baseScaleX,
                        double baseScaleY) {
  double limit = std::min(AxisZoomLimit(pageWidth, baseScaleX),
                          AxisZoomLimit(pageHeight, baseScaleY));
  // Cut down rather than rounded, to stay within the device limit: a side of 2800 at 1 pixel per
  // unit gives 32767 / 3000 = 10.922 and so 10.92.
  limit = std::floor(limit * 100.0) * 0.01;
  if (!(limit > kMinZoom)) limit = kMinZoom;
  if (!(zoom == zoom)) zoom = kMinZoom;  // a NaN asks for nothing sensible
  zoom = std::min(zoom, limit);
  if (zoom < kMinZoom) zoom = kMinZoom;
  return zoom;
}

double NextZoomLadderStep(double zoom, bool in) {
  if (in) {
    for (double step : kZoomLadder) {
      if (step > zoom) return step;
    }
    return kZoomLadder.back();
  }
  for (auto it = kZoomLadder.rbegin(); it != kZoomLadder.rend(); ++it) {
    if (*it < zoom) return *it;
  }
  return kZoomLadder.front();
}

// 150% gives 1.5 and 12abc gives 0.12; -50 gives -0.5, which is left for the caller to reject.
double ZoomFromPercentText(std::u16string_view text) {
  const size_t percent = text.find(u'%');
  if (percent != std::u16string_view::npos) text = text.substr(0, percent);
  std::string narrow;
  for (char16_t c : text) {
    // Only the characters of a number matter; anything else ends it.
    if (c > 0x7F) break;
    narrow.push_back(static_cast<char>(c));
  }
  const char* begin = narrow.c_str();
  while (*begin == ' ' || *begin == '\t') ++begin;
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin || !std::isfinite(value)) return 0.0;
  return value * 0.01;
}

// The match is exact, upper and lower case included.
bool IsZoomPresetText(std::u16string_view text) {
  for (std::u16string_view preset : {kZoomLast, kZoomSize, kZoomGroup, kZoomPage, kZoomWidth, kZoomAllObjects}) {
    if (text == preset) return true;
  }
  return false;
}
