/*
 * Keeps the paints and service objects of a page, master or group in order, and keeps the
 * document's registry, the obstacle index and connector routes in step with them. Paints enter
 * through AttachMember and leave through RemovePaint or DestroyChildren, which tell the document
 * about the whole tree below a member. Z-order moves bypass that path: they only shift paints
 * within the list and record the old indices. ApplyZOrderCommand turns such a record into its
 * opposite, so undo and redo feed each other. Lookups by id go down through nested groups, while
 * membership tests climb from the object.
 */
#include "model/document/containers/master_group.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/connectors/routing/routing_index.h"
#include "model/connectors/smart_connector.h"
#include "model/document/document.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/drawables/shapes/shape.h"

namespace {

// A z-order move as recorded: the paints bottom first and their indices before the move.
struct KVZOrderRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kOwnedRecords;
  // Runs parallel to indices: entry i of one belongs to entry i of the other.
  std::vector<CKVPaint*> paints;  // not owned
  std::vector<int32_t> indices;
};

// Four consecutive codes start at each base, one per move, in the order of Move's values. The code
// that undoes a move is therefore the move's code minus 4: 256 is undone by 252.
constexpr int32_t kCmdUndoSendToBack = 251;
constexpr int32_t kCmdSendToBack = 255;

// Deeper than any real nesting: a parent chain that runs longer is broken.
constexpr int kMaxNesting = 10000;

// The container whose lists hold the object as a direct member, found from its parent (null when
// the parent's lists do not hold it), with the container's own object.
CKVMasterGroup* ListingContainerOf(const CKVCommonObj* object, CKVObject*& holder) {
  CKVCommonObj* self = const_cast<CKVCommonObj*>(object);
  CKVPaintOwner* owner = self->GetParentOwner();
  holder = owner != nullptr ? owner->GetOwnerObject() : nullptr;
  CKVMasterGroup* container = holder != nullptr ? holder->AsMasterGroup() : nullptr;
  if (container == nullptr) return nullptr;
  if (CKVPaint* paint = self->AsPaint()) return container->HoldsPaint(paint) ? container : nullptr;
  for (const auto& service : container->ServiceObjects()) {
    if (service.get() == object) return container;
  }
  return nullptr;
}

}  // namespace

CKVMasterGroup::CKVMasterGroup() : m_obstacleIndex(std::make_unique<CKVRoutingIndex>()) {}

// Defined here, where CKVRoutingIndex is a complete type, which deleting the index requires.
CKVMasterGroup::~CKVMasterGroup() = default;

// Null and members that are not paints, such as service objects, are ignored.
void CKVMasterGroup::OnMemberMovedForRoutes(CKVObject* member) {
  if (CKVPaint* paint = member != nullptr ? member->AsPaint() : nullptr) RerouteConnectorsTouchedBy(*paint, true);
}

void CKVMasterGroup::Clear(bool detach) {
  DestroyChildren(detach);
  DestroyServiceObjects(detach);
}

// Registers or unregisters a member and then, for a group, everything nested in it, service
// objects included. The parent is handled before its members in both directions.
void CKVMasterGroup::AnnounceTree(CKVDocument& document, CKVCommonObj* member, bool entering) {
  if (entering) {
    document.RegisterObject(member);
  } else {
    document.UnregisterObject(member);
  }
  // A glued one-dimensional member's links are in the glue index exactly while it is in the
  // document.
  if (CKVPlaceObject* placed = member->AsPlaceObject()) placed->AnnounceGlueLinks(entering);
  CKVGroup* group = member->AsGroup();
  if (group == nullptr) return;
  // Remembers in the group itself that its members were told of leaving, so that the group's own
  // DestroyChildren does not tell them a second time.
  group->m_membersLeft = !entering;
  for (const auto& child : group->Children()) AnnounceTree(document, child.get(), entering);
  for (const auto& service : group->ServiceObjects()) AnnounceTree(document, service.get(), entering);
}

void CKVMasterGroup::AnnounceMember(CKVCommonObj* member, bool entering) {
  // A container outside a document announces nothing and leaves m_membersLeft alone; its members
  // are announced with it when the tree it belongs to enters a document.
  CKVDocument* document = DocumentOf(GetDocument());
  if (document == nullptr) return;
  AnnounceTree(*document, member, entering);
  // A member entering here is in the document, and so are this container's members.
  if (entering) m_membersLeft = false;
}

