// The rewrite of Windows metafile records as enhanced metafile records: the drawing records the
// enhanced reader plays keep their meaning, objects move from the first-free-slot numbering of the
// 16-bit format to explicit handles, and arcs, pies and chords become arcs along paths.
#include "model/pictures/vector/wmf_to_emf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string_view>

#include "model/pictures/vector/emf_converter.h"
#include "model/pictures/vector/emf_record.h"
#include "platform/code_pages.h"

namespace {

// Windows metafile record functions.
enum : uint16_t {
  // These are the functions Rewrite has a case for; others are passed over. The 16-bit records
  // store their arguments last first, which is why the offsets used below run against the
  // parameter order of the matching drawing calls.
  kMetaEof = 0x0000,
  kMetaSaveDc = 0x001E,
  kMetaCreatePalette = 0x00F7,
  kMetaSetMapMode = 0x0103,
  kMetaRestoreDc = 0x0127,
  kMetaSelectObject = 0x012D,
  kMetaSetTextAlign = 0x012E,
  kMetaDibCreatePatternBrush = 0x0142,
  kMetaDeleteObject = 0x01F0,
  kMetaCreatePatternBrush = 0x01F9,
  kMetaSetBkColor = 0x0201,
  kMetaSetTextColor = 0x0209,
  kMetaSetWindowOrg = 0x020B,
  kMetaSetWindowExt = 0x020C,
  kMetaSetViewportOrg = 0x020D,
  kMetaSetViewportExt = 0x020E,
  kMetaOffsetWindowOrg = 0x020F,
  kMetaOffsetViewportOrg = 0x0211,
  kMetaLineTo = 0x0213,
  kMetaMoveTo = 0x0214,
  kMetaCreatePenIndirect = 0x02FA,
  kMetaCreateFontIndirect = 0x02FB,
  kMetaCreateBrushIndirect = 0x02FC,
  kMetaPolygon = 0x0324,
  kMetaPolyline = 0x0325,
  kMetaScaleWindowExt = 0x0410,
  kMetaScaleViewportExt = 0x0412,
  kMetaEllipse = 0x0418,
  kMetaRectangle = 0x041B,
  kMetaTextOut = 0x0521,
  kMetaPolyPolygon = 0x0538,
  kMetaRoundRect = 0x061C,
  kMetaPatBlt = 0x061D,
  kMetaCreateRegion = 0x06FF,
  kMetaArc = 0x0817,
  kMetaPie = 0x081A,
  kMetaChord = 0x0830,
  kMetaDibBitBlt = 0x0940,
  kMetaExtTextOut = 0x0A32,
  kMetaDibStretchBlt = 0x0B41,
  kMetaStretchDib = 0x0F43,
};

// Nine 16-bit words. The metafile counts its sizes in words, so they are doubled before they are
// compared with byte lengths.
constexpr size_t kWmfHeaderSize = 18;
constexpr size_t kWmfRecordHead = 6;  // size in words, then the function
constexpr uint32_t kEmfVersion = 0x10000;
// The reference device counts one pixel per model unit (0.1 mm), so list units are model units.
constexpr int32_t kReferenceMillimeters[2] = {320, 240};
// 3200 pixels over 320 mm, and 2400 over 240 mm, make ten pixels per millimeter on both axes.
// Changing one array without the other would change the scale of everything converted.
constexpr int32_t kReferencePixels[2] = {3200, 2400};
// Nothing converted grows past this.
constexpr size_t kMaxEmfBytes = size_t{1} << 28;
constexpr uint32_t kEtoOpaque = 2;
constexpr uint32_t kEtoClipped = 4;
// The length of the face name in both font records: bytes in the 16-bit one, UTF-16 units in the
// enhanced one.
constexpr size_t kFaceNameBytes = 32;
constexpr size_t kBitmapInfoHeaderSize = 40;
constexpr uint32_t kBitFields = 3;
constexpr uint16_t kDibRgbColors = 0;

// A point in logical units.
struct WmfPoint {
  int32_t x = 0;
  int32_t y = 0;
};

// One enhanced record being written: its type, a size filled in at the end, the fields.
class EmfRecordBytes {
 public:
  // The zero holds the place of the record size at byte 4, which Finished overwrites. Fields have
  // to be added in their stored order, since nothing is inserted later.
  explicit EmfRecordBytes(uint32_t type) { U32(type).U32(0); }
  EmfRecordBytes& U32(uint32_t v) { return Put(&v, 4); }
  EmfRecordBytes& I32(int32_t v) { return Put(&v, 4); }
  EmfRecordBytes& I16(int16_t v) { return Put(&v, 2); }
  EmfRecordBytes& U16(uint16_t v) { return Put(&v, 2); }
  EmfRecordBytes& U8(uint8_t v) { return Put(&v, 1); }
  EmfRecordBytes& F32(float v) { return Put(&v, 4); }
  EmfRecordBytes& I32s(std::initializer_list<int32_t> values) {
    for (int32_t v : values) I32(v);
    return *this;
  }
  EmfRecordBytes& Bytes(const uint8_t* bytes, size_t count) {
    m_bytes.insert(m_bytes.end(), bytes, bytes + count);
    return *this;
  }
  // Records keep a multiple of four bytes.
  EmfRecordBytes& Pad() {
    while (m_bytes.size() % 4 != 0) m_bytes.push_back(0);
    return *this;
  }
  size_t Size() const { return m_bytes.size(); }
  const std::vector<uint8_t>& Finished() {
    // Padding comes before the size is taken, because the stored size includes the padding.
    // Calling this again changes nothing, as the length is already a multiple of four.
    Pad();
    const auto size = static_cast<uint32_t>(m_bytes.size());
    std::memcpy(m_bytes.data() + 4, &size, 4);
    return m_bytes;
  }

