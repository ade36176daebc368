/*
 * Keeps two mirrored maps of which cells feed which formulas, and within a change scope gathers
 * edited cells, their dependants and their owners, recalculates and notifies. m_registry leads
 * from a referenced cell to its dependants, m_reads from a dependant back to the cells it reads,
 * so an edit to one map needs the matching edit to the other. A scope runs Clear, then
 * NoteCellChanging or QueueRecalc for the edits, then CommitFlush. m_pending and m_changedOwners
 * are ordered lists whose positions are mirrored in m_pendingIndex and m_changedIndex, so a
 * removal has to renumber what follows.
 */
#include "model/change_tracker.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "model/command_history.h"
#include "model/document.h"
#include "model/formula.h"
#include "model/formula_value.h"
#include "model/property.h"
#include "model/si_owner.h"

CKVChangeTracker::~CKVChangeTracker() = default;

// ---- registry ----

KVDependencyEntry* CKVChangeTracker::Entry(const CKVProperty* cell) {
  auto it = m_registry.find(cell);
  return it != m_registry.end() ? &it->second : nullptr;
}

const KVDependencyEntry* CKVChangeTracker::FindEntry(const CKVProperty* cell) const {
  auto it = m_registry.find(cell);
  return it != m_registry.end() ? &it->second : nullptr;
}

void CKVChangeTracker::AddDependency(CKVProperty* referenced, CKVSIOwner* referencedOwner,
                                     CKVProperty* dependent, CKVSIOwner* dependentOwner) {
  if (referenced == nullptr || dependent == nullptr || dependentOwner == nullptr) return;
  // An entry that exists already keeps the owner it was created with; referencedOwner counts only
  // for a new one.
  auto [it, created] = m_registry.try_emplace(referenced);
  KVDependencyEntry& entry = it->second;
  if (created) {
    entry.cell = referenced;
    entry.owner = referencedOwner;
    referenced->SetReferenced();
  }
  // m_reads grows only when Insert reports a new dependant, so a formula that names the same cell
  // twice lists it once.
  if (entry.dependants.Insert({dependent, dependentOwner})) {
    m_reads[dependent].push_back(referenced);
  }
}

// Takes the cell out of its dependants' read lists before the entry goes. With clearMark false the
// cell serves only as a key and is not dereferenced.
void CKVChangeTracker::DeleteEntry(const CKVProperty* cell, bool clearMark) {
  auto it = m_registry.find(cell);
  if (it == m_registry.end()) return;
  for (const KVCellAndOwner& dependant : it->second.dependants.Items()) {
    auto reads = m_reads.find(dependant.cell);
    if (reads == m_reads.end()) continue;
    std::vector<const CKVProperty*>& list = reads->second;
    list.erase(std::remove(list.begin(), list.end(), cell), list.end());
    if (list.empty()) m_reads.erase(reads);
  }
  if (clearMark) it->second.cell->ClearReferenced();
  m_registry.erase(it);
}

// Ends the cell's role as a dependant. If it reads A and B, and B is also read by D, then A's
// entry is deleted with its mark while B's stays for D. withPending also takes the cell, and cells
// like A that lost their last dependant, off the pending list.
void CKVChangeTracker::UnregisterCellFormula(CKVProperty* cell, bool withPending) {
  auto reads = m_reads.find(cell);
  if (reads != m_reads.end()) {
    std::vector<const CKVProperty*> referenced = std::move(reads->second);
    m_reads.erase(reads);
    for (const CKVProperty* ref : referenced) {
      KVDependencyEntry* entry = Entry(ref);
      if (entry == nullptr) continue;
      entry->dependants.Erase(cell);
      if (entry->dependants.Empty()) {
        CKVProperty* refCell = entry->cell;
        DeleteEntry(ref, true);
        if (withPending) RemovePending(refCell);
      }
    }
  }
  if (withPending) RemovePending(cell);
}

void CKVChangeTracker::RemoveDependantFormulas(KVDependencyEntry* entry,
                                               CKVCommandHistory* history) {
  if (entry == nullptr || !entry->cell->IsReferenced()) return;
  // A copy, because RemoveFormula runs owner code that may change this entry's dependants during
  // the walk.
  std::vector<KVCellAndOwner> dependants = entry->dependants.Items();
  for (const KVCellAndOwner& d : dependants) {
    if (!d.cell->HasFormula() || d.cell->HasLinkFormula()) continue;
    KVPropertyId id = d.owner->FindPropertyIdOfCell(d.cell);
    d.owner->RemoveFormula(d.cell, id, 1, history);
  }
}

