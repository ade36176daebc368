// The RTF reader: a token reader driven by a keyword table, a font table, a colour table and a
// character state saved per group. Everything it reads is bounded: group nesting, control-word
// length, parameters, face names, colour indexes and \bin lengths.
#include <algorithm>
#include <cctype>
#include <limits>
#include <new>
#include <stdexcept>
#include <unordered_map>

#include "model/text/rtf/text_rtf.h"
#include "platform/code_pages.h"

namespace {

// kNoKeyword also covers input that is consumed without effect, such as a malformed hex escape or
// \bin data.
enum TokenClass { kNoKeyword = 0, kGroup = 1, kTextByte = 2, kControl = 3, kEnd = 4 };

// The major number selects the handler, and the meaning of the minor number depends on it. Majors
// without a case in RouteControl have no effect outside the font and colour tables.
enum Major {
  kMajorRtf = 0,
  kMajorDefFont = 1,
  kMajorCharSet = 2,
  kMajorDestination = 3,
  kMajorFamily = 4,
  kMajorColorName = 5,
  kMajorSpecial = 6,
  kMajorCharAttr = 12,
  kMajorPicture = 13,
  kMajorFontAttr = 17,
};

// These values are positions in the destinations array of KeywordTable, so both must change
// together: stylesheet is entry 15 there.
enum Destination { kPict = 0, kInfo = 14, kStyleSheet = 15, kFontTable = 16, kColorTable = 17 };

enum Special {
  kPar = 11,
  kTab = 13,
  kOptionalDest = 23,
  kUnicodeSkip = 39,
  kUnicode = 40,
  kRightQuote = 41,
  kRightDoubleQuote = 42,
  kLeftQuote = 43,
  kLeftDoubleQuote = 44,
};

// These values are positions in the attributes array of KeywordTable. Numbers 1 to 8 also follow
// the order of the style bits from kRtfBold to kRtfHidden, which RouteCharAttr uses to compute the
// bit.
enum CharAttr {
  kPlain = 0,
  kBoldAttr = 1,
  kVisibleLast = 8,
  kFont = 9,
  kFontSize = 10,
  kUnderlineAttr = 12,
  kWordUnderlineAttr = 13,
  kNoUnderline = 16,
  kUp = 17,
  kDown = 18,
  kSuper = 19,
  kSub = 20,
  kNoSuperSub = 21,
  kForeColor = 23,
};

// Zero is a real parameter, as in \b0 or \f0, so a missing one needs a value of its own.
constexpr int32_t kNoParameter = -1000000;
// Longer words are cut but still consumed to their last letter. The table's keywords are all
// shorter, so a cut word matches none of them.
constexpr size_t kMaxWordLength = 32;

struct Keyword {
  int major;
  int minor;
};

const std::unordered_map<std::string_view, Keyword>& KeywordTable() {
  // The table is built on the first call. Its keys are views of string literals, which live as
  // long as the program.
  static const std::unordered_map<std::string_view, Keyword> table = [] {
    std::unordered_map<std::string_view, Keyword> t;
    t["rtf"] = {kMajorRtf, 0};
    t["deff"] = {kMajorDefFont, 0};
    t["ansi"] = {kMajorCharSet, 0};
    t["mac"] = {kMajorCharSet, 1};
    t["pc"] = {kMajorCharSet, 2};
    t["pca"] = {kMajorCharSet, 3};
    const char* destinations[] = {
        "pict",    "NeXTGraphic", "footnote", "header",  "headerl",  "headerr",   "headerf",
        "footer",  "footerl",     "footerr",  "footerf", "ftnsep",   "ftnsepc",   "ftncn",
        "info",    "stylesheet",  "fonttbl",  "colortbl"};
    for (int i = 0; i < 18; ++i) t[destinations[i]] = {kMajorDestination, i};
    t["annotation"] = {kMajorDestination, kColorTable};
    const char* laterDestinations[] = {"atnid",  "field",   "fldinst",  "fldrslt",  "xe",
                                       "bxe",    "ixe",     "txe",      "rxe",      "tc",
                                       "bkmkstart", "bkmkend", "title", "subject", "author",
                                       "operator", "keywords", "comment", "version", "doccomm"};
    int minor = 18;
    for (const char* name : laterDestinations) {
      t[name] = {kMajorDestination, minor};
      // The counter stays put after atnid, so atnid and field share number 18.
      if (std::string_view(name) != "atnid") ++minor;
    }
    const char* families[] = {"fnil", "froman", "fswiss", "fmodern",
                              "fscript", "fdecor", "ftech", "fbidi"};
    for (int i = 0; i < 8; ++i) t[families[i]] = {kMajorFamily, i};
    t["red"] = {kMajorColorName, 0};
    t["green"] = {kMajorColorName, 1};
    t["blue"] = {kMajorColorName, 2};
    const char* specials[] = {"chpict", "chdate", "chtime", "chpgn", "chftn", "chatn",
                              "chftnsep", "chftnsepc", "|", "~", "-", "_", "cell", "row"};
    for (int i = 0; i < 14; ++i) t[specials[i]] = {kMajorSpecial, i};
    t["par"] = {kMajorSpecial, kPar};
    // A backslash before a raw line break counts as \par. For a CR LF pair the CR gives the break
    // and NextSignificant then drops the LF, so only one results.
    t["\n"] = {kMajorSpecial, kPar};
    t["\r"] = {kMajorSpecial, kPar};
    t["sect"] = {kMajorSpecial, 14};
    t["page"] = {kMajorSpecial, 15};
    t["column"] = {kMajorSpecial, 16};
    t["line"] = {kMajorSpecial, 17};
    t["tab"] = {kMajorSpecial, kTab};
    t["*"] = {kMajorSpecial, kOptionalDest};
    t["uc"] = {kMajorSpecial, kUnicodeSkip};
    t["u"] = {kMajorSpecial, kUnicode};
    t["rquote"] = {kMajorSpecial, kRightQuote};
    t["rdblquote"] = {kMajorSpecial, kRightDoubleQuote};
    t["lquote"] = {kMajorSpecial, kLeftQuote};
    t["ldblquote"] = {kMajorSpecial, kLeftDoubleQuote};
    const char* attributes[] = {"plain", "b",   "i",    "strike", "outl",  "shad", "scaps",
                                "caps",  "v",   "f",    "fs",     "expnd", "ul",   "ulw",
                                "uld",   "uldb", "ulnone", "up",  "dn",    "super", "sub",
                                "nosupersub", "revised", "cf", "cb", "gray"};
    for (int i = 0; i < 26; ++i) t[attributes[i]] = {kMajorCharAttr, i};
    t["bin"] = {kMajorPicture, 19};
    t["fcharset"] = {kMajorFontAttr, 0};
    t["posx"] = {kMajorFontAttr, 0};
    return t;
  }();
  return table;
}

struct Token {
  // A token returned untouched therefore means the end of the input.
  int cls = kEnd;
  int major = 0;
  int minor = 0;
  int32_t parameter = kNoParameter;
  // For a control word this keeps the sign and digits, which RouteCharAttr needs to see a trailing
  // 0.
  std::string text;
};

// Thrown when the document goes beyond what the reader accepts.
struct RtfRefused : std::runtime_error {
  // Being a std::exception, it ends in the same handler in Read as an allocation failure.
  RtfRefused() : std::runtime_error("rtf refused") {}
};

// The -1 that GetByte returns at the end of the input also gives -1.
int HexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Turns bytes into tokens and tokens into text in one forward pass. Run hands the tokens to Route,
// which changes the group stack, the character state or the output, while the table readers and
// SkipLevels pull further tokens themselves until their group ends. Text and runs grow only in
// AppendUnit, so the run counts add up to the text's length. The converter and the input bytes
// must outlive the reader, which holds a reference and a view.
class KVRtfConverter::Reader {
 public:
  Reader(KVRtfConverter& converter, std::string_view bytes)
      : m_out(converter), m_bytes(bytes) {}

