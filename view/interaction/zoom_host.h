// What zooming asks of the drawing view: the transform that takes the factor, the page's size,
// the selection whose centre stays put, the objects' bounds for the presets, and the redraw that
// follows. The zoomer sees the view only through this.
#pragma once

#include <vector>

#include "model/base/draw/device_types.h"
#include "model/base/geometry/plane_geometry.h"
#include "view/view_types.h"

class CKVDocument;
class CKVTool;

class KVZoomHost {
 public:
  virtual ~KVZoomHost() = default;

  // The view's transform: it takes the zoom and the drawing scale.
  virtual CKVTool& GetTool() = 0;
  // The document whose drawing scale and page size the zoom goes by; may be null.
  virtual CKVDocument* GetDocument() = 0;
  virtual double GetPageWidth() const = 0;
  virtual double GetPageHeight() const = 0;
  virtual RECT GetClientRectDevice() const = 0;
  virtual KV_DPOINT DeviceToModel(POINT point) const = 0;
  virtual POINT ModelToDevice(KV_DPOINT point) const = 0;
  virtual std::vector<KVSelectionEntry>& GetSelectionList() = 0;
  // The model bounds of the page's objects; false for a page without objects.
  virtual bool GetObjectsBounds(KV_DRECT& bounds) const = 0;
  // The keys now (Alt turns a zoom step round).
  virtual int GetModifierFlags() const = 0;
  // Renders the background page again (the whole client area when null).
  virtual void RenderBackBuffer(const RECT* rect) = 0;
  // The whole window is drawn again.
  virtual void InvalidateAll() = 0;
  // The rulers show the new zoom.
  virtual void RedrawRulers() {}
  // The keyboard comes back to the view (after the zoom combo).
  virtual void FocusView() = 0;
};
