// The selection of the drawing view: the click rule, the checks of Select, the ordering of the
// entries and the marked parts. No operation here paints: each adds the areas involved to the
// transform's dirty area and the caller repaints once.
#include <algorithm>

#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "view/kalven_view.h"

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

bool CKalvenView::IsOnShownPage(CKVPlaceObject* object) const {
  return object != nullptr && m_page != nullptr && m_page->FindMemberHolding(object) != nullptr;
}

// Gives the page itself when the object lies directly on it, otherwise the group on the page that
// holds the object at some depth. Null means the object is not on the shown page.
CKVMasterGroup* CKalvenView::TopContainerOf(CKVPlaceObject* object) const {
  if (object == nullptr || m_page == nullptr) return nullptr;
  return m_page->FindMemberHolding(object);
}

// One level down from container towards the object. FindMemberHolding answers with the container
// itself once the object is its direct member; that becomes null here, which ends the walks that
// call this.
CKVMasterGroup* CKalvenView::StepInwards(CKVMasterGroup* container,
                                         CKVPlaceObject* object) const {
  if (container == nullptr) return nullptr;
  CKVMasterGroup* next = container->FindMemberHolding(object);
  return next == container ? nullptr : next;
}

void CKalvenView::InvalidateWithFeedback(CKVPlaceObject* object) {
  if (object == nullptr) return;
  object->AddToUpdateArea(m_tool, true);
}

// Starts at the object's parent and climbs until a parent is no group, so the object's own area is
// not added; callers pair this with InvalidateWithFeedback.
void CKalvenView::InvalidateEnclosingGroups(CKVPlaceObject* object) {
  for (CKVGroup* group = ParentGroupOf(object); group != nullptr;
       group = ParentGroupOf(static_cast<CKVPlaceObject*>(group))) {
    static_cast<CKVPlaceObject*>(group)->AddToUpdateArea(m_tool, false);
  }
}

void CKalvenView::ResetDuplicateOffset() {
  m_duplicateOffset = {33.0, 33.0};
  m_duplicateOffsetValid = 0;
  m_lastDuplicated = nullptr;
}

// The pointer leads into m_selection, so it holds only until an entry is added, erased or moved.
KVSelectionEntry* CKalvenView::FindSelectionEntry(CKVPlaceObject* object) {
  for (KVSelectionEntry& entry : m_selection) {
    if (entry.object == object) return &entry;
  }
  return nullptr;
}

// The primary object is simply the first entry; the order of m_selection therefore carries meaning
// and has to be kept by whatever edits it.
CKVPlaceObject* CKalvenView::GetPrimarySelected() const {
  return m_selection.empty() ? nullptr : m_selection.front().object;
}

bool CKalvenView::IsObjectSelected(CKVPlaceObject* object) {
  // A text block counts as selected while the object that owns it is.
  for (int depth = 0; object != nullptr && depth < 64; ++depth) {
    if (FindSelectionEntry(object) != nullptr) return true;
    if (!object->IsKindOf(kKindText)) return false;
    object = TextOwnerOf(object);
  }
  return false;
}

bool CKalvenView::HasSelectedAncestor(CKVPlaceObject* object) {
  return FindSelectedAncestor(object) != nullptr;
}

CKVMasterGroup* CKalvenView::FindSelectedAncestor(CKVPlaceObject* object) {
  for (CKVGroup* group = ParentGroupOf(object); group != nullptr;
       group = ParentGroupOf(static_cast<CKVPlaceObject*>(group))) {
    if (FindSelectionEntry(group) != nullptr) return group;
  }
  return nullptr;
}

// Together with HasSelectedAncestor this lets Select keep a group and something inside it from
// being selected at the same time.
bool CKalvenView::GroupHoldsSelected(CKVPlaceObject* object) {
  if (object == nullptr || !object->IsKindOf(kKindGroup)) return false;
  CKVGroup* group = object->AsGroup();
  if (group == nullptr) return false;
  for (const KVSelectionEntry& entry : m_selection) {
    if (entry.object != object && group->ContainsObjectDeep(entry.object)) return true;
  }
  return false;
}

