// Placing sets of drawables that come from the clipboard, a library or another document, and
// copying one object within the document.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/document_file_state.h"
#include "model/document/document_records.h"
#include "model/placed/end_points.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/document/containers/object_set.h"
#include "model/drawables/paint/paint.h"

namespace {

// The ids the set's objects arrived with (a renamed object answers to its stored id too).
std::set<int32_t> IdsInSet(const KVPackedObjectSet& set, const std::vector<CKVPaint*>& paints) {
  // An object stored as 5 and renewed as 12 is listed under both numbers, so glue that still names
  // 5 counts as inside the set.
  std::set<int32_t> ids;
  for (CKVPaint* paint : paints) ids.insert(paint->GetId());
  for (const auto& [stored, renewed] : set.idPairs) ids.insert(stored);
  return ids;
}

// An end glued to an object that did not come with the set lets go of it.
void ReleaseGlueOutside(CKVPaint& paint, const std::set<int32_t>& ids) {
  // The two ends are judged separately: a connector whose begin object came along but whose end
  // object did not keeps its begin glue and loses the other.
  CKVGlueInfo* glue = paint.GetGlueInfo();
  CKVEndPoints* ends = paint.GetEndPoints();
  if (!paint.IsOneDimensional() || glue == nullptr || ends == nullptr) return;
  // Only a coordinate driven by an unlocked formula needs releasing. A locked or plain value stays
  // as it is, though the link is still reset.
  auto heldByFormula = [](CKVDoubleProp& cell) {
    return !cell.IsValueLocked() && cell.GetFormula() != nullptr;
  };
  const int32_t begin = glue->connectObjBegin.GetInt();
  if (begin != kNoLink && ids.count(begin) == 0) {
    if (heldByFormula(ends->beginX)) paint.ReleaseBeginX();
    if (heldByFormula(ends->beginY)) paint.ReleaseBeginY();
    paint.ResetBeginLink();
  }
  const int32_t end = glue->connectObjEnd.GetInt();
  if (end != kNoLink && ids.count(end) == 0) {
    if (heldByFormula(ends->endX)) paint.ReleaseEndX();
    if (heldByFormula(ends->endY)) paint.ReleaseEndY();
    paint.ResetEndLink();
  }
}

// Moves the set so that its bounding box is centred on the point.
KV_DPOINT OffsetToCentreOn(const std::vector<CKVPaint*>& paints, const KV_DPOINT& point) {
  // Only works out the offset; PlacePaints applies it. Bounds of 0 to 4 across and 0 to 2 down,
  // centred on (10, 10), give (8, 9).
  KV_DPOINT min{1e100, 1e100};
  KV_DPOINT max{-1e100, -1e100};
  for (CKVPaint* paint : paints) {
    const KV_DRECT box = paint->GetWorldBounds();
    // Both sides enter each minimum and maximum because a box may arrive with left and right, or
    // top and bottom, swapped.
    min.x = std::min({min.x, box.left, box.right});
    min.y = std::min({min.y, box.top, box.bottom});
    max.x = std::max({max.x, box.left, box.right});
    max.y = std::max({max.y, box.top, box.bottom});
  }
  // With no paints the extremes are still inverted, and the set stays where it is.
  if (min.x > max.x || min.y > max.y) return {0.0, 0.0};
  return {point.x - (min.x + max.x) / 2, point.y - (min.y + max.y) / 2};
}

// The compiler reads references to each renamed object of the set as its new id.
void AnnounceRenamedIds(const KVPackedObjectSet& set) {
  KVFormulaEngine* engine = FormulaEngine();
  if (engine == nullptr) return;
  for (const auto& [stored, renewed] : set.idPairs) engine->AddCopiedObject(stored, renewed);
}

}  // namespace