 private:
  // Copies the value in the machine's own byte order and without alignment gaps, so the stored
  // layout is just the sequence of calls.
  EmfRecordBytes& Put(const void* value, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(value);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    return *this;
  }
  std::vector<uint8_t> m_bytes;
};

// The bitmap of a record: its header with the colour table, then the bits to the record's end.
struct WmfDib {
  // The pointers own nothing and are meant to be used while the record's bytes are still there.
  // The bits are taken to run to the record's end, so bitsSize can include trailing padding.
  const uint8_t* info = nullptr;
  size_t infoSize = 0;
  const uint8_t* bits = nullptr;
  size_t bitsSize = 0;
};

// A device-independent bitmap at `offset` up to the end of the record; false when its header
// or colour table does not fit.
bool ReadWmfDib(const KVEmfRecord& r, size_t offset, uint16_t colorUsage, WmfDib& out) {
  const size_t headerSize = r.U32(offset);
  // Headers shorter than 40 bytes are refused, because the fields read below sit at fixed offsets
  // within those 40 bytes.
  if (headerSize < kBitmapInfoHeaderSize || !r.Has(offset, headerSize)) return false;
  const uint16_t bitCount = r.U16(offset + 14);
  const uint32_t compression = r.U32(offset + 16);
  const size_t used = r.U32(offset + 32);
  size_t entries = 0;
  if (bitCount <= 8) {
    // A used count of zero means the full table: a 4-bit bitmap has 16 entries, which at 4 bytes
    // each after a 40-byte header gives an info size of 104.
    entries = used != 0 ? used : size_t{1} << bitCount;
  } else if (compression == kBitFields && headerSize == kBitmapInfoHeaderSize) {
    entries = 3;  // the three channel masks
  } else {
    entries = used;
  }
  // Without RGB colors the table holds 16-bit palette indexes instead of 4-byte colors.
  const size_t entrySize = colorUsage == kDibRgbColors ? 4 : 2;
  // Dividing the record size instead of multiplying the entries keeps a huge used count from
  // overflowing the sum below.
  if (entries > r.Size() / entrySize) return false;
  const size_t infoSize = headerSize + entries * entrySize;
  if (!r.Has(offset, infoSize)) return false;
  out.info = r.Bytes(offset, infoSize);
  out.infoSize = infoSize;
  out.bitsSize = r.Size() - offset - infoSize;
  out.bits = r.Bytes(offset + infoSize, out.bitsSize);
  return out.bits != nullptr;
}

// Turns one metafile into one enhanced metafile, so an object serves a single conversion:
// WriteStart once, Rewrite for each record in file order, then Finish. It carries what the
// enhanced records cannot express by themselves, namely the window and viewport origins, the pen
// position and the object table. The picture is held by reference and must outlive the rewriter.
class WmfRewriter {
 public:
  WmfRewriter(const KVMetafilePict& picture, uint16_t objects)
      : m_picture(picture), m_slots(objects, kSlotFree) {
    // The slots arrive in rising order, so the hint at the end makes each insertion cheap even for
    // a large table.
    for (uint16_t i = 0; i < objects; ++i) m_freeSlots.insert(m_freeSlots.end(), i);
  }

  void WriteStart();
  // False once the record ends the metafile.
  bool Rewrite(const KVEmfRecord& r);
  // The end record and the header's counts; false when the result grew too large.
  bool Finish(std::vector<uint8_t>& emf);

 private:
  // A held slot is occupied in the metafile's numbering but has no enhanced object behind it, so
  // selecting or deleting it writes no record. A written slot has a create record under handle
  // slot + 1.
  enum : uint8_t { kSlotFree, kSlotHeld, kSlotWritten };

  void Append(EmfRecordBytes& record);
  void Emit(uint32_t type, std::initializer_list<int32_t> fields);
  // The 16-bit point arguments of a record are stored y first.
  WmfPoint PointAt(const KVEmfRecord& r, size_t offset) const {
    // Stored words 20, 10 give the point x = 10, y = 20. The polygon records are the exception and
    // store x first.
    return {r.I16(offset + 2), r.I16(offset)};
  }
  void MoveTo(WmfPoint p);
  void WritePoly(const KVEmfRecord& r, uint32_t type);
  void WritePolyPolygon(const KVEmfRecord& r);
  void WriteBox(const KVEmfRecord& r, uint32_t type, size_t offset);
  void WriteArc(const KVEmfRecord& r, uint16_t function);
  void WriteRoundRect(const KVEmfRecord& r);
  void WriteText(const KVEmfRecord& r, bool extended);
  void WriteImage(const KVEmfRecord& r, uint16_t function);
  void WriteBitmapRecord(WmfPoint dest, WmfPoint destSize, WmfPoint src, WmfPoint srcSize,
                         uint32_t rop, uint16_t colorUsage, const WmfDib& dib);
  void WritePatternBlt(WmfPoint dest, WmfPoint size, uint32_t rop);
  // The lowest free object slot, taken (-1 when every slot is held).
  int32_t TakeSlot(bool written);
  void WritePen(const KVEmfRecord& r);
  void WriteBrush(const KVEmfRecord& r);
  void WriteFont(const KVEmfRecord& r);
  void WriteDibBrush(const KVEmfRecord& r);
  void SelectOrDelete(const KVEmfRecord& r, bool select);

