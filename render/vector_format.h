// The program's own vector picture: an ordered display list of typed drawing records, grouped in
// vector shapes (state records, then geometries, a text or a raster). The metafile port records
// into it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/color.h"
#include "model/geometry/plane_geometry.h"

// The tags GetType answers, telling which struct stands behind a VF_RECORD pointer.
enum KVRecordType : int32_t {
  kVFLine = 0,
  kVFArc = 1,
  kVFGBegin = 2,
  kVFGStart = 3,
  kVFGEnd = 4,
  kVFSBegin = 5,
  kVFSEnd = 6,
  kVFText = 7,
  kVFRaster = 8,
  kVFSpline = 9,
  kVFPen = 10,
  kVFBrush = 11,
  kVFShadow = 12,
  kVFFont = 13,
  kVFTextColors = 14,
  kVFPathBegin = 15,
  kVFPathEnd = 16,
  kVFClip = 17,
  kVFAssert = 18,
};

// Colours inside records are RGB-kind words.
inline KV_COLOR RgbRecordColor(uint32_t colorref) {
  // The top four bits of the word are cleared before the kind is set, so 0xF0123456 contributes
  // only 0x00123456.
  return KV_COLOR((colorref & 0x0FFFFFFF) | KV_COLOR::kRgb);
}

struct VF_RECORD {
  // Must stay virtual: the display list destroys its records through pointers to this base.
  virtual ~VF_RECORD() = default;
  virtual int32_t GetType() const = 0;
};

// A record without data, whose type is its whole meaning. Each tag makes a distinct struct, so
// marks can be appended by type like the other records.
template <KVRecordType kType>
struct VF_MARK : VF_RECORD {
  int32_t GetType() const override { return kType; }
};
using VF_GEND = VF_MARK<kVFGEnd>;
using VF_SBEGIN = VF_MARK<kVFSBegin>;
using VF_SEND = VF_MARK<kVFSEnd>;

struct VF_LINE : VF_RECORD {
  int32_t GetType() const override { return kVFLine; }
  KV_DPOINT point;
};

struct VF_GSTART : VF_RECORD {
  int32_t GetType() const override { return kVFGStart; }
  KV_DPOINT point;
};

// The ellipse is given by two corners of its box. A start of 90 with an end of 30 is a sweep of
// 60, so swapping the angles reverses its sign.
struct VF_ARC : VF_RECORD {
  int32_t GetType() const override { return kVFArc; }
  KV_DPOINT topLeft;
  KV_DPOINT bottomRight;
  double startAngle = 0.0;
  double endAngle = 0.0;  // the arc runs through startAngle - endAngle
  double rotation = 0.0;
};

struct VF_GBEGIN : VF_RECORD {
  int32_t GetType() const override { return kVFGBegin; }
  uint8_t fill = 0;
  uint8_t stroke = 0;
};

struct VF_SPLINE : VF_RECORD {
  int32_t GetType() const override { return kVFSpline; }
  KV_DPOINT points[4];
};

struct VF_TEXT : VF_RECORD {
  int32_t GetType() const override { return kVFText; }
  KV_DPOINT position;
  std::u16string text;
};

// Nothing here ties the three members together: whoever fills the record must keep width and
// height in step with the number of pixels.
struct VF_RASTER : VF_RECORD {
  int32_t GetType() const override { return kVFRaster; }
  KV_DPOINT topLeft;
  KV_DPOINT bottomRight;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows from the top-left edge
  int32_t width = 0;
  int32_t height = 0;
};

// Starts as zero RGB with weight and pattern 1, so a writer sets only what differs.
struct VF_PEN : VF_RECORD {
  int32_t GetType() const override { return kVFPen; }
  KV_COLOR color{KV_COLOR::kRgb};
  int32_t weight = 1;
  int32_t pattern = 1;
};

struct VF_BRUSH : VF_RECORD {
  int32_t GetType() const override { return kVFBrush; }
  int32_t pattern = 1;
  KV_COLOR foreColor{KV_COLOR::kRgb};
  KV_COLOR backColor{KV_COLOR::kRgb};
};

// The size starts at 0 and the face empty, so both need setting after the record is appended.
struct VF_FONT : VF_RECORD {
  int32_t GetType() const override { return kVFFont; }
  uint8_t style = 0;
  uint8_t charSet = 0;
  uint8_t position = 0;
  double size = 0.0;  // points
  std::u16string face;
  double angle = 0.0;
  KV_COLOR color{KV_COLOR::kRgb};
};

struct VF_TEXTCOLORS : VF_RECORD {
  int32_t GetType() const override { return kVFTextColors; }
  KV_COLOR foreColor{KV_COLOR::kRgb};
  KV_COLOR backColor{KV_COLOR::kRgb};
};

// Owns its records and keeps them in the order they were appended, which is the drawing order. The
// unique_ptr list makes a picture movable but not copyable.
class CKVVectorFormat {
 public:
  explicit CKVVectorFormat(double scale = 1.0) : m_scale(scale) {}

  const std::vector<std::unique_ptr<VF_RECORD>>& Records() const { return m_records; }
  template <typename R>
  R& Append() {
    // The record is appended with its defaults and filled through the returned reference. That
    // reference stays valid while the list grows, because the vector moves only the pointers and
    // not the records.
    auto record = std::make_unique<R>();
    R& ref = *record;
    m_records.push_back(std::move(record));
    return ref;
  }

  // Append doesn't touch the scale, origin, size or bounds; the code that records the picture has
  // to set them itself.
  double m_scale;
  KV_DPOINT m_origin;
  KV_DPOINT m_size;
  KV_DRECT m_bounds;

 private:
  std::vector<std::unique_ptr<VF_RECORD>> m_records;
};
