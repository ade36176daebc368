/*
 * Carries out device drawing calls on a borrowed QPainter, while QtState keeps what a classic
 * device context remembers: pen, brush, colours, current point and path. Selecting a pen or brush
 * turns it into its Qt counterpart at once, and the shape calls hand these to the painter just
 * before drawing. Pattern fills first put the brush's two colours in place as text and background
 * colour, then restore the old ones. Between BeginPath and EndPath, moves and lines are gathered
 * in a path that can be filled, stroked or made a region afterwards. A port may have no painter:
 * state is still tracked, but nothing is drawn.
 */
#include "render/ports/port_dc.h"

#include <QGuiApplication>
#include <QPolygon>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/base/draw/drawing_tables.h"
#include "model/base/draw/region.h"
#include "model/document/document.h"
#include "model/base/draw/tool.h"
#include "model/base/color/pattern_list.h"
#include "render/ports/port_dc_state.h"
#include "render/raster/region_qt.h"

namespace {

// Largest raster a drawing call accepts from a document.

QPolygon ToPolygon(const POINT* points, int count) {
  QPolygon polygon(count);
  for (int i = 0; i < count; ++i) polygon.setPoint(i, points[i].x, points[i].y);
  return polygon;
}

// Any operation other than the three listed replaces the destination with the source.
QPainter::CompositionMode ModeOfRop(DWORD rop) {
  switch (rop) {
    case kRopSrcAnd: return QPainter::RasterOp_SourceAndDestination;
    case kRopSrcPaint: return QPainter::RasterOp_SourceOrDestination;
    case kRopSrcInvert: return QPainter::RasterOp_SourceXorDestination;
    default: return QPainter::CompositionMode_Source;
  }
}

}  // namespace

namespace {

// The application object made for drawing, until ReleaseGuiApplication. A plain pointer on
// purpose: nothing deletes it during static destruction.
QGuiApplication* gDrawingApplication = nullptr;

}  // namespace

// An application object that already exists is left alone and not recorded in gDrawingApplication,
// so ReleaseGuiApplication cannot delete one the program made itself.
void EnsureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  // Drawing needs no screen: without a display (a tool run from a script, a server), draw
  // off-screen rather than let Qt abort for want of one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    // Has to come before the constructor below, which reads this variable to choose the platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // Qt keeps the arguments for the object's whole life.
  static int argc = 1;
  static char name[] = "wirelattice";
  static char* argv[] = {name, nullptr};
  gDrawingApplication = new QGuiApplication(argc, argv);
}

// Does nothing when no object was made here or when called a second time. The pointer is cleared
// so that EnsureGuiApplication can make a new object later.
void ReleaseGuiApplication() {
  delete gDrawingApplication;
  gDrawingApplication = nullptr;
}

// The application object is made before the painter is attached. Inside a constructor the virtual
// AttachDC resolves to this class's version, so a derived class's override does not run here.
CKVPortDC::CKVPortDC(CKVDocument* document, QPainter* painter)
    : CKVModelPort(document), m_painter(nullptr), m_qt(std::make_unique<QtState>()) {
  EnsureGuiApplication();
  AttachDC(painter);
}

// Defined here because QtState is only declared in the header, and unique_ptr needs the complete
// type to delete it.
CKVPortDC::~CKVPortDC() = default;

// Null detaches. Pen and brush need no hand-over, since the shape calls set them on the painter
// themselves.
void CKVPortDC::AttachDC(QPainter* painter) {
  m_painter = painter;
  if (m_painter != nullptr) {
    m_painter->setRenderHint(QPainter::Antialiasing, m_smoothed);
    m_painter->setBackgroundMode(Qt::TransparentMode);
  }
}

// The device type is tested before the cast, because a painter can also work on a widget, pixmap
// or printer, which must not be read as a QImage. The result belongs to the device and is not to
// be deleted.
const QImage* CKVPortDC::GetDeviceImage() const {
  if (m_painter == nullptr || m_painter->device() == nullptr) return nullptr;
  if (m_painter->device()->devType() != QInternal::Image) return nullptr;
  return static_cast<const QImage*>(m_painter->device());
}

