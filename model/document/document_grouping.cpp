/*
 * Moves drawables into and out of groups while keeping them where they stand on the page. Each
 * move follows the same path: the place is read in world coordinates through the old frame,
 * ownership passes through a unique_ptr, and the place is written back through the new frame.
 * Grouping goes through RegroupPaints and ungrouping through DissolveGroup; each records one group
 * command when given a history. ReplayGroupCommand answers such a command by running the opposite
 * one of the two, so what one records must suit what the other expects.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/document_records.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "model/text/text_block.h"

namespace {

// A member keeps its place on the page when it changes frames: its pin and angle are taken
// through the world from one container's frame into the other's.
// A line's place is its two ends, which its pin and angle follow.
struct WorldPlacement {
  // The pin, the angle and, when hasEnds is set, both ends are in world terms, so the value stays
  // usable after the paint has left the frame it was read from.
  KV_DPOINT pin;
  double angle = 0.0;
  bool hasEnds = false;
  KV_DPOINT begin, end;
};

// The frame must be the one the paint's cells are expressed in now, so this runs before the paint
// is taken out of its container.
WorldPlacement PlacementInWorld(CKVPaint& paint, CKVTransformer& frame) {
  WorldPlacement placement;
  placement.pin = {paint.GetPinXCell().GetDouble(), paint.GetPinYCell().GetDouble()};
  frame.LocalToWorld(placement.pin);
  placement.angle = frame.AngleToWorld(paint.GetAngleCell().GetDouble());
  if (const CKVEndPoints* ends = paint.IsOneDimensional() ? paint.GetEndPoints() : nullptr) {
    placement.hasEnds = true;
    placement.begin = {ends->beginX.GetDouble(), ends->beginY.GetDouble()};
    placement.end = {ends->endX.GetDouble(), ends->endY.GetDouble()};
    frame.LocalToWorld(placement.begin);
    frame.LocalToWorld(placement.end);
  }
  return placement;
}

// The placement comes by value because its points are converted to local coordinates in place. The
// paint should already be a member of the frame's container. The ends are written last, and only
// if they were read from a line before.
void PlaceInFrame(CKVPaint& paint, CKVTransformer& frame, WorldPlacement placement) {
  frame.WorldToLocal(placement.pin);
  paint.GetPinXCell().SetDouble(placement.pin.x);
  paint.GetPinYCell().SetDouble(placement.pin.y);
  paint.GetAngleCell().SetDouble(frame.AngleFromWorld(placement.angle));
  CKVEndPoints* ends = paint.GetEndPoints();
  if (!placement.hasEnds || ends == nullptr) return;
  frame.WorldToLocal(placement.begin);
  frame.WorldToLocal(placement.end);
  ends->beginX.SetDouble(placement.begin.x);
  ends->beginY.SetDouble(placement.begin.y);
  ends->endX.SetDouble(placement.end.x);
  ends->endY.SetDouble(placement.end.y);
}

// A two-dimensional member takes the group's mirror; a line's ends already carry it.
void FlipLike(CKVGroup& group, CKVPaint& member, CKVCommandHistory* history) {
  // Flips are toggled, not copied: a member already mirrored in x inside a group mirrored in x
  // comes out unmirrored, since the two mirrors cancel.
  if (member.IsOneDimensional()) return;
  if (group.GetFlipXCell().GetBool()) {
    member.SetBoolValue(&member.GetFlipXCell(), kPropFlipX, !member.GetFlipXCell().GetBool(),
                        history, kCmdCellBool);
  }
  if (group.GetFlipYCell().GetBool()) {
    member.SetBoolValue(&member.GetFlipYCell(), kPropFlipY, !member.GetFlipYCell().GetBool(),
                        history, kCmdCellBool);
  }
}

bool IsListed(const std::vector<KVGroupMemberPlace>& places, const CKVPaint* paint) {
  return std::any_of(places.begin(), places.end(),
                     [paint](const KVGroupMemberPlace& place) { return place.paint == paint; });
}

// A paint that holds the container cannot go into a group inside it.
bool Encloses(CKVPaint& paint, CKVMasterGroup& container) {
  // Climbs from the container's own object through its owners. The container's object itself
  // counts, so a group cannot be put into itself either. An owner that is no CKVSIOwner ends the
  // climb.
  const CKVObject* self = &paint;
  for (CKVObject* object = container.GetOwnerObject(); object != nullptr;) {
    if (object == self) return true;
    CKVSIOwner* owner = object->AsSIOwner();
    object = owner != nullptr ? owner->GetParent() : nullptr;
  }
  return false;
}

// A group's text outlives it in a shape of the group's place, size, angle and flips; null when
// the group carries no text or no id is left.
std::unique_ptr<CKVShape> MakeGroupTextShape(CKVGroup& group, CKVMasterGroup& container,
                                             CKVDocument& document) {
  // The shape is built but not inserted. Pin and angle are copied without conversion because the
  // shape goes into the same container as the group, and so shares its frame.
  CKVText* text = group.FindTextBlock();
  if (text == nullptr || text->GetTextLength() == 0) return nullptr;
  const int32_t id = document.NewObjectId();
  if (id == 0) return nullptr;
  std::unique_ptr<CKVShape> shape = CKVShape::CreateShapeWithGeometry(
      &container, id, {group.GetPinXCell().GetDouble(), group.GetPinYCell().GetDouble()},
      group.GetWidthCell().GetDouble(), group.GetHeightCell().GetDouble());
  if (!shape) {
    // The id was reserved before the shape existed, so it has to be given back when no shape takes
    // it.
    document.GetIdManager().ReleaseId(id);
    return nullptr;
  }
  shape->GetAngleCell().SetDouble(group.GetAngleCell().GetDouble());
  shape->GetFlipXCell().SetBool(group.GetFlipXCell().GetBool());
  shape->GetFlipYCell().SetBool(group.GetFlipYCell().GetBool());
  shape->GetTextBlock()->AssignText(*text);
  return shape;
}

// Must run before the members leave the group, since it reads them and their order from the group.
// The index is the group's own place in its container.
KVGroupRecord MemberListOf(CKVGroup& group, CKVMasterGroup& container, int32_t index) {
  KVGroupRecord record;
  record.container = &container;
  record.index = index;
  for (int32_t i = 0; i < group.GetPaintCount(); ++i) {
    record.members.push_back({group.GetPaintAt(i), &group, i});
  }
  return record;
}

}  // namespace

// Groups paints that the caller owns and that stand in no container yet; frame is the one their
// coordinates refer to. Null entries are skipped. The new group is returned to the caller, not
// inserted. When no group can be made, the paints are destroyed with the vector.
std::unique_ptr<CKVGroup> CKVGroup::GroupLoosePaints(CKVPaintOwner* container, CKVTransformer& frame,
                                                     std::vector<std::unique_ptr<CKVPaint>> paints) {
  std::vector<CKVPaint*> members;
  for (const auto& paint : paints) {
    if (paint) members.push_back(paint.get());
  }
  std::unique_ptr<CKVGroup> group = CreateGroupAround(container, members);
  if (!group) return nullptr;
  for (auto& paint : paints) {
    if (!paint) continue;
    CKVPaint* member = paint.get();
    const WorldPlacement placement = PlacementInWorld(*member, frame);
    group->AppendPaint(std::move(paint));
    PlaceInFrame(*member, *group, placement);
  }
  // Runs once, after the last member has been added and placed.
  group->RefreshChildCells();
  return group;
}

CKVGroup* CKVDocument::GroupPaints(std::unique_ptr<CKVGroup> group, std::vector<CKVPaint*> paints,
                                   CKVMasterGroup& container, int32_t index, bool record,
                                   bool sort) {
  // The new group adds one level above its deepest member: if the members report 0 and 2 levels,
  // the container must be able to hold 3. Null entries are passed over here, but RegroupPaints
  // refuses the whole call for them.
  int32_t levels = 0;
  for (CKVPaint* paint : paints) {
    if (paint != nullptr) levels = std::max(levels, CKVMasterGroup::GroupLevelsOf(*paint));
  }
  if (!container.CanHoldGroupLevels(levels + 1)) return nullptr;
  return RegroupPaints(std::move(group), std::move(paints), container, index, record, sort);
}

// Takes ownership of the group in every case, so a refused call destroys it. The level check is
// left to GroupPaints; the replay of a dissolved group comes here directly.
CKVGroup* CKVDocument::RegroupPaints(std::unique_ptr<CKVGroup> group, std::vector<CKVPaint*> paints,
                                     CKVMasterGroup& container, int32_t index, bool record,
                                     bool sort) {
  if (!group || paints.empty()) return nullptr;
  std::vector<KVGroupMemberPlace> places;
  for (CKVPaint* paint : paints) {
    CKVMasterGroup* from = paint != nullptr ? paint->GetContainer() : nullptr;
    const int32_t at = from != nullptr ? from->IndexOfMember(paint) : -1;
    // The whole list is checked before anything moves, so a refusal leaves the document as it was.
    // A null paint gives at = -1 and is refused before it is dereferenced; a paint listed twice is
    // refused too.
    if (at < 0 || IsListed(places, paint) || Encloses(*paint, container)) return nullptr;
    places.push_back({paint, from, at});
  }
  if (sort) {
    // Members follow their index in their own containers, which keeps their stacking order. For
    // equal indexes from different containers the caller's order stands.
    std::stable_sort(places.begin(), places.end(),
                     [](const KVGroupMemberPlace& a, const KVGroupMemberPlace& b) {
                       return a.index < b.index;
                     });
  }
  std::vector<WorldPlacement> inWorld;
  for (const KVGroupMemberPlace& place : places) {
    // All places are read while every member is still in its old container.
    inWorld.push_back(PlacementInWorld(*place.paint, *place.container));
  }
  // The members leave their containers first, so the index counts what stays.
  std::vector<std::unique_ptr<CKVPaint>> taken(places.size());
  for (size_t i = 0; i < places.size(); ++i) places[i].container->RemovePaint(places[i].paint, taken[i]);
  CKVGroup* grouped = group.get();
  // With A B C D in the container and B and C grouped, A D remains, and index 1 gives A, group, D.
  // An index outside what remains is passed on as -1.
  container.InsertPaintAt(index < 0 || index > container.GetPaintCount() ? -1 : index,
                          std::move(group));
  for (size_t i = 0; i < taken.size(); ++i) {
    // The raw pointer is kept because the next line moves the ownership into the group.
    CKVPaint* member = taken[i].get();
    grouped->AppendPaint(std::move(taken[i]));
    PlaceInFrame(*member, *grouped, inWorld[i]);
    // Linked to the group's frame, the member follows when the group is resized.
    member->ReannounceToParent();
  }
  grouped->RefreshChildCells();
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(MakeRecordCommand(kCmdGroupCreated, grouped,
                                          KVGroupRecord{std::move(places), &container, index}));
  }
  return grouped;
}

bool CKVDocument::UngroupPaints(CKVGroup& group, CKVMasterGroup& container, bool record) {
  const int32_t index = container.IndexOfMember(&group);
  if (index < 0) return false;
  std::vector<KVGroupMemberPlace> places;
  for (int32_t i = 0; i < group.GetPaintCount(); ++i) {
    // The group still stands in the container while the members go in and is pushed up by each.
    // For A, group, B with two members, the places are 1 and 2, which gives A, M1, M2, group, B
    // before the group leaves.
    places.push_back({group.GetPaintAt(i), &container, index + i});
  }
  // Made while the group is whole; it goes where the group stood, above the members.
  std::unique_ptr<CKVShape> textShape = MakeGroupTextShape(group, container, *this);
  const int32_t textIndex = index + static_cast<int32_t>(places.size());
  if (!DissolveGroup(group, std::move(places), RecordingHistory(record))) {
    // The shape was never inserted, so its id is still held only for it and goes back.
    if (textShape) GetIdManager().ReleaseId(textShape->GetId());
    return false;
  }
  // Inserted only now because textIndex counts the members as already in the container; in the
  // example above it is 3, between M2 and B.
  if (textShape) InsertPaint(std::move(textShape), container, textIndex, record);
  return true;
}

// Each place names the container and index a member goes to, which may differ from the group's
// container when a grouping is undone. The group must be in a container, and each place must name
// one of its members; this is checked before the first change.
bool CKVDocument::DissolveGroup(CKVGroup& group, std::vector<KVGroupMemberPlace> places,
                                CKVCommandHistory* history) {
  CKVMasterGroup* container = group.GetContainer();
  const int32_t index = container != nullptr ? container->IndexOfMember(&group) : -1;
  if (index < 0) return false;
  for (const KVGroupMemberPlace& place : places) {
    if (place.container == nullptr || group.IndexOfMember(place.paint) < 0) return false;
  }
  OnObjectChanged(&group);
  // Taken before the loop empties the group; a later regrouping needs this order of members and
  // the group's index.
  KVGroupRecord memberList = MemberListOf(group, *container, index);
  // Ascending indexes put every member back where it stood.
  std::stable_sort(places.begin(), places.end(),
                   [](const KVGroupMemberPlace& a, const KVGroupMemberPlace& b) {
                     return a.index < b.index;
                   });
  for (const KVGroupMemberPlace& place : places) {
    // Read through the group's frame before RemovePaint, then written through the frame of the
    // container that receives the member.
    const WorldPlacement inWorld = PlacementInWorld(*place.paint, group);
    std::unique_ptr<CKVPaint> member;
    group.RemovePaint(place.paint, member);
    place.container->InsertPaintAt(place.index, std::move(member));
    PlaceInFrame(*place.paint, *place.container, inWorld);
    // The links to the group's frame go; a page keeps the values, a group links them anew.
    place.paint->ReannounceToParent();
    // The flips get the history before the dissolve command is added, so they precede it there.
    FlipLike(group, *place.paint, history);
    place.paint->RecalcAll();
  }
  // The members stand in their containers now: only the group itself leaves the selections.
  DropFromSelections(&group);
  std::unique_ptr<CKVPaint> removed;
  container->RemovePaint(&group, removed);
  if (history != nullptr) {
    (void)removed.release();
    // With a history, the command takes over the group, which keeps it alive for a regrouping.
    // Without one, the unique_ptr above destroys it on return.
    history->AddCommand(std::make_unique<CKVCommand>(
        kCmdGroupDissolved, KVDetachedObject(&group),
        std::make_unique<KVRecord<KVGroupRecord>>(std::move(memberList))));
  }
  return true;
}

// Passing a history makes the opposite operation record its own command; with null nothing is
// recorded.
CKVObject* CKVDocument::ReplayGroupCommand(CKVCommand& command, CKVCommandHistory* history) {
  KVGroupRecord* record = command.GetRecord<KVGroupRecord>();
  CKVGroup* group = command.GetTarget() != nullptr ? command.GetTarget()->AsGroup() : nullptr;
  if (record == nullptr || group == nullptr) return nullptr;
  if (command.GetType() == kCmdGroupCreated) {
    return DissolveGroup(*group, record->members, history) ? group : nullptr;
  }
  // A dissolved group: its former members are grouped again at the recorded index. Everything
  // is checked before the command gives the group up.
  if (record->container == nullptr || record->members.empty()) return nullptr;
  std::vector<CKVPaint*> paints;
  for (const KVGroupMemberPlace& place : record->members) {
    // A former member that stands in no container now cannot be grouped again, so the replay stops
    // while the command still owns the group.
    if (place.paint == nullptr || place.paint->GetContainer() == nullptr) return nullptr;
    paints.push_back(place.paint);
  }
  KVDetachedObject owned = command.TakeOwnedTarget();
  if (owned.get() != group) return nullptr;
  (void)owned.release();
  // Ownership moves from the command to the new unique_ptr below, so the command must let go of
  // the group or it would have two owners.
  command.ReleaseOwned();
  // Sorting is off because the recorded list already has the members in their order within the
  // group. The recorded index fits since RegroupPaints inserts after the members have left: A, M1,
  // M2, B shrinks to A, B, and index 1 restores A, group, B.
  CKVGroup* regrouped = RegroupPaints(std::unique_ptr<CKVGroup>(group), std::move(paints),
                                      *record->container, record->index, history != nullptr,
                                      false);
  return regrouped;
}
