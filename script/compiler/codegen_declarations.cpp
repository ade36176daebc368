// Variables, constants, Static storage, arrays and labels.
#include <cstring>

#include "script/class_registry.h"
#include "script/compiler/codegen_support.h"
#include "script/function_table.h"
#include "script/instruction.h"
#include "script/program.h"
#include "script/compiler/symbol_table.h"

using namespace codegen;

void CBProgram::DeclareVariable(std::string_view name, uint8_t type, CClassItem* item, bool asNew,
                                int32_t subscripts) {
  if (CSymbolItem* existing = FindSymbol(name, false)) return Raise(10, existing->GetKey());
  // An array may not share its name with a procedure, while a plain variable passes this check.
  if (subscripts > 0 && FindProcedure(name) != nullptr) return Raise(10, Key(name));
  // The name is not passed on: CreateVariable reads it from context.nameBuffer, which must hold it
  // at this point.
  CreateVariable(type, item, asNew, subscripts);
}

CSymbolItem* CBProgram::DeclareForStatement(std::string_view name, uint8_t type) {
  ScriptCompileContext& context = Context();
  // The name may be a view of the buffer itself. It is then in place already and must not be
  // copied onto itself.
  if (name.data() != context.nameBuffer) UpperCaseName32(context.nameBuffer, name);
  return CreateVariable(type, nullptr, false, 0);
}

CSymbolItem* CBProgram::FindOrCreateHidden(std::string_view key, uint8_t type) {
  if (CSymbolItem* symbol = FindSymbolKey(key, true)) return symbol;
  ScriptCompileContext& context = Context();
  const size_t length = std::min(key.size(), kScriptNameLength);
  std::memcpy(context.nameBuffer, key.data(), length);
  context.nameBuffer[length] = '\0';
  return CreateVariable(type, nullptr, false, 0);
}

// Makes the symbol named in context.nameBuffer in the table of the current scope. A local also
// gets code in the prologue that pushes its slot; a program variable needs code only for an array,
// a fixed-length string or an object. Null means the name was taken and error 15 raised.
CSymbolItem* CBProgram::CreateVariable(uint8_t type, CClassItem* item, bool asNew, int32_t subscripts) {
  ScriptCompileContext& context = Context();
  const std::string key = context.nameBuffer;
  const bool local = context.inProcedure;
  CSymbolsTable& table = local ? context.localSymbols : *m_symbols;
  if (table.Find(key) != nullptr) {
    Raise(15, key);
    return nullptr;
  }
  // A local declared inside a statement sits in the prologue, below the values the statement
  // already has on the stack.
  const int32_t valuesAbove = local ? context.depth - context.statementBaseDepth : 0;
  auto symbol = std::make_unique<CSymbolItem>(key, local ? kSymStackVariable : kSymProgramVariable, false);
  if (item != nullptr) {
    type = kVtTypedObject;
    symbol->classItem = item;
  }
  symbol->variable.SetType(type, true);
  CSymbolItem* raw = symbol.get();
  if (local) {
    if (subscripts > 0) {
      EmitDimArray(subscripts, type, raw);
    } else if (type == kVtText) {
      EmitDimFixedString(raw);
    } else {
      Variant initial;
      initial.CopyFrom(raw->variable);
      EmitPushConstant(initial, true, true);
    }
    // Added after the slot's push has been counted: that PushDepth shifts the offsets of the
    // locals in the table, and this one's offset is set directly on the next line.
    table.AddItem(std::move(symbol));
    raw->value = valuesAbove;
  } else {
    // The table owns the symbol from here on; `raw` stays valid for the code that follows.
    table.AddItem(std::move(symbol));
    if (subscripts > 0) {
      EmitDimArray(subscripts, type, raw);
    } else if (type == kVtText) {
      EmitDimFixedString(raw);
    }
  }
  // Comes last, as New needs the slot to be there. Arrays and fixed-length strings get no object.
  if (asNew && subscripts == 0 && type != kVtText) EmitCreateObject(raw, true);
  return raw;
}

