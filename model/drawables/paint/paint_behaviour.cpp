// How a drawable follows its group's resizing, finds its hyperlink, moves between layers and
// hands its clickable outlines to exporters.
#include <cstdint>
#include <vector>

#include "model/cells/objects/document_services.h"
#include "model/cells/index_decoder.h"
#include "model/cells/formulas/formula.h"
#include "model/base/geometry/quad.h"
#include "model/cells/hyperlink.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"

namespace {

constexpr int32_t kCmdResizeBehaviour = 262;
// Only the low two bits of the cell choose the behaviour: a stored 6 is 6 & 3 = 2 and acts like
// kResizeUseGroup.
constexpr uint8_t kResizeLowBits = 0x03;
constexpr uint8_t kResizeScale = 0;
constexpr uint8_t kResizeReposition = 1;
constexpr uint8_t kResizeUseGroup = 2;

// Gives null when there is no owner, when the owner has no object, or when that object is the
// paint itself. The last test matters to the loops below that climb through this function: a paint
// that came back as its own group would keep them going forever.
CKVPaint* EnclosingPaint(CKVPaint& paint) {
  CKVPaintOwner* owner = paint.GetParentOwner();
  CKVObject* object = owner != nullptr ? owner->GetOwnerObject() : nullptr;
  return object != nullptr && object != &paint ? object->AsPaint() : nullptr;
}

bool HasGeneratedFormula(const CKVProperty& cell) {
  const KVFormula* formula = cell.GetFormula();
  return formula != nullptr && formula->HasFlag(kFormulaGenerated);
}

// An id of 0 means no link, and a missing document gives the same null answer, so callers need to
// test only the result.
CKVHyperLink* KnownLink(CKVDocumentServices* document, int32_t id) {
  if (document == nullptr || id == 0) return nullptr;
  return document->GetIndexDecoder().GetHyperlinkBook().FindLink(id);
}

}  // namespace

// Mode 0 stores the value and then applies it, but stops early if the cell is locked or already
// holds it. Mode 1 stores nothing: it applies the behaviour again for a paint that takes it from
// its group, and leaves a paint with its own setting alone. Other modes hand the value back
// untouched.
uint8_t CKVPaint::SetResizeBehaviour(CKVCommandHistory* history, uint8_t value, int32_t mode) {
  CKVByteProp& cell = GetResizeBehaviourCell();
  if (mode == 0) {
    if (cell.IsValueLocked() || cell.GetValue() == value) return cell.GetValue();
    SetByteValue(&cell, kPropResizeBehaviour, value, history, kCmdResizeBehaviour);
  }
  NoteCellChanging(&cell);
  if (mode == 1) {
    uint8_t own = cell.GetValue() & kResizeLowBits;
    if (own != kResizeUseGroup) return own;
    value = cell.GetValue();
  } else if (mode != 0) {
    return value;
  }
  uint8_t behaviour = value & kResizeLowBits;
  if (behaviour == kResizeUseGroup) {
    behaviour = kResizeScale;
    // Climbs outward until a group has a setting of its own. With own 2, group 2 and outer group 1
    // the result is 1; if every group defers, the kResizeScale set above stands.
    for (CKVPaint* group = EnclosingPaint(*this); group != nullptr;
         group = EnclosingPaint(*group)) {
      uint8_t inherited = group->GetResizeBehaviourCell().GetValue() & kResizeLowBits;
      if (inherited != kResizeUseGroup) {
        behaviour = inherited;
        break;
      }
    }
  }
  const std::pair<CKVDoubleProp*, KVPropertyId> sizes[] = {{&GetWidthCell(), kPropWidth},
                                                           {&GetHeightCell(), kPropHeight}};
  for (const auto& [sizeCell, id] : sizes) {
    if (sizeCell->IsValueLocked()) continue;
    // Scaling gives Width and Height a relative formula unless they already have a generated one,
    // while repositioning takes their formula away. A behaviour of 3 matches neither branch and
    // leaves both sizes as they are.
    if (behaviour == kResizeScale && !HasGeneratedFormula(*sizeCell)) {
      MakeRelativeFormula(sizeCell, id, false, history);
    } else if (behaviour == kResizeReposition) {
      RemoveFormulaRecorded(history, sizeCell, id);
    }
  }
  return behaviour;
}

