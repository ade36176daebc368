// The script's RND and Randomize and the formula function _RAND draw from one generator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_model.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_value.h"
#include "recording_compiler.h"
#include "tests/script/script_test_support.h"

namespace {

// Checks that the script's Rnd and the formula function _RAND share one generator by seeding it
// from a script and comparing what both sides then draw. Each draw moves the sequence on for both,
// so the order of the calls in a test is part of what it checks.
class SharedRandomTest : public ScriptRunTest {
 protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    InstallFormulaEngine();
  }

  // What `count` evaluations of _RAND() answer, in order.
  std::vector<std::string> FormulaDraws(int count) {
    const std::u16string text = u"_RAND()";
    EXPECT_TRUE(CompileFormula(&text, &m_shape.beginY, &m_shape, kPropBeginY, false));
    std::vector<std::string> draws;
    KVFormula* formula = m_shape.beginY.GetFormula();
    if (formula == nullptr) return draws;
    for (int i = 0; i < count; ++i) {
      KVFormulaValue value;
      formula->Evaluate(value);
      draws.push_back(DescribeValue(value, nullptr));
    }
    return draws;
  }

  FakeDocument m_document;
  // Declared after the document it points to, and so destroyed before it.
  FakeShape m_shape{&m_document, 1};
};

TEST_F(SharedRandomTest, RandomizeRepeatsBothSequences) {
  const std::string script = "Randomize 42\nPrint Rnd(); Rnd()\n";
  const std::string scriptDraws = Run(script).output;
  // These continue after the script's two draws, so they repeat only if the second run reseeds the
  // generator for formulas too.
  const std::vector<std::string> formula_draws = FormulaDraws(3);
  EXPECT_EQ(Run(script).output, scriptDraws);
  EXPECT_EQ(FormulaDraws(3), formula_draws);
}

TEST_F(SharedRandomTest, ScriptAndFormulaDrawFromOneSequence) {
  Run("Randomize 7\n");
  const std::vector<std::string> after_seed = FormulaDraws(3);
  Run("Randomize 7\nDim x\nx = Rnd()\n");
  // The script has used up the first number after the seed, so the formula's two draws must be the
  // second and third of the earlier three.
  EXPECT_EQ(FormulaDraws(2), std::vector<std::string>(after_seed.begin() + 1, after_seed.end()));
}

}  // namespace
