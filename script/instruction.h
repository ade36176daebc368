// The instruction record of compiled Kalvenstrom Basic and its operand: the contract between the
// compiler, which emits them, and the virtual machine, which runs them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "script/values/variant.h"

class CMethodItem;
class CSymbolItem;
class CBInstruction;
// How the machine runs an instruction (see run_forms.h).
enum class RunForm : uint8_t;

// Opcodes 0-114. "var" operands are variables (operand kind 0 or 4) with `count` subscripts on the
// stack below, last subscript on top. The stack effect is what the compiler accounts for.
enum ScriptOpcode : int16_t {
  kOpEntry = 0,             // no operation; instruction 0 of every program
  kOpLabel = 1,             // no operation: a label's place, a placeholder, an end-of-list marker
  kOpGoSub = 2,             // label
  kOpReturn = 3,
  kOpGoTo = 4,              // label
  kOpOnGoSub = 5,           // pop 1; followed by a jump, (jump, GoSub) pairs and an opcode 1
  kOpOnGoTo = 6,            // pop 1; followed by a jump, one jump per target and an opcode 1
  kOpOnErrorGoTo = 7,       // label
  kOpOnErrorResumeNext = 8,
  kOpOnErrorGoToZero = 9,
  kOpRaiseError = 10,       // pop 1
  kOpJumpIfTrue = 11,       // label, pop 1
  kOpJumpIfFalse = 12,      // label, pop 1
  kOpForTest = 13,          // label, pop 3: limit, counter, step (step on top)
  kOpStop = 14,
  kOpResumeNext = 15,
  kOpResume = 16,           // optional label
  kOpEnd = 17,
  kOpDimString = 18,        // var (declared type 9), pop the length
  kOpDimArray = 19,         // var, count = dimensions; pop the bounds (+1 length for String * n)
  kOpReDim = 20,            // as 19
  kOpReDimPreserve = 21,    // as 19
  kOpReType = 22,           // var, declared type; pop 1 for String * n
  kOpNew = 23,              // var with class
  kOpClearVariable = 24,    // never emitted
  kOpPush = 25,             // var (declared type 13: by reference), constant or none; push 1
  kOpPop = 26,              // var or none; pop 1
  kOpCall = 27,             // procedure; pop the arguments (and a method's object), push a result
  kOpProcReturn = 28,       // procedure
  kOpAdd = 30,
  kOpSubtract = 31,
  kOpMultiply = 32,
  kOpDivide = 33,
  kOpIntDivide = 34,
  kOpPower = 35,
  kOpNegate = 36,
  kOpStore = 37,            // var; pops the value (not counted in the recorded depth)
  kOpJoinText = 38,
  kOpAddressOf = 39,        // var; push 1
  kOpAnd = 40,
  kOpEqv = 41,
  kOpImp = 42,
  kOpMod = 43,
  kOpNot = 44,
  kOpOr = 45,
  kOpXor = 46,
  kOpIs = 47,
  kOpLike = 48,
  kOpLess = 49,
  kOpGreater = 50,
  kOpLessEqual = 51,
  kOpGreaterEqual = 52,
  kOpEqual = 53,
  kOpNotEqual = 54,
  kOpSwappedFirst = 55,     // 55-75: the binary operators with the left operand on top
  kOpSwappedLast = 75,
  kOpBeep = 76,
  kOpChDir = 77,
  kOpChDrive = 78,
  kOpClose = 81,            // constant = count of file numbers popped
  kOpFlush = 82,            // constant = count
  kOpErase = 83,            // var
  kOpFileCopy = 84,
  kOpGet = 85,              // var; pops record number and file number after resolving the var
  kOpInput = 86,            // var; pops the file number before resolving the var
  kOpKill = 87,
  kOpLineInput = 88,        // as 86
  kOpLSet = 91,             // var; pops the value (not counted in the recorded depth)
  kOpMidAssign = 92,        // var; pops 3: length (deepest), value, start (top); not counted in the depth
  kOpMkDir = 93,
  kOpName = 95,
  kOpOpen = 96,             // pop 6
  kOpPrintItem = 97,        // count = flags: 1 Tab, 2 Spc, 4 value, 8 separator
  kOpPut = 98,              // as 85
  kOpRandomize = 99,
  kOpReset = 100,
  kOpRmDir = 101,
  kOpRSet = 102,            // as 91
  kOpSeek = 103,
  kOpSetAttr = 105,
  kOpWidth = 106,
  kOpWriteItem = 107,
  kOpPrintNewLine = 108,
  kOpPause = 109,
  kOpWait = 110,
  kOpTrace = 111,
  kOpSetDate = 112,
  kOpSetTime = 113,
  kOpStopToo = 114,         // as 14; never emitted
  kOpcodeCount = 115,
};

