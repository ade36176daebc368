/*
 * Classifies single tokens for the parser and moves constants between the parser's own record and
 * a Variant. The functions keep no state, so the parser may ask in any order. For two constant
 * operands the path is ConstantVariant for each side, the Variant's own operation, then
 * ConstantRecord, which settles the type by the operator's fold rule. The token sets steer the
 * parser's decisions, so a token added to the grammar has to be entered in each set it belongs to.
 */
#include "script/compiler/parser_grammar.h"

#include <algorithm>

#include "script/instruction.h"

namespace script_parse {

// Null, Empty and Nothing are left out on purpose of the grammar: ParsePrimary pushes them as
// run-time values, so they cannot stand where a constant is required.
bool IsLiteral(int code) {
  return code == TK_LONG_LITERAL || code == TK_DOUBLE_LITERAL || code == TK_BOOLEAN_LITERAL ||
         code == TK_STRING_LITERAL || code == TK_DATE_LITERAL;
}

// Has to agree with what ParseUnary and ParsePrimary accept. Print, Write, Close and Randomize ask
// here whether a value follows, and a token missing from the set would end their list too early.
bool StartsExpression(int code) {
  return IsLiteral(code) || code == TK_IDENTIFIER || code == TK_NULL || code == TK_EMPTY ||
         code == TK_NOTHING || code == '(' || code == '+' || code == '-' || code == TK_NOT ||
         code == TK_ADDRESSOF;
}

// These tokens are only looked at, never consumed, by the statement code: a block's closing word
// ends the statement list and stays for the method that opened the block. End Enum is absent
// because ParseEnum reads its body itself.
bool EndsStatement(int code) {
  switch (code) {
    case TK_EOL: case TK_END_OF_SOURCE: case TK_ELSE: case TK_ELSEIF: case TK_END_IF: case TK_NEXT:
    case TK_WEND: case TK_LOOP: case TK_CASE: case TK_CASE_ELSE: case TK_END_SELECT: case TK_END_SUB:
    case TK_END_FUNCTION:
      return true;
    default:
      return false;
  }
}

// An empty answer makes Expect report the refused token without saying what was expected.
std::string_view ExpectedWord(int code) {
  switch (code) {
    case ')': return "')'";
    case '(': return "'('";
    case TK_COMMA: return "','";
    case TK_EQ: return "'='";
    case TK_THEN: return "'Then'";
    case TK_TO: return "'To'";
    case TK_AS: return "'As'";
    case TK_GOTO: return "'GoTo'";
    case TK_GOSUB: return "'GoSub'";
    case TK_SUB: return "'Sub'";
    case TK_NEXT: return "'Next'";
    case TK_WEND: return "'Wend'";
    case TK_LOOP: return "'Loop'";
    case TK_END_IF: return "'End If'";
    case TK_END_SUB: return "'End Sub'";
    case TK_END_FUNCTION: return "'End Function'";
    case TK_END_SELECT: return "'End Select'";
    case TK_END_ENUM: return "'End Enum'";
    case TK_IDENTIFIER: return "a name";
    case TK_STRING_LITERAL: return "a string";
    case TK_EOL: return "the end of the line";
    default: return {};
  }
}

std::string_view OpeningWord(int code) {
  switch (code) {
    case TK_NEXT: return "For";
    case TK_WEND: return "While";
    case TK_LOOP: return "Do";
    case TK_ELSE: case TK_ELSEIF: case TK_END_IF: return "If";
    case TK_CASE: case TK_CASE_ELSE: case TK_END_SELECT: return "Select Case";
    case TK_END_SUB: return "Sub";
    case TK_END_FUNCTION: return "Function";
    default: return {};
  }
}

std::string DescribeToken(int code, std::string_view written) {
  if (code == TK_END_OF_SOURCE || code == TK_END_OF_INPUT) return "the end of the text";
  while (!written.empty() && (written.front() == ' ' || written.front() == '\t')) written.remove_prefix(1);
  while (!written.empty() && (written.back() == ' ' || written.back() == '\t')) written.remove_suffix(1);
  // The blanks are trimmed first, so a token that is only blanks and a line break has the break at
  // position 0 and is described as the end of the line.
  const size_t lineEnd = written.find_first_of("\r\n");
  if (lineEnd == 0 || written.empty()) return "the end of the line";
  constexpr size_t kShown = 40;
  const bool cut = lineEnd != std::string_view::npos || written.size() > kShown;
  // With no line break lineEnd is npos, the largest size_t, so the minimum is 40. A text of 50
  // characters shows 40 and "..."; one with a break at position 10 shows 10 and "...".
  written = written.substr(0, std::min(lineEnd, kShown));
  std::string out = "'";
  out += written;
  if (cut) out += "...";
  out += "'";
  return out;
}

// A separator alone counts as an item, so a Print statement may begin with a comma or hold nothing
// but separators.
bool StartsPrintItem(int code) {
  return StartsExpression(code) || code == TK_TAB || code == TK_TAB_PAREN || code == TK_SPC ||
         code == TK_COMMA || code == TK_SEMICOLON;
}

// Levels 6 and 13 are not used here because they belong to Not and to the unary signs. In a - b *
// c the multiplication has level 12 against 9 and is therefore combined first.
std::optional<BinaryOperator> BinaryInfo(int code) {
  switch (code) {
    case TK_IMP: return BinaryOperator{1, kOpImp, Fold::kLogical};
    case TK_EQV: return BinaryOperator{2, kOpEqv, Fold::kLogical};
    case TK_XOR: return BinaryOperator{3, kOpXor, Fold::kLogical};
    case TK_OR: return BinaryOperator{4, kOpOr, Fold::kLogical};
    case TK_AND: return BinaryOperator{5, kOpAnd, Fold::kLogical};
    case TK_EQ: return BinaryOperator{7, kOpEqual, Fold::kComparison};
    case TK_NE: return BinaryOperator{7, kOpNotEqual, Fold::kComparison};
    case TK_LT: return BinaryOperator{7, kOpLess, Fold::kComparison};
    case TK_GT: return BinaryOperator{7, kOpGreater, Fold::kComparison};
    case TK_LE: return BinaryOperator{7, kOpLessEqual, Fold::kComparison};
    case TK_GE: return BinaryOperator{7, kOpGreaterEqual, Fold::kComparison};
    case TK_IS: return BinaryOperator{7, kOpIs, Fold::kComparison};
    case TK_LIKE: return BinaryOperator{7, kOpLike, Fold::kComparison};
    case TK_AMPERSAND: return BinaryOperator{8, kOpJoinText, Fold::kJoin};
    case '+': return BinaryOperator{9, kOpAdd, Fold::kArithmetic};
    case '-': return BinaryOperator{9, kOpSubtract, Fold::kArithmetic};
    case TK_MOD: return BinaryOperator{10, kOpMod, Fold::kArithmetic};
    case TK_BACKSLASH: return BinaryOperator{11, kOpIntDivide, Fold::kIntDivide};
    case '*': return BinaryOperator{12, kOpMultiply, Fold::kArithmetic};
    case TK_SLASH: return BinaryOperator{12, kOpDivide, Fold::kArithmetic};
    case TK_POWER: return BinaryOperator{14, kOpPower, Fold::kPower};
    default: return std::nullopt;
  }
}

Variant ConstantVariant(const Operand& operand) {
  // A text constant lives in the record's own string, not in the payload, so it cannot go through
  // the copy below.
  if (operand.value.type == kVtText) return Variant::FromText(operand.text);
  Variant v;
  v.staticType = operand.value.type;
  v.dynamicType = operand.value.type;
  v.flags = kVariantValueSet;
  switch (operand.value.type) {
    case kVtBoolean: v.payload.integerValue = operand.value.payload.boolean; break;
    case kVtLong: v.payload.longValue = operand.value.payload.longValue; break;
    case kVtDouble:
    case kVtDate: v.payload.doubleValue = operand.value.payload.doubleValue; break;
    // Types without a case of their own are carried over as raw bits.
    default: v.payload.raw = static_cast<uint64_t>(operand.value.payload.raw); break;
  }
  return v;
}

Operand ConstantRecord(Variant& result, Fold fold) {
  Operand out;
  out.constant = true;
  // The type the operation itself produced; the logical and arithmetic rules start from it, while
  // the other rules replace it outright.
  uint8_t type = result.GetEffectiveType();
  switch (fold) {
    case Fold::kIntDivide: type = kVtLong; break;
    case Fold::kJoin: type = kVtText; break;
    case Fold::kPower: type = kVtDouble; break;
    case Fold::kComparison: type = kVtBoolean; break;
    // Only a Boolean result stays Boolean; any other logical result becomes a Long.
    case Fold::kLogical: type = type == kVtBoolean ? kVtBoolean : kVtLong; break;
    case Fold::kArithmetic:
      // Arithmetic results are widened to the few types a record carries: a Byte or Integer
      // becomes Long and a Single becomes Double, while Boolean and Date stay.
      switch (type) {
        case kVtBoolean: break;
        case kVtByte:
        case kVtInteger:
        case kVtLong: type = kVtLong; break;
        case kVtSingle:
        case kVtDouble: type = kVtDouble; break;
        case kVtDate: break;
        case kVtString:
        case kVtText: type = kVtText; break;
        default: type = kVtLong; break;
      }
      break;
  }
  // Date is chosen only when the result already is one, so there is nothing to convert.
  if (type != kVtDate) result.ChangeType(type);
  const Variant& v = result.Deref();
  out.value.type = type;
  switch (type) {
    case kVtBoolean: out.value.payload.boolean = v.payload.integerValue; break;
    case kVtLong: out.value.payload.longValue = v.payload.longValue; break;
    case kVtDouble: out.value.payload.doubleValue = v.payload.doubleValue; break;
    case kVtDate: out.value.payload.doubleValue = v.payload.doubleValue; break;
    // Only a Text can arrive here, since the rules above yield Boolean, Long, Double, Date or
    // Text.
    default: out.text = std::u16string(v.TextView()); break;
  }
  return out;
}

}  // namespace script_parse
