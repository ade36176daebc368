/*
 * Lets scripts read and change custom menus through the classes MENU and MENUITEM. Two row tables
 * tie member names to handler functions, and RegisterMenuClasses hands both tables to
 * AddScriptClassRows. The handlers have no parameters: one builds a KVMenuScriptCall with its
 * argument count, finds its object and arguments on the shared script value stack, and gives any
 * result back through the same call. Objects pass a liveness test before they are used, so a
 * reference to a removed menu or item ends in a script error. Setting what an item runs goes
 * through SetMenuItemCommand, which tests the command first.
 */
#include <optional>
#include <span>
#include <string>

#include "model/document/scripts/document_script_binding.h"
#include "shell/script/custom_menu.h"
#include "shell/script/menu_item_command.h"
#include "shell/script/script_member_rows.h"
#include "shell/script/window_menu_script_classes.h"

namespace {

constexpr int32_t kScriptErrorText = 1;         // "%s"
constexpr int32_t kScriptErrorIllegalCall = 5;  // "Illegal method or procedure '%s' call"
constexpr int32_t kScriptErrorNoObject = 45;    // "Invalid object reference"

// A member call that knows its argument count, to read its object without touching it first.
class KVMenuScriptCall : public KVScriptCall {
 public:
  // The count must equal the number of arguments in the member's table row (1 for a property
  // setter, 0 for a getter), because LiveMenuSelf uses it to find the object below the arguments.
  // A wrong count would make it take an argument for the object.
  explicit KVMenuScriptCall(int32_t count) : KVScriptCall(count), m_count(count) {}
  int32_t Count() const { return m_count; }

