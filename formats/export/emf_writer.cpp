/*
 * Turns a list of vector records into the bytes of an enhanced metafile, appended to one vector.
 * The header goes out first with its totals blank, then the shapes, then the end record, and last
 * the totals are patched in. A shape's figures are gathered and written after its last record,
 * while its texts and rasters go out as they are met. Pens, brushes and fonts are created,
 * selected, deselected and deleted around each use, so three handle numbers serve the whole file.
 */
#include "formats/export/emf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "model/base/color/color.h"
#include "model/base/draw/device_types.h"
#include "model/pictures/vector/emf_converter.h"
#include "model/pictures/vector/vector_format.h"

namespace {

constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr uint32_t kEmfVersion = 0x10000;
constexpr uint32_t kEmrPolyPolylineType = 7;
constexpr uint32_t kEmrPolyPolygonType = 8;
constexpr uint32_t kEmrSetBkModeType = 18;
constexpr uint32_t kEmrSetPolyFillModeType = 19;
constexpr uint32_t kEmrSetTextColorType = 24;
// The high bit marks a stock object of the system, which is selected without being created and is
// not deleted.
constexpr uint32_t kStockObject = 0x80000000;
constexpr uint32_t kStockNullBrush = kStockObject | 5;
constexpr uint32_t kStockNullPen = kStockObject | 8;
constexpr uint32_t kPenHandle = 1;
constexpr uint32_t kPenCosmeticSolid = 0;
constexpr uint32_t kPenGeometricSolidRound = 0x00010000;
constexpr uint32_t kBrushHandle = 2;
constexpr uint32_t kFontHandle = 3;
// Goes into the header as the size of the handle table, so it must stay one above the highest
// handle used here.
constexpr uint16_t kHandleCount = 4;  // index 0 is the metafile itself
constexpr int kCurveSegments = 16;
// With 64 chords a circle strays from its true line by about 0.12 percent of the radius.
constexpr int kArcSegmentsPerTurn = 64;

// Writes little-endian fields into one record, its size filled in when it ends.
class EmfRecordWriter {
 public:
  explicit EmfRecordWriter(std::vector<uint8_t>& out, uint32_t& records) : m_out(out), m_records(records) {}

  void Begin(uint32_t type) {
    // Kept as an offset because the vector may move its bytes as it grows. There is one start
    // only, so a record must end before the next begins.
    m_start = m_out.size();
    U32(type);
    U32(0);
  }
  void End() {
    while ((m_out.size() - m_start) % 4 != 0) m_out.push_back(0);
    // Taken after the padding, since the format wants record sizes in multiples of four: a text
    // record of 76 fixed bytes and three characters grows from 82 to 84.
    const auto size = static_cast<uint32_t>(m_out.size() - m_start);
    std::memcpy(m_out.data() + m_start + 4, &size, 4);
    ++m_records;
  }
  void U32(uint32_t value) {
    for (int i = 0; i < 4; ++i) m_out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void U16(uint16_t value) {
    m_out.push_back(static_cast<uint8_t>(value));
    m_out.push_back(static_cast<uint8_t>(value >> 8));
  }
  void U8(uint8_t value) { m_out.push_back(value); }
  void F32(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    U32(bits);
  }
  size_t RecordOffset() const { return m_out.size() - m_start; }

 private:
  std::vector<uint8_t>& m_out;
  uint32_t& m_records;
  size_t m_start = 0;
};

// Rounds to the nearest integer, halves away from zero, and turns NaN and infinities into 0. The
// clamp keeps the result inside int32_t and leaves room for adding two results, as the raster's
// right and bottom edges do: at most 2e9.
int32_t Logical(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int32_t>(std::lround(std::clamp(value, -1e9, 1e9)));
}

struct EmfPoint {
  int32_t x;
  int32_t y;
};
using EmfFigure = std::vector<EmfPoint>;

void AddPoint(EmfFigure& figure, KV_DPOINT p) { figure.push_back({Logical(p.x), Logical(p.y)}); }

void AddSpline(EmfFigure& figure, const VF_SPLINE& spline) {
  const KV_DPOINT* c = spline.points;
  // Starts at 1 because the curve's start, c[0], is taken to be the figure's last point already;
  // the last step has t = 1 and lands on c[3].
  for (int i = 1; i <= kCurveSegments; ++i) {
    const double t = static_cast<double>(i) / kCurveSegments;
    const double u = 1.0 - t;
    const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
    AddPoint(figure, {a * c[0].x + b * c[1].x + d * c[2].x + e * c[3].x,
                      a * c[0].y + b * c[1].y + d * c[2].y + e * c[3].y});
  }
}

// The arc of the ellipse in the box from the start angle through start - end, the box turned by
// the rotation about its centre; angles counter-clockwise on the screen (y down).
void AddArc(EmfFigure& figure, const VF_ARC& arc) {
  const double cx = (arc.topLeft.x + arc.bottomRight.x) / 2;
  const double cy = (arc.topLeft.y + arc.bottomRight.y) / 2;
  const double rx = std::fabs(arc.bottomRight.x - arc.topLeft.x) / 2;
  const double ry = std::fabs(arc.bottomRight.y - arc.topLeft.y) / 2;
  // endAngle is used as a sweep, not as a final angle. Limiting it to two turns either way also
  // limits the steps to 128.
  const double sweep = std::clamp(arc.endAngle, -4 * KV_PI, 4 * KV_PI);
  // A quarter turn takes 16 steps; a very short arc still gets 2.
  const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * KV_PI) * kArcSegmentsPerTurn)));
  const double cr = std::cos(arc.rotation);
  const double sr = std::sin(arc.rotation);
  for (int i = 1; i <= steps; ++i) {
    // Subtracting makes a positive sweep run clockwise on the screen: a start of a quarter turn
    // with an equal sweep goes from the top of the ellipse to its right end. As i begins at 1, the
    // start point itself is not added and must come from the record before.
    const double angle = arc.startAngle - sweep * i / steps;
    const double x = rx * std::cos(angle);
    const double y = -ry * std::sin(angle);
    AddPoint(figure, {cx + x * cr - y * sr, cy + x * sr + y * cr});
  }
}

