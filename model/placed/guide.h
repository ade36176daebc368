// Guides: straight lines of unlimited length through a point at an angle, kept among the service
// objects of a page or group. Drawables snap and glue to them through formulas that read the
// guide's pin. Here: creation, the view's visibility and hit tests, the visible span and copies.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/cells/objects/common_object.h"

class CKVObject;
class CKVPaintOwner;
class CKVTool;

// What a view tells a guide: its visible world rectangle, its hit tolerances, the document's
// view flags (0x2: guides shown) and the objects being dragged.
struct KVGuideView {
  KV_DRECT visible;
  double toleranceX = 0.0;
  double toleranceY = 0.0;
  uint32_t documentViewFlags = 0x2;
  std::vector<const CKVObject*> excluded;
};

inline constexpr uint32_t kViewFlagGuides = 0x2;

// The guide itself is a service object: its pin and angle cells place the line.
class CKVGuide : public CKVServiceObj {
 public:
  explicit CKVGuide(CKVPaintOwner* container, int32_t id = 0) : CKVServiceObj(container, id) {}

  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindGuide, kind); }
  int32_t GetKindCode() const override { return kKindGuide; }
  std::unique_ptr<CKVServiceObj> Copy(CKVPaintOwner* parent, int32_t id) const override {
    auto copy = std::make_unique<CKVGuide>(parent, id);
    copy->CopyFrom(*this);
    return copy;
  }
};

// A guide with both point coordinates 0 (or the point and angle given) under the owner.
std::unique_ptr<CKVGuide> CreateGuide(CKVPaintOwner* owner, int32_t id);
std::unique_ptr<CKVGuide> CreateGuideAt(CKVPaintOwner* owner, int32_t id, KV_DPOINT point, double angle);

// Drawing across the view's visible rectangle (world coordinates). Draw strokes the guide in its
// light blue pen; DrawSelected draws two device lines one pixel either side; DrawFeedback draws
// it as Draw does (flags 1) with the "UseWYSIWYG" setting on, else as a quick line in the pen the
// caller selected.
void DrawGuide(CKVGuide& guide, CKVTool& tool, const KVGuideView& view, uint32_t flags);
void DrawSelectedGuide(CKVGuide& guide, CKVTool& tool, const KVGuideView& view);
void DrawGuideFeedback(CKVGuide& guide, CKVTool& tool, const KVGuideView& view);

// Flag bit 0 shows the guide whatever else holds.
bool IsGuideVisibleIn(CKVGuide& guide, const KVGuideView& view, uint32_t flags);
// The world point lies within the view's tolerance of the line (measured vertically, or
// horizontally for an upright guide).
bool HitTestGuide(CKVGuide& guide, const KVGuideView& view, KV_DPOINT worldPoint);
// Where the line leaves the world rectangle; false when it misses it.
bool ClipGuideToRect(CKVGuide& guide, const KV_DRECT& rect, KV_DPOINT& first, KV_DPOINT& second);
// The rectangle becomes the span of the line inside it, widened by 2 along x and 5 along y.
bool GuideSpanBounds(CKVGuide& guide, KV_DRECT& rect);
// Grows the rectangle by half a handle glyph (11 device pixels) on every side.
void EnlargeGuideByHandleSize(const CKVTool& tool, KV_DRECT& rect);
// A copy under the owner with a new id; formulas naming the old guide follow to the new one.
std::unique_ptr<CKVGuide> CloneGuide(CKVGuide& guide, CKVPaintOwner* owner, int32_t newId);