// The dependants' formulas go first, while the entry still names them. The mark is cleared here
// rather than by DeleteEntry, which returns early for a cell without an entry.
void CKVChangeTracker::DropReferencedCell(CKVProperty* cell, CKVCommandHistory* history) {
  RemoveDependantFormulas(Entry(cell), history);
  DeleteEntry(cell, false);
  cell->ClearReferenced();
}

std::vector<const CKVProperty*> CKVChangeTracker::CellsOfOwner(const CKVSIOwner* owner) const {
  std::vector<const CKVProperty*> cells;
  for (const auto& [cell, entry] : m_registry) {
    if (entry.owner == owner) cells.push_back(cell);
  }
  // Address order, whatever order the registry keeps.
  std::sort(cells.begin(), cells.end(), std::less<const CKVProperty*>());
  return cells;
}

// With notify, formulas that read the owner's cells are removed first and marks are cleared.
// Without it the entries just vanish, and a surviving cell may keep a mark with no entry behind
// it, which QueueDependants clears when it meets one.
void CKVChangeTracker::ForgetOwner(CKVSIOwner* owner, bool notify, CKVCommandHistory* history) {
  if (notify) {
    for (const CKVProperty* cell : CellsOfOwner(owner)) {
      // Earlier removals may have dropped the entry already.
      if (KVDependencyEntry* entry = Entry(cell)) RemoveDependantFormulas(entry, history);
    }
  }
  std::vector<const CKVProperty*> doomed;
  std::vector<const CKVProperty*> removed;
  // Entries are only collected here, as erasing one inside the loop would invalidate the iterator.
  // Entries of other owners are doomed too once their last dependant has left.
  for (auto& [cell, entry] : m_registry) {
    entry.dependants.RemoveOwner(owner, removed);
    if (entry.owner == owner || entry.dependants.Empty()) doomed.push_back(cell);
  }
  for (const CKVProperty* dependent : removed) m_reads.erase(dependent);
  for (const CKVProperty* cell : doomed) DeleteEntry(cell, notify);
  RemoveOwnerEntries(owner);
}

// Recompiles formulas of other owners that read this owner's cells. The recompiled set lets a
// formula that reads several of those cells be compiled once, and seenCells makes the outer loop
// end.
void CKVChangeTracker::RecompileDependantsOfOwner(CKVSIOwner* owner, CKVCommandHistory* history) {
  std::unordered_set<const CKVProperty*> seenCells;
  std::unordered_set<const CKVProperty*> recompiled;
  // Recompiling can give the owner new referenced cells: look again until none is new.
  for (;;) {
    std::vector<const CKVProperty*> fresh;
    for (const CKVProperty* cell : CellsOfOwner(owner)) {
      if (seenCells.insert(cell).second) fresh.push_back(cell);
    }
    if (fresh.empty()) return;
    for (const CKVProperty* cell : fresh) {
      KVDependencyEntry* entry = Entry(cell);
      if (entry == nullptr) continue;
      std::vector<KVCellAndOwner> dependants = entry->dependants.Items();
      for (const KVCellAndOwner& d : dependants) {
        if (d.owner == owner || !recompiled.insert(d.cell).second) continue;
        if (!d.cell->HasFormula() || d.cell->HasLinkFormula()) continue;
        // The old dependencies go before the compile can register new ones. Passing false keeps
        // the cell's place on the pending list.
        UnregisterCellFormula(d.cell, false);
        d.owner->RecompileCellFormula(d.owner, d.cell, d.owner->FindPropertyIdOfCell(d.cell),
                                      history);
      }
    }
  }
}

// The dependants are walked in place rather than copied, so UnbindFormula must not add or remove
// dependencies.
void CKVChangeTracker::UnbindDependantsOfOwner(CKVSIOwner* owner) {
  for (const CKVProperty* cell : CellsOfOwner(owner)) {
    KVDependencyEntry* entry = Entry(cell);
    if (entry == nullptr) continue;
    for (const KVCellAndOwner& d : entry->dependants.Items()) {
      if (d.owner != owner && d.cell->HasFormula() && !d.cell->HasLinkFormula()) {
        d.owner->UnbindFormula(d.cell->GetFormula());
      }
    }
  }
}

