// Text Auto Expand Mode: after each edit the edited text's box (or its shape, when the text
// fills the shape) grows to fit the text, never below the size it had when the edit began, and
// the sides that stayed in place glue to their guides again.
#include <algorithm>
#include <cmath>

#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "model/text/layout/text_layout.h"
#include "view/text/in_place_editor.h"
#include "view/tools/tool_host.h"

namespace {

// A size the expansion may write: no formula of the user's, no lock of the object, a value that
// is not locked.
bool ExpandableSize(CKVPlaceObject& object, CKVDoubleProp& cell, int32_t lockKind) {
  const bool userFormula = cell.HasFormula() && !cell.HasLinkFormula();
  return !userFormula && !object.IsLocked(lockKind) && !cell.IsValueLocked();
}

// The alignment signs (1 low edge, 0 centre, -1 high edge) as resize anchors.
int32_t ExpandAnchorOfSign(int32_t sign) { return sign > 0 ? 1 : sign < 0 ? 2 : 0; }

}  // namespace

CKVPlaceObject* CKVInPlaceEditor::ExpandTarget() const {
  if (m_text == nullptr) return nullptr;
  for (const KVSelectionEntry& entry : m_host.GetSelectionList()) {
    CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr;
    if (paint == nullptr || paint->FindTextBlock() != m_text) continue;
    // A text that fills its shape grows the shape.
    if (m_text->MatchesParentFrame()) return paint;
    break;
  }
  return m_text;
}

void CKVInPlaceEditor::RememberStartSize() {
  CKVPlaceObject* target = ExpandTarget();
  m_startWidth = target != nullptr ? target->GetWidthCell().GetDouble() : 0.0;
  m_startHeight = target != nullptr ? target->GetHeightCell().GetDouble() : 0.0;
}

void CKVInPlaceEditor::AutoExpandText() {
  CKVDocument* document = m_host.GetDocument();
  CKVPlaceObject* target = ExpandTarget();
  if (!TextAutoExpandMode() || document == nullptr || target == nullptr) return;
  const bool widthFree = ExpandableSize(*target, target->GetWidthCell(), CKVPlaceObject::kLockWidth);
  const bool heightFree =
      ExpandableSize(*target, target->GetHeightCell(), CKVPlaceObject::kLockHeight);
  if (!widthFree && !heightFree) return;
  const double width = target->GetWidthCell().GetDouble();
  const double height = target->GetHeightCell().GetDouble();
  double neededWidth = widthFree ? m_text->GetNaturalWidth() : width;
  if (neededWidth < m_startWidth && m_startWidth <= width) neededWidth = m_startWidth;
  const double neededHeight =
      heightFree ? std::max(m_text->MeasureHeightForWidth(neededWidth), m_startHeight) : height;
  if (!std::isfinite(neededWidth) || !std::isfinite(neededHeight) || neededWidth <= 0.0 ||
      neededHeight <= 0.0) {
    return;
  }
  if (std::fabs(neededWidth - width) <= 1e-6 && std::fabs(neededHeight - height) <= 1e-6) return;
  int32_t horizontal = 0;
  int32_t vertical = 0;
  GetAlignmentSigns(*m_text, nullptr, horizontal, vertical);
  if (target->ResizeAnchored({neededWidth, neededHeight}, ExpandAnchorOfSign(horizontal),
                             ExpandAnchorOfSign(vertical), &document->GetHistory())) {
    m_host.GlueResizedToGuides(target);
  }
}