bool CKalvenView::IsInSelectedObject(CKVPlaceObject* object) {
  if (FindSelectionEntry(object) != nullptr) return true;
  for (const KVSelectionEntry& entry : m_selection) {
    CKVGroup* group = entry.object->AsGroup();
    if (group != nullptr && group->ContainsObjectDeep(object)) return true;
  }
  return false;
}

// Finds the container a click on the object should select, given what is selected already. Null
// means the object itself. For a shape in G2, itself in G1 on the page: with nothing selected the
// answer is G1, with G1 selected it is G2, and with G2 selected it is null.
CKVMasterGroup* CKalvenView::SelectableContainer(CKVPlaceObject* object) {
  CKVMasterGroup* container = TopContainerOf(object);
  auto holdsSelected = [this](CKVMasterGroup* c) {
    for (const KVSelectionEntry& entry : m_selection) {
      if (c->ContainsObjectDeep(entry.object)) return true;
    }
    return false;
  };
  // Groups that already hold a selected object are passed by, since choosing one would select a
  // group along with its own part.
  while (container != nullptr && GroupOfContainer(container) != nullptr &&
         holdsSelected(container)) {
    container = StepInwards(container, object);
  }
  CKVPlaceObject* group = GroupOfContainer(container);
  if (group == nullptr) return nullptr;
  if (FindSelectionEntry(group) == nullptr) return container;
  // A selected group with this flag does not open up to further clicks, so the group is returned
  // again instead of its next level.
  if ((container->AsGroup()->GetGroupFlags() & CKVGroup::kSelectGroupOnly) != 0) return container;
  return StepInwards(container, object);
}

