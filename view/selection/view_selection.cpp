// The click rule, the checks of Select, the ordering of the entries, the marked parts, the
// selected guides and Select Connected.
#include "view/selection/view_selection.h"

#include <algorithm>

#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/placed/guide.h"
#include "shell/base_view.h"
#include "view/selection/connected_walk.h"
#include "view/selection/selection_host.h"
#include "view/view_types.h"

namespace {

// The group a container stands for; null for the page.
CKVPlaceObject* GroupOfContainer(CKVMasterGroup* container) {
  if (container == nullptr) return nullptr;
  CKVGroup* group = container->AsGroup();
  return group != nullptr ? static_cast<CKVPlaceObject*>(group) : nullptr;
}

// The group that holds the object directly, null when its parent is no group.
CKVGroup* ParentGroupOf(CKVPlaceObject* object) {
  CKVObject* parent = object != nullptr ? object->GetParent() : nullptr;
  return parent != nullptr ? parent->AsGroup() : nullptr;
}

// The owner of a text block, as a placed object.
CKVPlaceObject* TextOwnerOf(CKVPlaceObject* text) {
  CKVObject* owner = text->GetParent();
  return owner != nullptr ? owner->AsPlaceObject() : nullptr;
}

}  // namespace

bool CKVViewSelection::IsOnShownPage(CKVPlaceObject* object) const {
  CKVMasterGroup* shown = m_host.GetShownContainer();
  // The shown container may be a group instead of a page; then only what that group holds counts.
  return object != nullptr && shown != nullptr && shown->FindMemberHolding(object) != nullptr;
}

CKVMasterGroup* CKVViewSelection::TopContainerOf(CKVPlaceObject* object) const {
  CKVMasterGroup* shown = m_host.GetShownContainer();
  if (object == nullptr || shown == nullptr) return nullptr;
  // When the object lies directly in the shown container, the result is that container itself,
  // which ToggleSelection tests for; for a deeper object it is the outermost group around it.
  return shown->FindMemberHolding(object);
}

CKVMasterGroup* CKVViewSelection::StepInwards(CKVMasterGroup* container, CKVPlaceObject* object) const {
  if (container == nullptr) return nullptr;
  CKVMasterGroup* next = container->FindMemberHolding(object);
  // A container that names itself holds the object directly, so there is no group left to enter
  // and the answer is null. For a shape in G2 in G1, stepping from G1 gives G2, and from G2 null.
  return next == container ? nullptr : next;
}

void CKVViewSelection::InvalidateWithFeedback(CKVPlaceObject* object) {
  if (object == nullptr) return;
  m_host.InvalidateObjectArea(*object, true);
}

void CKVViewSelection::InvalidateEnclosingGroups(CKVPlaceObject* object) {
  for (CKVGroup* group = ParentGroupOf(object); group != nullptr;
       group = ParentGroupOf(static_cast<CKVPlaceObject*>(group))) {
    m_host.InvalidateObjectArea(*static_cast<CKVPlaceObject*>(group), false);
  }
}

// The pointer leads into m_entries and may go stale as soon as an entry is added or removed.
KVSelectionEntry* CKVViewSelection::FindSelectionEntry(CKVPlaceObject* object) {
  for (KVSelectionEntry& entry : m_entries) {
    if (entry.object == object) return &entry;
  }
  return nullptr;
}

CKVPlaceObject* CKVViewSelection::GetPrimarySelected() const {
  // The primary object is simply the first entry, so code that reorders the list or erases its
  // front changes which object is primary.
  return m_entries.empty() ? nullptr : m_entries.front().object;
}

bool CKVViewSelection::IsObjectSelected(CKVPlaceObject* object) {
  // A text block counts as selected while the object that owns it is.
  for (int depth = 0; object != nullptr && depth < 64; ++depth) {
    if (FindSelectionEntry(object) != nullptr) return true;
    if (!object->IsKindOf(kKindText)) return false;
    // Only a text block climbs to its owner; a member of a selected group is not selected by this
    // test. The depth limit of 64 ends the climb if owners ever form a ring.
    object = TextOwnerOf(object);
  }
  return false;
}

bool CKVViewSelection::HasSelectedAncestor(CKVPlaceObject* object) {
  return FindSelectedAncestor(object) != nullptr;
}

