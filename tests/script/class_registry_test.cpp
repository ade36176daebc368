// The class registry from a script's side: member names, arguments adjusted to their declared
// types before the handler runs, defaults for what a call leaves out, and a stack that ends the
// same whatever the member did.
#include <stdexcept>

#include "script/class_registry.h"
#include "script/native_member.h"
#include "tests/script/script_test_support.h"

namespace {

// The level is the one thing a handler can leave behind, so the scripts print it to show whether
// and how a handler ran.
struct RegistryGauge {
  int32_t level = 0;
};

int32_t RegistryGaugeLevel(RegistryGauge& gauge) { return gauge.level; }
void SetRegistryGaugeLevel(RegistryGauge& gauge, int32_t level) { gauge.level = level; }
// What the handler received, so a script can print it.
std::u16string DescribeRegistryCall(RegistryGauge&, std::u16string_view name, int32_t size, bool flag) {
  return std::u16string(name) + u"|" + kvplatform::Utf8ToUtf16String(std::to_string(size)) + u"|" +
         (flag ? u"yes" : u"no");
}
std::u16string_view RegistryNoText(RegistryGauge&) { return {}; }
// The number becomes the script's Err, and the text is set into the message of error 42: "Invalid
// object type 'doc'".
int32_t RegistryFailingLevel(RegistryGauge&) { throw CBException(42, "doc"); }
void RegistryNothing(RegistryGauge&) {}
// Leaves three distinguishable states: 1 for an object, -1 for a null pointer, and the initial 0
// when the call was stopped before the handler.
void AdoptRegistryGauge(RegistryGauge& gauge, void* other) { gauge.level = other != nullptr ? 1 : -1; }

void* NewRegistryGauge() { return new RegistryGauge(); }
// The registry knows objects only as void*, so the destroyer has to cast back to the type its
// factory created; deleting through void* is undefined.
void DeleteRegistryGauge(void* object) { delete static_cast<RegistryGauge*>(object); }
// Objects of another class, to hand where a gauge is required.
void* NewRegistryValve() { return new int(0); }
void DeleteRegistryValve(void* object) { delete static_cast<int*>(object); }

constexpr char kLongestName[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";  // 32 characters

// Needs a class table that doesn't hold GAUGE yet, because AddClass returns null for a name
// already taken and the result is used unchecked.
void RegisterRegistryGauge() {
  CClassItem* item = GetClassTable().AddClass("GAUGE", 4, 8);
  item->SetFactory(&NewRegistryGauge);
  item->SetDestroyer(&DeleteRegistryGauge);
  AddNativeProperty<&RegistryGaugeLevel, &SetRegistryGaugeLevel>(*item, "LEVEL");
  // No setter, which makes the property read-only; the compile test relies on that. The name fills
  // all 32 compared characters.
  AddNativeProperty<&RegistryGaugeLevel>(*item, kLongestName);
  CMethodItem* describe = AddNativeMethod<&DescribeRegistryCall>(*item, "DESCRIBE");
  // Arguments count from 0 without the object itself, so 1 is the size. The flag gets no default
  // of its own and arrives as False when left out.
  describe->SetArgType(1, Variant::FromLong(200));
  AddNativeMethod<&RegistryNoText>(*item, "NOTEXT");
  AddNativeMethod<&RegistryFailingLevel>(*item, "FAILING");
  AddNativeMethod<&RegistryNothing>(*item, "NOTHING");
  AddNativeMethod<&AdoptRegistryGauge>(*item, "ADOPT");
  // COPY and COPYORCLEAR share ADOPT's handler, so only the declared class differs between the
  // three: ADOPT names none, COPY insists on a gauge, and the final true also lets an empty object
  // variable through.
  AddNativeMethod<&AdoptRegistryGauge>(*item, "COPY")->SetArgClass(0, "GAUGE");
  AddNativeMethod<&AdoptRegistryGauge>(*item, "COPYORCLEAR")->SetArgClass(0, "GAUGE", true);
  // A class without properties or methods, needed just for objects of the wrong type.
  CClassItem* valve = GetClassTable().AddClass("VALVE", 0, 0);
  valve->SetFactory(&NewRegistryValve);
  valve->SetDestroyer(&DeleteRegistryValve);
}

// The output is the complete printed text where scripts run, but only a part of the error message
// where they fail to compile.
struct RegistryScriptCase {
  const char* what;
  const char* source;
  const char* output;
};

class ClassRegistryTest : public ScriptRunTest {
 protected:
  void SetUp() override {
    // The base setup goes first, so the classes are added to the state it leaves for the test.
    ScriptRunTest::SetUp();
    RegisterRegistryGauge();
  }
};

TEST_F(ClassRegistryTest, ScriptsReachMembersAsTheirDeclarationsSay) {
  // Where a call is refused, the printed level tells that the handler never ran. COPY(v) prints
  // "13 0" because the level is still 0, and ADOPT("many") prints "13 1" because the 1 from the
  // earlier ADOPT(g) survives. COPYORCLEAR(h) prints -1: the handler did run, with a null pointer.
  const RegistryScriptCase cases[] = {
      {"any spelling names the member", "Dim g As New GAUGE\ng.level = 7\nPrint g.LEVEL; \" \"; g.Level\n",
       "7 7\n"},
      {"a longer name is compared by its first 32 characters",
       "Dim g As New GAUGE\ng.Level = 4\nPrint g.abcdefghijklmnopqrstuvwxyz012345EXTRA\n", "4\n"},
      {"omitted trailing arguments take their defaults",
       "Dim g As New GAUGE\nPrint g.DESCRIBE(\"a\")\nPrint g.DESCRIBE(\"b\", 5)\n", "a|200|no\nb|5|no\n"},
      {"a variable that was never given a value takes the default",
       "Dim g As New GAUGE\nDim n As Long\nPrint g.DESCRIBE(\"c\", n, True)\n", "c|200|yes\n"},
      {"a Double passed to a Long is converted before the call",
       "Dim g As New GAUGE\ng.LEVEL = 2.6\nPrint g.LEVEL; \" \"; g.DESCRIBE(\"d\", 7.4)\n", "3 d|7|no\n"},
      {"a String arrives as text, a number as its digits",
       "Dim g As New GAUGE\nDim s As String\ns = \"line\"\nPrint g.DESCRIBE(s & \"!\"); \" \"; g.DESCRIBE(12)\n",
       "line!|200|no 12|200|no\n"},
      {"a null text result is the empty text", "Dim g As New GAUGE\nPrint \"[\" & g.NOTEXT & \"]\"\n", "[]\n"},
      {"a member on an object variable holding no object raises 45",
       "Dim g As GAUGE\nOn Error Resume Next\nv = g.LEVEL\nPrint Err\n", "45\n"},
      {"a handler's error reaches the script with its text",
       "Dim g As New GAUGE\nOn Error Resume Next\nv = g.FAILING\nPrint Err; \" \"; Error$\n",
       "42 Invalid object type 'doc'\n"},
      {"an argument that cannot be converted stops the call with the conversion's error",
       "Dim g As New GAUGE\ng.ADOPT(g)\nPrint g.LEVEL\nOn Error Resume Next\ng.ADOPT(\"many\")\n"
       "Print Err; \" \"; g.LEVEL\n",
       "1\n13 1\n"},
      {"an object argument of its required class reaches the handler",
       "Dim g As New GAUGE\nDim h As New GAUGE\ng.COPY(h)\nPrint g.LEVEL\n", "1\n"},
      {"an object of another class stops the call with 13",
       "Dim g As New GAUGE\nDim v As New VALVE\nOn Error Resume Next\ng.COPY(v)\nPrint Err; \" \"; g.LEVEL\n",
       "13 0\n"},
      {"no object where one is required stops the call with 13",
       "Dim g As New GAUGE\nDim h As GAUGE\nOn Error Resume Next\ng.COPY(h)\nPrint Err; \" \"; g.LEVEL\n",
       "13 0\n"},
      {"a number where an object is required stops the call with 13",
       "Dim g As New GAUGE\nOn Error Resume Next\ng.COPY(3)\nPrint Err; \" \"; g.LEVEL\n", "13 0\n"},
      {"no object passes where the member allows it",
       "Dim g As New GAUGE\nDim h As GAUGE\ng.COPYORCLEAR(h)\nPrint g.LEVEL\n", "-1\n"},
  };
  for (const RegistryScriptCase& c : cases) {
    SCOPED_TRACE(c.what);
    const RunOutcome outcome = Run(c.source);
    EXPECT_EQ(outcome.output, c.output);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(outcome.errors.empty()) << outcome.errors.front();
  }
}

TEST_F(ClassRegistryTest, CompilingChecksTheMembersAgainstTheRegistry) {
  const RegistryScriptCase cases[] = {
      {"no such member", "Dim g As New GAUGE\nPrint g.WIDTH\n", "Undefined method or property 'WIDTH'"},
      {"a read-only property", "Dim g As New GAUGE\ng.ABCDEFGHIJKLMNOPQRSTUVWXYZ012345 = 1\n",
       "Property 'ABCDEFGHIJKLMNOPQRSTUVWXYZ012345' is read-only"},
      {"too many arguments", "Dim g As New GAUGE\nPrint g.DESCRIBE(\"a\", 1, True, 4)\n",
       "Too many parameters in method or procedure 'DESCRIBE' call"},
      {"a member without a result in an expression", "Dim g As New GAUGE\nx = g.NOTHING\n",
       "Expected function or variable"},
  };
  for (const RegistryScriptCase& c : cases) {
    SCOPED_TRACE(c.what);
    const RunOutcome outcome = Run(c.source);
    // Has to stop the test on a mismatch, since the next line indexes the list. It also proves
    // that one mistake isn't reported twice.
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_NE(outcome.errors[0].find(c.output), std::string::npos) << outcome.errors[0];
  }
}

// The stack after a call, whatever the member did: one value for a member with a result, none
// without one, and a failed member's value is the empty value of its type, never its object.
TEST_F(ClassRegistryTest, AnInvocationLeavesExactlyItsResult) {
  // Registered as GAUGE and found in lower case: the lookup ignores case.
  CClassItem* gauge = FindClassItemByName("gauge");
  ASSERT_NE(gauge, nullptr);
  RegistryGauge object;
  // Any value but 0 would do: it tells a level really read from the empty Long a failed call
  // leaves.
  object.level = 9;
  struct InvokeCase {
    const char* member;
    void* object;
    int32_t pushedDepth;
    uint8_t type;
    uint8_t errorCode;
    const char* objectClass = "GAUGE";
  } cases[] = {
      {"LEVEL", &object, 1, kVtLong, 0},
      // A valve is no gauge: the gauge's handlers never see it.
      {"LEVEL", &object, 1, kVtLong, 13, "VALVE"},
      {"NOTHING", &object, 0, kVtEmpty, 13, "VALVE"},
      {"FAILING", &object, 1, kVtLong, 42},
      {"FAILING", nullptr, 1, kVtLong, 45},
      {"NOTHING", &object, 0, kVtEmpty, 0},
      {"NOTHING", nullptr, 0, kVtEmpty, 45},
  };
  CBStack& stack = GetScriptValueStack();
  CBError& error = GetScriptError();
  for (const InvokeCase& c : cases) {
    SCOPED_TRACE(std::string(c.member) + (c.object == nullptr ? " on no object" : " on a ") + c.objectClass);
    // The error state is global, so without this the 13 or 42 of one case would still be there
    // when the next one expects 0.
    error.ClearCurrent();
    error.errorFlag = 0;
    // Taken before the object is pushed. A final depth of depth + pushedDepth therefore also
    // proves that Invoke removed the object.
    const int32_t depth = stack.GetDepth();
    // Builds by hand the object value that the member is called on. The class comes from the case
    // and the pointer may be null, so a typed variable holding no object can be tried too.
    Variant& slot = stack.Push();
    slot.staticType = kVtTypedObject;
    slot.dynamicType = kVtTypedObject;
    slot.classItem = FindClassItemByName(c.objectClass);
    slot.payload.object = c.object;
    slot.flags = kVariantValueSet;
    // The member is looked up in GAUGE even when the value says VALVE, so the mismatch can be
    // caught only inside Invoke.
    FindClassMember(c.member, gauge)->Invoke();
    EXPECT_EQ(error.Current().code, c.errorCode);
    // Stops before the pop below, which at a wrong depth would take a value that isn't the call's
    // result.
    ASSERT_EQ(stack.GetDepth(), depth + c.pushedDepth);
    if (c.pushedDepth == 0) continue;
    Variant result = std::move(stack.Pop());
    EXPECT_EQ(result.GetEffectiveType(), c.type);
    // FAILING, for example, has to leave a Long of 0 beside error 42, neither the 9 nor the
    // object's pointer.
    EXPECT_EQ(result.payload.longValue, c.errorCode == 0 ? 9 : 0);
  }
}

TEST(ScriptErrorText, NumbersOutsideTheTableGiveTheUndefinedError) {
  const struct {
    int32_t number;
    const char* text;
  } cases[] = {{0, "Undefined internal error"}, {100, "Undefined internal error"},
               {-5, "Undefined internal error"}, {46, "Undefined internal error"},
               {13, "Type mismatch"},            {90, "Database error: %s"}};
  // The text for 90 comes back with its %s in place: this lookup fills nothing in.
  for (const auto& c : cases) EXPECT_EQ(GetScriptErrorText(c.number), c.text) << c.number;
}

TEST(ClassRegistry, RegistrationKeepsTheFirstOfTwoNamesAndTablesWithoutBuckets) {
  // A table of its own, so PAIR never reaches the global one.
  CClassTable table;
  CClassItem* first = table.AddClass("PAIR", 0, 2);
  ASSERT_NE(first, nullptr);
  // The refused registration must not replace or resize the first class, which the next lookup
  // confirms.
  EXPECT_EQ(table.AddClass("PAIR", 4, 4), nullptr);
  EXPECT_EQ(table.FindClass("PAIR"), first);
  // No property table: every property is refused, and lookups fail.
  EXPECT_EQ(first->AddProperty("X"), nullptr);
  EXPECT_EQ(first->FindProperty("X"), nullptr);
  CMethodItem* method = first->AddMethod("MOVE", kVtBoolean, 2);
  ASSERT_NE(method, nullptr);
  // Refused although result type and argument count differ: members are told apart by name alone.
  EXPECT_EQ(first->AddMethod("MOVE", kVtLong, 0), nullptr);
  EXPECT_EQ(method->GetKind(), CMethodItem::kKindMethod);
  // Argument types are set only within the count.
  method->SetArgTypes({kVtLong, kVtDouble, kVtText});
  EXPECT_EQ(method->GetArgType(0), kVtLong);
  EXPECT_EQ(method->GetArgType(1), kVtDouble);
  // Two arguments were declared, so index 2 is one too far and the call reports 0. The third type
  // in the list above is dropped in the same way.
  EXPECT_EQ(method->SetArgType(2, Variant::FromLong(1)), 0);
  EXPECT_EQ(FindClassMember("move", first), method);
  EXPECT_EQ(FindClassMember("move", nullptr), nullptr);
}

}  // namespace
