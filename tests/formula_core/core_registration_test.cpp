// The formula core without the library of live objects: a stand-in compile environment turns the
// names it knows into cells of its own, and a function registered with the core computes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "formula/formula_compile_env.h"
#include "formula/formula_engine_context.h"
#include "formula/formula_evaluator.h"
#include "formula/formula_parser.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_value.h"
#include "model/cells/link_cells.h"
#include "model/cells/property_ids.h"

namespace {

// Serves one stand-in object whose cells the test holds; anything else it cannot resolve.
class StubCompileEnv final : public KVFormulaCompileEnv {
 public:
  // The address of a member byte serves as the object's identity: non-null and distinct, with no
  // CKVSIOwner behind it.
  StubCompileEnv() : m_object(reinterpret_cast<CKVSIOwner*>(&m_objectByte)) {}

  CKVSIOwner* Object() const { return m_object; }
  // Keeps a pointer, so the cell has to outlive its use here; a second cell under the same id
  // replaces the first.
  void AddCell(int32_t propertyId, CKVProperty& cell) { m_cells[propertyId] = &cell; }

  // The parser calls back into this object, and the Append methods add tokens to the formula set
  // up here. The result is true only if the text was accepted and no callback marked something as
  // unresolved.
  bool CompileFormula(const std::u16string* text, CKVLinkProperty* cell, CKVSIOwner* owner,
                      int32_t, bool) override {
    m_current = owner;
    m_unresolved = false;
    // The cell gets its new formula before parsing starts, so after a failed compile it holds
    // whatever tokens were appended up to then.
    m_formula = &cell->SetFormula(std::make_unique<KVFormula>());
    const bool parsed = ParseFormulaText(text, *this) == kFormulaParseAccepted;
    m_formula = nullptr;
    return parsed && !m_unresolved;
  }

  CKVSIOwner* OwnOwner() const override { return m_object; }
  CKVSIOwner* CurrentOwner() const override { return m_current; }
  void SetCurrentOwner(CKVSIOwner* owner) override { m_current = owner; }
  void SetDependencyOnly(bool) override {}

  void AppendOpcode(int32_t opcode) override { m_formula->Tokens().emplace_back(opcode); }
  void AppendConstant(const KVFormulaValue& value) override {
    m_formula->Tokens().emplace_back(kvformula::kOpPush, value);
  }
  void AppendPropertyReference(int32_t propertyId, int16_t referenceTag, int32_t,
                               int32_t) override {
    auto cell = m_cells.find(propertyId);
    if (cell == m_cells.end()) {
      m_unresolved = true;
      return;
    }
    KVFormulaValue reference;
    // The remainder keeps the offset from being added twice: for k from 0 up to kTagCellRef - 1,
    // both k and kTagCellRef + k give kTagCellRef + k.
    reference.SetCellRef(static_cast<int16_t>(kTagCellRef + referenceTag % kTagCellRef),
                         cell->second, propertyId);
    m_formula->Tokens().emplace_back(kvformula::kOpPush, std::move(reference));
  }
  // The object goes in ahead of the opcode, as the operand that the function's handler receives as
  // operands[0].
  void CompileObjectFunction(int32_t opcode, CKVSIOwner* object) override {
    KVFormulaValue value;
    value.SetObject(object);
    AppendConstant(value);
    AppendOpcode(opcode);
  }
  // This and the other overrides that set m_unresolved cannot stop the parser; they let it run on
  // and make CompileFormula return false afterwards.
  void AppendDocumentCellReference(int32_t) override { m_unresolved = true; }
  void AppendParentPrefix() override { m_unresolved = true; }
  void AppendChildPrefix(int32_t) override { m_unresolved = true; }
  void AppendObjIdPrefix(int32_t) override { m_unresolved = true; }
  void AppendServiceIdPrefix(int32_t) override { m_unresolved = true; }
  void AppendShapeIdPrefix(int32_t) override { m_unresolved = true; }
  void AppendUnitSuffix(int16_t) override { m_unresolved = true; }
  void BeginIfBranches() override { m_unresolved = true; }
  void EndIfThenBranch() override { m_unresolved = true; }
  void EndIfElseBranch() override { m_unresolved = true; }
  void CompileStyleFunction(int32_t) override { m_unresolved = true; }
  void MarkGuarded() override {}

