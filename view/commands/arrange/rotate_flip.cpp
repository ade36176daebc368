// Turning and mirroring the selection.
#include <QApplication>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "view/commands/editing_context.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_commands.h"

namespace {

// The placed object a rotation acts on: with a text tool current, a drawable's text block, made
// when the drawable has none yet (as the text format commands make it).
CKVPlaceObject* RotatedPartOf(CKVPaint& paint, int32_t tool) {
  if (tool != kToolText && tool != kToolTextBox) return &paint;
  return paint.GetTextBlock();
}

// A world point in the terms of the object's parent, where its pin and ends live.
KV_DPOINT InParentTerms(CKVPlaceObject& object, KV_DPOINT point) {
  if (CKVPaintOwner* parent = object.GetParentOwner()) parent->WorldToLocal(point);
  return point;
}

// Turns an object about its own pin. A line or connector goes through the turn that leaves its
// glued ends on their shapes (the connector re-routes from them); the plain turn would first
// pull both ends off. One that may not turn keeps the plain turn, which refuses it.
bool TurnAboutOwnPin(CKVPlaceObject& object, CKVCommandHistory* history, double angle) {
  if (!object.IsOneDimensional() || object.GetEndPoints() == nullptr || !object.CanRotate()) {
    return object.RotateAroundPin(history, angle);
  }
  const KV_DPOINT pin{object.GetPinXCell().GetDouble(), object.GetPinYCell().GetDouble()};
  return object.RotateAroundPoint(history, angle, pin);
}

class WaitCursorScope {
 public:
  WaitCursorScope() {
    if (QApplication::instance() != nullptr) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~WaitCursorScope() {
    if (QApplication::instance() != nullptr) QApplication::restoreOverrideCursor();
  }
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

}  // namespace

bool kvcmd::RotateSelection(KVEditingContext& context, double angle, bool aboutCentre, bool marksOnly) {
  CKVDocument* document = context.GetDocument();
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  if (document == nullptr) return false;
  KV_DPOINT centre{0.0, 0.0};
  const bool haveCentre = aboutCentre && context.GetSelectionCentre(centre);
  CKVCommandHistory* history = context.RecordingHistory();
  bool rotated = false;
  for (KVSelectionEntry& entry : selection) {
    CKVPaint* paint = AsDrawable(entry.object);
    CKVPlaceObject* acting = paint != nullptr ? RotatedPartOf(*paint, context.GetToolId()) : nullptr;
    if (acting == nullptr) continue;
    context.DrawObject(entry.object);
    if (aboutCentre) {
      if (!haveCentre) continue;
      acting->RotateAroundPoint(history, angle, InParentTerms(*acting, centre));
      rotated = true;
    } else if (marksOnly) {
      for (const KVPartMark& mark : entry.marks) {
        if (mark.kind != kPartRotation) continue;
        rotated = TurnAboutOwnPin(*acting, history, angle) || rotated;
      }
    } else {
      rotated = TurnAboutOwnPin(*acting, history, angle) || rotated;
    }
  }
  if (CKVChangeTracker* tracker = document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  for (KVSelectionEntry& entry : selection) context.DrawObject(entry.object);
  document->RedrawViews();
  context.UpdateDirtyArea();
  return rotated;
}

void kvcmd::FlipSelectionHorizontal(KVEditingContext& context) { FlipSelection(context, true); }

void kvcmd::FlipSelectionVertical(KVEditingContext& context) { FlipSelection(context, false); }

void kvcmd::FlipSelection(KVEditingContext& context, bool horizontal) {
  CKVDocument* document = context.GetDocument();
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  if (document == nullptr) return;
  WaitCursorScope wait;
  KV_DPOINT centre{0.0, 0.0};
  const bool haveCentre = context.GetSelectionCentre(centre);
  document->BeginUserAction(true);
  if (haveCentre) {
    CKVCommandHistory* history = context.RecordingHistory();
    for (KVSelectionEntry& entry : selection) {
      if (AsDrawable(entry.object) == nullptr) continue;
      context.DrawObject(entry.object);
      const KV_DPOINT axis = InParentTerms(*entry.object, centre);
      if (horizontal) {
        entry.object->FlipHorizontalAbout(axis.x, history);
      } else {
        entry.object->FlipVerticalAbout(axis.y, history);
      }
      context.GlueToGuides(entry.object);
    }
  }
  if (CKVChangeTracker* tracker = document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  document->EndUserAction(true);
  for (KVSelectionEntry& entry : selection) context.DrawObject(entry.object);
  context.UpdateDirtyArea();
}
