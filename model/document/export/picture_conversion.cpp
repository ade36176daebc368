/*
 * Turns a paint into a vector picture by recording its drawing into a vector list, and a picture
 * back into a group of drawables. The way out measures the paint, builds a temporary reference
 * frame over that box and records the drawing relative to it. For a group, copies of the
 * non-vector pictures inside are gathered first, and the recorded picture is appended after them.
 * Results are handed back as owning pointers without being inserted in a container. Objects given
 * up halfway are cleared before they are destroyed.
 */
#include "model/document/export/picture_conversion.h"

#include <algorithm>
#include <limits>

#include "model/document/containers/containers.h"
#include "model/cells/objects/document_services.h"
#include "model/document/object_factory.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/vector/paint_to_vector.h"
#include "model/pictures/vector/reference_frame.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vector_to_shapes.h"

namespace {

// Boxes start inverted, left and top at this value and right and bottom at its negative, so the
// first point widened into one replaces all four sides.
constexpr double kLargestBound = std::numeric_limits<double>::max();

void WidenBox(KV_DRECT& box, KV_DPOINT point) {
  box.left = std::min(box.left, point.x);
  box.top = std::min(box.top, point.y);
  box.right = std::max(box.right, point.x);
  box.bottom = std::max(box.bottom, point.y);
}

std::vector<CKVPaint*> MembersOf(const CKVGroup& group) {
  std::vector<CKVPaint*> members;
  for (int32_t i = 0; i < group.GetPaintCount(); ++i) members.push_back(group.GetPaintAt(i));
  return members;
}

}  // namespace

// The frame supplies both the coordinate system of the recording and the placement of the picture,
// so the drawing comes out where the paint stood. Its cells are read as plain numbers, and the
// picture keeps no reference to the frame.
std::unique_ptr<CKVVFPicture> MakePictureFromPaint(CKVPaint& paint, CKVPlaceObject& frame) {
  CKVDocumentServices* document = paint.GetDocument();
  auto picture = std::make_unique<CKVVFPicture>(paint.GetParentOwner());
  picture->SetId(document != nullptr ? document->NewObjectId() : 0);
  auto* link = static_cast<CKVResIfcVF*>(picture->GetLink());
  const double width = frame.GetWidthCell().GetDouble();
  const double height = frame.GetHeightCell().GetDouble();
  auto list = std::make_unique<CKVVectorFormat>(1.0);
  list->m_size = {width, height};
  list->m_bounds = {0.0, 0.0, width, height};
  // The link is tested first, so nothing is recorded for a picture that has nowhere to hold the
  // data.
  if (link == nullptr || !RecordPaintInFrame(*list, paint, frame)) {
    picture->Clear(false);
    return nullptr;
  }
  auto data = std::make_unique<CKVResDataVF>();
  data->SetList(std::move(list));
  if (!link->BindNewData(std::move(data))) {
    picture->Clear(false);
    return nullptr;
  }
  CKVPlaceObject::Placement placement;
  placement.pinX = frame.GetPinXCell().GetDouble();
  placement.pinY = frame.GetPinYCell().GetDouble();
  placement.width = width;
  placement.height = height;
  placement.locPinX = frame.GetLocPinXCell().GetDouble();
  placement.locPinY = frame.GetLocPinYCell().GetDouble();
  placement.angle = frame.GetAngleCell().GetDouble();
  // The local pin is copied along with the pin. With the pin alone, a frame pinned off its usual
  // point would yield a shifted picture.
  picture->SetPlacementDirect(placement);
  picture->UpdateLocalFrame();
  return picture;
}