// The click rule. Without Shift, repeated clicks on a shape in G2 inside G1 select G1, then G2,
// then the shape, and then G1 again through SelectGroupInsteadOf. With Shift, objects are added or
// taken out. Nothing happens for an object off the shown page. Locked or hidden layers are not
// tested here, unlike in Select.
void CKalvenView::ToggleSelection(CKVPlaceObject* object, bool clearFirst) {
  CKVMasterGroup* top = TopContainerOf(object);
  if (top == nullptr) return;
  // A gesture reads the keys held at its press, as its events carry them.
  const int modifiers = m_captured ? m_pressModifiers : GetModifierFlags();
  const bool topIsPage = top == static_cast<CKVMasterGroup*>(m_page);
  if ((modifiers & kModifierShift) != 0) {
    if (FindSelectionEntry(object) != nullptr) {
      Deselect(object);
      // Removing and adding again keeps the object selected but puts it at the end of the list
      // with no marks.
      if (m_trackingMode == 3 && (modifiers & kModifierCtrl) != 0) AddSelectionEntry(object);
    } else if (topIsPage) {
      if (clearFirst) ClearSelection();
      AddSelectionEntry(object);
    } else if (CKVMasterGroup* ancestor = FindSelectedAncestor(object)) {
      CKVPlaceObject* inner = GroupOfContainer(SelectableContainer(object));
      if (inner == nullptr) inner = object;
      CKVPlaceObject* ancestorGroup = GroupOfContainer(ancestor);
      // Both are the same when the selected group admits no deeper selection; Shift then deselects
      // the group. Otherwise the selection moves one level inwards.
      if (ancestorGroup == inner) {
        Deselect(inner);
      } else {
        ReplaceSelectedObject(ancestorGroup, inner);
      }
    } else {
      // The outermost group without a selected part is added. If a shape of G1 is selected and the
      // click hits a shape in G2 inside G1, G2 is added and not G1.
      CKVPlaceObject* group = GroupOfContainer(SelectableContainer(object));
      AddSelectionEntry(group != nullptr ? group : object);
    }
    return;
  }
  if (FindSelectionEntry(object) != nullptr) {
    // A click on a selected object that is not primary only makes it primary; it takes another
    // click to go on to its group.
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
  // Worked out before the selection is cleared, because the answer depends on it. With A selected
  // inside G1, a click on its sibling B steps past G1 and gives B; after clearing, it would give
  // G1.
  CKVPlaceObject* inner = GroupOfContainer(SelectableContainer(object));
  if (inner == nullptr) inner = object;
  CKVMasterGroup* ancestor = FindSelectedAncestor(object);
  if (ancestor != nullptr) {
    CKVPlaceObject* ancestorGroup = GroupOfContainer(ancestor);
    // Only the primary group is opened. Another selected group first becomes primary, and the next
    // click goes deeper.
    if (ancestorGroup == GetPrimarySelected()) {
      ReplaceSelectedObject(ancestorGroup, inner);  // one level deeper
    } else {
      MakePrimary(ancestorGroup);
    }
    return;
  }
  if (clearFirst) ClearSelection();
  AddSelectionEntry(inner);
}

// The checked way to add an object: it refuses one already selected, a group with a selected part,
// a part of a selected group, and a paint on a locked or hidden layer.
bool CKalvenView::Select(CKVPlaceObject* object) {
  if (object == nullptr || FindSelectionEntry(object) != nullptr) return false;
  if (GroupHoldsSelected(object) || HasSelectedAncestor(object)) return false;
  if (CKVPaint* paint = object->AsPaint()) {
    if (paint->IsOnLockedLayer() || !paint->IsOnVisibleLayer()) return false;
  }
  AddSelectionEntry(object);
  // AddSelectionEntry silently ignores objects off the shown page, so success is read from the
  // list.
  return FindSelectionEntry(object) != nullptr;
}

// Appends without testing for duplicates, layers or selected relatives; callers must have done so.
// The new entry becomes primary only if the list was empty.
void CKalvenView::AddSelectionEntry(CKVPlaceObject* object) {
  if (!IsOnShownPage(object)) return;
  InvalidateEnclosingGroups(object);
  InvalidateWithFeedback(object);
  KVSelectionEntry entry;
  entry.object = object;
  m_selection.push_back(std::move(entry));
  // Reaching the limit takes the handles off every selected object, not only this one.
  if (m_selection.size() == kMaxSelectionWithHandles) {
    for (KVSelectionEntry& e : m_selection) InvalidateWithFeedback(e.object);
  }
  // Only 1 starts a walk. The value 2 marks one in progress, so entries added during it start no
  // second walk.
  if (m_selectConnected == 1) {
    // The walk adds the rest itself, without coming back here.
    m_selectConnected = 2;
    FollowConnections(object);
    m_selectConnected = 1;
  }
}

// Removes exactly this object's entry and returns false if it has none. The duplicate offset is
// reset in either case.
bool CKalvenView::Deselect(CKVPlaceObject* object) {
  ResetDuplicateOffset();
  // Ending the edit may update the views; it comes before the entry is looked up.
  if (CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr;
      paint != nullptr && m_textEditor.IsEditing() && FindSelectionEntry(object) != nullptr &&
      paint->FindTextBlock() == m_textEditor.GetEditedText()) {
    m_textEditor.FinishTextEdit();
  }
  auto it = std::find_if(m_selection.begin(), m_selection.end(),
                         [object](const KVSelectionEntry& e) { return e.object == object; });
  if (it == m_selection.end()) return false;
  InvalidateEnclosingGroups(object);
  InvalidateWithFeedback(object);
  // The next entry becomes the primary object, whose feedback differs.
  if (it == m_selection.begin() && m_selection.size() > 1) {
    InvalidateWithFeedback(m_selection[1].object);
  }
  // Dropping below the limit gives every remaining object its handles back.
  if (m_selection.size() == kMaxSelectionWithHandles) {
    for (KVSelectionEntry& e : m_selection) InvalidateWithFeedback(e.object);
  }
  // Erased last, as the size test above counts this entry too. It mirrors AddSelectionEntry, which
  // tests after its push, so both react to the same step across the limit.
  m_selection.erase(it);
  return true;
}

// Empties the objects and the guides, but the result speaks for the objects alone: with only
// guides selected it is false.
bool CKalvenView::ClearSelection() {
  // The edited text always belongs to a selected object.
  if (!m_selection.empty()) m_textEditor.FinishTextEdit();
  for (KVSelectionEntry& entry : m_selection) {
    InvalidateEnclosingGroups(entry.object);
    InvalidateWithFeedback(entry.object);
  }
  const bool had = !m_selection.empty();
  m_selection.clear();
  ClearGuideSelection();
  return had;
}

bool CKalvenView::SelectAllObjects() {
  ResetDuplicateOffset();
  if (m_page == nullptr || m_page->GetPaintCount() == 0) return false;
  bool result = false;
  // Each paint goes through Select, so locked and hidden ones are left out. Earlier entries are
  // not cleared, and the primary object stays first.
  for (int32_t i = 0; i < m_page->GetPaintCount(); ++i) {
    CKVPaint* paint = m_page->GetPaintAt(i);
    result = Select(paint);
  }
  return result;
}

// Removes the entry of the object and those of everything inside it; the object itself need not be
// selected.
void CKalvenView::DeselectWithParts(CKVPlaceObject* object) {
  if (object == nullptr) return;
  CKVGroup* group = object->AsGroup();
  for (;;) {
    // Searched afresh each time round, because erase invalidates the iterator.
    auto it = std::find_if(m_selection.begin(), m_selection.end(), [&](const KVSelectionEntry& e) {
      return e.object == object || (group != nullptr && group->ContainsObjectDeep(e.object));
    });
    if (it == m_selection.end()) return;
    InvalidateEnclosingGroups(it->object);
    InvalidateWithFeedback(it->object);
    m_selection.erase(it);
  }
}

void CKalvenView::MakePrimary(CKVPlaceObject* object) {
  if (m_selection.size() < 2 || object == GetPrimarySelected()) return;
  auto it = std::find_if(m_selection.begin(), m_selection.end(),
                         [object](const KVSelectionEntry& e) { return e.object == object; });
  if (it == m_selection.end()) return;
  InvalidateWithFeedback(object);
  InvalidateWithFeedback(GetPrimarySelected());
  // Moves the entry with its marks to the front and keeps the order of the rest: making C primary
  // turns A, B, C, D into C, A, B, D.
  std::rotate(m_selection.begin(), it, it + 1);
}

// The entry is changed in place, so a primary object hands its position to the new one. No test is
// made whether newObject is selected already; the caller has to rule that out.
void CKalvenView::ReplaceSelectedObject(CKVPlaceObject* oldObject, CKVPlaceObject* newObject) {
  if (oldObject == nullptr || newObject == nullptr) return;
  KVSelectionEntry* entry = FindSelectionEntry(oldObject);
  if (entry == nullptr) return;
  InvalidateEnclosingGroups(oldObject);
  InvalidateEnclosingGroups(newObject);
  entry->object = newObject;
  // The marks name parts of the old object and mean nothing for the new one.
  entry->marks.clear();
  InvalidateWithFeedback(oldObject);
  InvalidateWithFeedback(newObject);
}

// Puts the group in place of the object and drops its other selected parts. With A, X, B selected,
// A and B in the group and B as the object, the list goes to X, B, then X, group, and last group,
// X, as the primary was inside.
void CKalvenView::SelectGroupInsteadOf(CKVPlaceObject* object, CKVMasterGroup* container) {
  CKVPlaceObject* group = GroupOfContainer(container);
  if (group == nullptr) return;
  bool primaryGone = false;
  // Collected first, because Deselect erases from the list this loop walks through.
  std::vector<CKVPlaceObject*> inside;
  for (const KVSelectionEntry& entry : m_selection) {
    if (entry.object != object && container->ContainsObjectDeep(entry.object)) {
      inside.push_back(entry.object);
    }
  }
  for (CKVPlaceObject* other : inside) {
    // Has to be asked before Deselect, after which another entry is primary.
    if (other == GetPrimarySelected()) primaryGone = true;
    Deselect(other);
  }
  ReplaceSelectedObject(object, group);
  if (primaryGone) MakePrimary(group);
}

// Null has two meanings: an index out of range, or an entry whose object is no paint.
// GetSelectedObjectId turns both into 0.
CKVPaint* CKalvenView::GetSelectedObject(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(m_selection.size())) return nullptr;
  return m_selection[static_cast<size_t>(index)].object->AsPaint();
}