  void Run() {
    for (Token token = NextSignificant(); token.cls != kEnd; token = NextSignificant()) {
      Route(token);
    }
  }

 private:
  int GetByte() {
    if (m_pushedBack >= 0) {
      int c = m_pushedBack;
      m_pushedBack = -1;
      return c;
    }
    if (m_position >= m_bytes.size()) return -1;
    // The cast keeps bytes above 127 positive, so that none is taken for the -1 of the end.
    return static_cast<uint8_t>(m_bytes[m_position++]);
  }

  Token NextToken() {
    Token token;
    int c = GetByte();
    if (c < 0) return token;
    if (c == '\t') return Control(kMajorSpecial, kTab, "tab");
    if (c == '{' || c == '}') {
      token.cls = kGroup;
      token.minor = c == '{' ? 0 : 1;
      return token;
    }
    if (c != '\\') return TextByte(c);
    c = GetByte();
    if (c < 0) return token;
    if (std::isalpha(c)) return ControlWord(c);
    if (c == '\'') {
      // \'e9 gives 14 * 16 + 9 = 233. Both digits are consumed even when one is invalid, and the
      // escape then yields no text.
      int high = HexValue(GetByte());
      int low = HexValue(GetByte());
      if (high < 0 || low < 0) return NoKeyword();
      return TextByte(high * 16 + low);
    }
    // Escaped braces and backslashes become text here and so never reach the group handling.
    if (c == ':' || c == '{' || c == '}' || c == '\\') return TextByte(c);
    return Lookup(std::string(1, static_cast<char>(c)), kNoParameter);
  }

