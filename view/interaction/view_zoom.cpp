// Zooming the drawing view: the factor's limits, the ladder, the presets, which point stays put
// when the factor changes, and the zoom commands.
#include <algorithm>
#include <cmath>

#include "model/cells/objects/kind.h"
#include "model/document/document.h"
#include "toolkit/commands/command_ids.h"
#include "view/interaction/zoom_rules.h"
#include "view/kalven_view.h"

namespace {

// The preset texts of the zoom combo and the zoom commands.
constexpr std::u16string_view kZoomLast = u"Last";
constexpr std::u16string_view kZoomSize = u"Size";
constexpr std::u16string_view kZoomGroup = u"Group";
constexpr std::u16string_view kZoomPage = u"Page";
constexpr std::u16string_view kZoomWidth = u"Width";
constexpr std::u16string_view kZoomAllObjects = u"All Objects";
// Model units added around a preset's rectangle.
constexpr double kPresetMargin = 4.0;

struct ZoomCommand {
  uint32_t command;
  double zoom;
};
// Searched before the switch in OnZoomCommand, so a command listed here never reaches the switch.
// Two commands may share a factor, as the 100 % and actual size ones do.
constexpr ZoomCommand kFixedZoomCommands[] = {
    {kCommandZoom400, 4.0}, {kCommandZoom200, 2.0}, {kCommandZoom150, 1.5}, {kCommandZoom125, 1.25},
    {kCommandZoom100, 1.0}, {kCommandZoom75, 0.75}, {kCommandZoom50, 0.5}, {kCommandZoomActualSize, 1.0},
};

int32_t RoundHalfAway(double v) { return RoundToDevice(v); }

}  // namespace

void CKalvenView::ClampZoom(double& zoom) const {
  zoom = ClampZoomForPage(zoom, GetPageWidth(), GetPageHeight(), m_tool.m_basePixelsPerUnitX,
                          m_tool.m_basePixelsPerUnitY);
}

// On a page whose limit is 25, a request for 32 made at 25 is cut to the current factor and gives
// false. A request for exactly the current factor is not cut and gives true, although ZoomTo would
// then change nothing.
bool CKalvenView::CanZoomTo(double zoom) const {
  double limited = zoom;
  ClampZoom(limited);
  return !(limited != zoom && limited == m_zoom);
}

double CKalvenView::NextZoomStep(bool in) const { return NextZoomLadderStep(m_zoom, in); }

// Averages the pins, not the outer bounds: pins at (10, 20) and (30, 40) give (20, 30). The centre
// is written only when at least one object counted, so a caller must not read it after false.
bool CKalvenView::GetSelectionCentre(KV_DPOINT& centre) {
  KV_DPOINT sum{0.0, 0.0};
  int count = 0;
  for (const KVSelectionEntry& entry : m_selection) {
    if (entry.object->IsKindOf(kKindText) || !entry.object->IsKindOf(kKindPaint)) continue;
    const KV_DPOINT pin = entry.object->GetWorldPin();
    sum.x += pin.x;
    sum.y += pin.y;
    ++count;
  }
  if (count == 0) return false;
  centre = {sum.x / count, sum.y / count};
  return true;
}

void CKalvenView::AfterZoomChange() {
  UpdateScrollBars();
  RenderBackBuffer(nullptr);
}

bool CKalvenView::ZoomTo(double zoom) {
  ClampZoom(zoom);
  // The comparison follows the clamping, so asking for more at the limit changes nothing and does
  // not overwrite the previous factor that the Last command goes back to.
  if (zoom == m_zoom) return false;
  m_previousZoom = m_zoom;
  const RECT client = GetClientRectDevice();
  const POINT clientCentre{client.right / 2, client.bottom / 2};
  KV_DPOINT anchorModel;
  POINT anchorDevice = clientCentre;
  if (GetSelectionCentre(anchorModel)) {
    anchorDevice = ModelToDevice(anchorModel);
    // A selection out of sight comes to the centre.
    if (anchorDevice.x < client.left || anchorDevice.x >= client.right ||
        anchorDevice.y < client.top || anchorDevice.y >= client.bottom) {
      anchorDevice = clientCentre;
    }
  } else {
    // The model point has to be read before the tool gets the new scale, since afterwards the same
    // pixel stands for another point.
    anchorModel = DeviceToModel(clientCentre);
  }
  m_zoom = zoom;
  const double scale = m_document != nullptr ? m_document->GetDrawingScale() : 1.0;
  m_tool.SetZoom(scale > 0 ? scale : 1.0, m_zoom);
  CenterPageInWindow();
  // The anchor is converted again because its pixel depends on the new scale and on the page
  // centring; the scroll then takes it to anchorDevice. Converting it before CenterPageInWindow
  // would leave the result off by whatever shift the centring made.
  ScrollPointTo(ModelToDevice(anchorModel), &anchorDevice, false);
  AfterZoomChange();
  return true;
}

