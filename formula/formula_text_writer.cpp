#include "formula/formula_text_writer.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "formula/formula_keywords.h"
#include "formula/formula_units.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_value.h"
#include "model/base/length_units.h"
#include "model/base/number_text.h"
#include "model/cells/property_ids.h"

// The writer walks the tokens from the first to the root with a stack of texts, one per finished
// operand, so a deeply nested formula costs heap and never machine stack. Object-prefix tokens
// stand directly before what they qualify: their texts wait until that token is written.

namespace {

// A text assembled from parts, growing at both ends. Joining two texts moves the parts of the
// shorter onto the longer, so writing a formula costs O(n log n) whatever the shape of its
// expression tree, where plain string concatenation would be quadratic for long operator chains.
class Rope {
 public:
  Rope() = default;
  explicit Rope(std::u16string text) { Append(std::move(text)); }

  void Append(std::u16string text) {
    if (text.empty()) return;
    m_length += text.size();
    m_back.push_back(std::move(text));
  }
  void Prepend(std::u16string text) {
    if (text.empty()) return;
    m_length += text.size();
    m_front.push_back(std::move(text));
  }
  void Append(Rope&& other) {
    if (other.Parts() <= Parts()) {
      for (auto it = other.m_front.rbegin(); it != other.m_front.rend(); ++it) {
        m_back.push_back(std::move(*it));
      }
      for (std::u16string& part : other.m_back) m_back.push_back(std::move(part));
    } else {
      for (auto it = m_back.rbegin(); it != m_back.rend(); ++it) other.m_front.push_back(std::move(*it));
      for (std::u16string& part : m_front) other.m_front.push_back(std::move(part));
      m_front.swap(other.m_front);
      m_back.swap(other.m_back);
    }
    m_length += other.m_length;
    other.m_front.clear();
    other.m_back.clear();
    other.m_length = 0;
  }
  void Prepend(Rope&& other) {
    other.Append(std::move(*this));
    *this = std::move(other);
  }

  size_t size() const { return m_length; }
  bool empty() const { return m_length == 0; }
  std::u16string Flatten() const {
    std::u16string out;
    out.reserve(m_length);
    for (auto it = m_front.rbegin(); it != m_front.rend(); ++it) out += *it;
    for (const std::u16string& part : m_back) out += part;
    return out;
  }

 private:
  size_t Parts() const { return m_front.size() + m_back.size(); }

  std::vector<std::u16string> m_front;  // prepended parts, the first one last
  std::vector<std::u16string> m_back;
  size_t m_length = 0;
};

enum class PieceKind : uint8_t {
  kText,
  kNothing,      // an operand that makes no text; so does everything built on it
  kObject,       // an object operand: stepped over by its function
  kEndOfPrefix,  // {13}: the prefix chain of the object function that follows
  kSelector,     // {3} of _IF
  kThenJump,     // {4} right after the selector
};

struct Piece {
  PieceKind kind = PieceKind::kText;
  Rope text;
  const KVFormulaValue* constant = nullptr;  // a plain constant, for a unit after it
  bool negativeNumber = false;               // a constant that starts with a minus sign
  bool dependency = false;  // a dependency-only reference, or a function of the dependency list
};

Piece MakePiece(PieceKind kind) {
  Piece piece;
  piece.kind = kind;
  return piece;
}

std::u16string Widen(std::string_view text) { return std::u16string(text.begin(), text.end()); }

std::string ShortestText(double value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)error;
  return std::string(buffer, end);
}