bool CKVPortDC::GetBitmapRect(RECT* rect) const {
  const QImage* image = GetDeviceImage();
  if (image == nullptr || rect == nullptr) return false;
  *rect = RECT{0, 0, image->width(), image->height()};
  return true;
}

// Device colours and modes.

int CKVPortDC::SetBkMode(int mode) {
  const int previous = CKVMetaDC::SetBkMode(mode);
  if (m_painter != nullptr) {
    m_painter->setBackgroundMode(mode == kBkOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
  }
  return previous;
}

// The colour is remembered even without a painter; the painter gets it as the background it uses
// in opaque mode.
COLORREF CKVPortDC::SetBkColor(COLORREF color) {
  const COLORREF previous = RefOfColor(m_qt->bkColor);
  m_qt->bkColor = ColorOfRef(color);
  if (m_painter != nullptr) m_painter->setBackground(m_qt->bkColor);
  return previous;
}

COLORREF CKVPortDC::SetTextColor(COLORREF color) {
  const COLORREF previous = RefOfColor(m_qt->textColor);
  m_qt->textColor = ColorOfRef(color);
  return previous;
}

// Only kR2XorPen changes how pixels are combined; any other mode draws normally. The number is
// still stored as given, so a caller can restore the returned mode exactly, as InvertPolygon does.
int CKVPortDC::SetROP2(int mode) {
  const int previous = m_qt->rop;
  m_qt->rop = mode;
  if (m_painter != nullptr) {
    m_painter->setCompositionMode(mode == kR2XorPen ? QPainter::RasterOp_SourceXorDestination
                                                    : QPainter::CompositionMode_SourceOver);
  }
  return previous;
}

// Selections.

CKVPen* CKVPortDC::SelectPen(CKVPen* pen) {
  // The base has to take the pen first, because RealizePen works from m_pen.
  CKVPen* previous = CKVMetaDC::SelectPen(pen);
  RealizePen();
  return previous;
}

// Derives the device pen from m_pen, keeping the last solid pen with its width and colour.
// Switching to no pen and back to the same pen therefore reuses it. The width is rounded to the
// nearest pixel and is at least 1: weight 2 at scale 1.5 gives 3.5 and so 3 pixels, and weight 0
// gives 1.
void CKVPortDC::RealizePen() {
  QtState& qt = *m_qt;
  if (m_pen == nullptr || m_pen->GetPattern() == 0) {
    if (qt.devicePen.style() != Qt::NoPen) qt.devicePen = QPen(Qt::NoPen);
    return;
  }
  // Line patterns are drawn by the software dasher; the device pen is always solid.
  const double scaled = m_pen->GetWeight() * m_widthScale + 0.5;
  // Qt refuses a pen of 32768 pixels or more and would keep drawing one pixel wide.
  constexpr int kWidestDevicePen = 32767;
  // The limit is tested on the double, before the cast, since converting a value beyond the int
  // range is undefined. A NaN fails the test too and gets the widest pen.
  const int width = std::max(1, scaled < kWidestDevicePen ? static_cast<int>(scaled) : kWidestDevicePen);
  const COLORREF colour = ResolveColor(m_pen->GetColor());
  if (width != qt.solidPenWidth || colour != qt.solidPenColour) {
    QPen pen(ColorOfRef(colour));
    pen.setWidth(width);
    // A thin pen leaves out the last pixel of a line, as the classic device does.
    pen.setCapStyle(width == 1 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    qt.solidPen = pen;
    qt.solidPenWidth = width;
    qt.solidPenColour = colour;
  }
  if (!(qt.devicePen == qt.solidPen)) qt.devicePen = qt.solidPen;  // equal at once when shared
}

CKVBrush* CKVPortDC::SelectBrushAt(CKVBrush* brush, int originX, int originY) {
  // The origin fixes where pattern tiles start. It outlasts this brush: a later plain SelectBrush
  // leaves it as set here.
  m_qt->brushOrigin = QPoint(originX, originY);
  // Setting even the same origin makes the painter set its brush up again at the next fill.
  if (m_painter != nullptr && m_painter->brushOrigin() != m_qt->brushOrigin) {
    m_painter->setBrushOrigin(m_qt->brushOrigin);
  }
  return SelectBrush(brush);
}

CKVBrush* CKVPortDC::SelectBrush(CKVBrush* brush) {
  CKVBrush* previous = CKVMetaDC::SelectBrush(brush);
  RealizeBrush();
  return previous;
}

void CKVPortDC::RealizeBrush() {
  QtState& qt = *m_qt;
  // Cleared before any return, since a mark left from an earlier brush would make PushFillColors
  // put a pattern tile over a solid brush.
  qt.textureFill = false;
  if (m_brush == nullptr || m_brush->GetPattern() == 0) {
    qt.SetNoDeviceBrush();
    return;
  }
  const COLORREF back = ResolveColor(m_brush->GetFillColor());
  const CKVPattern* entry = CurrentPatternEntry();
  if (entry == nullptr) {
    qt.SetSolidDeviceBrush(back);
    return;
  }
  if (entry->IsBitmap()) {
    // Built-in pattern 0 needs no tile: it is a plain fill in the brush's fill colour.
    if (entry->IsBuiltIn() && entry->index == 0) {
      qt.SetSolidDeviceBrush(back);
      return;
    }
    // Colours come from the device's text and background colours at fill time.
    qt.SetOtherDeviceBrush(QBrush(QImage(8, 8, QImage::Format_RGB32)));
    // Makes PushFillColors put the real tile in place of this blank image.
    qt.textureFill = true;
    return;
  }
  // This solid colour serves direct calls such as Polygon; FillPolyPolygon and FillPathWithBrush
  // send gradients to the band methods instead.
  if (entry->IsGradient()) qt.SetSolidDeviceBrush(back);
}

// Accepts either direction of travel, with the first side running across or down. The points
// (10,20), (50,20), (50,40), (10,40) give left 10, top 20, width 40 and height 20, which covers
// columns 10 to 49 and rows 20 to 39. The rectangle is written only on success.
bool CKVPortDC::AxisAlignedRect(const POINT* p, int count, QRect* rect) {
  if (count != 4) return false;
  const bool across = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
  const bool down = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
  if (!across && !down) return false;
  const int left = std::min(p[0].x, p[2].x);
  const int top = std::min(p[0].y, p[2].y);
  // Taken in 64 bits because the difference of two int coordinates can overflow: from -2000000000
  // to 2000000000 is 4000000000. Such a rectangle is refused, and Polygon then draws it as an
  // ordinary polygon.
  const int64_t width = int64_t{std::max(p[0].x, p[2].x)} - left;
  const int64_t height = int64_t{std::max(p[0].y, p[2].y)} - top;
  if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return false;
  *rect = QRect(left, top, static_cast<int>(width), static_cast<int>(height));
  return true;
}

// Lines and shapes.

void CKVPortDC::DeviceMoveTo(int x, int y) {
  m_qt->current = QPointF(x, y);
  if (m_pathOpen) {
    m_qt->path.moveTo(x, y);
    // PathToRegion accepts a path only once this is set. A line alone does not set it, so a path
    // should begin with a move or an arc.
    m_qt->pathMade = true;
  }
}

void CKVPortDC::DeviceLineTo(int x, int y) {
  const QPointF to(x, y);
  if (m_pathOpen) {
    m_qt->path.lineTo(to);
  } else if (m_painter != nullptr) {
    // Device lines stay aliased in every port.
    const bool smooth = m_painter->testRenderHint(QPainter::Antialiasing);
    // The hint is touched only when it was on, and is put back right after the line.
    if (smooth) m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setPen(m_qt->devicePen);
    m_painter->drawLine(m_qt->current.toPoint(), to.toPoint());
    if (smooth) m_painter->setRenderHint(QPainter::Antialiasing, true);
  }
  // Moves even when nothing was drawn, so the next line starts where this one would have ended.
  m_qt->current = to;
}

void CKVPortDC::Polygon(const POINT* points, int count) {
  if (m_painter == nullptr || points == nullptr || count < 2 || count > kMaxPoints) return;
  // Gradient bands are mostly such rectangles: filled as one, smoothed or not, they cover the
  // same pixels at a fraction of the cost.
  QRect rect;
  // The shortcut needs an absent pen, because fillRect draws no outline.
  if (m_qt->devicePen.style() == Qt::NoPen && AxisAlignedRect(points, count, &rect) &&
      IsWholePixelTranslation(m_painter->combinedTransform())) {
    if (m_qt->deviceBrush.style() == Qt::SolidPattern) {
      m_painter->fillRect(rect, m_qt->deviceBrush.color());  // no brush to set up
    } else {
      m_painter->fillRect(rect, m_qt->deviceBrush);
    }
    return;
  }
  m_painter->setPen(m_qt->devicePen);
  m_painter->setBrush(m_qt->deviceBrush);
  m_painter->drawPolygon(ToPolygon(points, count), Qt::OddEvenFill);
}

void CKVPortDC::PolyPolygon(const POINT* points, const int* counts, int polygons) {
  int total = 0;
  if (m_painter == nullptr || points == nullptr || !CKVMetaDC::CountsAreSound(counts, polygons, &total)) return;
  // All polygons go into one path so that the odd-even rule works across them: a polygon lying
  // inside another leaves a hole, which separate draws would fill. The points lie in one run, so
  // counts of 4 and 3 take points 0 to 3 and then 4 to 6.
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  for (int i = 0; i < polygons; ++i) {
    path.addPolygon(ToPolygon(points, counts[i]));
    path.closeSubpath();
    points += counts[i];
  }
  m_painter->setPen(m_qt->devicePen);
  m_painter->setBrush(m_qt->deviceBrush);
  m_painter->drawPath(path);
}

// Draws at once even while a path is open, and neither uses nor moves the current point.
void CKVPortDC::DevicePolyline(const POINT* points, int count) {
  if (m_painter == nullptr || points == nullptr || count < 2 || count > kMaxPoints) return;
  m_painter->setPen(m_qt->devicePen);
  m_painter->drawPolyline(ToPolygon(points, count));
}

void CKVPortDC::Ellipse(const RECT& box) {
  if (m_painter == nullptr) return;
  m_painter->setPen(m_qt->devicePen);
  m_painter->setBrush(m_qt->deviceBrush);
  m_painter->drawEllipse(QRectF(box.left, box.top, box.right - box.left, box.bottom - box.top));
}

void CKVPortDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  if (m_painter == nullptr) return;
  m_painter->fillRect(QRect(x, y, cx, cy), ColorOfRef(color));
  // The background colour stays changed after the call; a caller that needs the former one has to
  // set it again.
  m_qt->bkColor = ColorOfRef(color);
}

void CKVPortDC::FillSolidRectR(const RECT& rect, COLORREF color) {
  FillSolidRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, color);
}

