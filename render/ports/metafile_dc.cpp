/*
 * Turns drawing calls into records appended to a display list that exists from BeginRecording
 * until EndRecording hands it over. Each shape becomes a section: VF_SBEGIN, pen and brush,
 * VF_GBEGIN with its fill and stroke flags, the points, then VF_GEND and VF_SEND. Single device
 * lines are gathered into one section that stays open between calls, so the shape, path, text and
 * image operations call CloseLines before they append anything, which keeps sections from nesting.
 * Without a recording the drawing calls append nothing.
 */
#include "render/ports/metafile_dc.h"

#include <algorithm>
#include <cmath>

#include "model/base/draw/measure_port.h"
#include "model/base/draw/tool.h"
#include "render/ports/port_dc_state.h"
#include "model/pictures/vector/vector_format.h"

namespace {

// One inch is 2540 hundredths of a millimetre, and this is 1/2540.
constexpr double kInchPerHundredthMm = 0.0003937007874015748;

KV_DPOINT Pt(double x, double y) { return KV_DPOINT{x, y}; }

}  // namespace

CKVEmfPlusDC::CKVEmfPlusDC(CKVDocument* document) : CKVGdiPlusDC(document, nullptr) {}

CKVEmfPlusDC::~CKVEmfPlusDC() = default;

// Extents are truncated to whole units. A frame 21000 wide (210 mm) is 8.2677 inches: at 1000
// units per inch the logical extent is 8267, and at 96 dpi the device extent is 793.
bool CKVEmfPlusDC::BeginRecording(const int* unitsPerInch, const KV_DRECT* frame,
                                  const char16_t* fileName) {
  if (unitsPerInch == nullptr || frame == nullptr || *unitsPerInch <= 0) return false;
  const double fx = (frame->right - frame->left) * kInchPerHundredthMm;
  const double fy = (frame->bottom - frame->top) * kInchPerHundredthMm;
  // Written as a negated "less than" so that a NaN frame is refused along with an oversized one.
  if (!(std::fabs(fx) < 1e6 && std::fabs(fy) < 1e6)) return false;
  const int dpi = GetScreenDpiX();
  m_logicalX = static_cast<int32_t>(*unitsPerInch * fx);
  m_logicalY = static_cast<int32_t>(*unitsPerInch * fy);
  m_deviceX = static_cast<int32_t>(fx * dpi);
  m_deviceY = static_cast<int32_t>(fy * dpi);
  m_fileName = fileName != nullptr ? std::u16string(fileName) : std::u16string();
  m_recording = std::make_unique<CKVVectorFormat>(1.0);
  // The list's size stays in the frame's 0.01 mm, unlike the logical extents above.
  m_recording->m_size = {frame->right - frame->left, frame->bottom - frame->top};
  m_outsideField1 = -1;
  m_outsideField2 = -1;
  return true;
}

std::unique_ptr<CKVVectorFormat> CKVEmfPlusDC::EndRecording() {
  // Must come before the move, since closing appends the end records to the list being handed
  // over.
  CloseLines();
  return std::move(m_recording);
}

// Device pixels per logical unit, for example 793 / 8267 or about 0.096. Before a recording, or
// with a frame of no width, the extent is 0 and the scale stays 1.
double CKVEmfPlusDC::GetPreviewScale() const {
  return m_logicalX != 0 ? static_cast<double>(m_deviceX) / m_logicalX : 1.0;
}

void CKVEmfPlusDC::CloseLines() {
  if (!m_linesOpen || m_recording == nullptr) return;
  m_recording->Append<VF_GEND>();
  m_recording->Append<VF_SEND>();
  m_linesOpen = false;
}

void CKVEmfPlusDC::AppendPen(bool visible) {
  VF_PEN& pen = m_recording->Append<VF_PEN>();
  // A missing or unwanted pen is still recorded, with pattern 0.
  if (!visible || m_pen == nullptr) {
    pen.pattern = 0;
    return;
  }
  pen.color = RgbRecordColor(ResolveColor(m_pen->GetColor()));
  pen.weight = m_pen->GetWeight();
  pen.pattern = m_pen->GetPattern();
}

void CKVEmfPlusDC::AppendBrush(bool visible) {
  VF_BRUSH& brush = m_recording->Append<VF_BRUSH>();
  if (!visible || m_brush == nullptr) {
    brush.pattern = 0;
    return;
  }
  brush.pattern = m_brush->GetPattern();
  brush.foreColor = RgbRecordColor(ResolveColor(m_brush->GetPatternColor()));
  brush.backColor = RgbRecordColor(ResolveColor(m_brush->GetFillColor()));
}

// Needs at least one point, as points[0] is read unchecked; the callers ensure two or more. With
// close set, a line back to the start is added unless the last point already equals it.
void CKVEmfPlusDC::AppendPoints(const POINT* points, int count, bool close) {
  m_recording->Append<VF_GSTART>().point = Pt(points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) m_recording->Append<VF_LINE>().point = Pt(points[i].x, points[i].y);
  if (close && !(points[count - 1] == points[0])) {
    m_recording->Append<VF_LINE>().point = Pt(points[0].x, points[0].y);
  }
}

