#include "script/compiler/script_scanner.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/text_encoding.h"
#include "script/compiler/compile_context.h"
#include "script/instruction.h"
#include "script/values/number_format.h"
#include "script/program.h"
#include "script/script_error.h"
#include "script/compiler/source_module.h"
#include "script/values/variant.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n' || c == '|'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return IsLetter(c) || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A keyword: words of letters and literal characters; a blank stands for one or more blanks.
struct Keyword {
  const char* pattern;
  int token;
  uint8_t type = 0;    // the value's type byte (type words, literals)
  int32_t value = 0;   // literal value
  int consumed = -1;   // characters consumed when the match is longer (trailing context)
};

const Keyword kKeywords[] = {
    {"AS", TK_AS}, {"BYREF", TK_BYREF}, {"BYVAL", TK_BYVAL}, {"BEEP", TK_BEEP}, {"CALL", TK_CALL},
    {"CHDIR", TK_CHDIR}, {"CHDRIVE", TK_CHDRIVE}, {"CLOSE", TK_CLOSE}, {"FLUSH", TK_FLUSH},
    {"CONST", TK_CONST}, {"DECLARE", TK_DECLARE}, {"ALIAS", TK_ALIAS}, {"LIB", TK_LIB}, {"DIM", TK_DIM},
    {"DO", TK_DO}, {"LOOP", TK_LOOP}, {"END", TK_END}, {"ERASE", TK_ERASE}, {"ERROR", TK_ERROR},
    {"EVENT", TK_EVENT}, {"FILECOPY", TK_FILECOPY}, {"FOR", TK_FOR}, {"FUNCTION", TK_FUNCTION},
    {"GET", TK_GET}, {"GOTO", TK_GOTO}, {"GOSUB", TK_GOSUB}, {"IF", TK_IF}, {"THEN", TK_THEN},
    {"ELSE", TK_ELSE}, {"ENUM", TK_ENUM}, {"INPUT", TK_INPUT}, {"KILL", TK_KILL}, {"LET", TK_LET},
    {"LSET", TK_LSET}, {"MKDIR", TK_MKDIR}, {"NAME", TK_NAME}, {"NEXT", TK_NEXT}, {"NEW", TK_NEW},
    {"ON", TK_ON}, {"OPEN", TK_OPEN}, {"PRINT", TK_PRINT}, {"PRESERVE", TK_PRESERVE}, {"REDIM", TK_REDIM},
    {"PUT", TK_PUT}, {"RANDOMIZE", TK_RANDOMIZE}, {"UNTIL", TK_UNTIL}, {"RESET", TK_RESET},
    {"RESUME", TK_RESUME}, {"RETURN", TK_RETURN}, {"RMDIR", TK_RMDIR}, {"RSET", TK_RSET}, {"SEEK", TK_SEEK},
    {"CASE", TK_CASE}, {"SET", TK_SET}, {"SETATTR", TK_SETATTR}, {"STATIC", TK_STATIC}, {"STEP", TK_STEP},
    {"STOP", TK_STOP}, {"SUB", TK_SUB}, {"SUBROUTINE", TK_SUB}, {"SPC", TK_SPC}, {"TAB", TK_TAB},
    {"TO", TK_TO}, {"WHILE", TK_WHILE}, {"WEND", TK_WEND}, {"WAIT", TK_WAIT}, {"PAUSE", TK_PAUSE},
    {"TRACE", TK_TRACE}, {"SHARED", TK_SHARED}, {"NOT", TK_NOT}, {"ADDRESSOF", TK_ADDRESSOF},
    {"AND", TK_AND}, {"OR", TK_OR}, {"XOR", TK_XOR}, {"EQV", TK_EQV}, {"IMP", TK_IMP}, {"IS", TK_IS},
    {"LIKE", TK_LIKE}, {"MOD", TK_MOD}, {"EMPTY", TK_EMPTY}, {"NOTHING", TK_NOTHING}, {"NULL", TK_NULL},
    {"AS #", TK_AS_HASH}, {"DO WHILE", TK_DO_WHILE}, {"DO UNTIL", TK_DO_UNTIL}, {"EXIT DO", TK_EXIT_DO},
    {"EXIT FOR", TK_EXIT_FOR}, {"EXIT FUNCTION", TK_EXIT_FUNCTION}, {"EXIT SUB", TK_EXIT_SUB},
    {"END FUNCTION", TK_END_FUNCTION}, {"END-FUNCTION", TK_END_FUNCTION}, {"END ENUM", TK_END_ENUM},
    {"END SELECT", TK_END_SELECT}, {"END SUB", TK_END_SUB}, {"GET #", TK_GET_HASH},
    {"INPUT #", TK_INPUT_HASH}, {"LINE INPUT", TK_LINE_INPUT}, {"LINE INPUT #", TK_LINE_INPUT_HASH},
    {"ON ERROR GOTO 0", TK_ON_ERROR_GOTO_0}, {"ON ERROR RESUME NEXT", TK_ON_ERROR_RESUME_NEXT},
    {"PRINT #", TK_PRINT_HASH}, {"PUT #", TK_PUT_HASH}, {"RESUME NEXT", TK_RESUME_NEXT},
    {"SEEK #", TK_SEEK_HASH}, {"SELECT CASE", TK_SELECT_CASE}, {"CASE ELSE", TK_CASE_ELSE},
    {"WIDTH #", TK_WIDTH_HASH}, {"WRITE #", TK_WRITE_HASH}, {"FOR APPEND", TK_FOR_APPEND},
    {"FOR BINARY", TK_FOR_BINARY}, {"FOR INPUT", TK_FOR_INPUT}, {"FOR OUTPUT", TK_FOR_OUTPUT},
    {"FOR RANDOM", TK_FOR_RANDOM}, {"ACCESS READ", TK_ACCESS_READ}, {"ACCESS WRITE", TK_ACCESS_WRITE},
    {"ACCESS READ WRITE", TK_ACCESS_READ_WRITE}, {"LOCK READ", TK_LOCK_READ}, {"LOCK WRITE", TK_LOCK_WRITE},
    {"LOCK READ WRITE", TK_LOCK_READ_WRITE},
    {"ELSIF", TK_ELSEIF}, {"ELSEIF", TK_ELSEIF}, {"ENDIF", TK_END_IF}, {"END IF", TK_END_IF},
    {"END-IF", TK_END_IF}, {"FI", TK_END_IF}, {"END WHILE", TK_WEND}, {"END-WHILE", TK_WEND},
    {"?", TK_PRINT}, {"!", TK_NOT}, {"^", TK_POWER}, {"**", TK_POWER}, {"<>", TK_NE}, {"<=", TK_LE},
    {">=", TK_GE}, {"=", TK_EQ}, {"<", TK_LT}, {">", TK_GT}, {"&", TK_AMPERSAND}, {"/", TK_SLASH},
    {"\\", TK_BACKSLASH}, {"#INCLUDE", TK_INCLUDE}, {"LEN=", TK_LEN_EQ}, {"DATE=", TK_DATE_EQ},
    {"TIME=", TK_TIME_EQ}, {"TAB(", TK_TAB_PAREN}, {"INPUT(", TK_IDENTIFIER, 0, 0, 5},
    {"SEEK(", TK_IDENTIFIER, 0, 0, 4},
    {"BYTE", TK_BYTE, 1}, {"BOOLEAN", TK_BOOLEAN, 2}, {"INTEGER", TK_INTEGER, 3}, {"LONG", TK_LONG, 4},
    {"SINGLE", TK_SINGLE, 5}, {"DOUBLE", TK_DOUBLE, 6}, {"VARIANT", TK_VARIANT, 0}, {"ANY", TK_ANY, 10},
    {"OBJECT", TK_OBJECT, 11}, {"AS STRING", TK_AS_STRING, 8}, {"AS DATE", TK_AS_DATE, 7},
    {"TRUE", TK_BOOLEAN_LITERAL, 2, 1}, {"FALSE", TK_BOOLEAN_LITERAL, 2, 0},
    {"KVBNORMAL", TK_LONG_LITERAL, 4, 0}, {"KVBREADONLY", TK_LONG_LITERAL, 4, 1},
    {"KVBHIDDEN", TK_LONG_LITERAL, 4, 2}, {"KVBSYSTEM", TK_LONG_LITERAL, 4, 4},
    {"KVBVOLUME", TK_LONG_LITERAL, 4, 8}, {"KVBDIRECTORY", TK_LONG_LITERAL, 4, 16},
    {"KVBARCHIVE", TK_LONG_LITERAL, 4, 32}, {"KVBALIAS", TK_LONG_LITERAL, 4, 64},
};

