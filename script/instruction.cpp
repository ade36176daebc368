#include "script/instruction.h"

#include <array>
#include <memory>
#include <utility>

#include "script/function_table.h"
#include "script/compiler/symbol_table.h"

namespace {

constexpr std::array<std::string_view, kOpcodeCount> kNames = {
    "Entry", "Label", "GoSub", "Return", "GoTo", "OnGoSub", "OnGoTo", "OnErrorGoTo",
    "OnErrorResumeNext", "OnErrorGoToZero", "RaiseError", "JumpIfTrue", "JumpIfFalse", "ForTest",
    "Stop", "ResumeNext", "Resume", "End", "DimString", "DimArray", "ReDim", "ReDimPreserve",
    "ReType", "New", "ClearVariable", "Push", "Pop", "Call", "ProcReturn", "Op29",
    "Add", "Subtract", "Multiply", "Divide", "IntDivide", "Power", "Negate", "Store", "JoinText",
    "AddressOf", "And", "Eqv", "Imp", "Mod", "Not", "Or", "Xor", "Is", "Like", "Less", "Greater",
    "LessEqual", "GreaterEqual", "Equal", "NotEqual",
    "AddSw", "SubtractSw", "MultiplySw", "DivideSw", "IntDivideSw", "PowerSw", "JoinTextSw",
    "AndSw", "EqvSw", "ImpSw", "ModSw", "OrSw", "XorSw", "IsSw", "LikeSw", "LessSw", "GreaterSw",
    "LessEqualSw", "GreaterEqualSw", "EqualSw", "NotEqualSw",
    "Beep", "ChDir", "ChDrive", "Op79", "Op80", "Close", "Flush", "Erase", "FileCopy", "Get",
    "Input", "Kill", "LineInput", "Op89", "Op90", "LSet", "MidAssign", "MkDir", "Op94", "Name",
    "Open", "PrintItem", "Put", "Randomize", "Reset", "RmDir", "RSet", "Seek", "Op104", "SetAttr",
    "Width", "WriteItem", "PrintNewLine", "Pause", "Wait", "Trace", "SetDate", "SetTime", "Stop2"};

constexpr int16_t kSwapped[][2] = {{kOpAdd, 55},        {kOpSubtract, 56}, {kOpMultiply, 57},
                                   {kOpDivide, 58},     {kOpIntDivide, 59}, {kOpPower, 60},
                                   {kOpJoinText, 61},   {kOpAnd, 62},      {kOpEqv, 63},
                                   {kOpImp, 64},        {kOpMod, 65},      {kOpOr, 66},
                                   {kOpXor, 67},        {kOpIs, 68},       {kOpLike, 69},
                                   {kOpLess, 70},       {kOpGreater, 71},  {kOpLessEqual, 72},
                                   {kOpGreaterEqual, 73}, {kOpEqual, 74},  {kOpNotEqual, 75}};

}  // namespace

int16_t SwappedOpcode(int16_t opcode) {
  for (const auto& pair : kSwapped) {
    if (pair[0] == opcode) return pair[1];
  }
  return 0;
}

std::string_view OpcodeName(int16_t opcode) {
  if (opcode < 0 || opcode >= kOpcodeCount) return "Op?";
  return kNames[static_cast<size_t>(opcode)];
}

void CBOperand::Clear() {
  if (kind == kPendingLabel) delete m_ref.labelName;
  m_ref.frame = {0, 0};
  kind = kStackSlot;
  value = 0;
  declaredType = kVtEmpty;
}

void CBOperand::SetConstant(Variant* pooled) {
  if (kind != kConstant) Clear();
  kind = kConstant;
  m_ref.constant = pooled;
  declaredType = pooled == nullptr ? kVtEmpty : pooled->Deref().staticType;
}

void SwapOperands(CBOperand& a, CBOperand& b) {
  std::swap(a.kind, b.kind);
  std::swap(a.declaredType, b.declaredType);
  std::swap(a.count, b.count);
  std::swap(a.value, b.value);
  std::swap(a.m_ref, b.m_ref);
}

void CBOperand::SetPendingLabel(std::string_view name) {
  auto copy = std::make_unique<std::string>(name);
  Clear();
  m_ref.labelName = copy.release();
  kind = kPendingLabel;
}

void CBOperand::SetLabel(CBInstruction* target) {
  if (kind == kPendingLabel) delete m_ref.labelName;
  kind = kLabel;
  m_ref.labelTarget = target;
  value = 0;  // the target's index once the code is laid out
}

