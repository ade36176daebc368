// Every document-side script class against its published member table: names, result types and
// classes, argument types and defaults, which properties can be assigned, and nothing extra.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "script/class_registry.h"
#include "script/vm/run_time.h"
#include "scriptmodel/document_object_classes.h"
#include "tests/scriptmodel/expected_member_tables.h"

namespace {

struct PublishedType {
  uint8_t code;
  std::string className;  // type 11 results only
};

// Takes its argument by value so that the blanks can be trimmed in place. A word outside the plain
// table is taken for a class name: "SHAPE" gives the object code with class name "SHAPE", while
// "Object" gives the same code with an empty class name.
PublishedType ParsePublishedType(std::string name) {
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  static const std::pair<const char*, uint8_t> kPlain[] = {
      {"-", kVtNoResult}, {"Byte", kVtByte},     {"Boolean", kVtBoolean}, {"Integer", kVtInteger},
      {"Long", kVtLong},  {"Single", kVtSingle}, {"Double", kVtDouble},   {"Text", kVtText},
      {"Object", kVtTypedObject}};
  for (const auto& [text, code] : kPlain) {
    if (name == text) return {code, {}};
  }
  return {kVtTypedObject, name};
}

// One entry of an argument list; defaultValue has a meaning only while hasDefault is true.
struct PublishedArgument {
  uint8_t code;
  bool hasDefault;
  double defaultValue;
};

// Splits the list at its commas and each item at its equals sign. "Long, Double = 1.5" gives a
// Long without a default and a Double whose default is 1.5.
std::vector<PublishedArgument> ParsePublishedArguments(const std::string& list) {
  std::vector<PublishedArgument> arguments;
  // Without this early return, "-" would come out as one argument with the no-result code instead
  // of an empty list.
  if (list == "-") return arguments;
  std::stringstream stream(list);
  std::string item;
  while (std::getline(stream, item, ',')) {
    const size_t equals = item.find('=');
    // With no equals sign, substr runs to the end of the item. Otherwise " Double = 1.5" is cut to
    // " Double " and the type parser trims the blanks. Only the code is kept, so an argument's
    // class name plays no part in the comparison.
    PublishedArgument argument{ParsePublishedType(item.substr(0, equals)).code, false, 0};
    if (equals != std::string::npos) {
      argument.hasDefault = true;
      // strtod skips the blank after the equals sign, so defaults have to be written as numbers in
      // the table.
      argument.defaultValue = std::strtod(item.c_str() + equals + 1, nullptr);
    }
    arguments.push_back(argument);
  }
  return arguments;
}

// Reads the payload member that staticType selects and widens it to double, so that one comparison
// serves every numeric type. Booleans share the integer member. Callers check HasValue first.
double PrototypeNumber(const Variant& value) {
  switch (value.staticType) {
    case kVtByte: return value.payload.byteValue;
    case kVtBoolean:
    case kVtInteger: return value.payload.integerValue;
    case kVtLong: return value.payload.longValue;
    case kVtSingle: return value.payload.singleValue;
    default: return value.payload.doubleValue;
  }
}

// Compares code and class name separately, so a result published as plain "Object" must carry no
// class name.
void ExpectResult(const CMethodItem& item, const std::string& type, const std::string& where) {
  const PublishedType expected = ParsePublishedType(type);
  EXPECT_EQ(item.GetResultType(), expected.code) << where;
  EXPECT_EQ(item.GetResultClassName(), expected.className) << where;
}

void ExpectArguments(const CMethodItem& item, const std::string& list, const std::string& where) {
  const std::vector<PublishedArgument> arguments = ParsePublishedArguments(list);
  // A fatal assertion leaves only this helper: the loop below never asks for a prototype past the
  // real count, and the calling test goes on to its next member.
  ASSERT_EQ(item.GetParameterCount(), static_cast<int32_t>(arguments.size())) << where;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const Variant& prototype = item.Prototype(static_cast<int32_t>(i));
    const std::string at = where + " argument " + std::to_string(i + 1);
    EXPECT_EQ(prototype.staticType, arguments[i].code) << at;
    // A prototype that holds a value is how an argument with a default is recognised; a required
    // one must hold none.
    EXPECT_EQ(prototype.HasValue(), arguments[i].hasDefault) << at;
    if (arguments[i].hasDefault && prototype.HasValue()) {
      // Integer defaults of 65535 are the 16-bit word, which reads back as -1.
      const double expected = arguments[i].code == kVtInteger
                                  ? static_cast<int16_t>(static_cast<int32_t>(arguments[i].defaultValue))
                                  : arguments[i].defaultValue;
      // The expected word is cast through int32_t because 65535 does not fit int16_t, and
      // converting such a double directly would be undefined behaviour.
      EXPECT_EQ(PrototypeNumber(prototype), expected) << at;
    }
    // Object arguments are declared without a class too, whatever class name the table gives them.
    EXPECT_EQ(item.Prototype(static_cast<int32_t>(i)).classItem, nullptr) << at;
  }
}

}  // namespace

