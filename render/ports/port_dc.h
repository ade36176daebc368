// The drawing port on a Qt painter: one implementation for windows, memory bitmaps and printing.
// The plain port draws aliased like the classic device (1-pixel lines, pattern brushes, band
// gradients); the smoothed port (CKVGdiPlusDC) adds anti-aliasing, transparency and dash arrays.
#pragma once

#include <memory>

#include "model/pictures/vector/model_port.h"

class CKVDocument;
class QImage;
class QPoint;
class QPointF;
class QRect;
class QRectF;
class QPainter;
class QPaintDevice;

class CKVPortDC : public CKVModelPort {
 public:
  // The painter is borrowed: the caller keeps it active while the port draws.
  CKVPortDC(CKVDocument* document, QPainter* painter);
  ~CKVPortDC() override;

  bool IsKindOf(int kind) const override { return kind == kKindPort; }
  int SetBkMode(int mode) override;
  COLORREF SetBkColor(COLORREF color) override;
  COLORREF SetTextColor(COLORREF color) override;
  void SetWidthScale(double scale) override { m_widthScale = scale; }
  CKVPen* SelectPen(CKVPen* pen) override;
  CKVBrush* SelectBrushAt(CKVBrush* brush, int originX, int originY) override;
  CKVBrush* SelectBrush(CKVBrush* brush) override;
  FontSpec* SelectFont(FontSpec* font) override;
  void FillPolygon(const POINT* points, int count) override;
  void FillPolyPolygon(const POINT* points, const int* counts, int polygons) override;
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) override;
  void FillSolidRectR(const RECT& rect, COLORREF color) override;
  void BitBltFrom(int x, int y, int cx, int cy, CKVMetaDC* source, int sx, int sy,
                  DWORD rop) override;
  bool DrawDib(const RECT& destination, const RECT& visible, const int* width, const int* height,
               const short* stride, const BYTE* pixels, const bool* flipVertical,
               const bool* flipHorizontal) override;
  bool DrawRasterImage(const KV_DPOINT corners[4], const RECT& bounds, const double* scale,
                       const int* width, const int* height, const short* stride,
                       const BYTE* pixels, const float* angle, const bool* flipVertical,
                       const bool* flipHorizontal) override;
  // Arcs turned by whole quarter turns are drawn by the device; others in line steps.
  void ArcTo(double cx, double cy, double rx, double ry, double start, double sweep,
             double rotation, CKVTool* tool, CKVTransformer* transformer,
             const double* scale) override;
  void EllipticalArcTo(CKVLineSegment* row, CKVTool* tool, CKVTransformer* transformer,
                       double step) override;
  int BeginPath(int) override;
  void EndPath() override;
  void FillPathWithBrush() override;
  void StrokePath() override;
  void FillPath() override;
  bool DrawChar(int x, int y, int index) override;
  bool DrawCharRun(const POINT* cells, int index, int count) override;
  int GetCharWidth(int index) override;
  void TextOut(int x, int y, const char16_t* text, int count) override;
  SIZE GetTextExtent(const std::u16string& text) override;
  void Polygon(const POINT* points, int count) override;
  void PolyPolygon(const POINT* points, const int* counts, int polygons) override;
  void DevicePolyline(const POINT* points, int count) override;
  void Ellipse(const RECT& box) override;
  int GetLogPixelsX() const override;
  int GetLogPixelsY() const override;
  bool GetFontMetrics(KVFontMetrics* metrics) override;
  int GetClipBox(RECT* box) override;
  int GetClipRegion(CRgn* region) override;
  int ExtSelectClipRgn(const CRgn* region, int mode) override;
  int PathToRegion(CRgn* region) override;
  void InvertRect(const RECT& rect) override;
  void DeviceMoveTo(int x, int y) override;
  void DeviceLineTo(int x, int y) override;
  int SetROP2(int mode) override;

  virtual void AttachDC(QPainter* painter);
  void FrameRectPoints(const POINT& a, const POINT& b);
  void FrameRect(const RECT& rect);
  // Fills the polygon in XOR with the current pen: drawn twice, the pixels come back.
  void InvertPolygon(const POINT* points, int count);
  void BitBltFromDC(int x, int y, int cx, int cy, CKVPortDC* source, int sx, int sy, DWORD rop);
  void FillRectWithPattern(const RECT& rect, CKVBrush* brush) override;
  bool GetBitmapRect(RECT* rect) const;

  QPainter* GetPainter() const { return m_painter; }
  // The image under the painter, when it paints on one.
  const QImage* GetDeviceImage() const;

  // Set by the constructor; users clear it when the device cannot be read back.
  bool m_deviceReadable = true;
  // Fields that the printer and metafile ports set to -1 and print preview to 0.
  int32_t m_outsideField1 = 0;
  int32_t m_outsideField2 = 0;

 protected:
  struct QtState;
  // The pixels of a four-point polygon whose sides run along the axes; false for any other
  // polygon and for an empty one.
  static bool AxisAlignedRect(const POINT* points, int count, QRect* rect);
  // Device pen and brush from the current selections.
  void RealizePen();
  void RealizeBrush();
  // Pattern fills take their two colours from the device's text and background colours.
  void PushFillColors();
  void PopFillColors();
  void FillQtPath(bool useDeviceBrush);
  bool Smoothed() const { return m_smoothed; }
  // Draws from the current point along the ellipse of `box` (device units) from `angle` through
  // `sweep` (radians, y down), into the open path or else with the device pen.
  void DeviceArcTo(const QRectF& box, double angle, double sweep, const QPointF& end);
  // Whether characters may go as glyph runs: a device, a font, and no opaque background.
  bool CanDrawGlyphs() const;
  // Draws characters that all have glyphs in the selected font, each at its cell moved by
  // `offset`, in one call.
  void DrawGlyphs(const POINT* cells, const QPoint& offset, const char16_t* text, int count);

  QPainter* m_painter;  // not owned
  std::unique_ptr<QtState> m_qt;
  bool m_smoothed = false;
};

class CKVScreenDC : public CKVPortDC {
 public:
  using CKVPortDC::CKVPortDC;
  bool IsKindOf(int kind) const override { return kind == kKindScreen; }
};

// A screen-compatible port without a window, for measuring and off-screen work.
class CKVRenderDC : public CKVPortDC {
 public:
  explicit CKVRenderDC(CKVDocument* document);
  ~CKVRenderDC() override;
  bool IsKindOf(int kind) const override { return kind == kKindRender; }

 private:
  std::unique_ptr<QImage> m_surface;
  std::unique_ptr<QPainter> m_ownPainter;
};

// Qt needs its application object before fonts can be measured or drawn; the first port makes
// one when the program has none yet.
void EnsureGuiApplication();
// Destroys the application object EnsureGuiApplication made, if any; a program that drew without
// its own calls this before main returns. Qt must not be torn down during static destruction, after
// its own statics may be gone, so an object not released by then stays to the end of the process.
void ReleaseGuiApplication();