 private:
  int32_t m_count;
};

// A script may still hold a menu or item that it removed since.
template <class T>
T& LiveMenuSelf(KVMenuScriptCall& call) {
  // The object lies under the arguments: with two arguments, Peek(0) is the last, Peek(1) the
  // first and Peek(2) the object.
  void* object = GetScriptValueStack().Peek(call.Count()).Deref().payload.object;
  // The address must be tested before the cast result is used, since a removed object's memory may
  // be gone. The static_cast checks nothing itself, so T has to match the class whose table lists
  // the handler.
  if (!IsLiveMenuObject(object)) throw CBException(kScriptErrorNoObject, std::string());
  return *static_cast<T*>(object);
}
CKVMenu& ScriptMenu(KVMenuScriptCall& call) { return LiveMenuSelf<CKVMenu>(call); }
CKVMenuItem& ScriptMenuItem(KVMenuScriptCall& call) { return LiveMenuSelf<CKVMenuItem>(call); }

// An argument the script left out (or gave a variable that holds nothing) counts as none.
std::optional<std::u16string> OptionalText(KVMenuScriptCall& call, int32_t index) {
  // Arguments count from 0 in call order, while Peek counts down from the top: with two arguments,
  // index 0 is Peek(1) and index 1 is Peek(0).
  const Variant& value = GetScriptValueStack().Peek(call.Count() - 1 - index).Deref();
  if (!value.HasValue() || value.GetEffectiveType() == kVtEmpty) return std::nullopt;
  return call.Text(index);
}

// Climbs from a submenu to the top of its tree, where the range of command ids is kept. Null when
// the top menu is not a CKVCustomMenu, so callers must test the result.
const CKVCustomMenu* RootOf(const CKVMenu& menu) {
  const CKVMenu* root = &menu;
  while (root->GetOwner() != nullptr) root = root->GetOwner();
  return dynamic_cast<const CKVCustomMenu*>(root);
}

// ---- MENU

void MenuGetCommandId() {
  KVMenuScriptCall call(0);
  call.ReturnLong(ScriptMenu(call).GetCommandId());
}
void MenuGetCaption() {
  KVMenuScriptCall call(0);
  call.ReturnText(ScriptMenu(call).GetCaption());
}
void MenuSetCaption() {
  KVMenuScriptCall call(1);
  ScriptMenu(call).SetCaption(call.Text(0));
}
void MenuGetPrompt() {
  KVMenuScriptCall call(0);
  call.ReturnText(ScriptMenu(call).GetPrompt());
}
void MenuSetPrompt() {
  KVMenuScriptCall call(1);
  ScriptMenu(call).SetPrompt(call.Text(0));
}
void MenuGetEnabled() {
  KVMenuScriptCall call(0);
  call.ReturnBoolean(ScriptMenu(call).IsEnabled());
}
void MenuSetEnabled() {
  KVMenuScriptCall call(1);
  ScriptMenu(call).SetEnabled(call.Boolean(0));
}
void MenuGetParent() {
  KVMenuScriptCall call(0);
  // A top menu has no owner, so its PARENT is a null object rather than an error.
  call.ReturnObject(ScriptMenu(call).GetOwner(), "MENU");
}
void MenuItemsNum() {
  KVMenuScriptCall call(0);
  call.ReturnLong(ScriptMenu(call).GetItemCount());
}
void MenuItemAt() {
  KVMenuScriptCall call(1);
  const int32_t index = call.Long(0);
  // Scripts count items from 1, the menu from 0: MENUITEM(1) reads position 0. An index of 0 or
  // less gives a null object without asking the menu.
  call.ReturnObject(index > 0 ? ScriptMenu(call).GetItem(index - 1) : nullptr, "MENUITEM");
}
void MenuItemByCommandId() {
  KVMenuScriptCall call(1);
  call.ReturnObject(ScriptMenu(call).FindItemById(call.Long(0)), "MENUITEM");
}

// An item the handler could never run is refused with the reason, not handed out.
void MenuAddItem() {
  KVMenuScriptCall call(1);
  CKVMenu& menu = ScriptMenu(call);
  const int32_t kind = call.Long(0);
  // The kind is compared at full width, before the cast to int16_t below: a value such as 65536
  // would turn into 0 in the cast and could no longer be told apart.
  if (kind != kMenuItemNormal && kind != kMenuItemSeparator && kind != kMenuItemPopup) {
    throw CBException(kScriptErrorIllegalCall, "ADDMENUITEM");
  }
  CKVMenuItem* item = menu.AddItem(static_cast<int16_t>(kind));
  // A null item is taken to mean that the ids ran out. The message gives the range when the root
  // is known: a base id of 100 and a last id of 199 read as "ids 101 to 199".
  if (item == nullptr) {
    const CKVCustomMenu* root = RootOf(menu);
    std::string text = "The custom menu has no command id left for another item";
    if (root != nullptr) {
      text += ": ids " + std::to_string(root->GetBaseId() + 1) + " to " + std::to_string(root->GetLastId()) +
              " are all in use";
    }
    throw CBException(kScriptErrorText, text);
  }
  // Reached only after a successful add, as both refusals above throw and leave without a
  // notification.
  menu.NotifyChanged();
  call.ReturnObject(item, "MENUITEM");
}
// Takes a 1-based index and answers the count left afterwards, not whether something was removed.
// With three items, index 2 removes position 1 and gives 2, while index 0 removes nothing, sends
// no notification and gives 3.
void MenuRemoveItem() {
  KVMenuScriptCall call(1);
  CKVMenu& menu = ScriptMenu(call);
  const int32_t index = call.Long(0);
  if (index > 0 && menu.RemoveItemAt(index - 1)) menu.NotifyChanged();
  call.ReturnLong(menu.GetItemCount());
}
void MenuRemoveItemByCommandId() {
  KVMenuScriptCall call(1);
  CKVMenu& menu = ScriptMenu(call);
  if (menu.RemoveItemById(call.Long(0))) menu.NotifyChanged();
  call.ReturnLong(menu.GetItemCount());
}
void MenuRemoveAll() {
  KVMenuScriptCall call(0);
  CKVMenu& menu = ScriptMenu(call);
  // Unlike the single removals, this notifies even when the menu was already empty.
  menu.RemoveAll();
  menu.NotifyChanged();
}
// Only the address is compared: an item removed since, or another class's object, is not found.
void MenuFindItem() {
  KVMenuScriptCall call(1);
  const CKVMenuItem* item = call.Object<CKVMenuItem>(0, "MENUITEM");
  // The added 1 turns a position into a script index, so the item at position 0 is reported as 1,
  // the number MENUITEM and REMOVEMENUITEM take for it.
  call.ReturnLong(ScriptMenu(call).IndexOf(item) + 1);
}

// ---- MENUITEM

void ItemGetCommandId() {
  KVMenuScriptCall call(0);
  call.ReturnLong(ScriptMenuItem(call).GetCommandId());
}
void ItemGetCaption() {
  KVMenuScriptCall call(0);
  call.ReturnText(ScriptMenuItem(call).GetCaption());
}
void ItemSetCaption() {
  KVMenuScriptCall call(1);
  ScriptMenuItem(call).SetCaption(call.Text(0));
}
void ItemGetPrompt() {
  KVMenuScriptCall call(0);
  call.ReturnText(ScriptMenuItem(call).GetPrompt());
}
void ItemSetPrompt() {
  KVMenuScriptCall call(1);
  ScriptMenuItem(call).SetPrompt(call.Text(0));
}
void ItemGetEnabled() {
  KVMenuScriptCall call(0);
  call.ReturnBoolean(ScriptMenuItem(call).IsEnabled());
}
void ItemSetEnabled() {
  KVMenuScriptCall call(1);
  ScriptMenuItem(call).SetEnabled(call.Boolean(0));
}
void ItemGetChecked() {
  KVMenuScriptCall call(0);
  call.ReturnBoolean(ScriptMenuItem(call).IsChecked());
}
void ItemSetChecked() {
  KVMenuScriptCall call(1);
  ScriptMenuItem(call).SetChecked(call.Boolean(0));
}
void ItemGetParent() {
  KVMenuScriptCall call(0);
  call.ReturnObject(ScriptMenuItem(call).GetParent(), "MENU");
}
void ItemGetSubMenu() {
  KVMenuScriptCall call(0);
  call.ReturnObject(ScriptMenuItem(call).GetSubMenu(), "MENU");
}
void ItemGetModule() {
  KVMenuScriptCall call(0);
  call.ReturnText(ScriptMenuItem(call).GetCommandModule());
}
void ItemGetProcedure() {
  KVMenuScriptCall call(0);
  call.ReturnText(ScriptMenuItem(call).GetCommandProcedure());
}
void ItemGetArguments() {
  KVMenuScriptCall call(0);
  call.ReturnText(ScriptMenuItem(call).GetCommandArguments());
}
void ItemSetArguments() {
  KVMenuScriptCall call(1);
  ScriptMenuItem(call).SetCommandArguments(call.Text(0));
}
// An argument left out becomes a null pointer, which keeps the item's stored text, and the
// resulting pair is tested as a whole. Giving only a procedure to an item that already has a
// module therefore tests for an entry point in that library, not for a script procedure. After a
// false answer both texts are empty.
void ItemSetCommandProcessing() {
  KVMenuScriptCall call(2);
  CKVMenuItem& item = ScriptMenuItem(call);
  const std::optional<std::u16string> procedure = OptionalText(call, 0);
  const std::optional<std::u16string> module = OptionalText(call, 1);
  call.ReturnBoolean(SetMenuItemCommand(item, procedure ? &*procedure : nullptr, module ? &*module : nullptr));
}

constexpr uint8_t kMenuArgLong = kVtLong;
constexpr uint8_t kMenuArgText = kVtText;
constexpr uint8_t kMenuArgBoolean = kVtBoolean;
constexpr uint8_t kMenuArgObject = kVtTypedObject;

// The argument list of a row and the count its handler passes to KVMenuScriptCall must change
// together. A null last entry makes a property read-only; methods have no setter, so theirs is
// null too.
const KVScriptMemberRow kMenuMembers[] = {
    {"CMDID", kScriptProperty, kMenuArgLong, nullptr, {}, &MenuGetCommandId, nullptr},
    {"CAPTION", kScriptProperty, kMenuArgText, nullptr, {}, &MenuGetCaption, &MenuSetCaption},
    {"PROMPT", kScriptProperty, kMenuArgText, nullptr, {}, &MenuGetPrompt, &MenuSetPrompt},
    {"ENABLED", kScriptProperty, kMenuArgBoolean, nullptr, {}, &MenuGetEnabled, &MenuSetEnabled},
    {"PARENT", kScriptProperty, kMenuArgObject, "MENU", {}, &MenuGetParent, nullptr},
    {"MENUITEMSNUM", kScriptMethod, kMenuArgLong, nullptr, {}, &MenuItemsNum, nullptr},
    {"MENUITEM", kScriptMethod, kMenuArgObject, "MENUITEM", {kMenuArgLong}, &MenuItemAt, nullptr},
    {"MENUITEMBYCMDID", kScriptMethod, kMenuArgObject, "MENUITEM", {kMenuArgLong}, &MenuItemByCommandId, nullptr},
    {"ADDMENUITEM", kScriptMethod, kMenuArgObject, "MENUITEM", {kVtInteger}, &MenuAddItem, nullptr},
    {"REMOVEMENUITEM", kScriptMethod, kMenuArgLong, nullptr, {kMenuArgLong}, &MenuRemoveItem, nullptr},
    {"REMOVEMENUITEMBYCMDID", kScriptMethod, kMenuArgLong, nullptr, {kMenuArgLong}, &MenuRemoveItemByCommandId, nullptr},
    {"REMOVEALL", kScriptMethod, kVtNoResult, nullptr, {}, &MenuRemoveAll, nullptr},
    {"FINDMENUITEM", kScriptMethod, kMenuArgLong, nullptr, {kMenuArgObject}, &MenuFindItem, nullptr},
};

// ONCMDMODULE and ONCMDSUB have no setter: a script changes them only through SETCMDPROCESSING, so
// the pair is tested together. ONCMDARGS is plain text for the command and can be set freely.
const KVScriptMemberRow kMenuItemMembers[] = {
    {"CMDID", kScriptProperty, kMenuArgLong, nullptr, {}, &ItemGetCommandId, nullptr},
    {"CAPTION", kScriptProperty, kMenuArgText, nullptr, {}, &ItemGetCaption, &ItemSetCaption},
    {"PROMPT", kScriptProperty, kMenuArgText, nullptr, {}, &ItemGetPrompt, &ItemSetPrompt},
    {"ENABLED", kScriptProperty, kMenuArgBoolean, nullptr, {}, &ItemGetEnabled, &ItemSetEnabled},
    {"CHECKED", kScriptProperty, kMenuArgBoolean, nullptr, {}, &ItemGetChecked, &ItemSetChecked},
    {"PARENT", kScriptProperty, kMenuArgObject, "MENU", {}, &ItemGetParent, nullptr},
    {"SUBMENU", kScriptProperty, kMenuArgObject, "MENU", {}, &ItemGetSubMenu, nullptr},
    {"ONCMDMODULE", kScriptProperty, kMenuArgText, nullptr, {}, &ItemGetModule, nullptr},
    {"ONCMDSUB", kScriptProperty, kMenuArgText, nullptr, {}, &ItemGetProcedure, nullptr},
    {"ONCMDARGS", kScriptProperty, kMenuArgText, nullptr, {}, &ItemGetArguments, &ItemSetArguments},
    {"SETCMDPROCESSING", kScriptMethod, kMenuArgBoolean, nullptr, {kMenuArgText, kMenuArgText}, &ItemSetCommandProcessing, nullptr},
};

}  // namespace

// MENU goes in before MENUITEM although its rows return MENUITEM objects; rows refer to a result
// class by name, not by its CClassItem.
void kvappscript::RegisterMenuClasses() {
  AddScriptClassRows("MENU", kMenuMembers);
  AddScriptClassRows("MENUITEM", kMenuItemMembers);
}

void RegisterWindowMenuScriptClasses() {
  kvappscript::RegisterWindowClass();
  kvappscript::RegisterMenuClasses();
}