  Token ControlWord(int c) {
    std::string word;
    while (c >= 0 && std::isalpha(c)) {
      if (word.size() < kMaxWordLength) word.push_back(static_cast<char>(c));
      c = GetByte();
    }
    std::string suffix;
    bool negative = false;
    if (c == '-') {
      negative = true;
      suffix.push_back('-');
      c = GetByte();
    }
    int64_t value = 0;
    bool digits = false;
    while (c >= '0' && c <= '9') {
      digits = true;
      if (suffix.size() < 12) suffix.push_back(static_cast<char>(c));
      // The value stops at the largest int32_t, so a long row of digits cannot overflow, and its
      // negative still fits.
      value = std::min<int64_t>(value * 10 + (c - '0'), std::numeric_limits<int32_t>::max());
      c = GetByte();
    }
    // One space after a control word belongs to the word and is swallowed. Any other byte starts
    // the next token and is put back.
    if (c >= 0 && c != ' ') m_pushedBack = c;
    int32_t parameter = digits ? static_cast<int32_t>(negative ? -value : value) : kNoParameter;
    if (word == "bin") {
      // Binary data: its bytes are skipped, never read as text.
      if (digits && parameter > 0) {
        // The skip is cut to what remains: \bin100 with 40 bytes left moves to the end.
        size_t skip = std::min<size_t>(static_cast<size_t>(parameter), m_bytes.size() - m_position);
        m_position += skip;
      }
      return NoKeyword();
    }
    return Lookup(word + suffix, parameter, word.size());
  }

  Token Lookup(std::string text, int32_t parameter, size_t wordLength = std::string::npos) {
    const auto& table = KeywordTable();
    // Only the letters are looked up, so fs24 finds fs. Symbols pass no length and are matched
    // whole.
    auto it = table.find(std::string_view(text).substr(0, wordLength));
    Token token;
    token.cls = it == table.end() ? kNoKeyword : kControl;
    if (it != table.end()) {
      token.major = it->second.major;
      token.minor = it->second.minor;
    }
    token.parameter = parameter;
    token.text = std::move(text);
    return token;
  }

