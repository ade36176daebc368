#include "model/cells/objects/change_tracker.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <unordered_set>

#include "model/base/model_context.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_value.h"
#include "model/cells/property.h"
#include "model/cells/objects/si_owner.h"

CKVChangeTracker::~CKVChangeTracker() = default;

namespace {

// How far ahead of the dependant it queues the queueing walk asks for what it will read: the
// cell, then its formula record (whose address is in the cell). For a referenced cell, once the
// formula record says it is referenced: its index slot, its entry, its list of dependants, the
// first cells listed and their formula records, so that opening the cell finds them at hand.
// Each step of a chain is asked for a place nearer than the step it needs.
constexpr size_t kQueueCellDistance = 10;
constexpr size_t kQueueFormulaDistance = 6;
constexpr size_t kQueueSlotDistance = 5;
constexpr size_t kQueueEntryDistance = 4;
constexpr size_t kQueueListDistance = 3;
constexpr size_t kQueueListCellsDistance = 2;
constexpr size_t kQueueListFormulasDistance = 1;
// How many of a list's first cells, and their formula records, are asked for.
constexpr size_t kQueueListPrefix = 10;
// The owner of a cell some places ahead: its first line (its table pointer) first, then the
// lines noting the change reads, which the owner names.
constexpr size_t kQueueOwnerLineDistance = 5;
constexpr size_t kQueueOwnerDistance = 3;

// Entries are made in blocks of this many.
constexpr size_t kEntryBlockSize = 256;

// How many owners ahead the commit's walks over the changed owners ask for an owner's first
// line (its table pointer), and then for the lines the owner's calls read, which it names.
constexpr size_t kOwnerLinePrefetchDistance = 6;
constexpr size_t kOwnerPrefetchDistance = 4;

void PrefetchOwnerAhead(const KVChangedOwnerList& owners, size_t position) {
  const size_t count = owners.SlotCount();
  if (position + kOwnerLinePrefetchDistance < count) {
    if (const CKVSIOwner* owner = owners.Slot(position + kOwnerLinePrefetchDistance)) {
      __builtin_prefetch(owner);
    }
  }
  if (position + kOwnerPrefetchDistance < count) {
    if (const CKVSIOwner* owner = owners.Slot(position + kOwnerPrefetchDistance)) {
      owner->PrefetchChangeState();
    }
  }
}

// An owner's entries and dependent cells are doubly linked through their records, which their
// tables keep in place.
template <class Node>
void LinkFirst(Node*& first, Node& node) {
  node.previousOfOwner = nullptr;
  node.nextOfOwner = first;
  if (first != nullptr) first->previousOfOwner = &node;
  first = &node;
}

template <class Node>
void Unlink(Node*& first, Node& node) {
  if (node.previousOfOwner != nullptr) {
    node.previousOfOwner->nextOfOwner = node.nextOfOwner;
  } else {
    first = node.nextOfOwner;
  }
  if (node.nextOfOwner != nullptr) node.nextOfOwner->previousOfOwner = node.previousOfOwner;
  node.previousOfOwner = node.nextOfOwner = nullptr;
}

}  // namespace

// ---- owner index ----

CKVChangeTracker::OwnerCells* CKVChangeTracker::FindOwnerCells(const CKVSIOwner* owner) {
  return m_owners.Find(owner);
}

void CKVChangeTracker::LinkToOwner(KVDependencyEntry& entry) {
  LinkFirst(m_owners.FindOrMake(entry.owner).first->entries, entry);
}

void CKVChangeTracker::LinkToOwner(CellReads& reads) {
  LinkFirst(m_owners.FindOrMake(reads.owner).first->reads, reads);
}

void CKVChangeTracker::UnlinkFromOwner(KVDependencyEntry& entry) {
  if (OwnerCells* cells = FindOwnerCells(entry.owner)) Unlink(cells->entries, entry);
}

void CKVChangeTracker::UnlinkFromOwner(CellReads& reads) {
  if (OwnerCells* cells = FindOwnerCells(reads.owner)) Unlink(cells->reads, reads);
}

// ---- registry ----

KVDependencyEntry& CKVChangeTracker::EntryAt(size_t number) const {
  return m_entryBlocks[number / kEntryBlockSize][number % kEntryBlockSize];
}

KVDependencyEntry* CKVChangeTracker::Entry(const CKVProperty* cell) {
  const uint32_t* number = m_registry.Find(cell);
  return number != nullptr ? &EntryAt(*number) : nullptr;
}

const KVDependencyEntry* CKVChangeTracker::FindEntry(const CKVProperty* cell) const {
  const uint32_t* number = m_registry.Find(cell);
  return number != nullptr ? &EntryAt(*number) : nullptr;
}