int32_t CKalvenView::GetSelectedObjectId(int32_t index) const {
  CKVPaint* paint = GetSelectedObject(index);
  return paint != nullptr ? paint->GetId() : 0;
}

// Select's checks apply, so an object already selected gives false as well. Unlike Select, this
// also brings the dirty area up to date.
bool CKalvenView::SelectById(int32_t id) {
  if (m_document == nullptr) return false;
  CKVCommonObj* found = m_document->FindObjectById(id);
  CKVPlaceObject* object = found != nullptr ? found->AsPlaceObject() : nullptr;
  if (object == nullptr) return false;
  const bool result = Select(object);
  UpdateDirtyArea();
  return result;
}

bool CKalvenView::DeselectById(int32_t id) {
  if (m_document == nullptr) return false;
  CKVCommonObj* found = m_document->FindObjectById(id);
  CKVPlaceObject* object = found != nullptr ? found->AsPlaceObject() : nullptr;
  if (object == nullptr) return false;
  const bool result = Deselect(object);
  UpdateDirtyArea();
  return result;
}

bool CKalvenView::SelectAll() {
  const bool result = SelectAllObjects();
  UpdateDirtyArea();
  return result;
}

bool CKalvenView::DeselectAll() {
  const bool result = ClearSelection();
  UpdateDirtyArea();
  return result;
}

