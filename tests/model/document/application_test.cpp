// The application object: the root program's level, which documents' programs hang under once it
// is installed.
#include <gtest/gtest.h>

#include <memory>

#include "model/application.h"
#include "model/document/document.h"
#include "script/class_registry.h"
#include "script/program.h"
#include "script/run_time.h"
#include "script/symbol_table.h"
#include "script/variant.h"

namespace {

// SetApplicationLevel keeps state outside the test body, so TearDown uninstalls the level and
// resets the script engine; otherwise a later test would find its documents already hanging under
// a parent.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetScriptEngine(); }
  void TearDown() override {
    SetApplicationLevel(nullptr);
    ResetScriptEngine();
  }
};

TEST_F(ApplicationTest, TheApplicationNamesItselfAfterTheConstants) {
  // The class item goes in before CreateProgram so that THISAPP can be given it. It is registered
  // in upper case and looked up below in lower case, so the match ignores case.
  GetClassTable().AddItem(std::make_unique<CClassItem>("APPLICATION", nullptr, nullptr));
  CKVApplication application;
  ASSERT_TRUE(application.CreateProgram(nullptr, 16, 32));
  const CSymbolItem* self = application.GetProgram()->FindSymbol("THISAPP", true);
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->Kind(), kSymProgramConstant);
  EXPECT_EQ(self->variable.GetEffectiveType(), kVtTypedObject);
  EXPECT_EQ(self->variable.classItem, FindClassItemByName("application"));
  EXPECT_EQ(self->variable.payload.object, static_cast<CKVScriptLevel*>(&application));
  EXPECT_NE(application.GetProgram()->FindSymbol("KVBDATABASECOMPARE", true), nullptr);
}

TEST_F(ApplicationTest, DocumentsHangUnderTheInstalledApplication) {
  CKVApplication application;
  ASSERT_TRUE(application.CreateProgram(nullptr, 16, 32));
  {
    // Built before the install, this document has a program without a parent; the block ends its
    // life before the level changes.
    CKVDocument alone;
    ASSERT_NE(alone.GetProgram(), nullptr);
    EXPECT_EQ(alone.GetProgram()->Parent(), nullptr);
  }
  SetApplicationLevel(&application);
  CKVDocument document;
  ASSERT_NE(document.GetProgram(), nullptr);
  EXPECT_EQ(document.GetProgram()->Parent(), application.GetProgram());
}

}  // namespace
