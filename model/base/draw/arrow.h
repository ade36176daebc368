// Arrowheads at line ends: a small vector figure in head units (tenths of a millimetre at size
// code 2) with its tip at the origin and its body along +x, placed on the end of a polyline or of
// a shape's outline, drawn, bounded and hit-tested there. Line-end codes 1..60 select the
// built-in heads, 62 and up a document's own heads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/base/draw/device_types.h"
#include "model/base/geometry/plane_geometry.h"

class CKVBinArch;
class CKVMetaDC;

// One element of a figure's path after its start point.
class ArrowPathSegment {
 public:
  static constexpr int32_t kLine = 0;
  static constexpr int32_t kArc = 1;

  explicit ArrowPathSegment(int32_t kind) : m_kind(kind) {}
  virtual ~ArrowPathSegment() = default;
  ArrowPathSegment(const ArrowPathSegment&) = delete;
  ArrowPathSegment& operator=(const ArrowPathSegment&) = delete;

  virtual std::unique_ptr<ArrowPathSegment> Clone() const = 0;
  // The number of points the element adds to its figure.
  virtual int32_t GetPointCount() const = 0;
  // Point i (0 <= i < GetPointCount()) in head units.
  virtual KV_DPOINT GetPoint(int32_t i) const = 0;
  // The element's fields after the kind word.
  virtual void SerializeFields(CKVBinArch& archive) = 0;

  // The points turned by `angle` about the head's origin and moved to `origin`, not scaled.
  void AppendPoints(std::vector<KV_DPOINT>& out, const KV_DPOINT& origin, double angle) const;
  // The points turned, scaled, moved to `origin` and rounded half away from zero; a point on the
  // pixel of the one before is left out.
  virtual void AppendDevicePoints(std::vector<POINT>& out, const KV_DPOINT& origin, double scale,
                                  double angle) const;

  int32_t GetKind() const { return m_kind; }

 private:
  int32_t m_kind;
};

class ArrowPathSegmentLine : public ArrowPathSegment {
 public:
  ArrowPathSegmentLine(int32_t x = 0, int32_t y = 0) : ArrowPathSegment(kLine), m_end{x, y} {}
  std::unique_ptr<ArrowPathSegment> Clone() const override;
  int32_t GetPointCount() const override { return 1; }
  KV_DPOINT GetPoint(int32_t) const override { return {double(m_end.x), double(m_end.y)}; }
  void SerializeFields(CKVBinArch& archive) override;

  const POINT& GetEnd() const { return m_end; }

 private:
  POINT m_end;
};

// An elliptical arc inside a bounding box, angles in degrees counter-clockwise (y up).
class ArrowPathSegmentArc : public ArrowPathSegment {
 public:
  ArrowPathSegmentArc(const RECT& box = {}, int16_t start = 0, int16_t sweep = 0)
      : ArrowPathSegment(kArc), m_box(box), m_start(start), m_sweep(sweep) {
    MakePoints();
  }
  std::unique_ptr<ArrowPathSegment> Clone() const override;
  // One point per two degrees of sweep; none when a radius is not positive or the sweep is 0.
  int32_t GetPointCount() const override;
  KV_DPOINT GetPoint(int32_t i) const override;
  void SerializeFields(CKVBinArch& archive) override;
  // Straight from the worked-out points: a whole ellipse has 180 of them.
  void AppendDevicePoints(std::vector<POINT>& out, const KV_DPOINT& origin, double scale,
                          double angle) const override;

  const RECT& GetBox() const { return m_box; }
  int16_t GetStart() const { return m_start; }
  int16_t GetSweep() const { return m_sweep; }

 private:
  KV_DPOINT ComputePoint(int32_t i, int32_t count) const;
  void MakePoints();

  RECT m_box;
  int16_t m_start;
  int16_t m_sweep;
  // The arc's points, worked out when the arc is made or read: every drawing and hit test of the
  // head reads them.
  std::vector<KV_DPOINT> m_points;
};

// One figure of a head. It owns its elements; a copy copies them.
struct ArrowPoly {
  ArrowPoly() = default;
  ArrowPoly(const ArrowPoly& other);
  ArrowPoly& operator=(const ArrowPoly& other);
  ArrowPoly(ArrowPoly&&) noexcept = default;
  ArrowPoly& operator=(ArrowPoly&&) noexcept = default;

  // The start point, then every element's points, in head units.
  std::vector<KV_DPOINT> GetPoints() const;

  uint8_t filled = 0;  // 1: closed and filled; 0: open polyline
  std::vector<std::unique_ptr<ArrowPathSegment>> elements;
  POINT start;
};