 private:
  char m_objectByte = 'o';
  CKVSIOwner* m_object;  // never dereferenced: the core only passes objects along
  CKVSIOwner* m_current = nullptr;
  // Set only while CompileFormula is parsing; the Append methods dereference it without a check.
  KVFormula* m_formula = nullptr;
  std::map<int32_t, CKVProperty*> m_cells;
  // Once set, stays set until the next CompileFormula, so a later name that resolves cannot hide
  // an earlier failure.
  bool m_unresolved = false;
};

constexpr int32_t kCenterXOpcode = 90;  // _CENTERX, a function of an object

// The stand-in's _CENTERX: 21.5 for an object operand, error 1 for anything else.
void StubCenterX(KVFormulaValue* operands, KVFormulaValue& result) {
  // Reads one operand, which is why the tests register it with a count of 1. On error the result
  // is left as it came in.
  if (operands[0].GetTag() != kTagObject || operands[0].GetObject() == nullptr) {
    FormulaError() = kFormulaErrorFunction;
    return;
  }
  result.SetDouble(21.5);
}

// Holds the environment and two cells. Width is known to the environment and height is not: height
// receives the compiled formula, and its name serves as the unresolvable one.
class FormulaCoreRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFormulaEngineContext();
    width.SetDouble(10.0);
    env.AddCell(kPropWidth, width);
  }
  // Runs before the members are destroyed, so the global context does not keep a pointer to a dead
  // env.
  void TearDown() override { ResetFormulaEngineContext(); }

  // Compiles through the core's engine and evaluates the whole formula; NaN when it did not
  // compile.
  double CompileAndEvaluate(const std::u16string& text, int32_t& error) {
    KVFormulaEngine& engine = FormulaEngineContext().Engine();
    error = kFormulaErrorNone;
    if (!engine.Compile(&text, &height, env.Object(), kPropHeight, false)) return std::nan("");
    const KVFormula& formula = *height.GetFormula();
    // Cleared again after compiling, so that the error read below comes from the evaluation alone.
    FormulaError() = kFormulaErrorNone;
    KVFormulaValue result;
    // Operands precede their operation in the token list, so the last token is the outermost
    // operation and evaluating it covers the formula.
    engine.EvaluateToken(formula, static_cast<int32_t>(formula.Tokens().size()) - 1, result);
    error = FormulaError();
    result.ConvertTo(kTagDouble);
    return result.GetDoubleValue();
  }

  StubCompileEnv env;
  CKVDoubleProp width;
  CKVDoubleProp height;
};

TEST_F(FormulaCoreRegistrationTest, ARegisteredFunctionComputesInAFormulaOfTheEnvironment) {
  FormulaEngineContext().SetCompileEnv(&env);
  RegisterFormulaFunction(kCenterXOpcode, 1, StubCenterX);
  int32_t error = -1;
  // Width is 10, so 10 * 2 + 21.5 = 41.5.
  EXPECT_EQ(CompileAndEvaluate(u"Width*2+_CENTERX()", error), 41.5);
  EXPECT_EQ(error, kFormulaErrorNone);
  // The cell reference reads the cell's current value.
  width.SetDouble(1.0);
  // Now 1 * 2 + 21.5 = 23.5.
  EXPECT_EQ(CompileAndEvaluate(u"Width*2+_CENTERX()", error), 23.5);
}

TEST_F(FormulaCoreRegistrationTest, WithoutRegistrationsTheCoreComputesNoFunctionOfObjects) {
  struct CoreWithoutCase {
    const char* what;
    bool withEnv;
    bool withFunction;
    std::u16string text;
    bool compiles;
    int32_t error;
  };
  const CoreWithoutCase cases[] = {
      {"no environment: nothing compiles", false, true, u"Width*2", false, 0},
      {"a name the environment lacks", true, true, u"Height*2", false, 0},
      {"no handler for the function", true, false, u"_CENTERX()", true, kFormulaErrorFunction},
      {"the core's own functions need none", true, false, u"_MAX(Width;3)", true, 0},
  };
  for (const CoreWithoutCase& c : cases) {
    // Each case starts from an empty context; otherwise the environment or handler of the case
    // before would still be registered.
    ResetFormulaEngineContext();
    if (c.withEnv) FormulaEngineContext().SetCompileEnv(&env);
    if (c.withFunction) RegisterFormulaFunction(kCenterXOpcode, 1, StubCenterX);
    int32_t error = -1;
    const double value = CompileAndEvaluate(c.text, error);
    // NaN stands for "did not compile". A formula whose function has no handler still compiles and
    // has to yield a number, with the failure showing in the error code.
    EXPECT_EQ(!std::isnan(value), c.compiles) << c.what;
    if (c.compiles) { EXPECT_EQ(error, c.error) << c.what; }
  }
}

TEST_F(FormulaCoreRegistrationTest, ResettingTheContextDropsWhatWasRegistered) {
  FormulaEngineContext().SetCompileEnv(&env);
  RegisterFormulaFunction(kCenterXOpcode, 1, StubCenterX);
  ResetFormulaEngineContext();
  EXPECT_EQ(FormulaEngineContext().CompileEnv(), nullptr);
  EXPECT_EQ(GetFormulaFunction(kCenterXOpcode).function, nullptr);
  // Registrations outside the function opcodes or beyond the operand limit are refused.
  RegisterFormulaFunction(12, 1, StubCenterX);
  // The opcode itself is accepted in the other tests, so here the operand count, one above the
  // limit, is what gets refused.
  RegisterFormulaFunction(kCenterXOpcode, kMaxFormulaOperands + 1, StubCenterX);
  // A refusal shows up as an entry with a null function, the same as for an opcode that was never
  // registered.
  EXPECT_EQ(GetFormulaFunction(12).function, nullptr);
  EXPECT_EQ(GetFormulaFunction(kCenterXOpcode).function, nullptr);
}

}  // namespace
