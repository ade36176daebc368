/*
 * Checks custom property rows: how they are numbered, copied, compared and reached from script. A
 * new row takes its default label from a counter in the shared model context, so the fixture
 * resets that context around each test that builds rows. Copies carry all cells with their
 * formulas and are compared field by field. The script functions work on the same cells and narrow
 * the integers they receive.
 */
#include "model/cells/objects/custom_prop.h"

#include <gtest/gtest.h>

#include "model/cells/formulas/formula.h"
#include "model/base/model_context.h"

namespace {

// Without the reset before a test, rows made earlier would shift the numbers, and "Property0"
// would depend on the test order.
class CustomPropTest : public ::testing::Test {
 protected:
  void SetUp() override { ModelContext() = KVModelContext{}; }
  void TearDown() override { ModelContext() = KVModelContext{}; }
};

TEST_F(CustomPropTest, LabelsCountFromZero) {
  CKVCustomProp first;
  CKVCustomProp second;
  EXPECT_EQ(first.label.GetText(), u"Property0");
  EXPECT_EQ(second.label.GetText(), u"Property1");
  // The copy has to stand between the two new rows: if it used up a number, the third label would
  // be "Property3".
  CKVCustomProp copy(second);  // takes no number
  CKVCustomProp third;
  EXPECT_EQ(third.label.GetText(), u"Property2");
  EXPECT_EQ(first.type.GetByte(), 0);
  EXPECT_EQ(first.value.GetText(), u"");
  EXPECT_FALSE(first.invisible.GetBool());
}

TEST_F(CustomPropTest, CopiesCompareEqualUntilOneFieldDiffers) {
  CKVCustomProp original;
  original.value.SetText(u"42");
  original.type.SetByte(kCustomPropNumber);
  original.prompt.SetText(u"Speed");
  auto formula = std::make_unique<KVFormula>();
  formula->Tokens().emplace_back(kvformula::kOpPush);
  original.value.SetFormula(std::move(formula));
  CKVCustomProp copy(original);
  EXPECT_TRUE(copy.Equals(original));
  EXPECT_TRUE(copy.value.HasFormula());
  copy.verify.SetBool(true);
  EXPECT_FALSE(copy.Equals(original));
  CKVCustomProp other(original);
  other.label.SetText(u"property0");  // texts compare with case
  EXPECT_FALSE(other.Equals(original));
}

// Type codes run from 0 to 5, and larger ones give an empty name, not an error.
TEST(CustomPropTypeName, NamesTheSixTypes) {
  EXPECT_EQ(CustomPropTypeName(0), u"String");
  EXPECT_EQ(CustomPropTypeName(3), u"Variable List");
  EXPECT_EQ(CustomPropTypeName(5), u"Color");
  EXPECT_EQ(CustomPropTypeName(6), u"");
  EXPECT_EQ(CustomPropTypeName(255), u"");
}

TEST_F(CustomPropTest, ScriptMembers) {
  CKVCustomProp prop;
  ScriptCustomPropSetText(prop, KVCustomPropMember::kLabel, u"Cost");
  ScriptCustomPropSetText(prop, KVCustomPropMember::kFormat, u"0.00");
  EXPECT_EQ(ScriptCustomPropGetText(prop, KVCustomPropMember::kLabel), u"Cost");
  EXPECT_EQ(ScriptCustomPropGetText(prop, KVCustomPropMember::kFormat), u"0.00");
  // The type is kept in a byte cell, so 0x104 loses its high part and reads back as 4.
  ScriptCustomPropSetType(prop, 0x104);
  EXPECT_EQ(ScriptCustomPropGetType(prop), 4);
  ScriptCustomPropSetInvisible(prop, 0x10000);  // low 16 bits zero: false
  EXPECT_EQ(ScriptCustomPropGetInvisible(prop), 0);
  // Any non-zero low half means true, and the getter answers 1, not the -1 that was passed in.
  ScriptCustomPropSetVerify(prop, -1);
  EXPECT_EQ(ScriptCustomPropGetVerify(prop), 1);
}

}  // namespace