  static Token Control(int major, int minor, const char* text) {
    Token token;
    token.cls = kControl;
    token.major = major;
    token.minor = minor;
    token.text = text;
    return token;
  }

  static Token NoKeyword() {
    Token token;
    token.cls = kNoKeyword;
    return token;
  }

  static Token TextByte(int byte) {
    Token token;
    token.cls = kTextByte;
    token.minor = byte;
    return token;
  }

  Token NextSignificant() {
    Token token = NextToken();
    while (token.cls == kTextByte && (token.minor == 10 || token.minor == 13)) token = NextToken();
    return token;
  }

  static bool IsOpen(const Token& t) { return t.cls == kGroup && t.minor == 0; }
  static bool IsClose(const Token& t) { return t.cls == kGroup && t.minor == 1; }
  static bool IsControl(const Token& t, int major) { return t.cls == kControl && t.major == major; }

  // A token without a keyword matches no branch, so an unknown control word vanishes while the
  // text after it is still read.
  void Route(const Token& token) {
    if (IsOpen(token)) {
      OpenGroup();
    } else if (IsClose(token)) {
      CloseGroup();
    } else if (token.cls == kTextByte) {
      EmitByte(token.minor);
    } else if (token.cls == kControl) {
      RouteControl(token);
    }
  }

  void OpenGroup() {
    // The 513th open group throws. Groups inside skipped parts are only counted by SkipLevels and
    // never reach this stack.
    if (static_cast<int32_t>(m_saved.size()) >= kMaxGroupDepth) throw RtfRefused();
    // The slot starts empty and is filled by RouteCharAttr at the group's first attribute change,
    // so a group that changes none has nothing to restore.
    m_saved.emplace_back();
  }

  void CloseGroup() {
    if (m_saved.empty()) return;  // an unbalanced brace closes nothing
    std::optional<KVRtfRun> saved = std::move(m_saved.back());
    m_saved.pop_back();
    // The state goes back only if the format differs, and the next character then opens a new run.
    if (saved && !saved->SameFormat(m_state)) {
      m_state = *saved;
      m_newRun = true;
    }
  }

  void RouteControl(const Token& token) {
    switch (token.major) {
      case kMajorDefFont:
        if (token.parameter != kNoParameter) {
          m_state.font = token.parameter;
          m_state.flags |= KVRtfRun::kHasFont;
        }
        break;
      case kMajorDestination:
        // These groups are dropped whole. Destinations without a branch here, such as fldrslt, do
        // nothing, so the text in their groups is read as ordinary text.
        if (token.minor == kPict || token.minor == kInfo || token.minor == kStyleSheet) {
          SkipLevels(1);
        } else if (token.minor == kFontTable) {
          ReadFontTable();
        } else if (token.minor == kColorTable) {
          ReadColorTable();
        }
        break;
      case kMajorSpecial: RouteSpecial(token); break;
      case kMajorCharAttr: RouteCharAttr(token); break;
      default: break;
    }
  }

  void RouteSpecial(const Token& token) {
    switch (token.minor) {
      // The mark \* introduces a destination that readers may ignore; here its whole group is
      // skipped, whatever keyword follows.
      case kOptionalDest: SkipLevels(1); break;
      case kPar: AppendUnit(u'\n'); break;
      case kTab: AppendUnit(u'\t'); break;
      case kUnicodeSkip:
        if (token.parameter != kNoParameter) m_skipCount = std::clamp(token.parameter, 0, 16);
        break;
      case kUnicode:
        if (token.parameter != kNoParameter) {
          AppendUnit(static_cast<char16_t>(static_cast<uint32_t>(token.parameter) & 0xFFFFu));
          m_skipRemaining = m_skipCount;
        }
        break;
      case kRightQuote: EmitConverted(0x92); break;
      case kRightDoubleQuote: EmitConverted(0x94); break;
      case kLeftQuote: EmitConverted(0x91); break;
      case kLeftDoubleQuote: EmitConverted(0x93); break;
      default: break;
    }
  }