// The few words the file-list state after CLOSE and FLUSH still knows.
const Keyword kFileListKeywords[] = {
    {"#", TK_HASH}, {",", TK_COMMA}, {"&", TK_AMPERSAND}, {"/", TK_SLASH}, {"\\", TK_BACKSLASH},
    {"^", TK_POWER}, {"**", TK_POWER}, {"NOT", TK_NOT}, {"ADDRESSOF", TK_ADDRESSOF}, {"AND", TK_AND},
    {"OR", TK_OR}, {"XOR", TK_XOR}, {"EQV", TK_EQV}, {"IMP", TK_IMP}, {"IS", TK_IS}, {"LIKE", TK_LIKE},
    {"MOD", TK_MOD}, {"EMPTY", TK_EMPTY}, {"NOTHING", TK_NOTHING}, {"NULL", TK_NULL},
    {"TRUE", TK_BOOLEAN_LITERAL, 2, 1}, {"FALSE", TK_BOOLEAN_LITERAL, 2, 0},
};

// Keywords grouped by their first character (upper-cased).
class KeywordIndex {
 public:
  template <size_t N>
  explicit KeywordIndex(const Keyword (&table)[N]) {
    for (const Keyword& keyword : table) {
      m_byFirst[static_cast<unsigned char>(Upper(keyword.pattern[0]))].push_back(&keyword);
    }
  }
  const std::vector<const Keyword*>& Starting(char c) const {
    return m_byFirst[static_cast<unsigned char>(Upper(c))];
  }