  const KVMetafilePict& m_picture;
  std::vector<uint8_t> m_out;
  uint32_t m_records = 0;
  // Once set it stays set: Append drops all later records and Finish fails, so a result with a gap
  // in it is never handed out.
  bool m_tooLarge = false;
  std::vector<uint8_t> m_slots;
  // The free slots in order, so taking the lowest never walks the table.
  std::set<uint16_t> m_freeSlots;
  // The origins are kept because the 16-bit format can move them by an offset, while the enhanced
  // format only has records that set them.
  WmfPoint m_windowOrg{0, 0};
  WmfPoint m_viewportOrg{0, 0};
  WmfPoint m_current{0, 0};
  // An arc drew away from the pen position, which a following line starts from again.
  bool m_penAway = false;
};

void WmfRewriter::Append(EmfRecordBytes& record) {
  const std::vector<uint8_t>& bytes = record.Finished();
  // The output never exceeds the limit, so the subtraction cannot wrap, and the comparison needs
  // no sum that might.
  if (m_tooLarge || bytes.size() > kMaxEmfBytes - m_out.size()) {
    m_tooLarge = true;
    return;
  }
  m_out.insert(m_out.end(), bytes.begin(), bytes.end());
  ++m_records;
}

void WmfRewriter::Emit(uint32_t type, std::initializer_list<int32_t> fields) {
  EmfRecordBytes record(type);
  record.I32s(fields);
  Append(record);
}

void WmfRewriter::WriteStart() {
  // The frame is in 0.01 mm, so dividing by 10 gives model units: a width of 12700 becomes 1270,
  // or 127 mm.
  const int32_t width = m_picture.FrameWidth();
  const int32_t height = m_picture.FrameHeight();
  EmfRecordBytes header(kEmrHeader);
  // Bounds in reference pixels (model units), then the frame in 0.01 mm.
  header.I32s({0, 0, width / 10, height / 10});
  header.I32s({0, 0, width, height});
  // The two zeros land at bytes 48 and 52, after 8 bytes of record head, 32 of bounds and frame,
  // and 8 of signature and version. Finish writes there, so no field may be added or removed
  // before them.
  header.U32(kEmfSignature).U32(kEmfVersion).U32(0).U32(0);  // bytes and records come last
  // One handle more than the slots, as handle 0 is reserved. The field has 16 bits, so 65535 slots
  // would need 65536 and are capped at 65535.
  header.U16(static_cast<uint16_t>(m_slots.size() + 1 > 0xFFFF ? 0xFFFF : m_slots.size() + 1));
  header.U16(0).U32(0).U32(0).U32(0);  // reserved, description, palette
  header.I32s({kReferencePixels[0], kReferencePixels[1]});
  header.I32s({kReferenceMillimeters[0], kReferenceMillimeters[1]});
  Append(header);
  const int32_t mode = m_picture.mapMode;
  // Modes 1 to 6 have fixed scales, so the mode alone is enough and no viewport has to be set up.
  if (mode >= 1 && mode <= 6) {
    Emit(kEmrSetMapMode, {mode});
    return;
  }
  // The extent-driven modes (and anything unknown): the metafile's window fills the frame,
  // rounded to whole model units.
  Emit(kEmrSetMapMode, {KVMetafilePict::kAnisotropic});
  Emit(kEmrSetViewportOrgEx, {0, 0});
  const auto modelUnits = [](int32_t hundredths) {
    // Rounds halves away from zero, because the integer division truncates: 1234 gives 123, 1235
    // gives 124 and -1235 gives -124.
    return static_cast<int32_t>((int64_t{hundredths} + (hundredths < 0 ? -5 : 5)) / 10);
  };
  Emit(kEmrSetViewportExtEx, {modelUnits(width), modelUnits(height)});
}

bool WmfRewriter::Finish(std::vector<uint8_t>& emf) {
  // No palette entries, their offset 16, and the record's own size, 20 bytes, repeated as its last
  // field.
  Emit(kEmrEof, {0, 16, 20});
  if (m_tooLarge || m_out.size() > UINT32_MAX) return false;
  const auto bytes = static_cast<uint32_t>(m_out.size());
  // Written only after the end record is in place, so the byte and record counts include both the
  // header and the end record.
  std::memcpy(m_out.data() + 48, &bytes, 4);
  std::memcpy(m_out.data() + 52, &m_records, 4);
  emf = std::move(m_out);
  return true;
}

// All moves go through here, so that m_current matches the position the enhanced reader has and
// the pen no longer counts as displaced.
void WmfRewriter::MoveTo(WmfPoint p) {
  Emit(kEmrMoveToEx, {p.x, p.y});
  m_current = p;
  m_penAway = false;
}

// The function sits at byte 4, behind the 32-bit size. A record too short for its arguments is
// passed over and the conversion goes on; only the end record answers false.
bool WmfRewriter::Rewrite(const KVEmfRecord& r) {
  const uint16_t function = r.U16(4);
  constexpr size_t a = kWmfRecordHead;  // the first argument
  switch (function) {
    case kMetaEof: return false;
    case kMetaSaveDc: Emit(kEmrSaveDC, {}); break;
    case kMetaRestoreDc:
      if (r.Has(a, 2)) Emit(kEmrRestoreDC, {r.I16(a)});
      break;
    case kMetaSetMapMode:
      if (r.Has(a, 2)) Emit(kEmrSetMapMode, {r.U16(a)});
      break;
    case kMetaSetTextAlign:
      if (r.Has(a, 2)) Emit(kEmrSetTextAlign, {r.U16(a)});
      break;
    case kMetaSetBkColor:
      if (r.Has(a, 4)) Emit(kEmrSetBkColor, {r.I32(a)});
      break;
    case kMetaSetTextColor:
      if (r.Has(a, 4)) Emit(kEmrSetTextColor, {r.I32(a)});
      break;
    case kMetaSetWindowOrg:
      if (!r.Has(a, 4)) break;
      m_windowOrg = PointAt(r, a);
      Emit(kEmrSetWindowOrgEx, {m_windowOrg.x, m_windowOrg.y});
      break;
    case kMetaOffsetWindowOrg:
      if (!r.Has(a, 4)) break;
      // The sum is written as a new absolute origin: an origin of (100, 50) moved by (10, -5) is
      // written as (110, 45). The members are 32 bits wide, so the sum may leave the 16-bit range
      // of the stored values.
      m_windowOrg = {m_windowOrg.x + r.I16(a + 2), m_windowOrg.y + r.I16(a)};
      Emit(kEmrSetWindowOrgEx, {m_windowOrg.x, m_windowOrg.y});
      break;
    case kMetaSetViewportOrg:
      if (!r.Has(a, 4)) break;
      m_viewportOrg = PointAt(r, a);
      Emit(kEmrSetViewportOrgEx, {m_viewportOrg.x, m_viewportOrg.y});
      break;
    case kMetaOffsetViewportOrg:
      if (!r.Has(a, 4)) break;
      m_viewportOrg = {m_viewportOrg.x + r.I16(a + 2), m_viewportOrg.y + r.I16(a)};
      Emit(kEmrSetViewportOrgEx, {m_viewportOrg.x, m_viewportOrg.y});
      break;
    case kMetaSetWindowExt:
      if (r.Has(a, 4)) Emit(kEmrSetWindowExtEx, {r.I16(a + 2), r.I16(a)});
      break;
    case kMetaSetViewportExt:
      if (r.Has(a, 4)) Emit(kEmrSetViewportExtEx, {r.I16(a + 2), r.I16(a)});
      break;
    case kMetaScaleWindowExt:
    case kMetaScaleViewportExt:
      // yDenom, yNum, xDenom, xNum as stored; the enhanced record takes them the other way.
      if (!r.Has(a, 8)) break;
      // Stored words 2, 1, 4, 3 are written as 3, 4, 1, 2: x numerator, x denominator, y
      // numerator, y denominator.
      Emit(function == kMetaScaleWindowExt ? kEmrScaleWindowExtEx : kEmrScaleViewportExtEx,
           {r.I16(a + 6), r.I16(a + 4), r.I16(a + 2), r.I16(a)});
      break;
    case kMetaMoveTo:
      if (r.Has(a, 4)) MoveTo(PointAt(r, a));
      break;
    case kMetaLineTo:
      if (!r.Has(a, 4)) break;
      // The move has to be written before m_current takes the new end point, otherwise the line
      // would start where it ends. Without the move it would start where the last arc stopped.
      if (m_penAway) MoveTo(m_current);
      m_current = PointAt(r, a);
      Emit(kEmrLineTo, {m_current.x, m_current.y});
      break;
    case kMetaPolygon: WritePoly(r, kEmrPolygon16); break;
    case kMetaPolyline: WritePoly(r, kEmrPolyline16); break;
    case kMetaPolyPolygon: WritePolyPolygon(r); break;
    case kMetaRectangle: WriteBox(r, kEmrRectangle, a); break;
    case kMetaRoundRect: WriteRoundRect(r); break;
    case kMetaEllipse: WriteBox(r, kEmrEllipse, a); break;
    case kMetaArc:
    case kMetaPie:
    case kMetaChord: WriteArc(r, function); break;
    case kMetaTextOut: WriteText(r, false); break;
    case kMetaExtTextOut: WriteText(r, true); break;
    case kMetaCreatePenIndirect: WritePen(r); break;
    case kMetaCreateBrushIndirect: WriteBrush(r); break;
    case kMetaCreateFontIndirect: WriteFont(r); break;
    case kMetaDibCreatePatternBrush: WriteDibBrush(r); break;
    // Objects the reader does not use still take their slot, so later numbers stay right.
    case kMetaCreatePalette:
    case kMetaCreatePatternBrush:
    case kMetaCreateRegion: TakeSlot(false); break;
    case kMetaSelectObject: SelectOrDelete(r, true); break;
    case kMetaDeleteObject: SelectOrDelete(r, false); break;
    case kMetaPatBlt:
      if (r.Has(a, 12)) {
        WritePatternBlt({r.I16(a + 10), r.I16(a + 8)}, {r.I16(a + 6), r.I16(a + 4)}, r.U32(a));
      }
      break;
    case kMetaDibBitBlt:
    case kMetaDibStretchBlt:
    case kMetaStretchDib: WriteImage(r, function); break;
    default: break;  // nothing the reader draws
  }
  return true;
}

void WmfRewriter::WritePoly(const KVEmfRecord& r, uint32_t type) {
  // The count is signed, so zero and negative values are dropped before it is widened to size_t,
  // where a negative one would turn huge.
  const int16_t count = r.I16(kWmfRecordHead);
  const size_t points = kWmfRecordHead + 2;
  if (count <= 0 || !r.Has(points, size_t(count) * 4)) return;
  EmfRecordBytes record(type);
  // The bounds are written as an empty box, since they are not worked out here. The count grows
  // from 16 to 32 bits while the points keep their size.
  record.I32s({0, 0, -1, -1}).U32(static_cast<uint32_t>(count));
  // Both formats store 16-bit points x first.
  record.Bytes(r.Bytes(points, size_t(count) * 4), size_t(count) * 4);
  Append(record);
}

void WmfRewriter::WritePolyPolygon(const KVEmfRecord& r) {
  const size_t polygons = r.U16(kWmfRecordHead);
  const size_t counts = kWmfRecordHead + 2;
  if (polygons == 0 || !r.Has(counts, polygons * 2)) return;
  size_t total = 0;
  // The counts must be added up first, as the points of all polygons follow in one run: counts of
  // 3 and 4 need 7 points, or 28 bytes. If they do not fit, the whole record is dropped.
  for (size_t i = 0; i < polygons; ++i) total += r.U16(counts + i * 2);
  const size_t points = counts + polygons * 2;
  if (total == 0 || !r.Has(points, total * 4)) return;
  EmfRecordBytes record(kEmrPolyPolygon16);
  record.I32s({0, 0, -1, -1});
  record.U32(static_cast<uint32_t>(polygons)).U32(static_cast<uint32_t>(total));
  for (size_t i = 0; i < polygons; ++i) record.U32(r.U16(counts + i * 2));
  record.Bytes(r.Bytes(points, total * 4), total * 4);
  Append(record);
}

void WmfRewriter::WriteBox(const KVEmfRecord& r, uint32_t type, size_t offset) {
  // Bottom, right, top, left as stored.
  if (!r.Has(offset, 8)) return;
  // Stored words 40, 30, 20, 10 are written as left 10, top 20, right 30, bottom 40.
  Emit(type, {r.I16(offset + 6), r.I16(offset + 4), r.I16(offset + 2), r.I16(offset)});
}

void WmfRewriter::WriteArc(const KVEmfRecord& r, uint16_t function) {
  constexpr size_t a = kWmfRecordHead;
  if (!r.Has(a, 16)) return;
  // The end point is stored ahead of the start point, as with the other reversed arguments.
  const WmfPoint end = PointAt(r, a);
  const WmfPoint start = PointAt(r, a + 4);
  const int32_t bottom = r.I16(a + 8);
  const int32_t right = r.I16(a + 10);
  const int32_t top = r.I16(a + 12);
  const int32_t left = r.I16(a + 14);
  // Dividing by 2.0 keeps the half unit of a box with an odd side, which is rounded only when a
  // point is written.
  const double cx = (left + right) / 2.0;
  const double cy = (top + bottom) / 2.0;
  // Where the reader starts the arc: on the ellipse at the angle of the start point.
  const double angle = std::atan2(start.y - cy, start.x - cx);
  // With a box from (0, 0) to (100, 50) and a start point at (200, 25), the center is (50, 25),
  // the angle is 0 and the point is (100, 25).
  const WmfPoint onEllipse{
      static_cast<int32_t>(std::lround(cx + (right - left) / 2.0 * std::cos(angle))),
      static_cast<int32_t>(std::lround(cy + (bottom - top) / 2.0 * std::sin(angle)))};
  // Saved before the MoveTo calls below, which overwrite m_current.
  const WmfPoint kept = m_current;
  const bool closed = function != kMetaArc;
  // A pie or chord is built as a path so that its outline can be closed and filled as one figure.
  // An open arc is drawn directly.
  if (closed) Emit(kEmrBeginPath, {});
  if (function == kMetaPie) {
    // A pie starts at its center and draws a line out to the arc; closing the figure later adds
    // the second edge back to the center.
    MoveTo({static_cast<int32_t>(std::lround(cx)), static_cast<int32_t>(std::lround(cy))});
    Emit(kEmrLineTo, {onEllipse.x, onEllipse.y});
  } else {
    // The arc record joins the current position to the start of the arc with a line. Starting on
    // the arc itself leaves that line without length.
    MoveTo(onEllipse);
  }
  Emit(kEmrArcTo, {left, top, right, bottom, start.x, start.y, end.x, end.y});
  if (closed) {
    // For a chord this draws the straight edge from the end of the arc back to its start.
    Emit(kEmrCloseFigure, {});
    Emit(kEmrEndPath, {});
    Emit(kEmrStrokeAndFillPath, {0, 0, -1, -1});
  }
  // The 16-bit arcs leave the pen where it was.
  m_current = kept;
  // Set after the last MoveTo, which clears it. The move back is put off until a LineTo needs it,
  // so consecutive arcs write no needless moves.
  m_penAway = true;
}

void WmfRewriter::WriteRoundRect(const KVEmfRecord& r) {
  // Corner height and width, then bottom, right, top, left.
  constexpr size_t a = kWmfRecordHead;
  if (!r.Has(a, 12)) return;
  // The corners may be stored in either order. The path below relies on top <= bottom and left <=
  // right to run around the box in one direction.
  const int32_t bottom = std::max(r.I16(a + 4), r.I16(a + 8));
  const int32_t top = std::min(r.I16(a + 4), r.I16(a + 8));
  const int32_t right = std::max(r.I16(a + 6), r.I16(a + 10));
  const int32_t left = std::min(r.I16(a + 6), r.I16(a + 10));
  // The corner ellipse fits the box.
  const int32_t cornerWidth = std::min<int32_t>(std::abs(r.I16(a + 2)), right - left);
  const int32_t cornerHeight = std::min<int32_t>(std::abs(r.I16(a)), bottom - top);
  const int32_t rx = cornerWidth / 2;
  const int32_t ry = cornerHeight / 2;
  // A corner less than two units wide or high halves to zero and would give an arc without an
  // extent, so a plain rectangle is written instead.
  if (rx == 0 || ry == 0) {
    Emit(kEmrRectangle, {left, top, right, bottom});
    return;
  }
  // One figure around the box, counter-clockwise as arcs run by default, each corner an arc
  // along its ellipse.
  const auto arc = [&](int32_t boxLeft, int32_t boxTop, WmfPoint from, WmfPoint to) {
    Emit(kEmrArcTo,
         {boxLeft, boxTop, boxLeft + 2 * rx, boxTop + 2 * ry, from.x, from.y, to.x, to.y});
  };
  const WmfPoint kept = m_current;
  Emit(kEmrBeginPath, {});
  // For a box from (0, 0) to (100, 60) with corners 20 by 10, rx is 10 and ry is 5. The path runs
  // (10, 0), (0, 5), (0, 55), (10, 60), (90, 60), (100, 55), (100, 5), (90, 0), and closing it
  // draws the top edge.
  MoveTo({left + rx, top});
  arc(left, top, {left + rx, top}, {left, top + ry});
  Emit(kEmrLineTo, {left, bottom - ry});
  arc(left, bottom - 2 * ry, {left, bottom - ry}, {left + rx, bottom});
  Emit(kEmrLineTo, {right - rx, bottom});
  arc(right - 2 * rx, bottom - 2 * ry, {right - rx, bottom}, {right, bottom - ry});
  Emit(kEmrLineTo, {right, top + ry});
  arc(right - 2 * rx, top, {right, top + ry}, {right - rx, top});
  Emit(kEmrCloseFigure, {});
  Emit(kEmrEndPath, {});
  Emit(kEmrStrokeAndFillPath, {0, 0, -1, -1});
  m_current = kept;
  m_penAway = true;
}

void WmfRewriter::WriteText(const KVEmfRecord& r, bool extended) {
  constexpr size_t a = kWmfRecordHead;
  WmfPoint at;
  size_t length = 0;
  size_t textAt = 0;
  uint32_t options = 0;
  int32_t box[4] = {0, 0, -1, -1};
  if (extended) {
    if (!r.Has(a, 8)) return;
    at = PointAt(r, a);
    const int16_t count = r.I16(a + 4);
    options = r.U16(a + 6);
    textAt = a + 8;
    // The box is stored only when one of these options is set. Skipping it wrongly would take its
    // 8 bytes for text.
    if ((options & (kEtoOpaque | kEtoClipped)) != 0) {
      if (!r.Has(textAt, 8)) return;
      for (int i = 0; i < 4; ++i) box[i] = r.I16(textAt + size_t(i) * 2);
      textAt += 8;
    }
    // A negative count is treated as an empty text.
    length = count > 0 ? size_t(count) : 0;
  } else {
    const int16_t count = r.I16(a);
    if (!r.Has(a, 2) || count < 0) return;
    length = size_t(count);
    textAt = a + 2;
    // The text is padded to a whole word; the point follows it.
    const size_t pointAt = textAt + length + length % 2;
    if (!r.Has(pointAt, 4)) return;
    at = PointAt(r, pointAt);
  }
  const uint8_t* text = r.Bytes(textAt, length);
  if (text == nullptr) return;
  // The text stays in its 8-bit form, so the record for ANSI text is used and no code page
  // conversion takes place here.
  EmfRecordBytes record(kEmrExtTextOutA);
  record.I32s({box[0], box[1], box[2], box[3]});
  record.U32(1).F32(1.0F).F32(1.0F);  // compatible graphics mode, no scaling
  // The length of the fixed fields, at which the text begins: 8 of head, 16 of bounds, 12 of mode
  // and scales, 20 of point, length, offset and options, 16 of box and 4 for the spacing offset.
  constexpr uint32_t kTextAt = 76;
  record.I32s({at.x, at.y}).U32(static_cast<uint32_t>(length));
  record.U32(length > 0 ? kTextAt : 0).U32(options);
  record.I32s({box[0], box[1], box[2], box[3]}).U32(0);  // no spacing array
  record.Bytes(text, length);
  Append(record);
}

void WmfRewriter::WriteImage(const KVEmfRecord& r, uint16_t function) {
  constexpr size_t a = kWmfRecordHead;
  // The records without a bitmap are exactly this long (in words): rop, a reserved word and
  // the coordinates.
  const bool withBitmap = r.Size() != (size_t(function >> 8) + 3) * 2;
  const uint32_t rop = r.U32(a);
  WmfPoint dest;
  WmfPoint destSize;
  WmfPoint src;
  WmfPoint srcSize;
  uint16_t usage = kDibRgbColors;
  size_t dibAt = 0;
  switch (function) {
    case kMetaDibBitBlt: {
      if (!r.Has(a, withBitmap ? 16 : 18)) return;
      src = PointAt(r, a + 4);
      // Without a bitmap a reserved word precedes the size, moving it and the destination two
      // bytes further on.
      const size_t sizeAt = a + (withBitmap ? 8 : 10);
      destSize = {r.I16(sizeAt + 2), r.I16(sizeAt)};
      dest = PointAt(r, sizeAt + 4);
      // This record copies without scaling and stores one size, which serves for the source as
      // well.
      srcSize = destSize;
      dibAt = sizeAt + 8;
      break;
    }
    case kMetaDibStretchBlt: {
      if (!r.Has(a, withBitmap ? 20 : 22)) return;
      srcSize = {r.I16(a + 6), r.I16(a + 4)};
      src = PointAt(r, a + 8);
      const size_t destAt = a + (withBitmap ? 12 : 14);
      destSize = {r.I16(destAt + 2), r.I16(destAt)};
      dest = PointAt(r, destAt + 4);
      dibAt = destAt + 8;
      break;
    }
    default: {  // kMetaStretchDib: always with its bitmap
      if (!r.Has(a, 22)) return;
      usage = r.U16(a + 4);
      srcSize = {r.I16(a + 8), r.I16(a + 6)};
      src = PointAt(r, a + 10);
      destSize = {r.I16(a + 16), r.I16(a + 14)};
      dest = PointAt(r, a + 18);
      dibAt = a + 22;
      break;
    }
  }
  // The stretch-DIB record is excluded, because a length that happens to match the formula says
  // nothing about it.
  if (!withBitmap && function != kMetaStretchDib) {
    WritePatternBlt(dest, destSize, rop);
    return;
  }
  WmfDib dib;
  if (!ReadWmfDib(r, dibAt, usage, dib)) return;
  WriteBitmapRecord(dest, destSize, src, srcSize, rop, usage, dib);
}

void WmfRewriter::WriteBitmapRecord(WmfPoint dest, WmfPoint destSize, WmfPoint src,
                                    WmfPoint srcSize, uint32_t rop, uint16_t colorUsage,
                                    const WmfDib& dib) {
  // The fixed fields of this record take 80 bytes, so the bitmap header starts there. The value
  // has to follow any change to the fields written below.
  constexpr size_t kInfoAt = 80;
  // An info block of 46 bytes is followed by 2 bytes of padding, so the bits start at 80 + 48 =
  // 128. The stored info size stays 46.
  const size_t infoPadded = (dib.infoSize + 3) / 4 * 4;
  EmfRecordBytes record(kEmrStretchDIBits);
  record.I32s({0, 0, -1, -1});
  record.I32s({dest.x, dest.y, src.x, src.y, srcSize.x, srcSize.y});
  record.U32(kInfoAt).U32(static_cast<uint32_t>(dib.infoSize));
  record.U32(static_cast<uint32_t>(kInfoAt + infoPadded)).U32(static_cast<uint32_t>(dib.bitsSize));
  // The destination size comes last in this record, apart from the destination point.
  record.U32(colorUsage).U32(rop).I32s({destSize.x, destSize.y});
  record.Bytes(dib.info, dib.infoSize).Pad().Bytes(dib.bits, dib.bitsSize);
  Append(record);
}

void WmfRewriter::WritePatternBlt(WmfPoint dest, WmfPoint size, uint32_t rop) {
  EmfRecordBytes record(kEmrBitBlt);
  record.I32s({0, 0, -1, -1});
  record.I32s({dest.x, dest.y, size.x, size.y}).U32(rop).I32s({0, 0});
  record.F32(1.0F).F32(0.0F).F32(0.0F).F32(1.0F).F32(0.0F).F32(0.0F);  // identity
  // Zero offsets and sizes mark the record as having no source, so the operation works with the
  // brush and the destination alone.
  record.U32(0).U32(0).U32(0).U32(0).U32(0).U32(0);                    // no bitmap
  Append(record);
}

// Metafiles name objects by slot number and expect each new object in the lowest free slot. After
// slots 0, 1 and 2 are taken and 1 is deleted, the next object gets 1, not 3.
int32_t WmfRewriter::TakeSlot(bool written) {
  if (m_freeSlots.empty()) return -1;
  const uint16_t slot = *m_freeSlots.begin();
  m_freeSlots.erase(m_freeSlots.begin());
  m_slots[slot] = written ? kSlotWritten : kSlotHeld;
  return slot;
}

void WmfRewriter::WritePen(const KVEmfRecord& r) {
  constexpr size_t a = kWmfRecordHead;
  if (!r.Has(a, 10)) return;
  const int32_t slot = TakeSlot(true);
  if (slot < 0) return;
  // Handle 0 is the metafile's own: slot n is handle n + 1.
  Emit(kEmrCreatePen, {slot + 1, r.U16(a), r.I16(a + 2), r.I16(a + 4), r.I32(a + 6)});
}

void WmfRewriter::WriteBrush(const KVEmfRecord& r) {
  constexpr size_t a = kWmfRecordHead;
  // The check comes before the slot is taken, so each slot marked as written here also gets its
  // create record.
  if (!r.Has(a, 8)) return;
  const int32_t slot = TakeSlot(true);
  if (slot < 0) return;
  Emit(kEmrCreateBrushIndirect, {slot + 1, r.U16(a), r.I32(a + 2), r.U16(a + 6)});
}

void WmfRewriter::WriteFont(const KVEmfRecord& r) {
  constexpr size_t a = kWmfRecordHead;
  constexpr size_t kFixedFields = 18;
  if (!r.Has(a, kFixedFields)) return;
  const int32_t slot = TakeSlot(true);
  if (slot < 0) return;
  // The face name runs to its terminator, at most 32 bytes, within the record.
  const size_t faceAt = a + kFixedFields;
  // The test that the offset lies within the record keeps the subtraction from wrapping when the
  // record ends early.
  const size_t available = r.Has(faceAt, 0) ? std::min(kFaceNameBytes, r.Size() - faceAt) : 0;
  const uint8_t* face = r.Bytes(faceAt, available);
  size_t faceLength = 0;
  while (faceLength < available && face[faceLength] != 0) ++faceLength;
  // A name that cannot be converted becomes an empty one, so the font is still created and its
  // handle stays valid.
  const std::u16string wide =
      kvplatform::CodePageToUtf16(std::string_view(reinterpret_cast<const char*>(face), faceLength),
                                  kvplatform::kCodePageAnsi)
          .value_or(u"");
  EmfRecordBytes record(kEmrExtCreateFontIndirectW);
  record.I32(slot + 1);
  for (size_t i = 0; i < 5; ++i) record.I32(r.I16(a + i * 2));  // height to weight
  for (size_t i = 0; i < 8; ++i) record.U8(r.U8(a + 10 + i));   // italic to pitch and family
  // The name always ends within its 32 characters.
  for (size_t i = 0; i < kFaceNameBytes; ++i) {
    // The last unit is always zero, so at most 31 units of the name are kept and the field has its
    // full 64 bytes whatever the length.
    record.U16(i + 1 < kFaceNameBytes && i < wide.size() ? wide[i] : 0);
  }
  Append(record);
}

void WmfRewriter::WriteDibBrush(const KVEmfRecord& r) {
  constexpr size_t a = kWmfRecordHead;
  const int32_t slot = TakeSlot(true);
  if (slot < 0) return;
  WmfDib dib;
  const uint16_t usage = r.U16(a + 2);
  if (!r.Has(a, 4) || !ReadWmfDib(r, a + 4, usage, dib)) {
    // The slot stays taken but loses its written mark. Later objects keep their numbers, and
    // selecting this one writes nothing instead of naming a handle that was never created.
    m_slots[size_t(slot)] = kSlotHeld;
    return;
  }
  // Head, handle, usage and the four offset and size fields take 8 + 4 + 4 + 16 = 32 bytes.
  constexpr size_t kInfoAt = 32;
  const size_t infoPadded = (dib.infoSize + 3) / 4 * 4;
  EmfRecordBytes record(kEmrCreateDIBPatternBrushPt);
  record.I32(slot + 1).U32(usage);
  record.U32(kInfoAt).U32(static_cast<uint32_t>(dib.infoSize));
  record.U32(static_cast<uint32_t>(kInfoAt + infoPadded)).U32(static_cast<uint32_t>(dib.bitsSize));
  record.Bytes(dib.info, dib.infoSize).Pad().Bytes(dib.bits, dib.bitsSize);
  Append(record);
}

void WmfRewriter::SelectOrDelete(const KVEmfRecord& r, bool select) {
  if (!r.Has(kWmfRecordHead, 2)) return;
  const size_t index = r.U16(kWmfRecordHead);
  // An index past the table or a slot already free is ignored, so deleting the same object twice
  // does not release it twice.
  if (index >= m_slots.size() || m_slots[index] == kSlotFree) return;
  const bool written = m_slots[index] == kSlotWritten;
  if (!select) {
    // The state is read into written beforehand, because this line erases it. A held slot is
    // released as well, although no delete record follows for it.
    m_slots[index] = kSlotFree;
    m_freeSlots.insert(static_cast<uint16_t>(index));
  }
  if (!written) return;
  Emit(select ? kEmrSelectObject : kEmrDeleteObject, {static_cast<int32_t>(index + 1)});
}

}  // namespace