RECT BoundsOf(const std::vector<EmfFigure>& figures) {
  // Begins inside out so that the first point sets all four sides. With no points it would stay
  // that way; WriteShape calls WritePoly only with figures in hand, each of two points or more.
  RECT box{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
           std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};
  for (const EmfFigure& figure : figures) {
    for (const EmfPoint& p : figure) {
      box.left = std::min(box.left, p.x);
      box.top = std::min(box.top, p.y);
      box.right = std::max(box.right, p.x);
      box.bottom = std::max(box.bottom, p.y);
    }
  }
  return box;
}

// The colour of a record as 0x00BBGGRR; none for no colour.
bool RecordColour(const KV_COLOR& colour, uint32_t& colorref) {
  // On false `colorref` keeps its old value, so callers use it only after a true answer.
  const uint32_t rgb = colour.ToRGB(nullptr);
  if (rgb == KV_COLOR::kNoRgb) return false;
  colorref = rgb & 0xFFFFFF;
  return true;
}

class EmfFileBuilder {
 public:
  explicit EmfFileBuilder(const KVEmfPicture& picture) : m_picture(picture), m_writer(m_bytes, m_records) {}

  // Can run once per builder, because the finished bytes are moved out at the end.
  std::vector<uint8_t> Build(const CKVVectorFormat& list) {
    WriteHeader();
    Simple(kEmrSetBkModeType, 1);        // text over the drawing, not over a box
    Simple(kEmrSetPolyFillModeType, 1);  // alternate: a figure inside another is a hole
    const auto& records = list.GetRecords();
    // Records outside a begin and end pair are skipped, and a shape without an end runs to the end
    // of the list. Setting i to end lets the loop step past the end record.
    for (size_t i = 0; i < records.size(); ++i) {
      if (records[i]->GetType() != kVFSBegin) continue;
      size_t end = i + 1;
      while (end < records.size() && records[end]->GetType() != kVFSEnd) ++end;
      WriteShape(list, i + 1, end);
      i = end;
    }
    // Five fields of four bytes: type, size, no palette entries, their offset, and the record's
    // size once more, hence 20.
    m_writer.Begin(kEmrEof);
    m_writer.U32(0);
    m_writer.U32(16);
    m_writer.U32(20);
    m_writer.End();
    // Comes after the end record so that both totals include it.
    FinishHeader();
    return std::move(m_bytes);
  }

 private:
  void Simple(uint32_t type, uint32_t value) {
    m_writer.Begin(type);
    m_writer.U32(value);
    m_writer.End();
  }

