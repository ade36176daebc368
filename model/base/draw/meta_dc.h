// The abstract drawing port. Every page, object, preview, print and picture draws through one:
// callers select pens, brushes and fonts (borrowed, never owned) and call the operations with
// device pixels, or with model units and a view transform. The base draws line patterns,
// arrowheads, gradients and curve flattening itself, so every device shows the same result.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/base/color/color.h"
#include "model/base/draw/device_types.h"
#include "model/base/draw/font_spec.h"
#include "model/base/geometry/plane_geometry.h"
#include "model/base/color/pen_brush.h"

class CKVArrow;
class CKVDocumentServices;
class CKVLineSegment;
class CKVSegment;
class CKVTool;
class CKVTransformer;
class CKVVFDraw;
class CKVVectorFormat;
class CRgn;
struct CKVPattern;
struct CKVPatternList;
struct KV_GRADIENT;
class KVQuadSet;
using KV_DQUADLIST = KVQuadSet;

// What a port needs of its document to resolve colours, fill patterns and own line ends; any of
// them may be missing.
struct KVPortTables {
  const KVColorTable* colors = nullptr;
  const CKVPatternList* patterns = nullptr;
  const std::vector<CKVArrow>* lineEnds = nullptr;
};

struct KVArcRecord {
  KV_DPOINT centre;
  double radius = 0.0;
  double start = 0.0;
  double sweep = 0.0;
  CKVTool* tool = nullptr;
  CKVTransformer* transformer = nullptr;
  const double* scale = nullptr;
};

// Text layout flags of DrawText.
inline constexpr unsigned kDtCenter = 0x1;
inline constexpr unsigned kDtVCenter = 0x4;
inline constexpr unsigned kDtSingleLine = 0x20;

// Raster operations of SetROP2.
inline constexpr int kR2XorPen = 7;
inline constexpr int kR2CopyPen = 13;

class CKVMetaDC {
 public:
  // Port kinds of IsKindOf.
  static constexpr int kKindMeta = 0;
  static constexpr int kKindPort = 1;
  static constexpr int kKindScreen = 2;
  static constexpr int kKindPrinter = 3;
  static constexpr int kKindGdiPlus = 5;
  static constexpr int kKindBitmap = 6;
  static constexpr int kKindRender = 9;
  // Longest point list, polygon count or text a single call accepts; larger counts come only
  // from damaged data and draw nothing.
  static constexpr int kMaxPoints = 1 << 22;
  // Whether every polygon count is non-negative and their sum stays within kMaxPoints; the sum
  // goes to *total.
  static bool CountsAreSound(const int* counts, int polygons, int* total);
  // Rasters handed to a port: each side and the pixel count bounded, the stride (bytes of a row
  // of 32-bit pixels) covering a row.
  static constexpr int kMaxRasterSide = 16384;
  static constexpr int64_t kMaxRasterPixels = int64_t{1} << 26;
  static bool RasterIsSound(const int* width, const int* height, const short* stride,
                            const BYTE* pixels);

  explicit CKVMetaDC(CKVDocumentServices* document = nullptr) : m_document(document) {}
  CKVMetaDC(const CKVMetaDC&) = delete;
  CKVMetaDC& operator=(const CKVMetaDC&) = delete;
  virtual ~CKVMetaDC() = default;

