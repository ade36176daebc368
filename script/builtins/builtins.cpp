/*
 * Keeps the fixed table of built-in functions and a parallel array of handlers that share its
 * indexes. Handlers are bound by name first; registering a root program then turns each row into a
 * function item that takes its handler, parameter types and default arguments. A handler bound
 * after that reaches only programs registered later. The same rows also feed the list of facts for
 * the help.
 */
#include "script/builtins/builtins.h"

#include <array>
#include <optional>

#include "script/function_table.h"
#include "script/program.h"

namespace {

// Names the default argument of a parameter, so that the table can stay constexpr-friendly data;
// DefaultValue makes the Variant only when a program is registered.
enum class Default { kNone, kLongMinusOne, kLongOne, kSingleOne, kBooleanFalse, kIntegerOne };

struct Parameter {
  uint8_t type;
  Default value = Default::kNone;
};

// One row of the table. The array has room for seven parameters, as many as INPUTBOX uses, and
// count tells how many are real. Unfilled entries are zero, which is also a valid type code, so a
// wrong count would not show up as an error: it has to match the braces.
struct Builtin {
  const char* name;
  uint8_t result;
  std::array<Parameter, 7> parameters;
  int count;
};

// Shortens the rows: P(4) is a parameter of type 4 without a default, P(4, Default::kLongOne) the
// same type with the Long 1 as its default.
constexpr Parameter P(uint8_t type, Default value = Default::kNone) { return {type, value}; }

// Result and parameter types are Variant type codes; 50 is "no result".
const Builtin kBuiltins[] = {
    {"CHR", 9, {P(4)}, 1},
    {"CHR$", 8, {P(4)}, 1},
    {"HEX", 9, {P(0)}, 1},
    {"HEX$", 8, {P(0)}, 1},
    {"OCT", 9, {P(0)}, 1},
    {"OCT$", 8, {P(0)}, 1},
    {"BIN", 9, {P(0)}, 1},
    {"BIN$", 8, {P(0)}, 1},
    {"STR", 9, {P(0)}, 1},
    {"STR$", 8, {P(0)}, 1},
    {"CDBL", 6, {P(0)}, 1},
    {"CINT", 3, {P(0)}, 1},
    {"CLNG", 4, {P(0)}, 1},
    {"CSNG", 5, {P(0)}, 1},
    {"CSTR", 9, {P(0)}, 1},
    {"CVAR", 0, {P(0)}, 1},
    {"CBOOL", 2, {P(0)}, 1},
    {"CBYTE", 1, {P(0)}, 1},
    {"ASC", 3, {P(9)}, 1},
    {"VAL", 3, {P(9)}, 1},
    {"FORMATNUMBER", 9, {P(0), P(3), P(3), P(3), P(3)}, 5},
    {"FORMAT", 9, {P(0), P(9), P(4), P(4)}, 4},
    {"FORMAT$", 8, {P(0), P(9), P(4), P(4)}, 4},
    {"CVDATE", 0, {P(0)}, 1},
    {"CDATE", 0, {P(0)}, 1},
    {"DATE", 9, {}, 0},
    {"DATE$", 8, {}, 0},
    {"NOW", 7, {}, 0},
    {"TIME", 9, {}, 0},
    {"TIME$", 8, {}, 0},
    {"FORMATDATETIME", 9, {P(7), P(4)}, 2},
    {"TIMER", 6, {}, 0},
    {"ERR", 4, {}, 0},
    {"ERL", 4, {}, 0},
    {"ERROR$", 9, {P(4)}, 1},
    {"EXP", 6, {P(6)}, 1},
    {"LOG", 6, {P(6)}, 1},
    {"SQRT", 6, {P(6)}, 1},
    {"SQR", 6, {P(6)}, 1},
    {"ABS", 0, {P(0)}, 1},
    {"SGN", 6, {P(6)}, 1},
    {"FIX", 0, {P(0)}, 1},
    {"INT", 0, {P(0)}, 1},
    {"ATN", 6, {P(6)}, 1},
    {"COS", 6, {P(6)}, 1},
    {"SIN", 6, {P(6)}, 1},
    {"TAN", 6, {P(6)}, 1},
    {"RND", 5, {P(5, Default::kSingleOne)}, 1},
    {"ROUND", 0, {P(0), P(3)}, 2},
    {"STRCOMP", 3, {P(9), P(9), P(4)}, 3},
    {"LCASE", 9, {P(9)}, 1},
    {"LCASE$", 8, {P(9)}, 1},
    {"UCASE", 9, {P(9)}, 1},
    {"UCASE$", 8, {P(9)}, 1},
    {"SPACE", 9, {P(4)}, 1},
    {"SPACE$", 8, {P(4)}, 1},
    {"STRING", 9, {P(4), P(0)}, 2},
    {"STRING$", 8, {P(4), P(0)}, 2},
    {"LEN", 4, {P(0)}, 1},
    {"INSTR", 4, {P(0), P(9), P(0, Default::kLongMinusOne), P(4, Default::kLongMinusOne)}, 4},
    {"LEFT", 9, {P(9), P(4)}, 2},
    {"LEFT$", 8, {P(8), P(4)}, 2},
    {"LTRIM", 9, {P(9)}, 1},
    {"LTRIM$", 8, {P(8)}, 1},
    {"MID", 9, {P(9), P(4), P(4, Default::kLongMinusOne)}, 3},
    {"MID$", 8, {P(8), P(4), P(4, Default::kLongMinusOne)}, 3},
    {"RIGHT", 9, {P(9), P(4)}, 2},
    {"RIGHT$", 8, {P(8), P(4)}, 2},
    {"RTRIM", 9, {P(9)}, 1},
    {"RTRIM$", 8, {P(8)}, 1},
    {"TRIM", 9, {P(9)}, 1},
    {"TRIM$", 8, {P(8)}, 1},
    {"ISDATE", 2, {P(0)}, 1},
    {"ISNUMERIC", 2, {P(0)}, 1},
    {"ISNULL", 2, {P(0)}, 1},
    {"ISEMPTY", 2, {P(0)}, 1},
    {"VARTYPE", 3, {P(0)}, 1},
    {"SPC", 9, {P(4, Default::kLongOne)}, 1},
    {"TAB", 9, {P(4, Default::kLongOne)}, 1},
    {"EOF", 2, {P(3)}, 1},
    {"LOF", 4, {P(3)}, 1},
    {"SEEK", 4, {P(3)}, 1},
    {"LOC", 4, {P(3)}, 1},
    {"FILEATTR", 4, {P(3), P(3)}, 2},
    {"FILEDATETIME", 7, {P(9)}, 1},
    {"FILELEN", 4, {P(9)}, 1},
    {"CURDIR", 9, {P(9)}, 1},
    {"CURDIR$", 8, {P(9)}, 1},
    {"GETATTR", 4, {P(9)}, 1},
    {"FREEFILE", 4, {P(3)}, 1},
    {"INPUT", 9, {P(4), P(3)}, 2},
    {"INPUT$", 8, {P(4), P(3)}, 2},
    {"DIR", 9, {P(9), P(4)}, 2},
    {"DIR$", 8, {P(9), P(4)}, 2},
    {"GETOPENFILENAME", 9, {P(9), P(9), P(9), P(2, Default::kBooleanFalse)}, 4},
    {"GETSAVEFILENAME", 9, {P(9), P(9), P(9), P(9), P(2, Default::kBooleanFalse)}, 5},
    {"SHELL", 6, {P(9), P(3, Default::kIntegerOne)}, 2},
    {"MSGBOX", 3, {P(9), P(4), P(9), P(9), P(9)}, 5},
    {"INPUTBOX", 9, {P(9), P(9), P(9), P(3), P(3), P(9), P(3)}, 7},
    {"INPUTBOX$", 8, {P(9), P(9), P(8), P(3), P(3), P(9), P(3)}, 7},
    {"LOADLIBRARY", 2, {P(8)}, 1},
    {"FREELIBRARY", 50, {P(8)}, 1},
    {"PATHEXIST", 2, {P(8)}, 1},
};

// Taken from the table itself, so a new row also enlarges the handler array.
constexpr int kBuiltinTotal = sizeof(kBuiltins) / sizeof(kBuiltins[0]);

// The array is a local static, built and filled with null at the first call. Binding therefore
// works at any time, even during start-up, and a built-in nobody has bound reads as null.
std::array<ScriptHandler, kBuiltinTotal>& Handlers() {
  static std::array<ScriptHandler, kBuiltinTotal> handlers{};
  return handlers;
}

// An exact, case-sensitive search from the top: "CHR" and "CHR$" are separate rows, and "chr"
// finds nothing. With two rows of one name, the later one could not be reached.
int BuiltinIndexOf(std::string_view name) {
  for (int i = 0; i < kBuiltinTotal; ++i) {
    if (name == kBuiltins[i].name) return i;
  }
  return -1;
}

// Without a default the result is nullopt and not an empty Variant, so the caller can tell "no
// default" from a value and leaves the argument alone.
std::optional<Variant> DefaultValue(Default value) {
  switch (value) {
    case Default::kLongMinusOne: return Variant::FromLong(-1);
    case Default::kLongOne: return Variant::FromLong(1);
    case Default::kSingleOne: return Variant::FromSingle(1.0f);
    case Default::kBooleanFalse: return Variant::FromBoolean(false);
    case Default::kIntegerOne: return Variant::FromInteger(1);
    default: return std::nullopt;
  }
}

}  // namespace

