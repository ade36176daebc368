// The formula compiler as the parser sees it: the operations that the grammar's actions call
// while a formula text is parsed, and the owner fields that the object prefixes move.
#pragma once

#include <cstdint>

class CKVSIOwner;
class KVFormulaValue;

class CKVTableCompiler {
 public:
  CKVTableCompiler() = default;
  CKVTableCompiler(const CKVTableCompiler&) = delete;
  CKVTableCompiler& operator=(const CKVTableCompiler&) = delete;
  virtual ~CKVTableCompiler() = default;

  // The owner of the cell being compiled, and the object the next name resolves against.
  CKVSIOwner* OwnOwner() const { return ownOwner_; }
  CKVSIOwner* CurrentOwner() const { return currentOwner_; }
  void SetCurrentOwner(CKVSIOwner* owner) { currentOwner_ = owner; }
  // While set, references compile to dependency-only tokens.
  bool IsDependencyOnly() const { return dependencyOnly_; }
  void SetDependencyOnly(bool on) { dependencyOnly_ = on; }

  // Appends {opcode} without a value.
  virtual void AppendOpcode(int32_t opcode) = 0;
  // Appends {1, copy of the value}.
  virtual void AppendConstant(const KVFormulaValue& value) = 0;
  // A cell of the current owner by property id and 0-based indexes; nothing while the current
  // owner is null.
  virtual void AppendPropertyReference(int32_t propertyId, int16_t referenceTag, int32_t row,
                                       int32_t section) = 0;
  // A cell of the current owner's document, or of its page for PageName: the operations
  // AppendDocTitleReference ... AppendEventFileNameReference, selected by the property id.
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

  // The object functions (CompileCenterX ... CompileCallThis2Args, CompileEllipseAspect,
  // CompileTime and their siblings), selected by the function's opcode. A null object appends
  // nothing.
  virtual void CompileObjectFunction(int32_t opcode, CKVSIOwner* object) = 0;
  // The style functions (CompileStyledLineColor ... CompileStyledFontAlpha), selected by opcode;
  // the style name is the text constant just appended.
  virtual void CompileStyleFunction(int32_t opcode) = 0;
  // Marks the formula guarded (a leading "=" in the text).
  virtual void MarkGuarded() = 0;

 protected:
  CKVSIOwner* ownOwner_ = nullptr;
  CKVSIOwner* currentOwner_ = nullptr;
  bool dependencyOnly_ = false;
};