// Goes through the move and line calls, so the frame joins an open path or else is drawn with the
// device pen. Each side starts where the last one ended, so an end pixel left out by a thin pen is
// drawn by the next side.
void CKVPortDC::FrameRectPoints(const POINT& a, const POINT& b) {
  DeviceMoveTo(a.x, a.y);
  DeviceLineTo(b.x, a.y);
  DeviceLineTo(b.x, b.y);
  DeviceLineTo(a.x, b.y);
  DeviceLineTo(a.x, a.y);
}

void CKVPortDC::FrameRect(const RECT& rect) {
  FrameRectPoints(POINT{rect.left, rect.top}, POINT{rect.right, rect.bottom});
}

void CKVPortDC::InvertRect(const RECT& rect) {
  if (m_painter == nullptr) return;
  // Saved because SetROP2 may have left XOR in force. The inverting mode ignores the source, so
  // the black below has no effect on the result.
  const QPainter::CompositionMode mode = m_painter->compositionMode();
  m_painter->setCompositionMode(QPainter::RasterOp_NotDestination);
  m_painter->fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                      Qt::black);
  m_painter->setCompositionMode(mode);
}

// XOR with white flips each colour bit: 0x3366CC becomes 0xCC9933, and a second pass turns it
// back.
void CKVPortDC::InvertPolygon(const POINT* points, int count) {
  CKVBrush inverse;
  inverse.SetPatternRGB(0x000000);
  inverse.SetFillRGB(0xFFFFFF);
  inverse.SetPattern(1);
  // Selecting realizes the device brush anew, so the white brush can only be put in place after
  // this call.
  CKVBrush* previous = SelectBrush(&inverse);
  // The brush resolves without a pattern list: solid in its back colour.
  m_qt->SetOtherDeviceBrush(QBrush(Qt::white));
  const int rop = SetROP2(kR2XorPen);
  Polygon(points, count);
  SetROP2(rop);
  // The inverse brush is a local object and must not stay selected once this method returns.
  SelectBrush(previous);
}