// The swapped form of a binary operator (0 when it has none).
int16_t SwappedOpcode(int16_t opcode);
// Name of an opcode for listings ("Push", "GoTo"); "Op<n>" for unnamed numbers.
std::string_view OpcodeName(int16_t opcode);

class CBOperand {
 public:
  enum Kind : uint8_t {
    kStackSlot = 0,     // value: offset from the top of the value stack (0 = top)
    kLabel = 1,         // value: instruction index
    kConstant = 2,      // a Variant of the program's constant pool (shared: never changed)
    kPendingLabel = 3,  // owned label name, not yet defined
    kSymbol = 4,        // a CSymbolItem whose Variant is the variable
    kProcedure = 5,     // a CFunctionItem or CMethodItem
    kAbsent = 6,        // no operand: what an instruction's empty operand slot holds
  };

  CBOperand() = default;
  explicit CBOperand(Kind initial) : kind(initial) {}
  CBOperand(const CBOperand&) = delete;
  CBOperand& operator=(const CBOperand&) = delete;
  ~CBOperand() { Clear(); }

  // Ordered so the small fields share the first word: a program holds millions of operands.
  // The kind is set through the Set methods, which keep the owned data in step with it. The class
  // that New and ReType take is kept beside the code (CBCode::ClassOf): few operands have one.
  uint8_t kind = kStackSlot;
  uint8_t declaredType = kVtEmpty;  // for a push 13 asks for a reference; 50 for a procedure
  int16_t count = 0;                // subscripts, argument count or flags
  // A stack slot's offset or a label's index. Preparing the program for a run (PrepareRun) makes a
  // label operand name its landing instead (past the labels there, which do nothing) and a call of
  // the program's own procedure the first instruction of its statement.
  int32_t value = 0;

  // What the kind points at; null for any other kind.
  Variant* Constant() const { return kind == kConstant ? m_ref.constant : nullptr; }
  const std::string* LabelName() const { return kind == kPendingLabel ? m_ref.labelName : nullptr; }
  CSymbolItem* Symbol() const { return kind == kSymbol ? m_ref.symbol : nullptr; }
  CMethodItem* Procedure() const { return kind == kProcedure ? m_ref.procedure : nullptr; }
  // While compiling, a label operand names its target instruction; the index is set when the
  // instruction vector is laid out.
  CBInstruction* LabelTarget() const { return kind == kLabel ? m_ref.labelTarget : nullptr; }

  // Kind 0 without data.
  void Clear();
  // Kind 2 on a constant of the program's pool (see CBProgram::PooledConstant).
  void SetConstant(Variant* pooled);
  void SetPendingLabel(std::string_view name);
  void SetLabel(CBInstruction* target);
  // Kind 1 at its laid-out index, no longer naming the instruction.
  void SetLabelIndex(int32_t index);
  void SetProcedure(CMethodItem* item);
  // Kind 4 pointing at the symbol; its class and the declared type of its Variant.
  void SetSymbol(CSymbolItem* item);
  // A stack slot of a procedure's frame also names its place from the frame's start (the slot
  // above the call's return index; parameters and the return index lie below it), which the
  // compiler sets once the procedure's offsets are final. Only such slots run inline.
  // Kept in bytes, as the machine adds it to the frame's address (a place too far for that keeps
  // none).
  void SetFrameSlot(int32_t index) {
    constexpr int32_t kFarthest = INT32_MAX / static_cast<int32_t>(sizeof(Variant));
    if (kind != kStackSlot || index > kFarthest || index < -kFarthest) return;
    m_ref.frame.offset = index * static_cast<int32_t>(sizeof(Variant));
    m_ref.frame.present = 1;
  }
  bool HasFrameSlot() const { return kind == kStackSlot && m_ref.frame.present != 0; }