  void RouteCharAttr(const Token& token) {
    const int minor = token.minor;
    // These are expnd, uld, uldb, revised, cb and gray. Returning before the state is touched
    // keeps them from splitting a run.
    const bool ignored = minor == 11 || minor == 14 || minor == 15 || minor == 22 || minor == 24 ||
                         minor == 25;
    if (ignored) return;
    // Only the first change in a group saves the state; a later one must not overwrite it. In {\b
    // x\i y} the slot is filled at \b, so the closing brace undoes both.
    if (!m_saved.empty() && !m_saved.back()) m_saved.back() = m_state;
    // This happens even when the keyword repeats the current value, so neighbouring runs can have
    // the same format.
    m_newRun = true;
    // The text of \b0 is b0, whose last character turns the bit off, while \b alone turns it on.
    const bool clears = !token.text.empty() && token.text.back() == '0';
    auto toggle = [&](int32_t bit) {
      m_state.style = clears ? (m_state.style & ~bit) : (m_state.style | bit);
      m_state.flags |= KVRtfRun::kHasStyle;
    };
    if (minor >= kBoldAttr && minor <= kVisibleLast) {
      // Small caps have number 6, which gives 1 << 5 = 0x20, the value of kRtfSmallCaps.
      toggle(1 << (minor - kBoldAttr));
      return;
    }
    switch (minor) {
      case kPlain: m_state.style = 0; break;
      case kUnderlineAttr: toggle(kRtfUnderline); break;
      case kWordUnderlineAttr: toggle(kRtfWordUnderline); break;
      case kNoUnderline:
        m_state.style &= ~(kRtfUnderline | kRtfWordUnderline);
        m_state.flags |= KVRtfRun::kHasStyle;
        break;
      case kUp:
      case kSuper:
        m_state.style |= kRtfSuperscript;
        m_state.flags |= KVRtfRun::kHasStyle;
        break;
      case kDown:
      case kSub:
        m_state.style |= kRtfSubscript;
        m_state.flags |= KVRtfRun::kHasStyle;
        break;
      case kNoSuperSub:
        m_state.style &= ~(kRtfSuperscript | kRtfSubscript);
        m_state.flags |= KVRtfRun::kHasStyle;
        break;
      case kFont:
        if (token.parameter == kNoParameter) break;
        m_state.font = token.parameter;
        m_state.flags |= KVRtfRun::kHasFont;
        break;
      case kFontSize:
        if (token.parameter == kNoParameter) break;
        // \fs counts half points: \fs24 gives 12, and \fs25 also gives 12 because the division
        // truncates.
        m_state.size = token.parameter / 2;
        m_state.flags |= KVRtfRun::kHasSize;
        break;
      case kForeColor:
        if (token.parameter == kNoParameter) break;
        m_state.color = token.parameter;
        m_state.flags |= KVRtfRun::kHasColor;
        break;
      default: break;
    }
  }

  // Reads past the end of `level` open groups; the outermost is closed as a group of the
  // document when `closeOutermost` is set.
  void SkipLevels(int level, bool closeOutermost = true) {
    // Counting tokens instead of raw braces keeps escaped braces and \bin data from upsetting the
    // level.
    while (level > 0) {
      Token token = NextToken();
      if (token.cls == kEnd) return;
      if (IsOpen(token)) ++level;
      if (IsClose(token)) --level;
    }
    // The opening brace of the outermost group went through OpenGroup, so its slot must be popped.
    // Callers that consumed the brace themselves pass false, or the slot of an enclosing group
    // would be lost.
    if (closeOutermost) CloseGroup();
  }

