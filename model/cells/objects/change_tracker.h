// The change tracker of a document: which cells each referenced cell feeds (the dependency
// registry), which cells and owners changed in the open change scope, and the recalculation that
// brings stale formulas up to date when the scope commits.
//
// Evaluation pulls: a formula that reads a stale cell recalculates it first, so the tracker only
// decides which cells are stale and where to start. Queueing walks the registry with explicit
// stacks, so long dependency chains cost heap, not machine stack.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/cells/objects/cell_ref_list.h"
#include "model/cells/objects/changed_owner_list.h"
#include "model/cells/objects/dependant_list.h"
#include "model/cells/objects/pending_list.h"
#include "model/cells/objects/pointer_index.h"
#include "model/cells/objects/pointer_slab.h"
#include "model/cells/property_ids.h"

class CKVCommandHistory;
class CKVDocumentServices;
class CKVProperty;
class CKVSIOwner;

struct KVDependencyEntry {
  CKVProperty* cell = nullptr;  // the referenced cell
  CKVSIOwner* owner = nullptr;
  KVDependantList dependants;
  // The other entries of the same owner, so that an owner's cells are found without a search.
  KVDependencyEntry* previousOfOwner = nullptr;
  KVDependencyEntry* nextOfOwner = nullptr;
};

// A formula given to a cell while that cell was being recalculated; applied after the
// recalculation.
struct KVFormulaReset {
  CKVSIOwner* owner = nullptr;
  CKVProperty* target = nullptr;
  std::u16string text;
};

class CKVChangeTracker {
 public:
  explicit CKVChangeTracker(CKVDocumentServices* document) : m_document(document) {}
  CKVChangeTracker(const CKVChangeTracker&) = delete;
  CKVChangeTracker& operator=(const CKVChangeTracker&) = delete;
  ~CKVChangeTracker();

  // ---- registry ----
  void AddDependency(CKVProperty* referenced, CKVSIOwner* referencedOwner, CKVProperty* dependent,
                     CKVSIOwner* dependentOwner);
  void UnregisterCellFormula(CKVProperty* cell, bool withPending);
  // The cell is going away: every formula that reads it is removed (recorded in the history).
  void DropReferencedCell(CKVProperty* cell, CKVCommandHistory* history);
  void RemoveDependantFormulas(KVDependencyEntry* entry, CKVCommandHistory* history);
  // The owner leaves the document; with `notify` the formulas of others that read its cells go.
  void ForgetOwner(CKVSIOwner* owner, bool notify, CKVCommandHistory* history);
  void RecompileDependantsOfOwner(CKVSIOwner* owner, CKVCommandHistory* history);
  void UnbindDependantsOfOwner(CKVSIOwner* owner);

  // A document style goes: the formulas that read the cells of its present parts are removed
  // (recorded in the history). The style's cells are the document's style cells of that name.
  void DropStyleCells(const std::u16string& styleName, CKVCommandHistory* history);
  // A document style was renamed: formulas that name it by its old name through the _STYLED_
  // functions name it by the new one. The cells are found under the new name.
  void RenameStyleInFormulas(const std::u16string& newName, const std::u16string& oldName);
  const KVDependencyEntry* FindEntry(const CKVProperty* cell) const;
  size_t GetEntryCount() const { return m_registry.Size(); }

  // ---- change collection (owners call these only while a scope is open) ----
  void NoteCellChanging(CKVProperty* cell, CKVSIOwner* owner);
  void QueueRecalc(CKVProperty* cell, CKVSIOwner* owner);
  bool AddPending(CKVProperty* cell, CKVSIOwner* owner);
  bool QueueDependants(CKVProperty* cell);
  void MarkDependantsStale(CKVProperty* cell);
  bool InsertChangedOwner(CKVSIOwner* owner);
  bool AddChangedOwner(CKVSIOwner* owner) { return InsertChangedOwner(owner); }
  void RemovePending(CKVProperty* cell);
  void RemoveOwnerEntries(CKVSIOwner* owner);
  void QueueFormulaReset(CKVSIOwner* owner, CKVProperty* target, const std::u16string& text);

  // ---- scopes ----
  // Starts collecting: empties the lists and opens a scope.
  void Clear();
  void RecalculatePending();
  // Recalculates, tells the changed owners and the document, and closes the scope.
  void CommitFlush();
  bool IsScopeOpen() const { return m_openScopes > 0; }
  int16_t GetOpenScopeCount() const { return m_openScopes; }
  bool IsFlushing() const { return m_flushing; }
  // A number that stays the same while the placements of the drawables stay as they are, so that
  // boxes read from them under it may be kept: 0 (keep nothing) but while a commit recalculates
  // and tells the changed owners, when every change is noted, queued or marked (each counted by
  // CountPlacementValueChange). A placement with a formula still to recalculate is not settled
  // (CKVPlaceObject::PlacementSettled): its boxes are read each time.
  uint64_t PlacementEpoch();
  // While a document finishes loading: formulas compiled again against their own owner are
  // bound as read, so their tokens say what they read without their text being compiled.
  bool IsRegisteringLoadedFormulas() const { return m_registeringLoadedFormulas; }
  void SetRegisteringLoadedFormulas(bool on) { m_registeringLoadedFormulas = on; }

