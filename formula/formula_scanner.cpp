#include "formula/formula_scanner.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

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
  texts_.push_back(std::move(text));
  return static_cast<int32_t>(texts_.size() - 1);
}

const std::u16string* FormulaLiteralPool::Find(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= texts_.size()) return nullptr;
  return &texts_[index];
}

void FormulaScanner::SetInput(const char* text, CKVTableCompiler* compiler) {
  input_ = text;
  compiler_ = compiler;
  filled_ = false;
  buffer_.clear();
  pos_ = 0;
  condition_ = Condition::kInitial;
  literals_.Clear();
}

void FormulaScanner::Reset() {
  std::string().swap(buffer_);
  filled_ = false;
  pos_ = 0;
  condition_ = Condition::kInitial;
}

void FormulaScanner::FillBuffer() {
  // The whole text is read at once; the newline guarantees that the text ends with FT_END.
  size_t length = input_ != nullptr ? std::strlen(input_) : 0;
  buffer_.reserve(length + 1);
  if (length > 0) buffer_.assign(input_, length);
  buffer_.push_back('\n');
  filled_ = true;
  pos_ = 0;
}

int32_t FormulaScanner::Lex() {
  if (!filled_) FillBuffer();
  for (;;) {
    if (pos_ >= buffer_.size()) return FT_EOF;
    int32_t token;
    switch (condition_) {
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
  char c = buffer_[pos_];
  if (c == '\n') {
    ++pos_;
    return FT_END;
  }
  if (IsBlank(c)) {
    while (pos_ < buffer_.size() && IsBlank(buffer_[pos_])) ++pos_;
    return -1;
  }
  if (c == '"') {
    ++pos_;
    condition_ = Condition::kStringBody;
    return -1;
  }

  FormulaKeywordMatch keyword = MatchFormulaKeyword(buffer_.data() + pos_, buffer_.size() - pos_);
  bool isReal = false;
  size_t numberLength = MatchNumber(pos_, isReal);
  // A keyword and a number never match the same length: keywords do not start with a digit,
  // and a number that starts with "." or "," is longer than that one-character keyword.
  if (numberLength > keyword.length) {
    size_t begin = pos_;
    pos_ += numberLength;
    if (isReal) {
      SetRealValue(begin, pos_);
      return FT_REAL;
    }
    SetIntegerValue(begin, pos_);
    return FT_INTEGER;
  }
  if (keyword.length > 0) {
    pos_ += keyword.length;
    if (keyword.hasValue) value_ = keyword.value;
    if (SwitchesToPrefixNumber(keyword.token)) condition_ = Condition::kPrefixNumber;
    return keyword.token;
  }
  ++pos_;
  unsigned char byte = static_cast<unsigned char>(c);
  return (byte < 32 || byte == 127) ? 32 : byte;
}

int32_t FormulaScanner::LexPrefixNumber() {
  char c = buffer_[pos_];
  if (c == '\n') {
    ++pos_;
    condition_ = Condition::kInitial;
    return FT_END;
  }
  if (IsDigit(c)) {
    size_t begin = pos_;
    while (pos_ < buffer_.size() && IsDigit(buffer_[pos_])) ++pos_;
    SetIntegerValue(begin, pos_);
    condition_ = Condition::kInitial;
    return FT_INTEGER;
  }
  ++pos_;  // anything but a number is passed over until one comes
  return -1;
}

int32_t FormulaScanner::LexStringBody() {
  std::string literal;
  for (;;) {
    size_t stop = buffer_.find_first_of("\"\n", pos_);
    if (stop == std::string::npos || buffer_[stop] == '\n') {
      // No closing quote before the end of the text: the literal is dropped and the newline
      // ends the formula.
      pos_ = stop == std::string::npos ? buffer_.size() : stop + 1;
      condition_ = Condition::kInitial;
      return stop == std::string::npos ? FT_EOF : FT_END;
    }
    char after = stop + 1 < buffer_.size() ? buffer_[stop + 1] : '\n';
    if (after == '"') {
      // A doubled quote stands for one quote: how the text writer writes quotes in texts.
      literal.append(buffer_, pos_, stop + 1 - pos_);
      pos_ = stop + 2;
      continue;
    }
    if (after == '\n' || EndsLiteral(after)) {
      literal.append(buffer_, pos_, stop - pos_);
      pos_ = stop + 1;
      condition_ = Condition::kInitial;
      value_.intValue = literals_.Append(kvplatform::Utf8ToUtf16String(literal));
      value_.tag = FormulaTokenValue::kText;
      return FT_STRING;
    }
    // A quote followed by any other character is part of the text, and so is that character.
    literal.append(buffer_, pos_, stop + 2 - pos_);
    pos_ = stop + 2;
  }
}

size_t FormulaScanner::MatchExponent(size_t pos) const {
  if (pos >= buffer_.size() || (buffer_[pos] != 'E' && buffer_[pos] != 'e')) return 0;
  size_t end = pos + 1;
  if (end < buffer_.size() && (buffer_[end] == '+' || buffer_[end] == '-')) ++end;
  size_t digits = end;
  while (end < buffer_.size() && IsDigit(buffer_[end])) ++end;
  return end > digits ? end - pos : 0;
}

size_t FormulaScanner::MatchNumber(size_t pos, bool& isReal) const {
  size_t end = pos;
  while (end < buffer_.size() && IsDigit(buffer_[end])) ++end;
  bool leadingDigits = end > pos;
  if (end < buffer_.size() && IsDecimalSeparator(buffer_[end])) {
    size_t fraction = end + 1;
    size_t fractionEnd = fraction;
    while (fractionEnd < buffer_.size() && IsDigit(buffer_[fractionEnd])) ++fractionEnd;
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
    value = value * 10 + (buffer_[i] - '0');
    if (value > std::numeric_limits<int32_t>::max()) {
      value = 0;
      break;
    }
  }
  value_.intValue = static_cast<int32_t>(value);
  value_.tag = FormulaTokenValue::kInt;
}

void FormulaScanner::SetRealValue(size_t begin, size_t end) {
  std::string text = buffer_.substr(begin, end - begin);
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
  value_.doubleValue = value;
  value_.tag = FormulaTokenValue::kDouble;
}

FormulaScanner& GetFormulaScanner() {
  // Never destroyed: compilers release its buffer from their destructors, also at exit.
  static FormulaScanner* scanner = new FormulaScanner;
  return *scanner;
}

void SetFormulaScannerInput(const char* text, CKVTableCompiler* compiler) {
  GetFormulaScanner().SetInput(text, compiler);
}

int32_t FormulaLex() { return GetFormulaScanner().Lex(); }

void ResetFormulaScanner() { GetFormulaScanner().Reset(); }