void CKalvenView::SelectAllAndRepaint() { SelectAll(); }
void CKalvenView::ClearSelectionAndRepaint() { DeselectAll(); }

// Selects what the rectangle hits on the shown page; with toggle, hit objects that are selected
// are deselected and the others added. Objects inside groups are not tried one by one.
void CKalvenView::SelectInRectangle(RECT deviceRect, bool toggle) {
  if (m_page == nullptr) return;
  KV_DQUAD area = m_tool.DeviceRectToModelQuad(deviceRect, true);
  area.Canonicalize();
  CKVPlaceObject* kept = GetPrimarySelected();
  // Only a primary object lying directly on the page can be kept, as the loops below offer nothing
  // deeper.
  if (kept != nullptr && TopContainerOf(kept) != static_cast<CKVMasterGroup*>(m_page)) {
    kept = nullptr;
  }
  if (!toggle) ClearSelection();
  auto take = [&](CKVPlaceObject* object) {
    if (object == nullptr || object->HitTest(area) == nullptr) return;
    if (toggle && FindSelectionEntry(object) != nullptr) {
      Deselect(object);
    } else if (FindSelectionEntry(object) == nullptr) {
      // The layer test guards adding only; with toggle, a selected object on a locked layer can
      // still be deselected.
      if (CKVPaint* paint = object->AsPaint()) {
        if (!paint->IsOnVisibleLayer() || paint->IsOnLockedLayer()) return;
      }
      AddSelectionEntry(object);
    }
  };
  // Taken first so that it stays primary when hit again: with B primary and A, B, C on the page,
  // the result is B, A, C. The loops skip it, since a second turn would undo its toggle.
  take(kept);
  for (int32_t i = 0; i < m_page->GetPaintCount(); ++i) {
    CKVPaint* paint = m_page->GetPaintAt(i);
    if (paint != kept) take(paint);
  }
  // A service object that is no placed object gives null here and is passed over by take.
  for (const auto& service : m_page->ServiceObjects()) {
    CKVPlaceObject* object = service->AsPlaceObject();
    if (object != kept) take(object);
  }
}

// ---- marked parts ----

bool CKalvenView::AddPartMark(KVSelectionEntry& entry, const KVPartMark& mark) {
  // Marks that the new one replaces go first, so the drop cannot touch the mark just added.
  DropReplacedMarks(entry.marks, mark);
  entry.marks.push_back(mark);
  InvalidateWithFeedback(entry.object);
  return true;
}

