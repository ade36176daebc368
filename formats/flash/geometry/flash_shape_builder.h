// One outline of an exported drawable: its path, its two line-end arrowheads and the polyline its
// dashes follow. The owning object gives the styles; the builder writes the outline's records, the
// arrowhead shapes and the dash shape.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/flash/geometry/flash_arrow_head.h"
#include "formats/flash/geometry/flash_path.h"
#include "formats/flash/geometry/flash_shape_records.h"
#include "formats/flash/geometry/flash_units.h"

inline constexpr int32_t kFlashPenNone = 0;
inline constexpr int32_t kFlashPenSolid = 1;
inline constexpr int32_t kFlashPenDashed = 2;

// A dash shape holds at most this many points; longer dashings stretch their pattern to fit.
inline constexpr int64_t kFlashMaxDashPoints = 100000;

// What the owning object tells the builder about its styles.
struct CFlashOutlineStyle {
  bool hasFill = false;         // the object's fill type is not none
  bool hasFillStyle = false;    // the shape being built carries the object's fill style
  uint32_t fillIndex = 0;
  bool hasLine = false;         // the shape being built carries the object's line style
  uint32_t lineIndex = 0;
  int32_t penStyle = kFlashPenSolid;
  double lineWidth = 1.0;       // export units
  FlashRgb lineColour;
  std::array<int32_t, 12> dashPattern{};  // positive dash and gap lengths, dash first
  CFlashTwipsRect bounds;       // the object's bounds
};

struct CFlashDashPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool penDown = false;
  bool operator==(const CFlashDashPoint&) const = default;
};

class CFlashShapeBuilder {
 public:
  CFlashPath m_path;
  std::vector<KV_DPOINT> m_dashPolyline;  // path units
  CFlashArrowHead m_begin;
  CFlashArrowHead m_end;
  bool m_filledOutline = true;
  bool m_noLine = false;

  // Shortens the path to stop at the arrowheads and joins its segments end to start. Runs once,
  // before the first records are written.
  void PrepareOutline();
  // The outline's records, moves shifted by `offset` (twips; a shadow's offset, else 0).
  void WriteRecords(const CFlashMovieUnits& units, const CFlashOutlineStyle& style, int32_t offsetX,
                    int32_t offsetY, CFlashShapeRecords& out) const;
  // The dash shape of a dashed outline, or nothing when it has no dashes to draw.
  std::optional<CFlashSimpleShape> BuildDashes(const CFlashMovieUnits& units, const CFlashOutlineStyle& style) const;
  // The dash points of the polyline (exposed for checking the pattern's walk).
  std::vector<CFlashDashPoint> DashPoints(const CFlashMovieUnits& units, const CFlashOutlineStyle& style) const;

 private:
  void ShortenForBegin();
  void ShortenForEnd();
  bool m_prepared = false;
};