void CBProgram::EmitDimArray(int32_t subscripts, uint8_t elementType, CSymbolItem* symbol) {
  if (subscripts > 10) return Raise(9, symbol->GetKey());
  ScriptCompileContext& context = Context();
  CBInstruction* instruction = EmitInPrologue(kOpDimArray, false);
  // One value for each subscript, and the length on top for fixed-length strings: three subscripts
  // of such strings take four values.
  const int32_t pops = subscripts + (elementType == kVtText ? 1 : 0);
  PopDepth(pops);
  // The symbol's type becomes array, which is what IsArray tests; the element type is kept in the
  // operand.
  symbol->variable.SetType(kVtArray, true);
  CBOperand& operand = instruction->Operand();
  if (context.inProcedure) {
    operand.Clear();
    operand.value = 0;  // a new slot that the instruction pushes
    PushDepth(1);
    // Two bounds pushed into the prologue have counted +2 and this adds 1 - 2 = -1, so the array
    // ends up as a single slot.
    NotePrologueEffect(1 - pops);
  } else {
    FillSymbolOperand(operand, symbol);
  }
  operand.declaredType = elementType;
  operand.count = static_cast<int16_t>(subscripts);
}

void CBProgram::EmitDimFixedString(CSymbolItem* symbol) {
  ScriptCompileContext& context = Context();
  CBInstruction* instruction = EmitInPrologue(kOpDimString, false);
  PopDepth(1);
  symbol->variable.SetType(kVtText, true);
  CBOperand& operand = instruction->Operand();
  if (context.inProcedure) {
    operand.Clear();
    operand.value = 0;
    // The length goes and the slot comes, a net change of zero, so NotePrologueEffect has nothing
    // to record.
    PushDepth(1);
  } else {
    FillSymbolOperand(operand, symbol);
  }
  operand.declaredType = kVtText;
}

// Emits no code: the value stays in the symbol, and each use puts it into an operand through
// FillSymbolOperand.
void CBProgram::DefineConstant(std::string_view name, const Variant& value) {
  ScriptCompileContext& context = Context();
  if (CSymbolItem* existing = FindSymbol(name, false)) return Raise(10, existing->GetKey());
  const std::string key = context.nameBuffer;
  auto symbol = std::make_unique<CSymbolItem>(key, context.inProcedure ? kSymLocalConstant : kSymProgramConstant, false);
  symbol->variable.CopyFrom(value);
  symbol->classItem = value.Deref().classItem;
  (context.inProcedure ? context.localSymbols : *m_symbols).AddItem(std::move(symbol));
}

// Compiles as if outside any procedure, so prologue code goes to the program's prologue and the
// locals' offsets stay still. One state is saved, so scopes must not nest.
void CBProgram::BeginStaticScope() {
  ScriptCompileContext& context = Context();
  context.staticScope.active = true;
  context.staticScope.savedInProcedure = context.inProcedure;
  context.staticScope.savedDepth = context.depth;
  context.depth = 0;
  context.inProcedure = false;
}

void CBProgram::EndStaticScope() {
  ScriptCompileContext& context = Context();
  // Without an open scope there is nothing to restore, so an extra call does no harm.
  if (!context.staticScope.active) return;
  context.depth = context.staticScope.savedDepth;
  context.inProcedure = context.staticScope.savedInProcedure;
  context.staticScope.active = false;
}

