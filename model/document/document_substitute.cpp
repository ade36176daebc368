// Substituting one drawable for another: the new one takes the old one's id, place in its
// container, placement, flips, text and connections, and the connectors glued to the old one stay
// glued.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "model/cells/objects/change_tracker.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/document_records.h"
#include "model/placed/end_points.h"
#include "model/placed/glue_index.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"

namespace {

// A cell's formula text by property id, kept across the swap.
struct KVSavedFormula {
  KVPropertyId id;
  bool present = false;
  std::u16string text;
};

KVSavedFormula SaveFormula(CKVPaint& paint, KVPropertyId id) {
  KVSavedFormula saved{id, false, {}};
  if (CKVProperty* cell = paint.GetPropertyCell(id, 0, 0, nullptr)) {
    saved.present = cell->GetFormula() != nullptr && paint.GetCellFormulaText(cell, saved.text);
  }
  return saved;
}

void RestoreFormula(CKVPaint& paint, const KVSavedFormula& saved) {
  if (saved.present) paint.SetFormulaById(saved.text, saved.id);
}

constexpr KVPropertyId kBeginEndIds[] = {kPropBeginX, kPropBeginY, kPropConnectObjBegin,
                                         kPropConnectTypeBegin};
constexpr KVPropertyId kEndEndIds[] = {kPropEndX, kPropEndY, kPropConnectObjEnd,
                                       kPropConnectTypeEnd};

// A connector glued to the replaced paint, with the formulas of its glued end.
struct KVGluedEnd {
  CKVPaint* connector = nullptr;
  std::vector<KVSavedFormula> formulas;
};

}  // namespace

CKVPaint* CKVDocument::SubstitutePaint(std::unique_ptr<CKVPaint> newPaint, CKVPaint& oldPaint,
                                       bool record) {
  CKVMasterGroup* container = oldPaint.GetContainer();
  if (!newPaint || container == nullptr) return nullptr;
  CKVPaint& fresh = *newPaint;
  const int32_t id = oldPaint.GetId();
  const bool oldOneD = oldPaint.IsOneDimensional() && oldPaint.GetEndPoints() != nullptr;
  const bool newOneD = fresh.IsOneDimensional() && fresh.GetEndPoints() != nullptr;
  const bool sameDimension = oldOneD == newOneD;

  // What the old paint holds.
  std::vector<KVSavedFormula> placement;
  for (KVPropertyId cellId : {kPropWidth, kPropHeight, kPropAngle, kPropGPinX, kPropGPinY}) {
    placement.push_back(SaveFormula(oldPaint, cellId));
  }
  // The local pin, so the new paint's frame lies where the old one's did.
  const KVSavedFormula locPinX = SaveFormula(oldPaint, kPropLocPinX);
  const KVSavedFormula locPinY = SaveFormula(oldPaint, kPropLocPinY);
  const KV_DPOINT locPin{oldPaint.GetLocPinXCell().GetDouble(), oldPaint.GetLocPinYCell().GetDouble()};
  const KVSavedFormula flipX = SaveFormula(oldPaint, kPropFlipX);
  const KVSavedFormula flipY = SaveFormula(oldPaint, kPropFlipY);
  const KV_DPOINT worldPin = oldPaint.GetWorldPin();
  const double width = oldPaint.GetWidthCell().GetDouble();
  const double height = oldPaint.GetHeightCell().GetDouble();
  const double angle = oldPaint.GetAngleCell().GetDouble();
  const bool flippedX = oldPaint.GetFlipXCell().GetValue();
  const bool flippedY = oldPaint.GetFlipYCell().GetValue();
  std::vector<KVSavedFormula> ends;
  KV_DPOINT begin{}, end{};
  if (oldOneD && newOneD) {
    for (KVPropertyId cellId : kBeginEndIds) ends.push_back(SaveFormula(oldPaint, cellId));
    for (KVPropertyId cellId : kEndEndIds) ends.push_back(SaveFormula(oldPaint, cellId));
    const CKVEndPoints& points = *oldPaint.GetEndPoints();
    begin = {points.beginX.GetDouble(), points.beginY.GetDouble()};
    end = {points.endX.GetDouble(), points.endY.GetDouble()};
  }
  // The connectors glued to it.
  std::vector<KVGluedEnd> glued;
  CKVGlueIndex& index = GetGlueIndex();
  for (const bool atBegin : {true, false}) {
    std::vector<int32_t> ids;
    atBegin ? index.CollectBeginGlued(id, ids) : index.CollectEndGlued(id, ids);
    for (int32_t connectorId : ids) {
      CKVCommonObj* object = FindObjectById(connectorId);
      CKVPaint* connector = object != nullptr ? object->AsPaint() : nullptr;
      if (connector == nullptr) continue;
      KVGluedEnd entry{connector, {}};
      for (KVPropertyId cellId : atBegin ? kBeginEndIds : kEndEndIds) {
        entry.formulas.push_back(SaveFormula(*connector, cellId));
      }
      glued.push_back(std::move(entry));
    }
  }

  // The swap.
  GetChangeTracker()->ForgetOwner(&oldPaint, false, nullptr);
  if (fresh.GetId() != 0 && fresh.GetId() != id) GetIdManager().ReleaseId(fresh.GetId());
  fresh.SetId(id);
  fresh.SetSubId(oldPaint.GetSubId());
  DropFromSelections(&oldPaint);
  std::unique_ptr<CKVPaint> taken;
  const int32_t at = container->RemovePaint(&oldPaint, taken);
  container->InsertPaintAt(at, std::move(newPaint));

  // Placement: formulas where both paints read them alike, values otherwise.
  for (const KVSavedFormula& saved : placement) {
    if (saved.present && sameDimension) RestoreFormula(fresh, saved);
  }
  if (!placement[0].present || !sameDimension) fresh.SetWidth(nullptr, width);
  if (!placement[1].present || !sameDimension) fresh.SetHeight(nullptr, height);
  if (!placement[2].present || !sameDimension) fresh.SetAngle(nullptr, angle);
  if (flippedX != fresh.GetFlipXCell().GetValue()) fresh.FlipHorizontal(nullptr, false);
  if (flippedY != fresh.GetFlipYCell().GetValue()) fresh.FlipVertical(nullptr, false);
  RestoreFormula(fresh, flipX);
  RestoreFormula(fresh, flipY);
  if (oldOneD && newOneD) {
    fresh.SetBeginPoint(begin.x, begin.y, nullptr);
    fresh.SetEndPoint(end.x, end.y, nullptr);
    for (const KVSavedFormula& saved : ends) RestoreFormula(fresh, saved);
  }
  if (CKVText* text = oldPaint.FindTextBlock()) {
    fresh.GetTextBlock()->AssignText(*text);
  } else {
    fresh.ReleaseTextBlock(true);
  }
  if (!oldOneD || !newOneD) {
    // The formulas come back for later changes of size; the values hold now, as the formulas
    // of the copy are not evaluated before it is placed.
    if (sameDimension) {
      RestoreFormula(fresh, locPinX);
      RestoreFormula(fresh, locPinY);
    }
    fresh.GetLocPinXCell().SetDouble(locPin.x);
    fresh.GetLocPinYCell().SetDouble(locPin.y);
    fresh.MovePinToWorld(worldPin.x, worldPin.y, nullptr);
  }
  fresh.AnnounceGlueLinks(true);
  // The connectors compile their glue again: the id now names the new paint.
  for (const KVGluedEnd& entry : glued) {
    for (const KVSavedFormula& saved : entry.formulas) RestoreFormula(*entry.connector, saved);
  }
  OnObjectChanged(&fresh);

  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(std::make_unique<CKVCommand>(
        kCmdPaintSubstituted, KVDetachedObject(taken.release()),
        KVCommandPayload{static_cast<CKVObject*>(&fresh)}));
  } else {
    taken->Clear(true);
  }
  SetModified(true);
  return &fresh;
}

