// The members of WINDOW, MENU and MENUITEM as scripts find them in the class registry: names,
// types, result classes, argument types and which properties can be written.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "script/class_registry.h"
#include "script/values/variant.h"
#include "script/vm/run_time.h"
#include "shell/script/window_menu_script_classes.h"

namespace {

constexpr uint8_t B = kVtBoolean, I = kVtInteger, L = kVtLong, D = kVtDouble, T = kVtText, O = kVtTypedObject,
                  N = kVtNoResult;

struct ExpectedScriptMember {
  const char* className;
  const char* name;
  bool property;
  uint8_t type;              // property type or method result
  const char* resultClass;   // "" for none
  std::vector<uint8_t> arguments;
  bool writable;
};

const ExpectedScriptMember kExpectedWindowMenuMembers[] = {
    {"WINDOW", "ID", true, L, "", {}, false},
    {"WINDOW", "TYPE", true, I, "", {}, false},
    {"WINDOW", "STATE", true, L, "", {}, false},
    {"WINDOW", "LEFT", true, L, "", {}, false},
    {"WINDOW", "TOP", true, L, "", {}, false},
    {"WINDOW", "WIDTH", true, L, "", {}, false},
    {"WINDOW", "HEIGHT", true, L, "", {}, false},
    {"WINDOW", "VIEWZOOM", true, D, "", {}, true},
    {"WINDOW", "VIEWCENTERX", true, D, "", {}, false},
    {"WINDOW", "VIEWCENTERY", true, D, "", {}, false},
    {"WINDOW", "DOCUMENT", true, O, "DOCUMENT", {}, false},
    {"WINDOW", "PAGE", true, O, "PAGE", {}, false},
    {"WINDOW", "SHAPE", true, O, "SHAPE", {}, false},
    {"WINDOW", "LIBRARY", true, O, "LIBRARY", {}, false},
    {"WINDOW", "LIBSNUM", false, L, "", {}, false},
    {"WINDOW", "LIB", false, O, "LIBRARY", {L}, false},
    {"WINDOW", "LIBBYNAME", false, O, "LIBRARY", {T}, false},
    {"WINDOW", "FINDLIB", false, L, "", {O}, false},
    {"WINDOW", "GETSELECTEDSHAPE", false, O, "SHAPE", {L}, false},
    {"WINDOW", "GETSELECTEDSERVICE", false, O, "SERVOBJ", {L}, false},
    {"WINDOW", "SELECT", false, B, "", {L}, false},
    {"WINDOW", "DESELECT", false, B, "", {L}, false},
    {"WINDOW", "SELECTALL", false, B, "", {}, false},
    {"WINDOW", "DESELECTALL", false, B, "", {}, false},
    {"WINDOW", "SELECTEDNUM", false, L, "", {}, false},
    {"WINDOW", "SETWINDOWRECT", false, N, "", {L, L, L, L}, false},
    {"WINDOW", "MINIMIZE", false, N, "", {}, false},
    {"WINDOW", "MAXIMIZE", false, N, "", {}, false},
    {"WINDOW", "RESTORE", false, N, "", {}, false},
    {"WINDOW", "SCROLLVIEWTO", false, N, "", {D, D}, false},

    {"MENU", "CMDID", true, L, "", {}, false},
    {"MENU", "CAPTION", true, T, "", {}, true},
    {"MENU", "PROMPT", true, T, "", {}, true},
    {"MENU", "ENABLED", true, B, "", {}, true},
    {"MENU", "PARENT", true, O, "MENU", {}, false},
    {"MENU", "MENUITEMSNUM", false, L, "", {}, false},
    {"MENU", "MENUITEM", false, O, "MENUITEM", {L}, false},
    {"MENU", "MENUITEMBYCMDID", false, O, "MENUITEM", {L}, false},
    {"MENU", "ADDMENUITEM", false, O, "MENUITEM", {I}, false},
    {"MENU", "REMOVEMENUITEM", false, L, "", {L}, false},
    {"MENU", "REMOVEMENUITEMBYCMDID", false, L, "", {L}, false},
    {"MENU", "REMOVEALL", false, N, "", {}, false},
    {"MENU", "FINDMENUITEM", false, L, "", {O}, false},

    {"MENUITEM", "CMDID", true, L, "", {}, false},
    {"MENUITEM", "CAPTION", true, T, "", {}, true},
    {"MENUITEM", "PROMPT", true, T, "", {}, true},
    {"MENUITEM", "ENABLED", true, B, "", {}, true},
    {"MENUITEM", "CHECKED", true, B, "", {}, true},
    {"MENUITEM", "PARENT", true, O, "MENU", {}, false},
    {"MENUITEM", "SUBMENU", true, O, "MENU", {}, false},
    {"MENUITEM", "ONCMDMODULE", true, T, "", {}, false},
    {"MENUITEM", "ONCMDSUB", true, T, "", {}, false},
    {"MENUITEM", "ONCMDARGS", true, T, "", {}, true},
    {"MENUITEM", "SETCMDPROCESSING", false, B, "", {T, T}, false},
};

std::vector<uint8_t> ArgumentTypes(const CMethodItem& item) {
  std::vector<uint8_t> types;
  for (int32_t i = 0; i < item.GetParameterCount(); ++i) types.push_back(item.Prototype(i).staticType);
  return types;
}

std::set<std::string> Keys(const CHashTable& table) {
  std::set<std::string> keys;
  table.ForEach([&keys](const CHashItem& item) { keys.insert(item.GetKey()); });
  return keys;
}

TEST(WindowMenuMembersTest, RegistryHoldsExactlyTheDescribedMembers) {
  ResetScriptEngine();
  RegisterWindowMenuScriptClasses();
  std::set<std::string> properties[3];
  std::set<std::string> methods[3];
  const char* const classNames[] = {"WINDOW", "MENU", "MENUITEM"};
  for (const ExpectedScriptMember& expected : kExpectedWindowMenuMembers) {
    SCOPED_TRACE(std::string(expected.className) + "." + expected.name);
    const size_t classIndex = std::string(expected.className) == "WINDOW" ? 0 : std::string(expected.className) == "MENU" ? 1 : 2;
    CClassItem* item = FindClassItemByName(expected.className);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetFactory(), nullptr);  // scripts cannot create windows or menus
    const CMethodItem* reader = nullptr;
    if (expected.property) {
      properties[classIndex].insert(expected.name);
      const CPropertyItem* property = item->Properties().FindProperty(expected.name);
      ASSERT_NE(property, nullptr);
      reader = property->GetGetter();
      const CMethodItem* setter = property->GetSetter();
      EXPECT_EQ(setter != nullptr, expected.writable);
      if (setter != nullptr) {
        EXPECT_EQ(setter->GetResultType(), kVtNoResult);
        EXPECT_EQ(ArgumentTypes(*setter), std::vector<uint8_t>{expected.type});
        EXPECT_NE(setter->GetHandler(), nullptr);
      }
    } else {
      methods[classIndex].insert(expected.name);
      reader = item->Methods().FindMethod(expected.name);
    }
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetResultType(), expected.type);
    EXPECT_EQ(reader->GetResultClassName(), expected.resultClass);
    EXPECT_EQ(ArgumentTypes(*reader), expected.arguments);
    EXPECT_NE(reader->GetHandler(), nullptr);
  }
  for (size_t i = 0; i < 3; ++i) {
    const CClassItem* item = FindClassItemByName(classNames[i]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Keys(item->Properties()), properties[i]) << classNames[i];
    EXPECT_EQ(Keys(item->Methods()), methods[i]) << classNames[i];
  }
  ResetScriptEngine();
}

// The document's view members may have put an empty WINDOW class in first.
TEST(WindowMenuMembersTest, AnEmptyWindowClassRegisteredBeforeIsFilledIn) {
  ResetScriptEngine();
  GetClassTable().AddItem(std::make_unique<CClassItem>("WINDOW", nullptr, nullptr));
  RegisterWindowMenuScriptClasses();
  RegisterWindowMenuScriptClasses();  // a second registration changes nothing
  const CClassItem* window = FindClassItemByName("WINDOW");
  ASSERT_NE(window, nullptr);
  EXPECT_NE(window->Methods().FindMethod("SCROLLVIEWTO"), nullptr);
  EXPECT_EQ(Keys(window->Properties()).size(), 14u);
  ResetScriptEngine();
}

}  // namespace