// ---- lists ----

void CKVMasterGroup::InsertPaintAt(int32_t index, std::unique_ptr<CKVPaint> paint) {
  if (!paint) return;
  CKVPaint* member = paint.get();
  // A paint from another container keeps its sub-id unless a member here already has it.
  if (member->GetSubId() == 0 || FindMemberBySubId(member->GetSubId()) != nullptr) {
    member->SetSubId(NewSubId());
  } else {
    ReserveSubId(member->GetSubId());
  }
  // A paint made for this container takes its links again (a group's generated formulas); one
  // from elsewhere is converted into this frame by the binding itself. Readers append through
  // AppendReadPaint and keep the formulas they read.
  const bool madeHere = member->GetParentOwner() == static_cast<CKVPaintOwner*>(this);
  AttachMember(index, std::move(paint));
  if (madeHere) member->ReannounceToParent();
}

// Appends at the end for readers. A positive sub-id is kept as read and reserved; zero or a
// negative one is replaced.
void CKVMasterGroup::AppendReadPaint(std::unique_ptr<CKVPaint> paint) {
  if (!paint) return;
  if (paint->GetSubId() <= 0) {
    paint->SetSubId(NewSubId());
  } else {
    ReserveSubId(paint->GetSubId());
  }
  AttachMember(-1, std::move(paint));
}

// The common last step of both ways in. The paint is listed and has its parent before the document
// hears of it, and it is in the obstacle index before the connectors it touches are rerouted.
void CKVMasterGroup::AttachMember(int32_t index, std::unique_ptr<CKVPaint> paint) {
  CKVPaint* member = paint.get();
  CKVPaintObjContainer::InsertPaintAt(index, std::move(paint));
  member->SetParent(this);
  AnnounceMember(member, true);
  m_obstacleIndex->Insert(*member);
  RerouteConnectorsTouchedBy(*member);
}

// Hands the paint over in taken and returns the index it had; for a paint not held here it returns
// -1 and leaves taken untouched. The document is told and routes are updated while the paint is
// still in the list and has its parent; the parent link is cleared last.
int32_t CKVMasterGroup::RemovePaint(CKVPaint* paint, std::unique_ptr<CKVPaint>& taken) {
  int32_t index = IndexOfPaint(paint);
  if (index < 0) return -1;
  // m_tempShape is a plain pointer to a member, so it must not outlast the paint's stay here.
  if (static_cast<CKVPaint*>(m_tempShape) == paint) m_tempShape = nullptr;
  AnnounceMember(paint, false);
  RerouteConnectorsTouchedBy(*paint);
  // A connector leaving takes its crossings with it (an unrecorded delete clears it only later).
  if (CKVSmartConnector* connector = paint->AsSmartConnector()) ClearLineJumps(*connector);
  m_obstacleIndex->Remove(*paint);
  taken = DetachAt(index);
  taken->SetParent(nullptr);
  return index;
}

void CKVMasterGroup::DestroyChildren(bool detach) {
  m_tempShape = nullptr;
  // Members already told of leaving, with this group, are not told again: a clear of nested
  // groups would otherwise tell the whole depth below at every level.
  CKVDocument* document = m_membersLeft ? nullptr : DocumentOf(GetDocument());
  if (document != nullptr) {
    for (const auto& child : Children()) AnnounceTree(*document, child.get(), false);
  }
  // Emptied before the paints are destroyed, so the index is not left with entries for paints that
  // are gone.
  m_obstacleIndex->Clear();
  CKVPaintObjContainer::DestroyChildren(detach);
}

void CKVMasterGroup::InsertAt(int32_t index, std::unique_ptr<CKVServiceObj> object) {
  if (!object) return;
  CKVServiceObj* member = object.get();
  CKVServiceObjContainer::InsertAt(index, std::move(object));
  member->SetParent(this);
  AnnounceMember(member, true);
}

// The base class does the removal and fills taken, so the document is told only when the object
// really was in the list.
int32_t CKVMasterGroup::RemoveServiceObject(CKVServiceObj* object,
                                            std::unique_ptr<CKVServiceObj>& taken) {
  int32_t index = CKVServiceObjContainer::RemoveServiceObject(object, taken);
  if (index < 0) return -1;
  AnnounceMember(taken.get(), false);
  taken->SetParent(nullptr);
  return index;
}

// ---- owner interface ----