CKVPaint* CKVDocument::SubstituteCopyOf(CKVPaint& source, CKVMasterGroup& container, CKVPaint& oldPaint,
                                        bool record) {
  if (oldPaint.GetContainer() == nullptr || &source == &oldPaint) return nullptr;
  CKVCommonObj* made = InsertCopyOfPaint(source, container, false);
  CKVPaint* copy = made != nullptr ? made->AsPaint() : nullptr;
  if (copy == nullptr) return nullptr;
  // The container forgets the copy (its glue entries under the id it was read with go too); the
  // substitution puts it where the old paint is.
  copy->AnnounceGlueLinks(false);
  std::unique_ptr<CKVPaint> detached;
  if (container.RemovePaint(copy, detached) < 0) return nullptr;
  return SubstitutePaint(std::move(detached), oldPaint, record);
}

CKVObject* CKVDocument::ReplaySubstitution(CKVCommand& command, CKVCommandHistory* history) {
  CKVObject* const* payload = std::get_if<CKVObject*>(&command.GetPayload());
  CKVPaint* current = payload != nullptr && *payload != nullptr ? (*payload)->AsPaint() : nullptr;
  if (current == nullptr || current->GetParent() == nullptr) return nullptr;
  KVDetachedObject owned = command.TakeOwnedTarget();
  CKVObject* object = owned.release();
  CKVPaint* restored = object != nullptr ? object->AsPaint() : nullptr;
  if (restored == nullptr) return nullptr;
  command.ReleaseOwned();
  DropFromSelections(current);
  return SubstitutePaint(std::unique_ptr<CKVPaint>(restored), *current, history != nullptr);
}
