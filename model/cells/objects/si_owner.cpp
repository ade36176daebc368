/*
 * Does the cell work that owners share: finding a cell by property id and its id from the cell,
 * changing values and formulas with undo, turning formula references into ids and back, and
 * storing cells. A typed setter first takes away the cell's formula, then records the old value,
 * notes the change and only then writes. References are placed by walking prefix tokens from the
 * owner of the formula. The change tracker may be null, and registration and change notes are then
 * skipped. Style cells depend on a style name held in the shared model context, which must be set
 * around each lookup.
 */
#include "model/cells/objects/si_owner.h"

#include <cmath>
#include <type_traits>
#include <utility>

#include "model/cells/objects/change_tracker.h"
#include "model/base/color/color.h"
#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/cells/objects/object_ids.h"
#include "model/cells/objects/archive_tables.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_prefix.h"
#include "model/cells/formulas/formula_value.h"
#include "model/cells/link_cells.h"
#include "model/base/model_context.h"
#include "model/cells/property.h"
#include "storage/bin_arch.h"

namespace {

// An object in id form names a page by the page's kind code.
constexpr int32_t kPageKindMark = kKindPage;

// LocateCell asks FindCellIndexes for ids of this sort, and FindFormulaIdForms reports a cell of
// theirs that it cannot place through `rowCellUnnamed`.
bool IsIndexedId(KVPropertyId id) {
  return PropertyIdHasRowIndex(id) || PropertyIdHasSectionIndex(id);
}

bool IsStyleId(KVPropertyId id) { return id >= kPropStyleFirst && id <= kPropStyleLast; }

// Id 0 lies outside the range, so it can stand for "no property", as FindPropertyIdOfCell answers
// it.
bool IsNamedId(KVPropertyId id) { return id >= 1 && id <= kPropLastNamed; }

// SetFormula relies on this test for its static_cast to CKVLinkProperty. A null cell answers
// false, so callers need no null check of their own.
bool IsOwningCell(const CKVProperty* cell) {
  return cell != nullptr && cell->IsKindOf(kKindLinkProperty);
}

// The text of the string constant two tokens before a style reference: the style function's
// argument.
bool StyleNameBefore(const KVFormula& formula, size_t index, std::u16string& name) {
  // The index is unsigned, so for the first two tokens index - 2 would wrap round to a huge
  // position.
  if (index < 2) return false;
  const KVFormulaValue* value = formula.Tokens()[index - 2].GetValue();
  if (value == nullptr || value->GetTag() != kTagText || value->GetText() == nullptr) return false;
  name = *value->GetText();
  return true;
}

// Sets the current style name for the length of one reference conversion.
class StyleNameScope {
 public:
  StyleNameScope() = default;
  // A name still set when the conversion is left would otherwise stay in the context, and a later
  // style lookup would find its cell through it.
  ~StyleNameScope() { Clear(); }
  void Set(const std::u16string& name) {
    KVModelContext& context = ModelContext();
    context.hasStyleName = true;
    context.styleName = name;
    m_set = true;
  }
  // Only a name this scope set is cleared: most references name no style, and the context is
  // not worth reaching for them.
  void Clear() {
    if (!m_set) return;
    KVModelContext& context = ModelContext();
    context.hasStyleName = false;
    context.styleName.clear();
    m_set = false;
  }

 private:
  bool m_set = false;
};

// When the save keeps only the styles marked used, the styles a formula names go with it.
void MarkNamedStylesUsed(const KVFormula& formula, CKVBinArch& archive) {
  CKVArchiveTables* document = ArchiveTables(archive);
  if (document == nullptr || !document->SavesUsedStylesOnly()) return;
  const KVTokenList& tokens = formula.Tokens();
  for (size_t i = 0; i < tokens.size(); ++i) {
    const KVFormulaValue* value = tokens[i].GetValue();
    // The aux field of a cell reference is its property id, so this keeps only values that carry a
    // style id; the tag test below makes sure that they are references at all.
    if (value == nullptr || !IsStyleId(value->GetAux())) continue;
    if (!KVFormulaValue::IsCellRefTag(value->GetTag()) &&
        !KVFormulaValue::IsCellRefIdTag(value->GetTag())) {
      continue;
    }
    std::u16string name;
    if (!StyleNameBefore(formula, i, name)) continue;
    document->MarkStyleUsed(name);
  }
}

}  // namespace

// Takes one step from `current` to the owner that a prefix token names: opcode 6 looks up a child,
// 7 a service object, 8 a shape and 9 an owner by id. Each other opcode steps to the parent, so
// callers test IsFormulaPrefixOpcode first; of the prefixes only 11 gets there. A token without a
// value looks up number 0. `current` must not be null, but the answer can be.
CKVSIOwner* FollowFormulaPrefix(CKVSIOwner* current, const KVToken& token) {
  const KVFormulaValue* value = token.GetValue();
  int32_t number = value != nullptr ? value->GetIntValue() : 0;
  switch (token.GetOpcode()) {
    case 6: return current->FindChild(number);
    case 7: return current->FindServiceObjById(number);
    case 8: return current->FindShapeById(number);
    case 9: return current->FindOwnerById(number);
    default: {
      CKVObject* parent = current->GetParent();
      return parent != nullptr ? parent->AsSIOwner() : nullptr;
    }
  }
}

// Opcode 10 falls between the prefixes but is a reference itself, converted together with opcode
// 1, so the range cannot simply run from 6 to 11.
bool IsFormulaPrefixOpcode(int32_t opcode) {
  return (opcode >= 6 && opcode <= 9) || opcode == 11;
}

// ---- cells ----

CKVProperty* CKVSIOwner::GetPropertyCell(KVPropertyId, int32_t, int32_t, const std::u16string*) {
  return nullptr;
}

