// The drawing of an exported page: every paint of a page (or group), bottom first, turned into
// path, colour and image calls on the device's writer. The device keeps one for its run; what
// it holds between paints (the dash array) is the run's own, so two exports never share it.
#pragma once

#include <vector>

class CKVPaint;
class CKVPaintObjContainer;
class ExportDevice;

class PageDrawing {
 public:
  explicit PageDrawing(ExportDevice& device) : m_device(device) {}

  // Each child paint of a page or group in its stored order.
  void DrawContainer(CKVPaintObjContainer& container);
  // One paint with its shadow and, for a group, its members; nothing for a paint on a hidden
  // layer, with all it holds.
  void DrawPaint(CKVPaint* paint);

 private:
  ExportDevice& m_device;
  std::vector<float> m_dashes;
};