  virtual bool IsKindOf(int kind) const { return kind == kKindMeta; }
  virtual bool IsPrinter() const { return false; }
  virtual int SetBkMode(int mode);
  virtual int GetBkMode() const { return m_bkMode; }
  virtual CKVPen* SelectPen(CKVPen* pen);
  virtual CKVBrush* SelectBrushAt(CKVBrush* brush, int originX, int originY);
  virtual CKVBrush* SelectBrush(CKVBrush* brush);
  virtual FontSpec* SelectFont(FontSpec* font);
  virtual void SetWidthScale(double) {}
  virtual COLORREF SetBkColor(COLORREF color) = 0;
  virtual COLORREF SetTextColor(COLORREF color) = 0;
  virtual void MoveTo(int x, int y);
  void MoveToPoint(const POINT& p) { MoveTo(p.x, p.y); }
  virtual void LineTo(int x, int y);
  void LineToPoint(const POINT& p) { LineTo(p.x, p.y); }
  virtual void FillPolygon(const POINT* points, int count);
  virtual void FillPolyPolygon(const POINT* points, const int* counts, int polygons);
  virtual void GradientPolygon(const POINT* points, int count);
  virtual void GradientPolyPolygon(const POINT* points, const int* counts, int polygons);
  virtual void FillGradient(const KV_GRADIENT* gradient, double x1, double y1, double x2,
                            double y2);
  virtual void FillLinearGradient(const KV_GRADIENT* g, double x1, double y1, double x2,
                                  double y2);
  virtual void FillAngularGradient(const KV_GRADIENT* g, double x1, double y1, double x2,
                                   double y2);
  virtual void FillRectGradient(const KV_GRADIENT* g, double x1, double y1, double x2,
                                double y2);
  virtual void FillRadialGradient(const KV_GRADIENT* g, double x1, double y1, double x2,
                                  double y2);
  virtual void FramePolyPolygon(const POINT* points, const int* counts, int polygons);
  virtual void DrawLineEnds(KV_DPOINT* points, int* count, int beginEnd, int endEnd,
                            int sizeCode, double defaultAngle);
  virtual void PolylineWithEnds(KV_DPOINT* points, int count, int beginEnd, int endEnd,
                                int sizeCode, double defaultAngle);
  virtual void Polyline(const POINT* points, int count);
  virtual void PolyPolyline(const POINT* points, const int* counts, int lines);
  virtual void FillSolidRect(int, int, int, int, COLORREF) {}
  virtual void FillSolidRectR(const RECT&, COLORREF) {}
  // Fills a box with the brush's pattern in its two colours. By default the box goes through
  // FillPolygon with the brush selected.
  virtual void FillRectWithPattern(const RECT& rect, CKVBrush* brush);
  // Frames a box one pixel wide in a solid colour.
  virtual void FrameBox(const RECT& box, COLORREF color);
  // Draws a text inside a box; the flags are the kDt* values. Ports without a text layout of
  // their own start it at the box's left edge, centred vertically by the text's extent.
  virtual void DrawText(const std::u16string& text, const RECT& box, unsigned flags);
  virtual void FrameQuad(const POINT& a, const POINT& b, const POINT& c, const POINT& d);
  virtual void FrameQuadSolid(const POINT& a, const POINT& b, const POINT& c, const POINT& d);
  virtual void BitBltFrom(int, int, int, int, CKVMetaDC*, int, int, DWORD) {}
  virtual bool DrawDib(const RECT& destination, const RECT& visible, const int* width,
                       const int* height, const short* stride, const BYTE* pixels,
                       const bool* flipVertical, const bool* flipHorizontal) = 0;
  // Every port answers false and draws nothing.
  virtual bool DrawTransparentImage() { return false; }
  virtual bool DrawRasterImage(const KV_DPOINT corners[4], const RECT& bounds,
                               const double* scale, const int* width, const int* height,
                               const short* stride, const BYTE* pixels, const float* angle,
                               const bool* flipVertical, const bool* flipHorizontal) = 0;
  // Plays a metafile, as its converted vector list, into a device box rotated about its centre;
  // the box may come with left beyond right or top beyond bottom. The player's target is the
  // placed picture the box was taken from, so the player maps the list onto that frame and
  // angle; the flips are passed on for ports that want them, none does. False when there is no
  // list to play; an empty box draws nothing. The port that plays through the player is
  // CKVModelPort (pictures/vector/model_port.h), the base of the concrete ports.
  virtual bool PlayMetafile(CKVVFDraw& player, CKVTool& view, const CKVVectorFormat* list,
                            const KV_DRECT& box, double angle, bool flipHorizontal,
                            bool flipVertical) = 0;
  virtual int BeginPath(int) = 0;
  virtual void EndPath() = 0;
  virtual void FillPathWithBrush() = 0;
  virtual void StrokePath() = 0;
  // Outlines in model units, through the transformer and the view: CKVModelPort
  // (pictures/vector/model_port.h) gives them their usual bodies, the port itself reads no rows.
  virtual void MoveToModel(double x, double y, CKVTool* tool, CKVTransformer* transformer,
                           const double* scale) = 0;
  virtual void PathMoveTo(int x, int y) { MoveTo(x, y); }
  void PathMoveToPoint(const POINT& p) { PathMoveTo(p.x, p.y); }
  virtual void LineToModel(double x, double y, CKVTool* tool, CKVTransformer* transformer,
                           const double* scale) = 0;
  virtual void PathLineTo(int x, int y) { LineTo(x, y); }
  void PathLineToPoint(const POINT& p) { PathLineTo(p.x, p.y); }
  // One geometry row onto the current path, from the row's local coordinates through the
  // transformer and the view. Ports that draw curves themselves may take a row whole; by default
  // the row's flattened points (rounded already where the shape rounds its corners) become
  // line steps.
  virtual void PathAddRow(const CKVSegment& row, CKVTool& tool, CKVTransformer& transformer,
                          double cornersRounding) = 0;
  virtual void ArcToRecord(const KVArcRecord& arc);
  virtual void ArcTo(double cx, double cy, double rx, double ry, double start, double sweep,
                     double rotation, CKVTool* tool, CKVTransformer* transformer,
                     const double* scale) = 0;
  virtual void BezierTo(KV_DPOINT p0, KV_DPOINT p1, KV_DPOINT p2, KV_DPOINT p3, CKVTool* tool,
                        CKVTransformer* transformer, const double* scale) = 0;
  // A curved geometry row, sampled from its flattened points at the row's own step for the
  // tool; `step` only tells the native ports whether they may draw the curve themselves.
  virtual void EllipticalArcTo(CKVLineSegment* row, CKVTool* tool, CKVTransformer* transformer,
                               double step) = 0;
  virtual void GradientFillPath();
  virtual void FillPathWithGradient(const KV_GRADIENT* gradient);
  virtual void FillPath() = 0;
  virtual void SetText(const char16_t* text, int length);
  virtual bool DrawChar(int x, int y, int index) = 0;
  // Draws `count` characters of the text from `index`, character k at cells[k] (as DrawChar
  // would place it); false when the range leaves the text. Drawing one run per call lets a
  // device skip the per-character set-up; by default the characters go one at a time.
  virtual bool DrawCharRun(const POINT* cells, int index, int count);
  virtual int GetCharWidth(int index) = 0;
  virtual void TextOut(int x, int y, const char16_t* text, int count) = 0;
  virtual void TextOutString(int x, int y, const std::u16string& text);
  virtual SIZE GetTextExtent(const std::u16string&) { return {}; }
  virtual void Polygon(const POINT* points, int count) = 0;
  virtual void PolyPolygon(const POINT* points, const int* counts, int polygons) = 0;
  virtual void DevicePolyline(const POINT* points, int count) = 0;
  virtual void Ellipse(const RECT& box) = 0;
  void EllipseLTRB(int l, int t, int r, int b) { Ellipse(RECT{l, t, r, b}); }
  virtual int GetLogPixelsX() const = 0;
  virtual int GetLogPixelsY() const = 0;
  virtual bool GetFontMetrics(KVFontMetrics* metrics) = 0;
  virtual int GetClipBox(RECT* box) = 0;
  virtual int GetClipRegion(CRgn* region) = 0;
  virtual int GetClipRegionBox(RECT* box);
  virtual int ClipToQuads(const KV_DQUADLIST* quads, int mode);
  virtual int SelectClipRgn(const CRgn* region) { return ExtSelectClipRgn(region, kRgnCopy); }
  virtual int ExtSelectClipRgn(const CRgn* region, int mode) = 0;
  virtual int SetClipRect(const RECT* rect);
  // Combines the clip with the region of the current path.
  virtual int SelectClipPath(int mode);
  // The classic device's clipping, reachable whatever a port overrides.
  virtual int GdiExtSelectClipRgn(const CRgn* region, int mode) {
    return ExtSelectClipRgn(region, mode);
  }
  virtual int GdiClipToQuads(const KV_DQUADLIST* quads, int mode) {
    return CKVMetaDC::ClipToQuads(quads, mode);
  }
  virtual int PathToRegion(CRgn* region) = 0;
  virtual void InvertRect(const RECT& rect) = 0;
  void InvertRectLTRB(int l, int t, int r, int b) { InvertRect(RECT{l, t, r, b}); }
  virtual void MapRectByDeviceScale(RECT*, bool) {}
  virtual void SetSmoothing(bool) {}
  virtual void DeviceMoveTo(int x, int y) = 0;
  void DeviceMoveToPoint(const POINT& p) { DeviceMoveTo(p.x, p.y); }
  virtual void DeviceLineTo(int x, int y) = 0;
  void DeviceLineToPoint(const POINT& p) { DeviceLineTo(p.x, p.y); }
  // The device raster operation (kR2CopyPen, kR2XorPen); answers the previous one.
  virtual int SetROP2(int mode) = 0;