 private:
  std::array<std::vector<const Keyword*>, 256> m_byFirst;
};

const KeywordIndex& Keywords() {
  static const KeywordIndex index(kKeywords);
  return index;
}

const KeywordIndex& FileListKeywords() {
  static const KeywordIndex index(kFileListKeywords);
  return index;
}

// The length the pattern matches at `pos`, 0 when it does not.
size_t MatchPattern(std::string_view text, size_t pos, const char* pattern) {
  const size_t start = pos;
  for (const char* p = pattern; *p != '\0'; ++p) {
    if (*p == ' ') {
      if (pos >= text.size() || !IsBlank(text[pos])) return 0;
      while (pos < text.size() && IsBlank(text[pos])) ++pos;
    } else {
      if (pos >= text.size() || Upper(text[pos]) != *p) return 0;
      ++pos;
    }
  }
  return pos - start;
}

// The longest keyword at `pos` (the earlier one of equal length).
const Keyword* MatchKeyword(const KeywordIndex& index, std::string_view text, size_t pos, size_t& length) {
  const Keyword* best = nullptr;
  length = 0;
  for (const Keyword* keyword : index.Starting(text[pos])) {
    const size_t n = MatchPattern(text, pos, keyword->pattern);
    if (n > length) {
      length = n;
      best = keyword;
    }
  }
  return best;
}

size_t NameLength(std::string_view text, size_t pos, bool dollar) {
  if (pos >= text.size() || !IsNameStart(text[pos])) return 0;
  size_t end = pos + 1;
  while (end < text.size() && IsNameChar(text[end])) ++end;
  if (dollar && end < text.size() && text[end] == '$') ++end;
  return end - pos;
}

size_t DigitsLength(std::string_view text, size_t pos) {
  size_t end = pos;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - pos;
}

// Digits with a point, a point with digits, or digits (optionally with a point and digits) and
// an exponent.
size_t FloatLength(std::string_view text, size_t pos) {
  const size_t digits = DigitsLength(text, pos);
  size_t end = pos + digits;
  size_t best = 0;
  if (end < text.size() && text[end] == '.') {
    const size_t fraction = DigitsLength(text, end + 1);
    if (digits > 0 || fraction > 0) best = end + 1 + fraction - pos;
    if (fraction > 0) end += 1 + fraction;
  }
  if (digits > 0 && end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    size_t e = end + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    const size_t exponent = DigitsLength(text, e);
    if (exponent > 0) best = std::max(best, e + exponent - pos);
  }
  return best;
}