CKVMasterGroup* CKVViewSelection::FindSelectedAncestor(CKVPlaceObject* object) {
  // Starts at the parent, so a selected object is not its own ancestor; the nearest selected group
  // wins.
  for (CKVGroup* group = ParentGroupOf(object); group != nullptr;
       group = ParentGroupOf(static_cast<CKVPlaceObject*>(group))) {
    if (FindSelectionEntry(group) != nullptr) return group;
  }
  return nullptr;
}

bool CKVViewSelection::GroupHoldsSelected(CKVPlaceObject* object) {
  if (object == nullptr || !object->IsKindOf(kKindGroup)) return false;
  CKVGroup* group = object->AsGroup();
  if (group == nullptr) return false;
  for (const KVSelectionEntry& entry : m_entries) {
    if (entry.object != object && group->ContainsObjectDeep(entry.object)) return true;
  }
  return false;
}

bool CKVViewSelection::IsInSelectedObject(CKVPlaceObject* object) {
  if (FindSelectionEntry(object) != nullptr) return true;
  for (const KVSelectionEntry& entry : m_entries) {
    CKVGroup* group = entry.object->AsGroup();
    if (group != nullptr && group->ContainsObjectDeep(object)) return true;
  }
  return false;
}

// Finds the group a click on the object should select; null means the object itself. Groups are
// entered from the outside as long as they hold something selected. For a shape in G2 in G1,
// neither with kSelectGroupOnly: with nothing selected the answer is G1, with G1 selected it is
// G2, with G2 selected it is null.
CKVMasterGroup* CKVViewSelection::SelectableContainer(CKVPlaceObject* object) {
  CKVMasterGroup* container = TopContainerOf(object);
  auto holdsSelected = [this](CKVMasterGroup* c) {
    for (const KVSelectionEntry& entry : m_entries) {
      if (c->ContainsObjectDeep(entry.object)) return true;
    }
    return false;
  };
  while (container != nullptr && GroupOfContainer(container) != nullptr &&
         holdsSelected(container)) {
    container = StepInwards(container, object);
  }
  CKVPlaceObject* group = GroupOfContainer(container);
  if (group == nullptr) return nullptr;
  if (FindSelectionEntry(group) == nullptr) return container;
  // A group with kSelectGroupOnly is not entered: it is returned although it is selected already,
  // and ToggleSelection compares it with the selected ancestor.
  if ((container->AsGroup()->GetGroupFlags() & CKVGroup::kSelectGroupOnly) != 0) return container;
  return StepInwards(container, object);
}