void CKVChangeTracker::DropStyleCells(const std::u16string& styleName,
                                      CKVCommandHistory* history) {
  if (m_document == nullptr) return;
  for (KVPropertyId id = kPropStyleFirst; id <= kPropStyleLast; ++id) {
    if (CKVProperty* cell = m_document->GetStyleCell(styleName, id)) {
      DropReferencedCell(cell, history);
    }
  }
}

// The cells are looked up under newName, so the style must already carry it when this is called.
void CKVChangeTracker::RenameStyleInFormulas(const std::u16string& newName,
                                             const std::u16string& oldName) {
  if (m_document == nullptr) return;
  for (KVPropertyId id = kPropStyleFirst; id <= kPropStyleLast; ++id) {
    CKVProperty* cell = m_document->GetStyleCell(newName, id);
    KVDependencyEntry* entry = cell != nullptr ? Entry(cell) : nullptr;
    if (entry == nullptr) continue;
    for (const KVCellAndOwner& d : entry->dependants.Items()) {
      KVFormula* formula = d.cell->GetFormula();
      if (formula == nullptr) continue;
      std::vector<KVToken>& tokens = formula->Tokens();
      // Each styled function token follows its style name constant.
      for (size_t i = tokens.size(); i-- > 1;) {
        int32_t opcode = tokens[i].GetOpcode();
        if (opcode < kOpStyleFirst || opcode > kOpStyleAlphaLast) continue;
        KVFormulaValue* name = tokens[i - 1].GetValue();
        if (name != nullptr && name->GetTag() == kTagText && name->GetText() != nullptr &&
            *name->GetText() == oldName) {
          name->SetText(newName);
        }
        // Steps over the name token, which has just been handled as the operand of this function.
        --i;
      }
    }
  }
}

// ---- change collection ----

void CKVChangeTracker::NoteCellChanging(CKVProperty* cell, CKVSIOwner* owner) {
  if (cell->IsReferenced()) {
    QueueRecalc(cell, owner);
  } else {
    InsertChangedOwner(owner);
    owner->MarkChanged(cell);
  }
  cell->MarkEvaluated();
}

void CKVChangeTracker::QueueRecalc(CKVProperty* cell, CKVSIOwner* owner) {
  // False means the cell is pending already and its dependants were followed when it was first
  // queued.
  if (!AddPending(cell, owner)) return;
  owner->MarkChanged(cell);
  QueueDependants(cell);
}

// Only formula cells enter the pending list; a plain cell just notes its owner and returns true. A
// formula cell listed already returns false, which also ends the walk in QueueDependants when
// formulas form a cycle. If that cell is still stale, m_restart makes the running pass begin
// again.
bool CKVChangeTracker::AddPending(CKVProperty* cell, CKVSIOwner* owner) {
  if (cell->HasFormula()) {
    if (m_pendingIndex.Contains(cell)) {
      if (!cell->IsEvaluated()) m_restart = true;
      return false;
    }
    cell->MarkStale();
    m_pendingIndex.Set(cell, m_pending.size());
    m_pending.push_back({cell, owner});
  }
  m_restart = true;
  InsertChangedOwner(owner);
  return true;
}

bool CKVChangeTracker::QueueDependants(CKVProperty* cell) {
  // Depth first, each cell before the cells it feeds, with an explicit stack. The dependants of
  // each opened cell are copied onto one work list, since queueing reaches owner code that may
  // change the registry; a frame is its part of that list, the top frame's part its end.
  struct Frame {
    size_t begin;
    size_t next;
  };
  std::vector<KVCellAndOwner> work;
  std::vector<Frame> stack;
  auto open = [this, &work, &stack](CKVProperty* c) {
    if (!c->IsReferenced()) return false;
    KVDependencyEntry* entry = Entry(c);
    if (entry == nullptr) {
      c->ClearReferenced();
      return false;
    }
    stack.push_back({work.size(), work.size()});
    const std::vector<KVCellAndOwner>& dependants = entry->dependants.Items();
    work.insert(work.end(), dependants.begin(), dependants.end());
    return true;
  };
  // If the cell feeds B and C, and B feeds D, work goes from [B, C] to [B, C, D] when B is opened,
  // shrinks back to [B, C] after D, and then C is taken. The cells are queued as B, D, C.
  bool queued = open(cell);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == work.size()) {
      work.resize(frame.begin);
      stack.pop_back();
      continue;
    }
    // Copied out, since open() may grow work and move its elements; the frame reference must not
    // be used after that call either.
    KVCellAndOwner d = work[frame.next++];
    if (AddPending(d.cell, d.owner)) {
      d.owner->MarkChanged(d.cell);
      open(d.cell);
    }
  }
  return queued;
}