size_t RadixLength(std::string_view text, size_t pos, int& base) {
  if (pos + 2 >= text.size() || text[pos] != '&') return 0;
  const char kind = Upper(text[pos + 1]);
  base = kind == 'H' ? 16 : kind == 'O' ? 8 : kind == 'B' ? 2 : 0;
  if (base == 0) return 0;
  size_t end = pos + 2;
  auto valid = [base](char c) {
    if (base == 16) return IsDigit(c) || (Upper(c) >= 'A' && Upper(c) <= 'F');
    if (base == 8) return c >= '0' && c <= '7';
    return c == '0' || c == '1';
  };
  while (end < text.size() && valid(text[end])) ++end;
  return end > pos + 2 ? end - pos : 0;
}

// "#...#": no '#', '^' or line end inside; a '#' after an odd number of backslashes is text.
size_t DateLiteralLength(std::string_view text, size_t pos) {
  if (text[pos] != '#') return 0;
  size_t end = pos + 1;
  size_t backslashes = 0;
  while (end < text.size()) {
    const char c = text[end];
    if (c == '#') {
      if (end > pos + 1 && backslashes % 2 == 0) return end + 1 - pos;
      if (end == pos + 1) return 0;
    } else if (c == '^' || c == '\r' || c == '\n') {
      return 0;
    }
    backslashes = c == '\\' ? backslashes + 1 : 0;
    ++end;
  }
  return 0;
}

size_t BlanksLength(std::string_view text, size_t pos) {
  size_t end = pos;
  while (end < text.size() && IsBlank(text[end])) ++end;
  return end - pos;
}

enum class Rule {
  kDirective = 1, kComment, kLabel, kBlanks, kLineEnd, kDot, kPunctuation, kKeyword, kSingle,
  kInteger, kRadix, kFloat, kName, kDate, kString, kOther,
};

struct Candidate {
  Rule rule = Rule::kOther;
  size_t length = 0;
};

void Offer(Candidate& best, Rule rule, size_t length) {
  if (length > best.length || (length == best.length && length > 0 && rule < best.rule)) {
    best.rule = rule;
    best.length = length;
  }
}

class Scanner {
 public:
  explicit Scanner(ScannerState& state) : m_s(state), m_c(GetScriptCompileContext()) {}

  int Next(ScriptTokenValue& value) {
    for (;;) {
      if (m_s.input == nullptr) return TK_END_OF_INPUT;
      const std::string_view text = m_s.input->data;
      size_t& pos = m_s.input->position;
      if (pos >= text.size()) {
        m_s.tokenText.clear();
        const int token = EndOfModule(value);
        if (token >= 0) return token;
        continue;
      }
      int token = -1;
      const size_t start = pos;
      switch (m_s.state) {
        case ScanState::kComment: SkipComment(text, pos); continue;
        case ScanState::kMemberName: token = MemberName(text, pos, value); break;
        case ScanState::kCondition: token = Condition(text, pos, value); break;
        case ScanState::kSkip: token = Skip(text, pos, value); break;
        case ScanState::kFileList: token = FileList(text, pos, value); break;
        default: token = Initial(text, pos, value); break;
      }
      if (token >= 0) {
        if (m_s.input != nullptr && m_s.input->data.data() == text.data()) {
          m_s.tokenText.assign(text.substr(start, std::min(pos, text.size()) - start));
        } else {
          m_s.tokenText.clear();
        }
        // An unclosed string ends its module: a later statement's errors are not its own.
        if (token != TK_EOL) m_s.unclosedString.clear();
        return token;
      }
    }
  }

 private:
  int EndOfModule(ScriptTokenValue& value) {
    if (m_s.state == ScanState::kMemberName) return TK_END_OF_INPUT;
    m_s.state = ScanState::kInitial;
    CBSrcModule* module = m_c.currentModule;
    if (module == nullptr || module->includingModule == nullptr) {
      if (module != nullptr) module->savedLine = m_c.currentLine;
      m_s.input = nullptr;
      return TK_END_OF_SOURCE;
    }
    RestartScanner(EndInclude());
    return EndOfLine(-1, value);  // the parser counts no line for it
  }