// Test names carry the class name; the parameter itself prints as its name too.
void PrintTo(const ExpectedScriptClass& expected, std::ostream* out) { *out << expected.name; }

namespace {

// Runs once per published class. Registration lives in engine-wide tables, so each run starts from
// a reset engine and leaves one behind; otherwise classes of an earlier test could be found here.
class ScriptMemberTableTest : public ::testing::TestWithParam<ExpectedScriptClass> {
 protected:
  void SetUp() override {
    ResetScriptEngine();
    RegisterDocumentObjectClasses();
  }
  void TearDown() override { ResetScriptEngine(); }
};

TEST_P(ScriptMemberTableTest, ClassMatchesItsPublishedTable) {
  const ExpectedScriptClass& expected = GetParam();
  const CClassItem* item = FindClassItemByName(expected.name);
  ASSERT_NE(item, nullptr) << expected.name;
  EXPECT_EQ(item->GetFactory() != nullptr, expected.hasFactory);
  // Factory and destroyer come as a pair: a class has both or neither.
  EXPECT_EQ(item->GetDestroyer() != nullptr, expected.hasFactory);

  for (const ExpectedScriptProperty& property : expected.properties) {
    const std::string where = std::string(expected.name) + "." + property.name;
    const CPropertyItem* found = item->Properties().FindProperty(property.name);
    // ADD_FAILURE does not stop the test, so the continue is what keeps a null getter from being
    // dereferenced below, while the remaining properties are still checked.
    if (found == nullptr || found->GetGetter() == nullptr) {
      ADD_FAILURE() << where << " is missing or has no getter";
      continue;
    }
    ExpectResult(*found->GetGetter(), property.type, where);
    EXPECT_EQ(found->GetGetter()->GetParameterCount(), 0) << where;
    EXPECT_EQ(found->GetSetter() != nullptr, property.writable) << where << " writable";
    if (found->GetSetter() != nullptr) {
      EXPECT_EQ(found->GetSetter()->GetResultType(), kVtNoResult) << where;
      // The type name is passed as a one-item argument list, which also requires the setter to
      // take exactly one argument. A property read as Boolean but set as Long is checked against
      // Long here.
      ExpectArguments(*found->GetSetter(),
                      property.setterType != nullptr ? property.setterType : property.type,
                      where + " setter");
    }
  }
  for (const ExpectedScriptMethod& method : expected.methods) {
    const std::string where = std::string(expected.name) + "." + method.name + "()";
    const CMethodItem* found = item->Methods().FindMethod(method.name);
    if (found == nullptr) {
      ADD_FAILURE() << where << " is missing";
      continue;
    }
    EXPECT_NE(found->GetHandler(), nullptr) << where;
    ExpectResult(*found, method.result, where);
    ExpectArguments(*found, method.arguments, where);
  }

  // Nothing beyond the table.
  size_t properties = 0;
  // Every published name was looked up above, so equal counts leave no room for an unpublished
  // member, provided the table names each member once.
  item->Properties().ForEach([&properties](const CHashItem&) { ++properties; });
  size_t methods = 0;
  item->Methods().ForEach([&methods](const CHashItem&) { ++methods; });
  EXPECT_EQ(properties, expected.properties.size()) << expected.name << " properties";
  EXPECT_EQ(methods, expected.methods.size()) << expected.name << " methods";
}

INSTANTIATE_TEST_SUITE_P(DocumentSide, ScriptMemberTableTest,
                         ::testing::ValuesIn(ExpectedDocumentSideClasses()),
                         [](const ::testing::TestParamInfo<ExpectedScriptClass>& info) {
                           // GoogleTest needs suffixes that are unique and made of letters, digits
                           // or underscores, so class names in the table must be both.
                           return std::string(info.param.name);
                         });

TEST(ScriptMemberRegistration, RegisteringTwiceKeepsOneClassOfEachName) {
  ResetScriptEngine();
  RegisterDocumentObjectClasses();
  const CClassItem* shape = FindClassItemByName("SHAPE");
  const CMethodItem* width = shape->Properties().FindProperty("WIDTH")->GetGetter();
  RegisterDocumentObjectClasses();
  // Comparing addresses shows that the second registration kept the existing class and getter
  // rather than building equal replacements.
  EXPECT_EQ(FindClassItemByName("SHAPE"), shape);
  EXPECT_EQ(shape->Properties().FindProperty("WIDTH")->GetGetter(), width);
  size_t shapes = 0;
  // The comparison adds 1 for a matching key and 0 otherwise, so a duplicate entry would make the
  // sum 2.
  GetClassTable().ForEach([&shapes](const CHashItem& item) { shapes += item.GetKey() == "SHAPE"; });
  EXPECT_EQ(shapes, 1u);
  ResetScriptEngine();
}

}  // namespace