bool ConvertWmfToEmf(const KVMetafilePict& picture, std::vector<uint8_t>& emf) {
  // Cleared at once, and filled only when Finish succeeds, so a false answer leaves the output
  // empty.
  emf.clear();
  const uint8_t* bytes = picture.bits;
  const size_t length = picture.length;
  if (bytes == nullptr || length < kWmfHeaderSize) return false;
  const KVEmfRecord header(bytes, kWmfHeaderSize);
  // Type 1 (memory) or 2 (disk), a header of nine words.
  if ((header.U16(0) != 1 && header.U16(0) != 2) || header.U16(2) != kWmfHeaderSize / 2) {
    return false;
  }
  // The word at byte 10 is the number of objects the metafile may hold at one time, which sets the
  // size of the slot table.
  WmfRewriter rewriter(picture, header.U16(10));
  rewriter.WriteStart();
  size_t offset = kWmfHeaderSize;
  // The offset never passes the length, as each size is checked against what is left, so the
  // subtraction cannot wrap.
  while (length - offset >= kWmfRecordHead) {
    // Doubling a 32-bit word count can exceed 32 bits, so it is done in 64.
    const uint64_t size = uint64_t{KVEmfRecord(bytes + offset, 4).U32(0)} * 2;
    // A size that cannot hold its head or runs past the data ends a damaged metafile.
    if (size < kWmfRecordHead || size > length - offset) break;
    if (!rewriter.Rewrite(KVEmfRecord(bytes + offset, static_cast<size_t>(size)))) break;
    offset += static_cast<size_t>(size);
  }
  // Reached also when the data stops without an end record, so what was converted up to a damaged
  // record is still delivered as a complete metafile.
  return rewriter.Finish(emf);
}