// Fills with the brush's two colours.

void CKVPortDC::PushFillColors() {
  // There is one set of saved values, so these calls must not be nested: a second push before the
  // pop would overwrite the colours to be restored.
  m_qt->savedText = m_qt->textColor;
  m_qt->savedBk = m_qt->bkColor;
  m_qt->savedBkMode = m_bkMode;
  if (m_brush != nullptr) {
    m_qt->textColor = ColorOfRef(ResolveColor(m_brush->GetPatternColor()));
    m_qt->bkColor = ColorOfRef(ResolveColor(m_brush->GetFillColor()));
  }
  SetBkMode(kBkTransparent);
  // The tile is built at each fill because its colours are those resolved just above, not those at
  // the time the brush was selected.
  if (m_qt->textureFill) {
    const CKVPattern* entry = CurrentPatternEntry();
    if (entry != nullptr) {
      const std::array<uint8_t, 8>& bits =
          entry->IsBuiltIn() ? BuiltInFillBits(entry->index) : entry->bits;
      QImage tile(8, 8, QImage::Format_RGB32);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          // The highest bit is the leftmost pixel, and a set bit takes the fill colour: a row of
          // 0xF0 has four pixels in the fill colour, then four in the pattern colour.
          const bool back = (bits[y] & (0x80 >> x)) != 0;
          tile.setPixel(x, y, (back ? m_qt->bkColor : m_qt->textColor).rgb());
        }
      }
      m_qt->deviceBrush.setTextureImage(tile);
    }
  }
}