// Recursion passes the same target down, so pictures at any depth end up as direct members of it.
void CopyPicturesInto(const std::vector<CKVPaint*>& members, CKVGroup& target) {
  CKVDocumentServices* document = target.GetDocument();
  for (CKVPaint* member : members) {
    if (member == nullptr) continue;
    if (CKVGroup* group = member->AsGroup()) {
      CopyPicturesInto(MembersOf(*group), target);
      continue;
    }
    CKVPicture* picture = member->AsPicture();
    if (picture == nullptr || member->AsVFPicture() != nullptr) continue;
    // The unique pointer keeps ownership while clone is a borrowed view of the same object; a kind
    // without a creator, or a failed copy, skips this member and the loop goes on.
    std::unique_ptr<CKVObject> object = CreateObjectByKind(member->GetKindCode(), &target);
    CKVPicture* clone = object != nullptr ? object->AsPicture() : nullptr;
    if (clone == nullptr || !clone->AssignFrom(*picture)) {
      if (object != nullptr) object->Clear(false);
      continue;
    }
    clone->SetId(document != nullptr ? document->NewObjectId() : 0);
    // The copy stands where the member stands on the page, whatever groups held it.
    const KV_DPOINT localPin{member->GetLocPinXCell().GetDouble(),
                             member->GetLocPinYCell().GetDouble()};
    // The pin goes from the member's own frame to the world and then into the target's frame,
    // which takes in the placement of the groups between them.
    const KV_DPOINT pin = target.WorldToLocalPoint(member->LocalToWorldPoint(localPin));
    CKVPlaceObject::Placement placement;
    placement.pinX = pin.x;
    placement.pinY = pin.y;
    placement.width = member->GetWidthCell().GetDouble();
    placement.height = member->GetHeightCell().GetDouble();
    placement.locPinX = localPin.x;
    placement.locPinY = localPin.y;
    // The difference of the two world angles is the angle inside the target: a member standing at
    // 45 degrees in the world gets 45 in an unturned target and 30 in one turned by 15.
    placement.angle = member->AngleToWorld(0.0) - target.AngleToWorld(0.0);
    member->FlipsToWorld(placement.flipX, placement.flipY);
    clone->SetPlacementDirect(placement);
    // Ownership must leave the first pointer before the same object is wrapped as a paint, or it
    // would be deleted twice.
    object.release();
    target.AppendPaint(std::unique_ptr<CKVPaint>(clone));
    clone->UpdateLocalFrame();
  }
}

std::unique_ptr<CKVPaint> ConvertPaintToVFPicture(CKVPaint& paint) {
  CKVDocumentServices* document = paint.GetDocument();
  KV_DRECT own{kLargestBound, kLargestBound, -kLargestBound, -kLargestBound};
  paint.ExtendBounds(own, &paint);
  // The extent is measured in the paint's own frame, and its four corners are then carried into
  // the parent's. A 4 by 2 paint turned by a right angle thus gives a box 2 wide and 4 high.
  KV_DRECT box{kLargestBound, kLargestBound, -kLargestBound, -kLargestBound};
  for (KV_DPOINT corner : {KV_DPOINT{own.left, own.top}, KV_DPOINT{own.right, own.top},
                           KV_DPOINT{own.right, own.bottom}, KV_DPOINT{own.left, own.bottom}}) {
    WidenBox(box, paint.LocalToParentPoint(corner));
  }
  if (box.left > box.right || box.top > box.bottom) return nullptr;
  const double width = box.right - box.left;
  const double height = box.bottom - box.top;
  const KV_DPOINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  std::unique_ptr<CKVVFPicture> picture;
  {
    // The frame is needed just while recording, so it is gone before the group is built.
    CKVReferenceFrame frame(paint.GetParentOwner(), centre, width, height);
    picture = MakePictureFromPaint(paint, frame);
  }
  CKVGroup* source = paint.AsGroup();
  if (source == nullptr) return picture;
  std::unique_ptr<CKVGroup> group = CKVGroup::CreateGroup(
      paint.GetParentOwner(), document != nullptr ? document->NewObjectId() : 0, centre, width,
      height);
  CopyPicturesInto(MembersOf(*source), *group);
  // The count is tested before the vector picture goes in, so zero means that no picture was
  // copied and the plain vector picture is the answer. Otherwise the group is returned even when
  // the recording failed.
  if (group->GetPaintCount() == 0) {
    group->Clear(false);
    return picture;
  }
  // Entering the group takes the picture's placement from the parent's frame into the group's.
  if (picture != nullptr) group->AppendPaint(std::move(picture));
  group->UpdateLocalFrame();
  return group;
}

std::unique_ptr<CKVGroup> ConvertPictureToShapeGroup(CKVPicture& picture, CKVMasterGroup& container) {
  std::unique_ptr<CKVPaint> made = ConvertPictureToMemberGroup(picture, container);
  // When the result is not a group, made still owns it and destroys it on return; the release
  // below comes after this test for that reason.
  CKVGroup* group = made != nullptr ? made->AsGroup() : nullptr;
  if (group == nullptr) return nullptr;
  (void)made.release();
  return std::unique_ptr<CKVGroup>(group);
}