// Empties the set: the paints pass to the container, and the returned pointers do not own them. A
// null point keeps the stored positions. Objects that are not paints are not placed and go when
// the set is cleared.
std::vector<CKVPaint*> CKVDocument::PlacePaints(KVPackedObjectSet& set, CKVMasterGroup& container,
                                               const KV_DPOINT* point, bool record) {
  std::vector<CKVPaint*> paints;
  for (const auto& object : set.objects) {
    if (CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr) paints.push_back(paint);
  }
  // The ids are gathered from the whole set before any glue is released, so paints may refer to
  // each other in either direction.
  const std::set<int32_t> ids = IdsInSet(set, paints);
  for (CKVPaint* paint : paints) ReleaseGlueOutside(*paint, ids);
  const KV_DPOINT offset = point != nullptr ? OffsetToCentreOn(paints, *point) : KV_DPOINT{0, 0};
  AnnounceRenamedIds(set);
  MergeObjectSetTables(*this, set, paints);
  for (auto& object : set.objects) {
    if (object == nullptr || object->AsPaint() == nullptr) continue;
    // Releasing the slot hands over ownership without moving the object, so the pointers in
    // `paints` stay usable for the loop below.
    AddPaintToContainer(std::unique_ptr<CKVPaint>(object.release()->AsPaint()), container, -1,
                        record);
  }
  set.objects.clear();
  for (CKVPaint* paint : paints) {
    AnnouncePaint(*paint);
    // The move gets no history, so it adds no undo step of its own.
    if (offset.x != 0.0 || offset.y != 0.0) paint->MoveBy(offset, nullptr);
  }
  return paints;
}

// Service objects are cloned directly, while paints go through the stored form and back, which
// gives them the same renaming and table merging as a pasted set. The result belongs to the
// container; null means that nothing was inserted.
CKVCommonObj* CKVDocument::InsertCopyOfPaint(CKVCommonObj& source, CKVMasterGroup& container,
                                             bool record) {
  OnObjectChanged(&source);
  CKVCommandHistory* history = RecordingHistory(record);
  if (CKVServiceObj* service = source.AsServiceObj()) {
    // An id of 0 means that none could be had, and the copy is given up before the container is
    // touched.
    const int32_t id = NewObjectId();
    std::unique_ptr<CKVServiceObj> copy = id != 0 ? service->Copy(&container, id) : nullptr;
    if (!copy) return nullptr;
    // The id pair is announced before the formulas are recompiled, so that references to the
    // source are read as references to the copy.
    if (KVFormulaEngine* engine = FormulaEngine()) engine->AddCopiedObject(source.GetId(), id);
    CKVServiceObj* added = copy.get();
    container.InsertAt(-1, std::move(copy));
    added->RecompileFormulas(service, nullptr);
    if (history != nullptr) {
      history->AddCommand(std::make_unique<CKVCommand>(kCmdServiceObjAdded, added,
                                                       KVCommandPayload{static_cast<CKVObject*>(&container)}));
    }
    return added;
  }
  CKVPaint* paint = source.AsPaint();
  if (paint == nullptr) return nullptr;
  // The source may belong to another master document, whose tables are then the ones stored with
  // it; this document's serve as fallback.
  CKVMasterDoc* tables = MasterDocOf(*paint);
  const std::vector<uint8_t> bytes = StoreObjectSet(tables != nullptr ? *tables : *this, {paint});
  KVPackedObjectSet set;
  if (bytes.empty() || !ReadStoredObjectSet(*this, bytes, set, &container, false) ||
      set.objects.empty() || set.objects[0]->AsPaint() == nullptr) {
    return nullptr;
  }
  CKVPaint* copy = set.objects[0]->AsPaint();
  AnnounceRenamedIds(set);
  // The tables are merged before the copy joins the container and its formulas are compiled.
  MergeObjectSetTables(*this, set, {copy});
  container.InsertPaintAt(-1, std::unique_ptr<CKVPaint>(set.objects[0].release()->AsPaint()));
  copy->RecompileFormulas(paint, nullptr);
  AnnouncePaint(*copy);
  if (history != nullptr) {
    history->AddCommand(std::make_unique<CKVCommand>(kCmdPaintAdded, copy,
                                                     KVCommandPayload{static_cast<CKVObject*>(&container)}));
  }
  return copy;
}

void CKVDocument::ApplyDrawingScale(std::vector<CKVPaint*>& objects, double scale) {
  // Written as a negated comparison so that NaN is refused along with zero and negative scales.
  if (!(scale > 0.0) || !std::isfinite(scale)) return;
  // A document scale of 100 and an incoming scale of 50 give a ratio of 2.
  const double ratio = GetDrawingScale() / scale;
  if (!(ratio > 0.0) || !std::isfinite(ratio)) return;
  const double limit = m_fileState->scaleRatioLimit;
  // The window is symmetric for growing and shrinking: a limit of 4 accepts ratios from 0.25 to 4.
  // Outside it the objects are still passed to ScaleRows, with the flag false.
  const bool withinLimit = ratio <= limit && ratio >= 1.0 / limit;
  for (CKVPaint* object : objects) {
    if (object != nullptr) object->ScaleRows(ratio, withinLimit);
  }
}