// The two colours are written back directly, as PushFillColors set them, without going through the
// painter's background.
void CKVPortDC::PopFillColors() {
  m_qt->textColor = m_qt->savedText;
  m_qt->bkColor = m_qt->savedBk;
  SetBkMode(m_qt->savedBkMode);
}

void CKVPortDC::FillPolygon(const POINT* points, int count) {
  // Only the device pen is set aside, so the fill gets no outline while m_pen remains the selected
  // pen.
  const QPen pen = m_qt->devicePen;
  m_qt->devicePen = QPen(Qt::NoPen);
  PushFillColors();
  CKVMetaDC::FillPolygon(points, count);
  PopFillColors();
  m_qt->devicePen = pen;
}

void CKVPortDC::FillPolyPolygon(const POINT* points, const int* counts, int polygons) {
  int total = 0;
  // Checked before the pen is set aside, so this early return leaves the state as it was.
  if (points == nullptr || !CKVMetaDC::CountsAreSound(counts, polygons, &total)) return;
  const QPen pen = m_qt->devicePen;
  m_qt->devicePen = QPen(Qt::NoPen);
  const CKVPattern* entry = CurrentPatternEntry();
  if (m_brush == nullptr || m_brush->GetPattern() == 0 || entry == nullptr || entry->IsBitmap()) {
    PushFillColors();
    // A single polygon goes to Polygon so that it can use the rectangle shortcut there.
    if (polygons == 1) {
      Polygon(points, counts[0]);
    } else {
      PolyPolygon(points, counts, polygons);
    }
    PopFillColors();
    SetBkMode(kBkTransparent);  // the classic port leaves the mode transparent here
  } else {
    GradientPolyPolygon(points, counts, polygons);
  }
  m_qt->devicePen = pen;
}