void CKVEmfPlusDC::DeviceMoveTo(int x, int y) {
  m_qt->current = QPointF(x, y);
  // An open section takes the move as a new figure under the same pen. Otherwise only the position
  // is remembered, and DeviceLineTo starts from it.
  if (m_linesOpen) m_recording->Append<VF_GSTART>().point = Pt(x, y);
}

void CKVEmfPlusDC::DeviceLineTo(int x, int y) {
  if (m_recording != nullptr) {
    // The first line opens the section and starts its figure at the current position; later lines
    // only add a VF_LINE each.
    if (!m_linesOpen) {
      m_recording->Append<VF_SBEGIN>();
      AppendPen(true);
      VF_GBEGIN& begin = m_recording->Append<VF_GBEGIN>();
      begin.stroke = 1;
      m_recording->Append<VF_GSTART>().point = Pt(m_qt->current.x(), m_qt->current.y());
      m_linesOpen = true;
    }
    m_recording->Append<VF_LINE>().point = Pt(x, y);
  }
  // The position advances even when nothing is recorded, so a following line starts at the right
  // point.
  m_qt->current = QPointF(x, y);
}

void CKVEmfPlusDC::Polygon(const POINT* points, int count) {
  CloseLines();
  if (m_recording == nullptr || points == nullptr || count < 2 || count > kMaxPoints) return;
  const bool stroke = m_pen != nullptr && m_pen->GetPattern() != 0;
  m_recording->Append<VF_SBEGIN>();
  AppendPen(stroke);
  // The brush has to be the last record appended here, because the next statement reaches it
  // through the end of the list.
  AppendBrush(true);
  // Bands and device fills are flat colour whatever the brush's pattern.
  static_cast<VF_BRUSH&>(*m_recording->GetRecords().back()).pattern =
      m_brush != nullptr ? 1 : 0;
  VF_GBEGIN& begin = m_recording->Append<VF_GBEGIN>();
  begin.fill = 1;
  begin.stroke = stroke ? 1 : 0;
  AppendPoints(points, count, true);
  m_recording->Append<VF_GEND>();
  m_recording->Append<VF_SEND>();
}

void CKVEmfPlusDC::PolyPolygon(const POINT* points, const int* counts, int polygons) {
  if (points == nullptr || counts == nullptr || polygons <= 0 || polygons > kMaxPoints) return;
  // All counts are checked before anything is drawn, so a bad list records nothing at all. The
  // running total is 64-bit so that adding a large count cannot overflow.
  int64_t total = 0;
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] < 0 || (total += counts[i]) > kMaxPoints) return;
  }
  for (int i = 0; i < polygons; ++i) {
    Polygon(points, counts[i]);
    // Advances past a polygon even when Polygon skipped it for having fewer than two points.
    points += counts[i];
  }
}

void CKVEmfPlusDC::DevicePolyline(const POINT* points, int count) { Polyline(points, count); }

void CKVEmfPlusDC::Polyline(const POINT* points, int count) {
  CloseLines();
  if (m_recording == nullptr || points == nullptr || count < 2 || count > kMaxPoints) return;
  m_recording->Append<VF_SBEGIN>();
  AppendPen(true);
  m_recording->Append<VF_GBEGIN>().stroke = 1;
  AppendPoints(points, count, false);
  m_recording->Append<VF_GEND>();
  m_recording->Append<VF_SEND>();
}

void CKVEmfPlusDC::Ellipse(const RECT& box) {
  CloseLines();
  if (m_recording == nullptr) return;
  const bool stroke = m_pen != nullptr && m_pen->GetPattern() != 0;
  m_recording->Append<VF_SBEGIN>();
  AppendPen(stroke);
  AppendBrush(true);
  VF_GBEGIN& begin = m_recording->Append<VF_GBEGIN>();
  begin.fill = 1;
  begin.stroke = stroke ? 1 : 0;
  // The figure starts at the middle of the right edge, which is where angle 0 of the arc lies.
  m_recording->Append<VF_GSTART>().point = Pt(box.right, (box.top + box.bottom) / 2.0);
  VF_ARC& arc = m_recording->Append<VF_ARC>();
  arc.topLeft = Pt(box.left, box.top);
  arc.bottomRight = Pt(box.right, box.bottom);
  arc.startAngle = 0.0;
  arc.endAngle = -2 * KV_PI;  // a whole turn
  m_recording->Append<VF_GEND>();
  m_recording->Append<VF_SEND>();
}

void CKVEmfPlusDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  CloseLines();
  if (m_recording == nullptr) return;
  m_recording->Append<VF_SBEGIN>();
  m_recording->Append<VF_PEN>().pattern = 0;
  VF_BRUSH& brush = m_recording->Append<VF_BRUSH>();
  brush.backColor = RgbRecordColor(color);
  m_recording->Append<VF_GBEGIN>().fill = 1;
  const POINT box[4] = {{x, y}, {x + cx, y}, {x + cx, y + cy}, {x, y + cy}};
  // Four corners give a start and three lines, and closing adds the fourth line back to the first
  // corner.
  AppendPoints(box, 4, true);
  m_recording->Append<VF_GEND>();
  m_recording->Append<VF_SEND>();
}