// Repeated plain clicks on a shape in G2 in G1, neither group with kSelectGroupOnly, select G1,
// then G2, then the shape, then G1 again. With Shift a click adds or removes and leaves the other
// entries alone, unless clearFirst is set for a direct member of the shown container.
void CKVViewSelection::ToggleSelection(CKVPlaceObject* object, bool clearFirst) {
  CKVMasterGroup* top = TopContainerOf(object);
  if (top == nullptr) return;
  // A gesture reads the keys held at its press, as its events carry them.
  const int modifiers = m_host.GetGestureModifiers();
  const bool topIsPage = top == m_host.GetShownContainer();
  if ((modifiers & kModifierShift) != 0) {
    if (FindSelectionEntry(object) != nullptr) {
      Deselect(object);
      // In tracking mode 3 with Ctrl the object is put back at once; it is then the last entry and
      // has lost its marks.
      if (m_host.GetTrackingMode() == 3 && (modifiers & kModifierCtrl) != 0) AddSelectionEntry(object);
    } else if (topIsPage) {
      if (clearFirst) ClearSelection();
      AddSelectionEntry(object);
    } else if (CKVMasterGroup* ancestor = FindSelectedAncestor(object)) {
      CKVPlaceObject* inner = GroupOfContainer(SelectableContainer(object));
      if (inner == nullptr) inner = object;
      CKVPlaceObject* ancestorGroup = GroupOfContainer(ancestor);
      // Equal when the selected ancestor may not be entered; Shift then removes it as a whole.
      if (ancestorGroup == inner) {
        Deselect(inner);
      } else {
        ReplaceSelectedObject(ancestorGroup, inner);
      }
    } else {
      CKVPlaceObject* group = GroupOfContainer(SelectableContainer(object));
      AddSelectionEntry(group != nullptr ? group : object);
    }
    return;
  }
  if (FindSelectionEntry(object) != nullptr) {
    // A click on a selected object does not clear the rest: another entry is made primary, and the
    // primary itself, if inside a group, gives way to its outermost group.
    if (object != GetPrimarySelected()) {
      MakePrimary(object);
    } else if (!topIsPage) {
      SelectGroupInsteadOf(object, top);
    }
    return;
  }
  if (topIsPage) {
    if (clearFirst) ClearSelection();
    AddSelectionEntry(object);
    return;
  }
  // Worked out before ClearSelection, because SelectableContainer depends on what is selected. For
  // a direct member of G1 with a sibling selected, the click picks the member itself; after
  // clearing it would pick G1.
  CKVPlaceObject* inner = GroupOfContainer(SelectableContainer(object));
  if (inner == nullptr) inner = object;
  CKVMasterGroup* ancestor = FindSelectedAncestor(object);
  if (ancestor != nullptr) {
    CKVPlaceObject* ancestorGroup = GroupOfContainer(ancestor);
    if (ancestorGroup == GetPrimarySelected()) {
      ReplaceSelectedObject(ancestorGroup, inner);  // one level deeper
    } else {
      // A selected ancestor that is not primary first becomes primary; only the next click goes
      // deeper.
      MakePrimary(ancestorGroup);
    }
    return;
  }
  if (clearFirst) ClearSelection();
  AddSelectionEntry(inner);
}

bool CKVViewSelection::Select(CKVPlaceObject* object) {
  if (object == nullptr || FindSelectionEntry(object) != nullptr) return false;
  // Keeps a group and something inside it from being selected together, whichever of the two comes
  // first.
  if (GroupHoldsSelected(object) || HasSelectedAncestor(object)) return false;
  if (CKVPaint* paint = object->AsPaint()) {
    if (paint->IsOnLockedLayer() || !paint->IsOnVisibleLayer()) return false;
  }
  AddSelectionEntry(object);
  // AddSelectionEntry reports nothing and refuses objects outside the shown container, so the list
  // is asked.
  return FindSelectionEntry(object) != nullptr;
}

void CKVViewSelection::AddSelectionEntry(CKVPlaceObject* object) {
  if (!IsOnShownPage(object)) return;
  InvalidateEnclosingGroups(object);
  InvalidateWithFeedback(object);
  KVSelectionEntry entry;
  entry.object = object;
  m_entries.push_back(std::move(entry));
  // Reaching the limit takes the handles off every selected object, not only this one.
  if (m_entries.size() == kMaxSelectionWithHandles) {
    for (KVSelectionEntry& e : m_entries) InvalidateWithFeedback(e.object);
  }
  // 1 means a walk is due, 2 that it is running; objects added during the walk find 2 and start no
  // walk of their own.
  if (m_selectConnected == 1) {
    // The walk adds the rest itself, without coming back here.
    m_selectConnected = 2;
    FollowConnections(object);
    m_selectConnected = 1;
  }
}

bool CKVViewSelection::Deselect(CKVPlaceObject* object) {
  m_host.ForgetDuplicateOffset();
  // Ending the edit may update the views; it comes before the entry is looked up.
  if (CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr;
      paint != nullptr && m_host.GetEditedText() != nullptr && FindSelectionEntry(object) != nullptr &&
      paint->FindTextBlock() == m_host.GetEditedText()) {
    m_host.FinishTextEdit();
  }
  auto it = std::find_if(m_entries.begin(), m_entries.end(),
                         [object](const KVSelectionEntry& e) { return e.object == object; });
  if (it == m_entries.end()) return false;
  InvalidateEnclosingGroups(object);
  InvalidateWithFeedback(object);
  // The next entry becomes the primary object, whose feedback differs.
  if (it == m_entries.begin() && m_entries.size() > 1) {
    InvalidateWithFeedback(m_entries[1].object);
  }
  // Dropping below the limit gives every remaining object its handles back.
  if (m_entries.size() == kMaxSelectionWithHandles) {
    // Compared before the erase: at the limit now means one below it afterwards.
    for (KVSelectionEntry& e : m_entries) InvalidateWithFeedback(e.object);
  }
  m_entries.erase(it);
  return true;
}