  // A separator token; its value is the number of lines it ends.
  static int EndOfLine(int32_t lines, ScriptTokenValue& value) {
    value = ScriptTokenValue();
    value.type = kVtLong;
    value.payload.longValue = lines;
    return TK_EOL;
  }

  void SkipComment(std::string_view text, size_t& pos) {
    while (pos < text.size() && !IsLineEnd(text[pos])) ++pos;
    if (pos < text.size()) m_s.state = ScanState::kInitial;
  }

  int LineEnds(std::string_view text, size_t& pos, ScriptTokenValue& value) {
    const size_t start = pos;
    while (pos < text.size() && IsLineEnd(text[pos])) ++pos;
    const int32_t count = CountLineEnds(text.substr(start, pos - start));
    m_s.beginningOfLine = count > 0;
    return EndOfLine(count, value);
  }

  int Colon(size_t& pos, ScriptTokenValue& value) {
    ++pos;
    m_s.beginningOfLine = false;
    return EndOfLine(0, value);
  }

  int Initial(std::string_view text, size_t& pos, ScriptTokenValue& value) {
    const char c = text[pos];
    const bool bol = m_s.beginningOfLine;
    Candidate best;
    if (c == '#') {
      Offer(best, Rule::kDirective, std::max({MatchPattern(text, pos, "#IF"), MatchPattern(text, pos, "#ELSE"),
                                             MatchPattern(text, pos, "#ENDIF")}));
      Offer(best, Rule::kPunctuation, 1);
      Offer(best, Rule::kDate, DateLiteralLength(text, pos));
    }
    if (c == '\'') Offer(best, Rule::kComment, 1);
    if (c == '/' && pos + 1 < text.size() && text[pos + 1] == '/') Offer(best, Rule::kComment, 2);
    if (Upper(c) == 'R') Offer(best, Rule::kComment, MatchPattern(text, pos, "REM"));
    size_t midLength = 0;
    if (bol) {
      const size_t blanks = BlanksLength(text, pos);
      const size_t digits = DigitsLength(text, pos + blanks);
      if (digits > 0) {
        Offer(best, Rule::kLabel, blanks + digits);
      } else {
        const size_t name = NameLength(text, pos + blanks, false);
        if (name > 0 && pos + blanks + name < text.size() && text[pos + blanks + name] == ':') {
          Offer(best, Rule::kLabel, blanks + name + 1);
        }
      }
      // MID at a line start begins the Mid statement, unless it starts a longer name.
      if (const size_t mid = MatchPattern(text, pos + blanks, "MID")) {
        const size_t after = pos + blanks + mid;
        if (after >= text.size() || (!IsNameChar(text[after]) && text[after] != '$')) midLength = blanks + mid;
      }
    }
    if (IsBlank(c)) Offer(best, Rule::kBlanks, BlanksLength(text, pos));
    if (IsLineEnd(c)) return LineEnds(text, pos, value);
    if (c == ':') Offer(best, Rule::kLineEnd, 1);
    if (c == '.') {
      const size_t blanks = BlanksLength(text, pos + 1);
      if (pos + 1 + blanks < text.size() && IsNameStart(text[pos + 1 + blanks])) {
        Offer(best, Rule::kDot, blanks + 2);
      }
      Offer(best, Rule::kSingle, 1);
    }
    if (c == ',' || c == ';') Offer(best, Rule::kPunctuation, 1);
    size_t keywordLength = 0;
    const Keyword* keyword = MatchKeyword(Keywords(), text, pos, keywordLength);
    const bool midAtLineStart = midLength > keywordLength;
    Offer(best, Rule::kKeyword, std::max(midLength, keywordLength));
    if (c == '(' || c == ')' || c == '*' || c == '+' || c == '-') Offer(best, Rule::kSingle, 1);
    if (IsDigit(c)) Offer(best, Rule::kInteger, DigitsLength(text, pos));
    int base = 0;
    if (c == '&') Offer(best, Rule::kRadix, RadixLength(text, pos, base));
    if (IsDigit(c) || c == '.') Offer(best, Rule::kFloat, FloatLength(text, pos));
    if (IsNameStart(c)) Offer(best, Rule::kName, NameLength(text, pos, true));
    if (c == '"') Offer(best, Rule::kString, 1);
    Offer(best, Rule::kOther, 1);

    const size_t start = pos;
    const size_t length = best.length;
    m_s.beginningOfLine = false;
    switch (best.rule) {
      case Rule::kDirective:
        pos += length;
        if (Upper(text[start + 1]) == 'I') {
          m_s.state = ScanState::kCondition;
        } else if (length == 5) {
          m_s.state = ScanState::kSkip;
        }
        return -1;
      case Rule::kComment:
        pos += length;
        m_s.state = ScanState::kComment;
        return -1;
      case Rule::kLabel: {
        const size_t blanks = BlanksLength(text, start);
        std::string_view label = text.substr(start + blanks, length - blanks);
        if (!label.empty() && label.back() == ':') label.remove_suffix(1);
        pos += length;
        DefineLineLabel(label);
        return -1;
      }
      case Rule::kBlanks:
        pos += length;
        return -1;
      case Rule::kLineEnd:
        return Colon(pos, value);
      case Rule::kDot:
        ++pos;
        m_s.state = ScanState::kMemberName;
        value = ScriptTokenValue();
        return TK_DOT;
      case Rule::kPunctuation:
        pos += 1;
        value = ScriptTokenValue();
        return c == '#' ? TK_HASH : c == ',' ? TK_COMMA : TK_SEMICOLON;
      case Rule::kKeyword:
        if (midAtLineStart) {
          pos += length;
          value = ScriptTokenValue();
          return TK_MID;
        }
        return KeywordToken(*keyword, keywordLength, text, pos, value);
      case Rule::kSingle:
        pos += 1;
        value = ScriptTokenValue();
        return static_cast<unsigned char>(c);
      case Rule::kInteger:
        return IntegerToken(text.substr(start, length), pos, value);
      case Rule::kRadix:
        return RadixToken(text.substr(start, length), base, pos, value);
      case Rule::kFloat:
        return FloatToken(text.substr(start, length), pos, value);
      case Rule::kName:
        pos += length;
        return NameToken(text.substr(start, length), value);
      case Rule::kDate:
        pos += length;
        return TextToken(text.substr(start + 1, length - 2), TK_DATE_LITERAL, value);
      case Rule::kString:
        return StringToken(text, pos, value);
      default:
        pos += 1;
        value = ScriptTokenValue();
        return (c > ' ' && c < 0x7F) ? static_cast<unsigned char>(c) : ' ';
    }
  }

