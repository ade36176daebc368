#include "formula/formula_scanner.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "formula/formula_engine_context.h"
#include "formula/formula_keywords.h"
#include "platform/text_encoding.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDecimalSeparator(char c) { return c == '.' || c == ','; }

// Characters after a closing quote that end a text literal; any other keeps the quote in it.
bool EndsLiteral(char c) {
  switch (c) {
    case ' ': case '!': case '&': case ')': case '*': case '+': case ',': case '-':
    case '/': case ';': case '<': case '=': case '>': case '\\':
      return true;
    default:
      return false;
  }
}

bool SwitchesToPrefixNumber(int32_t token) {
  return token == FT_GEOMETRY || token == FT_OBJID || token == FT_SERVICEID ||
         token == FT_SHAPEID || token == FT_CHILD;
}

}  // namespace

int32_t FormulaLiteralPool::Append(std::u16string text) {
  m_texts.push_back(std::move(text));
  return static_cast<int32_t>(m_texts.size() - 1);
}

const std::u16string* FormulaLiteralPool::Find(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_texts.size()) return nullptr;
  return &m_texts[index];
}

void FormulaScanner::SetInput(const char* text, KVFormulaCompileEnv* compiler) {
  m_input = text;
  m_compiler = compiler;
  m_filled = false;
  m_buffer.clear();
  m_pos = 0;
  m_condition = Condition::kInitial;
  m_literals.Clear();
}

void FormulaScanner::Reset() {
  std::string().swap(m_buffer);
  m_filled = false;
  m_pos = 0;
  m_condition = Condition::kInitial;
}

void FormulaScanner::FillBuffer() {
  // The whole text is read at once; the newline guarantees that the text ends with FT_END.
  size_t length = m_input != nullptr ? std::strlen(m_input) : 0;
  m_buffer.reserve(length + 1);
  if (length > 0) m_buffer.assign(m_input, length);
  m_buffer.push_back('\n');
  m_filled = true;
  m_pos = 0;
}

int32_t FormulaScanner::Lex() {
  if (!m_filled) FillBuffer();
  for (;;) {
    if (m_pos >= m_buffer.size()) return FT_EOF;
    int32_t token;
    switch (m_condition) {
      case Condition::kInitial:
        token = LexInitial();
        break;
      case Condition::kPrefixNumber:
        token = LexPrefixNumber();
        break;
      case Condition::kStringBody:
        token = LexStringBody();
        break;
      default:
        token = -1;
        break;
    }
    if (token >= 0) return token;
  }
}

// Answers -1 when it only skipped text or changed condition.
int32_t FormulaScanner::LexInitial() {
  char c = m_buffer[m_pos];
  if (c == '\n') {
    ++m_pos;
    return FT_END;
  }
  if (IsBlank(c)) {
    while (m_pos < m_buffer.size() && IsBlank(m_buffer[m_pos])) ++m_pos;
    return -1;
  }
  if (c == '"') {
    ++m_pos;
    m_condition = Condition::kStringBody;
    return -1;
  }

  FormulaKeywordMatch keyword = MatchFormulaKeyword(m_buffer.data() + m_pos, m_buffer.size() - m_pos);
  bool isReal = false;
  size_t numberLength = MatchNumber(m_pos, isReal);
  // A keyword and a number never match the same length: keywords do not start with a digit,
  // and a number that starts with "." or "," is longer than that one-character keyword.
  if (numberLength > keyword.length) {
    size_t begin = m_pos;
    m_pos += numberLength;
    if (isReal) {
      SetRealValue(begin, m_pos);
      return FT_REAL;
    }
    SetIntegerValue(begin, m_pos);
    return FT_INTEGER;
  }
  if (keyword.length > 0) {
    m_pos += keyword.length;
    if (keyword.hasValue) m_value = keyword.value;
    if (SwitchesToPrefixNumber(keyword.token)) m_condition = Condition::kPrefixNumber;
    return keyword.token;
  }
  ++m_pos;
  unsigned char byte = static_cast<unsigned char>(c);
  return (byte < 32 || byte == 127) ? 32 : byte;
}

int32_t FormulaScanner::LexPrefixNumber() {
  char c = m_buffer[m_pos];
  if (c == '\n') {
    ++m_pos;
    m_condition = Condition::kInitial;
    return FT_END;
  }
  if (IsDigit(c)) {
    size_t begin = m_pos;
    while (m_pos < m_buffer.size() && IsDigit(m_buffer[m_pos])) ++m_pos;
    SetIntegerValue(begin, m_pos);
    m_condition = Condition::kInitial;
    return FT_INTEGER;
  }
  ++m_pos;  // anything but a number is passed over until one comes
  return -1;
}

