// The application constants: defined once in the application program with their group's type,
// and seen by a document's script through its parent program.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "script/compiler/symbol_table.h"
#include "script/program.h"
#include "script/values/variant.h"
#include "shell/application.h"
#include "shell/application_constants.h"
#include "tests/app/support/app_test_support.h"

namespace {

using ApplicationConstantsTest = AppFixture;

TEST_F(ApplicationConstantsTest, EveryConstantIsDefinedOnceWithItsGroupsType) {
  const auto constants = ApplicationConstants();
  // A deliberate tripwire: adding or removing a constant has to change this number too.
  EXPECT_EQ(constants.size(), 294u);
  KVTestApplication app;
  ASSERT_TRUE(app.StartUp());
  std::set<std::string> names;
  for (const KVApplicationConstant& constant : constants) {
    SCOPED_TRACE(constant.name);
    // The insertion reports false when the name is already in the set, which catches a second
    // definition that a lookup by name would hide.
    EXPECT_TRUE(names.insert(constant.name).second) << "defined twice";
    // The lookup goes through the started application's program, so it checks what StartUp
    // registered and not just the table.
    const CSymbolItem* symbol = app.GetProgram()->FindSymbol(constant.name, true);
    ASSERT_NE(symbol, nullptr);
    EXPECT_TRUE(symbol->IsConstant());
    EXPECT_EQ(symbol->variable.GetEffectiveType(), constant.type);
  }
}

TEST_F(ApplicationConstantsTest, ValuesAndTypesOfTheEdges) {
  struct ConstantCase {
    const char* name;
    uint8_t type;
    int32_t value;
  };
  const ConstantCase cases[] = {
      {"kvMm", kVtLong, 8},                // the preferences' default unit
      {"HANGEUL_CHARSET", kVtByte, 129},   // two names, one code
      {"HANGUL_CHARSET", kVtByte, 129},
      {"KVCT_ConnectDot", kVtByte, 255},   // a byte, not -1
      {"KVPT_CHAR_POS", kVtInteger, 90},   // 89 has no constant
      {"KVPT_ROUNDCORNERS", kVtInteger, 148},
      {"kvf_VDX", kVtInteger, 49},
      {"OEM_CHARSET", kVtByte, 255},
      {"kvMenuItemPopup", kVtInteger, 2},
      {"kvSaveInXML", kVtLong, 4},
      {"kvCtlOffsetMaxHidden", kVtByte, 9},
  };
  for (const ConstantCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The iterators come from separate calls and are compared with each other, so every call must
    // give access to the same stored table. The comparison is by exact spelling, unlike the
    // script's own lookup.
    auto found = std::find_if(ApplicationConstants().begin(), ApplicationConstants().end(),
                              [&](const KVApplicationConstant& k) { return std::string(k.name) == c.name; });
    ASSERT_NE(found, ApplicationConstants().end());
    EXPECT_EQ(found->type, c.type);
    EXPECT_EQ(found->value, c.value);
  }
}

TEST_F(ApplicationConstantsTest, ADocumentScriptReadsThemThroughItsParentProgram) {
  KVTestApplication app;
  ASSERT_TRUE(app.StartUp());
  // The application has no source of its own and no open documents here, so compiling reports that
  // there was nothing to compile. The document created afterwards must still get this program as
  // its parent.
  ASSERT_EQ(app.CompileScript(nullptr), CBProgram::kNoSource);
  KVTracingAppDocument document;
  document.InitNewDocument();
  ASSERT_EQ(document.GetProgram()->Parent(), app.GetProgram());
  // The mixed spelling shows that scripts find constants regardless of case. The second line is a
  // comparison, not an assignment: the constant is 90, so comparing it with 89 gives FALSE.
  const std::string source =
      "Trace kvmm\nTrace KVPT_CHAR_POS = 89\nTrace KVCT_CONNECTDOT\nTrace thisApp.DOCSNUM()\n";
  document.GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
  ASSERT_EQ(document.CompileScript(nullptr), CBProgram::kCompiled);
  document.GetProgram()->Run(ScriptPermission::kAllowed);
  // The 255 shows that the byte constant is not read as -1. The last line is 0 because this
  // document was never added to the application's list. The two traces are joined so that the
  // check doesn't depend on which object received the output.
  EXPECT_EQ(app.trace + document.trace, "8\nFALSE\n255\n0\n");
}

}  // namespace
