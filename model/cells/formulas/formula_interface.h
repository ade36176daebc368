// How the model reaches the formula engine: the one interface through which it compiles,
// evaluates and writes formulas. The formula library installs its engine at start-up; the model
// itself only holds the records. The process-wide evaluation state lives here too, in one context
// that tests can reset.
#pragma once

#include <cstdint>
#include <string>

class CKVProperty;
class CKVSIOwner;
class KVFormula;
class KVFormulaValue;

// Each operation's base behaviour is that of a model without a formula engine (nothing compiles,
// evaluation fails with error 1, no text), so a stand-in overrides only what it serves.
class KVFormulaEngine {
 public:
  virtual ~KVFormulaEngine() = default;
  // Evaluates the expression whose root is the token at `root` into `result`; errors go to
  // FormulaError(). The result is always a complete value.
  virtual void EvaluateToken(const KVFormula& formula, int32_t root, KVFormulaValue& result);
  // The text of the expression whose root is the token at `index`, however long; empty when the
  // tokens make no text.
  virtual std::u16string TokenText(const KVFormula& formula, int32_t index);

  // Compiles `text` into the owning cell's formula; false when the text does not compile.
  virtual bool Compile(const std::u16string* text, CKVProperty* cell, CKVSIOwner* owner,
                       int32_t propertyId, bool registerDependencies);
  // Does for a formula whose references are bound what Compile does for its text, without
  // compiling: registers what the tokens read (when `registerDependencies`) and folds a formula
  // that reads nothing. False, with nothing done, when the tokens cannot say all that (a
  // reference without its cell, an object that is gone): the caller compiles the text instead.
  virtual bool RegisterBoundFormula(CKVProperty*, CKVSIOwner*, int32_t, bool) { return false; }
  virtual int32_t GetCompileError() const { return 0; }
  virtual void SetCompileError(int32_t) {}
  // Empties the map of copied object ids.
  virtual void ResetCompileState() {}
  // From now on the compiler reads references to `oldId` as `newId`.
  virtual void AddCopiedObject(int32_t, int32_t) {}
  // The id the compiler reads for `id` (the first pair naming it; the id itself without one).
  virtual int32_t MapCopiedObject(int32_t id) const { return id; }
};

// Evaluation error codes.
enum : int32_t {
  kFormulaErrorNone = 0,
  kFormulaErrorFunction = 1,  // a function (or a missing engine) cannot compute its result
  kFormulaErrorDivide = 2,    // division by zero, zero to a negative power
  kFormulaErrorPower = 3,     // negative base with a non-integer exponent, unreadable colour text
};

struct KVFormulaContext {
  // The evaluation error code: cleared before and tested after each cell recalculation.
  int32_t error = kFormulaErrorNone;
  // Not owned; the formula library installs a process-lifetime engine. Null: no engine.
  KVFormulaEngine* engine = nullptr;
};

KVFormulaContext& FormulaContext();
inline int32_t& FormulaError() { return FormulaContext().error; }
inline KVFormulaEngine* FormulaEngine() { return FormulaContext().engine; }
