/*
 * Keeps the owned members of a container, together with the lookups that find a paint without
 * walking the list. Paints enter through InsertPaintAt or AttachAt and leave singly through
 * DetachAt, or all at once through DestroyChildren; these paths keep the list and its three
 * lookups in step and tell the member hooks. The remembered indexes may be out of date, and
 * IndexOfPaint corrects them when asked. Service objects have a plain list that is searched
 * directly, without hooks. The script calls pass through the children in list order.
 */
#include "model/drawables/paint/paint_container.h"

#include <algorithm>

#include "model/drawables/paint/paint.h"
#include "script/program.h"

namespace {

// An index below 0 or past the end appends.
template <class T>
int32_t InsertAtIndex(std::vector<T>& list, int32_t index, T item) {
  // An index equal to the size is kept as it is and also lands at the end, so with 3 members both
  // 3 and -1 give 3.
  size_t at = index < 0 || static_cast<size_t>(index) > list.size() ? list.size()
                                                                     : static_cast<size_t>(index);
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  return static_cast<int32_t>(at);
}

// Searched from the end: the member sought is most often among the newest (Undo takes a paste
// back from its last member), which keeps taking back a large paste linear.
template <class T>
int32_t IndexIn(const std::vector<std::unique_ptr<T>>& list, const T* item) {
  // Counts one past the element, because an unsigned i could not go below 0 to end the loop.
  for (size_t i = list.size(); i > 0; --i) {
    if (list[i - 1].get() == item) return static_cast<int32_t>(i - 1);
  }
  return -1;
}

}  // namespace

// ---- paints ----

CKVPaintObjContainer::~CKVPaintObjContainer() = default;

void CKVPaintObjContainer::InsertPaintAt(int32_t index, std::unique_ptr<CKVPaint> paint) {
  if (!paint) return;
  CKVPaint* member = paint.get();
  const int32_t at = InsertAtIndex(m_children, index, std::move(paint));
  // Set before the hook, so an override of OnMemberEntered can already ask for the member's index.
  // The members above keep their old entries, now one too low.
  m_places[member] = at;
  NoteEntered(member);
  OnMemberEntered(member);
}

int32_t CKVPaintObjContainer::RemovePaint(CKVPaint* paint, std::unique_ptr<CKVPaint>& taken) {
  int32_t index = IndexOfPaint(paint);
  if (index >= 0) taken = DetachAt(index);
  return index;
}

// The hooks run while the list and its lookups are still complete. The lookups are emptied before
// the first Clear, so none of them points to a destroyed child.
void CKVPaintObjContainer::DestroyChildren(bool detach) {
  // Taken out first, so a child's clear never sees a half-emptied list.
  for (const auto& child : m_children) OnMemberLeaving(child.get());
  std::vector<std::unique_ptr<CKVPaint>> children = std::move(m_children);
  m_children.clear();
  m_smartConnectors.clear();
  m_places.clear();
  m_bySubId.clear();
  for (auto& child : children) {
    static_cast<CKVPlaceObject*>(child.get())->Clear(detach);
    // Destroyed right after its own Clear, so the children later in the list are still alive at
    // that moment.
    child.reset();
  }
}

CKVPaint* CKVPaintObjContainer::GetPaintAt(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < m_children.size() ? m_children[index].get()
                                                                      : nullptr;
}

// The remembered index is only a hint. With a hint of 5 and two members since inserted below, step
// 1 tries 6 and 4, step 2 finds the paint at 7, and 7 is stored for the next call.
int32_t CKVPaintObjContainer::IndexOfPaint(const CKVPaint* paint) const {
  const auto found = paint != nullptr ? m_places.find(paint) : m_places.end();
  if (found == m_places.end()) return -1;
  const auto hint = static_cast<size_t>(found->second);
  if (hint < m_children.size() && m_children[hint].get() == paint) return found->second;
  // Inserts and removals below it moved the member: look near the old place first.
  const size_t count = m_children.size();
  for (size_t step = 1; step <= count; ++step) {
    // For a step larger than the hint the subtraction wraps to a huge unsigned number, which the
    // test against count rejects.
    for (size_t at : {hint + step, hint - step}) {
      if (at < count && m_children[at].get() == paint) return found->second = static_cast<int32_t>(at);
    }
    // Both sides have run out of the list, so further steps could find nothing.
    if (step > hint && hint + step >= count) break;
  }
  // Needed when the list has shrunk far below the hint: with 4 members and a hint of 9 the steps
  // get down only to 5.
  return found->second = IndexIn(m_children, paint);
}

CKVPaint* CKVPaintObjContainer::FindPaintBySubId(int32_t subId) const {
  const auto found = m_bySubId.find(subId);
  // Membership is tested by address before the paint is read, since an entry can outlast a member
  // whose sub-id changed after it entered.
  if (found == m_bySubId.end() || !HoldsPaint(found->second)) return nullptr;
  return found->second->GetSubId() == subId ? found->second : nullptr;
}

CKVPaint* CKVPaintObjContainer::GetNextPaint(const CKVPaint* paint) const {
  if (paint == nullptr) return GetPaintAt(0);
  int32_t index = IndexOfPaint(paint);
  // Without the test the -1 of an absent paint would become 0 and answer the bottom paint.
  return index >= 0 ? GetPaintAt(index + 1) : nullptr;
}