// Where a head sits on a polyline. The caller sets `angle` (the direction used when no segment
// gives one) and `trim` before the call.
struct KVArrowPlacement {
  double attachX = 0.0;
  double attachY = 0.0;
  double segmentX = 0.0;  // far end of the last segment tested
  double segmentY = 0.0;
  double tipX = 0.0;
  double tipY = 0.0;
  double angle = 0.0;  // radians, from the tip towards the attach point
  double scale = 1.0;  // K: size-code scale times unit scale
  double t = -1.0;     // parameter of the attach point on its segment; -1 for none
  int32_t segment = -1;  // index of the segment's first point in the polyline's order
  uint8_t trim = 0;      // cut the polyline back to the attach point
};

// Size codes 0..4 scale heads by 0.5, 0.75, 1, 1.5 and 2; any other code by 1.
double GetLineEndScale(int32_t sizeCode);

// The polyline of each geometry row of an outline, in model units.
using KVOutlineRows = std::vector<std::vector<KV_DPOINT>>;

class CKVArrow {
 public:
  // The bounds times the scale of a size code.
  struct ScaledBounds {
    double left, top, right, bottom;
  };

  ScaledBounds GetScaledBounds(int32_t sizeCode) const;
  // The attach point times the scale of a size code; its distance from the tip is how far the
  // line is cut back.
  KV_DPOINT GetScaledAttachPoint(int32_t sizeCode) const;

  // Finds where the head meets the polyline (the circle of the attach distance about the tip)
  // and its direction; with `placement.trim` set and a head the line stops at, the polyline is
  // cut back to the attach point (`count` may shrink). `unitScale` takes model units to the
  // polyline's units.
  void ComputePlacement(double unitScale, KV_DPOINT* points, int32_t* count, bool atBegin,
                        int32_t sizeCode, KVArrowPlacement& placement) const;
  // The cut-back alone: the attach point at parameter t of segment `segment` becomes the end.
  static void TrimAtAttach(KV_DPOINT* points, int32_t* count, bool atBegin, double t,
                           int32_t segment, const KV_DPOINT& attach);
  // Draws the figures with the port's current pen and brush.
  void Draw(CKVMetaDC& port, const KVArrowPlacement& placement) const;

  // The circle search over an outline's rows, in model units: the row holding the attach point
  // (-1 when the whole outline lies inside the circle) and the point itself.
  int32_t FindAttachOnOutline(const KVOutlineRows& rows, bool atBegin, int32_t sizeCode,
                              KV_DPOINT& attach) const;
  // The head's direction at the first or last point of an outline; `defaultAngle` when no
  // segment gives one.
  double GetOutlineEndAngle(const KVOutlineRows& rows, bool atBegin, int32_t sizeCode,
                            double defaultAngle) const;
  // Grows the box by every point of the head placed on the outline's end, each mapped by
  // `toParent` (the drawable's local frame to its parent's) when one is given.
  void AddToBounds(KV_DPOINT& min, KV_DPOINT& max, const KVOutlineRows& rows, bool atBegin,
                   int32_t sizeCode, double defaultAngle,
                   const std::function<void(KV_DPOINT&)>& toParent) const;
  // Grows the box by a square that holds the head whatever its direction.
  void AddRoughBounds(KV_DPOINT& min, KV_DPOINT& max, const KVOutlineRows& rows, bool atBegin,
                      int32_t sizeCode) const;
  // Whether the point lies within the tolerance of the head's figures (or inside a filled one)
  // placed on the outline's end, both in model units.
  bool HitTest(const KV_DPOINT& point, double tolerance, const KVOutlineRows& rows, bool atBegin,
               int32_t sizeCode) const;

  // Section 119: the attach point, bounds, flag and figures. An empty section, as older files
  // hold, reads as a default head with no figures.
  void Serialize(CKVBinArch& archive);

  POINT attach;      // where the line joins the head, on the axis
  RECT bounds;       // extent in head units
  uint8_t lineToTip = 0;  // 1: the line runs on to the tip
  std::vector<ArrowPoly> figures;
  // The farthest a figure point lies from the tip, in head units, and each figure's points (arcs
  // flattened); found by the first hit test (-1 until then) and forgotten when the figures are
  // read anew.
  mutable double figureReach = -1.0;
  mutable std::vector<std::vector<KV_DPOINT>> figurePoints;
};

inline constexpr int32_t kBuiltInArrowCount = 60;
// The built-in heads, line-end codes 1..60 as entries 0..59; built on first use, never changed.
const std::vector<CKVArrow>& BuiltInArrows();

// The head a line-end code draws: 0 none; 1..60 built-in code - 1; 62 and above the document's
// own head code - 62 when it exists; any other code (negative, 61, an own code past the
// document's heads) built-in head 1.
const CKVArrow* LineEndHead(int32_t code, const std::vector<CKVArrow>* ownHeads);