CKVPaint* CKVMasterGroup::GetNextMember(const CKVPaint* member) {
  return GetNextPaint(member);
}

// Null starts the walk at the topmost paint. The bottom paint, or one that is not held here, ends
// it with null.
CKVPaint* CKVMasterGroup::GetPrevMember(const CKVPaint* member) {
  if (member == nullptr) return GetPaintAt(GetPaintCount() - 1);
  int32_t index = IndexOfPaint(member);
  return index > 0 ? GetPaintAt(index - 1) : nullptr;
}

CKVSIOwner* CKVMasterGroup::FindServiceObjById(int32_t id) {
  for (const auto& service : ServiceObjects()) {
    if (service->GetId() == id) return service.get();
  }
  return nullptr;
}

CKVPaint* CKVMasterGroup::FindPaintById(int32_t id) {
  for (const auto& child : Children()) {
    // The child is asked through its owner interface, so a group can answer for the paints inside
    // it too.
    if (CKVPaint* found = static_cast<CKVPaintOwner*>(child.get())->FindPaintById(id)) {
      return found;
    }
  }
  return nullptr;
}

// Paints are searched at any depth and win over service objects, of which only this container's
// own are looked at.
CKVCommonObj* CKVMasterGroup::FindObjectById(int32_t id) {
  if (CKVPaint* paint = FindPaintById(id)) return paint;
  CKVSIOwner* service = FindServiceObjById(id);
  return service != nullptr ? service->AsCommonObj() : nullptr;
}

bool CKVMasterGroup::IsMemberOrInside(const CKVObject* object) {
  for (const auto& child : Children()) {
    if (static_cast<CKVPaintOwner*>(child.get())->IsMemberOrInside(object)) return true;
  }
  for (const auto& service : ServiceObjects()) {
    if (static_cast<const CKVObject*>(service.get()) == object) return true;
  }
  return false;
}

// ---- queries ----

int32_t CKVMasterGroup::CountPaintsDeep() const {
  int32_t count = GetPaintCount();
  for (const auto& child : Children()) {
    if (CKVGroup* group = child->AsGroup()) count += group->CountPaintsDeep();
  }
  return count;
}

// Counts the groups from this container upwards, itself included: 0 for a page, 1 for a group on
// the page, 2 for a group inside that one. The limit ends the climb if the parent links run in a
// circle.
int32_t CKVMasterGroup::GetGroupNesting() {
  int32_t levels = 0;
  CKVObject* owner = GetOwnerObject();
  for (CKVGroup* group = owner != nullptr ? owner->AsGroup() : nullptr; group != nullptr && levels < kMaxNesting;
       ++levels) {
    CKVMasterGroup* above = static_cast<CKVPaint*>(group)->GetContainer();
    owner = above != nullptr ? above->GetOwnerObject() : nullptr;
    group = owner != nullptr ? owner->AsGroup() : nullptr;
  }
  return levels;
}

// A stack of its own: the paint may come from a file nested deeper than the limit.
int32_t CKVMasterGroup::GroupLevelsOf(CKVPaint& paint) {
  int32_t deepest = 0;
  std::vector<std::pair<CKVGroup*, int32_t>> open;
  if (CKVGroup* group = paint.AsGroup()) open.emplace_back(group, 1);
  while (!open.empty()) {
    const auto [group, level] = open.back();
    open.pop_back();
    deepest = std::max(deepest, level);
    for (const auto& child : group->Children()) {
      if (CKVGroup* inner = child->AsGroup()) open.emplace_back(inner, level + 1);
    }
  }
  return deepest;
}

std::unique_ptr<CKVPaint> CKVMasterGroup::MakeMemberGroup(int32_t id, KV_DPOINT centre, double width,
                                                          double height) {
  return CKVGroup::CreateGroup(this, id, centre, width, height);
}

bool CKVMasterGroup::ContainsObjectDeep(const CKVCommonObj* object) const {
  return const_cast<CKVMasterGroup*>(this)->FindMemberHolding(object) != nullptr;
}

// Climbs from the object through the containers listing it: the views ask this for every object
// they redraw, so it must not walk the members of a large page.
CKVMasterGroup* CKVMasterGroup::FindMemberHolding(const CKVCommonObj* object) {
  const CKVCommonObj* current = object;
  for (int depth = 0; current != nullptr && depth < kMaxNesting; ++depth) {
    CKVObject* holder = nullptr;
    CKVMasterGroup* container = ListingContainerOf(current, holder);
    if (container == nullptr) return nullptr;
    if (container == this) {
      if (current == object) return this;
      CKVPaint* member = const_cast<CKVCommonObj*>(current)->AsPaint();
      CKVGroup* group = member != nullptr ? member->AsGroup() : nullptr;
      return group;
    }
    current = holder->AsCommonObj();
  }
  return nullptr;
}

