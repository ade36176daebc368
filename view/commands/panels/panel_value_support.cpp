/*
 * Gathers the selection's drawables and brackets one panel change to them. An applier builds a
 * KVPanelEdit, passes each object to Touch before altering it, records through History, and lets
 * Finish or the destructor close the change. Whether the edit owns the user action is settled
 * once, in the constructor, and decides how Finish commits and repaints.
 */
#include "view/commands/panels/panel_value_support.h"

#include "model/cells/objects/change_tracker.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/view.h"
#include "model/drawables/paint/draw_paint.h"
#include "view/commands/editing_context.h"
#include "view/commands/selection_rules.h"

void ForEachStyledPaint(CKVPaint& drawable, const std::function<void(CKVDrawPaint&)>& visit) {
  if (CKVDrawPaint* paint = drawable.AsDrawPaint()) {
    visit(*paint);
    return;
  }
  CKVGroup* group = drawable.AsGroup();
  if (group == nullptr) return;
  for (const std::unique_ptr<CKVPaint>& member : group->Children()) {
    if (member != nullptr) ForEachStyledPaint(*member, visit);
  }
}

std::vector<CKVPaint*> SelectedDrawables(KVEditingContext& context) {
  std::vector<CKVPaint*> drawables;
  for (KVSelectionEntry& entry : context.GetSelectionList()) {
    if (CKVPaint* drawable = AsDrawable(entry.object)) drawables.push_back(drawable);
  }
  return drawables;
}

KVPanelEdit::KVPanelEdit(KVEditingContext& context, CKVDocument& document, bool ownAction)
    : m_context(context), m_document(document), m_ownAction(ownAction && !document.GetHistory().IsRecording()) {
  if (m_ownAction) m_document.BeginUserAction(true);
}

// An applier that returns early still closes its action; after an explicit Finish this call does
// nothing.
KVPanelEdit::~KVPanelEdit() { Finish(); }

CKVCommandHistory* KVPanelEdit::History() const { return m_context.RecordingHistory(); }

void KVPanelEdit::Touch(CKVPlaceObject* object) {
  // A large selection: each object is looked up once, not searched for.
  if (object == nullptr || !m_touchedSet.insert(object).second) return;
  // Marks the area the object covers now, so the caller must touch it before changing it.
  m_context.DrawObject(object);
  m_touched.push_back(object);
}

void KVPanelEdit::Finish() {
  if (m_finished) return;
  m_finished = true;
  if (m_ownAction) {
    // Flushed before EndUserAction, so that what follows from the change is committed within the
    // same action.
    if (CKVChangeTracker* tracker = m_document.GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
    m_document.EndUserAction(true);
    // Connectors glued to what changed, or routed round it, took new routes in the commit: the
    // whole window is drawn again once, as after a drag.
    m_context.InvalidateAll();
    return;
  }
  for (CKVPlaceObject* object : m_touched) m_context.DrawObject(object);
  m_context.UpdateDirtyArea();
}