  void WriteHeader() {
    m_writer.Begin(kEmrHeader);
    m_writer.I32(0);  // device bounds, inclusive
    m_writer.I32(0);
    // Inclusive bounds: a width of 100 pixels ends at 99.
    m_writer.I32(std::max(0, m_picture.widthPixels - 1));
    m_writer.I32(std::max(0, m_picture.heightPixels - 1));
    // Passed on unchanged; the format reads the frame in hundredths of a millimetre.
    for (int32_t side : m_picture.frame) m_writer.I32(side);
    m_writer.U32(kEmfSignature);
    m_writer.U32(kEmfVersion);
    m_writer.U32(0);  // file size, filled in at the end
    m_writer.U32(0);  // record count, filled in at the end
    m_writer.U16(kHandleCount);
    m_writer.U16(0);
    m_writer.U32(0);  // no description
    m_writer.U32(0);
    m_writer.U32(0);  // no palette
    // The reference device: 254 mm holding as many pixels as the logical resolution gives.
    const int32_t referencePixels = Logical(m_picture.dotsPerInch * 10.0);
    // 254 mm are ten inches, so 96 dots per inch give 960 pixels.
    m_writer.I32(referencePixels);
    m_writer.I32(referencePixels);
    m_writer.I32(254);
    m_writer.I32(254);
    m_writer.U32(0);  // no pixel format
    m_writer.U32(0);
    m_writer.U32(0);  // not OpenGL
    // The same 254 mm again, in micrometres.
    m_writer.I32(254000);
    m_writer.I32(254000);
    m_writer.End();
  }

  void FinishHeader() {
    // The offsets follow from WriteHeader: type and size take 8 bytes, bounds and frame 16 each,
    // signature and version 8, which puts the file size at 48 and the record count at 52. A field
    // added before them moves both.
    const auto size = static_cast<uint32_t>(m_bytes.size());
    std::memcpy(m_bytes.data() + 48, &size, 4);
    std::memcpy(m_bytes.data() + 52, &m_records, 4);
  }

  void Select(uint32_t handle) { Simple(kEmrSelectObject, handle); }
  void Delete(uint32_t handle) { Simple(kEmrDeleteObject, handle); }

  void WritePoly(uint32_t type, const std::vector<EmfFigure>& figures) {
    const RECT box = BoundsOf(figures);
    uint32_t total = 0;
    for (const EmfFigure& figure : figures) total += static_cast<uint32_t>(figure.size());
    m_writer.Begin(type);
    m_writer.I32(box.left);
    m_writer.I32(box.top);
    m_writer.I32(box.right);
    m_writer.I32(box.bottom);
    m_writer.U32(static_cast<uint32_t>(figures.size()));
    m_writer.U32(total);
    // The point counts of all figures stand together before the first point, as the format lays
    // them out.
    for (const EmfFigure& figure : figures) m_writer.U32(static_cast<uint32_t>(figure.size()));
    for (const EmfFigure& figure : figures) {
      for (const EmfPoint& p : figure) {
        m_writer.I32(p.x);
        m_writer.I32(p.y);
      }
    }
    m_writer.End();
  }