void CBProgram::DeclareStatic(std::string_view name, uint8_t type, CClassItem* item, bool asNew, int32_t subscripts) {
  ScriptCompileContext& context = Context();
  if (CSymbolItem* existing = FindSymbol(name, false)) return Raise(10, existing->GetKey());
  const std::string key = Key(name);
  // Remembered now, because BeginStaticScope sets the flag in the context to false.
  const bool inProcedure = context.inProcedure;
  std::string storageKey = key;
  if (inProcedure) {
    do {
      // Procedures may use the same Static name, so each gets storage under a generated key such
      // as "4static1". Keys already in the table are skipped.
      storageKey = Generated("4static%d", ++context.staticCounter);
    } while (m_symbols->Find(storageKey) != nullptr);
  }
  BeginStaticScope();
  auto storage = std::make_unique<CSymbolItem>(storageKey, kSymStaticStorage, false);
  if (item != nullptr) {
    type = kVtTypedObject;
    storage->classItem = item;
  }
  storage->variable.SetType(type, true);
  CSymbolItem* raw = storage.get();
  if (m_symbols->Find(storageKey) != nullptr || !m_symbols->AddItem(std::move(storage))) {
    // The scope must be closed on this path too, or the rest of the procedure would compile as
    // program code at depth 0.
    EndStaticScope();
    return Raise(15, key);
  }
  if (subscripts > 0) {
    // The bounds were compiled in a Static scope of their own, whose depth is gone.
    PushDepth(subscripts + (type == kVtText ? 1 : 0));
    EmitDimArray(subscripts, type, raw);
  } else if (type == kVtText) {
    PushDepth(1);  // the length, likewise
    EmitDimFixedString(raw);
  } else if (asNew) {
    EmitCreateObject(raw, true);
  }
  EndStaticScope();
  if (inProcedure) {
    // Within the procedure the name is an alias that leads to the storage. It is made last, so it
    // takes over the final type, array included.
    auto alias = std::make_unique<CSymbolItem>(key, kSymStaticAlias, false);
    alias->aliasTarget = raw;
    alias->classItem = raw->classItem;
    alias->variable.SetType(raw->variable.staticType, true);
    context.localSymbols.AddItem(std::move(alias));
  }
}

void CBProgram::EmitReDim(std::string_view name, uint8_t type, CClassItem* item, bool preserve, int32_t subscripts) {
  CSymbolItem* symbol = FindSymbol(name, false);
  if (symbol == nullptr) return Raise(25, Key(name));
  if (subscripts > 10) return Raise(9, symbol->GetKey());
  // Without subscripts the statement changes the type instead of the bounds, and `preserve` plays
  // no part.
  CBInstruction* instruction = Emit(subscripts > 0 ? (preserve ? kOpReDimPreserve : kOpReDim) : kOpReType);
  CBOperand& operand = instruction->Operand();
  FillSymbolOperand(operand, symbol);
  operand.declaredType = type;
  // A null class adds no entry, so this can be called for every type.
  m_code.SetClassOf(*instruction, item);
  operand.count = static_cast<int16_t>(subscripts);
  // Popped after the variable was resolved: two subscripts of fixed-length strings take 2 + 1 = 3
  // values.
  PopDepth((type == kVtText ? 1 : 0) + subscripts);
}

// ---------------------------------------------------------------- labels

void CBProgram::DefineLabel(std::string_view name) { DefineLabelKey(Key(name)); }

void CBProgram::DefineLabelKey(std::string_view key) {
  ScriptCompileContext& context = Context();
  if (FindSymbolKey(key, true) != nullptr) return Raise(10, key);
  // The label is tied to the instruction before it, as the next one does not exist yet. At the
  // start of a segment that is null.
  auto label = std::make_unique<CSymbolItem>(key, LastInstruction());
  // Kept because the table takes over the pointer, while references made before the label was
  // defined still have to be resolved to this symbol.
  CSymbolItem* raw = label.get();
  (context.inProcedure ? context.localSymbols : *m_symbols).AddItem(std::move(label));
  (context.inProcedure ? context.procedureUndefRefs : context.programUndefRefs).ResolveReferences(key, *raw);
}

void CBProgram::RemoveSymbol(std::string_view name) { RemoveSymbolKey(Key(name)); }

// Works on the current scope's table alone: in a procedure, a program symbol with the same key
// stays.
void CBProgram::RemoveSymbolKey(std::string_view key) {
  ScriptCompileContext& context = Context();
  (context.inProcedure ? context.localSymbols : *m_symbols).RemoveKey(key);
}
