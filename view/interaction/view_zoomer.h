// The drawing view's zoom: the factor and the one before it, its limits for the page, the
// ladder, the presets, which point stays put when the factor changes, and the zoom commands.
// The new device origin goes through the view's scroller.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/base/draw/device_types.h"
#include "model/base/geometry/plane_geometry.h"

class CKVViewScroller;
class KVZoomHost;

class CKVViewZoomer {
 public:
  CKVViewZoomer(KVZoomHost& host, CKVViewScroller& scroller) : m_host(host), m_scroller(scroller) {}

  // 1.0 shows the page at 100 %.
  double GetZoom() const { return m_zoom; }
  // Takes the factor as it stands (a window fitting its content); the transform is the caller's.
  void SetFactor(double zoom) { m_zoom = zoom; }
  double GetPreviousZoom() const { return m_previousZoom; }
  // Whether the last preset asked for a rectangle of the drawing rather than a factor.
  bool IsPresetRectangleSet() const { return m_presetRect != 0; }

  void ClampZoom(double& zoom) const;
  // False when the limit would keep the zoom where it is.
  bool CanZoomTo(double zoom) const;
  double NextZoomStep(bool in) const;
  // The selection's centre (the window's centre when none is in sight) stays put; false when
  // the limited factor is the current one.
  bool ZoomTo(double zoom);
  // ZoomTo, and the whole window drawn again when it zoomed.
  void ZoomAndRedraw(double zoom);
  // The factor with the area's centre in the window's centre (an area without height keeps the
  // vertical position).
  bool ZoomToArea(double zoom, const KV_DRECT& area);
  // The factor a preset or percentage text asks for; a preset with a rectangle puts it in `area`.
  double ComputePresetZoom(std::u16string_view text, KV_DRECT& area);
  void ApplyZoomText(std::u16string_view text);
  // The box fills the window (with Alt the window shrinks into the box); an empty box is a step.
  void ZoomToDeviceRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // One ladder step in (out with Alt), the point going to the window's centre.
  void ZoomStepAtPoint(POINT point);
  // The zoom and page scroll commands; true when the command is one of them.
  bool OnZoomCommand(uint32_t command);
  // The centre of the selected drawables' pins (texts left out); false when none is selected.
  bool SelectionCentre(KV_DPOINT& centre) const;

 private:
  // The transform takes the factor with the document's drawing scale.
  void ApplyToTool();
  void AfterZoomChange();

  KVZoomHost& m_host;
  CKVViewScroller& m_scroller;
  double m_zoom = 1.0;
  double m_previousZoom = 1.0;
  uint8_t m_presetRect = 0;
};
