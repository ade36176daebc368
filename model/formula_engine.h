// How the model reaches the formula engine. The formula library installs its engine at start-up;
// the model itself only holds the records. The process-wide evaluation state lives here too, in
// one context that tests can reset.
#pragma once

#include <cstdint>
#include <string>

class KVFormula;
class KVFormulaValue;

class KVFormulaEngine {
 public:
  virtual ~KVFormulaEngine() = default;
  // Evaluates the expression whose root is the token at `cursor`, moving the cursor backwards
  // over the tokens it consumes.
  virtual void EvaluateToken(KVFormula& formula, int32_t& cursor, KVFormulaValue& result) = 0;
  // The text of the expression whose root is the token at `index`, however long; empty when the
  // tokens make no text.
  virtual std::u16string TokenText(const KVFormula& formula, int32_t index) = 0;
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
  // Not owned; the formula library installs a process-lifetime engine.
  KVFormulaEngine* engine = nullptr;
};

KVFormulaContext& FormulaContext();
inline int32_t& FormulaError() { return FormulaContext().error; }