// Works from the given brush without selecting it, so the selected brush and the device colours
// stay as they are. Only built-in patterns are drawn, and their bits read as in PushFillColors.
void CKVPortDC::FillRectWithPattern(const RECT& rect, CKVBrush* brush) {
  if (m_painter == nullptr || brush == nullptr || m_tables.patterns == nullptr) return;
  const CKVPattern* entry = brush->GetPatternEntry(*m_tables.patterns);
  if (entry == nullptr || !entry->IsBuiltIn()) return;
  const std::array<uint8_t, 8>& bits = BuiltInFillBits(entry->index);
  const QColor fore = ColorOfRef(ResolveColor(brush->GetPatternColor()));
  const QColor back = ColorOfRef(ResolveColor(brush->GetFillColor()));
  QImage tile(8, 8, QImage::Format_RGB32);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) tile.setPixel(x, y, ((bits[y] & (0x80 >> x)) ? back : fore).rgb());
  }
  m_painter->fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                      QBrush(tile));
}

// Paths.

int CKVPortDC::BeginPath(int) {
  // The result tells the caller what to do: 1 means that the path is open, while a dashed
  // pattern's own number means that none was started. With no pen selected, the pattern counts as
  // 1.
  const int32_t pattern = m_pen != nullptr ? m_pen->GetPattern() : 1;
  // A dashed outline cannot go into a device path: callers draw it directly instead.
  if (IsSoftwareDashed(pattern)) return pattern;
  // Emptied, not made anew: the path keeps its storage from shape to shape.
  m_qt->path.clear();
  m_qt->path.setFillRule(Qt::OddEvenFill);
  m_qt->pathMade = false;
  m_pathOpen = true;
  return 1;
}

// Only stops the gathering, so later lines are drawn directly. The path itself is kept for
// filling, stroking or PathToRegion until the next BeginPath clears it.
void CKVPortDC::EndPath() {
  if (!m_pathOpen) return;
  m_pathOpen = false;
}

// Painting does not use the path up, so the same path can be filled and then stroked. The pen is
// off because the outline is left to StrokePath.
void CKVPortDC::FillQtPath(bool useDeviceBrush) {
  if (m_painter == nullptr || m_qt->path.isEmpty()) return;
  m_painter->setPen(Qt::NoPen);
  m_painter->setBrush(useDeviceBrush ? m_qt->deviceBrush : QBrush(Qt::NoBrush));
  m_painter->drawPath(m_qt->path);
}

void CKVPortDC::FillPath() { FillQtPath(true); }

void CKVPortDC::StrokePath() {
  if (m_painter == nullptr || m_qt->path.isEmpty()) return;
  m_painter->setPen(m_qt->devicePen);
  m_painter->setBrush(Qt::NoBrush);
  m_painter->drawPath(m_qt->path);
}

void CKVPortDC::FillPathWithBrush() {
  const QPen pen = m_qt->devicePen;
  m_qt->devicePen = QPen(Qt::NoPen);
  PushFillColors();
  const CKVPattern* entry = CurrentPatternEntry();
  if (m_brush == nullptr || m_brush->GetPattern() == 0 || entry == nullptr || entry->IsBitmap()) {
    FillPath();
  } else {
    GradientFillPath();
  }
  PopFillColors();
  m_qt->devicePen = pen;
  // Ends the gathering as EndPath does; the path is still there to be stroked.
  m_pathOpen = false;
}

int CKVPortDC::PathToRegion(CRgn* region) {
  if (region == nullptr || !m_qt->pathMade || m_qt->path.isEmpty()) return 0;
  // Curves are flattened and all subpaths joined into one polygon, whose points are then rounded
  // to whole pixels.
  SetRegionFromPolygon(region, m_qt->path.toFillPolygon().toPolygon());
  return 1;
}

// Clipping.

int CKVPortDC::GetClipBox(RECT* box) {
  // Returns 0 when there is nothing to ask or fill in, 1 for an empty box and 2 for any other.
  if (box == nullptr || m_painter == nullptr) return 0;
  // QRect's right() and bottom() name the last pixel inside, while RECT ends one beyond it, hence
  // the 1 added below: a device 100 pixels wide has right() 99 and gives 100. With neither
  // clipping nor a device this stays empty.
  QRect r;
  if (m_painter->hasClipping()) {
    r = m_painter->clipBoundingRect().toAlignedRect();
  } else if (m_painter->device() != nullptr) {
    r = QRect(0, 0, m_painter->device()->width(), m_painter->device()->height());
  }
  *box = r.isEmpty() ? RECT{} : RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  return r.isEmpty() ? 1 : 2;
}