// Marks everything downstream stale without queueing it. It serves cells that are pending already,
// where QueueRecalc would stop at once and leave their dependants marked as evaluated.
void CKVChangeTracker::MarkDependantsStale(CKVProperty* cell) {
  std::vector<CKVProperty*> work{cell};
  while (!work.empty()) {
    CKVProperty* c = work.back();
    work.pop_back();
    if (!c->IsReferenced()) continue;
    KVDependencyEntry* entry = Entry(c);
    if (entry == nullptr) continue;
    for (const KVCellAndOwner& d : entry->dependants.Items()) {
      if (!d.cell->IsEvaluated()) continue;  // already stale: not followed again
      d.cell->MarkStale();
      m_restart = true;
      work.push_back(d.cell);
    }
  }
}

bool CKVChangeTracker::InsertChangedOwner(CKVSIOwner* owner) {
  if (owner == nullptr) return false;
  // Cells of one owner mostly come one after another: the last owner noted needs no lookup.
  if (!m_changedOwners.empty() && m_changedOwners.back() == owner) return false;
  if (m_changedIndex.Contains(owner)) return false;
  // The position is the size before the push. The document hears of a common object once, when it
  // enters the list.
  m_changedIndex.Set(owner, m_changedOwners.size());
  m_changedOwners.push_back(owner);
  if (m_document != nullptr && owner->IsKindOf(kKindCommonObj)) m_document->OnObjectChanged(owner);
  return true;
}

void CKVChangeTracker::RemovePending(CKVProperty* cell) {
  const size_t* found = m_pendingIndex.Find(cell);
  if (found == nullptr) return;
  size_t index = *found;
  m_pendingIndex.Erase(cell);
  m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(index));
  // Later cells moved down by one: after removing a from [a, b, c], b is at 0 and c at 1.
  for (size_t i = index; i < m_pending.size(); ++i) m_pendingIndex.Set(m_pending[i].cell, i);
}

void CKVChangeTracker::RemoveOwnerEntries(CKVSIOwner* owner) {
  if (const size_t* changed = m_changedIndex.Find(owner)) {
    m_changedOwners.erase(m_changedOwners.begin() + static_cast<std::ptrdiff_t>(*changed));
    m_changedIndex.Clear();
    for (size_t i = 0; i < m_changedOwners.size(); ++i) m_changedIndex.Set(m_changedOwners[i], i);
  }
  auto kept = std::remove_if(m_pending.begin(), m_pending.end(),
                             [owner](const KVCellAndOwner& p) { return p.owner == owner; });
  if (kept != m_pending.end()) {
    m_pending.erase(kept, m_pending.end());
    m_pendingIndex.Clear();
    for (size_t i = 0; i < m_pending.size(); ++i) m_pendingIndex.Set(m_pending[i].cell, i);
  }
}

// Only recorded here. RecalculatePending applies it after the Recalculate call under way has
// returned, so a formula is not replaced in the middle of that call.
void CKVChangeTracker::QueueFormulaReset(CKVSIOwner* owner, CKVProperty* target,
                                         const std::u16string& text) {
  m_resets.push_back({owner, target, text});
}

// ---- scopes ----

void CKVChangeTracker::Clear() {
  m_pending.clear();
  m_pendingIndex.Clear();
  m_changedOwners.clear();
  m_changedIndex.Clear();
  m_resets.clear();
  ++m_openScopes;
  m_restart = false;
}

void CKVChangeTracker::ApplyFormulaResets() {
  // The list is taken out first, so resets queued while these are applied gather in m_resets for a
  // later round.
  std::vector<KVFormulaReset> resets = std::move(m_resets);
  m_resets.clear();
  CKVCommandHistory* history = nullptr;
  if (m_document != nullptr && m_document->GetHistory().IsRecording()) {
    history = &m_document->GetHistory();
  }
  for (KVFormulaReset& reset : resets) {
    KVPropertyId id = reset.owner->FindPropertyIdOfCell(reset.target);
    reset.owner->SetFormula(history, reset.target, id, &reset.text, true);
    // Marked stale before queueing, so that a target already on the pending list is evaluated
    // again.
    reset.target->MarkStale();
    reset.owner->QueueRecalc(reset.target);
    MarkDependantsStale(reset.target);
  }
}

