/*
 * Reads a shape's property table into a map ordered by id and later replays it on a paint. Read
 * walks the fixed-size entries and hands ReadComplex a running offset into the variable data
 * stored behind them. Between Read and Apply the values can be looked up, or overridden with Set.
 * Apply works out the vertex scale and then calls the handlers, which share m_paint and
 * m_swapFill; the map's ascending order is what lets a handler rely on those with lower ids.
 */
#include "formats/powerpoint/import/shapes/ppt_shape_props.h"

#include <algorithm>

#include "formats/powerpoint/import/records/ppt_record.h"

namespace {

constexpr uint16_t kPptOpidComplex = 0x8000;
constexpr uint16_t kPptOpidBlipId = 0x4000;
constexpr uint16_t kPptOpidIdMask = 0x3FFF;
// The geometry box without geoRight or geoBottom.
constexpr double kPptDefaultGeometryBox = 21600.0;

}  // namespace

// The stream is not owned and has to outlive the reads that follow.
void CPptShapePropReader::SetPictures(CPptStream* pictures, PptBlipOffsetLookup lookup) {
  m_pictures = pictures;
  m_blipOffset = std::move(lookup);
}

void CPptShapePropReader::Clear() {
  m_properties.clear();
  m_swapFill = false;
}

// Leaves `value` untouched when the property is absent, so callers can preset a default.
bool CPptShapePropReader::Get(uint16_t id, uint32_t& value) const {
  const auto found = m_properties.find(id & kPptOpidIdMask);
  if (found == m_properties.end()) return false;
  value = found->second.value;
  return true;
}

void CPptShapePropReader::Set(uint16_t id, uint32_t value) {
  Property& property = m_properties[id & kPptOpidIdMask];
  property.value = value;
  // The complex data belonged to the value being replaced.
  property.complex.reset();
}

// The map owns the data: the pointer is good until the next Clear or Read, or a Set of the same
// id.
const PptComplexData* CPptShapePropReader::Complex(uint16_t id) const {
  const auto found = m_properties.find(id & kPptOpidIdMask);
  return found == m_properties.end() ? nullptr : found->second.complex.get();
}

std::map<uint16_t, uint32_t> CPptShapePropReader::Values() const {
  std::map<uint16_t, uint32_t> values;
  for (const auto& [id, property] : m_properties) values[id] = property.value;
  return values;
}

void CPptShapePropReader::Read(CPptStream& stream, uint32_t count, uint32_t end, bool savePosition) {
  Clear();
  if (savePosition) stream.PushPosition();
  const uint32_t firstEntry = stream.Tell();
  end = std::min(end, stream.GetSize());
  // Complex data starts behind the last 6-byte entry: with 3 entries, 18 bytes after the first one
  // begins.
  uint64_t complexOffset = uint64_t{count} * 6;
  uint16_t lastKept = 0;
  PptFieldReader in(stream);
  for (uint32_t i = 0; i < count; ++i) {
    const uint16_t opid = in.U16();
    const uint32_t op = in.U32();
    if (!in.Ok() || stream.Tell() > end) break;
    // Ids must not fall: after 4 and 385 an entry for 192 is dropped, and a following 447 is kept.
    if ((lastKept & kPptOpidIdMask) > (opid & kPptOpidIdMask)) continue;
    std::unique_ptr<PptComplexData> complex;
    ReadComplex(stream, opid, op, complexOffset, firstEntry, end, complex);
    const uint16_t id = opid & kPptOpidIdMask;
    // A repeated id keeps its first value; the repeat has still gone through ReadComplex, which
    // moves the offset for the entries after it.
    if (m_properties.find(id) == m_properties.end()) m_properties[id] = {op, std::move(complex)};
    lastKept = opid;
  }
  if (savePosition) stream.PopPosition();
}