bool CKVSIOwner::FindCellIndexes(const CKVProperty*, KVPropertyId, int32_t&, int32_t&) {
  return false;
}

// Walks the rows of one property in section 0, comparing addresses, until GetPropertyCell has no
// further cell. `row` and `section` are written only on success.
bool CKVSIOwner::FindRowOfCell(const CKVProperty* cell, KVPropertyId id, int32_t& row, int32_t& section) {
  CKVProperty* first = GetPropertyCell(id, 0, 0, nullptr);
  for (int32_t r = 0; CKVProperty* candidate = GetPropertyCell(id, r, 0, nullptr); ++r) {
    // An owner that ignores the row index answers the same cell for each row. Meeting the first
    // cell again ends a walk that would otherwise not stop.
    if (r > 0 && candidate == first) return false;
    if (candidate == cell) {
      row = r;
      section = 0;
      return true;
    }
  }
  return false;
}

// An index that the id does not take is set to 0, so a stray row from the caller cannot pick
// another cell. A style id finds its cell only while the model context holds a style name, and ids
// outside both ranges give null.
CKVProperty* CKVSIOwner::GetPropertyCellById(KVPropertyId id, int32_t row, int32_t section) {
  if (IsNamedId(id)) {
    if (!PropertyIdHasRowIndex(id)) row = 0;
    if (!PropertyIdHasSectionIndex(id)) section = 0;
    return GetPropertyCell(id, row, section, nullptr);
  }
  if (IsStyleId(id)) {
    const KVModelContext& context = ModelContext();
    if (!context.hasStyleName) return nullptr;
    return GetPropertyCell(id, 0, 0, &context.styleName);
  }
  return nullptr;
}

// The reverse of GetPropertyCellById: tells whether `cell` is the one this owner has for `id`, and
// at which indexes. The outputs are zeroed first, so plain and style ids answer 0, 0. For a style
// id the style name must be set in the context beforehand.
bool CKVSIOwner::LocateCell(KVPropertyId id, const CKVProperty* cell, int32_t& row,
                            int32_t& section) {
  row = 0;
  section = 0;
  if (cell == nullptr) return false;
  if (IsStyleId(id)) {
    const KVModelContext& context = ModelContext();
    return context.hasStyleName && GetPropertyCell(id, 0, 0, &context.styleName) == cell;
  }
  if (!IsNamedId(id)) return false;
  if (IsIndexedId(id)) return FindCellIndexes(cell, id, row, section);
  return GetPropertyCell(id, 0, 0, nullptr) == cell;
}

// Tries the named ids and then the style ids in ascending order, so the lowest id wins if two lead
// to the same cell. Style ids can match only while a style name is set. This is a search over the
// whole range, which is why PrepareValueChange runs it only when it needs an id for a formula.
KVPropertyId CKVSIOwner::FindPropertyIdOfCell(const CKVProperty* cell) {
  int32_t row, section;
  for (KVPropertyId id = 1; id <= kPropStyleLast; ++id) {
    if (id > kPropLastNamed && id < kPropStyleFirst) continue;
    if (LocateCell(id, cell, row, section)) return id;
  }
  return 0;
}

// ---- life cycle and change tracking ----

void CKVSIOwner::OnDelete(CKVCommandHistory* history) {
  if (CKVChangeTracker* tracker = GetChangeTracker()) tracker->ForgetOwner(this, true, history);
}

void CKVSIOwner::OnCopied(CKVCommandHistory* history) { RecompileOwnFormulas(history); }

void CKVSIOwner::Revalidate(int32_t, CKVCommandHistory*) {}

void CKVSIOwner::RecompileOwnFormulas(CKVCommandHistory* history) {
  RecompileFormulas(this, history);
}

// The base sets bit 0 of the mark, leaves the other bits as they are and takes no notice of which
// cell changed.
bool CKVSIOwner::MarkChanged(CKVProperty*) {
  m_changeMark |= 1u;
  return false;
}

void CKVSIOwner::RecompileFormulas(CKVSIOwner*, CKVCommandHistory*) {}

void CKVSIOwner::PrefetchChangeState() const { __builtin_prefetch(this); }

// Outside an open change scope the note is dropped, not kept for later. QueueRecalc follows the
// same rule, so a caller that counts on either must have a scope open.
void CKVSIOwner::NoteCellChanging(CKVProperty* cell) {
  CKVChangeTracker* tracker = GetChangeTracker();
  if (tracker != nullptr && tracker->IsScopeOpen()) tracker->NoteCellChanging(cell, this);
}

void CKVSIOwner::QueueRecalc(CKVProperty* cell) {
  CKVChangeTracker* tracker = GetChangeTracker();
  if (tracker != nullptr && tracker->IsScopeOpen()) tracker->QueueRecalc(cell, this);
}

// ---- formulas ----

void CKVSIOwner::RemoveFormula(CKVProperty* cell, KVPropertyId id, int32_t,
                               CKVCommandHistory* history) {
  RemoveFormulaRecorded(history, cell, id);
}

// The order matters: the undo command clones the cell while the formula is still in it, then the
// tracker unregisters the formula, and Clear comes last. Nothing is recorded for id 0, because
// replay needs the id to compile the formula again. Clear also runs for a cell that had no
// formula.
void CKVSIOwner::RemoveFormulaRecorded(CKVCommandHistory* history, CKVProperty* cell,
                                       KVPropertyId id) {
  if (cell == nullptr) return;
  if (history != nullptr && id != 0 && cell->HasFormula()) {
    if (auto command = MakeFormulaCommand(cell, id)) history->AddCommand(std::move(command));
  }
  if (cell->HasFormula()) {
    if (CKVChangeTracker* tracker = GetChangeTracker()) {
      tracker->UnregisterCellFormula(cell, true);
      if (tracker->IsScopeOpen()) tracker->InsertChangedOwner(this);
    }
  }
  cell->Clear(true);
}

