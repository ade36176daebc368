// Turning and mirroring the selection.
#include <QApplication>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/command_history.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "view/commands/selection_rules.h"
#include "view/kalven_view.h"

namespace {

// The placed object a rotation acts on: with a text tool current, a drawable's text block, made
// when the drawable has none yet (as the text format commands make it).
CKVPlaceObject* RotatedPartOf(CKVPaint& paint, int32_t tool) {
  if (tool != kToolText && tool != kToolTextBox) return &paint;
  return paint.GetTextBlock();
}

// A world point in the terms of the object's parent, where its pin and ends live.
KV_DPOINT InParentTerms(CKVPlaceObject& object, KV_DPOINT point) {
  // Without a parent the world point comes back unchanged. The point is a copy, so the caller's
  // centre stays in world terms.
  if (CKVPaintOwner* parent = object.GetParentOwner()) parent->WorldToLocal(point);
  return point;
}

// Qt stacks override cursors, so each one set must be restored once; the destructor does that on
// whichever path leaves the scope.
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

// Turns each selected drawable, or its text block under a text tool, about the selection's centre
// or else about its own pin; marksOnly limits the latter to entries holding a rotation mark.
// Unlike FlipSelection, it opens no user action itself.
bool CKalvenView::RotateSelection(double angle, bool aboutCentre, bool marksOnly) {
  if (m_document == nullptr) return false;
  KV_DPOINT centre{0.0, 0.0};
  // Measured once, before the loop: turning one entry may shift the selection's centre, and the
  // rest must still turn about the same point.
  const bool haveCentre = aboutCentre && GetSelectionCentre(centre);
  CKVCommandHistory* history = RecordingHistory();
  bool rotated = false;
  for (KVSelectionEntry& entry : m_selection) {
    CKVPaint* paint = AsDrawable(entry.object);
    CKVPlaceObject* acting = paint != nullptr ? RotatedPartOf(*paint, m_toolId) : nullptr;
    if (acting == nullptr) continue;
    DrawObject(entry.object);
    if (aboutCentre) {
      if (!haveCentre) continue;
      acting->RotateAroundPoint(history, angle, InParentTerms(*acting, centre));
      rotated = true;
    } else if (marksOnly) {
      for (const KVPartMark& mark : entry.marks) {
        if (mark.kind != kPartRotation) continue;
        // The call stands left of the || so that it runs even when rotated is already true; the
        // other way round, nothing after the first success would turn.
        rotated = acting->RotateAroundPin(history, angle) || rotated;
      }
    } else {
      rotated = acting->RotateAroundPin(history, angle) || rotated;
    }
  }
  if (CKVChangeTracker* tracker = m_document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  for (KVSelectionEntry& entry : m_selection) DrawObject(entry.object);
  m_document->RedrawViews();
  UpdateDirtyArea();
  return rotated;
}

void CKalvenView::FlipSelectionHorizontal() { FlipSelection(true); }

void CKalvenView::FlipSelectionVertical() { FlipSelection(false); }

void CKalvenView::FlipSelection(bool horizontal) {
  if (m_document == nullptr) return;
  WaitCursorScope wait;
  KV_DPOINT centre{0.0, 0.0};
  const bool haveCentre = GetSelectionCentre(centre);
  // Opened before the loop so that the flips, the gluing to guides and the flush share one action.
  m_document->BeginUserAction(true);
  if (haveCentre) {
    CKVCommandHistory* history = RecordingHistory();
    for (KVSelectionEntry& entry : m_selection) {
      if (AsDrawable(entry.object) == nullptr) continue;
      DrawObject(entry.object);
      // Converted for each entry, since entries may have different parents; a horizontal flip then
      // uses only the x, a vertical one only the y.
      const KV_DPOINT axis = InParentTerms(*entry.object, centre);
      if (horizontal) {
        entry.object->FlipHorizontalAbout(axis.x, history);
      } else {
        entry.object->FlipVerticalAbout(axis.y, history);
      }
      GlueToGuides(entry.object);
    }
  }
  if (CKVChangeTracker* tracker = m_document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  m_document->EndUserAction(true);
  for (KVSelectionEntry& entry : m_selection) DrawObject(entry.object);
  UpdateDirtyArea();
}
