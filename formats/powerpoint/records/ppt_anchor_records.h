// Anchors and point arrays of drawing records, in master units (576 an inch): the anchor
// rectangle of a box and its quarter-turned form, the ClientAnchor and ChildAnchor atoms, and the
// vertex and segment arrays of free-forms. Values that do not fit the short forms are written in
// the long ones rather than wrapped.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/powerpoint/records/ppt_record_writer.h"
#include "model/base/geometry/plane_geometry.h"

inline constexpr uint32_t kPptClientAnchorAtom = 0xF010;
inline constexpr uint32_t kPptChildAnchorAtom = 0xF00F;
// Master units per model unit (0.1 mm), and half of it for a sum of two coordinates.
inline constexpr double kPptMasterPerModel = 2.26772;
inline constexpr double kPptHalfMasterPerModel = 1.13386;
// The value that marks a missing rectangle side.
inline constexpr int32_t kPptMissingSide = -32767;

// A double truncated toward zero into 32 bits; NaN gives 0 and values beyond the range its ends.
int32_t PptTruncate(double value);

// Whether an object at this angle (radians) is stored turned by a quarter: between 45 and 135
// degrees, or between 225 and 315 (less a millionth), after bringing the angle to 0 or more.
bool PptIsQuarterTurned(double angle);

// The anchor of a box given by its centre and size (already divided by the page scale).
struct PptAnchorRects {
  KV_DRECT rect;     // (cx - w/2, cy - h/2, cx + w/2, cy + h/2)
  KVIntRect plain;   // rect ordered and truncated
  KVIntRect turned;  // rect turned a quarter about the centre when the angle asks for it
};
PptAnchorRects PptAnchorFromBox(const KV_DPOINT& centre, const KV_DPOINT& size, double angle);

// Whether all four values fit the 16-bit ClientAnchor.
bool PptFitsShortAnchor(const KVIntRect& rect);
// A ClientAnchor: four 16-bit values top, left, right, bottom, or, when one does not fit, the
// same four as 32-bit values (16 bytes).
void WritePptClientAnchor(CPptRecordWriter& writer, const KVIntRect& rect);
// A ChildAnchor: four 32-bit values left, top, right, bottom.
void WritePptChildAnchor(CPptRecordWriter& writer, const KVIntRect& rect);

struct PptVertex {
  int32_t x = 0;
  int32_t y = 0;
};
// The element size of a vertex array: 4 (two unsigned 16-bit values) when every coordinate lies
// within 0..65535, else 8 (two signed 32-bit values).
uint16_t PptVertexElementSize(const std::vector<PptVertex>& vertices);
// The serialized array (count, count allocated, element size, elements) of the vertices, or of
// 16-bit segment entries; false when there are more than 65535 elements.
bool BuildPptVertexArray(const std::vector<PptVertex>& vertices, std::vector<uint8_t>& out);
bool BuildPptSegmentArray(const std::vector<uint16_t>& segments, std::vector<uint8_t>& out);
