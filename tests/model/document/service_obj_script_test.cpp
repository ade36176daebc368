/*
 * Checks the free functions through which scripts read and write a service object, using a guide
 * on the first page of a document. The fixture builds the page and guide directly, then each test
 * writes through a script function and reads back through its counterpart or the guide's cells.
 * The cases cover plain values, a guarded formula, unknown property ids and copying from another
 * guide.
 */
#include "model/document/scripts/service_obj_script.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/cells/formulas/formula.h"

namespace {

class ServiceObjScriptTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before the move, because the page owns the guide afterwards.
  void SetUp() override {
    document.AppendPage(std::make_unique<CKVPage>());
    auto owned = std::make_unique<CKVGuide>(document.GetPageAt(0), document.NewObjectId());
    guide = owned.get();
    document.GetPageAt(0)->AppendServiceObject(std::move(owned));
  }

  CKVDocument document;
  CKVGuide* guide = nullptr;
};

TEST_F(ServiceObjScriptTest, AngleTurnsByTheDifferenceUnlessProtected) {
  guide->GetAngleCell().SetDouble(0.25);
  ScriptServiceObjSetAngle(*guide, 1.0);
  EXPECT_DOUBLE_EQ(ScriptServiceObjGetAngle(*guide), 1.0);
  EXPECT_FALSE(document.GetHistory().IsRecording());

  // A guarded formula must block the script's write: the 2.0 is dropped and the angle stays at the
  // 1.0 set before.
  guide->GetAngleCell().SetFormula(std::make_unique<KVFormula>()).SetFlag(kFormulaGuarded);
  ScriptServiceObjSetAngle(*guide, 2.0);
  EXPECT_DOUBLE_EQ(ScriptServiceObjGetAngle(*guide), 1.0);
}

TEST_F(ServiceObjScriptTest, MembersReadAndWriteTheObject) {
  ScriptServiceObjSetPinX(*guide, 40.0);
  ScriptServiceObjSetPinY(*guide, -5.0);
  EXPECT_EQ(ScriptServiceObjGetPinX(*guide), 40.0);
  EXPECT_EQ(ScriptServiceObjGetPinY(*guide), -5.0);
  ScriptServiceObjSetName(*guide, u"Fold");
  EXPECT_EQ(ScriptServiceObjGetName(*guide), u"Fold");
  ScriptServiceObjSetLayer(*guide, 4);
  EXPECT_EQ(ScriptServiceObjGetLayer(*guide), 4);
  EXPECT_EQ(ScriptServiceObjGetId(*guide), guide->GetId());
  EXPECT_EQ(ScriptServiceObjGetSubId(*guide), 1);
  EXPECT_EQ(ScriptServiceObjGetDocument(*guide), &document);
  EXPECT_EQ(ScriptServiceObjGetPage(*guide), document.GetPageAt(0));
  EXPECT_EQ(ScriptServiceObjGetParent(*guide), static_cast<CKVObject*>(document.GetPageAt(0)));

  ScriptServiceObjSetDoubleProperty(*guide, kPropAngle, 0.5);
  EXPECT_EQ(ScriptServiceObjGetDoubleProperty(*guide, kPropAngle), 0.5);
  // None of these ids gives access to a value: the write of 9.0 is ignored, the read gives 0.0,
  // and the formula query answers false.
  for (int32_t id : {0, 249, 300, -1}) {
    ScriptServiceObjSetDoubleProperty(*guide, id, 9.0);
    EXPECT_EQ(ScriptServiceObjGetDoubleProperty(*guide, id), 0.0);
    EXPECT_FALSE(ScriptServiceObjIsNullFormula(*guide, id));
  }
  // The pin was written as a plain 40.0, so it has no formula, yet that does not count as the
  // default formula.
  EXPECT_TRUE(ScriptServiceObjIsNullFormula(*guide, kPropGPinX));
  EXPECT_FALSE(ScriptServiceObjIsDefaultFormula(*guide, kPropGPinX));

  // The source guide has no page, and its pin value still replaces the 40.0 set above.
  CKVGuide other(nullptr);
  other.GetPinXCell().SetDouble(7.0);
  ScriptServiceObjEqual(*guide, other);
  EXPECT_EQ(ScriptServiceObjGetPinX(*guide), 7.0);
}

}  // namespace
