// A paint made as large as its text: which of the paint and its text block takes the size, and
// the edges that stay where they are.
#include <cmath>

#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "model/text/layout/text_layout.h"

namespace {

// A size cell the fitting may write: no formula of the user's, no lock of the object, a value
// that is not locked.
bool SizeMayChange(CKVPlaceObject& object, CKVDoubleProp& cell, int32_t lockKind) {
  const bool userFormula = cell.HasFormula() && !cell.HasLinkFormula();
  return !userFormula && !object.IsLocked(lockKind) && !cell.IsValueLocked();
}

// The alignment signs (1 low edge, 0 centre, -1 high edge) as the resize anchors.
int32_t AnchorOfSign(int32_t sign) { return sign > 0 ? 1 : sign < 0 ? 2 : 0; }

}  // namespace

void CKVPaint::AutoFitText(CKVCommandHistory* history) {
  CKVText* text = FindTextBlock();
  if (text == nullptr || text->GetText().empty() || IsOneDimensional()) return;
  const bool textWidthFree = SizeMayChange(*text, text->GetWidthCell(), kLockWidth);
  const bool textHeightFree = SizeMayChange(*text, text->GetHeightCell(), kLockHeight);
  if (!textWidthFree && !textHeightFree) return;
  const bool widthFree = SizeMayChange(*this, GetWidthCell(), kLockWidth);
  const bool heightFree = SizeMayChange(*this, GetHeightCell(), kLockHeight);
  if (!widthFree && !heightFree) return;

  const double width = widthFree ? text->GetNaturalWidth() : text->GetWidthCell().GetDouble();
  const double height = text->MeasureHeightForWidth(width);
  const bool framesMatched = text->MatchesParentFrame();
  CKVPlaceObject* target = text;
  if (framesMatched || MatchFrameToText(history) != 0) target = this;
  if (framesMatched && std::fabs(GetWidthCell().GetDouble() - width) <= 1e-6 &&
      std::fabs(GetHeightCell().GetDouble() - height) <= 1e-6) {
    return;
  }
  int32_t horizontal = 0, vertical = 0;
  GetAlignmentSigns(*text, nullptr, horizontal, vertical);
  target->ResizeAnchored({width, height}, AnchorOfSign(horizontal), AnchorOfSign(vertical),
                         history);
}

int32_t CKVPaint::MatchFrameToText(CKVCommandHistory* history) {
  CKVText* text = FindTextBlock();
  if (text == nullptr) return 0;
  bool matched = true;
  KV_DPOINT pin{text->GetPinXCell().GetDouble(), text->GetPinYCell().GetDouble()};
  LocalToParent(pin);
  const double textAngle = text->GetAngleCell().GetDouble();
  matched = SetPinX(history, pin.x) && matched;
  matched = SetPinY(history, pin.y) && matched;
  matched = SetWidth(history, text->GetWidthCell().GetDouble()) && matched;
  matched = SetHeight(history, text->GetHeightCell().GetDouble()) && matched;
  if (CanRotate() && textAngle != 0.0) {
    matched = SetAngle(history, GetAngleCell().GetDouble() + textAngle) && matched;
  }
  // The resize that follows places the frame through the local pin: it must follow now.
  for (CKVDoubleProp* cell : {&GetLocPinXCell(), &GetLocPinYCell(), &GetPinXCell(), &GetPinYCell()}) {
    if (!cell->HasFormula()) continue;
    cell->MarkStale();
    cell->Recalculate();
  }

  if (text->CanRotate() && textAngle != 0.0) matched = text->SetAngle(history, 0.0) && matched;
  matched = text->SetPinX(GetLocPinXCell().GetDouble(), history) && matched;
  matched = text->SetPinY(GetLocPinYCell().GetDouble(), history) && matched;
  matched = text->SetWidth(GetWidthCell().GetDouble(), history) && matched;
  matched = text->SetHeight(GetHeightCell().GetDouble(), history) && matched;
  for (CKVDoubleProp* cell : {&text->GetWidthCell(), &text->GetHeightCell(), &text->GetPinXCell(),
                              &text->GetPinYCell(), &text->GetLocPinXCell(),
                              &text->GetLocPinYCell(), &text->GetAngleCell()}) {
    text->NoteCellChanging(cell);
  }
  return matched ? 1 : 0;
}
