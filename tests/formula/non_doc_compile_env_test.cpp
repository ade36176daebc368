// Compiling formulas of loaded objects that belong to no document yet.
#include "formula/live/non_doc_compile_env.h"

#include <gtest/gtest.h>

#include "fake_model.h"
#include "model/document/containers/style.h"

namespace {

class NonDocCompileEnvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    ASSERT_TRUE(source.AddStyle(std::make_unique<CKVStyle>(u"Frame", CKVStyle::kLine), false));
  }

  CKVDocument source;
  CKVGroup group{nullptr};
  FakeShape member{nullptr, 0, &group};
  CKVNonDocCompileEnv env;
};

TEST_F(NonDocCompileEnvTest, NothingCompilesBeforeADocumentIsPrepared) {
  member.height.SetDouble(5.0);
  EXPECT_FALSE(env.SetFormula(&member, &member.height, kPropHeight, u"Width*2"));
  EXPECT_EQ(member.height.GetFormula(), nullptr);
  EXPECT_EQ(member.height.GetDouble(), 5.0);
}

TEST_F(NonDocCompileEnvTest, TheTreeHangsUnderTheHiddenPageOnlyWhileItCompiles) {
  env.PrepareFromDocument(source);
  ASSERT_NE(env.GetTemporaryDocument(), nullptr);
  EXPECT_TRUE(env.SetFormula(&member, &member.height, kPropHeight, u"Width*2"));
  ASSERT_NE(member.height.GetFormula(), nullptr);
  EXPECT_TRUE(member.height.GetFormula()->HasFlag(kFormulaIdForm));
  EXPECT_EQ(group.GetParentOwner(), nullptr);
  EXPECT_EQ(member.GetParentOwner(), &group);
  EXPECT_EQ(env.GetAttachedObject(), nullptr);

  // The style exists only in the source document.
  EXPECT_TRUE(
      env.SetFormula(&member, &member.lineColor, kPropLineColor, u"_STYLED_LINECOLOR(\"Frame\")"));
  EXPECT_TRUE(member.lineColor.GetFormula()->HasFlag(kFormulaIdForm));

  // A text that does not compile keeps the cell's formula, and the tree still comes back.
  EXPECT_FALSE(env.SetFormula(&member, &member.height, kPropHeight, u"NoSuchCell+1"));
  EXPECT_EQ(group.GetParentOwner(), nullptr);

  // One tree at a time.
  env.AttachObject(&member);
  EXPECT_EQ(env.GetAttachedObject(), &group);
  FakeShape other(nullptr, 0);
  other.SetParent(nullptr);
  EXPECT_FALSE(env.SetFormula(&other, &other.height, kPropHeight, u"Width"));
  EXPECT_EQ(other.height.GetFormula(), nullptr);
  EXPECT_TRUE(env.DetachObject());
  EXPECT_FALSE(env.DetachObject());
  EXPECT_EQ(group.GetParentOwner(), nullptr);
}

}  // namespace