double ReadNumber(std::string_view text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

struct FunctionText {
  const char* name = nullptr;
  int32_t arguments = 0;
  bool object = false;  // the operand nearest the opcode is the object constant
};

bool HasObjectOperand(int32_t opcode) {
  return (opcode >= 79 && opcode <= 82) || (opcode >= 85 && opcode <= 91) || opcode == 96 ||
         opcode == 104 || (opcode >= 107 && opcode <= 110) || opcode == 113 ||
         (opcode >= 119 && opcode <= 126);
}

// Names and argument counts of the function opcodes, from the keyword table the scanner reads.
const std::vector<FunctionText>& FunctionTexts() {
  static const std::vector<FunctionText> texts = [] {
    std::vector<FunctionText> t(kvformula::kOpCount);
    for (int32_t code = FT_FUNCTION_FIRST; code < FT_TOKEN_LIMIT; ++code) {
      const FormulaFunctionKeyword* fn = FindFunctionKeyword(code);
      if (fn == nullptr) break;
      if (fn->opcode < 54 || fn->opcode >= kvformula::kOpCount) continue;
      int32_t arguments = fn->argumentCount;
      if (fn->arguments == FormulaArguments::kText ||
          fn->arguments == FormulaArguments::kTextThenExpressions) {
        arguments += 1;
      } else if (fn->arguments == FormulaArguments::kTwoIntegers) {
        arguments = 2;
      }
      t[fn->opcode] = {fn->name, arguments, HasObjectOperand(fn->opcode)};
    }
    return t;
  }();
  return texts;
}

const char16_t* OperatorSymbol(int32_t opcode) {
  switch (opcode) {
    case 14: return u"+";
    case 15: return u"-";
    case 16: return u"*";
    case 17: return u"/";
    case 18: return u"\\";
    case 19: return u"^";
    case 21: return u"&";
    case 22: return u" AND ";
    case 23: return u" EQV ";
    case 24: return u" IMP ";
    case 25: return u" MOD ";
    case 27: return u" OR ";
    case 28: return u" XOR ";
    case 29: return u"<";
    case 30: return u">";
    case 31: return u"<=";
    case 32: return u">=";
    case 33: return u"=";
    case 34: return u"<>";
    default: return nullptr;
  }
}

std::u16string QuotedText(const std::u16string& text) {
  std::u16string out = u"\"";
  for (char16_t c : text) {
    if (c == u'"') out += u'"';  // a doubled quote reads back as one
    out += c;
  }
  out += u'"';
  return out;
}

// A plain constant's text; false for one that has none (NaN).
bool ConstantText(const KVFormulaValue& value, Piece& piece) {
  switch (value.GetTag()) {
    case kTagDouble: {
      double d = value.GetDoubleValue();
      if (std::isnan(d)) return false;
      piece.text = Rope(FormatFormulaNumber(d));
      piece.negativeNumber = std::signbit(d);
      return true;
    }
    case kTagFloat: {
      float f = value.GetFloatValue();
      if (std::isnan(f)) return false;
      char buffer[32];
      auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, f);
      (void)error;
      std::string text(buffer, end);
      if (std::isinf(f)) text = f < 0 ? "-1E999" : "1E999";
      piece.text = Rope(Widen(text));
      piece.negativeNumber = std::signbit(f);
      return true;
    }
    case kTagText: {
      const std::u16string* text = value.GetText();
      piece.text = Rope(QuotedText(text != nullptr ? *text : std::u16string()));
      return true;
    }
    case kTagByte: case kTagBool: case kTagShort: case kTagInt: case kTagColor: {
      KVFormulaValue copy = value;
      copy.ConvertTo(kTagText);
      const std::u16string* text = copy.GetText();
      std::u16string digits = text != nullptr ? *text : std::u16string();
      piece.negativeNumber = !digits.empty() && digits[0] == u'-';
      piece.text = Rope(std::move(digits));
      return true;
    }
    default:
      return false;
  }
}

// A whole number beyond the 32-bit range reads back as an integer literal only as 0: it keeps a
// decimal point.
std::u16string UnitNumberDigits(double value) {
  std::string text = ShortestText(value);
  if (text.find_first_of(".e") == std::string::npos && std::fabs(value) > std::numeric_limits<int32_t>::max()) {
    text += ".0";
  }
  return Widen(text);
}

// The value of a unit token's number in that unit, with the fewest digits that give back the
// stored value once multiplied by the unit's factor.
std::u16string UnitNumberText(double stored, double factor) {
  double inUnit = stored / factor;
  if (std::isinf(inUnit)) return FormatFormulaNumber(inUnit);
  for (int precision = 1; precision <= 17; ++precision) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, inUnit,
                                      std::chars_format::general, precision);
    if (error != std::errc()) break;
    double candidate = ReadNumber(std::string_view(buffer, end - buffer));
    if (candidate * factor == stored) return UnitNumberDigits(candidate);
  }
  return UnitNumberDigits(inUnit);
}

class Writer {
 public:
  explicit Writer(const KVTokenList& tokens) : m_tokens(tokens) {}

  // The formula's text: the expression, then ";" and each dependency (a dependency list may also
  // stand alone).
  void Run(int32_t root, Piece& result) {
    for (int32_t i = 0; i <= root; ++i) Step(i);
    result = MakePiece(m_stack.empty() ? PieceKind::kNothing : PieceKind::kText);
    for (size_t k = 0; k < m_stack.size(); ++k) {
      Piece& piece = m_stack[k];
      if (piece.kind != PieceKind::kText) {
        result = MakePiece(PieceKind::kNothing);
        return;
      }
      if (k > 0 || piece.dependency) result.text.Append(u";");
      result.text.Append(std::move(piece.text));
    }
  }

 private:
  Piece Pop() {
    if (m_stack.empty()) return MakePiece(PieceKind::kNothing);
    Piece p = std::move(m_stack.back());
    m_stack.pop_back();
    return p;
  }