 private:
  friend void SwapOperands(CBOperand& a, CBOperand& b);
  // The variable of a symbol operand or the constant of a constant operand, read without checking
  // the kind again: for the machine's loop, which knows it is one of the two (defined inline in
  // vm/operand_access.h, for the loop's files only).
  friend inline Variant* SymbolOrConstant(const CBOperand& operand);
  // The variable of an operand the loop knows to be a symbol's (also there).
  friend inline Variant* SymbolVariable(const CBOperand& operand);
  // The procedure of a call or return the loop runs inline, whose operand names one (also there).
  friend inline CMethodItem* CalledProcedure(const CBOperand& operand);
  // The slot of a frame that an operand with a frame place names (also there).
  friend inline Variant* FrameSlotOf(const CBOperand& operand, Variant* frame);

  // One pointer, read by kind: the operand owns a pending label's name. A stack slot keeps its
  // frame place here (null: none).
  struct FramePlace {
    int32_t offset;  // bytes from the frame's start
    int32_t present;
  };
  union Reference {
    FramePlace frame;
    Variant* constant;
    std::string* labelName;
    CSymbolItem* symbol;
    CMethodItem* procedure;
    CBInstruction* labelTarget;
  };
  Reference m_ref{.frame = {0, 0}};
};

// An instruction's optional operand, held inline: a separate allocation would cost more than the
// operand itself in a program of millions of instructions.
class CBOperandSlot {
 public:
  explicit operator bool() const { return m_operand.kind != CBOperand::kAbsent; }
  CBOperand* get() { return *this ? &m_operand : nullptr; }
  const CBOperand* get() const { return *this ? &m_operand : nullptr; }
  CBOperand* operator->() { return &m_operand; }
  const CBOperand* operator->() const { return &m_operand; }
  CBOperand& operator*() { return m_operand; }
  const CBOperand& operator*() const { return m_operand; }
  friend bool operator==(const CBOperandSlot& slot, std::nullptr_t) { return !slot; }
  friend void SwapOperands(CBOperandSlot& a, CBOperandSlot& b) { SwapOperands(a.m_operand, b.m_operand); }
  // A cleared operand when there is none.
  CBOperand& Emplace();
  void reset();

 private:
  CBOperand m_operand{CBOperand::kAbsent};
};

// An instruction's index is its place in the program's code (CBCode::PositionOf); its source line
// and module are kept by the program (CBProgram::LineOf, ModuleOf), since consecutive
// instructions mostly share them. The instructions of one source statement follow each other,
// the first one marked.
class CBInstruction {
 public:
  CBInstruction(int16_t opcode, int32_t depth);
  // Ordered so the small fields share words: a program holds millions of instructions, and the
  // machine runs them as they are, without a copy in another form.
  int16_t opcode;
  // The form the machine runs the instruction in, set when the program is prepared for a run
  // (PrepareRun); through its handler until then.
  RunForm runForm{};
  // The first instruction of its source statement (set when the program is laid out).
  bool startsStatement : 1 = false;
  // Run-time note of the call handler: the called procedure belongs to the calling program.
  bool callsOwnProcedure : 1 = false;
  // While compiling: how many source lines after the instruction emitted before it this one lies
  // (see EmittedPlaces); 0 once the program is laid out. Once prepared for a run, a call of the
  // program's own procedure keeps here how many values its statement has pushed before the call
  // (kCallGrowthUnnoted when that does not fit), so a call need not work it out each time.
  uint8_t lineStep : 6 = 0;
  static constexpr uint8_t kCallGrowthUnnoted = 63;
  int32_t depth;  // compile-time value-stack depth when the instruction was emitted
  CBOperandSlot operand;
  CBOperand& Operand() { return operand.Emplace(); }  // creates a cleared operand when there is none
};

// Exchanges two instructions (laying a program out moves them in place).
void SwapInstructions(CBInstruction& a, CBInstruction& b);

// The number of values counted in an instruction's recorded depth that its handler has removed
// when it raises a run-time error. Handlers keep to it (consume their operands first, push
// nothing before raising), so error recovery pops the stack back exactly to the depth at which
// the failing statement began.
int32_t UnwindAdjustment(const CBInstruction& instruction);