  double ExchangeWidthScale(double scale);
  double GetWidthScale() const { return m_widthScale; }
  // Per-step colour increments of the current brush: each component divided by 64 / ramps.
  void ComputeGradientSteps(float ramps, float* foreRGB3, float* backRGB3) const;

  CKVDocumentServices* GetDocument() const { return m_document; }
  void SetTables(const KVPortTables& tables) { m_tables = tables; }
  const KVPortTables& GetTables() const { return m_tables; }
  CKVPen* GetPen() const { return m_pen; }
  CKVBrush* GetBrush() const { return m_brush; }
  FontSpec* GetFont() const { return m_font; }
  // The RGB value of a colour word through the document's colour table.
  COLORREF ResolveColor(const KV_COLOR& color) const;
  // The current brush's pattern entry; null without a brush, with pattern 0 or without a list.
  const CKVPattern* CurrentPatternEntry() const;
  // The gradient of a pattern entry: its built-in row or its own.
  static const KV_GRADIENT& GradientOf(const CKVPattern& entry);

 protected:
  // Progress value c (0..64 along the sweep) of a band reduced by the ramps and folded back.
  static double FoldProgress(double c, double stepsPerRamp);
  // The colour steps of one ramp of the gradient: 64 over its ramp count (1 to 64).
  static double StepsPerRamp(const KV_GRADIENT& g);
  // Sets the brush's back colour and transparency for a progress value and selects it again.
  void SetBandColor(double c, double stepsPerRamp);
  void BeginBands();
  void EndBands();
  // Fills the bands of a path fill over the path region's box (device pixels), turned against
  // the gradient's angle where its kind turns.
  void FillGradientOverRegionBox(const KV_GRADIENT& gradient, RECT box);