// Reads the path without clearing it, so the same path can be filled and then stroked, each as its
// own section.
void CKVEmfPlusDC::AppendPath(bool fill, bool stroke) {
  CloseLines();
  if (m_recording == nullptr || m_qt->path.isEmpty()) return;
  m_recording->Append<VF_SBEGIN>();
  AppendPen(stroke);
  AppendBrush(fill);
  VF_GBEGIN& begin = m_recording->Append<VF_GBEGIN>();
  begin.fill = fill ? 1 : 0;
  begin.stroke = stroke ? 1 : 0;
  const QPainterPath& path = m_qt->path;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.type == QPainterPath::MoveToElement) {
      m_recording->Append<VF_GSTART>().point = Pt(e.x, e.y);
    } else if (e.type == QPainterPath::LineToElement) {
      m_recording->Append<VF_LINE>().point = Pt(e.x, e.y);
    } else if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
      VF_SPLINE& spline = m_recording->Append<VF_SPLINE>();
      // The curve starts where the previous element ended. Index i - 1 exists because a Qt path
      // begins with a move.
      const QPainterPath::Element from = path.elementAt(i - 1);
      spline.points[0] = Pt(from.x, from.y);
      for (int k = 0; k < 3; ++k) {
        const QPainterPath::Element c = path.elementAt(i + k);
        spline.points[k + 1] = Pt(c.x, c.y);
      }
      // Skips the two data elements just read; the loop's own step passes the first.
      i += 2;
    }
  }
  m_recording->Append<VF_GEND>();
  m_recording->Append<VF_SEND>();
}

void CKVEmfPlusDC::FillPathWithBrush() {
  if (m_pathOpen) return;
  AppendPath(true, false);
}

void CKVEmfPlusDC::StrokePath() {
  if (m_pathOpen) return;
  AppendPath(false, true);
}

void CKVEmfPlusDC::TextOut(int x, int y, const char16_t* text, int count) {
  CloseLines();
  if (m_recording == nullptr || text == nullptr || count <= 0 || count > kMaxPoints) return;
  m_recording->Append<VF_SBEGIN>();
  VF_TEXTCOLORS& colours = m_recording->Append<VF_TEXTCOLORS>();
  colours.foreColor = RgbRecordColor(RefOfColor(m_qt->textColor));
  colours.backColor = RgbRecordColor(RefOfColor(m_qt->bkColor));
  if (m_font != nullptr) {
    VF_FONT& font = m_recording->Append<VF_FONT>();
    font.style = m_font->style;
    font.charSet = m_font->charSet;
    font.position = m_font->scriptPosition;
    // Converts pixels to points: 16 pixels at 96 dpi give 12. The lower bound of 1 prevents a
    // division by zero.
    font.size = m_font->size * 72.0 / std::max(1, GetScreenDpiX());
    font.face = m_font->faceName;
    font.angle = m_font->angle;
    font.color = RgbRecordColor(m_font->color);
  }
  VF_TEXT& record = m_recording->Append<VF_TEXT>();
  record.position = Pt(x, y);
  record.text.assign(text, static_cast<size_t>(count));
  m_recording->Append<VF_SEND>();
}

bool CKVEmfPlusDC::DrawCharRun(const POINT* cells, int index, int count) {
  // Names CKVMetaDC explicitly to bypass the override in CKVGdiPlusDC.
  return CKVMetaDC::DrawCharRun(cells, index, count);
}

bool CKVEmfPlusDC::DrawRasterImage(const KV_DPOINT corners[4], const RECT&, const double*,
                                   const int* width, const int* height, const short* stride,
                                   const BYTE* pixels, const float*, const bool*, const bool*) {
  CloseLines();
  if (m_recording == nullptr || corners == nullptr ||
      !RasterIsSound(width, height, stride, pixels)) {
    return false;
  }
  m_recording->Append<VF_SBEGIN>();
  VF_RASTER& raster = m_recording->Append<VF_RASTER>();
  // Corners 0 and 2 are opposite each other and span the image.
  raster.topLeft = corners[0];
  raster.bottomRight = corners[2];
  raster.width = *width;
  raster.height = *height;
  raster.pixels.resize(static_cast<size_t>(*width) * static_cast<size_t>(*height));
  for (int y = 0; y < *height; ++y) {
    // The offset is computed as ptrdiff_t, so a large image does not overflow int.
    const BYTE* row = pixels + static_cast<ptrdiff_t>(y) * *stride;
    for (int x = 0; x < *width; ++x) {
      const BYTE* p = row + x * 4;
      // Rows are packed without stride padding. The first byte goes lowest and the fourth is
      // dropped: bytes 10, 20, 30 hex become 0x302010.
      raster.pixels[static_cast<size_t>(y) * *width + x] =
          static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
          (static_cast<uint32_t>(p[2]) << 16);
    }
  }
  m_recording->Append<VF_SEND>();
  return true;
}