// Returns the paint that carries the link, not the link, starting with this one and going out
// through its groups. The stop object itself is not examined, so passing this paint as stop gives
// null. A link of kind 0 does not end the search.
CKVPaint* CKVPaint::FindHyperlink(const CKVObject* stop) {
  for (CKVPaint* paint = this; paint != nullptr && paint != stop; paint = EnclosingPaint(*paint)) {
    CKVHyperLink* link = KnownLink(paint->GetDocument(), paint->GetHyperlinkCell().GetValue());
    if (link != nullptr && link->GetKind() != 0) return paint;
  }
  return nullptr;
}

int32_t CKVPaint::ReplaceLayer(CKVCommandHistory* history, int32_t fromLayer, int32_t toLayer) {
  if (GetLayer() == fromLayer) SetLayer(history, toLayer);
  return GetLayer();
}

// Appends to the vector without clearing it and returns how many outlines were added. The link
// passed in is a fallback that the paint's own known link replaces. A hidden or non-printing paint
// adds nothing, not even its text areas; without a document that test is skipped.
int32_t CKVPaint::CollectOutlines(std::vector<KVPaintOutline>& outlines,
                                  CKVHyperLink* link) {
  CKVDocumentServices* document = GetDocument();
  if (document != nullptr && (!IsOnVisibleLayer() || GetNonPrintingCell().GetValue())) return 0;
  if (CKVHyperLink* own = KnownLink(document, GetHyperlinkCell().GetValue())) link = own;
  int32_t appended = 0;
  if (link != nullptr) {
    KV_DQUAD quad;
    RectToWorldQuad(GetLocalFrame(), quad);
    // The first corner is repeated at the end so that the outline is a closed path of five points.
    outlines.push_back({{quad.p0, quad.p1, quad.p2, quad.p3, quad.p0}, u"", link});
    ++appended;
  }
  return appended + CollectTextOutlines(outlines);
}

int32_t CKVPaint::CollectTextOutlines(std::vector<KVPaintOutline>& outlines) {
  CKVText* text = FindTextBlock();
  if (text == nullptr || !GetShowTextCell().GetValue()) return 0;
  std::vector<CKVText::HyperlinkArea> areas;
  const int32_t appended = text->CollectHyperlinkAreas(areas);
  for (CKVText::HyperlinkArea& area : areas) {
    outlines.push_back({std::move(area.outline), std::move(area.name), area.link});
  }
  return appended;
}

// A paint that is in no group is its own top level, so the result is never null.
CKVPaint* CKVPaint::GetTopLevelObject() {
  CKVPaint* top = this;
  while (CKVPaint* group = EnclosingPaint(*top)) top = group;
  return top;
}

// Averages the pins in world coordinates: (0, 0) and (4, 2) give (2, 1). With useText, a paint
// that has a text block is represented by the block's pin. Null entries are left out of the
// divisor as well as the sum; if nothing remains, the result is false and out is not written.
bool CKVPaint::AverageWorldPin(const std::vector<CKVPlaceObject*>& objects, bool useText,
                               KV_DPOINT& out) {
  double sumX = 0.0, sumY = 0.0;
  int32_t count = 0;
  for (CKVPlaceObject* object : objects) {
    if (object == nullptr) continue;
    CKVPlaceObject* stand = object;
    if (useText) {
      CKVPaint* paint = object->AsPaint();
      if (CKVText* text = paint != nullptr ? paint->FindTextBlock() : nullptr) stand = text;
    }
    KV_DPOINT pin = stand->GetWorldPin();
    sumX += pin.x;
    sumY += pin.y;
    ++count;
  }
  if (count == 0) return false;
  out = {sumX / count, sumY / count};
  return true;
}
