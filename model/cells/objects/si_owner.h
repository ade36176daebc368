// The owner of property cells: documents, pages, groups, paints, text blocks, guides and service
// objects. Through it the rest of the program reaches a cell by property id and row indexes, sets
// values and formulas with undo recording and change tracking, turns the references of a formula
// between pointer form and id form, and resolves the object prefixes of the formula language.
//
// The base class answers every operation once; derived classes override what they carry (their
// cells, their container, their lookups by id).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/base/geometry/plane_geometry.h"
#include "model/cells/objects/object.h"
#include "model/cells/property_ids.h"

class CKVChangeTracker;
class CKVCommand;
class CKVCommandHistory;
class CKVDocumentServices;
class CKVBinArch;
class CKVProperty;
class KVFormula;
class KV_COLOR;

class CKVSIOwner : public virtual CKVObject {
 public:
  CKVSIOwner* AsSIOwner() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindSIOwner, kind); }
  int32_t GetKindCode() const override { return kKindSIOwner; }

  // ---- cells ----

  // The owner's cell for a property id, with 0-based indexes where the id takes them (section and
  // row for 14-19, section for 20-21, row for the row ids); `styleName` for the style ids
  // 210-248. Null for a cell the owner does not carry.
  virtual CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                                       const std::u16string* styleName);
  // For the indexed ids: whether the cell is one of the owner's rows for that id, and its 0-based
  // indexes (searched from the last section and row backwards).
  virtual bool FindCellIndexes(const CKVProperty* cell, KVPropertyId id, int32_t& row,
                               int32_t& section);
  // FindCellIndexes for an id with rows and no sections: the row whose cell this is, walking
  // the rows until GetPropertyCell answers null or, for a cell answered for every row, repeats
  // the first row's (such a cell is no row's).
  bool FindRowOfCell(const CKVProperty* cell, KVPropertyId id, int32_t& row, int32_t& section);

  // Ids 1-165 and 210-248 (style ids through the current style name); null otherwise.
  CKVProperty* GetPropertyCellById(KVPropertyId id, int32_t row, int32_t section);
  // Whether the cell is this owner's cell for the id, with its 0-based indexes.
  bool LocateCell(KVPropertyId id, const CKVProperty* cell, int32_t& row, int32_t& section);
  // The first id 1-248 whose cell this is; 0 when none.
  KVPropertyId FindPropertyIdOfCell(const CKVProperty* cell);

  // ---- life cycle and change tracking ----

  virtual void OnDelete(CKVCommandHistory* history);
  virtual void OnCopied(CKVCommandHistory* history);
  virtual void Revalidate(int32_t flags, CKVCommandHistory* history);
  virtual void RecompileOwnFormulas(CKVCommandHistory* history);
  virtual void RecalcAll() {}
  virtual CKVChangeTracker* GetChangeTracker() { return nullptr; }
  virtual void LeaveChangeTracker() {}
  // Notes the owner as changed in the current scope; answers whether more work was queued.
  virtual bool MarkChanged(CKVProperty* cell);
  virtual void RecompileFormulas(CKVSIOwner* context, CKVCommandHistory* history);
  virtual void ClearChanged() { m_changeMark = 0; }
  // Called once per commit for an owner that changed; answers whether it did further work.
  virtual bool OnChangesCommitted() { return false; }
  // Asks for the lines of the owner that MarkChanged, OnChangesCommitted and ClearChanged read.
  // The change tracker's walks over a large scope call it a few owners ahead, since such owners
  // lie mostly out of the cache and each call would otherwise wait for them one line at a time.
  virtual void PrefetchChangeState() const;
  uint32_t GetChangeMark() const { return m_changeMark; }
  // Where the change tracker's lists of one scope hold the owner: its place among the changed
  // owners and its last run of queued cells. The lists check a place before trusting it, so one
  // left from an earlier scope does no harm; places from kNoListPlace on are kept by the lists.
  static constexpr uint32_t kNoListPlace = UINT32_MAX;
  uint32_t GetChangedPlace() const { return m_changedPlace; }
  void SetChangedPlace(uint32_t place) { m_changedPlace = place; }
  uint32_t GetPendingRunPlace() const { return m_pendingRunPlace; }
  void SetPendingRunPlace(uint32_t place) { m_pendingRunPlace = place; }

  virtual void NoteCellChanging(CKVProperty* cell);
  virtual void QueueRecalc(CKVProperty* cell);

  // ---- formulas ----

  virtual void RemoveFormula(CKVProperty* cell, KVPropertyId id, int32_t flag,
                             CKVCommandHistory* history);
  virtual void RemoveFormulaRecorded(CKVCommandHistory* history, CKVProperty* cell,
                                     KVPropertyId id);
  virtual void RemoveFormulaUnlessGenerated(CKVCommandHistory* history, CKVProperty* cell,
                                            KVPropertyId id);
  // Gives one of the owner's cells the formula the owner writes itself (a geometry coordinate
  // relative to Width or Height, a control handle's behaviour formula); the base owner writes
  // none.
  virtual void MakeRelativeFormula(CKVProperty* cell, KVPropertyId id, bool removeWhenDegenerate,
                                   CKVCommandHistory* history) {
    (void)cell, (void)id, (void)removeWhenDegenerate, (void)history;
  }
  // Whether the cell's freshly compiled formula is one the owner writes itself.
  virtual bool IsGeneratedFormula(CKVSIOwner* context, CKVProperty* cell, KVPropertyId id);
  // Compiles a new formula for an owning cell. On failure the cell keeps its previous formula
  // and value, and the compiler's error code describes the text.
  virtual bool SetFormula(CKVCommandHistory* history, CKVProperty* cell, KVPropertyId id,
                          const std::u16string* text, bool registerDependencies);
  // Undo command 198: the cell as it is now (formula and value).
  virtual std::unique_ptr<CKVCommand> MakeFormulaCommand(CKVProperty* cell, KVPropertyId id);
  // Replays command 198: the cell takes back its recorded formula and value, and a restored
  // formula registers its references again so that it follows them. False for a damaged record.
  bool ReplayFormulaCommand(CKVCommand& command, CKVCommandHistory* history);

  // References to pointer form and back: id form names cells by property id and 1-based
  // indexes, objects by id, so a formula survives copying, grouping and storage.
  virtual bool UnbindFormula(KVFormula* formula);
  // As UnbindFormula; also tells whether a row or section cell could not be placed.
  bool UnbindFormulaTokens(KVFormula* formula, bool& rowCellUnnamed);
  virtual void BindFormula(KVFormula* formula);
  // How this owner stores one of its cells: the formula goes out in id form and is bound again
  // after (unless it was in id form already); one whose references cannot all be named is
  // stored as none, keeping the value. On load the cell reads itself, its formula in id form.
  void SerializeCell(CKVProperty& cell, CKVBinArch& archive);

  void UnregisterCellFormula(CKVProperty* cell, bool withPending);
  void UnregisterCell(CKVProperty* cell, CKVCommandHistory* history);
  // Re-resolves a cell's formula after the objects it names may have changed; a formula that no
  // longer compiles is removed (recorded in the history when one is given).
  void RecompileCellFormula(CKVSIOwner* context, CKVProperty* cell, KVPropertyId id,
                            CKVCommandHistory* history);
  // The formula text with its references written by name; false without a formula.
  bool GetCellFormulaText(CKVProperty* cell, std::u16string& out);

  // ---- typed value setters ----
  // Each refuses a guarded cell, removes the cell's formula, answers false when the value does
  // not change, records a value command of `commandType` (0: none) and notes the change.

  virtual bool SetDoubleValue(CKVProperty* cell, KVPropertyId id, double value,
                              CKVCommandHistory* history, int32_t commandType);
  virtual bool SetFloatValue(CKVProperty* cell, KVPropertyId id, float value,
                             CKVCommandHistory* history, int32_t commandType);
  virtual bool SetBoolValue(CKVProperty* cell, KVPropertyId id, bool value,
                            CKVCommandHistory* history, int32_t commandType);
  virtual bool SetByteValue(CKVProperty* cell, KVPropertyId id, uint8_t value,
                            CKVCommandHistory* history, int32_t commandType);
  virtual bool SetShortValue(CKVProperty* cell, KVPropertyId id, int16_t value,
                             CKVCommandHistory* history, int32_t commandType);
  virtual bool SetIntValue(CKVProperty* cell, KVPropertyId id, int32_t value,
                           CKVCommandHistory* history, int32_t commandType);
  virtual bool SetLongValue(CKVProperty* cell, KVPropertyId id, int32_t value,
                            CKVCommandHistory* history, int32_t commandType);
  virtual bool SetTextValue(CKVProperty* cell, KVPropertyId id, const std::u16string& value,
                            CKVCommandHistory* history, int32_t commandType);
  // A text cell set as a dialog sets it: SetTextValue, refused silently when locked.
  bool SetStringCell(CKVProperty* cell, KVPropertyId id, const std::u16string& value,
                     CKVCommandHistory* history, int32_t commandType) {
    return SetTextValue(cell, id, value, history, commandType);
  }
  // For a quick-string cell only: its whole text becomes the characters.
  virtual bool SetCharsValue(CKVProperty* cell, KVPropertyId id, const char16_t* chars,
                             int32_t count, CKVCommandHistory* history, int32_t commandType);
  // For a colour cell only.
  virtual bool SetColorValue(CKVProperty* cell, KVPropertyId id, const KV_COLOR& value,
                             CKVCommandHistory* history, int32_t commandType);

  // ---- place in the model ----

  virtual KV_DPOINT GetDefaultLocPin() { return {0.0, 0.0}; }
  // The document that holds the owner; a document answers itself.
  virtual CKVDocumentServices* GetDocument();
  // The page that holds the owner; a page answers itself.
  virtual CKVPage* GetPage();
  // The container that holds the owner (a page or a group), null for none.
  virtual CKVObject* GetParent() { return nullptr; }
  virtual CKVSIOwner* FindOwnerById(int32_t id);
  virtual CKVSIOwner* FindShapeById(int32_t id);
  virtual CKVSIOwner* FindServiceObjById(int32_t id);
  virtual CKVSIOwner* FindChild(int32_t index);

  // ---- access by id, straight into the cell (no formula removal, change note or undo) ----

  bool GetBoolById(KVPropertyId id, int32_t row = 0, int32_t section = 0);
  uint8_t GetByteById(KVPropertyId id, int32_t row = 0, int32_t section = 0);
  int16_t GetShortById(KVPropertyId id, int32_t row = 0, int32_t section = 0);
  int32_t GetLongById(KVPropertyId id, int32_t row = 0, int32_t section = 0);
  float GetFloatById(KVPropertyId id, int32_t row = 0, int32_t section = 0);
  double GetDoubleById(KVPropertyId id, int32_t row = 0, int32_t section = 0);
  bool GetStringById(std::u16string& out, KVPropertyId id, int32_t row = 0, int32_t section = 0);
  bool GetColorById(KV_COLOR& out, KVPropertyId id, int32_t row = 0, int32_t section = 0);
  bool SetBoolById(int16_t flag, KVPropertyId id, int32_t row = 0, int32_t section = 0);
  bool SetByteById(uint8_t value, KVPropertyId id, int32_t row = 0, int32_t section = 0);
  bool SetShortById(int16_t value, KVPropertyId id, int32_t row = 0, int32_t section = 0);
  bool SetLongById(int32_t value, KVPropertyId id, int32_t row = 0, int32_t section = 0);
  bool SetFloatById(float value, KVPropertyId id, int32_t row = 0, int32_t section = 0);
  bool SetDoubleById(double value, KVPropertyId id, int32_t row = 0, int32_t section = 0);
  bool SetTextById(const std::u16string& text, KVPropertyId id, int32_t row = 0,
                   int32_t section = 0);
  bool HasLinkFormulaById(KVPropertyId id, int32_t row = 0, int32_t section = 0);
  bool HasNoFormulaById(KVPropertyId id, int32_t row = 0, int32_t section = 0);
  bool GetFormulaTextById(std::u16string& out, KVPropertyId id, int32_t row = 0,
                          int32_t section = 0);
  bool SetFormulaById(const std::u16string& text, KVPropertyId id, int32_t row = 0,
                      int32_t section = 0);
  void RemoveFormulaById(KVPropertyId id, int32_t row = 0, int32_t section = 0);
  void RemoveFormulaRecordedById(KVPropertyId id, int32_t row = 0, int32_t section = 0);
  void RecalcCellById(KVPropertyId id, int32_t row = 0, int32_t section = 0);
  void TouchCellById(KVPropertyId id, int32_t row = 0, int32_t section = 0);

 protected:
  // Bit 0: changed in the current change scope; derived classes keep their own pending work in
  // the other bits.
  uint32_t m_changeMark = 0;

 private:
  uint32_t m_changedPlace = kNoListPlace;
  uint32_t m_pendingRunPlace = kNoListPlace;
  bool PrepareValueChange(CKVProperty* cell, KVPropertyId id, CKVCommandHistory* history);
  void RecordAndNote(std::unique_ptr<CKVCommand> command, CKVProperty* cell,
                     CKVCommandHistory* history, int32_t commandType);
  // The scalar setters' one path: refuse, compare, record the old value (as `Recorded`), store.
  template <class T, class Recorded = T>
  bool ChangeValue(CKVProperty* cell, KVPropertyId id, T value, CKVCommandHistory* history,
                   int32_t commandType, T (CKVProperty::*read)() const,
                   void (CKVProperty::*write)(T));
};