// Sets the sub-id counter to the largest of the given value and the sub-ids in use. With 3 given
// and members at 2 and 7 it becomes 7, so a member's sub-id is not handed out twice. A negative
// result leaves the counter alone.
void CKVMasterGroup::PutSubIdCounterBack(int32_t highest) {
  for (const auto& child : Children()) highest = std::max(highest, child->GetSubId());
  for (const auto& service : ServiceObjects()) highest = std::max(highest, service->GetSubId());
  if (highest >= 0) m_subIds.CKVIDSuperManager::Reset(highest);
}

CKVCommonObj* CKVMasterGroup::FindMemberBySubId(int32_t subId) {
  if (CKVPaint* paint = FindPaintBySubId(subId)) return paint;
  for (const auto& service : ServiceObjects()) {
    if (service->GetSubId() == subId) return service.get();
  }
  return nullptr;
}

void CKVMasterGroup::SortByZOrder(std::vector<CKVPaint*>& paints) {
  // Paints outside this container have no path from here and are dropped from the caller's list,
  // which may come back shorter.
  std::erase_if(paints, [this](CKVPaint* paint) { return !ContainsObjectDeep(paint); });
  // A paint's place is the index of its holder at each level from here down, so comparing the
  // paths compares at the first container the two share.
  auto path = [this](CKVPaint* paint) {
    std::vector<int32_t> indices;
    CKVCommonObj* current = paint;
    while (current != nullptr) {
      CKVPaintOwner* owner = current->GetParentOwner();
      CKVObject* holder = owner != nullptr ? owner->GetOwnerObject() : nullptr;
      CKVMasterGroup* container = holder != nullptr ? holder->AsMasterGroup() : nullptr;
      if (container == nullptr) break;
      indices.push_back(container->IndexOfPaint(current->AsPaint()));
      if (container == this) break;
      current = holder->AsCommonObj();
    }
    // The climb collects indices from the innermost container outwards; the comparison needs the
    // outermost first.
    std::reverse(indices.begin(), indices.end());
    return indices;
  };
  std::vector<std::pair<std::vector<int32_t>, CKVPaint*>> keyed;
  keyed.reserve(paints.size());
  for (CKVPaint* paint : paints) keyed.emplace_back(path(paint), paint);
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) paints[i] = keyed[i].second;
}

// Members are paired by position, so both containers must hold their copies in the same order.
// When one list is longer, its extra members are left as they are.
void CKVMasterGroup::RecompileMemberFormulas(CKVMasterGroup& other, CKVCommandHistory* history) {
  size_t paints = std::min(Children().size(), other.Children().size());
  for (size_t i = 0; i < paints; ++i) {
    Children()[i]->RecompileFormulas(other.Children()[i].get(), history);
  }
  size_t services = std::min(ServiceObjects().size(), other.ServiceObjects().size());
  for (size_t i = 0; i < services; ++i) {
    ServiceObjects()[i]->RecompileFormulas(other.ServiceObjects()[i].get(), history);
  }
}

void CKVMasterGroup::RefreshChildCells() {
  for (const auto& child : Children()) child->RecalcAll();
  for (const auto& service : ServiceObjects()) service->RecalcAll();
}

// Gives a new id to each member whose id already belongs to another object in the document, inner
// groups first. Members whose ids are free, or are registered to themselves, keep them.
void CKVMasterGroup::RenewMemberIds(CKVDocument& document) {
  auto renew = [this, &document](CKVCommonObj* member, CKVIdObj& ids) {
    int32_t id = ids.GetId();
    CKVIDManager& allocator = document.GetIdManager();
    // Lifts the document's counter to an id brought in from elsewhere: with the highest at 12 and
    // a member at 40 it becomes 40, so later allocations do not run into the member.
    if (id > allocator.GetHighest()) allocator.Reset(id);
    CKVCommonObj* holder = document.FindObjectById(id);
    if (holder == nullptr || holder == member) return;
    int32_t fresh = 0;
    do {
      fresh = document.NewObjectId();
    } while (fresh != 0 && FindObjectById(fresh) != nullptr);
    if (fresh == 0) return;
    // The entry under the old id belongs to the object already there; it stays.
    ids.SetId(fresh);
    if (KVFormulaEngine* compiler = FormulaEngine()) {
      // Tells the formula engine which new id stands for the old one.
      compiler->AddCopiedObject(id, fresh);
    }
  };
  for (const auto& child : Children()) {
    if (CKVGroup* group = child->AsGroup()) group->RenewMemberIds(document);
    renew(child.get(), *child);
  }
  for (const auto& service : ServiceObjects()) renew(service.get(), *service);
}

