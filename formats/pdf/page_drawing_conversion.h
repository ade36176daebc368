// The drawing of an exported page: every paint of a page (or group), bottom first, turned into
// path, colour and image calls on the device's writer. What a drawing holds between paints (the
// dash array) is its own, so two exports never share it.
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

// Every child of a page or group in list order, bottom first; nothing for no container.
void DrawContainer(ExportDevice& device, CKVPaintObjContainer* container);