  // Entries may stand bare, as in {\fonttbl\f0 Name;}, or in groups of their own, as in
  // {\fonttbl{\f0 Name;}}. Only the table's brace is on m_saved, so each way out at a closed table
  // pops one slot, however many entry groups were read.
  void ReadFontTable() {
    while (true) {
      Token token = NextSignificant();
      if (token.cls == kEnd) return;
      if (IsClose(token)) return CloseGroup();
      bool grouped = IsOpen(token);
      if (grouped) token = NextSignificant();
      if (!IsControl(token, kMajorCharAttr) || token.minor != kFont ||
          token.parameter == kNoParameter) {
        // Not a font entry: the table ends here.
        int level = grouped ? 2 : 1;
        // The level counts the groups still open, the table and perhaps the entry, and the token
        // just read may itself have opened or closed one.
        if (IsOpen(token)) ++level;
        if (IsClose(token)) --level;
        if (level > 0) return SkipLevels(level);
        return CloseGroup();
      }
      KVRtfFont font;
      font.number = token.parameter;
      bool tableClosed = false;
      bool entryClosed = false;
      while (true) {
        token = NextSignificant();
        // Input that ends inside an entry drops that font; the earlier ones stay.
        if (token.cls == kEnd) return;
        if (IsControl(token, kMajorFamily)) {
          font.family = token.minor;
        } else if (IsControl(token, kMajorFontAttr)) {
          if (token.parameter != kNoParameter) font.charset = token.parameter;
        } else if (IsOpen(token)) {
          // Text in a nested group does not become part of the face name.
          SkipLevels(1, false);
        } else if (IsClose(token)) {
          (grouped ? entryClosed : tableClosed) = true;
          break;
        } else if (token.cls == kTextByte) {
          if (token.minor == ';') break;
          // Bytes beyond the limit are dropped, but reading goes on to the end of the entry.
          if (font.name.size() < kMaxFaceName) font.name.push_back(static_cast<char>(token.minor));
        }
      }
      if (font.name.empty()) {
        // An empty name ends the table.
        if (tableClosed) return CloseGroup();
        // An entry group that is still open has to be skipped along with the table.
        return SkipLevels(grouped && !entryClosed ? 2 : 1);
      }
      font.codePage = kvplatform::CharsetToCodePage(font.charset);
      StoreFont(std::move(font));
      // The semicolon came before the entry's closing brace, so the brace is consumed here; the
      // loop would otherwise take it for the end of the table.
      if (grouped && !entryClosed) SkipLevels(1, false);
      if (tableClosed) return CloseGroup();
    }
  }

  void StoreFont(KVRtfFont font) {
    auto& fonts = m_out.m_fonts;
    // The list stays sorted by number, which the binary search in FindFont needs. A repeated
    // number replaces the earlier font.
    auto it = std::lower_bound(fonts.begin(), fonts.end(), font.number,
                               [](const KVRtfFont& f, int32_t n) { return f.number < n; });
    if (it != fonts.end() && it->number == font.number) {
      *it = std::move(font);
    } else {
      fonts.insert(it, std::move(font));
    }
  }

  // Each semicolon ends an entry, and one without components uses up its index without being
  // stored. In {\colortbl;\red255\green0\blue0;} index 0 stays undefined and index 1 becomes
  // 0x0000FF.
  void ReadColorTable() {
    int32_t index = 0;
    bool any = false;
    uint32_t rgb = 0;
    while (true) {
      Token token = NextSignificant();
      if (token.cls == kEnd) return;
      if (IsClose(token)) return CloseGroup();
      if (IsOpen(token)) {
        SkipLevels(1, false);
      } else if (IsControl(token, kMajorColorName)) {
        any = true;
        // A missing parameter is hugely negative and so becomes 0, while 300 becomes 255.
        uint32_t component = static_cast<uint32_t>(std::clamp(token.parameter, 0, 255));
        // The minor number is the byte position, red lowest: green 128 adds 0x8000.
        rgb = (rgb & ~(0xFFu << (8 * token.minor))) | (component << (8 * token.minor));
      } else if (token.cls == kTextByte && token.minor == ';') {
        if (any && index <= kMaxColorIndex) StoreColor({index, rgb});
        // The index stops one past the limit, so further entries are neither stored nor able to
        // overflow it.
        if (index <= kMaxColorIndex) ++index;
        any = false;
        rgb = 0;
      }
    }
  }