void CBOperand::SetLabelIndex(int32_t index) {
  SetLabel(nullptr);
  value = index;
}

void CBOperand::SetProcedure(CMethodItem* item) {
  Clear();
  kind = kProcedure;
  m_ref.procedure = item;
  declaredType = kVtNoResult;
}

void CBOperand::SetSymbol(CSymbolItem* item) {
  Clear();
  kind = kSymbol;
  m_ref.symbol = item;
  declaredType = item->variable.Deref().staticType;
}

CBOperand& CBOperandSlot::Emplace() {
  if (m_operand.kind == CBOperand::kAbsent) m_operand.Clear();
  return m_operand;
}

void CBOperandSlot::reset() {
  m_operand.Clear();
  m_operand.kind = CBOperand::kAbsent;
}

CBInstruction::CBInstruction(int16_t op, int32_t stackDepth) : opcode(op), depth(stackDepth) {}
static_assert(sizeof(CBOperand) <= 16, "a program holds millions of operands");
static_assert(sizeof(CBInstruction) <= 24, "a program holds millions of instructions");

void SwapInstructions(CBInstruction& a, CBInstruction& b) {
  std::swap(a.opcode, b.opcode);
  std::swap(a.runForm, b.runForm);
  const bool starts = a.startsStatement;
  a.startsStatement = b.startsStatement;
  b.startsStatement = starts;
  const bool own = a.callsOwnProcedure;
  a.callsOwnProcedure = b.callsOwnProcedure;
  b.callsOwnProcedure = own;
  const uint8_t lineStep = a.lineStep;
  a.lineStep = b.lineStep;
  b.lineStep = lineStep;
  std::swap(a.depth, b.depth);
  SwapOperands(a.operand, b.operand);
}

int32_t UnwindAdjustment(const CBInstruction& instruction) {
  const CBOperand* operand = instruction.operand.get();
  const int32_t count = operand == nullptr ? 0 : operand->count;
  const bool textLength = operand != nullptr && operand->declaredType == kVtText;
  switch (instruction.opcode) {
    case kOpOnGoSub:
    case kOpOnGoTo:
    case kOpRaiseError:
    case kOpJumpIfTrue:
    case kOpJumpIfFalse:
    case kOpDimString:
    case kOpChDir:
    case kOpChDrive:
    case kOpKill:
    case kOpMkDir:
    case kOpRandomize:
    case kOpRmDir:
    case kOpPrintNewLine:
    case kOpPause:
    case kOpWait:
    case kOpTrace:
    case kOpSetDate:
    case kOpSetTime:
      return 1;
    case kOpForTest:
    case kOpWriteItem:
      return 3;
    case kOpFileCopy:
    case kOpName:
    case kOpSeek:
    case kOpSetAttr:
    case kOpWidth:
      return 2;
    case kOpOpen:
      return 6;
    case kOpDimArray:
    case kOpReDim:
    case kOpReDimPreserve:
      return count + (textLength ? 1 : 0);
    case kOpReType:
      return textLength ? 1 : 0;
    case kOpPush:
    case kOpStore:
    case kOpAddressOf:
    case kOpInput:
    case kOpLineInput:
    case kOpLSet:
    case kOpRSet:
    case kOpMidAssign:
      return count;
    case kOpPop:
      return 1 + count;
    case kOpGet:
    case kOpPut:
      return 2 + count;
    case kOpClose:
    case kOpFlush:
      return operand != nullptr && operand->Constant() != nullptr ? operand->Constant()->Deref().payload.longValue : 0;
    case kOpPrintItem:
      return 1 + ((count & 3) != 0 ? 1 : 0) + ((count & 4) != 0 ? 1 : 0) + ((count & 8) != 0 ? 1 : 0);
    case kOpCall: {
      const CMethodItem* item = operand == nullptr ? nullptr : operand->Procedure();
      if (item == nullptr || item->GetKind() == CFunctionItem::kScript) return 0;
      const int32_t object = item->GetKind() == CMethodItem::kKindMethod ? 1 : 0;
      return item->GetParameterCount() + object - (item->GetResultType() != kVtNoResult ? 1 : 0);
    }
    default:
      if ((instruction.opcode >= kOpAdd && instruction.opcode <= kOpSwappedLast) &&
          instruction.opcode != kOpNegate && instruction.opcode != kOpStore &&
          instruction.opcode != kOpAddressOf && instruction.opcode != kOpNot) {
        return 1;
      }
      return 0;
  }
}
