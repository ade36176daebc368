/*
 * Changes the drawing view's zoom factor, taking window, page, selection and transform from the
 * host and leaving scroll bars and origin limits to the scroller. A text or command becomes a
 * factor, which is limited for the page before it is stored, handed to the tool and followed by a
 * new origin and a render. A point that is to be kept is read in model units before the tool takes
 * the new factor and converted back afterwards. Through m_presetRect, ComputePresetZoom tells its
 * callers whether a rectangle came with the factor.
 */
#include "view/interaction/view_zoomer.h"

#include <algorithm>
#include <cmath>

#include "model/base/draw/tool.h"
#include "model/cells/objects/kind.h"
#include "model/document/document.h"
#include "model/placed/place_object.h"
#include "shell/base_view.h"
#include "toolkit/commands/command_ids.h"
#include "view/interaction/view_scroller.h"
#include "view/interaction/zoom_host.h"
#include "view/interaction/zoom_rules.h"
#include "view/view_types.h"

namespace {

// Model units added around a preset's rectangle.
constexpr double kPresetMargin = 4.0;
// Pixels kept free on each side of a page fitted into the window: its border lies one pixel
// outside it and its shadow two more below and right, all to be seen.
constexpr double kPageFrameRoom = 3.0;

struct ZoomCommand {
  uint32_t command;
  double zoom;
};
constexpr ZoomCommand kFixedZoomCommands[] = {
    {kCommandZoom400, 4.0}, {kCommandZoom200, 2.0}, {kCommandZoom150, 1.5}, {kCommandZoom125, 1.25},
    {kCommandZoom100, 1.0}, {kCommandZoom75, 0.75}, {kCommandZoom50, 0.5}, {kCommandZoomActualSize, 1.0},
};

int32_t RoundHalfAway(double v) { return RoundToDevice(v); }

}  // namespace

void CKVViewZoomer::ClampZoom(double& zoom) const {
  const CKVTool& tool = m_host.GetTool();
  zoom = ClampZoomForPage(zoom, m_host.GetPageWidth(), m_host.GetPageHeight(), tool.m_basePixelsPerUnitX,
                          tool.m_basePixelsPerUnitY);
}

bool CKVViewZoomer::CanZoomTo(double zoom) const {
  double limited = zoom;
  ClampZoom(limited);
  return !(limited != zoom && limited == m_zoom);
}

double CKVViewZoomer::NextZoomStep(bool in) const { return NextZoomLadderStep(m_zoom, in); }