KVDependencyEntry& CKVChangeTracker::NewEntry(CKVProperty* cell) {
  size_t number;
  if (!m_freeEntries.empty()) {
    number = m_freeEntries.back();
    m_freeEntries.pop_back();
  } else {
    if (m_entriesMade % kEntryBlockSize == 0) {
      m_entryBlocks.push_back(std::make_unique<KVDependencyEntry[]>(kEntryBlockSize));
    }
    number = m_entriesMade++;
  }
  m_registry.Set(cell, static_cast<uint32_t>(number));
  KVDependencyEntry& entry = EntryAt(number);
  entry.cell = cell;
  return entry;
}

void CKVChangeTracker::AddDependency(CKVProperty* referenced, CKVSIOwner* referencedOwner,
                                     CKVProperty* dependent, CKVSIOwner* dependentOwner) {
  if (referenced == nullptr || dependent == nullptr || dependentOwner == nullptr) return;
  KVDependencyEntry* found = Entry(referenced);
  if (found == nullptr) {
    found = &NewEntry(referenced);
    KVDependencyEntry& entry = *found;
    entry.owner = referencedOwner;
    referenced->SetReferenced();
    LinkToOwner(entry);
  }
  auto [readsAt, fresh] = m_reads.FindOrMake(dependent);
  CellReads& reads = *readsAt;
  if (fresh) {
    reads.cell = dependent;
    reads.owner = dependentOwner;
    LinkToOwner(reads);
  }
  if (found->dependants.Insert({dependent, reads.owner})) reads.referenced.push_back(referenced);
}

void CKVChangeTracker::DeleteReads(CellReads& reads) {
  UnlinkFromOwner(reads);
  const CKVProperty* cell = reads.cell;  // the key must outlive the record
  m_reads.Erase(cell);
}

void CKVChangeTracker::DeleteEntry(const CKVProperty* cell, bool clearMark) {
  const uint32_t* found = m_registry.Find(cell);
  if (found == nullptr) return;
  const size_t number = *found;
  KVDependencyEntry& entry = EntryAt(number);
  for (const KVCellAndOwner& dependant : entry.dependants.Items()) {
    CellReads* reads = m_reads.Find(dependant.cell);
    if (reads == nullptr) continue;
    reads->referenced.Remove(cell);
    if (reads->referenced.empty()) DeleteReads(*reads);
  }
  UnlinkFromOwner(entry);
  if (clearMark) entry.cell->ClearReferenced();
  m_registry.Erase(cell);
  entry = KVDependencyEntry{};
  m_freeEntries.push_back(number);
}

void CKVChangeTracker::UnregisterCellFormula(CKVProperty* cell, bool withPending) {
  if (CellReads* reads = m_reads.Find(cell)) {
    KVCellRefList referenced = std::move(reads->referenced);
    DeleteReads(*reads);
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
  std::vector<KVCellAndOwner> dependants = entry->dependants.Items();
  for (const KVCellAndOwner& d : dependants) {
    if (!d.cell->HasFormula() || d.cell->HasLinkFormula()) continue;
    KVPropertyId id = d.owner->FindPropertyIdOfCell(d.cell);
    d.owner->RemoveFormula(d.cell, id, 1, history);
  }
}

void CKVChangeTracker::DropReferencedCell(CKVProperty* cell, CKVCommandHistory* history) {
  RemoveDependantFormulas(Entry(cell), history);
  DeleteEntry(cell, false);
  cell->ClearReferenced();
}

std::vector<const CKVProperty*> CKVChangeTracker::CellsOfOwner(const CKVSIOwner* owner) const {
  std::vector<const CKVProperty*> cells;
  const OwnerCells* owned = m_owners.Find(owner);
  if (owned == nullptr) return cells;
  for (const KVDependencyEntry* entry = owned->entries; entry != nullptr;
       entry = entry->nextOfOwner) {
    cells.push_back(entry->cell);
  }
  // Address order, whatever order the owner's entries came in.
  std::sort(cells.begin(), cells.end(), std::less<const CKVProperty*>());
  return cells;
}

void CKVChangeTracker::ForgetOwner(CKVSIOwner* owner, bool notify, CKVCommandHistory* history) {
  if (notify) {
    for (const CKVProperty* cell : CellsOfOwner(owner)) {
      // Earlier removals may have dropped the entry already.
      if (KVDependencyEntry* entry = Entry(cell)) RemoveDependantFormulas(entry, history);
    }
  }
  if (OwnerCells* cells = FindOwnerCells(owner)) {
    // The owner's formulas read nothing any more; an entry of another owner left without
    // dependants goes.
    while (CellReads* reads = cells->reads) {
      for (const CKVProperty* ref : reads->referenced) {
        KVDependencyEntry* entry = Entry(ref);
        if (entry == nullptr) continue;
        entry->dependants.Erase(reads->cell);
        if (entry->owner != owner && entry->dependants.Empty()) DeleteEntry(ref, notify);
      }
      DeleteReads(*reads);
    }
    // Then the owner's own entries go, with whatever other formulas still read them.
    while (KVDependencyEntry* entry = cells->entries) DeleteEntry(entry->cell, notify);
    m_owners.Erase(owner);
  }
  RemoveOwnerEntries(owner);
}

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
        UnregisterCellFormula(d.cell, false);
        d.owner->RecompileCellFormula(d.owner, d.cell, d.owner->FindPropertyIdOfCell(d.cell),
                                      history);
      }
    }
  }
}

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
      KVTokenList& tokens = formula->Tokens();
      // Each styled function token follows its style name constant.
      for (size_t i = tokens.size(); i-- > 1;) {
        int32_t opcode = tokens[i].GetOpcode();
        if (opcode < kvformula::kOpStyleFirst || opcode > kvformula::kOpStyleAlphaLast) continue;
        KVFormulaValue* name = tokens[i - 1].GetValue();
        if (name != nullptr && name->GetTag() == kTagText && name->GetText() != nullptr &&
            *name->GetText() == oldName) {
          name->SetText(newName);
        }
        --i;
      }
    }
  }
}

