// How the formula core reaches objects while it compiles: the compile environment. The core
// scans and parses a formula's text; every grammar action calls one of the operations below, and
// the environment turns names into cell references against whatever objects it serves and
// appends the tokens. The library of live objects implements it with the table compiler and
// registers it with the core (KVFormulaEngineContext::SetCompileEnv) when it installs the engine;
// a test may hand the parser a stand-in of its own.
#pragma once

#include <cstdint>
#include <string>

class CKVLinkProperty;
class CKVSIOwner;
class KVFormulaValue;

class KVFormulaCompileEnv {
 public:
  virtual ~KVFormulaCompileEnv() = default;

  // ---- a cell's compile, as the model asks for it through the engine ----
  // The base behaviour is that of an environment that serves no objects: nothing compiles.

  // Compiles `text` (null reads as empty) into the cell's formula record; true when the text
  // parsed and every name resolved.
  virtual bool CompileFormula(const std::u16string*, CKVLinkProperty*, CKVSIOwner*, int32_t,
                              bool) {
    return false;
  }
  // Registers what the bound tokens of the cell's formula read; false with nothing done when
  // the tokens cannot say it.
  virtual bool RegisterBoundFormula(CKVLinkProperty*, CKVSIOwner*, int32_t, bool) {
    return false;
  }
  virtual int32_t GetError() const { return 0; }
  virtual void SetError(int32_t) {}
  // The map of ids given to pasted, cloned or loaded objects.
  virtual void AddCopiedObject(int32_t, int32_t) {}
  virtual int32_t MapCopiedObject(int32_t id) const { return id; }
  virtual void ResetCopyMap() {}

  // ---- the operations the grammar's actions call ----

  // The owner of the cell being compiled, and the object the next name resolves against.
  virtual CKVSIOwner* OwnOwner() const = 0;
  virtual CKVSIOwner* CurrentOwner() const = 0;
  virtual void SetCurrentOwner(CKVSIOwner* owner) = 0;
  // While set, references compile to dependency-only tokens.
  virtual void SetDependencyOnly(bool on) = 0;

  // Appends {opcode} without a value.
  virtual void AppendOpcode(int32_t opcode) = 0;
  // Appends {1, copy of the value}.
  virtual void AppendConstant(const KVFormulaValue& value) = 0;
  // A cell of the current owner by property id and 0-based indexes.
  virtual void AppendPropertyReference(int32_t propertyId, int16_t referenceTag, int32_t row,
                                       int32_t section) = 0;
  // A cell of the current owner's document, or of its page for PageName.
  virtual void AppendDocumentCellReference(int32_t propertyId) = 0;

  virtual void AppendParentPrefix() = 0;
  virtual void AppendChildPrefix(int32_t index) = 0;
  virtual void AppendObjIdPrefix(int32_t id) = 0;
  virtual void AppendServiceIdPrefix(int32_t id) = 0;
  virtual void AppendShapeIdPrefix(int32_t id) = 0;
  // Scales the constant just appended to model units and appends the unit token.
  virtual void AppendUnitSuffix(int16_t unitCode) = 0;

  virtual void BeginIfBranches() = 0;
  virtual void EndIfThenBranch() = 0;
  virtual void EndIfElseBranch() = 0;

  // A function of an object (the object the path before it reached, or the current owner),
  // selected by its opcode.
  virtual void CompileObjectFunction(int32_t opcode, CKVSIOwner* object) = 0;
  // A style function, selected by opcode; the style name is the text constant just appended.
  virtual void CompileStyleFunction(int32_t opcode) = 0;
  // Marks the formula guarded (a leading "=" in the text).
  virtual void MarkGuarded() = 0;
};