void CKalvenView::SetZoom(double zoom) {
  if (ZoomTo(zoom)) InvalidateAll();
}

bool CKalvenView::SetZoom(double zoom, const KV_DRECT& area) {
  ClampZoom(zoom);
  if (zoom != m_zoom) {
    m_previousZoom = m_zoom;
    m_zoom = zoom;
  }
  const RECT client = GetClientRectDevice();
  // The Width preset arrives here with no height: its top and bottom both come from the zeroed
  // rectangle of ApplyZoomText, so the vertical place in the drawing is kept.
  const bool keepVertical = area.bottom - area.top == 0;
  const KV_DPOINT remembered = DeviceToModel({client.right / 2, client.bottom / 2});
  const double scale = m_document != nullptr ? m_document->GetDrawingScale() : 1.0;
  m_tool.SetZoom(scale > 0 ? scale : 1.0, m_zoom);
  UpdateScrollSteps();
  const double centreX = (area.left + area.right) * 0.5;
  const double centreY = (area.top + area.bottom) * 0.5;
  // Solves for the origin that puts the area's centre in the middle of the window: with a window
  // 800 wide, 1 pixel per unit, a centre at 100 and zoom 2, x is 400 - 200 = 200.
  int32_t x = RoundHalfAway(client.right / 2.0 - m_tool.m_basePixelsPerUnitX * centreX * m_zoom);
  int32_t y = RoundHalfAway(client.bottom / 2.0 - m_tool.m_basePixelsPerUnitY * centreY * m_zoom);
  if (keepVertical) {
    const POINT now = ModelToDevice(remembered);
    y = m_tool.GetDeviceOriginY() + (client.bottom / 2 - now.y);
  }
  ClampOrigin(x, y);
  m_tool.SetDeviceOrigin(x, y);
  UpdateScrollBars();
  m_tool.AddDirtyRect(client, true);
  RenderBackBuffer(nullptr);
  return true;
}

// The result is the return value together with area and m_presetRect. The flag is only ever raised
// here, so a caller clears it and zeroes area first; the page presets also read the incoming edges
// of area as offsets from the model origin.
double CKalvenView::ComputePresetZoom(std::u16string_view text, KV_DRECT& area) {
  setFocus();
  const RECT client = GetClientRectDevice();
  const double clientWidth = client.right;
  const double clientHeight = client.bottom;
  const double baseX = m_tool.m_basePixelsPerUnitX;
  const double baseY = m_tool.m_basePixelsPerUnitY;
  const double ox = m_tool.m_modelOriginX;
  const double oy = m_tool.m_modelOriginY;
  if (text == kZoomSize || text == kZoomAllObjects) {
    KV_DRECT bounds;
    if (!GetObjectsBounds(bounds)) return 0.0;
    bounds = {bounds.left - kPresetMargin, bounds.top - kPresetMargin,
              bounds.right + kPresetMargin, bounds.bottom + kPresetMargin};
    area = bounds;
    m_presetRect = 1;
    const double w = bounds.right - bounds.left;
    const double h = bounds.bottom - bounds.top;
    if (text == kZoomSize) {
      const double z = std::min(clientWidth / w / baseX, clientHeight / h / baseY);
      // Size may shrink the view but not enlarge it past 100 %: a padded area of 100 x 100 in a
      // window of 800 x 600 at 1 pixel per unit gives min(8, 6) = 6 and so 1.0.
      return z > 1.0 ? 1.0 : z;
    }
    const double scale = m_document != nullptr ? m_document->GetDrawingScale() : 1.0;
    return std::min(scale * clientWidth / w / baseX, scale * clientHeight / h / baseY);
  }
  if (text == kZoomWidth) {
    m_presetRect = 1;
    area = {ox + area.left, oy + area.top, ox + GetPageWidth() + kPresetMargin, oy + area.bottom};
    return clientWidth / (GetPageWidth() + kPresetMargin) / baseX;
  }
  if (text == kZoomPage || text == kZoomGroup) {
    m_presetRect = 1;
    area = {ox + area.left, oy + area.top, ox + GetPageWidth() + kPresetMargin,
            oy + GetPageHeight() + kPresetMargin};
    const double z = std::min(clientWidth / (GetPageWidth() + kPresetMargin) / baseX,
                              clientHeight / (GetPageHeight() + kPresetMargin) / baseY);
    return z > kMaxZoom ? kMaxZoom : z;
  }
  if (text == kZoomLast) return m_previousZoom;
  return ZoomFromPercentText(text);
}

void CKalvenView::ApplyZoomText(std::u16string_view text) {
  KV_DRECT area{0, 0, 0, 0};
  m_presetRect = 0;
  double zoom = ComputePresetZoom(text, area);
  // The negated test lets NaN fail as well; 0, a negative percentage and infinity also fall back
  // to the current factor.
  if (!(zoom > 0) || !std::isfinite(zoom)) zoom = m_zoom;
  if (m_presetRect != 0) {
    SetZoom(zoom, area);
    InvalidateAll();
  } else if (ZoomTo(zoom)) {
    InvalidateAll();
  }
}

