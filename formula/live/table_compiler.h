// The formula compiler: turns a cell's formula text into the postfix tokens of its KVFormula.
// The core's scanner and parser do the syntax; every grammar action calls one of the append
// operations below (the core's compile environment), which resolve names against live objects,
// emit tokens and collect the cells the formula reads. After a successful compile those cells
// are registered with the change tracker.
//
// The live formula context's compiler serves every document (GetFormulaCompiler); a local one may
// be made for a trial compile. Compiles never nest.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formula/formula_compile_env.h"

class CKVLinkProperty;
class CKVProperty;
class CKVSIOwner;
class KVFormula;
class KVFormulaValue;

// Error codes a compile leaves (0: none).
enum KVCompileError : int32_t {
  kCompileErrorNone = 0,
  kCompileErrorStructure = 1,   // _IF markers, a unit without constant, text size without text
  kCompileErrorNoCell = 4,      // the object has no cell of that property
  kCompileErrorNoParent = 5,    // Parent. of an object without (owning) parent
  kCompileErrorNoChild = 6,
  kCompileErrorNoServiceObj = 7,
  kCompileErrorNoShape = 8,
  kCompileErrorNoObject = 9,
  kCompileErrorNoStyle = 10,      // the document has no such style (or style part)
  kCompileErrorStyleName = 11,    // a style function without a text argument
};

class CKVTableCompiler : public KVFormulaCompileEnv {
 public:
  CKVTableCompiler();
  CKVTableCompiler(const CKVTableCompiler&) = delete;
  CKVTableCompiler& operator=(const CKVTableCompiler&) = delete;
  // Releases the scanner's input buffer.
  ~CKVTableCompiler() override;

  // Compiles `text` (null reads as empty) into the cell's formula record, creating the record
  // when the cell has none. True when the text parsed and no operation failed. A failed compile
  // leaves the tokens appended up to the failure and the failed flag on the record.
  bool CompileFormula(const std::u16string* text, CKVLinkProperty* cell, CKVSIOwner* owner,
                      int32_t propertyId, bool registerDependencies) override;

  // For a formula already bound to its cells (as read from a file): what CompileFormula does
  // after parsing, from the tokens alone: registers what they read and folds a formula that
  // reads nothing. False, with nothing done, when a token cannot say what it reads.
  bool RegisterBoundFormula(CKVLinkProperty* cell, CKVSIOwner* owner, int32_t propertyId,
                            bool registerDependencies) override;

  int32_t GetError() const override { return m_error; }
  // Records the code and marks the formula failed.
  void SetError(int32_t code) override;
  // The object reached by the latest object prefix of the last compile.
  CKVSIOwner* GetLastPrefixObject() const { return m_lastPrefixObject; }

  // The map of ids given to pasted, cloned or loaded objects: their formulas' ShapeID and ObjID
  // prefixes then name the copies.
  void AddCopiedObject(int32_t oldId, int32_t newId) override {
    m_copyMap.emplace_back(oldId, newId);
  }
  int32_t MapCopiedObject(int32_t id) const override;
  void ResetCopyMap() override { m_copyMap.clear(); }

  CKVSIOwner* OwnOwner() const override { return m_ownOwner; }
  CKVSIOwner* CurrentOwner() const override { return m_currentOwner; }
  void SetCurrentOwner(CKVSIOwner* owner) override { m_currentOwner = owner; }
  bool IsDependencyOnly() const { return m_dependencyOnly; }
  void SetDependencyOnly(bool on) override { m_dependencyOnly = on; }

  // ---- the operations the grammar's actions call ----

  void AppendOpcode(int32_t opcode) override;
  void AppendConstant(const KVFormulaValue& value) override;
  // Nothing while the current owner is null.
  void AppendPropertyReference(int32_t propertyId, int16_t referenceTag, int32_t row,
                               int32_t section) override;
  // The operations AppendDocTitleReference ... AppendEventFileNameReference, selected by the
  // property id.
  void AppendDocumentCellReference(int32_t propertyId) override;

  void AppendParentPrefix() override;
  void AppendChildPrefix(int32_t index) override;
  void AppendObjIdPrefix(int32_t id) override;
  void AppendServiceIdPrefix(int32_t id) override;
  void AppendShapeIdPrefix(int32_t id) override;
  void AppendUnitSuffix(int16_t unitCode) override;

  void BeginIfBranches() override;
  void EndIfThenBranch() override;
  void EndIfElseBranch() override;

  // The object functions (CompileCenterX ... CompileCallThis2Args, CompileEllipseAspect,
  // CompileTime and their siblings). A null object appends nothing.
  void CompileObjectFunction(int32_t opcode, CKVSIOwner* object) override;
  // The style functions (CompileStyledLineColor ... CompileStyledFontAlpha).
  void CompileStyleFunction(int32_t opcode) override;
  void MarkGuarded() override;

  // The reference token of a cell (opcode 1, or 10 while dependency-only), recorded as a
  // dependency; a null cell sets error 4. Either way the current owner becomes the own owner.
  void AppendFormulaToken(CKVProperty* cell, int16_t kindOrTag, int32_t propertyId);
  // The text of the last token when it is a text constant, else null.
  const std::u16string* LastStringConstant() const;

 protected:
  CKVSIOwner* m_ownOwner = nullptr;
  CKVSIOwner* m_currentOwner = nullptr;
  bool m_dependencyOnly = false;

 private:
  struct Dependency {
    CKVProperty* cell;
    CKVSIOwner* owner;
  };

  void AppendIntToken(int32_t opcode, int32_t value);
  // Gives the last open marker (a token of the opcode still without a value) the index of the
  // last token, where its branch ends; answers the marker's index, or -1 with a structure error.
  int32_t CloseBranchMarker(int32_t opcode);
  // The cells an object function reads besides its arguments (`glueFirst`: the first argument
  // of _GLUETOSERVICE); false when the object lacks a cell the function needs.
  bool AddObjectFunctionDependencies(int32_t opcode, CKVSIOwner* object,
                                     const KVFormulaValue* glueFirst);
  // The dependencies of the bound tokens, as the compile of their text records them.
  bool CollectBoundDependencies(const KVFormula& formula, CKVSIOwner* owner);
  // Registers the recorded dependencies, or folds a formula that has none.
  void FinishDependencies(CKVLinkProperty* cell, CKVSIOwner* owner, int32_t propertyId,
                          bool registerDependencies, bool success);
  void AddDependency(CKVSIOwner* owner, int32_t propertyId);
  void AddTransformDependencies(CKVSIOwner* object);
  void AddDocumentDependency(CKVSIOwner* object, int32_t propertyId);
  void EnterPrefix(CKVSIOwner* object, int32_t error);

  KVFormula* m_formula = nullptr;
  CKVSIOwner* m_lastPrefixObject = nullptr;
  std::vector<Dependency> m_dependencies;
  int32_t m_error = kCompileErrorNone;
  std::vector<std::pair<int32_t, int32_t>> m_copyMap;
  bool m_compiling = false;
};

// The compiler of the live formula context.
CKVTableCompiler& GetFormulaCompiler();
// CompileFormula on the global compiler.
bool CompileFormula(const std::u16string* text, CKVLinkProperty* cell, CKVSIOwner* owner,
                    int32_t propertyId, bool registerDependencies);
// Empties the global compiler's copy map.
void ResetCompilerState();