int32_t FormulaScanner::LexStringBody() {
  std::string literal;
  for (;;) {
    size_t stop = m_buffer.find_first_of("\"\n", m_pos);
    if (stop == std::string::npos || m_buffer[stop] == '\n') {
      // No closing quote before the end of the text: the literal is dropped and the newline
      // ends the formula.
      m_pos = stop == std::string::npos ? m_buffer.size() : stop + 1;
      m_condition = Condition::kInitial;
      return stop == std::string::npos ? FT_EOF : FT_END;
    }
    char after = stop + 1 < m_buffer.size() ? m_buffer[stop + 1] : '\n';
    if (after == '"') {
      // A doubled quote stands for one quote: how the text writer writes quotes in texts.
      literal.append(m_buffer, m_pos, stop + 1 - m_pos);
      m_pos = stop + 2;
      continue;
    }
    if (after == '\n' || EndsLiteral(after)) {
      literal.append(m_buffer, m_pos, stop - m_pos);
      m_pos = stop + 1;
      m_condition = Condition::kInitial;
      m_value.intValue = m_literals.Append(kvplatform::Utf8ToUtf16String(literal));
      m_value.tag = FormulaTokenValue::kText;
      return FT_STRING;
    }
    // A quote followed by any other character is part of the text, and so is that character.
    literal.append(m_buffer, m_pos, stop + 2 - m_pos);
    m_pos = stop + 2;
  }
}

size_t FormulaScanner::MatchExponent(size_t pos) const {
  if (pos >= m_buffer.size() || (m_buffer[pos] != 'E' && m_buffer[pos] != 'e')) return 0;
  size_t end = pos + 1;
  if (end < m_buffer.size() && (m_buffer[end] == '+' || m_buffer[end] == '-')) ++end;
  size_t digits = end;
  while (end < m_buffer.size() && IsDigit(m_buffer[end])) ++end;
  return end > digits ? end - pos : 0;
}

size_t FormulaScanner::MatchNumber(size_t pos, bool& isReal) const {
  size_t end = pos;
  while (end < m_buffer.size() && IsDigit(m_buffer[end])) ++end;
  bool leadingDigits = end > pos;
  if (end < m_buffer.size() && IsDecimalSeparator(m_buffer[end])) {
    size_t fraction = end + 1;
    size_t fractionEnd = fraction;
    while (fractionEnd < m_buffer.size() && IsDigit(m_buffer[fractionEnd])) ++fractionEnd;
    if (leadingDigits || fractionEnd > fraction) {
      isReal = true;
      return fractionEnd + MatchExponent(fractionEnd) - pos;
    }
    if (size_t exponent = MatchExponent(fraction)) {  // ".E5"
      isReal = true;
      return fraction + exponent - pos;
    }
    isReal = false;
    return leadingDigits ? end - pos : 0;
  }
  if (!leadingDigits) return 0;
  if (size_t exponent = MatchExponent(end)) {
    isReal = true;
    return end + exponent - pos;
  }
  isReal = false;
  return end - pos;
}

void FormulaScanner::SetIntegerValue(size_t begin, size_t end) {
  // Decimal digits only; a value beyond the 32-bit range reads as 0.
  int64_t value = 0;
  for (size_t i = begin; i < end; ++i) {
    value = value * 10 + (m_buffer[i] - '0');
    if (value > std::numeric_limits<int32_t>::max()) {
      value = 0;
      break;
    }
  }
  m_value.intValue = static_cast<int32_t>(value);
  m_value.tag = FormulaTokenValue::kInt;
}

void FormulaScanner::SetRealValue(size_t begin, size_t end) {
  std::string text = m_buffer.substr(begin, end - begin);
  size_t comma = text.find(',');
  if (comma != std::string::npos) text[comma] = '.';
  double value = 0.0;
  auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)last;
  if (error == std::errc::result_out_of_range) {
    // Beyond the double range: overflow reads as infinity and underflow as zero, as the C
    // library's conversion gives.
    size_t e = text.find_first_of("Ee");
    bool negativeExponent = e != std::string::npos && e + 1 < text.size() && text[e + 1] == '-';
    value = negativeExponent ? 0.0 : HUGE_VAL;
  } else if (error != std::errc()) {
    value = 0.0;  // ".E5": no digits to convert
  }
  m_value.doubleValue = value;
  m_value.tag = FormulaTokenValue::kDouble;
}

FormulaScanner& GetFormulaScanner() { return FormulaEngineContext().Scanner(); }

void SetFormulaScannerInput(const char* text, KVFormulaCompileEnv* compiler) {
  GetFormulaScanner().SetInput(text, compiler);
}

int32_t FormulaLex() { return GetFormulaScanner().Lex(); }

void ResetFormulaScanner() { GetFormulaScanner().Reset(); }
