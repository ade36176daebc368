// The metafile port: instead of pixels it records what is drawn as the program's vector display
// list, in logical units of the recording frame.
#pragma once

#include <memory>

#include "render/ports/gdiplus_dc.h"

class CKVVectorFormat;

class CKVEmfPlusDC : public CKVGdiPlusDC {
 public:
  explicit CKVEmfPlusDC(CKVDocument* document);
  ~CKVEmfPlusDC() override;

  // Starts a recording over a frame in 0.01 mm at a number of logical units per inch. The file
  // name is kept for the writer of enhanced metafile files.
  bool BeginRecording(const int* unitsPerInch, const KV_DRECT* frame, const char16_t* fileName);
  // The recorded list, which then belongs to the caller; null when nothing was recording.
  std::unique_ptr<CKVVectorFormat> EndRecording();
  double GetPreviewScale() const override;

  int32_t LogicalExtentX() const { return m_logicalX; }
  int32_t LogicalExtentY() const { return m_logicalY; }
  int32_t DeviceExtentX() const { return m_deviceX; }
  int32_t DeviceExtentY() const { return m_deviceY; }

  void DeviceMoveTo(int x, int y) override;
  void DeviceLineTo(int x, int y) override;
  void Polygon(const POINT* points, int count) override;
  void PolyPolygon(const POINT* points, const int* counts, int polygons) override;
  void DevicePolyline(const POINT* points, int count) override;
  void Polyline(const POINT* points, int count) override;
  void Ellipse(const RECT& box) override;
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) override;
  void FillPathWithBrush() override;
  void StrokePath() override;
  void TextOut(int x, int y, const char16_t* text, int count) override;
  // Records a run as its characters, one text record each.
  bool DrawCharRun(const POINT* cells, int index, int count) override;
  bool DrawRasterImage(const KV_DPOINT corners[4], const RECT& bounds, const double* scale,
                       const int* width, const int* height, const short* stride,
                       const BYTE* pixels, const float* angle, const bool* flipVertical,
                       const bool* flipHorizontal) override;

 private:
  void CloseLines();
  void AppendPen(bool visible);
  void AppendBrush(bool visible);
  void AppendPoints(const POINT* points, int count, bool close);
  void AppendPath(bool fill, bool stroke);

  std::unique_ptr<CKVVectorFormat> m_recording;
  std::u16string m_fileName;
  bool m_linesOpen = false;  // a stroked geometry collects device lines
  int32_t m_logicalX = 0;
  int32_t m_logicalY = 0;
  int32_t m_deviceX = 0;
  int32_t m_deviceY = 0;
};
