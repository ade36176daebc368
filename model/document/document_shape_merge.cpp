// Combine, Join and Separate as the user sees them: the shapes give up their sections to new
// shapes, which take their place in the containers, all inside one user action so that one undo
// brings every source back and takes the new shapes away.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"

namespace {

CKVMasterGroup* MergeContainerOf(CKVPaint& paint) {
  CKVObject* parent = paint.GetParent();
  return parent != nullptr ? parent->AsMasterGroup() : nullptr;
}

bool AnyLockedAgainstDeleting(const std::vector<CKVPaint*>& selection) {
  return std::any_of(selection.begin(), selection.end(), [](CKVPaint* paint) {
    return paint != nullptr && paint->CanDelete() != CKVPaint::kDeleteFree;
  });
}

// The selected shapes that stand in a container, in selection order, each once.
std::vector<CKVShape*> ShapesInContainers(const std::vector<CKVPaint*>& selection) {
  std::vector<CKVShape*> shapes;
  for (CKVPaint* paint : selection) {
    CKVShape* shape = paint != nullptr ? paint->AsShape() : nullptr;
    if (shape == nullptr || MergeContainerOf(*shape) == nullptr) continue;
    if (std::find(shapes.begin(), shapes.end(), shape) != shapes.end()) continue;
    shapes.push_back(shape);
  }
  return shapes;
}

// The world box around every row of the shapes, its corners in the container's frame. The box is
// gathered in the world first: its corners can be taken into the frame only once.
KV_DRECT MergedExtent(const std::vector<CKVShape*>& shapes, CKVMasterGroup& container) {
  KV_DRECT box{1e300, 1e300, -1e300, -1e300};
  for (CKVShape* shape : shapes) shape->AddTransformedBounds(box, nullptr);
  if (box.left > box.right || box.top > box.bottom) return {0, 0, 0, 0};
  KV_DPOINT low{box.left, box.top};
  KV_DPOINT high{box.right, box.bottom};
  container.WorldToLocal(low);
  container.WorldToLocal(high);
  return {std::fmin(low.x, high.x), std::fmin(low.y, high.y), std::fmax(low.x, high.x),
          std::fmax(low.y, high.y)};
}

}  // namespace

CKVDocument::ShapeMergeResult CKVDocument::MergeShapes(const std::vector<CKVPaint*>& selection,
                                                       bool join, CKVShape** result) {
  if (result != nullptr) *result = nullptr;
  if (AnyLockedAgainstDeleting(selection)) return ShapeMergeResult::kLocked;
  const std::vector<CKVShape*> shapes = ShapesInContainers(selection);
  if (shapes.empty()) return ShapeMergeResult::kNothing;
  CKVMasterGroup& container = *MergeContainerOf(*shapes.front());
  const KV_DRECT extent = MergedExtent(shapes, container);
  const KV_DPOINT centre{(extent.left + extent.right) / 2, (extent.top + extent.bottom) / 2};
  std::unique_ptr<CKVShape> merged =
      CKVShape::CreateShapeWithGeometry(&container, NewObjectId(), centre,
                                        extent.right - extent.left, extent.bottom - extent.top);
  if (!merged) return ShapeMergeResult::kNothing;
  merged->DeleteGeometry(nullptr, -1);

  // A caller that already runs a user action (the view dissolving groups first) keeps one step.
  const bool ownAction = !m_history.IsRecording();
  if (ownAction) BeginUserAction(true);
  // Join looks at every section it has gathered, so the sources go only once all are merged.
  for (CKVShape* shape : shapes) {
    if (join) {
      merged->JoinFrom(*shape);
    } else {
      merged->CombineFrom(*shape);
      RemovePaint(*shape, *MergeContainerOf(*shape), true);
    }
  }
  if (join) {
    for (CKVShape* shape : shapes) RemovePaint(*shape, *MergeContainerOf(*shape), true);
  }
  merged->FitFrameToGeometry(nullptr, true);
  CKVPaint* placed = InsertPaint(std::move(merged), container, -1, true);
  if (ownAction) EndUserAction(true);
  if (result != nullptr && placed != nullptr) *result = placed->AsShape();
  return placed != nullptr ? ShapeMergeResult::kDone : ShapeMergeResult::kNothing;
}

CKVDocument::ShapeMergeResult CKVDocument::SeparateShapes(const std::vector<CKVPaint*>& selection,
                                                          std::vector<CKVShape*>* result) {
  if (result != nullptr) result->clear();
  if (AnyLockedAgainstDeleting(selection)) return ShapeMergeResult::kLocked;
  std::vector<CKVShape*> shapes = ShapesInContainers(selection);
  // A shape of one section is already as separate as it gets.
  std::erase_if(shapes, [](CKVShape* shape) { return shape->GetGeometryCount() <= 1; });
  if (shapes.empty()) return ShapeMergeResult::kNothing;

  const bool ownAction = !m_history.IsRecording();
  if (ownAction) BeginUserAction(true);
  for (CKVShape* shape : shapes) {
    CKVMasterGroup& container = *MergeContainerOf(*shape);
    for (int32_t index = 0; index < shape->GetGeometryCount(); ++index) {
      std::unique_ptr<CKVShape> part = shape->SeparateGeometry(&container, index);
      if (!part) continue;
      CKVPaint* placed = InsertPaint(std::move(part), container, -1, true);
      if (result != nullptr && placed != nullptr) result->push_back(placed->AsShape());
    }
    RemovePaint(*shape, container, true);
  }
  if (ownAction) EndUserAction(true);
  return ShapeMergeResult::kDone;
}