void CPptShapePropReader::ReadComplex(CPptStream& stream, uint16_t opid, uint32_t op,
                                      uint64_t& complexOffset, uint32_t firstEntry, uint32_t end,
                                      std::unique_ptr<PptComplexData>& out) {
  const uint16_t id = opid & kPptOpidIdMask;
  const uint64_t position = uint64_t{firstEntry} + complexOffset;
  // Bytes of complex data that lie inside the table: nothing beyond them is read or allocated.
  const uint64_t available = position < end ? end - position : 0;
  // Read's entry loop continues from this position, so the jumps below must be undone.
  stream.PushPosition();
  if (id == kPptPropGtextUnicode || id == kPptPropGtextFont) {
    // The value is the text's length in bytes, its terminating zero included.
    if (op <= available && PptSeekTo(stream, position)) {
      auto data = std::make_unique<PptComplexData>();
      PptFieldReader in(stream);
      for (uint32_t i = 0; i < op / 2; ++i) {
        const uint16_t unit = in.U16();
        if (unit == 0) break;
        data->text.push_back(static_cast<char16_t>(unit));
      }
      out = std::move(data);
    }
    // Advanced even when the text was refused, or the next property's data would be looked for in
    // the wrong place.
    complexOffset += op;
  } else if (id == kPptPropVertices || id == kPptPropSegmentInfo) {
    PptSeekTo(stream, position);
    PptFieldReader in(stream);
    const uint16_t elements = in.U16();
    in.U16();  // allocated
    const uint16_t elementSize = in.U16();
    if (id == kPptPropVertices) {
      // Only 8 means 32-bit coordinates; any other element size is read as two 16-bit ones.
      const uint32_t pointSize = elementSize == 8 ? 8 : 4;
      // Tested before the reserve: 3 points of 8 bytes need 6 + 24 = 30 bytes.
      if (in.Ok() && 6 + uint64_t{elements} * pointSize <= available) {
        auto data = std::make_unique<PptComplexData>();
        data->vertices.points.reserve(elements);
        for (uint32_t i = 0; i < elements; ++i) {
          const int32_t x = pointSize == 8 ? in.S32() : in.U16();
          const int32_t y = pointSize == 8 ? in.S32() : in.U16();
          data->vertices.points.push_back({x, y});
        }
        out = std::move(data);
      }
      complexOffset += 6 + uint64_t{elements} * pointSize;
    } else {
      if (in.Ok() && 6 + uint64_t{elements} * 2 <= available) {
        auto data = std::make_unique<PptComplexData>();
        data->segments.reserve(elements);
        for (uint32_t i = 0; i < elements; ++i) data->segments.push_back(in.U16());
        out = std::move(data);
      }
      complexOffset += op;
    }
  } else if (id == kPptPropFillBlip) {
    uint32_t offset = 0;
    // `op` is taken as a picture store index only with the blip flag set and the complex flag
    // clear.
    if ((opid & kPptOpidComplex) == 0 && (opid & kPptOpidBlipId) != 0 && m_pictures != nullptr &&
        m_blipOffset && m_blipOffset(op, offset)) {
      m_pictures->PushPosition();
      auto data = std::make_unique<PptComplexData>();
      if (m_pictures->Seek(offset) == CPptStream::kOk && PptReadPatternBits(*m_pictures, data->pattern)) {
        out = std::move(data);
      }
      m_pictures->PopPosition();
    }
  } else if (id == kPptPropFillBlipName || (opid & kPptOpidComplex) != 0) {
    complexOffset += op;
  }
  stream.PopPosition();
}

int CPptShapePropReader::FixedToDegrees(uint32_t value) {
  // Half a degree below zero, 0xFFFF8000, gives 0 here, where a shift would give -1 and so 359.
  // Adding 360 below lifts a negative remainder into range.
  const int32_t whole = static_cast<int32_t>(value) / 65536;  // toward zero
  return (whole % 360 + 360) % 360;
}

int CPptShapePropReader::GetRotationDegrees() const {
  uint32_t value = 0;
  return Get(kPptPropRotation, value) ? FixedToDegrees(value) : 0;
}

double CPptShapePropReader::GetRotation() const { return GetRotationDegrees() * 0.01745329252; }

void CPptShapePropReader::Apply(CPptPaintTarget& paint, double width, double height,
                                bool readingMasters, bool hasPlaceholder) {
  // The handlers use m_paint unchecked; it is set only for the length of this call.
  m_paint = &paint;
  m_readingMasters = readingMasters;
  m_hasPlaceholder = hasPlaceholder;
  const auto vertices = m_properties.find(kPptPropVertices);
  if (vertices != m_properties.end() && vertices->second.complex) {
    // The geometry box (21600 square unless given; a zero side counts as absent) maps onto the
    // paint's size.
    uint32_t right = 0, bottom = 0;
    const double boxX = Get(kPptPropGeoRight, right) && right != 0 ? right : kPptDefaultGeometryBox;
    const double boxY = Get(kPptPropGeoBottom, bottom) && bottom != 0 ? bottom : kPptDefaultGeometryBox;
    // With a width of 50 and the default box, a vertex at x 10800 lands at 25; the unit factor
    // cancels the one OnVertices applies.
    vertices->second.complex->vertices.scaleX = width / (boxX * kPptMasterToModel);
    vertices->second.complex->vertices.scaleY = height / (boxY * kPptMasterToModel);
  }
  for (const auto& [id, property] : m_properties) {
    // The map is sorted, so no later id can have a handler either.
    if (id >= 1000) break;
    const Handler handler = HandlerFor(id);
    if (handler != nullptr) (this->*handler)(property.value, property.complex.get());
  }
  m_paint = nullptr;
}
