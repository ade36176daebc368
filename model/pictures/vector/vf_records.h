// The records of the program's vector display list: one class per type code, each knowing its
// stored fields and how to copy them from a record of the same type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/base/color/color.h"
#include "model/base/geometry/plane_geometry.h"

class CKVBinArch;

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
inline constexpr int32_t kVFRecordTypeCount = 19;

// Colours inside records are RGB-kind words.
inline KV_COLOR RgbRecordColor(uint32_t colorref) {
  return KV_COLOR((colorref & KV_COLOR::kValueMask) | KV_COLOR::kRgb);
}

struct VF_RECORD {
  virtual ~VF_RECORD() = default;
  virtual int32_t GetType() const = 0;
  // The record's fields in their stored order (the section around them is the list's).
  virtual void Serialize(CKVBinArch&) {}
  // Copies the fields of a record of the same type; any other record copies nothing.
  virtual void CopyFrom(const VF_RECORD&) {}
};

// A record whose fields copy member by member.
template <class R, KVRecordType kType>
struct VF_RECORD_OF : VF_RECORD {
  int32_t GetType() const override { return kType; }
  void CopyFrom(const VF_RECORD& other) override {
    if (other.GetType() == kType) static_cast<R&>(*this) = static_cast<const R&>(other);
  }
};

struct VF_GEND : VF_RECORD_OF<VF_GEND, kVFGEnd> {};
struct VF_SBEGIN : VF_RECORD_OF<VF_SBEGIN, kVFSBegin> {};
struct VF_SEND : VF_RECORD_OF<VF_SEND, kVFSEnd> {};
struct VF_PATH_BEGIN : VF_RECORD_OF<VF_PATH_BEGIN, kVFPathBegin> {};
struct VF_PATH_END : VF_RECORD_OF<VF_PATH_END, kVFPathEnd> {};

struct VF_LINE : VF_RECORD_OF<VF_LINE, kVFLine> {
  void Serialize(CKVBinArch& archive) override;
  KV_DPOINT point;
};

struct VF_GSTART : VF_RECORD_OF<VF_GSTART, kVFGStart> {
  void Serialize(CKVBinArch& archive) override;
  KV_DPOINT point;
};

struct VF_ARC : VF_RECORD_OF<VF_ARC, kVFArc> {
  void Serialize(CKVBinArch& archive) override;
  KV_DPOINT topLeft;
  KV_DPOINT bottomRight;
  double startAngle = 0.0;
  double endAngle = 0.0;  // the arc runs through startAngle - endAngle
  double rotation = 0.0;
};

struct VF_GBEGIN : VF_RECORD_OF<VF_GBEGIN, kVFGBegin> {
  void Serialize(CKVBinArch& archive) override;
  uint8_t fill = 0;
  uint8_t stroke = 0;
};

struct VF_SPLINE : VF_RECORD_OF<VF_SPLINE, kVFSpline> {
  void Serialize(CKVBinArch& archive) override;
  KV_DPOINT points[4];
};

struct VF_TEXT : VF_RECORD_OF<VF_TEXT, kVFText> {
  void Serialize(CKVBinArch& archive) override;
  KV_DPOINT position;
  std::u16string text;
};

struct VF_RASTER : VF_RECORD_OF<VF_RASTER, kVFRaster> {
  void Serialize(CKVBinArch& archive) override;
  KV_DPOINT topLeft;
  KV_DPOINT bottomRight;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, width * height words, the first row at y1
  int32_t width = 0;
  int32_t height = 0;
};

struct VF_PEN : VF_RECORD_OF<VF_PEN, kVFPen> {
  VF_PEN() = default;
  // {colour word, weight, pattern}, the colour forced to the RGB kind.
  explicit VF_PEN(const int32_t values[3]);
  void Serialize(CKVBinArch& archive) override;
  KV_COLOR color{KV_COLOR::kRgb};
  int32_t weight = 1;
  int32_t pattern = 1;
};

struct VF_BRUSH : VF_RECORD_OF<VF_BRUSH, kVFBrush> {
  VF_BRUSH() = default;
  // {fore colour word, back colour word, pattern}, the colours forced to the RGB kind.
  explicit VF_BRUSH(const int32_t values[3]);
  void Serialize(CKVBinArch& archive) override;
  int32_t pattern = 1;
  KV_COLOR foreColor{KV_COLOR::kRgb};
  KV_COLOR backColor{KV_COLOR::kRgb};
};

// Played exactly like a brush.
struct VF_SHADOW : VF_BRUSH {
  int32_t GetType() const override { return kVFShadow; }
  void CopyFrom(const VF_RECORD& other) override {
    if (other.GetType() == kVFShadow) VF_BRUSH::operator=(static_cast<const VF_BRUSH&>(other));
  }
};

struct VF_FONT : VF_RECORD_OF<VF_FONT, kVFFont> {
  void Serialize(CKVBinArch& archive) override;
  uint8_t style = 0;  // 1 bold, 2 italic, 4 underline, 8 strike-out
  uint8_t charSet = 0;
  uint8_t position = 0;  // 0 normal, 1 superscript, 2 subscript
  double size = 0.0;     // points
  std::u16string face;
  double angle = 0.0;
  KV_COLOR color{KV_COLOR::kRgb};
};

struct VF_TEXTCOLORS : VF_RECORD_OF<VF_TEXTCOLORS, kVFTextColors> {
  void Serialize(CKVBinArch& archive) override;
  KV_COLOR foreColor{KV_COLOR::kRgb};
  KV_COLOR backColor{KV_COLOR::kRgb};
};

struct VF_CLIP : VF_RECORD_OF<VF_CLIP, kVFClip> {
  void Serialize(CKVBinArch& archive) override;
  int32_t mode = 0;
  int32_t count = 0;             // rectangles
  std::vector<KV_DPOINT> rects;  // 2 * count points: top-left, bottom-right of each
};

// A diagnostic marker; its label is neither stored nor copied.
struct VF_ASSERT : VF_RECORD {
  int32_t GetType() const override { return kVFAssert; }
  std::u16string label;  // at most 19 characters
};

// A new default record of a type code; null for a code outside 0 to 18.
std::unique_ptr<VF_RECORD> CreateVFRecord(int32_t type);