bool CKVViewSelection::ClearSelection() {
  // The edited text always belongs to a selected object.
  if (!m_entries.empty()) m_host.FinishTextEdit();
  for (KVSelectionEntry& entry : m_entries) {
    InvalidateEnclosingGroups(entry.object);
    InvalidateWithFeedback(entry.object);
  }
  // Counts objects only; guides that ClearGuideSelection drops do not make the answer true.
  const bool had = !m_entries.empty();
  m_entries.clear();
  ClearGuideSelection();
  return had;
}

bool CKVViewSelection::SelectAllObjects() {
  m_host.ForgetDuplicateOffset();
  CKVMasterGroup* shown = m_host.GetShownContainer();
  if (shown == nullptr || shown->GetPaintCount() == 0) return false;
  bool result = false;
  for (int32_t i = 0; i < shown->GetPaintCount(); ++i) {
    // Visits direct members only and adds to what is selected, so an existing primary object stays
    // primary; Select passes over objects it may not take.
    CKVPaint* paint = shown->GetPaintAt(i);
    result = Select(paint);
  }
  return result;
}

void CKVViewSelection::DeselectWithParts(CKVPlaceObject* object) {
  if (object == nullptr) return;
  CKVGroup* group = object->AsGroup();
  // The search starts afresh after each erase, which invalidates the iterator, and ends when
  // neither the object nor anything inside it is left.
  for (;;) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const KVSelectionEntry& e) {
      return e.object == object || (group != nullptr && group->ContainsObjectDeep(e.object));
    });
    if (it == m_entries.end()) return;
    InvalidateEnclosingGroups(it->object);
    InvalidateWithFeedback(it->object);
    m_entries.erase(it);
  }
}

void CKVViewSelection::MakePrimary(CKVPlaceObject* object) {
  if (m_entries.size() < 2 || object == GetPrimarySelected()) return;
  auto it = std::find_if(m_entries.begin(), m_entries.end(),
                         [object](const KVSelectionEntry& e) { return e.object == object; });
  if (it == m_entries.end()) return;
  InvalidateWithFeedback(object);
  InvalidateWithFeedback(GetPrimarySelected());
  // Moves the one entry to the front and shifts those before it back by one: [A, B, C, D] with C
  // becomes [C, A, B, D].
  std::rotate(m_entries.begin(), it, it + 1);
}

void CKVViewSelection::ReplaceSelectedObject(CKVPlaceObject* oldObject, CKVPlaceObject* newObject) {
  if (oldObject == nullptr || newObject == nullptr) return;
  KVSelectionEntry* entry = FindSelectionEntry(oldObject);
  if (entry == nullptr) return;
  InvalidateEnclosingGroups(oldObject);
  InvalidateEnclosingGroups(newObject);
  entry->object = newObject;
  // Marks name parts of the old object, so they cannot go over to the new one. The entry itself
  // keeps its place in the list.
  entry->marks.clear();
  InvalidateWithFeedback(oldObject);
  InvalidateWithFeedback(newObject);
}

void CKVViewSelection::SelectGroupInsteadOf(CKVPlaceObject* object, CKVMasterGroup* container) {
  CKVPlaceObject* group = GroupOfContainer(container);
  if (group == nullptr) return;
  bool primaryGone = false;
  // Collected first, because Deselect erases from m_entries, which must not happen while the loop
  // runs over it.
  std::vector<CKVPlaceObject*> inside;
  for (const KVSelectionEntry& entry : m_entries) {
    if (entry.object != object && container->ContainsObjectDeep(entry.object)) {
      inside.push_back(entry.object);
    }
  }
  for (CKVPlaceObject* other : inside) {
    if (other == GetPrimarySelected()) primaryGone = true;
    Deselect(other);
  }
  ReplaceSelectedObject(object, group);
  // With entries [B, X, A], where A is the object and B lies in the same group G, B goes as
  // primary, A is replaced to give [X, G], and this turns it into [G, X].
  if (primaryGone) MakePrimary(group);
}