int CKVPortDC::GetClipRegion(CRgn* region) {
  if (region == nullptr || m_painter == nullptr) return 0;
  if (m_painter->hasClipping()) {
    SetRegionFromQt(region, m_painter->clipRegion());
  } else {
    // An unclipped port reports this fixed square, not the device's size, and ExtSelectClipRgn
    // combines new regions with it.
    region->CreateRectRgn(RECT{0, 0, 32768, 32768});
  }
  return 1;
}

int CKVPortDC::ExtSelectClipRgn(const CRgn* region, int mode) {
  if (m_painter == nullptr) return 0;
  // A null region is valid only with kRgnCopy, where it removes the clipping.
  if (region == nullptr) {
    if (mode != kRgnCopy) return 0;
    m_painter->setClipping(false);
    return 2;
  }
  CRgn current;
  GetClipRegion(&current);
  CRgn result;
  if (mode == kRgnCopy) {
    result = *region;
  } else {
    result.CombineRgn(current, *region, mode);
  }
  // The combining has already been done on the CRgn, so the painter's clip is replaced outright.
  // An empty result hides all later drawing and is reported as 1.
  m_painter->setClipRegion(ToQRegion(result), Qt::ReplaceClip);
  return result.IsEmpty() ? 1 : 2;
}

// Pixels.

void CKVPortDC::BitBltFrom(int x, int y, int cx, int cy, CKVMetaDC* source, int sx, int sy,
                           DWORD rop) {
  // A source that is null or not a CKVPortDC fails the cast, and nothing is drawn.
  auto* port = dynamic_cast<CKVPortDC*>(source);
  if (port != nullptr) BitBltFromDC(x, y, cx, cy, port, sx, sy, rop);
}

void CKVPortDC::BitBltFromDC(int x, int y, int cx, int cy, CKVPortDC* source, int sx, int sy,
                             DWORD rop) {
  const QImage* image = source != nullptr ? source->GetDeviceImage() : nullptr;
  if (m_painter == nullptr || image == nullptr || cx <= 0 || cy <= 0) return;
  const QImage copy = image->copy(sx, sy, cx, cy);  // the source may be this very device
  const QPainter::CompositionMode mode = m_painter->compositionMode();
  m_painter->setCompositionMode(ModeOfRop(rop));
  m_painter->drawImage(QPoint(x, y), copy);
  m_painter->setCompositionMode(mode);
}

bool CKVPortDC::DrawDib(const RECT& destination, const RECT& visible, const int* width,
                        const int* height, const short* stride, const BYTE* pixels,
                        const bool* flipVertical, const bool* flipHorizontal) {
  // Nothing to show counts as success; false is kept for a missing painter or an unsound raster.
  if (visible.IsEmpty()) return true;
  if (m_painter == nullptr || !CKVMetaDC::RasterIsSound(width, height, stride, pixels)) return false;
  RECT dest = destination;
  // A reversed destination is only put in order, not mirrored: mirroring comes from the two flip
  // flags alone.
  if (dest.right < dest.left) std::swap(dest.left, dest.right);
  if (dest.bottom < dest.top) std::swap(dest.top, dest.bottom);
  const double dw = dest.right - dest.left;
  const double dh = dest.bottom - dest.top;
  if (dw == 0 || dh == 0) return true;
  // Maps the visible part back to image pixels. For an image 200 wide shown from 100 to 200 with
  // 150 to 200 visible, x0 is 200 / 100 * 50 = 100 and x1 is 200.
  const int x0 = RoundToDevice(*width / dw * (visible.left - dest.left));
  const int x1 = RoundToDevice(*width / dw * (visible.right - dest.left));
  const int y0 = RoundToDevice(*height / dh * (visible.top - dest.top));
  const int y1 = RoundToDevice(*height / dh * (visible.bottom - dest.top));
  // Wraps the caller's pixels without copying them, so they must stay valid until the image is
  // drawn.
  QImage source(pixels, *width, *height, *stride, QImage::Format_RGB32);
  const bool flipV = flipVertical != nullptr && *flipVertical;
  const bool flipH = flipHorizontal != nullptr && *flipHorizontal;
  // The whole image is mirrored before the part is cut out, so x0 to y1 count pixels in the
  // mirrored image.
  if (flipV || flipH) source = source.mirrored(flipH, flipV);
  m_painter->drawImage(
      QRect(visible.left, visible.top, visible.right - visible.left, visible.bottom - visible.top),
      source, QRect(x0, y0, x1 - x0, y1 - y0));
  return true;
}