// ---- change collection ----

namespace {

// Relaxed load and store rather than an atomic add: the count only has to move when values do,
// and documents are changed on one thread at a time.
std::atomic<uint64_t> g_placementValueChanges{0};
// Epochs are handed out across trackers, so no two commits share one.
std::atomic<uint64_t> g_placementEpochsGiven{0};

}  // namespace

void CountPlacementValueChange() {
  g_placementValueChanges.store(g_placementValueChanges.load(std::memory_order_relaxed) + 1,
                                std::memory_order_relaxed);
}

uint64_t PlacementValueChangeCount() { return g_placementValueChanges.load(std::memory_order_relaxed); }

uint64_t CKVChangeTracker::PlacementEpoch() {
  if (!m_committing) return 0;
  const uint64_t changes = PlacementValueChangeCount();
  if (m_placementEpoch == 0 || changes != m_placementEpochChanges) {
    m_placementEpochChanges = changes;
    m_placementEpoch = g_placementEpochsGiven.fetch_add(1, std::memory_order_relaxed) + 1;
  }
  return m_placementEpoch;
}

void CKVChangeTracker::NoteCellChanging(CKVProperty* cell, CKVSIOwner* owner) {
  CountPlacementValueChange();
  if (cell->IsReferenced()) {
    QueueRecalc(cell, owner);
  } else {
    InsertChangedOwner(owner);
    owner->MarkChanged(cell);
  }
  cell->MarkEvaluated();
}

void CKVChangeTracker::QueueRecalc(CKVProperty* cell, CKVSIOwner* owner) {
  if (!AddPending(cell, owner)) return;
  owner->MarkChanged(cell);
  QueueDependants(cell);
}

bool CKVChangeTracker::AddPending(CKVProperty* cell, CKVSIOwner* owner) {
  CountPlacementValueChange();
  if (cell->HasFormula()) {
    if (m_pending.Contains(cell)) {
      if (!cell->IsEvaluated()) m_restart = true;
      return false;
    }
    cell->MarkStale();
    m_pending.Append(cell, owner);
  }
  m_restart = true;
  InsertChangedOwner(owner);
  return true;
}

