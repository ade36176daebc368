// The row that begins a sub-path at its end point: no control cells, one flattened point.
// Dragging it keeps the neighbouring arcs in shape and drags along a closing row bound to it.
#pragma once

#include "model/drawables/rows/geometry_row.h"

class CKVStartSegment : public CKVSegment {
 public:
  using CKVSegment::CKVSegment;

  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindStartSegment, kind); }
  int32_t GetKindCode() const override { return kKindStartSegment; }

  std::unique_ptr<CKVSegment> Clone() const override;
  void Flatten() override;
  bool HitTestHandle(const KV_DPOINT& tolerance, const KV_DPOINT& point, int32_t mode,
                     KVHandleHit& hit, CKVSegment* next) override;
  void RecalcDependents(CKVCommandHistory* history, KVHandleHit& hit, CKVSIOwner* owner) override;
  void MoveHandle(KVHandleHit& hit, double dx, double dy, CKVPlaceObject* shape) override;
  void AddToBounds(KV_DPOINT& min, KV_DPOINT& max) override;
  void AddToTransformedBounds(KV_DRECT& rect, CKVPlaceObject* transformer) override;
  // The first point relative to `origin`, scaled and clamped to +-32000, appended to `points`.
  void AppendDevicePoint(std::vector<KV_DPOINT>& points, KV_DPOINT& out, const KV_DPOINT& origin,
                         const KV_DPOINT& scale) const;
};