// Scale and angle are not used: the corners alone place the image. Corner 2 is not read either, as
// the other three fix the parallelogram.
bool CKVPortDC::DrawRasterImage(const KV_DPOINT corners[4], const RECT& bounds, const double*,
                                const int* width, const int* height, const short* stride,
                                const BYTE* pixels, const float*, const bool* flipVertical,
                                const bool* flipHorizontal) {
  if (m_painter == nullptr || corners == nullptr || !CKVMetaDC::RasterIsSound(width, height, stride, pixels)) {
    return false;
  }
  QImage source(pixels, *width, *height, *stride, QImage::Format_RGB32);
  const bool flipV = flipVertical != nullptr && *flipVertical;
  const bool flipH = flipHorizontal != nullptr && *flipHorizontal;
  if (flipV || flipH) source = source.mirrored(flipH, flipV);
  // A device that cannot be read back shows white around the turned image inside the bounds.
  if (!m_smoothed && !m_deviceReadable) {
    m_painter->fillRect(
        QRect(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top),
        Qt::white);
  }
  // The parallelogram of corners 0 (upper left), 1 (upper right) and 3 (lower left).
  const double w = *width;
  const double h = *height;
  // Sends image pixel (0,0) to corner 0, the right edge to corner 1 and the bottom edge to corner
  // 3. For a 100 by 50 image with corners 0, 1 and 3 at (10,20), (10,120) and (-40,20), pixel
  // (x,y) lands at (10 - y, 20 + x), a quarter turn clockwise.
  const QTransform toCorners((corners[1].x - corners[0].x) / w, (corners[1].y - corners[0].y) / w,
                             (corners[3].x - corners[0].x) / h, (corners[3].y - corners[0].y) / h,
                             corners[0].x, corners[0].y);
  // Brackets the hint and the transform, which would otherwise distort all later drawing.
  m_painter->save();
  // Turned or scaled images take the nearest source pixel, without blending.
  m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  // The true adds this mapping to the painter's present transform instead of replacing it.
  m_painter->setTransform(toCorners, true);
  m_painter->drawImage(QPointF(0, 0), source);
  m_painter->restore();
  return true;
}

int CKVPortDC::GetLogPixelsX() const {
  // 96 dots per inch is assumed when there is no device to ask.
  return m_painter != nullptr && m_painter->device() != nullptr ? m_painter->device()->logicalDpiX()
                                                                : 96;
}

int CKVPortDC::GetLogPixelsY() const {
  return m_painter != nullptr && m_painter->device() != nullptr ? m_painter->device()->logicalDpiY()
                                                                : 96;
}

// The render port.

CKVRenderDC::CKVRenderDC(CKVDocument* document)
    : CKVPortDC(document, nullptr),
      m_surface(std::make_unique<QImage>(1, 1, QImage::Format_RGB32)) {
  // The base was built without a painter because this surface did not exist yet. One pixel is
  // enough to give the painter a device, and it is filled because a new QImage holds undefined
  // pixels.
  m_surface->fill(Qt::white);
  m_ownPainter = std::make_unique<QPainter>(m_surface.get());
  AttachDC(m_ownPainter.get());
}

// The base lets go of the painter first, and the painter is ended while its surface still exists.
// Declaring the surface before the painter also makes the painter the first of the two to be
// destroyed.
CKVRenderDC::~CKVRenderDC() {
  AttachDC(nullptr);
  m_ownPainter->end();
}
