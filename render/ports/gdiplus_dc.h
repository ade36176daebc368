// The smoothed port: fills, outlines and paths anti-aliased with transparency and dash arrays,
// arcs as Bezier pieces, while MoveTo/LineTo keep the software dashes of every port. The bitmap
// port draws into an image it owns.
#pragma once

#include <QTransform>
#include <memory>

#include "render/ports/port_dc.h"

class KVFillLayer;
class QBrush;

class CKVGdiPlusDC : public CKVPortDC {
 public:
  CKVGdiPlusDC(CKVDocument* document, QPainter* painter);
  ~CKVGdiPlusDC() override;

  bool IsKindOf(int kind) const override { return kind == kKindGdiPlus; }
  void AttachDC(QPainter* painter) override;
  void SetSmoothing(bool on) override;
  int SetROP2(int mode) override;
  void FillPolygon(const POINT* points, int count) override;
  void Polygon(const POINT* points, int count) override;
  void Polyline(const POINT* points, int count) override;
  int BeginPath(int) override;
  void EndPath() override;
  void PathMoveTo(int x, int y) override;
  void PathLineTo(int x, int y) override;
  void FillPathWithBrush() override;
  void StrokePath() override;
  void ArcTo(double cx, double cy, double rx, double ry, double start, double sweep,
             double rotation, CKVTool* tool, CKVTransformer* transformer,
             const double* scale) override;
  void BezierTo(KV_DPOINT p0, KV_DPOINT p1, KV_DPOINT p2, KV_DPOINT p3, CKVTool* tool,
                CKVTransformer* transformer, const double* scale) override;
  void EllipticalArcTo(CKVLineSegment* row, CKVTool* tool, CKVTransformer* transformer,
                       double step) override;
  bool DrawDib(const RECT& destination, const RECT& visible, const int* width, const int* height,
               const short* stride, const BYTE* pixels, const bool* flipVertical,
               const bool* flipHorizontal) override;
  bool DrawChar(int x, int y, int index) override;
  bool DrawCharRun(const POINT* cells, int index, int count) override;
  void FillPathWithGradient(const KV_GRADIENT* gradient) override;
  void FillLinearGradient(const KV_GRADIENT* g, double x1, double y1, double x2,
                          double y2) override;
  int PathToRegion(CRgn* region) override;
  void MapRectByDeviceScale(RECT* rect, bool inverse) override;

  virtual double GetPreviewScale() const { return 1.0; }
  // The thinnest line the surface draws, in painter units: 0 draws every width as it is.
  virtual double MinimumStrokeWidth() const { return 0.0; }

  void SetUnitPixels(double pixels) { m_unitPixels = pixels; }
  double GetUnitPixels() const { return m_unitPixels; }
  void SetDashFactor(double factor) { m_dashFactor = factor; }
  // Scales the world transform; order 0 applies the scale first, 1 after the current transform.
  void ScaleWorldTransformBy(double sx, double sy, int order);
  // The unit of world coordinates: 0 to 2 device pixels, 3 points, 4 inches, 5 1/300 inch,
  // 6 millimetres; other values are refused and keep the unit.
  void SetPageUnit(int unit);
  int GetPageUnit() const { return m_pageUnit; }

  // Live smoothed ports of the process.
  static int LiveCount();

 protected:
  // The pen of strokes: colour with alpha, width, dash array.
  void StylePen();
  // The brush of path fills; false when the fill goes through the gradient operations.
  bool MakeFillBrush();
  // Fills the path with a radial gradient over the box as one smoothed brush; false when the
  // bands must draw it.
  bool FillPathWithRadialBrush(const KV_GRADIENT& g, double x1, double y1, double x2, double y2);
  bool FillPathWithAngularBrush(const KV_GRADIENT& g, double x1, double y1, double x2, double y2);
  // The gradient of a path fill, on the page or within a fill layer.
  void FillPathGradient(const KV_GRADIENT& gradient, const QRectF& bounds);
  // Gives the path's pixels a gradient brush.
  void FillPathWithQtBrush(const QBrush& brush);
  // Bands of a gradient that has no single brush, limited to the path.
  void FillPathWithBands(const KV_GRADIENT& gradient);

  // What the stroke pen was made from: a page strokes thousands of paths with a few pens, and an
  // unchanged pen object also spares the painter setting it up again.
  struct StrokeKey {
    int32_t pattern = -1;
    uint32_t colour = 0;
    int alpha = 0;
    double width = 0.0;
    double dashFactor = 0.0;
    double unitPixels = 0.0;
    double shrink = 0.0;
    bool hairline = false;  // one whole device pixel, placed on pixel centres
    double drawnWidth = 0.0;
    bool operator==(const StrokeKey&) const = default;
  };
  // While alive, a hairline's device points stand at pixel centres, as the smoothed surfaces
  // of the system place them; wider strokes are left where they are.
  class HairlinePlacement {
   public:
    HairlinePlacement(QPainter& painter, bool hairline);
    ~HairlinePlacement();
    HairlinePlacement(const HairlinePlacement&) = delete;
    HairlinePlacement& operator=(const HairlinePlacement&) = delete;

   private:
    QPainter* m_painter;
    QTransform m_saved;
  };
  // What the fill brush was made from, the same way.
  struct FillKey {
    const void* pattern = nullptr;  // the bitmap entry; null for a solid colour
    uint64_t bits = 0;
    uint32_t back = 0;
    uint32_t fore = 0;
    bool operator==(const FillKey&) const = default;
  };

  double m_unitPixels = 1.0;
  double m_dashFactor = 1.0;
  int m_pageUnit = 2;
  StrokeKey m_strokeKey;
  FillKey m_fillKey;
  bool m_fillKeyValid = false;
  // Set while a path fill draws its gradient: the path is the shape; otherwise the clip is.
  bool m_fillingPath = false;
  // Made on the first gradient fill; open while a path's gradient is drawn through it.
  std::unique_ptr<KVFillLayer> m_fillLayer;
  bool FillingLayer() const;
  // Set while gradient bands are drawn into the fill layer.
  bool m_bandsInLayer = false;
};

class CKVBmpDC : public CKVGdiPlusDC {
 public:
  // A top-down 32-bit bitmap of the rectangle's size; a size that cannot be made leaves the
  // port without a device.
  CKVBmpDC(CKVDocument* document, const RECT* size);
  ~CKVBmpDC() override;

  bool IsKindOf(int kind) const override { return kind == kKindBitmap; }
  // A new bitmap of a new size, replacing the previous one.
  void CreateBitmap(const RECT* size);
  // The bitmap drawn so far; null without a device.
  const QImage* GetImage() const { return m_image.get(); }
  // Hands the bitmap to the caller; the port keeps no device afterwards.
  QImage TakeImage();

  // Largest bitmap side the port makes.
  static constexpr int kMaxSide = 32767;
  static constexpr int64_t kMaxPixels = int64_t{1} << 28;

 private:
  void ReleaseDevice();

  std::unique_ptr<QImage> m_image;
  std::unique_ptr<QPainter> m_ownPainter;
};