  void PushNothing() { m_stack.push_back(MakePiece(PieceKind::kNothing)); }

  void PushText(Rope text, Piece piece = Piece{}) {
    piece.kind = PieceKind::kText;
    piece.text = Rope(std::move(m_prefix));
    piece.text.Append(std::move(text));
    m_prefix.clear();
    m_stack.push_back(std::move(piece));
  }

  static int32_t OperandInt(const KVToken& token) {
    const KVFormulaValue* value = token.GetValue();
    if (value == nullptr || value->GetTag() > kTagColor) return 0;
    KVFormulaValue copy = *value;
    copy.ConvertTo(kTagInt);
    return copy.GetIntValue();
  }

  void Step(int32_t i) {
    const KVToken& token = m_tokens[i];
    int32_t opcode = token.GetOpcode();
    switch (opcode) {
      case 6: m_prefix += u"Child" + FormatDecimalText(OperandInt(token)) + u"."; return;
      case 7: m_prefix += u"ServiceID" + FormatDecimalText(OperandInt(token)) + u"."; return;
      case 8: m_prefix += u"ShapeID" + FormatDecimalText(OperandInt(token)) + u"."; return;
      case 9: m_prefix += u"ObjID" + FormatDecimalText(OperandInt(token)) + u"."; return;
      case 11: m_prefix += u"Parent."; return;
      default: break;
    }
    if (opcode == 1) return WritePush(token);
    if (opcode == 10) return WriteDependency(token);
    if (opcode == 13) {
      Piece end = MakePiece(PieceKind::kEndOfPrefix);
      end.text = Rope(std::move(m_prefix));
      m_prefix.clear();
      m_stack.push_back(std::move(end));
      return;
    }
    m_prefix.clear();  // a prefix chain belongs to a reference or an object function only
    if (opcode == 3) {
      m_stack.push_back(MakePiece(PieceKind::kSelector));
      return;
    }
    if (opcode == 4) {
      if (i > 0 && m_tokens[i - 1].GetOpcode() == 3) {
        m_stack.push_back(MakePiece(PieceKind::kThenJump));
        return;
      }
      return WriteIf();
    }
    if (opcode == 5) return WriteUnit(token);
    if (opcode == 12) {
      Piece inner = Pop();
      if (inner.kind != PieceKind::kText) return PushNothing();
      inner.text.Prepend(u"(");
      inner.text.Append(u")");
      return PushText(std::move(inner.text));
    }
    if (kvformula::IsBinaryOpcode(opcode)) return WriteBinary(opcode);
    if (opcode == 20 || opcode == 26) {
      Piece operand = Pop();
      if (operand.kind != PieceKind::kText) return PushNothing();
      operand.text.Prepend(opcode == 20 ? u"-" : u" NOT ");
      return PushText(std::move(operand.text));
    }
    if (opcode >= 127 && opcode <= 165) return WriteStyle(opcode);
    if (opcode >= 54 && opcode < kvformula::kOpCount) return WriteFunction(opcode);
    PushNothing();  // 0, 2 and unknown opcodes
  }

  void WritePush(const KVToken& token) {
    const KVFormulaValue* value = token.GetValue();
    if (value == nullptr) return PushNothing();
    int16_t tag = value->GetTag();
    if (tag == kTagObject || tag == kTagObjectId) {
      m_prefix.clear();
      m_stack.push_back(MakePiece(PieceKind::kObject));
      return;
    }
    if (KVFormulaValue::IsCellRefTag(tag) || KVFormulaValue::IsCellRefIdTag(tag)) {
      int32_t id = value->GetAux();
      if (id >= kPropStyleFirst && id <= kPropStyleLast) {
        // The style function just written stands for the reference.
        m_prefix.clear();
        return;
      }
      return PushText(Rope(ReferenceName(*value)));
    }
    Piece piece;
    if (!ConstantText(*value, piece)) return PushNothing();
    piece.constant = value;
    Rope text = std::move(piece.text);
    return PushText(std::move(text), std::move(piece));
  }

  static std::u16string ReferenceName(const KVFormulaValue& reference) {
    KVIdPair indexes = reference.GetIdPair();  // {section, row}, 1-based
    std::u16string name;
    FormatPropertyName(name, reference.GetAux(), indexes.second, indexes.first);
    return name;
  }

  // ";" and the reference, after everything written before it.
  void WriteDependency(const KVToken& token) {
    const KVFormulaValue* value = token.GetValue();
    Piece piece;
    piece.dependency = true;
    return PushText(Rope(value != nullptr ? ReferenceName(*value) : std::u16string()), std::move(piece));
  }

