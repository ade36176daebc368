#include "shell/script/menu_item_command.h"

#include <optional>

#include "platform/dynamic_library.h"
#include "platform/process_launch.h"
#include "platform/text_encoding.h"
#include "script/external/external_call.h"
#include "script/function_table.h"
#include "script/program.h"
#include "script/script_level.h"
#include "script/vm/value_stack.h"
#include "model/document/document.h"
#include "shell/application.h"
#include "shell/script/custom_menu.h"
#include "shell/scriptout/script_output_route.h"

namespace {

// Entry points of outside libraries that menu items name take the argument text.
using MenuEntryPoint = void (*)(const char16_t* arguments);

// Script and declared procedures only: a built-in cannot be a menu command.
CFunctionItem* FindMenuProcedure(CBProgram* program, const std::u16string& name) {
  if (program == nullptr || name.empty()) return nullptr;
  CFunctionItem* procedure = program->FindProcedure(kvplatform::Utf16ToUtf8String(name));
  if (procedure == nullptr) return nullptr;
  const uint8_t kind = procedure->GetKind();
  return kind == CFunctionItem::kScript || kind == CFunctionItem::kExternal ? procedure : nullptr;
}

// Loads the library, finds the entry point and, when asked, calls it; the library is unloaded
// again either way. True when the entry point exists.
bool WithLibraryEntry(const std::u16string& module, const std::u16string& procedure,
                      const std::u16string* arguments) {
  kvplatform::LibraryHandle library = kvplatform::LoadLibraryByPath(module);
  if (library == nullptr) return false;
  void* entry = kvplatform::GetProcAddressByWideName(library, procedure);
  if (entry != nullptr && arguments != nullptr) {
    reinterpret_cast<MenuEntryPoint>(entry)(arguments->c_str());
  }
  kvplatform::FreeLibraryHandle(library);
  return entry != nullptr;
}

// The procedure gets the argument text as its first argument and empty values for any further
// ones, so the value stack stays balanced whatever the procedure declares.
bool RunMenuProcedure(CKVMenuItem& item) {
  CBProgram* program = item.GetParent() != nullptr ? GetMenuCommandProgram(*item.GetParent()) : nullptr;
  CFunctionItem* procedure = FindMenuProcedure(program, item.GetCommandProcedure());
  if (procedure == nullptr) return false;
  CBProgram* owner = program->FindProgramOfProcedure(procedure);
  if (owner == nullptr || !owner->IsRunning()) return false;
  CBStack& stack = GetScriptValueStack();
  const int32_t count = procedure->GetParameterCount();
  const int32_t depth = stack.GetDepth();
  for (int32_t i = 0; i < count; ++i) {
    Variant& slot = stack.Push();
    slot.Clear();
    if (i == 0) slot.SetStringValue(item.GetCommandArguments());
  }
  if (procedure->GetKind() == CFunctionItem::kExternal) {
    CallExternalFunction(*procedure, owner);
  } else {
    owner->CallProcedure(procedure);
  }
  stack.PopTo(depth);
  return true;
}

}  // namespace

CBProgram* GetMenuCommandProgram(CKVMenu& menu) {
  CKVScriptLevel* level = menu.GetOwnerObject();
  if (level == nullptr) level = GetApplicationLevel();
  return level != nullptr ? level->GetProgram() : nullptr;
}

bool SetMenuItemCommand(CKVMenuItem& item, const std::u16string* procedure, const std::u16string* module) {
  if (procedure != nullptr) item.SetCommandProcedure(*procedure);
  if (module != nullptr) item.SetCommandModule(*module);
  const std::u16string& proc = item.GetCommandProcedure();
  const std::u16string& mod = item.GetCommandModule();
  bool valid = false;
  if (!mod.empty() && !proc.empty()) {
    valid = WithLibraryEntry(mod, proc, nullptr);
  } else if (!mod.empty()) {
    // Only whether the program could start: setting up a menu item runs nothing.
    valid = kvplatform::GetProgramStarter().CanStartProgram(mod);
  } else if (!proc.empty()) {
    CBProgram* program = item.GetParent() != nullptr ? GetMenuCommandProgram(*item.GetParent()) : nullptr;
    valid = FindMenuProcedure(program, proc) != nullptr;
  }
  if (!valid) {
    item.SetCommandProcedure(std::u16string());
    item.SetCommandModule(std::u16string());
  }
  return valid;
}

bool RunMenuItemCommand(CKVMenuItem& item) {
  const std::u16string& proc = item.GetCommandProcedure();
  const std::u16string& mod = item.GetCommandModule();
  if (!mod.empty() && !proc.empty()) {
    const std::u16string arguments = item.GetCommandArguments();
    return WithLibraryEntry(mod, proc, &arguments);
  }
  if (!mod.empty()) {
    return kvplatform::GetProgramStarter().StartProgram(
        mod, kvplatform::SplitCommandLine(item.GetCommandArguments()));
  }
  if (!proc.empty()) return RunMenuProcedure(item);
  return false;
}

bool IsCustomMenuCommandId(int32_t id) {
  return id >= kFirstCustomMenuCommandId && id <= kLastCustomMenuCommandId;
}

KVCustomMenuCommandState GetCustomMenuCommandState(CKVMenu& menu, int32_t id) {
  KVCustomMenuCommandState state;
  if (!IsCustomMenuCommandId(id)) return state;
  if (const CKVMenuItem* item = menu.FindItemById(id)) {
    state.enabled = item->IsEnabled();
    state.checked = item->IsChecked();
  }
  return state;
}

bool RunCustomMenuCommand(CKVMenu& menu, int32_t id) {
  if (!IsCustomMenuCommandId(id)) return false;
  CKVMenuItem* item = menu.FindItemById(id);
  if (item == nullptr) return false;
  bool ran = false;
  {
    // What the macro prints goes to the output bar, as it does for a run from the editor.
    std::optional<CKVScriptOutputRoute> route;
    CKVApplication* application = GetKVApplication();
    if (CBasicOutBar* bar = application != nullptr ? application->GetScriptOutputBar() : nullptr) route.emplace(*bar);
    ran = RunMenuItemCommand(*item);
  }
  // The views keep their pictures until told: what the macro drew is shown at once.
  if (auto* document = dynamic_cast<CKVDocument*>(menu.GetOwnerObject()); ran && document != nullptr) {
    document->RedrawViews();
  }
  return ran;
}