  int KeywordToken(const Keyword& keyword, size_t length, std::string_view text, size_t& pos,
                   ScriptTokenValue& value) {
    const size_t start = pos;
    value = ScriptTokenValue();
    if (keyword.consumed >= 0) {
      pos += static_cast<size_t>(keyword.consumed);
      value.type = kVtText;
      value.payload.index = m_c.namePool.Append(text.data() + start, static_cast<size_t>(keyword.consumed));
      return TK_IDENTIFIER;
    }
    pos += length;
    value.type = keyword.type;
    if (keyword.token == TK_BOOLEAN_LITERAL) {
      value.payload.boolean = static_cast<int16_t>(keyword.value);
    } else if (keyword.token == TK_LONG_LITERAL) {
      value.payload.longValue = keyword.value;
    }
    if (keyword.token == TK_CLOSE || keyword.token == TK_FLUSH) m_s.state = ScanState::kFileList;
    return keyword.token;
  }

  int IntegerToken(std::string_view digits, size_t& pos, ScriptTokenValue& value) {
    pos += digits.size();
    value = ScriptTokenValue();
    int64_t n = 0;
    bool overflow = false;
    for (char d : digits) {
      n = n * 10 + (d - '0');
      if (n > INT32_MAX) {
        overflow = true;
        break;
      }
    }
    if (overflow) {
      value.type = kVtDouble;
      value.payload.doubleValue = ParseScriptDouble8(digits);
      return TK_DOUBLE_LITERAL;
    }
    value.type = kVtLong;
    value.payload.longValue = static_cast<int32_t>(n);
    return TK_LONG_LITERAL;
  }

  int FloatToken(std::string_view literal, size_t& pos, ScriptTokenValue& value) {
    pos += literal.size();
    value = ScriptTokenValue();
    value.type = kVtDouble;
    value.payload.doubleValue = ParseScriptDouble8(literal);
    return TK_DOUBLE_LITERAL;
  }