// HasLinkFormula is the test for a generated formula here: such a formula stays in the cell, and
// so does its value.
void CKVSIOwner::RemoveFormulaUnlessGenerated(CKVCommandHistory* history, CKVProperty* cell,
                                              KVPropertyId id) {
  if (cell != nullptr && cell->HasFormula() && !cell->HasLinkFormula()) {
    RemoveFormulaRecorded(history, cell, id);
  }
}

// RecompileCellFormula calls this after a successful compile or registration and drops the answer,
// so an override has an effect there only through what it does itself.
bool CKVSIOwner::IsGeneratedFormula(CKVSIOwner*, CKVProperty*, KVPropertyId) { return false; }

// Must be called before the cell is changed, since the record takes a clone of the whole cell. The
// cell to restore is kept by address, so the command can be replayed only while that cell exists.
std::unique_ptr<CKVCommand> CKVSIOwner::MakeFormulaCommand(CKVProperty* cell, KVPropertyId id) {
  if (cell == nullptr) return nullptr;
  return MakeRecordCommand(kCmdCellFormula, this, KVFormulaRecord{cell, id, cell->Clone()});
}

// Puts the cloned cell back for undo or redo. The command for the opposite direction is made
// first, while the cell still holds its present state. Answers false, with nothing changed, when
// the command carries another kind of record or no clone.
bool CKVSIOwner::ReplayFormulaCommand(CKVCommand& command, CKVCommandHistory* history) {
  auto* record = command.GetRecord<KVFormulaRecord>();
  if (record == nullptr || record->cell == nullptr || !record->clone) return false;
  CKVProperty* cell = record->cell;
  if (history != nullptr) history->AddCommand(MakeFormulaCommand(cell, record->propertyId));
  // The registered dependencies belong to the formula now in the cell, so they must go before
  // Assign replaces it.
  UnregisterCellFormula(cell, true);
  cell->Assign(*record->clone);
  // Compiling again registers the restored formula's dependencies. The history is null because the
  // opposite command is already recorded; a second one would make one undo step into two. Link
  // formulas are neither compiled nor queued.
  if (cell->HasFormula() && !cell->HasLinkFormula()) {
    RecompileCellFormula(this, cell, record->propertyId, nullptr);
    cell->MarkStale();
    QueueRecalc(cell);
  }
  NoteCellChanging(cell);
  return true;
}

// The cell is changed in place, so `command` serves two ends and has to be made first. When the
// text compiles, it goes to the history as the undo step, or is dropped if there is none. When it
// does not, its clone restores the cell, nothing is recorded, and the caller can read the reason
// from the engine's compile error.
bool CKVSIOwner::SetFormula(CKVCommandHistory* history, CKVProperty* cell, KVPropertyId id,
                            const std::u16string* text, bool registerDependencies) {
  KVFormulaEngine* compiler = FormulaEngine();
  if (!IsOwningCell(cell) || compiler == nullptr) return false;
  auto* owning = static_cast<CKVLinkProperty*>(cell);
  std::unique_ptr<CKVCommand> command = MakeFormulaCommand(cell, id);
  if (!command) return false;
  // The old formula's dependencies have to be unregistered while its tokens are still there; the
  // compile below replaces them.
  if (cell->HasFormula()) UnregisterCellFormula(cell, true);
  // An existing formula object is reused but loses its generated mark, since its text now comes
  // from the caller. A cell without one gets an empty formula for the compiler to fill.
  if (KVFormula* formula = cell->GetFormula()) {
    formula->ClearFlag(kFormulaGenerated);
  } else {
    owning->SetFormula(std::make_unique<KVFormula>());
  }
  // Formulas of this property do not register dependencies, whatever the caller asked for.
  // RecompileCellFormula makes the same exception, and the two must agree.
  if (id == kPropActionsAction) registerDependencies = false;
  if (compiler->Compile(text, cell, this, id, registerDependencies)) {
    if (history != nullptr) history->AddCommand(std::move(command));
    return true;
  }
  // Put the previous formula and value back, registered again, and keep the error of the text.
  int32_t error = compiler->GetCompileError();
  if (KVFormulaRecord* record = command->GetRecord<KVFormulaRecord>()) {
    if (record->clone) cell->Assign(*record->clone);
  }
  // Drops any registration left by the failed attempt, so the old formula is registered from a
  // clean start.
  UnregisterCellFormula(cell, false);
  RecompileCellFormula(this, cell, id, nullptr);
  // Compiling the old formula again can overwrite the engine's error, so the code saved above is
  // put back for the caller.
  compiler->SetCompileError(error);
  return false;
}

// For callers that need only the outcome, not whether a row or section cell was the cause. After
// false the formula is in bound form again.
bool CKVSIOwner::UnbindFormula(KVFormula* formula) {
  bool rowCellUnnamed = false;
  return UnbindFormulaTokens(formula, rowCellUnnamed);
}