// Walks the pending list until a pass ends undisturbed. If recalculating b in [a, b, c] queues d,
// the size differs from the one at the start of the pass, so the walk restarts and skips cells
// marked evaluated. kMaxRecalcPasses bounds formulas that keep disturbing each other; cells may
// then still be stale on return.
void CKVChangeTracker::RecalculatePending() {
  for (int pass = 0; pass < kMaxRecalcPasses; ++pass) {
    size_t size = m_pending.size();
    bool restarted = false;
    for (size_t i = 0; i < m_pending.size(); ++i) {
      CKVProperty* cell = m_pending[i].cell;
      if (cell->IsEvaluated()) continue;
      m_restart = false;
      cell->Recalculate();
      if (!m_resets.empty()) ApplyFormulaResets();
      if (m_restart || m_pending.size() != size) {
        restarted = true;
        break;
      }
    }
    if (!restarted) return;
  }
}

void CKVChangeTracker::RecalculateAndNotify(bool notifyDocument, bool markPendingStale) {
  if (m_document != nullptr) m_document->ClearGlueQueryCache();
  RecalculatePending();
  if (markPendingStale) {
    for (const KVCellAndOwner& p : m_pending) p.cell->MarkStale();
  }
  // Walked by position, because OnChangesCommitted may note further owners; these are appended and
  // get their turn in the same loop, where a growing vector would invalidate iterators.
  for (size_t i = 0; i < m_changedOwners.size(); ++i) m_changedOwners[i]->OnChangesCommitted();
  if (m_document != nullptr) {
    if (notifyDocument) m_document->OnObjectsChanged(m_changedOwners);
    m_document->ClearGlueQueryCache();
  }
}

void CKVChangeTracker::CommitFlush() {
  // A commit that arrives from owner or document code during the flush returns at once. The
  // changed marks are cleared only after all notifications, and the lists themselves stay filled
  // until the next Clear.
  if (m_flushing) return;
  m_flushing = true;
  RecalculateAndNotify(true, false);
  for (size_t i = 0; i < m_changedOwners.size(); ++i) m_changedOwners[i]->ClearChanged();
  --m_openScopes;
  m_flushing = false;
}

// Recalculates and notifies in the middle of a scope. The scope stays open and the lists are kept,
// so the same owners are told again at the commit.
void FlushChangeTracker(CKVChangeTracker& tracker, bool notifyDocument, bool markPendingStale) {
  tracker.RecalculateAndNotify(notifyDocument, markPendingStale);
}

// One switch for the whole process. While it is false, BeginChangeScope leaves the scope without a
// document, and CommitChangeScope does nothing for such a scope.
bool& ChangeScopesEnabled() {
  static bool enabled = true;
  return enabled;
}

void BeginChangeScope(CKVChangeScope& scope, CKVDocument* document) {
  scope = {false, document};
  if (!ChangeScopesEnabled() || document == nullptr) {
    scope.document = nullptr;
    return;
  }
  // An edit inside a change scope cannot be undone, nor can anything before it.
  document->GetHistory().Clear();
  CKVChangeTracker* tracker = document->GetChangeTracker();
  // A nested scope adds its edits to the open one; clearing the tracker here would lose what the
  // outer scope has gathered. The outermost scope commits.
  if (tracker->IsScopeOpen()) {
    scope.nested = true;
    return;
  }
  if (KVFormulaCompilerHook* compiler = FormulaCompilerHook()) compiler->ResetState();
  tracker->Clear();
}

void CommitChangeScope(CKVChangeScope& scope) {
  if (scope.document == nullptr || scope.nested) return;
  CKVDocument* document = scope.document;
  CKVChangeTracker* tracker = document->GetChangeTracker();
  if (KVFormulaCompilerHook* compiler = FormulaCompilerHook()) compiler->ResetState();
  if (!tracker->GetChangedOwners().empty()) {
    document->SetModified(true);
    document->TouchEventTimer();
  }
  document->TouchEventIdle();
  tracker->CommitFlush();
  document->UpdateViews();
}

void TouchDocumentCell(CKVDocument& document, KVPropertyId id) {
  CKVProperty* cell = document.GetPropertyCellById(id, 0, 0);
  CKVChangeTracker* tracker = document.GetChangeTracker();
  if (cell == nullptr || tracker == nullptr) return;
  // Inside an open scope the change waits for that scope's commit. Otherwise Clear and CommitFlush
  // form a small scope of their own, which leaves the undo history alone and does not update the
  // views.
  if (tracker->IsScopeOpen()) {
    document.NoteCellChanging(cell);
    return;
  }
  tracker->Clear();
  document.NoteCellChanging(cell);
  tracker->CommitFlush();
}