  int RadixToken(std::string_view literal, int base, size_t& pos, ScriptTokenValue& value) {
    pos += literal.size();
    // At most the digits of 32 bits are used: 8 hexadecimal, 11 octal, 32 binary.
    const size_t limit = base == 16 ? 8 : base == 8 ? 11 : 32;
    std::string_view digits = literal.substr(2);
    if (digits.size() > limit) digits = digits.substr(0, limit);
    uint64_t n = 0;
    for (char d : digits) {
      const int digit = IsDigit(d) ? d - '0' : Upper(d) - 'A' + 10;
      n = n * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    if (n > 0xFFFFFFFFULL) n = 0xFFFFFFFFULL;
    value = ScriptTokenValue();
    value.type = kVtLong;
    value.payload.longValue = static_cast<int32_t>(static_cast<uint32_t>(n));
    return TK_LONG_LITERAL;
  }

  int NameToken(std::string_view name, ScriptTokenValue& value) {
    if (m_c.program != nullptr) return m_c.program->ConstantToToken(name, value);
    value = ScriptTokenValue();
    value.type = kVtText;
    value.payload.index = m_c.namePool.Append(name.data(), name.size());
    return TK_IDENTIFIER;
  }

  int TextToken(std::string_view utf8, int token, ScriptTokenValue& value) {
    value = ScriptTokenValue();
    value.type = kVtText;
    value.payload.index = m_c.textPool.Append(kvplatform::Utf8ToUtf16String(utf8));
    return token;
  }

  int StringToken(std::string_view text, size_t& pos, ScriptTokenValue& value) {
    size_t end = pos + 1;
    for (;;) {
      if (end >= text.size()) {
        m_s.unclosedString.assign(text.substr(pos, std::min<size_t>(text.size() - pos, 64)));
        pos = text.size();  // unterminated at the end of the module: dropped
        return -1;
      }
      if (text[end] == '"') {
        if (end + 1 < text.size() && text[end + 1] == '"') {
          end += 2;
          continue;
        }
        break;
      }
      ++end;
    }
    std::string body(text.substr(pos + 1, end - pos - 1));
    pos = end + 1;
    return TextToken(UnquoteStringLiteral(body), TK_STRING_LITERAL, value);
  }

  int MemberName(std::string_view text, size_t& pos, ScriptTokenValue& value) {
    pos += BlanksLength(text, pos);
    if (pos >= text.size()) return -1;
    size_t end = pos;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    m_s.state = ScanState::kInitial;
    if (end == pos) return -1;
    value = ScriptTokenValue();
    value.type = kVtText;
    value.payload.index = m_c.namePool.Append(text.data() + pos, end - pos);
    pos = end;
    return TK_IDENTIFIER;
  }

  int Condition(std::string_view text, size_t& pos, ScriptTokenValue& value) {
    if (IsLineEnd(text[pos])) return LineEnds(text, pos, value);
    if (size_t n = MatchPattern(text, pos, "TARGET_WIN32")) {
      pos += n;
      m_s.state = ScanState::kInitial;
    } else if (size_t m = MatchPattern(text, pos, "TARGET_MACOS")) {
      pos += m;
      m_s.state = ScanState::kSkip;
    } else if (size_t e = MatchPattern(text, pos, "#ENDIF")) {
      pos += e;
      m_s.state = ScanState::kInitial;
    } else {
      ++pos;
    }
    m_s.beginningOfLine = false;
    return -1;
  }

  int Skip(std::string_view text, size_t& pos, ScriptTokenValue& value) {
    if (IsLineEnd(text[pos])) return LineEnds(text, pos, value);
    const size_t n = std::max(MatchPattern(text, pos, "#ELSE"), MatchPattern(text, pos, "#ENDIF"));
    if (n > 0) {
      pos += n;
      m_s.state = ScanState::kInitial;
    } else {
      ++pos;
    }
    m_s.beginningOfLine = false;
    return -1;
  }

  int FileList(std::string_view text, size_t& pos, ScriptTokenValue& value) {
    const char c = text[pos];
    if (IsLineEnd(c)) {
      m_s.state = ScanState::kInitial;
      return LineEnds(text, pos, value);
    }
    m_s.beginningOfLine = false;
    if (c == ':') {
      m_s.state = ScanState::kInitial;
      return Colon(pos, value);
    }
    if (IsBlank(c)) {
      pos += BlanksLength(text, pos);
      return -1;
    }
    Candidate best;
    if (c == '\'') Offer(best, Rule::kComment, 1);
    if (c == '/' && pos + 1 < text.size() && text[pos + 1] == '/') Offer(best, Rule::kComment, 2);
    if (Upper(c) == 'R') Offer(best, Rule::kComment, MatchPattern(text, pos, "REM"));
    size_t keywordLength = 0;
    const Keyword* keyword = MatchKeyword(FileListKeywords(), text, pos, keywordLength);
    if (keyword != nullptr) Offer(best, Rule::kKeyword, keywordLength);
    if (c == '(' || c == ')' || c == '*' || c == '+' || c == '-' || c == '.') Offer(best, Rule::kSingle, 1);
    if (IsDigit(c)) Offer(best, Rule::kInteger, DigitsLength(text, pos));
    if (IsDigit(c) || c == '.') Offer(best, Rule::kFloat, FloatLength(text, pos));
    if (IsNameStart(c)) Offer(best, Rule::kName, NameLength(text, pos, true));
    Offer(best, Rule::kOther, 1);
    const size_t start = pos;
    switch (best.rule) {
      case Rule::kComment:
        pos += best.length;
        m_s.state = ScanState::kComment;
        return -1;
      case Rule::kKeyword:
        return KeywordToken(*keyword, keywordLength, text, pos, value);
      case Rule::kInteger:
        return IntegerToken(text.substr(start, best.length), pos, value);
      case Rule::kFloat:
        return FloatToken(text.substr(start, best.length), pos, value);
      case Rule::kName:
        pos += best.length;
        return NameToken(text.substr(start, best.length), value);
      default:
        pos += 1;
        value = ScriptTokenValue();
        return (c > ' ' && c < 0x7F) ? static_cast<unsigned char>(c) : ' ';
    }
  }

  ScannerState& m_s;
  ScriptCompileContext& m_c;
};

}  // namespace