namespace {

// Finds the id form of each reference of a bound formula that `owner` can place, in token order:
// `take(index, value, ids)` for each. False as soon as a reference cannot be placed
// (`rowCellUnnamed` when it names a row or section cell) or `take` gives false.
template <class Take>
bool FindFormulaIdForms(CKVSIOwner* owner, KVFormula& formula, bool& rowCellUnnamed, Take take) {
  KVTokenList& tokens = formula.Tokens();
  CKVSIOwner* current = owner;
  StyleNameScope styleName;
  for (size_t i = 0; i < tokens.size(); ++i) {
    KVToken& token = tokens[i];
    int32_t opcode = token.GetOpcode();
    if (IsFormulaPrefixOpcode(opcode)) {
      // Once a step finds nothing, `current` stays null for the rest of the chain, and the
      // reference at its end decides whether that is a failure.
      current = current != nullptr ? FollowFormulaPrefix(current, token) : nullptr;
      continue;
    }
    KVFormulaValue* value = token.GetValue();
    if ((opcode == 1 || opcode == 10) && value != nullptr) {
      int16_t tag = value->GetTag();
      // A prefix naming nothing here places no bound reference; one still in id form needs no
      // place.
      if (current == nullptr && (KVFormulaValue::IsCellRefTag(tag) || tag == kTagObject)) return false;
      if (KVFormulaValue::IsCellRefTag(tag)) {
        KVPropertyId id = value->GetAux();
        std::u16string name;
        // LocateCell can find a style cell only through the name in the context. The name is set
        // for that one call and cleared before the result is looked at, so the next reference
        // cannot pick it up.
        if (IsStyleId(id) && StyleNameBefore(formula, i, name)) styleName.Set(name);
        int32_t row, section;
        const bool placed = current->LocateCell(id, value->GetCell(), row, section);
        styleName.Clear();
        if (!placed) {
          if (IsIndexedId(id)) rowCellUnnamed = true;
          return false;
        }
        // The pair holds the section first and the row second, each plus one: row 2 of section 0
        // becomes (1, 3).
        if (!take(i, *value, KVIdPair{section + 1, row + 1})) return false;
      } else if (tag == kTagObject && value->GetObject() != nullptr) {
        CKVSIOwner* object = value->GetObject();
        // An owner without an id has no id form. Its reference is passed over and does not count
        // as a failure.
        if (CKVIdObj* ids = object->AsIdObject()) {
          // The first half tells a page from other objects, because BindFormula looks a page up
          // through the document and the others through FindOwnerById.
          const KVIdPair form{object->AsPage() != nullptr ? kPageKindMark : 0, ids->GetId()};
          if (!take(i, *value, form)) return false;
        }
      }
    }
    // Prefixes count only up to the next token that is not one. In the sequence opcode 6 with
    // number 2, reference A, reference B, A is looked up in child 2 and B in `owner` again.
    current = owner;
  }
  return true;
}

}  // namespace

// A null formula and one already in id form count as success and are left alone. `rowCellUnnamed`
// is only ever raised here, so the caller must start it at false.
bool CKVSIOwner::UnbindFormulaTokens(KVFormula* formula, bool& rowCellUnnamed) {
  if (formula == nullptr || formula->HasFlag(kFormulaIdForm)) return true;
  const bool intact = FindFormulaIdForms(this, *formula, rowCellUnnamed,
                                         [](size_t, KVFormulaValue& value, const KVIdPair& ids) {
                                           value.ToIdForm(ids.first, ids.second);
                                           return true;
                                         });
  // Set even after a failure: BindFormula returns at once for a formula without this flag, and the
  // references converted so far would then keep their ids.
  formula->SetFlag(kFormulaIdForm);
  if (!intact) {
    // References converted before the failure go back to their cells.
    BindFormula(formula);
    return false;
  }
  return true;
}

// Turns ids back into cells and objects with the same prefix walk as FindFormulaIdForms, so a
// change to one walk must be made in the other. The flag is cleared at the end even if some
// references found no target, so a formula without the flag can still hold references in id form.
void CKVSIOwner::BindFormula(KVFormula* formula) {
  if (formula == nullptr || !formula->HasFlag(kFormulaIdForm)) return;
  KVTokenList& tokens = formula->Tokens();
  CKVSIOwner* current = this;
  StyleNameScope styleName;
  for (size_t i = 0; i < tokens.size(); ++i) {
    KVToken& token = tokens[i];
    int32_t opcode = token.GetOpcode();
    if (IsFormulaPrefixOpcode(opcode)) {
      current = current != nullptr ? FollowFormulaPrefix(current, token) : nullptr;
      continue;
    }
    KVFormulaValue* value = token.GetValue();
    // A reference that names nothing here keeps its ids: a copy read before its targets are in
    // the drawing (a connector pasted with the shapes it is glued to) is compiled again from them
    // once they are. Until then it reads as nothing.
    if ((opcode == 1 || opcode == 10) && value != nullptr && current != nullptr) {
      int16_t tag = value->GetTag();
      if (KVFormulaValue::IsCellRefIdTag(tag)) {
        KVPropertyId id = value->GetAux();
        std::u16string name;
        if (IsStyleId(id) && StyleNameBefore(*formula, i, name)) styleName.Set(name);
        KVIdPair indexes = value->GetIdPair();
        // Takes off the one added when the ids were made: the pair (1, 3) asks for row 2 of
        // section 0.
        if (CKVProperty* cell = current->GetPropertyCellById(id, indexes.second - 1, indexes.first - 1)) {
          value->FromIdForm(cell);
        }
        styleName.Clear();
      } else if (tag == kTagObjectId) {
        KVIdPair mark = value->GetIdPair();
        CKVSIOwner* object = nullptr;
        CKVIdObj* ids = current->AsIdObject();
        bool isPage = current->AsPage() != nullptr;
        // The current owner is compared before anything is looked up, so a reference to the owner
        // itself is found without a document.
        if (mark.first == kPageKindMark) {
          if (isPage && ids != nullptr && ids->GetId() == mark.second) {
            object = current;
          } else if (CKVDocumentServices* document = current->GetDocument()) {
            object = document->FindPageOwnerById(mark.second);
          }
        } else if (ids != nullptr && ids->GetId() == mark.second) {
          object = current;
        } else {
          object = current->FindOwnerById(mark.second);
        }
        if (object != nullptr) value->FromIdForm(object);
      }
    }
    current = this;
  }
  formula->ClearFlag(kFormulaIdForm);
}