// Texts and anything that is not of the paint kind are passed over. A selection of only such
// entries returns false with the centre unwritten, and ZoomTo then anchors on the middle of the
// window.
bool CKVViewZoomer::SelectionCentre(KV_DPOINT& centre) const {
  KV_DPOINT sum{0.0, 0.0};
  int count = 0;
  for (const KVSelectionEntry& entry : m_host.GetSelectionList()) {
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

// Must run after m_zoom is stored and before a kept point is converted back to pixels. A missing
// document or a drawing scale of 0 or less counts as 1.0, so the tool is not given a zero or
// negative scale.
void CKVViewZoomer::ApplyToTool() {
  CKVDocument* document = m_host.GetDocument();
  const double scale = document != nullptr ? document->GetDrawingScale() : 1.0;
  m_host.GetTool().SetZoom(scale > 0 ? scale : 1.0, m_zoom);
}

void CKVViewZoomer::AfterZoomChange() {
  m_scroller.UpdateBars();
  m_host.RenderBackBuffer(nullptr);
  m_host.RedrawRulers();
}

bool CKVViewZoomer::ZoomTo(double zoom) {
  ClampZoom(zoom);
  if (zoom == m_zoom) return false;
  m_previousZoom = m_zoom;
  const RECT client = m_host.GetClientRectDevice();
  const POINT clientCentre{client.right / 2, client.bottom / 2};
  KV_DPOINT anchorModel;
  POINT anchorDevice = clientCentre;
  if (SelectionCentre(anchorModel)) {
    anchorDevice = m_host.ModelToDevice(anchorModel);
    // A selection out of sight comes to the centre.
    if (anchorDevice.x < client.left || anchorDevice.x >= client.right ||
        anchorDevice.y < client.top || anchorDevice.y >= client.bottom) {
      anchorDevice = clientCentre;
    }
  } else {
    anchorModel = m_host.DeviceToModel(clientCentre);
  }
  m_zoom = zoom;
  ApplyToTool();
  m_scroller.CenterPageInWindow();
  // The anchor's pixel is worked out afresh after the new scale and the centring, then aimed at
  // its old place: a selection centre that was at pixel (300, 200) is scrolled towards (300, 200)
  // again.
  m_scroller.ScrollPointTo(m_host.ModelToDevice(anchorModel), &anchorDevice, false);
  AfterZoomChange();
  return true;
}

void CKVViewZoomer::ZoomAndRedraw(double zoom) {
  if (ZoomTo(zoom)) m_host.InvalidateAll();
}

bool CKVViewZoomer::ZoomToArea(double zoom, const KV_DRECT& area) {
  ClampZoom(zoom);
  // An unchanged factor still goes on to centre the area, but m_previousZoom is left alone so that
  // Last does not come to mean the current zoom.
  if (zoom != m_zoom) {
    m_previousZoom = m_zoom;
    m_zoom = zoom;
  }
  CKVTool& tool = m_host.GetTool();
  const RECT client = m_host.GetClientRectDevice();
  const bool keepVertical = area.bottom - area.top == 0;
  const KV_DPOINT remembered = m_host.DeviceToModel({client.right / 2, client.bottom / 2});
  ApplyToTool();
  m_scroller.UpdateSteps();
  const double centreX = (area.left + area.right) * 0.5;
  const double centreY = (area.top + area.bottom) * 0.5;
  int32_t x = RoundHalfAway(client.right / 2.0 - tool.m_basePixelsPerUnitX * centreX * m_zoom);
  int32_t y = RoundHalfAway(client.bottom / 2.0 - tool.m_basePixelsPerUnitY * centreY * m_zoom);
  if (keepVertical) {
    const POINT now = m_host.ModelToDevice(remembered);
    // Moves the origin by the distance from the point's new pixel to the middle of the window:
    // origin 20, middle 300 and pixel 450 give y = -130.
    y = tool.GetDeviceOriginY() + (client.bottom / 2 - now.y);
  }
  m_scroller.ClampOrigin(x, y);
  tool.SetDeviceOrigin(x, y);
  m_scroller.UpdateBars();
  tool.AddDirtyRect(client, true);
  m_host.RenderBackBuffer(nullptr);
  return true;
}

// Callers clear m_presetRect and zero area first, since this only raises the flag and the page
// presets add the incoming edges to the model origin. Preset names are compared exactly; a text
// that matches none of them is read as a percentage.
double CKVViewZoomer::ComputePresetZoom(std::u16string_view text, KV_DRECT& area) {
  m_host.FocusView();
  const RECT client = m_host.GetClientRectDevice();
  const double clientWidth = client.right;
  const double clientHeight = client.bottom;
  const CKVTool& tool = m_host.GetTool();
  const double baseX = tool.m_basePixelsPerUnitX;
  const double baseY = tool.m_basePixelsPerUnitY;
  const double ox = tool.m_modelOriginX;
  const double oy = tool.m_modelOriginY;
  if (text == kZoomSize || text == kZoomAllObjects) {
    KV_DRECT bounds;
    if (!m_host.GetObjectsBounds(bounds)) return 0.0;
    bounds = {bounds.left - kPresetMargin, bounds.top - kPresetMargin,
              bounds.right + kPresetMargin, bounds.bottom + kPresetMargin};
    area = bounds;
    m_presetRect = 1;
    const double w = bounds.right - bounds.left;
    const double h = bounds.bottom - bounds.top;
    if (text == kZoomSize) {
      const double z = std::min(clientWidth / w / baseX, clientHeight / h / baseY);
      return z > 1.0 ? 1.0 : z;
    }
    CKVDocument* document = m_host.GetDocument();
    const double scale = document != nullptr ? document->GetDrawingScale() : 1.0;
    // Unlike Size, this may go above 1.0 and includes the drawing scale: a padded area of 100 x
    // 100 in a window of 800 x 600, at 1 pixel per unit and scale 0.5, gives min(4, 3) = 3.
    return std::min(scale * clientWidth / w / baseX, scale * clientHeight / h / baseY);
  }
  // The floor of 1 pixel keeps the factor above 0 in a window 6 pixels wide or less, where the
  // subtraction would give 0 or a negative number.
  const double roomX = std::max(1.0, clientWidth - 2 * kPageFrameRoom);
  const double roomY = std::max(1.0, clientHeight - 2 * kPageFrameRoom);
  if (text == kZoomWidth) {
    m_presetRect = 1;
    area = {ox + area.left, oy + area.top, ox + m_host.GetPageWidth() + kPresetMargin, oy + area.bottom};
    return roomX / (m_host.GetPageWidth() + kPresetMargin) / baseX;
  }
  if (text == kZoomPage || text == kZoomGroup) {
    m_presetRect = 1;
    area = {ox + area.left, oy + area.top, ox + m_host.GetPageWidth() + kPresetMargin,
            oy + m_host.GetPageHeight() + kPresetMargin};
    // A page of 800 x 600 in a window of 810 x 308 at 1 pixel per unit gives min(804 / 804, 302 /
    // 604) = 0.5.
    const double z = std::min(roomX / (m_host.GetPageWidth() + kPresetMargin) / baseX,
                              roomY / (m_host.GetPageHeight() + kPresetMargin) / baseY);
    return z > kMaxZoom ? kMaxZoom : z;
  }
  if (text == kZoomLast) return m_previousZoom;
  return ZoomFromPercentText(text);
}

void CKVViewZoomer::ApplyZoomText(std::u16string_view text) {
  KV_DRECT area{0, 0, 0, 0};
  m_presetRect = 0;
  double zoom = ComputePresetZoom(text, area);
  if (!(zoom > 0) || !std::isfinite(zoom)) zoom = m_zoom;
  if (m_presetRect != 0) {
    ZoomToArea(zoom, area);
    m_host.InvalidateAll();
  } else if (ZoomTo(zoom)) {
    m_host.InvalidateAll();
  }
}

void CKVViewZoomer::ZoomToDeviceRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (right - left <= 0 || bottom - top <= 0) {
    ZoomStepAtPoint({left, top});
    return;
  }
  const RECT client = m_host.GetClientRectDevice();
  const double w = right - left;
  const double h = bottom - top;
  const KV_DPOINT kept = m_host.DeviceToModel({(left + right) / 2, (top + bottom) / 2});
  double factor = std::min(client.right / w, client.bottom / h);
  if ((m_host.GetModifierFlags() & kModifierAlt) != 0) {
    // Alt goes by what the box leaves free: a box of 200 x 100 in a window of 800 x 600 gives
    // min(600 / 800, 500 / 600) = 0.75. For a box as large as the window, 1 pixel is still counted
    // as free, so the factor stays above 0.
    factor = std::min(std::max(1.0, client.right - w) / client.right,
                      std::max(1.0, client.bottom - h) / client.bottom);
  }
  double zoom = factor * m_zoom;
  ClampZoom(zoom);
  if (zoom == m_zoom) return;
  m_previousZoom = m_zoom;
  m_zoom = zoom;
  ApplyToTool();
  CKVTool& tool = m_host.GetTool();
  const POINT now = m_host.ModelToDevice(kept);
  int32_t x = tool.GetDeviceOriginX() + client.right / 2 - now.x;
  int32_t y = tool.GetDeviceOriginY() + client.bottom / 2 - now.y;
  if (m_host.GetSelectionList().empty()) m_scroller.ClampOrigin(x, y);
  tool.SetDeviceOrigin(x, y);
  m_scroller.UpdateSteps();
  AfterZoomChange();
}

void CKVViewZoomer::ZoomStepAtPoint(POINT point) {
  double zoom = NextZoomStep((m_host.GetModifierFlags() & kModifierAlt) == 0);
  ClampZoom(zoom);
  // At the end of the range the step is clamped back to the current factor, and the point is then
  // not centred either.
  if (zoom == m_zoom) return;
  const KV_DPOINT kept = m_host.DeviceToModel(point);
  m_previousZoom = m_zoom;
  m_zoom = zoom;
  ApplyToTool();
  const RECT client = m_host.GetClientRectDevice();
  CKVTool& tool = m_host.GetTool();
  const POINT now = m_host.ModelToDevice(kept);
  tool.SetDeviceOrigin(tool.GetDeviceOriginX() + client.right / 2 - now.x,
                       tool.GetDeviceOriginY() + client.bottom / 2 - now.y);
  m_scroller.UpdateSteps();
  AfterZoomChange();
}

// The result says that the command is known, not that anything changed; the page scroll commands
// go to the scroller without touching the factor.
bool CKVViewZoomer::OnZoomCommand(uint32_t command) {
  for (const ZoomCommand& fixed : kFixedZoomCommands) {
    if (fixed.command == command) {
      ZoomAndRedraw(fixed.zoom);
      return true;
    }
  }
  switch (command) {
    case kCommandZoomLast:
      ZoomAndRedraw(m_previousZoom);
      return true;
    case kCommandZoomPageWidth: ApplyZoomText(kZoomWidth); return true;
    case kCommandZoomWholePage: ApplyZoomText(kZoomPage); return true;
    case kCommandZoomIn:
    case kCommandZoomOut:
      ZoomAndRedraw(NextZoomStep(command == kCommandZoomIn));
      return true;
    case kCommandZoomAllObjects: {
      KV_DRECT area{0, 0, 0, 0};
      m_presetRect = 0;
      double zoom = ComputePresetZoom(kZoomAllObjects, area);
      if (!(zoom > 0) || !std::isfinite(zoom)) zoom = m_zoom;
      ZoomTo(zoom);
      if (m_presetRect != 0 && (area.right != area.left || area.bottom != area.top)) {
        // ZoomTo keeps its own anchor, so the objects may still lie partly outside the window;
        // their rectangle is converted with the new scale and scrolled into view.
        RECT device = m_host.GetTool().ModelToDeviceRect(area, true);
        device = {std::min(device.left, device.right) - 1, std::min(device.top, device.bottom) - 1,
                  std::max(device.left, device.right) + 1, std::max(device.top, device.bottom) + 1};
        m_scroller.ScrollRectIntoView(device, 2, nullptr);
      }
      m_host.InvalidateAll();
      return true;
    }
    case kCommandScrollToPageStart: m_scroller.ScrollToPageEdge(false); return true;
    case kCommandScrollToPageEnd: m_scroller.ScrollToPageEdge(true); return true;
    case kCommandScrollPageUp: m_scroller.PageUp(); return true;
    case kCommandScrollPageDown: m_scroller.PageDown(); return true;
    default: return false;
  }
}