void CKVChangeTracker::PrefetchQueueAhead(QueueWork& work, size_t frameBegin,
                                          size_t next) const {
  const size_t count = work.items.size();
  // A frame's first places were never passed at a distance: they are asked for at its start.
  const bool frameStart = next == frameBegin;
  auto each = [&](size_t distance, auto ask) {
    for (size_t i = frameStart ? next + 1 : next + distance; i <= next + distance && i < count;
         ++i) {
      ask(i);
    }
  };
  each(kQueueCellDistance, [&](size_t i) { __builtin_prefetch(work.items[i].cell); });
  each(kQueueOwnerLineDistance, [&](size_t i) { __builtin_prefetch(work.items[i].owner); });
  each(kQueueOwnerDistance, [&](size_t i) {
    // A cell's dependants mostly share an owner: it is asked for once.
    const CKVSIOwner* owner = work.items[i].owner;
    if (i == 0 || work.items[i - 1].owner != owner) owner->PrefetchChangeState();
  });
  each(kQueueFormulaDistance, [&](size_t i) {
    if (const KVFormula* formula = work.items[i].cell->GetFormula()) __builtin_prefetch(formula);
  });
  each(kQueueSlotDistance, [&](size_t i) {
    if (work.items[i].cell->IsReferenced()) m_registry.Prefetch(work.items[i].cell);
  });
  each(kQueueEntryDistance, [&](size_t i) {
    if (!work.items[i].cell->IsReferenced()) return;
    if (const uint32_t* number = m_registry.Find(work.items[i].cell)) {
      work.entries[i] = &EntryAt(*number);
      __builtin_prefetch(work.entries[i]);
    }
  });
  each(kQueueListDistance, [&](size_t i) {
    if (const KVDependencyEntry* entry = work.entries[i]) entry->dependants.Prefetch();
  });
  each(kQueueListCellsDistance, [&](size_t i) {
    if (const KVDependencyEntry* entry = work.entries[i]) {
      entry->dependants.PrefetchCells(kQueueListPrefix);
    }
  });
  each(kQueueListFormulasDistance, [&](size_t i) {
    if (const KVDependencyEntry* entry = work.entries[i]) {
      entry->dependants.PrefetchFormulas(kQueueListPrefix);
    }
  });
}

bool CKVChangeTracker::QueueDependants(CKVProperty* cell) {
  // Depth first, each cell before the cells it feeds, with an explicit stack. The dependants of
  // each opened cell are copied onto one work list, since queueing reaches owner code that may
  // change the registry; a frame is its part of that list, the top frame's part its end.
  struct Frame {
    size_t begin;
    size_t next;
  };
  QueueWork work;
  std::vector<Frame> stack;
  auto open = [this, &work, &stack](CKVProperty* c) {
    if (!c->IsReferenced()) return false;
    KVDependencyEntry* entry = Entry(c);
    if (entry == nullptr) {
      c->ClearReferenced();
      return false;
    }
    stack.push_back({work.items.size(), work.items.size()});
    const std::vector<KVCellAndOwner>& dependants = entry->dependants.Items();
    work.items.insert(work.items.end(), dependants.begin(), dependants.end());
    work.entries.resize(work.items.size(), nullptr);
    return true;
  };
  bool queued = open(cell);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == work.items.size()) {
      work.items.resize(frame.begin);
      work.entries.resize(frame.begin);
      stack.pop_back();
      continue;
    }
    PrefetchQueueAhead(work, frame.begin, frame.next);
    KVCellAndOwner d = work.items[frame.next++];
    if (AddPending(d.cell, d.owner)) {
      d.owner->MarkChanged(d.cell);
      open(d.cell);
    }
  }
  return queued;
}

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
  if (!m_changedOwners.Insert(owner)) return false;
  if (m_document != nullptr && owner->IsKindOf(kKindCommonObj)) m_document->OnObjectChanged(owner);
  return true;
}

void CKVChangeTracker::RemovePending(CKVProperty* cell) { m_pending.Remove(cell); }

void CKVChangeTracker::RemoveOwnerEntries(CKVSIOwner* owner) {
  m_changedOwners.Remove(owner);
  m_pending.RemoveOwner(owner);
}

void CKVChangeTracker::QueueFormulaReset(CKVSIOwner* owner, CKVProperty* target,
                                         const std::u16string& text) {
  m_resets.push_back({owner, target, text});
}

// ---- scopes ----

void CKVChangeTracker::Clear() {
  m_pending.Clear();
  m_changedOwners.Clear();
  m_resets.clear();
  m_passLimitReached = false;
  ++m_openScopes;
  m_restart = false;
}

void CKVChangeTracker::ApplyFormulaResets() {
  std::vector<KVFormulaReset> resets = std::move(m_resets);
  m_resets.clear();
  CKVCommandHistory* history = nullptr;
  if (m_document != nullptr && m_document->GetHistory().IsRecording()) {
    history = &m_document->GetHistory();
  }
  for (KVFormulaReset& reset : resets) {
    KVPropertyId id = reset.owner->FindPropertyIdOfCell(reset.target);
    reset.owner->SetFormula(history, reset.target, id, &reset.text, true);
    reset.target->MarkStale();
    reset.owner->QueueRecalc(reset.target);
    MarkDependantsStale(reset.target);
  }
}