  CKVDocumentServices* m_document;
  KVPortTables m_tables;
  double m_x = 0.0;
  double m_y = 0.0;
  int m_dashStep = 0;
  double m_dashRemainder = 0.0;
  double m_widthScale = 0.4;
  int m_bkMode = kBkTransparent;
  CKVPen* m_pen = nullptr;
  CKVBrush* m_brush = nullptr;
  FontSpec* m_font = nullptr;
  KVFontMetrics m_metrics;
  const char16_t* m_text = nullptr;
  int m_textLength = 0;
  int16_t m_textOffsetX = 0;
  int16_t m_textOffsetY = 0;
  bool m_pathOpen = false;

 private:
  // Brush colours saved around a gradient; bands overwrite the back colour.
  uint32_t m_savedFore = 0;
  uint32_t m_savedBack = 0;
  uint8_t m_savedForeAlpha = 0;
  uint8_t m_savedBackAlpha = 0;
  // Their red, green and blue parts, found once for all the bands.
  double m_foreParts[3] = {};
  double m_backParts[3] = {};
};

// A brush that also holds a pen, for XOR highlights: while begun it is the port's brush, its
// pen draws no outline and the device draws in XOR.
class CKVXorFill : public CKVBrush {
 public:
  CKVXorFill() = default;
  ~CKVXorFill() override { End(); }
  CKVXorFill(const CKVXorFill&) = delete;
  CKVXorFill& operator=(const CKVXorFill&) = delete;

  void Begin(CKVMetaDC* port, const COLORREF* colour);
  void End();

 private:
  CKVPen m_outline;
  CKVMetaDC* m_port = nullptr;
  CKVPen* m_previousPen = nullptr;
  CKVBrush* m_previousBrush = nullptr;
  int m_previousRop = kR2CopyPen;
};