  // Handles the records from `first` up to but not including `end`. The last pen and brush found
  // apply to all the shape's figures, while a text takes the font and colours met before it. The
  // pointers refer to records that the list owns.
  void WriteShape(const CKVVectorFormat& list, size_t first, size_t end) {
    const VF_PEN* pen = nullptr;
    const VF_BRUSH* brush = nullptr;
    const VF_FONT* font = nullptr;
    const VF_TEXTCOLORS* textColours = nullptr;
    std::vector<EmfFigure> fills;
    std::vector<EmfFigure> outlines;
    bool fill = false;
    bool stroke = false;
    EmfFigure figure;
    const auto closeFigure = [&]() {
      // A single point draws no line and is dropped. The fill and stroke flags are read here, when
      // the figure closes, and one figure may go into both sets.
      if (figure.size() >= 2) {
        if (fill) fills.push_back(figure);
        if (stroke) outlines.push_back(figure);
      }
      figure.clear();
    };
    for (size_t i = first; i < end; ++i) {
      const VF_RECORD& record = list.At(i);
      switch (record.GetType()) {
        case kVFPen: pen = static_cast<const VF_PEN*>(&record); break;
        case kVFBrush:
        case kVFShadow: brush = static_cast<const VF_BRUSH*>(&record); break;
        case kVFFont: font = static_cast<const VF_FONT*>(&record); break;
        case kVFTextColors: textColours = static_cast<const VF_TEXTCOLORS*>(&record); break;
        case kVFGBegin: {
          const auto& begin = static_cast<const VF_GBEGIN&>(record);
          fill = begin.fill != 0;
          stroke = begin.stroke != 0;
          break;
        }
        case kVFGStart:
          // A new start closes the figure before it, so one geometry can hold several; filled
          // together in one record, an inner one becomes a hole.
          closeFigure();
          AddPoint(figure, static_cast<const VF_GSTART&>(record).point);
          break;
        case kVFLine: AddPoint(figure, static_cast<const VF_LINE&>(record).point); break;
        case kVFSpline: AddSpline(figure, static_cast<const VF_SPLINE&>(record)); break;
        case kVFArc: AddArc(figure, static_cast<const VF_ARC&>(record)); break;
        case kVFGEnd: closeFigure(); break;
        case kVFText: WriteText(static_cast<const VF_TEXT&>(record), font, textColours); break;
        case kVFRaster: WriteRaster(static_cast<const VF_RASTER&>(record)); break;
        default: break;
      }
    }
    // Keeps a figure that no end record closed.
    closeFigure();
    uint32_t colour = 0;
    // The fill is written before the outline so that it does not cover the inner half of the line.
    // Pattern 0 means no fill; other patterns come out solid in the back colour.
    if (!fills.empty() && brush != nullptr && brush->pattern != 0 && RecordColour(brush->backColor, colour)) {
      m_writer.Begin(kEmrCreateBrushIndirect);
      m_writer.U32(kBrushHandle);
      m_writer.U32(0);  // solid
      m_writer.U32(colour);
      m_writer.U32(0);
      m_writer.End();
      Select(kBrushHandle);
      // Without the null pen the polygon record would also draw a border with the pen then
      // selected.
      Select(kStockNullPen);
      WritePoly(kEmrPolyPolygonType, fills);
      // The stock brush replaces ours first, because GDI does not delete an object that is still
      // selected. Deleting it frees the handle for the next shape.
      Select(kStockNullBrush);
      Delete(kBrushHandle);
    }
    if (!outlines.empty() && pen != nullptr && pen->pattern != 0 && RecordColour(pen->color, colour)) {
      // A negative weight counts as 0. A weight of 3 at a scale of 1.5 gives 4.5, rounded to 5 and
      // so geometric.
      const int32_t width = Logical(std::max(0, pen->weight) * m_picture.penScale);
      m_writer.Begin(kEmrCreatePen);
      m_writer.U32(kPenHandle);
      // A cosmetic pen is one device pixel whatever its width: a wider one is geometric, with the
      // round ends and joins the page draws.
      m_writer.U32(width > 1 ? kPenGeometricSolidRound : kPenCosmeticSolid);
      m_writer.I32(width);
      m_writer.I32(0);
      m_writer.U32(colour);
      m_writer.End();
      Select(kPenHandle);
      Select(kStockNullBrush);
      // Polylines are not closed for us, unlike the polygons of the fill: the closing side appears
      // only if the figure returns to its start.
      WritePoly(kEmrPolyPolylineType, outlines);
      Select(kStockNullPen);
      Delete(kPenHandle);
    }
  }

  void WriteText(const VF_TEXT& text, const VF_FONT* font, const VF_TEXTCOLORS* colours) {
    if (text.text.empty()) return;
    uint32_t colour = 0;
    if (font != nullptr) {
      m_writer.Begin(kEmrExtCreateFontIndirectW);
      m_writer.U32(kFontHandle);
      // A negative height asks for the size of the characters without the leading. At least 1,
      // because 0 would select a default size. 12 points at 4/3 pixels per point give -16.
      m_writer.I32(-std::max(1, Logical(font->size * m_picture.fontPixelsPerPoint)));
      m_writer.I32(0);
      // The font record counts tenths of a degree counter-clockwise, so the sign turns round: an
      // angle of pi / 2 gives -900.
      const int32_t escapement = Logical(-font->angle * 1800.0 / KV_PI);
      m_writer.I32(escapement);
      m_writer.I32(escapement);
      // Style bits: 1 bold, 2 italic, 4 underlined, 8 struck out.
      m_writer.I32((font->style & 1) != 0 ? 700 : 400);
      m_writer.U8((font->style & 2) != 0 ? 1 : 0);
      m_writer.U8((font->style & 4) != 0 ? 1 : 0);
      m_writer.U8((font->style & 8) != 0 ? 1 : 0);
      m_writer.U8(font->charSet);
      m_writer.U32(0);  // precisions, quality, pitch and family
      // The field holds exactly 32 units with a closing zero, which leaves 31 for the name.
      std::u16string face = font->face.substr(0, 31);
      face.resize(32, u'\0');
      for (char16_t c : face) m_writer.U16(c);
      m_writer.End();
      Select(kFontHandle);
      if (RecordColour(font->color, colour)) Simple(kEmrSetTextColorType, colour);
    }
    // Written after the font's colour, so this one wins when both are there.
    if (colours != nullptr && RecordColour(colours->foreColor, colour)) Simple(kEmrSetTextColorType, colour);
    // At most 8192 UTF-16 units of a text are written.
    const std::u16string run = text.text.substr(0, 8192);
    const int32_t x = Logical(text.position.x);
    const int32_t y = Logical(text.position.y);
    m_writer.Begin(kEmrExtTextOutW);
    for (int32_t v : {x, y, x, y}) m_writer.I32(v);
    m_writer.U32(1);  // compatible graphics mode
    m_writer.F32(1.0f);
    m_writer.F32(1.0f);
    m_writer.I32(x);
    m_writer.I32(y);
    m_writer.U32(static_cast<uint32_t>(run.size()));
    // 8 bytes of type and size, 16 of bounds, 12 of mode and scales, 8 of position, 12 of count,
    // offset and options, 16 of rectangle and 4 of spacing offset. It must change with those
    // fields.
    const uint32_t stringOffset = 76;  // from the record's start, after the fixed fields
    m_writer.U32(stringOffset);
    m_writer.U32(0);  // options
    for (int32_t v : {0, 0, -1, -1}) m_writer.I32(v);
    m_writer.U32(0);  // no spacing array
    for (char16_t c : run) m_writer.U16(c);
    m_writer.End();
    if (font != nullptr) {
      // Selecting the stock font releases ours, so that it can be deleted and its handle used
      // again.
      Select(kStockObject | 13);  // the system font
      Delete(kFontHandle);
    }
  }