  void StoreColor(KVRtfColor color) {
    auto& colors = m_out.m_colors;
    // A second colour table counts from 0 again and overwrites the entries with the same index.
    auto it = std::lower_bound(colors.begin(), colors.end(), color.index,
                               [](const KVRtfColor& c, int32_t n) { return c.index < n; });
    if (it != colors.end() && it->index == color.index) {
      *it = color;
    } else {
      colors.insert(it, color);
    }
  }

  int CurrentCodePage() const {
    // The font is looked up for each converted byte, so a font change takes effect at once. A
    // number missing from the table or an unsupported code page falls back to 1252, Western
    // European.
    const KVRtfFont* font = m_out.FindFont(m_state.font);
    if (font != nullptr && font->codePage >= 0 && kvplatform::IsCodePageSupported(font->codePage)) {
      return font->codePage;
    }
    return 1252;
  }

  void EmitByte(int byte) {
    // Zero bytes are dropped before the skip count is looked at, so they do not use it up.
    if (byte == 0) return;
    if (m_skipRemaining > 0) {
      --m_skipRemaining;
      return;
    }
    EmitConverted(byte);
  }

  void EmitConverted(int byte) {
    char16_t units[2] = {};
    int n = kvplatform::ByteToWideChar(static_cast<uint8_t>(byte), units, CurrentCodePage());
    for (int i = 0; i < n; ++i) AppendUnit(units[i]);
  }

  void AppendUnit(char16_t unit) {
    // A run is opened only when a character arrives, so several changes in a row leave no empty
    // runs and each run counts at least 1.
    if (m_newRun || m_out.m_runs.empty()) {
      KVRtfRun run = m_state;
      run.count = 1;
      m_out.m_runs.push_back(run);
      m_newRun = false;
    } else {
      ++m_out.m_runs.back().count;
    }
    m_out.m_text.push_back(unit);
  }

  KVRtfConverter& m_out;
  std::string_view m_bytes;
  size_t m_position = 0;
  // One byte is enough, because ControlWord puts back only a byte it has just taken through
  // GetByte.
  int m_pushedBack = -1;
  // The count in here stays 0; only the copies in m_runs count characters.
  KVRtfRun m_state;
  bool m_newRun = true;
  std::vector<std::optional<KVRtfRun>> m_saved;  // one per open group
  int32_t m_skipCount = 1;
  int32_t m_skipRemaining = 0;
};

int KVRtfConverter::Read(std::string_view bytes) {
  m_text.clear();
  m_runs.clear();
  m_fonts.clear();
  m_colors.clear();
  try {
    Reader reader(*this, bytes);
    reader.Run();
    return kOk;
  } catch (const std::exception&) {
    // The members keep whatever was read before the failure, so the caller must go by the result.
    return kFailed;
  }
}

const KVRtfFont* KVRtfConverter::FindFont(int32_t number) const {
  // The result points into m_fonts and holds only until that list changes.
  auto it = std::lower_bound(m_fonts.begin(), m_fonts.end(), number,
                             [](const KVRtfFont& f, int32_t n) { return f.number < n; });
  return it != m_fonts.end() && it->number == number ? &*it : nullptr;
}

const KVRtfColor* KVRtfConverter::FindColor(int32_t index) const {
  // The default colour of a run, -1, finds nothing, since stored indexes start at 0.
  auto it = std::lower_bound(m_colors.begin(), m_colors.end(), index,
                             [](const KVRtfColor& c, int32_t n) { return c.index < n; });
  return it != m_colors.end() && it->index == index ? &*it : nullptr;
}