bool CKVPaintObjContainer::ContainsPaintDeep(const CKVPlaceObject* object) const {
  for (const auto& child : m_children) {
    if (static_cast<const CKVPlaceObject*>(child.get()) == object) return true;
    const CKVPaintObjContainer* members = child->GetMemberList();
    if (members != nullptr && members->ContainsPaintDeep(object)) return true;
  }
  return false;
}

CKVPaintObjContainer* MemberContainerOf(CKVObject* object) {
  if (object == nullptr) return nullptr;
  if (CKVPaint* paint = object->AsPaint()) return paint->GetMemberList();
  // A page is no drawable: it is reached across from its object part.
  return dynamic_cast<CKVPaintObjContainer*>(object);
}

// The index must be valid; RemovePaint takes it from IndexOfPaint. The hook and NoteLeaving come
// first because both need the paint still in its place.
std::unique_ptr<CKVPaint> CKVPaintObjContainer::DetachAt(int32_t index) {
  OnMemberLeaving(m_children[index].get());
  NoteLeaving(m_children[index].get());
  std::unique_ptr<CKVPaint> paint = std::move(m_children[index]);
  m_children.erase(m_children.begin() + index);
  return paint;
}

// Takes the same steps as InsertPaintAt but is not virtual, so a reorder does not run an override
// of that method.
void CKVPaintObjContainer::AttachAt(int32_t index, std::unique_ptr<CKVPaint> paint) {
  if (!paint) return;
  CKVPaint* member = paint.get();
  m_places[member] = InsertAtIndex(m_children, index, std::move(paint));
  NoteEntered(member);
  OnMemberEntered(member);
}

void CKVPaintObjContainer::NoteEntered(CKVPaint* member) {
  if (member->AsSmartConnector() != nullptr) m_smartConnectors.push_back(member);
  // With equal sub-ids the latest to enter takes the entry.
  m_bySubId[member->GetSubId()] = member;
}

void CKVPaintObjContainer::NoteLeaving(CKVPaint* member) {
  m_places.erase(member);
  const auto bySubId = m_bySubId.find(member->GetSubId());
  // The entry may belong to another member with the same sub-id, which then keeps it.
  if (bySubId != m_bySubId.end() && bySubId->second == member) m_bySubId.erase(bySubId);
  const auto found = std::find(m_smartConnectors.begin(), m_smartConnectors.end(), member);
  if (found != m_smartConnectors.end()) m_smartConnectors.erase(found);
}

// ---- service objects ----

CKVServiceObjContainer::~CKVServiceObjContainer() = default;

void CKVServiceObjContainer::InsertAt(int32_t index, std::unique_ptr<CKVServiceObj> object) {
  if (object) InsertAtIndex(m_services, index, std::move(object));
}

int32_t CKVServiceObjContainer::RemoveServiceObject(CKVServiceObj* object,
                                                    std::unique_ptr<CKVServiceObj>& taken) {
  int32_t index = object != nullptr ? IndexIn(m_services, object) : -1;
  if (index < 0) return -1;
  taken = std::move(m_services[index]);
  m_services.erase(m_services.begin() + index);
  return index;
}

void CKVServiceObjContainer::DestroyServiceObjects(bool detach) {
  std::vector<std::unique_ptr<CKVServiceObj>> services = std::move(m_services);
  m_services.clear();
  for (auto& service : services) {
    service->Clear(detach);
    service.reset();
  }
}

void CKVServiceObjContainer::CopyServiceObjectsFrom(
    const std::vector<std::unique_ptr<CKVServiceObj>>& objects) {
  // Copied first: the list may be this container's own.
  std::vector<std::unique_ptr<CKVServiceObj>> copies;
  for (const auto& object : objects) {
    // An object whose Copy answers null is left out, so the new list can be shorter than the
    // source.
    if (auto copy = object->Copy(GetOwnerInterface(), NewMemberId())) {
      copies.push_back(std::move(copy));
    }
  }
  // From here on `objects` may be empty, if it was this container's own list; only the copies are
  // read.
  DestroyServiceObjects(true);
  for (auto& copy : copies) AppendServiceObject(std::move(copy));
}

CKVServiceObj* CKVServiceObjContainer::GetServiceObjAt(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < m_services.size() ? m_services[index].get()
                                                                      : nullptr;
}

void CKVPaintObjContainer::RunChildScripts(ScriptPermission permission) {
  for (const auto& child : m_children) child->RunScript(permission);
}

void CKVPaintObjContainer::StopChildScripts() {
  for (const auto& child : m_children) child->StopScript();
}

int CKVPaintObjContainer::CompileChildScripts(const ScriptErrorCallback& callback) {
  int result = 0;
  for (const auto& child : m_children) {
    result = child->CompileScript(callback);
    // A child without source does not stop the walk but does set the result: compiled followed by
    // no source answers kNoSource.
    if (result != CBProgram::kCompiled && result != CBProgram::kNoSource) return result;
  }
  return result;
}

void CKVPaintObjContainer::InvalidateChildScripts() {
  for (const auto& child : m_children) child->InvalidateScript();
}

bool CKVPaintObjContainer::IsAnyChildScriptActive() {
  for (const auto& child : m_children) {
    if (child->IsScriptActive()) return true;
  }
  return false;
}