  void WriteRaster(const VF_RASTER& raster) {
    // The pixel loop below relies on this test to stay inside the vector. Multiplying as size_t
    // avoids overflow of the int sides.
    if (raster.width <= 0 || raster.height <= 0 ||
        raster.pixels.size() < static_cast<size_t>(raster.width) * static_cast<size_t>(raster.height)) {
      return;
    }
    // Taking the smaller corner and absolute sizes accepts corners in either order, without
    // mirroring the picture.
    const int32_t left = Logical(std::min(raster.topLeft.x, raster.bottomRight.x));
    const int32_t top = Logical(std::min(raster.topLeft.y, raster.bottomRight.y));
    const int32_t width = Logical(std::fabs(raster.bottomRight.x - raster.topLeft.x));
    const int32_t height = Logical(std::fabs(raster.bottomRight.y - raster.topLeft.y));
    // Four bytes a pixel, so rows need no padding: 10 by 5 pixels take 200 bytes.
    const uint32_t bits = static_cast<uint32_t>(raster.width) * static_cast<uint32_t>(raster.height) * 4;
    // Bytes before the bitmap header: 8 of type and size, 16 of bounds, 24 of target and source
    // positions and source size, 16 of offsets and lengths, 8 of usage and operation, 8 of target
    // size.
    constexpr uint32_t kFixed = 80;
    constexpr uint32_t kInfo = 40;
    m_writer.Begin(kEmrStretchDIBits);
    for (int32_t v : {left, top, left + width, top + height}) m_writer.I32(v);
    m_writer.I32(left);
    m_writer.I32(top);
    m_writer.I32(0);
    m_writer.I32(0);
    m_writer.I32(raster.width);
    m_writer.I32(raster.height);
    m_writer.U32(kFixed);
    m_writer.U32(kInfo);
    m_writer.U32(kFixed + kInfo);
    m_writer.U32(bits);
    m_writer.U32(0);           // colours are RGB values
    m_writer.U32(0x00CC0020);  // copy the source
    m_writer.I32(width);
    m_writer.I32(height);
    m_writer.U32(kInfo);
    m_writer.I32(raster.width);
    m_writer.I32(raster.height);  // rows bottom up
    m_writer.U16(1);
    m_writer.U16(32);
    m_writer.U32(0);
    m_writer.U32(bits);
    for (int i = 0; i < 4; ++i) m_writer.U32(0);
    // A positive height in the bitmap header means the bottom row comes first, so the rows are
    // walked backwards. The mask writes the fourth byte of each pixel as 0.
    for (int32_t row = raster.height - 1; row >= 0; --row) {
      for (int32_t column = 0; column < raster.width; ++column) {
        m_writer.U32(raster.pixels[static_cast<size_t>(row) * raster.width + column] & 0xFFFFFF);
      }
    }
    m_writer.End();
  }

  const KVEmfPicture& m_picture;
  // m_writer holds references to these bytes and to the count, so a copied builder would go on
  // writing into the first one.
  std::vector<uint8_t> m_bytes;
  uint32_t m_records = 0;
  EmfRecordWriter m_writer;
};

}  // namespace

std::vector<uint8_t> WriteEnhancedMetafile(const CKVVectorFormat& list, const KVEmfPicture& picture) {
  return EmfFileBuilder(picture).Build(list);
}
