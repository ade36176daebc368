/*
 * Builds listings from the inside out: a program's text is the sum of its instruction lines, an
 * instruction line embeds its operand's text, and a constant operand is described from the Variant
 * it refers to. Nothing here keeps state or changes the program. Source lines are not read from
 * the instruction but looked up by its position, so index and line must belong to the same
 * program.
 */
#include "script/compiler/disassembler.h"

#include "platform/text_encoding.h"
#include "script/class_registry.h"
#include "script/instruction.h"
#include "script/values/number_format.h"
#include "script/program.h"
#include "script/compiler/symbol_table.h"
#include "script/values/variant.h"

namespace {

std::string Narrow(const std::u16string& text) { return kvplatform::Utf16ToUtf8String(text); }

std::string Quoted(std::u16string_view text) {
  std::string out(1, '"');
  out += kvplatform::Utf16ToUtf8String(text);
  out += '"';
  return out;
}

std::string Prefixed(const char* prefix, const std::string& text) {
  std::string out(prefix);
  out += text;
  return out;
}

}  // namespace

std::string DescribeConstant(const Variant& value) {
  // The type and the payload are both read after Deref, so a reference is listed as the value it
  // leads to.
  const Variant& v = value.Deref();
  switch (v.GetEffectiveType()) {
    // Null and Empty share this type and differ by the value flag alone; the parser sets that flag
    // by hand when it pushes Null.
    case kVtEmpty: return v.HasValue() ? "#null" : "#empty";
    case kVtByte: return "#byte " + std::to_string(v.payload.byteValue);
    case kVtBoolean: return "#bool " + std::to_string(v.payload.integerValue);
    case kVtInteger: return "#int " + std::to_string(v.payload.integerValue);
    case kVtLong: return "#long " + std::to_string(v.payload.longValue);
    case kVtSingle: return "#single " + Narrow(FormatScriptGeneral(v.payload.singleValue, 7));
    case kVtDouble: return "#double " + Narrow(FormatScriptGeneral(v.payload.doubleValue, 15));
    // A date is listed as its serial number, the form ParsePrimary stores in the payload, and not
    // as a calendar date.
    case kVtDate: return "#date " + Narrow(FormatScriptGeneral(v.payload.doubleValue, 15));
    case kVtString: return Prefixed("#string ", Quoted(v.TextView()));
    case kVtText: return Prefixed("#text ", Quoted(v.TextView()));
    case kVtObject: return "#object";
    case kVtTypedObject:
      // The flag reads the other way round from what one might expect: a typed object with the
      // value flag set is Nothing. The class key follows only when a class is attached.
      return std::string(v.HasValue() ? "#nothing" : "#object") +
             (v.classItem != nullptr ? " " + v.classItem->GetKey() : std::string());
    default: return "#type" + std::to_string(v.GetEffectiveType());
  }
}

std::string DescribeOperand(const CBOperand& operand) {
  std::string text;
  switch (operand.kind) {
    case CBOperand::kStackSlot: text = Prefixed("@", std::to_string(operand.value)); break;
    case CBOperand::kLabel: text = Prefixed("->", std::to_string(operand.value)); break;
    // The pointer behind a constant, label, symbol or procedure is tested before use, so a
    // half-built operand still gives a line with a placeholder or a bare prefix.
    case CBOperand::kConstant: text = operand.Constant() != nullptr ? DescribeConstant(*operand.Constant()) : "#?"; break;
    case CBOperand::kPendingLabel: text = Prefixed("?", operand.LabelName() != nullptr ? *operand.LabelName() : std::string()); break;
    case CBOperand::kSymbol: text = operand.Symbol() != nullptr ? operand.Symbol()->GetKey() : "<symbol>"; break;
    case CBOperand::kProcedure:
      text = Prefixed("&", operand.Procedure() != nullptr ? operand.Procedure()->GetKey() : std::string());
      break;
    default: text = Prefixed("<kind", std::to_string(operand.kind)) + ">"; break;
  }
  // The count follows an operand of any kind, but only when it is not zero: slot 1 with count 2
  // gives "@1(2)", with count 0 just "@1".
  if (operand.count != 0) {
    text += '(';
    text += std::to_string(operand.count);
    text += ')';
  }
  // Goes last, after the count, as in "@1(2) ref". Constants are left out even when their declared
  // type is a reference.
  if (operand.declaredType == kVtReference && operand.kind != CBOperand::kConstant) text += " ref";
  return text;
}

std::string DisassembleInstruction(const CBInstruction& instruction, int32_t index, int32_t lineNumber) {
  std::string line = std::to_string(index);
  line += ' ';
  line += OpcodeName(instruction.opcode);
  if (instruction.operand) {
    const CBOperand& operand = *instruction.operand;
    line += ' ';
    // A bare operand that only carries flags shows them alone.
    if (operand.kind == CBOperand::kStackSlot && instruction.opcode == kOpPrintItem) {
      line += '(';
      // Written even when it is 0, unlike the count in DescribeOperand.
      line += std::to_string(operand.count);
      line += ')';
    } else {
      line += DescribeOperand(operand);
    }
  }
  line += " d";
  line += std::to_string(instruction.depth);
  line += " l";
  line += std::to_string(lineNumber);
  return line;
}

std::string DisassembleProgram(const CBProgram& program) {
  std::string listing;
  const CBCode& code = program.Instructions();
  // Position i serves both as the printed index and as the key for the line lookup. Each
  // instruction ends with a newline, and a program without code gives an empty listing.
  for (int32_t i = 0; i < code.Count(); ++i) listing += DisassembleInstruction(code[i], i, program.LineOf(i)) + "\n";
  return listing;
}
