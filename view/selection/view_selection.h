// The drawing view's selection: the selected objects in selection order (the first is the primary
// object) with their marked parts, and the selected guides of the shown page. It applies the click
// rule through nested groups and the checks of Select. No operation paints: each adds the areas
// involved to the host's dirty area and the caller repaints once; only the members a script calls
// (by id, all at once, Select Connected) repaint themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/base/geometry/quad.h"
#include "model/document/view.h"
#include "view/selection/guide_selection.h"

class CKVGuide;
class CKVMasterGroup;
class CKVPaint;
class CKVPlaceObject;
class KVSelectionHost;

// With this many objects selected or more, only their outlines show, without handles.
inline constexpr size_t kMaxSelectionWithHandles = 21;

class CKVViewSelection {
 public:
  explicit CKVViewSelection(KVSelectionHost& host) : m_host(host) {}
  CKVViewSelection(const CKVViewSelection&) = delete;
  CKVViewSelection& operator=(const CKVViewSelection&) = delete;

  // ---- the entries, as a list ----
  std::vector<KVSelectionEntry>& Entries() { return m_entries; }
  const std::vector<KVSelectionEntry>& Entries() const { return m_entries; }
  auto begin() { return m_entries.begin(); }
  auto end() { return m_entries.end(); }
  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }
  size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  KVSelectionEntry& operator[](size_t index) { return m_entries[index]; }
  const KVSelectionEntry& operator[](size_t index) const { return m_entries[index]; }

  // ---- where an object stands ----
  bool IsOnShownPage(CKVPlaceObject* object) const;
  // The outermost container below the page holding the object: the page for a direct member,
  // null when the page does not hold it.
  CKVMasterGroup* TopContainerOf(CKVPlaceObject* object) const;

  // ---- questions ----
  KVSelectionEntry* FindSelectionEntry(CKVPlaceObject* object);
  CKVPlaceObject* GetPrimarySelected() const;
  // Selected itself, or a text block whose owner is.
  bool IsObjectSelected(CKVPlaceObject* object);
  bool HasSelectedAncestor(CKVPlaceObject* object);
  CKVMasterGroup* FindSelectedAncestor(CKVPlaceObject* object);
  // A group that holds a selected object other than itself.
  bool GroupHoldsSelected(CKVPlaceObject* object);
  // Selected, or inside a selected group.
  bool IsInSelectedObject(CKVPlaceObject* object);
  // The paint of entry i, or its id; null (0) when i is out of range.
  CKVPaint* GetSelectedObject(int32_t index) const;
  int32_t GetSelectedObjectId(int32_t index) const;

  // ---- changes ----
  // The click rule: a click goes from the outermost group inwards; Shift adds or removes.
  void ToggleSelection(CKVPlaceObject* object, bool clearFirst);
  // Adds the object unless it is selected, holds or lies in a selected object, or stands on a
  // hidden or locked layer; whether it was added.
  bool Select(CKVPlaceObject* object);
  // Adds the object without the checks of Select (nothing for an object off the shown page).
  void AddSelectionEntry(CKVPlaceObject* object);
  bool Deselect(CKVPlaceObject* object);
  // Drops every entry and the selected guides; whether there were entries.
  bool ClearSelection();
  bool SelectAllObjects();
  // Deselects the object and whatever of it is selected inside it.
  void DeselectWithParts(CKVPlaceObject* object);
  void MakePrimary(CKVPlaceObject* object);
  // The old object's entry goes to the new object, without its marks.
  void ReplaceSelectedObject(CKVPlaceObject* oldObject, CKVPlaceObject* newObject);
  // The group of the container takes the object's place; what else it holds leaves the selection.
  void SelectGroupInsteadOf(CKVPlaceObject* object, CKVMasterGroup* container);
  // Area selection over a model area: every drawable, then every guide, of the page touching it;
  // with `toggle` the ones touching it are toggled instead.
  void SelectInArea(KV_DQUAD area, bool toggle);
  // A page switch: this selection and the drawing's other windows' selections are cleared.
  void ClearSelectionInDocumentViews();

  // ---- what scripts call: each repaints ----
  bool SelectById(int32_t id);
  bool DeselectById(int32_t id);
  bool SelectAll();
  bool DeselectAll();
  // The primary drawable and, following the glued connectors in the direction of their arrows,
  // every shape reached from it.
  void SelectConnected();

  // ---- marked parts ----
  bool AddPartMark(KVSelectionEntry& entry, const KVPartMark& mark);
  bool AddPartMarkFor(CKVPlaceObject* object, const KVPartMark& mark);
  bool RemovePartMark(KVSelectionEntry& entry, const KVPartMark& mark);
  bool RemovePartMarkFor(CKVPlaceObject* object, const KVPartMark& mark);
  bool HasPartMark(const KVSelectionEntry& entry, const KVPartMark& mark) const;
  bool HasPartMarkFor(CKVPlaceObject* object, const KVPartMark& mark);
  void ClearPartMarks(bool invalidate);
  // A part of the kind at `index` went: the object's marks of that kind above it move down one.
  void ShiftPartMarks(CKVPlaceObject* object, int32_t kind, int32_t index);

  // ---- selected guides ----
  std::vector<CKVGuide*> GetSelectedGuides() const;
  bool IsGuideSelected(const CKVGuide* guide) const;
  // Adds the guide (after clearing the selection, with `clearFirst`); a guide on a hidden or
  // locked layer stays out.
  void SelectGuide(CKVGuide* guide, bool clearFirst);
  bool ClearGuideSelection();

 private:
  // The placed object of the id in the host's document; null when there is none.
  CKVPlaceObject* FindPlacedById(int32_t id) const;
  void InvalidateWithFeedback(CKVPlaceObject* object);
  void InvalidateEnclosingGroups(CKVPlaceObject* object);
  // A guide runs across the whole window: a change of the guide selection draws it all again.
  void InvalidateGuides();
  CKVMasterGroup* StepInwards(CKVMasterGroup* container, CKVPlaceObject* object) const;
  CKVMasterGroup* SelectableContainer(CKVPlaceObject* object);
  // Select Connected's walk from the object, adding what it reaches.
  void FollowConnections(CKVPlaceObject* start);

  KVSelectionHost& m_host;
  std::vector<KVSelectionEntry> m_entries;
  CKVGuideSelection m_guides;
  uint8_t m_selectConnected = 0;  // 1 while Select Connected adds, 2 while it walks
};
