// The interpretation behind ConvertPictToVector: the PICT state and one handler per opcode
// group. Every handler answers the length of its opcode's data, or kPictStop.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/base/geometry/plane_geometry.h"
#include "model/pictures/vector/vf_records.h"

class CKVVectorFormat;

struct KVPictState {
  double scale = 254.0 / 72.0;
  KV_DRECT lastRect;
  KV_DRECT lastOval;
  KV_DRECT lastArcRect;
  KV_DRECT frame;
  double textX = 0.0;
  double textY = 0.0;
  int32_t fillPattern = 1;
  int32_t bkPattern = 1;
  int32_t penPattern = 1;
  VF_PEN pen;
  VF_BRUSH brush;
  VF_FONT font;
};

inline constexpr int64_t kPictStop = -1;

class CKVPictConverter {
 public:
  explicit CKVPictConverter(CKVVectorFormat& list) : m_list(list) {}
  bool Play(const uint8_t* bytes, size_t length);
  const KVPictState& GetState() const { return m_state; }

 private:
  enum class Setup { kFrame, kPaint, kFill };

  // Big-endian fields at absolute positions; zero outside the picture.
  uint16_t U16(size_t at) const;
  int16_t I16(size_t at) const { return static_cast<int16_t>(U16(at)); }
  uint32_t U32(size_t at) const { return (uint32_t{U16(at)} << 16) | U16(at + 2); }
  uint8_t U8(size_t at) const { return at < m_length ? m_bytes[at] : 0; }
  KV_DPOINT PointAt(size_t at) const;  // (v, h), scaled
  KV_DRECT RectAt(size_t at) const;    // (top, left, bottom, right), scaled

  int64_t PlayOpcode(uint32_t opcode, size_t data);
  int64_t PlayStateOpcode(uint32_t opcode, size_t data);
  int64_t PlayShapeOpcode(uint32_t opcode, size_t data);
  int64_t PlayText(uint32_t opcode, size_t data);
  int64_t SkipLength(uint32_t opcode, size_t data) const;
  int64_t PlayImage(uint32_t opcode, size_t data);

  void BeginSetup(Setup setup);
  void EndSetup(Setup setup);
  void RectanglePath(const KV_DRECT& rect);
  void OvalPath(const KV_DRECT& rect);
  void ArcPath(const KV_DRECT& rect, int16_t startAngle, int16_t arcAngle);
  int64_t PolygonPath(size_t data);
  int64_t RegionPath(size_t data);
  void MoveTo(KV_DPOINT point);
  void LineTo(KV_DPOINT point);

  CKVVectorFormat& m_list;
  KVPictState m_state;
  const uint8_t* m_bytes = nullptr;
  size_t m_length = 0;
  // Raster pixels still allowed in this picture.
  int64_t m_pixelBudget = 0;
  KV_DPOINT m_penPosition;  // unmapped, as the recorder's current point before its origin
};