  void WriteUnit(const KVToken& token) {
    Piece number = Pop();
    int32_t unit = OperandInt(token);
    if (number.kind != PieceKind::kText || number.constant == nullptr || unit < 0 ||
        unit >= kLengthUnitCount) {
      return PushNothing();
    }
    KVFormulaValue value = *number.constant;
    value.ConvertTo(kTagDouble);
    const KVLengthUnit& row = GetLengthUnit(unit);
    std::u16string text = UnitNumberText(value.GetDoubleValue(), FormulaUnitFactor(unit));
    text += u' ';
    text += row.short_name;
    return PushText(Rope(std::move(text)));
  }

  void WriteIf() {
    Piece otherwise = Pop();
    Piece then = Pop();
    Piece jump = Pop();
    Piece selector = Pop();
    Piece condition = Pop();
    if (jump.kind != PieceKind::kThenJump || selector.kind != PieceKind::kSelector ||
        otherwise.kind != PieceKind::kText || then.kind != PieceKind::kText ||
        condition.kind != PieceKind::kText) {
      return PushNothing();
    }
    Rope text(u"_IF(");
    text.Append(std::move(condition.text));
    text.Append(u";");
    text.Append(std::move(then.text));
    text.Append(u";");
    text.Append(std::move(otherwise.text));
    text.Append(u")");
    return PushText(std::move(text));
  }

  void WriteBinary(int32_t opcode) {
    Piece nearer = Pop();
    Piece farther = Pop();
    bool reversed = opcode >= 35;
    int32_t normal = reversed ? kvformula::UnswappedOpcode(opcode) : opcode;
    Piece& left = reversed ? nearer : farther;
    Piece& right = reversed ? farther : nearer;
    if (left.kind != PieceKind::kText || right.kind != PieceKind::kText) {
      return PushNothing();
    }
    // A negative constant base reads back only in parentheses: -2^x is -(2^x).
    if (normal == 19 && left.negativeNumber) {
      left.text.Prepend(u"(");
      left.text.Append(u")");
    }
    // A quote closes a text only before a blank or another operator: "^" would join the text.
    if (normal == 19 && left.constant != nullptr && left.constant->GetTag() == kTagText) left.text.Append(u" ");
    left.text.Append(OperatorSymbol(normal));
    left.text.Append(std::move(right.text));
    return PushText(std::move(left.text));
  }

  void WriteStyle(int32_t opcode) {
    Piece name = Pop();
    const FunctionText& fn = FunctionTexts()[opcode];
    if (name.kind != PieceKind::kText || fn.name == nullptr) return PushNothing();
    name.text.Prepend(Widen(fn.name) + u"(");
    name.text.Append(u")");
    return PushText(std::move(name.text));
  }

  void WriteFunction(int32_t opcode) {
    const FunctionText& fn = FunctionTexts()[opcode];
    if (fn.name == nullptr) return PushNothing();
    bool failed = false;
    if (fn.object) {
      Piece object = Pop();
      failed = object.kind != PieceKind::kObject;
    }
    std::vector<Piece> arguments(static_cast<size_t>(fn.arguments));
    for (int32_t k = fn.arguments - 1; k >= 0; --k) {
      arguments[k] = Pop();
      if (arguments[k].kind != PieceKind::kText) failed = true;
    }
    Rope text;
    if (fn.object && !m_stack.empty() && m_stack.back().kind == PieceKind::kEndOfPrefix) {
      text = std::move(m_stack.back().text);
      m_stack.pop_back();
    }
    if (failed) return PushNothing();
    Piece result;
    text.Append(Widen(fn.name) + u"(");
    for (int32_t k = 0; k < fn.arguments; ++k) {
      if (k > 0) text.Append(u";");
      text.Append(std::move(arguments[k].text));
      result.dependency = result.dependency || arguments[k].dependency;
    }
    text.Append(u")");
    return PushText(std::move(text), std::move(result));
  }

  const KVTokenList& m_tokens;
  std::vector<Piece> m_stack;
  std::u16string m_prefix;  // object prefixes waiting for the token they qualify
};

}  // namespace

std::u16string FormatFormulaNumber(double value) {
  if (std::isinf(value)) return value < 0 ? u"-1E999" : u"1E999";
  std::string text = ShortestText(value);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return Widen(text);
}

std::u16string WriteFormulaText(const KVFormula& formula, int32_t root) {
  const KVTokenList& tokens = formula.Tokens();
  if (root < 0 || static_cast<size_t>(root) >= tokens.size()) return std::u16string();
  Writer writer(tokens);
  Piece result;
  writer.Run(root, result);
  if (result.kind != PieceKind::kText) return std::u16string();
  return result.text.Flatten();
}