// ---- z-order moves ----

void CKVMasterGroup::PrepareMove(CKVCommandHistory* history, int32_t commandType,
                                 std::vector<CKVPaint*>& paints) {
  std::vector<std::pair<int32_t, CKVPaint*>> byIndex;
  for (CKVPaint* paint : paints) {
    int32_t index = IndexOfPaint(paint);
    auto at = std::lower_bound(byIndex.begin(), byIndex.end(), index,
                               [](const auto& entry, int32_t i) { return entry.first < i; });
    byIndex.insert(at, {index, paint});
  }
  paints.clear();
  std::vector<int32_t> indices;
  for (const auto& [index, paint] : byIndex) {
    paints.push_back(paint);
    indices.push_back(index);
  }
  if (history != nullptr) {
    history->AddCommand(MakeRecordCommand(commandType, static_cast<CKVObject*>(this),
                                          KVZOrderRecord{paints, indices}));
  }
  if (CKVDocument* document = DocumentOf(GetDocument())) {
    for (CKVPaint* paint : paints) document->OnObjectChanged(paint);
  }
}

// Moves paints with DetachAt and AttachAt rather than the insert and remove methods. They stay
// members throughout: parent, sub-id, registration and routes are untouched and only the order
// changes.
void CKVMasterGroup::MoveMembers(CKVCommandHistory* history, Move move,
                                 std::vector<CKVPaint*> paints) {
  PrepareMove(history, kCmdSendToBack + static_cast<int32_t>(move), paints);
  // A paint not held here has a negative index, which DetachAt must not be given. This comes after
  // recording; RestoreOrder passes over such entries too.
  std::erase_if(paints, [this](CKVPaint* paint) { return IndexOfPaint(paint) < 0; });
  auto listed = [&paints](const CKVPaint* paint) {
    return std::find(paints.begin(), paints.end(), paint) != paints.end();
  };
  auto takeOut = [this](CKVPaint* paint) { return DetachAt(IndexOfPaint(paint)); };
  switch (move) {
    case Move::kToBack:
    case Move::kToFront: {
      std::vector<std::unique_ptr<CKVPaint>> taken;
      for (CKVPaint* paint : paints) taken.push_back(takeOut(paint));
      // Moving to the back inserts at 0, 1, 2 and so on, so the paints keep their order among
      // themselves: B and D of A B C D give B D A C. Moving to the front appends them in turn with
      // -1, giving A C B D.
      int32_t at = move == Move::kToBack ? 0 : -1;
      for (auto& paint : taken) {
        AttachAt(at, std::move(paint));
        if (at >= 0) ++at;
      }
      break;
    }
    case Move::kBackward:
      // Works from the bottom up and steps over other selected paints, so a selected block moves
      // as one: B and C of A B C give B A C, then B C A. A paint with only selected ones below it
      // stays where it is.
      for (CKVPaint* paint : paints) {
        int32_t below = IndexOfPaint(paint) - 1;
        while (below >= 0 && listed(GetPaintAt(below))) --below;
        if (below < 0) continue;
        AttachAt(below, takeOut(paint));
      }
      break;
    case Move::kForward:
      // Works from the top down, so a paint higher in the block has already moved when the one
      // below it looks for its place.
      for (auto it = paints.rbegin(); it != paints.rend(); ++it) {
        int32_t above = IndexOfPaint(*it) + 1;
        while (above < GetPaintCount() && listed(GetPaintAt(above))) ++above;
        if (above >= GetPaintCount()) continue;
        // Taking the paint out moves the one above down by one; it goes just after it.
        AttachAt(above, takeOut(*it));
      }
      break;
  }
}

void CKVMasterGroup::SendToBack(CKVCommandHistory* history, std::vector<CKVPaint*> paints) {
  MoveMembers(history, Move::kToBack, std::move(paints));
}