CKVPaint* CKVViewSelection::GetSelectedObject(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(m_entries.size())) return nullptr;
  // Null also for an entry that is no drawable, so null does not mark the end of the list.
  return m_entries[static_cast<size_t>(index)].object->AsPaint();
}

int32_t CKVViewSelection::GetSelectedObjectId(int32_t index) const {
  CKVPaint* paint = GetSelectedObject(index);
  return paint != nullptr ? paint->GetId() : 0;
}

CKVPlaceObject* CKVViewSelection::FindPlacedById(int32_t id) const {
  CKVDocument* document = m_host.GetDocument();
  CKVCommonObj* found = document != nullptr ? document->FindObjectById(id) : nullptr;
  return found != nullptr ? found->AsPlaceObject() : nullptr;
}

bool CKVViewSelection::SelectById(int32_t id) {
  CKVPlaceObject* object = FindPlacedById(id);
  if (object == nullptr) return false;
  const bool result = Select(object);
  // Select only adds to the dirty area; the repaint here shows the result at once. DeselectById,
  // SelectAll and DeselectAll end the same way.
  m_host.UpdateDirtyArea();
  return result;
}

bool CKVViewSelection::DeselectById(int32_t id) {
  CKVPlaceObject* object = FindPlacedById(id);
  if (object == nullptr) return false;
  const bool result = Deselect(object);
  m_host.UpdateDirtyArea();
  return result;
}

bool CKVViewSelection::SelectAll() {
  const bool result = SelectAllObjects();
  m_host.UpdateDirtyArea();
  return result;
}

bool CKVViewSelection::DeselectAll() {
  const bool result = ClearSelection();
  m_host.UpdateDirtyArea();
  return result;
}

void CKVViewSelection::SelectInArea(KV_DQUAD area, bool toggle) {
  CKVMasterGroup* page = m_host.GetShownContainer();
  if (page == nullptr) return;
  area.Canonicalize();
  // Read before the clearing: without toggle, a primary object that the area still hits is taken
  // first and stays primary. One inside a group is dropped here, as only direct members are
  // tested.
  CKVPlaceObject* kept = GetPrimarySelected();
  if (kept != nullptr && TopContainerOf(kept) != page) {
    kept = nullptr;
  }
  if (!toggle) ClearSelection();
  auto take = [&](CKVPlaceObject* object) {
    if (object == nullptr || object->HitTest(area) == nullptr) return;
    if (toggle && FindSelectionEntry(object) != nullptr) {
      Deselect(object);
    } else if (FindSelectionEntry(object) == nullptr) {
      if (CKVPaint* paint = object->AsPaint()) {
        if (!paint->IsOnVisibleLayer() || paint->IsOnLockedLayer()) return;
      }
      AddSelectionEntry(object);
    }
  };
  take(kept);
  for (int32_t i = 0; i < page->GetPaintCount(); ++i) {
    CKVPaint* paint = page->GetPaintAt(i);
    // The kept object was already offered above; with toggle a second take would undo the first.
    if (paint != kept) take(paint);
  }
  for (const auto& service : page->ServiceObjects()) {
    CKVPlaceObject* object = service->AsPlaceObject();
    if (object != kept) take(object);
  }
}

// A selection never spans pages, and the other windows must not keep marks of the page left.
void CKVViewSelection::ClearSelectionInDocumentViews() {
  ClearSelection();
  m_host.ClearSelectionInOtherViews();
}

// ---- marked parts ----

bool CKVViewSelection::AddPartMark(KVSelectionEntry& entry, const KVPartMark& mark) {
  // Marks that the new one replaces go first. The answer is always true, so a false from
  // AddPartMarkFor means the object is not selected.
  DropReplacedMarks(entry.marks, mark);
  entry.marks.push_back(mark);
  InvalidateWithFeedback(entry.object);
  return true;
}

bool CKVViewSelection::AddPartMarkFor(CKVPlaceObject* object, const KVPartMark& mark) {
  KVSelectionEntry* entry = FindSelectionEntry(object);
  return entry != nullptr && AddPartMark(*entry, mark);
}