void ResetScanner(ScriptSourceStream* input) {
  ScannerState& state = GetScriptCompileContext().scanner;
  state = ScannerState();
  state.input = input;
}

void RestartScanner(ScriptSourceStream* input) {
  ScannerState& state = GetScriptCompileContext().scanner;
  state.input = input;
  state.beginningOfLine = true;
}

int ScriptLex(ScriptTokenValue& value) {
  Scanner scanner(GetScriptCompileContext().scanner);
  return scanner.Next(value);
}

std::string& UnquoteStringLiteral(std::string& text) {
  size_t to = 0;
  for (size_t from = 0; from < text.size(); ++from, ++to) {
    if (text[from] == '"' && from + 1 < text.size() && text[from + 1] == '"') ++from;
    text[to] = text[from];
  }
  text.resize(to);
  return text;
}

int32_t CountLineEnds(std::string_view run) {
  int32_t count = 0;
  for (size_t i = 0; i < run.size(); ++i) {
    const char c = run[i];
    if (c != '\r' && c != '\n') continue;
    ++count;
    if (i + 1 < run.size() && (run[i + 1] == '\r' || run[i + 1] == '\n') && run[i + 1] != c) ++i;
  }
  return count;
}

void DefineLineLabel(std::string_view text) {
  CBProgram* program = GetScriptCompileContext().program;
  if (program == nullptr) return;
  program->Emit(kOpLabel);
  program->DefineLabel(text);
}

void ReportScannerError(std::string_view text, int32_t line) {
  ScriptCompileContext& context = GetScriptCompileContext();
  GetScriptError().RaiseCompileError(1, line > 0 ? line : context.currentLine, context.currentModule, text, true);
}

void ReportParseError(std::string_view message, int32_t line) {
  if (GetScriptCompileContext().program != nullptr) ReportScannerError(message, line);
}

std::vector<ScriptKeywordFacts> ScriptKeywordTable() {
  std::vector<ScriptKeywordFacts> facts;
  for (const Keyword& keyword : kKeywords) {
    const bool literal = keyword.token == TK_BOOLEAN_LITERAL || keyword.token == TK_LONG_LITERAL;
    facts.push_back({keyword.pattern, keyword.token, literal});
  }
  return facts;
}