void CKalvenView::ZoomToDeviceRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (right - left <= 0 || bottom - top <= 0) {
    ZoomStepAtPoint({left, top});
    return;
  }
  const RECT client = GetClientRectDevice();
  const double w = right - left;
  const double h = bottom - top;
  const KV_DPOINT kept = DeviceToModel({(left + right) / 2, (top + bottom) / 2});
  // The smaller ratio wins so that the whole box fits: 200 x 100 in a window of 800 x 600 gives
  // min(4, 6) = 4.
  double factor = std::min(client.right / w, client.bottom / h);
  if ((GetModifierFlags() & kModifierAlt) != 0) {
    factor = std::min(std::max(1.0, client.right - w) / client.right,
                      std::max(1.0, client.bottom - h) / client.bottom);
  }
  double zoom = factor * m_zoom;
  ClampZoom(zoom);
  if (zoom == m_zoom) return;
  m_previousZoom = m_zoom;
  m_zoom = zoom;
  const double scale = m_document != nullptr ? m_document->GetDrawingScale() : 1.0;
  m_tool.SetZoom(scale > 0 ? scale : 1.0, m_zoom);
  const POINT now = ModelToDevice(kept);
  int32_t x = m_tool.GetDeviceOriginX() + client.right / 2 - now.x;
  int32_t y = m_tool.GetDeviceOriginY() + client.bottom / 2 - now.y;
  // The origin is held to the limits of ClampOrigin only when nothing is selected; with a
  // selection the middle of the box goes to the middle of the window unclamped.
  if (m_selection.empty()) ClampOrigin(x, y);
  m_tool.SetDeviceOrigin(x, y);
  UpdateScrollSteps();
  AfterZoomChange();
}

void CKalvenView::ZoomStepAtPoint(POINT point) {
  double zoom = NextZoomStep((GetModifierFlags() & kModifierAlt) == 0);
  ClampZoom(zoom);
  if (zoom == m_zoom) return;
  const KV_DPOINT kept = DeviceToModel(point);
  m_previousZoom = m_zoom;
  m_zoom = zoom;
  const double scale = m_document != nullptr ? m_document->GetDrawingScale() : 1.0;
  m_tool.SetZoom(scale > 0 ? scale : 1.0, m_zoom);
  const RECT client = GetClientRectDevice();
  const POINT now = ModelToDevice(kept);
  m_tool.SetDeviceOrigin(m_tool.GetDeviceOriginX() + client.right / 2 - now.x,
                         m_tool.GetDeviceOriginY() + client.bottom / 2 - now.y);
  UpdateScrollSteps();
  AfterZoomChange();
}

bool CKalvenView::OnZoomCommand(uint32_t command) {
  for (const ZoomCommand& fixed : kFixedZoomCommands) {
    if (fixed.command == command) {
      if (ZoomTo(fixed.zoom)) InvalidateAll();
      return true;
    }
  }
  switch (command) {
    case kCommandZoomLast:
      // The argument is passed by value, so ZoomTo can store the current factor in m_previousZoom
      // while going to the old one. After a change from 1.0 to 2.0, Last gives 1.0 and a second
      // Last gives 2.0.
      if (ZoomTo(m_previousZoom)) InvalidateAll();
      return true;
    case kCommandZoomPageWidth: ApplyZoomText(kZoomWidth); return true;
    case kCommandZoomWholePage: ApplyZoomText(kZoomPage); return true;
    case kCommandZoomIn:
    case kCommandZoomOut:
      if (ZoomTo(NextZoomStep(command == kCommandZoomIn))) InvalidateAll();
      return true;
    case kCommandZoomAllObjects: {
      KV_DRECT area{0, 0, 0, 0};
      m_presetRect = 0;
      double zoom = ComputePresetZoom(kZoomAllObjects, area);
      if (!(zoom > 0) || !std::isfinite(zoom)) zoom = m_zoom;
      ZoomTo(zoom);
      if (m_presetRect != 0 && (area.right != area.left || area.bottom != area.top)) {
        // Converted after ZoomTo, so the rectangle is in the new scale. The min and max calls put
        // the edges in order should the conversion have swapped them, and one pixel is added all
        // round.
        RECT device = m_tool.ModelToDeviceRect(area, true);
        device = {std::min(device.left, device.right) - 1, std::min(device.top, device.bottom) - 1,
                  std::max(device.left, device.right) + 1, std::max(device.top, device.bottom) + 1};
        ScrollRectIntoView(device, 2, nullptr);
      }
      InvalidateAll();
      return true;
    }
    case kCommandScrollToPageStart: ScrollToPageTop(); return true;
    case kCommandScrollToPageEnd: ScrollToPageBottom(); return true;
    case kCommandScrollPageUp: PageUp(); return true;
    case kCommandScrollPageDown: PageDown(); return true;
    default: return false;
  }
}