bool CKalvenView::AddPartMarkFor(CKVPlaceObject* object, const KVPartMark& mark) {
  KVSelectionEntry* entry = FindSelectionEntry(object);
  return entry != nullptr && AddPartMark(*entry, mark);
}

bool CKalvenView::RemovePartMark(KVSelectionEntry& entry, const KVPartMark& mark) {
  auto it = std::find_if(entry.marks.begin(), entry.marks.end(),
                         [&mark](const KVPartMark& m) { return PartMarksMatch(m, mark); });
  if (it == entry.marks.end()) return false;
  entry.marks.erase(it);
  InvalidateWithFeedback(entry.object);
  return true;
}

bool CKalvenView::RemovePartMarkFor(CKVPlaceObject* object, const KVPartMark& mark) {
  KVSelectionEntry* entry = FindSelectionEntry(object);
  return entry != nullptr && RemovePartMark(*entry, mark);
}

bool CKalvenView::HasPartMark(const KVSelectionEntry& entry, const KVPartMark& mark) const {
  return std::any_of(entry.marks.begin(), entry.marks.end(),
                     [&mark](const KVPartMark& m) { return PartMarksMatch(m, mark); });
}

bool CKalvenView::HasPartMarkFor(CKVPlaceObject* object, const KVPartMark& mark) {
  KVSelectionEntry* entry = FindSelectionEntry(object);
  return entry != nullptr && HasPartMark(*entry, mark);
}

// Removes the marks but leaves the objects selected. With invalidate false the caller has to see
// to the repaint itself.
void CKalvenView::ClearPartMarks(bool invalidate) {
  for (KVSelectionEntry& entry : m_selection) {
    if (invalidate && !entry.marks.empty()) InvalidateWithFeedback(entry.object);
    entry.marks.clear();
  }
}

// Renumbers the marks of one kind after the item at index has gone: with index 3, marks at 2, 3
// and 5 become 2, 3 and 4. A mark at index itself is not removed here.
void CKalvenView::ShiftPartMarks(CKVPlaceObject* object, int32_t kind, int32_t index) {
  KVSelectionEntry* entry = FindSelectionEntry(object);
  if (entry == nullptr) return;
  for (KVPartMark& mark : entry->marks) {
    if (mark.kind == kind && mark.a > index) --mark.a;
  }
}

// ---- guides ----
// Guides are no placed objects, so the view keeps them in a list of their own, by id, so that a
// guide taken away by an undo or a script simply drops out of it.

std::vector<CKVGuide*> CKalvenView::GetSelectedGuides() const {
  std::vector<CKVGuide*> guides;
  if (m_page == nullptr) return guides;
  for (int32_t id : m_selectedGuideIds) {
    for (const auto& service : m_page->ServiceObjects()) {
      // The kind is tested along with the id because the static_cast below relies on it.
      if (service->GetId() == id && service->IsKindOf(kKindGuide)) {
        guides.push_back(static_cast<CKVGuide*>(service.get()));
        break;
      }
    }
  }
  return guides;
}

bool CKalvenView::IsGuideSelected(const CKVGuide* guide) const {
  if (guide == nullptr) return false;
  for (CKVGuide* selected : GetSelectedGuides()) {
    if (selected == guide) return true;
  }
  return false;
}

void CKalvenView::SelectGuide(CKVGuide* guide, bool clearFirst) {
  if (guide == nullptr || m_page == nullptr) return;
  // Clearing also empties the guide list, so a guide that was selected is added anew below. It
  // comes before the IsSelectable test, so a guide that cannot be selected still clears the
  // selection.
  if (clearFirst) ClearSelection();
  if (IsGuideSelected(guide) || !guide->IsSelectable()) return;
  m_selectedGuideIds.push_back(guide->GetId());
  InvalidateGuides();
}

bool CKalvenView::ClearGuideSelection() {
  if (m_selectedGuideIds.empty()) return false;
  m_selectedGuideIds.clear();
  InvalidateGuides();
  return true;
}

void CKalvenView::InvalidateGuides() {
  // A guide runs across the whole window.
  m_tool.AddDirtyRect(GetClientRectDevice(), true);
}