// A cell being loaded, or without a formula, goes straight to the cell's own code. A formula is
// stored in one of four ways: as it stands when already in id form, from a table of ids beside the
// bound formula, by converting it to ids and back when the table is too small, or not at all when
// a reference cannot be placed. Whichever way is taken, the live cell still has its formula
// afterwards.
void CKVSIOwner::SerializeCell(CKVProperty& cell, CKVBinArch& archive) {
  KVFormula* formula = cell.GetFormula();
  if (archive.IsLoading() || formula == nullptr) {
    cell.Serialize(archive);
    return;
  }
  // Comes before the test of the form, so styles named by a formula already in id form are marked
  // as well.
  MarkNamedStylesUsed(*formula, archive);
  if (formula->HasFlag(kFormulaIdForm)) {
    cell.Serialize(archive);
    return;
  }
  // The references' id forms are written straight from what they hold: the formula stays bound,
  // and nothing is looked up again to turn it back.
  KVFormulaIds ids;
  bool rowCellUnnamed = false;
  bool roomLeft = true;
  const bool placed = FindFormulaIdForms(
      this, *formula, rowCellUnnamed, [&ids, &roomLeft](size_t index, KVFormulaValue&, const KVIdPair& form) {
        // Assigns and returns false in one step: the walk stops, and `roomLeft` then tells a full
        // table from a reference that could not be placed. The reference after the first kCapacity
        // ones triggers it.
        if (ids.count == KVFormulaIds::kCapacity) return roomLeft = false;
        ids.entries[ids.count++] = {static_cast<uint32_t>(index), form};
        return true;
      });
  if (placed) {
    static_cast<CKVLinkProperty&>(cell).StoreWithFormulaIds(archive, ids);
    return;
  }
  // If this conversion meets a reference it cannot place, UnbindFormula has already bound the
  // formula again, and the plain copy below is stored.
  if (!roomLeft && UnbindFormula(formula)) {
    // More references than the table holds: the formula is turned into ids and back.
    cell.Serialize(archive);
    BindFormula(formula);
    return;
  }
  // A reference the owner cannot place: a copy without the formula is stored instead.
  std::unique_ptr<CKVProperty> plain = cell.Clone();
  // Acts on the clone only, so the formula is missing from the archive but not from the model.
  static_cast<CKVLinkProperty&>(*plain).ClearFormula();
  plain->Serialize(archive);
}

void CKVSIOwner::UnregisterCellFormula(CKVProperty* cell, bool withPending) {
  if (CKVChangeTracker* tracker = GetChangeTracker()) {
    tracker->UnregisterCellFormula(cell, withPending);
  }
}

void CKVSIOwner::UnregisterCell(CKVProperty* cell, CKVCommandHistory* history) {
  if (CKVChangeTracker* tracker = GetChangeTracker()) {
    tracker->UnregisterCellFormula(cell, true);
    tracker->DropReferencedCell(cell, history);
  }
}

// Takes the formula through ids and text and compiles it afresh for this owner. References are
// read as `context` sees them but compiled against this owner, so another context carries a
// formula over from that owner; null means this one. If the references cannot be placed or the
// text does not compile, the formula is removed from the cell.
void CKVSIOwner::RecompileCellFormula(CKVSIOwner* context, CKVProperty* cell, KVPropertyId id,
                                      CKVCommandHistory* history) {
  KVFormulaEngine* compiler = FormulaEngine();
  if (cell == nullptr || !cell->HasFormula() || compiler == nullptr) return;
  if (context == nullptr) context = this;
  const bool registerDependencies = id != kPropActionsAction;
  if (context == this && history == nullptr) {
    // While loaded formulas are being registered, a bound formula can be registered as it is,
    // without the way through text. This holds only for the owner's own context and without a
    // history. If the engine declines, the full way below is taken.
    CKVChangeTracker* tracker = GetChangeTracker();
    if (tracker != nullptr && tracker->IsRegisteringLoadedFormulas() &&
        compiler->RegisterBoundFormula(cell, this, id, registerDependencies)) {
      IsGeneratedFormula(context, cell, id);
      return;
    }
  }
  // Cloned before UnbindFormula alters the tokens. The command reaches the history only when the
  // formula is lost; a successful compile records nothing.
  std::unique_ptr<CKVCommand> command = history ? MakeFormulaCommand(cell, id) : nullptr;
  KVFormula* formula = cell->GetFormula();
  // Without tokens there is no text to compile and nothing for undo to bring back, so an empty
  // formula is removed unrecorded.
  if (!context->UnbindFormula(formula) || formula->Tokens().empty()) {
    if (command && !formula->Tokens().empty()) history->AddCommand(std::move(command));
    // The history is withheld because the command above already covers the removal.
    RemoveFormula(cell, id, 0, nullptr);
    return;
  }
  std::u16string text = formula->ToText();
  if (compiler->Compile(&text, cell, this, id, registerDependencies)) {
    IsGeneratedFormula(context, cell, id);
    return;
  }
  if (command) history->AddCommand(std::move(command));
  RemoveFormula(cell, id, 0, nullptr);
}

// Works on the live formula: it goes to id form for the text and back to the form it had. `out` is
// untouched when the answer is false.
bool CKVSIOwner::GetCellFormulaText(CKVProperty* cell, std::u16string& out) {
  if (!IsOwningCell(cell) || !cell->HasFormula()) return false;
  KVFormula* formula = cell->GetFormula();
  bool wasIdForm = formula->HasFlag(kFormulaIdForm);
  // A row or section cell this owner cannot place would be written as some other cell.
  bool rowCellUnnamed = false;
  UnbindFormulaTokens(formula, rowCellUnnamed);
  // Nothing has to be bound again before this return, because UnbindFormulaTokens does so itself
  // when it fails.
  if (rowCellUnnamed) return false;
  out = formula->ToText();
  // After an unbind that failed for another reason the flag is already clear and this call does
  // nothing; the text then came from the bound references.
  if (!wasIdForm) BindFormula(formula);
  return true;
}