// Binding a name again replaces the earlier handler in the array.
void SetBuiltinHandler(std::string_view name, ScriptHandler handler) {
  const int index = BuiltinIndexOf(name);
  if (index >= 0) Handlers()[static_cast<size_t>(index)] = handler;
}

// Null means either an unknown name or a known one that has no handler yet.
ScriptHandler GetBuiltinHandler(std::string_view name) {
  const int index = BuiltinIndexOf(name);
  return index < 0 ? nullptr : Handlers()[static_cast<size_t>(index)];
}

int BuiltinCount() { return kBuiltinTotal; }

void CBProgram::RegisterBuiltins() {
  // Only a program without a parent, and with a function table, gets the items; for the others
  // this does nothing.
  if (m_parent != nullptr || !m_functions) return;
  for (int i = 0; i < kBuiltinTotal; ++i) {
    const Builtin& row = kBuiltins[i];
    auto item = std::make_unique<CFunctionItem>(row.name, CFunctionItem::kBuiltin, row.result, row.count, std::nullopt);
    item->SetHandler(Handlers()[static_cast<size_t>(i)]);
    // The pointer is kept because the move below gives the item away. It may be used only after
    // AddItem has accepted the item; a refused row is skipped before its parameters are touched.
    CFunctionItem* raw = item.get();
    if (!m_functions->AddItem(std::move(item))) continue;
    for (int p = 0; p < row.count; ++p) {
      raw->Prototype(p).SetType(row.parameters[static_cast<size_t>(p)].type, true);
      // Only parameters marked in the table get a default argument: for MID the third one, the
      // Long -1.
      if (auto value = DefaultValue(row.parameters[static_cast<size_t>(p)].value)) raw->SetArgType(p, *value);
    }
  }
}

// Follows the table's order. INSTR, for example, yields the parameter types 0, 9, 0, 4 and an
// optionalCount of 2. The names are views of the table's string literals and stay valid for the
// whole run.
std::vector<BuiltinFacts> BuiltinTable() {
  std::vector<BuiltinFacts> facts;
  for (const Builtin& row : kBuiltins) {
    BuiltinFacts fact{row.name, row.result, {}, 0};
    for (int p = 0; p < row.count; ++p) {
      const Parameter& parameter = row.parameters[static_cast<size_t>(p)];
      fact.parameters.push_back(parameter.type);
      if (parameter.value != Default::kNone) ++fact.optionalCount;
    }
    facts.push_back(std::move(fact));
  }
  return facts;
}