void CKVChangeTracker::RecalculatePending() {
  CountPlacementValueChange();
  for (int pass = 0; pass < kMaxRecalcPasses; ++pass) {
    size_t size = m_pending.Size();
    bool restarted = false;
    // Whatever queues a cell sets the restart flag and whatever takes one out changes the size,
    // so positions that moved are never walked on.
    for (size_t i = 0; i < m_pending.SlotCount(); ++i) {
      m_pending.PrefetchAhead(i);
      CKVProperty* cell = m_pending.Slot(i).cell;
      if (cell == nullptr || cell->IsEvaluated()) continue;
      m_restart = false;
      cell->Recalculate();
      if (!m_resets.empty()) ApplyFormulaResets();
      if (m_restart || m_pending.Size() != size) {
        restarted = true;
        break;
      }
    }
    if (!restarted) return;
  }
  // Formulas that keep re-setting each other end here; what they still asked for is dropped.
  m_passLimitReached = true;
  m_resets.clear();
}

void CKVChangeTracker::RecalculateAndNotify(bool notifyDocument, bool markPendingStale) {
  if (m_document != nullptr) m_document->ClearGlueQueryCache();
  // The glue formulas recalculated here and the routes made while the owners are told may keep
  // the boxes they read for the next ones until a placement changes; each commit starts with
  // boxes read afresh.
  const bool wasCommitting = m_committing;
  m_committing = true;
  m_placementEpoch = 0;
  RecalculatePending();
  if (markPendingStale) {
    for (const KVCellAndOwner& p : m_pending.Items()) p.cell->MarkStale();
  }
  // Owners changed while they are told are told too; owners that leave meanwhile are not.
  for (size_t i = 0; i < m_changedOwners.SlotCount(); ++i) {
    PrefetchOwnerAhead(m_changedOwners, i);
    if (CKVSIOwner* owner = m_changedOwners.Slot(i)) owner->OnChangesCommitted();
  }
  m_committing = wasCommitting;
  m_placementEpoch = 0;
  if (m_document != nullptr) {
    if (notifyDocument) m_document->OnObjectsChanged(m_changedOwners.Items());
    m_document->ClearGlueQueryCache();
  }
}

void CKVChangeTracker::CommitFlush() {
  if (m_flushing) return;
  m_flushing = true;
  RecalculateAndNotify(true, false);
  for (size_t i = 0; i < m_changedOwners.SlotCount(); ++i) {
    PrefetchOwnerAhead(m_changedOwners, i);
    if (CKVSIOwner* owner = m_changedOwners.Slot(i)) owner->ClearChanged();
  }
  // A commit without an open scope closes nothing: counting below zero would leave the next
  // scope that opens closed, and the changes made in it would never be noted.
  if (m_openScopes > 0) --m_openScopes;
  m_flushing = false;
}

void FlushChangeTracker(CKVChangeTracker& tracker, bool notifyDocument, bool markPendingStale) {
  tracker.RecalculateAndNotify(notifyDocument, markPendingStale);
}

bool& ChangeScopesEnabled() { return ModelContext().changeScopesEnabled; }

void BeginChangeScope(CKVChangeScope& scope, CKVDocumentServices* document) {
  scope = {false, document};
  if (!ChangeScopesEnabled() || document == nullptr) {
    scope.document = nullptr;
    return;
  }
  // An edit inside a change scope cannot be undone, nor can anything before it.
  document->GetHistory().Clear();
  CKVChangeTracker* tracker = document->GetChangeTracker();
  if (tracker->IsScopeOpen()) {
    scope.nested = true;
    return;
  }
  if (KVFormulaEngine* compiler = FormulaEngine()) compiler->ResetCompileState();
  tracker->Clear();
}

void CommitChangeScope(CKVChangeScope& scope) {
  if (scope.document == nullptr || scope.nested) return;
  CKVDocumentServices* document = scope.document;
  CKVChangeTracker* tracker = document->GetChangeTracker();
  if (KVFormulaEngine* compiler = FormulaEngine()) compiler->ResetCompileState();
  if (!tracker->GetChangedOwners().empty()) {
    document->SetModified(true);
    document->TouchEventTimer();
  }
  document->TouchEventIdle();
  tracker->CommitFlush();
  document->UpdateViews();
}

void TouchDocumentCell(CKVDocumentServices& document, KVPropertyId id) {
  CKVProperty* cell = document.AsCellOwner().GetPropertyCellById(id, 0, 0);
  CKVChangeTracker* tracker = document.GetChangeTracker();
  if (cell == nullptr || tracker == nullptr) return;
  if (tracker->IsScopeOpen()) {
    document.AsCellOwner().NoteCellChanging(cell);
    return;
  }
  tracker->Clear();
  document.AsCellOwner().NoteCellChanging(cell);
  tracker->CommitFlush();
}