// ---- typed value setters ----

bool CKVSIOwner::PrepareValueChange(CKVProperty* cell, KVPropertyId id,
                                    CKVCommandHistory* history) {
  // A locked cell is refused before anything is touched, so it keeps its formula too.
  if (cell == nullptr || cell->IsValueLocked()) return false;
  if (cell->HasFormula()) {
    // RemoveFormulaRecorded records nothing for id 0, so the id is searched for here, and only
    // when there is a formula that undo would need.
    if (id == 0) id = FindPropertyIdOfCell(cell);
    RemoveFormulaRecorded(history, cell, id);
  }
  return true;
}

// Must run before the new value is written, as the tracker is told of the change while the cell
// still holds the old one. Command type 0 asks for a change without undo, but the tracker is told
// all the same.
void CKVSIOwner::RecordAndNote(std::unique_ptr<CKVCommand> command, CKVProperty* cell,
                               CKVCommandHistory* history, int32_t commandType) {
  if (history != nullptr && commandType != 0 && command) history->AddCommand(std::move(command));
  NoteCellChanging(cell);
}

namespace {

// Writing a NaN over a NaN changes nothing; a number over a NaN (or a NaN over a number) does.
template <class T>
bool SameValue(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  }
  // For floating point 0.0 equals -0.0, so a changed sign on zero does not count as a change.
  return a == b;
}

template <class T>
std::unique_ptr<CKVCommand> ValueCommand(int32_t type, CKVSIOwner* owner, CKVProperty* cell,
                                         T value) {
  if (type == 0) return nullptr;
  return MakeRecordCommand(type, owner, KVCellValueRecord<T>{cell, std::move(value)});
}

}  // namespace

// The common body of the number setters: `read` and `write` pick the cell's accessors, and
// `Recorded` is the type the undo record holds. A cell with a formula can give two commands, first
// the formula and then the value that was left in the cell.
template <class T, class Recorded>
bool CKVSIOwner::ChangeValue(CKVProperty* cell, KVPropertyId id, T value,
                             CKVCommandHistory* history, int32_t commandType,
                             T (CKVProperty::*read)() const, void (CKVProperty::*write)(T)) {
  if (!PrepareValueChange(cell, id, history)) return false;
  T current = (cell->*read)();
  // Any formula has been removed by now, so false here means that the value stayed the same, not
  // that the cell did.
  if (SameValue(current, value)) return false;
  RecordAndNote(ValueCommand(commandType, this, cell, static_cast<Recorded>(current)), cell,
                history, commandType);
  (cell->*write)(value);
  return true;
}

bool CKVSIOwner::SetDoubleValue(CKVProperty* cell, KVPropertyId id, double value,
                                CKVCommandHistory* history, int32_t commandType) {
  return ChangeValue(cell, id, value, history, commandType, &CKVProperty::GetDouble,
                     &CKVProperty::SetDouble);
}

bool CKVSIOwner::SetFloatValue(CKVProperty* cell, KVPropertyId id, float value,
                               CKVCommandHistory* history, int32_t commandType) {
  return ChangeValue(cell, id, value, history, commandType, &CKVProperty::GetFloat,
                     &CKVProperty::SetFloat);
}

bool CKVSIOwner::SetBoolValue(CKVProperty* cell, KVPropertyId id, bool value,
                              CKVCommandHistory* history, int32_t commandType) {
  // The old value is recorded as uint8_t, so true becomes 1, and code that replays the command
  // must ask for a record of that type.
  return ChangeValue<bool, uint8_t>(cell, id, value, history, commandType, &CKVProperty::GetBool,
                                    &CKVProperty::SetBool);
}

bool CKVSIOwner::SetByteValue(CKVProperty* cell, KVPropertyId id, uint8_t value,
                              CKVCommandHistory* history, int32_t commandType) {
  return ChangeValue(cell, id, value, history, commandType, &CKVProperty::GetByte,
                     &CKVProperty::SetByte);
}

bool CKVSIOwner::SetShortValue(CKVProperty* cell, KVPropertyId id, int16_t value,
                               CKVCommandHistory* history, int32_t commandType) {
  return ChangeValue(cell, id, value, history, commandType, &CKVProperty::GetShort,
                     &CKVProperty::SetShort);
}

bool CKVSIOwner::SetIntValue(CKVProperty* cell, KVPropertyId id, int32_t value,
                             CKVCommandHistory* history, int32_t commandType) {
  return ChangeValue(cell, id, value, history, commandType, &CKVProperty::GetInt,
                     &CKVProperty::SetInt);
}

// Takes the same 32-bit type as SetIntValue but uses the cell's other pair of accessors, so the
// caller must choose the setter that suits the cell.
bool CKVSIOwner::SetLongValue(CKVProperty* cell, KVPropertyId id, int32_t value,
                              CKVCommandHistory* history, int32_t commandType) {
  return ChangeValue(cell, id, value, history, commandType, &CKVProperty::GetLong,
                     &CKVProperty::SetLong);
}

// Unlike ChangeValue this does not compare, so setting the same text again still records a command
// and notes a change. True means that the cell accepted the text.
bool CKVSIOwner::SetTextValue(CKVProperty* cell, KVPropertyId id, const std::u16string& value,
                              CKVCommandHistory* history, int32_t commandType) {
  if (!PrepareValueChange(cell, id, history)) return false;
  RecordAndNote(ValueCommand(commandType, this, cell, cell->GetText()), cell, history,
                commandType);
  cell->SetText(value);
  return true;
}