bool CKVViewSelection::RemovePartMark(KVSelectionEntry& entry, const KVPartMark& mark) {
  auto it = std::find_if(entry.marks.begin(), entry.marks.end(),
                         [&mark](const KVPartMark& m) { return PartMarksMatch(m, mark); });
  if (it == entry.marks.end()) return false;
  entry.marks.erase(it);
  InvalidateWithFeedback(entry.object);
  return true;
}

bool CKVViewSelection::RemovePartMarkFor(CKVPlaceObject* object, const KVPartMark& mark) {
  KVSelectionEntry* entry = FindSelectionEntry(object);
  return entry != nullptr && RemovePartMark(*entry, mark);
}

bool CKVViewSelection::HasPartMark(const KVSelectionEntry& entry, const KVPartMark& mark) const {
  return std::any_of(entry.marks.begin(), entry.marks.end(),
                     [&mark](const KVPartMark& m) { return PartMarksMatch(m, mark); });
}

bool CKVViewSelection::HasPartMarkFor(CKVPlaceObject* object, const KVPartMark& mark) {
  KVSelectionEntry* entry = FindSelectionEntry(object);
  return entry != nullptr && HasPartMark(*entry, mark);
}

void CKVViewSelection::ClearPartMarks(bool invalidate) {
  for (KVSelectionEntry& entry : m_entries) {
    if (invalidate && !entry.marks.empty()) InvalidateWithFeedback(entry.object);
    entry.marks.clear();
  }
}

void CKVViewSelection::ShiftPartMarks(CKVPlaceObject* object, int32_t kind, int32_t index) {
  KVSelectionEntry* entry = FindSelectionEntry(object);
  if (entry == nullptr) return;
  for (KVPartMark& mark : entry->marks) {
    // Closes the gap at index: with index 2, marks 1, 3 and 5 become 1, 2 and 4. A mark on index
    // itself and marks of other kinds stay as they are.
    if (mark.kind == kind && mark.a > index) --mark.a;
  }
}

// ---- guides ----

std::vector<CKVGuide*> CKVViewSelection::GetSelectedGuides() const {
  const CKVPage* page = m_host.GetShownPage();
  return page != nullptr ? m_guides.Guides(*page) : std::vector<CKVGuide*>{};
}

bool CKVViewSelection::IsGuideSelected(const CKVGuide* guide) const {
  const CKVPage* page = m_host.GetShownPage();
  return guide != nullptr && page != nullptr && m_guides.Contains(*page, *guide);
}

void CKVViewSelection::SelectGuide(CKVGuide* guide, bool clearFirst) {
  CKVPage* page = m_host.GetShownPage();
  if (guide == nullptr || page == nullptr) return;
  // Clears objects and guides alike; without clearFirst the guide joins both.
  if (clearFirst) ClearSelection();
  if (m_guides.Add(*page, *guide)) InvalidateGuides();
}

bool CKVViewSelection::ClearGuideSelection() {
  // Also reached from each ClearSelection, so an empty guide list must not cause a full redraw.
  if (!m_guides.Clear()) return false;
  InvalidateGuides();
  return true;
}

void CKVViewSelection::InvalidateGuides() { m_host.InvalidateClientArea(); }

// ---- Select Connected ----
void CKVViewSelection::SelectConnected() {
  CKVPlaceObject* first = GetPrimarySelected();
  if (first == nullptr || !first->IsKindOf(kKindPaint)) return;
  // The starting object was read above, since this empties the list; it is then added first and so
  // stays primary.
  ClearSelection();
  m_selectConnected = 1;
  AddSelectionEntry(first);
  m_selectConnected = 0;
  m_host.UpdateDirtyArea();
}

void CKVViewSelection::FollowConnections(CKVPlaceObject* start) {
  CKVDocument* document = m_host.GetDocument();
  if (document == nullptr) return;
  // IsObjectSelected sees each shape as soon as it is added, so a ring such as A to B to A ends
  // when it comes back to A.
  WalkConnectedShapes(
      *document, *start, [this](CKVPlaceObject* object) { return IsObjectSelected(object); },
      [this](CKVPlaceObject* object) {
        // An object the shown page does not hold is not taken.
        const size_t before = m_entries.size();
        AddSelectionEntry(object);
        return m_entries.size() != before;
      });
}