void CKVMasterGroup::BringToFront(CKVCommandHistory* history, std::vector<CKVPaint*> paints) {
  MoveMembers(history, Move::kToFront, std::move(paints));
}

void CKVMasterGroup::SendBackward(CKVCommandHistory* history, std::vector<CKVPaint*> paints) {
  MoveMembers(history, Move::kBackward, std::move(paints));
}

void CKVMasterGroup::BringForward(CKVCommandHistory* history, std::vector<CKVPaint*> paints) {
  MoveMembers(history, Move::kForward, std::move(paints));
}

// Puts paints back at recorded indices. The record it adds keeps the same indices and a code from
// the undo range, which makes ApplyZOrderCommand repeat the move on redo.
void CKVMasterGroup::RestoreOrder(CKVCommandHistory* history, int32_t commandType,
                                  const std::vector<CKVPaint*>& paints,
                                  const std::vector<int32_t>& indices) {
  if (history != nullptr) {
    history->AddCommand(MakeRecordCommand(commandType, static_cast<CKVObject*>(this),
                                          KVZOrderRecord{paints, indices}));
  }
  CKVDocument* document = DocumentOf(GetDocument());
  // The paints are taken out before any goes back, and return in ascending order, so each index
  // counts the ones already restored below it. From B D A C with B at 1 and D at 3, taking out
  // leaves A C; B at 1 gives A B C and D at 3 gives A B C D.
  std::vector<std::unique_ptr<CKVPaint>> taken(paints.size());
  for (size_t i = 0; i < paints.size(); ++i) {
    if (document != nullptr) document->OnObjectChanged(paints[i]);
    int32_t index = IndexOfPaint(paints[i]);
    if (index >= 0) taken[i] = DetachAt(index);
  }
  for (size_t i = 0; i < taken.size() && i < indices.size(); ++i) {
    if (taken[i]) AttachAt(indices[i], std::move(taken[i]));
  }
  // A record with fewer indices than paints (never written by a move) keeps the rest on top.
  for (auto& paint : taken) {
    if (paint) AttachAt(-1, std::move(paint));
  }
}

void CKVMasterGroup::UndoSendToBack(CKVCommandHistory* history,
                                    const std::vector<CKVPaint*>& paints,
                                    const std::vector<int32_t>& indices) {
  RestoreOrder(history, kCmdUndoSendToBack, paints, indices);
}

void CKVMasterGroup::UndoBringToFront(CKVCommandHistory* history,
                                      const std::vector<CKVPaint*>& paints,
                                      const std::vector<int32_t>& indices) {
  RestoreOrder(history, kCmdUndoSendToBack + 1, paints, indices);
}

void CKVMasterGroup::UndoSendBackward(CKVCommandHistory* history,
                                      const std::vector<CKVPaint*>& paints,
                                      const std::vector<int32_t>& indices) {
  RestoreOrder(history, kCmdUndoSendToBack + 2, paints, indices);
}

void CKVMasterGroup::UndoBringForward(CKVCommandHistory* history,
                                      const std::vector<CKVPaint*>& paints,
                                      const std::vector<int32_t>& indices) {
  RestoreOrder(history, kCmdUndoSendToBack + 3, paints, indices);
}

// Runs a recorded move in the opposite direction and returns false for a command of another kind,
// code or target, changing nothing.
bool CKVMasterGroup::ApplyZOrderCommand(CKVCommand& command, CKVCommandHistory* history) {
  int32_t type = command.GetType();
  KVZOrderRecord* record = command.GetRecord<KVZOrderRecord>();
  if (record == nullptr || type < kCmdUndoSendToBack || type > kCmdSendToBack + 3 ||
      command.GetTarget() != static_cast<CKVObject*>(this)) {
    return false;
  }
  // Copies: recording the way back may add to the history that holds this command.
  std::vector<CKVPaint*> paints = record->paints;
  std::vector<int32_t> indices = record->indices;
  // A code from 255 up is a move and is undone from its indices. A lower code is an undo and is
  // redone by moving afresh, which takes new indices: 253 becomes move 2, recorded again as 257.
  if (type >= kCmdSendToBack) {
    RestoreOrder(history, type - 4, paints, indices);
  } else {
    MoveMembers(history, static_cast<Move>(type - kCmdUndoSendToBack), paints);
  }
  return true;
}