bool CKVSIOwner::SetCharsValue(CKVProperty* cell, KVPropertyId id, const char16_t* chars,
                               int32_t count, CKVCommandHistory* history, int32_t commandType) {
  // The kind is tested before PrepareValueChange, so a cell of the wrong kind is refused with its
  // formula intact. SetColorValue keeps the same order.
  if (cell == nullptr || !cell->IsKindOf(kKindQuickStringProp)) return false;
  if (!PrepareValueChange(cell, id, history)) return false;
  std::u16string current = cell->GetText();
  RecordAndNote(ValueCommand(commandType, this, cell, current), cell, history, commandType);
  // Replaces the whole text, from position 0 over the old length: with 5 characters in the cell
  // and a count of 3, all 5 give way to the 3 new ones.
  static_cast<CKVQuickStringProp*>(cell)->ReplaceText(
      0, chars, count, static_cast<int32_t>(current.size()));
  return true;
}

bool CKVSIOwner::SetColorValue(CKVProperty* cell, KVPropertyId id, const KV_COLOR& value,
                               CKVCommandHistory* history, int32_t commandType) {
  if (cell == nullptr || !cell->IsKindOf(kKindColorProp)) return false;
  if (!PrepareValueChange(cell, id, history)) return false;
  KV_COLOR current = cell->GetColor();
  // Colours are compared by their word, and an equal one leaves no undo step and no change note.
  if (current.GetWord() == value.GetWord()) return false;
  RecordAndNote(ValueCommand(commandType, this, cell, current), cell, history, commandType);
  cell->SetColor(value);
  return true;
}

// ---- place in the model ----

CKVDocumentServices* CKVSIOwner::GetDocument() {
  // Climbs from parent to parent until an owner overrides this method with an answer. Null means
  // that the chain ended first, so callers must expect it for an object that is not in a document.
  CKVObject* parent = GetParent();
  CKVSIOwner* owner = parent != nullptr ? parent->AsSIOwner() : nullptr;
  // The comparison with `this` stops an owner that is its own parent from calling itself without
  // end. GetPage has the same guard.
  return owner != nullptr && owner != this ? owner->GetDocument() : nullptr;
}

CKVPage* CKVSIOwner::GetPage() {
  if (CKVPage* page = AsPage()) return page;
  CKVObject* parent = GetParent();
  if (parent == nullptr) return nullptr;
  // Asked of the parent object before the cast to an owner, so a page is found even if it offers
  // no owner view.
  if (CKVPage* page = parent->AsPage()) return page;
  CKVSIOwner* owner = parent->AsSIOwner();
  return owner != nullptr && owner != this ? owner->GetPage() : nullptr;
}

// Passes the search to the document, except when this object is the document's own cell owner,
// which gets null here. FindShapeById and FindServiceObjById keep the same rule.
CKVSIOwner* CKVSIOwner::FindOwnerById(int32_t id) {
  CKVDocumentServices* document = GetDocument();
  if (document != nullptr && &document->AsCellOwner() != this) {
    return document->FindOwnerById(id);
  }
  // With no document to ask, the object can answer only for itself, and only if it has a paint
  // part and carries the id.
  if (document == nullptr && AsPaint() != nullptr) {
    CKVIdObj* ids = AsIdObject();
    if (ids != nullptr && ids->GetId() == id) return this;
  }
  return nullptr;
}

CKVSIOwner* CKVSIOwner::FindShapeById(int32_t id) {
  CKVDocumentServices* document = GetDocument();
  if (document != nullptr && &document->AsCellOwner() != this) {
    return document->FindShapeById(id);
  }
  return nullptr;
}

CKVSIOwner* CKVSIOwner::FindServiceObjById(int32_t id) {
  CKVDocumentServices* document = GetDocument();
  if (document != nullptr && &document->AsCellOwner() != this) {
    return document->FindServiceObjById(id);
  }
  return nullptr;
}

// Formula prefixes with opcode 6 come here, so an owner with children must override this, or
// references through them cannot be placed.
CKVSIOwner* CKVSIOwner::FindChild(int32_t) { return nullptr; }

// ---- access by id ----

namespace {

// The by-id accessors go straight into the cell; a missing cell reads as zero and takes nothing.
template <class T>
T ReadCell(const CKVProperty* cell, T (CKVProperty::*read)() const) {
  return cell != nullptr ? (cell->*read)() : T{};
}

// type_identity_t keeps `value` out of template deduction. Arg then comes from the setter alone,
// and an argument of another type is converted instead of making the deduction fail.
template <class Arg>
bool WriteCell(CKVProperty* cell, void (CKVProperty::*write)(Arg),
               std::type_identity_t<Arg> value) {
  if (cell == nullptr) return false;
  (cell->*write)(std::move(value));
  return true;
}

}  // namespace

// A missing cell reads as false here and as zero in the number getters, which callers cannot tell
// from a stored value. GetStringById and GetColorById report it through their return value
// instead.
bool CKVSIOwner::GetBoolById(KVPropertyId id, int32_t row, int32_t section) {
  return ReadCell(GetPropertyCellById(id, row, section), &CKVProperty::GetBool);
}

uint8_t CKVSIOwner::GetByteById(KVPropertyId id, int32_t row, int32_t section) {
  return ReadCell(GetPropertyCellById(id, row, section), &CKVProperty::GetByte);
}

int16_t CKVSIOwner::GetShortById(KVPropertyId id, int32_t row, int32_t section) {
  return ReadCell(GetPropertyCellById(id, row, section), &CKVProperty::GetShort);
}

int32_t CKVSIOwner::GetLongById(KVPropertyId id, int32_t row, int32_t section) {
  return ReadCell(GetPropertyCellById(id, row, section), &CKVProperty::GetLong);
}

float CKVSIOwner::GetFloatById(KVPropertyId id, int32_t row, int32_t section) {
  return ReadCell(GetPropertyCellById(id, row, section), &CKVProperty::GetFloat);
}