  const std::vector<KVCellAndOwner>& GetPending() { return m_pending.Items(); }
  const std::vector<CKVSIOwner*>& GetChangedOwners() { return m_changedOwners.Items(); }
  CKVDocumentServices* GetDocument() const { return m_document; }

  // At most this many passes over the pending list per commit.
  static constexpr int kMaxRecalcPasses = 256;
  // The last recalculation since Clear stopped at the pass limit with cells still changing.
  bool HitRecalcPassLimit() const { return m_passLimitReached; }

 private:
  friend void FlushChangeTracker(CKVChangeTracker& tracker, bool notifyDocument,
                                 bool markPendingStale);

  // The cells one dependent cell reads. A dependent cell is registered for one owner: the owner
  // of its first registration, until its formula is unregistered.
  struct CellReads {
    CKVProperty* cell = nullptr;
    CKVSIOwner* owner = nullptr;
    KVCellRefList referenced;
    CellReads* previousOfOwner = nullptr;  // the other dependent cells of the same owner
    CellReads* nextOfOwner = nullptr;
  };
  // What the registry holds for one owner: the first of its entries and of its dependent cells.
  // An owner stays listed, its lists perhaps empty, until it is forgotten.
  struct OwnerCells {
    KVDependencyEntry* entries = nullptr;
    CellReads* reads = nullptr;
  };

  KVDependencyEntry* Entry(const CKVProperty* cell);
  KVDependencyEntry& EntryAt(size_t number) const;
  // A fresh entry for the cell, listed in the registry.
  KVDependencyEntry& NewEntry(CKVProperty* cell);
  // The queueing walk's list of dependants still to queue, frame after frame, and the entries
  // of the referenced ones among them, found ahead of time (null until found, or when none).
  // They are only asked for: an entry deleted meanwhile lies empty in its block until reused.
  struct QueueWork {
    std::vector<KVCellAndOwner> items;
    std::vector<const KVDependencyEntry*> entries;
  };
  // Asks for what queueing will read a few places past `next` in the top frame, which starts at
  // `frameBegin`.
  void PrefetchQueueAhead(QueueWork& work, size_t frameBegin, size_t next) const;
  // The referenced cells whose entries belong to the owner, in address order.
  std::vector<const CKVProperty*> CellsOfOwner(const CKVSIOwner* owner) const;
  void DeleteEntry(const CKVProperty* cell, bool clearMark);
  void DeleteReads(CellReads& reads);
  void LinkToOwner(KVDependencyEntry& entry);
  void LinkToOwner(CellReads& reads);
  void UnlinkFromOwner(KVDependencyEntry& entry);
  void UnlinkFromOwner(CellReads& reads);
  OwnerCells* FindOwnerCells(const CKVSIOwner* owner);
  void ApplyFormulaResets();
  void RecalculateAndNotify(bool notifyDocument, bool markPendingStale);

  bool m_restart = false;
  bool m_passLimitReached = false;
  CKVDocumentServices* m_document;
  int16_t m_openScopes = 0;
  bool m_flushing = false;
  bool m_registeringLoadedFormulas = false;
  bool m_committing = false;
  uint64_t m_placementEpoch = 0;
  uint64_t m_placementEpochChanges = 0;  // the cells' change count the epoch was given at
  // The registry: each referenced cell's entry, found through a flat index. Entries live in
  // blocks in the order made and stay where they are while others come and go, so the entries
  // of cells registered together lie together and a lookup reads one slot and one entry.
  KVPointerNumberIndex m_registry;  // referenced cell -> entry number
  std::vector<std::unique_ptr<KVDependencyEntry[]>> m_entryBlocks;
  std::vector<size_t> m_freeEntries;  // numbers of entries deleted, made again first
  size_t m_entriesMade = 0;
  KVPendingList m_pending;
  KVChangedOwnerList m_changedOwners;
  std::vector<KVFormulaReset> m_resets;
  // Each dependent cell's referenced cells, so that unregistering a formula touches only the
  // entries it is in.
  KVPointerSlab<CellReads> m_reads;
  // Each owner's entries and dependent cells, kept in step with the two maps above, so that an
  // owner that leaves costs what it has, not what the document has.
  KVPointerSlab<OwnerCells> m_owners;
};

// A scope of model changes made outside user actions. The outermost scope recalculates and
// redraws when it commits; every active scope empties the document's undo history.
struct CKVChangeScope {
  bool nested = false;
  CKVDocumentServices* document = nullptr;
};
void BeginChangeScope(CKVChangeScope& scope, CKVDocumentServices* document);
void CommitChangeScope(CKVChangeScope& scope);

// Off while documents are read: scopes then do nothing.
bool& ChangeScopesEnabled();

// Recalculation and owner notification without closing a scope; with `markPendingStale`, cells
// left pending afterwards are marked stale.
void FlushChangeTracker(CKVChangeTracker& tracker, bool notifyDocument, bool markPendingStale);

// Notes a document cell (EventTimer, EventIdle) as changing, in a scope of its own when none is
// open.
void TouchDocumentCell(CKVDocumentServices& document, KVPropertyId id);

// Every change of a value that a drawable's settled placement or box may read (a noted or queued
// cell, a formula marked stale, a placement cell marked on anything but a connector, the routing
// margin) counts here, in any document; a box kept while the count stays the same is still true.
void CountPlacementValueChange();
uint64_t PlacementValueChangeCount();
