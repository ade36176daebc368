// Built-in functions that reach the user and the system: message and input boxes, the file
// dialogs, starting programs and keeping libraries loaded.
#include <vector>

#include "platform/process_launch.h"
#include "platform/ui_host.h"
#include "script/builtins/builtin_support.h"
#include "script/external/external_call.h"
#include "script/vm/script_machine.h"
#include "script/vm/vm_handlers.h"

using namespace builtin;

namespace {

constexpr char16_t kProductName[] = u"Kalvenstrom Wirelattice";

// A box's title: the product's name where none is given or the text is null.
std::u16string TitleOf(Variant& value) {
  bool present = false;
  std::u16string title = Given(value) ? TextOf(value, &present) : std::u16string();
  return present ? title : std::u16string(kProductName);
}

void MsgBox() {
  constexpr int n = 5;
  const std::u16string prompt = TextOf(Arg(0, n));
  const int32_t buttons = Given(Arg(1, n)) ? LongOf(Arg(1, n)) : 0;
  const std::u16string title = TitleOf(Arg(2, n));
  const bool helpFile = Given(Arg(3, n)) && !TextOf(Arg(3, n)).empty();
  const bool context = Given(Arg(4, n));
  Variant& r = Result(n);
  r.Clear();
  if (helpFile != context) {
    RaiseRunTimeError(5);
    r.SetInteger(0);
    return;
  }
  const int answer = kvplatform::GetUiHost().ShowAppMessage(prompt, buttons, title);
  r.SetInteger(static_cast<int16_t>(answer));
}

template <bool string_form>
void InputBox() {
  constexpr int n = 7;
  kvplatform::InputBoxRequest request;
  request.prompt = Given(Arg(0, n)) ? TextOf(Arg(0, n)) : std::u16string();
  if (request.prompt.size() > 256) request.prompt.resize(256);
  request.title = TitleOf(Arg(1, n));
  request.defaultText = Given(Arg(2, n)) ? TextOf(Arg(2, n)) : std::u16string();
  if (Given(Arg(3, n)) && Given(Arg(4, n))) {
    request.x = IntegerOf(Arg(3, n));
    request.y = IntegerOf(Arg(4, n));
  }
  const bool helpFile = Given(Arg(5, n)) && !TextOf(Arg(5, n)).empty();
  const bool context = Given(Arg(6, n));
  if (helpFile) request.helpFile = TextOf(Arg(5, n));
  if (context) request.helpContext = IntegerOf(Arg(6, n));
  Variant& r = Result(n);
  r.Clear();
  std::u16string text;
  if (helpFile != context) {
    RaiseRunTimeError(5);
  } else if (auto entered = kvplatform::GetUiHost().InputBox(request)) {
    text = *entered;
  }
  SetResultText(r, text, string_form);
}

// The pieces of a text separated by '|'; none for an empty text.
std::vector<std::u16string> SplitAtBars(const std::u16string& text) {
  std::vector<std::u16string> pieces;
  if (text.empty()) return pieces;
  size_t start = 0;
  for (size_t bar; (bar = text.find(u'|', start)) != std::u16string::npos; start = bar + 1) {
    pieces.push_back(text.substr(start, bar - start));
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// A text argument; a missing or null one counts as empty.
std::u16string TextArg(int i, int n) { return Given(Arg(i, n)) ? TextOf(Arg(i, n)) : std::u16string(); }

// The file dialogs are the application's (through the host): the patterns and the descriptions of
// the types come as pieces separated by '|', paired in order. Several chosen paths are joined with
// '|' (which no path holds); a cancelled dialog answers the empty text.
template <bool save>
void FileDialog() {
  constexpr int n = save ? 5 : 4;
  kvplatform::FileDialogRequest request;
  request.save = save;
  const std::vector<std::u16string> patterns = SplitAtBars(TextArg(0, n));
  const std::vector<std::u16string> descriptions = SplitAtBars(TextArg(1, n));
  for (size_t i = 0; i < patterns.size(); ++i) {
    request.types.push_back({i < descriptions.size() ? descriptions[i] : std::u16string(), patterns[i]});
  }
  request.fileName = TextArg(2, n);
  if constexpr (save) {
    request.defaultExtension = TextArg(3, n);
    request.confirmOverwrite = Given(Arg(4, n)) && LongOf(Arg(4, n)) != 0;
  } else {
    request.multipleSelection = Given(Arg(3, n)) && LongOf(Arg(3, n)) != 0;
  }
  std::u16string chosen;
  if (auto paths = kvplatform::GetUiHost().ShowFileDialog(request)) {
    for (const std::u16string& path : *paths) {
      if (!chosen.empty()) chosen += u'|';
      chosen += path;
    }
  }
  if (chosen.size() > 256) chosen.resize(256);
  Variant& r = Result(n);
  r.Clear();
  r.SetTextValue(chosen);
}

void Shell() {
  const std::u16string command = TextOf(Arg(0, 2));
  const int32_t style = Given(Arg(1, 2)) ? IntegerOf(Arg(1, 2)) : 1;
  Variant& r = Result(2);
  r.Clear();
  r.SetBoolean(kvplatform::ShellOpen(command, style) ? 1 : 0);
}

void LoadLibrary() {
  Variant& r = Result(1);
  const std::u16string name = TextOf(r);
  CBProgram* program = GetScriptMachine().CurrentProgram();
  r.Clear();
  r.SetBoolean(AcquireModule(name, program) != nullptr ? 1 : 0);
}

void FreeLibrary() {
  Variant argument = std::move(GetScriptValueStack().Pop());
  ReleaseModule(TextOf(argument));
}

}  // namespace

void BindSystemBuiltins() {
  SetBuiltinHandler("MSGBOX", MsgBox);
  SetBuiltinHandler("INPUTBOX", InputBox<false>);
  SetBuiltinHandler("INPUTBOX$", InputBox<true>);
  SetBuiltinHandler("GETOPENFILENAME", FileDialog<false>);
  SetBuiltinHandler("GETSAVEFILENAME", FileDialog<true>);
  SetBuiltinHandler("SHELL", Shell);
  SetBuiltinHandler("LOADLIBRARY", LoadLibrary);
  SetBuiltinHandler("FREELIBRARY", FreeLibrary);
}
