// The view's zoom factor rules that need no window: its limits for a page, the ladder of Zoom In
// and Zoom Out, and the zoom a percentage text asks for.
#pragma once

#include <string_view>

// 1.0 shows the page at 100 %.
inline constexpr double kMinZoom = 0.01;
inline constexpr double kMaxZoom = 25.0;
// The device extent, in pixels, that a page plus its margin must stay within at any zoom.
inline constexpr double kMaxDeviceExtent = 32767.0;
// Model units added to a page's sides when its zoom limit is taken.
inline constexpr double kZoomLimitMargin = 200.0;

// The zoom limited for a page of the size (model units) shown with the base device scales
// (pixels per model unit at 100 %): within [0.01, 25], its upper bound cut to hundredths, and so
// that the page plus 200 units never exceeds 32767 pixels on either axis.
double ClampZoomForPage(double zoom, double pageWidth, double pageHeight, double baseScaleX,
                        double baseScaleY);

// The preset texts of the zoom combo and the zoom commands.
inline constexpr std::u16string_view kZoomLast = u"Last";
inline constexpr std::u16string_view kZoomSize = u"Size";
inline constexpr std::u16string_view kZoomGroup = u"Group";
inline constexpr std::u16string_view kZoomPage = u"Page";
inline constexpr std::u16string_view kZoomWidth = u"Width";
inline constexpr std::u16string_view kZoomAllObjects = u"All Objects";

// Whether the text names one of the presets.
bool IsZoomPresetText(std::u16string_view text);

// The next value of the zoom ladder above (in) or below the zoom; the caller limits it.
double NextZoomLadderStep(double zoom, bool in);

// The number at the start of the text, up to its first "%", times 0.01; 0 when the text does not
// start with a number.
double ZoomFromPercentText(std::u16string_view text);