double CKVSIOwner::GetDoubleById(KVPropertyId id, int32_t row, int32_t section) {
  return ReadCell(GetPropertyCellById(id, row, section), &CKVProperty::GetDouble);
}

// `out` is written only for the two text kinds; a number cell is refused, not turned into text.
bool CKVSIOwner::GetStringById(std::u16string& out, KVPropertyId id, int32_t row,
                               int32_t section) {
  CKVProperty* cell = GetPropertyCellById(id, row, section);
  if (cell == nullptr ||
      (!cell->IsKindOf(kKindStringProp) && !cell->IsKindOf(kKindQuickStringProp))) {
    return false;
  }
  out = cell->GetText();
  return true;
}

bool CKVSIOwner::GetColorById(KV_COLOR& out, KVPropertyId id, int32_t row, int32_t section) {
  CKVProperty* cell = GetPropertyCellById(id, row, section);
  if (cell == nullptr || !cell->IsKindOf(kKindColorProp)) return false;
  out = cell->GetColor();
  return true;
}

// Any nonzero flag is true, so 2 and -1 both set it. Like the other by-id value setters it goes
// past PrepareValueChange and RecordAndNote: no lock test, no removal of a formula, no undo step
// and no note to the tracker. A caller that needs these uses SetBoolValue.
bool CKVSIOwner::SetBoolById(int16_t flag, KVPropertyId id, int32_t row, int32_t section) {
  return WriteCell(GetPropertyCellById(id, row, section), &CKVProperty::SetBool, flag != 0);
}

bool CKVSIOwner::SetByteById(uint8_t value, KVPropertyId id, int32_t row, int32_t section) {
  return WriteCell(GetPropertyCellById(id, row, section), &CKVProperty::SetByte, value);
}

bool CKVSIOwner::SetShortById(int16_t value, KVPropertyId id, int32_t row, int32_t section) {
  return WriteCell(GetPropertyCellById(id, row, section), &CKVProperty::SetShort, value);
}

bool CKVSIOwner::SetLongById(int32_t value, KVPropertyId id, int32_t row, int32_t section) {
  return WriteCell(GetPropertyCellById(id, row, section), &CKVProperty::SetLong, value);
}

bool CKVSIOwner::SetFloatById(float value, KVPropertyId id, int32_t row, int32_t section) {
  return WriteCell(GetPropertyCellById(id, row, section), &CKVProperty::SetFloat, value);
}

bool CKVSIOwner::SetDoubleById(double value, KVPropertyId id, int32_t row, int32_t section) {
  return WriteCell(GetPropertyCellById(id, row, section), &CKVProperty::SetDouble, value);
}

bool CKVSIOwner::SetTextById(const std::u16string& text, KVPropertyId id, int32_t row,
                             int32_t section) {
  return WriteCell(GetPropertyCellById(id, row, section), &CKVProperty::SetText, text);
}

bool CKVSIOwner::HasLinkFormulaById(KVPropertyId id, int32_t row, int32_t section) {
  CKVProperty* cell = GetPropertyCellById(id, row, section);
  return cell != nullptr && cell->HasLinkFormula();
}

// A missing cell answers false here, as it does in HasLinkFormulaById, so false does not prove
// that there is a formula.
bool CKVSIOwner::HasNoFormulaById(KVPropertyId id, int32_t row, int32_t section) {
  CKVProperty* cell = GetPropertyCellById(id, row, section);
  return cell != nullptr && !cell->HasFormula();
}

bool CKVSIOwner::GetFormulaTextById(std::u16string& out, KVPropertyId id, int32_t row,
                                    int32_t section) {
  CKVProperty* cell = GetPropertyCellById(id, row, section);
  return cell != nullptr && GetCellFormulaText(cell, out);
}

// Registers dependencies but passes no history, so the change cannot be undone. False means a
// missing cell, one that cannot hold a formula, or text that did not compile.
bool CKVSIOwner::SetFormulaById(const std::u16string& text, KVPropertyId id, int32_t row,
                                int32_t section) {
  CKVProperty* cell = GetPropertyCellById(id, row, section);
  if (!IsOwningCell(cell)) return false;
  return SetFormula(nullptr, cell, id, &text, true);
}

void CKVSIOwner::RemoveFormulaById(KVPropertyId id, int32_t row, int32_t section) {
  CKVProperty* cell = GetPropertyCellById(id, row, section);
  if (IsOwningCell(cell)) RemoveFormula(cell, id, 1, nullptr);
}

// With a null history no undo command is made, but the tracker still unregisters the formula and
// the cell is still cleared.
void CKVSIOwner::RemoveFormulaRecordedById(KVPropertyId id, int32_t row, int32_t section) {
  CKVProperty* cell = GetPropertyCellById(id, row, section);
  if (IsOwningCell(cell)) RemoveFormulaRecorded(nullptr, cell, id);
}

// The cell and its dependants are marked stale in any case, but QueueRecalc queues the cell only
// while a change scope is open.
void CKVSIOwner::RecalcCellById(KVPropertyId id, int32_t row, int32_t section) {
  CKVProperty* cell = GetPropertyCellById(id, row, section);
  if (cell == nullptr) return;
  cell->MarkStale();
  if (CKVChangeTracker* tracker = GetChangeTracker()) tracker->MarkDependantsStale(cell);
  QueueRecalc(cell);
}

// For a cell whose own value stands: its dependants go stale, but the cell does not, and it is
// noted as changing instead of being queued for recalculation.
void CKVSIOwner::TouchCellById(KVPropertyId id, int32_t row, int32_t section) {
  CKVProperty* cell = GetPropertyCellById(id, row, section);
  if (cell == nullptr) return;
  if (CKVChangeTracker* tracker = GetChangeTracker()) tracker->MarkDependantsStale(cell);
  NoteCellChanging(cell);
}
