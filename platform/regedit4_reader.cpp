// Reading a REGEDIT4 text: the whole text is checked into a list of changes first, and only a text
// without fault is applied, so a damaged text never leaves the store half imported.
#include <string>
#include <vector>

#include "platform/regedit4.h"
#include "platform/settings_names.h"
#include "platform/settings_store.h"
#include "platform/text_encoding.h"

namespace kvplatform {
namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kRootName = "HKEY_CURRENT_USER";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

struct Change {
  enum class Kind { CreateKey, DeleteKey, SetValue, DeleteValue };
  Kind kind;
  int line;
  std::u16string key;
  std::u16string name;
  SettingValue value;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view Trim(std::string_view s) {
  s = TrimLeft(s);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char a = s[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    char b = prefix[i];
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : m_rest(text) {}

  bool Read(std::vector<Change>* changes, Regedit4Error* error) {
    m_changes = changes;
    bool ok = ReadAll();
    if (!ok && error) {
      error->line = m_lineNumber;
      error->message = Utf8ToUtf16String(m_message);
    }
    return ok;
  }

 private:
  // The next physical line without its line end; false at the end of the text.
  bool NextLine(std::string_view* line) {
    if (m_atEnd || m_rest.empty()) return false;
    size_t end = m_rest.find('\n');
    *line = m_rest.substr(0, end);
    if (end == std::string_view::npos) {
      m_atEnd = true;
      m_rest = {};
    } else {
      m_rest.remove_prefix(end + 1);
    }
    if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
    ++m_lineNumber;
    return true;
  }

  bool Fail(std::string message) {
    m_message = std::move(message);
    return false;
  }

  bool ReadAll() {
    if (m_rest.substr(0, kUtf8Bom.size()) == kUtf8Bom) m_rest.remove_prefix(kUtf8Bom.size());
    std::string_view line;
    if (!NextLine(&line) || Trim(line) != kHeader) return Fail("The text does not begin with \"REGEDIT4\".");
    while (NextLine(&line)) {
      line = Trim(line);
      if (line.empty() || line.front() == ';') continue;
      bool ok = line.front() == '[' ? ReadKeyLine(line)
                : line.front() == '"' || line.front() == '@'
                    ? ReadValueLine(line)
                    : Fail("The line is neither a key in brackets nor a value.");
      if (!ok) return false;
    }
    return true;
  }

  bool ReadKeyLine(std::string_view line) {
    if (line.size() < 2 || line.back() != ']') return Fail("The key line lacks its closing bracket.");
    std::string_view path = line.substr(1, line.size() - 2);
    bool remove = !path.empty() && path.front() == '-';
    if (remove) path.remove_prefix(1);
    if (!StartsWithNoCase(path, kRootName) ||
        (path.size() > kRootName.size() && path[kRootName.size()] != '\\')) {
      return Fail("Only keys below HKEY_CURRENT_USER can be imported.");
    }
    bool belowRoot = path.size() > kRootName.size();
    path.remove_prefix(belowRoot ? kRootName.size() + 1 : kRootName.size());
    if (!belowRoot && remove) return Fail("HKEY_CURRENT_USER itself cannot be deleted.");
    std::u16string key = Utf8ToUtf16String(path);
    std::vector<std::u16string_view> names;
    if ((belowRoot && key.empty()) || !SplitKeyPath(key, &names)) {
      return Fail("The key path has an empty or over-long name, or is nested too deep.");
    }
    m_key = key;
    m_inDeletedKey = remove;
    m_haveKey = true;
    Change change{remove ? Change::Kind::DeleteKey : Change::Kind::CreateKey, m_lineNumber, key, {}, {}};
    m_changes->push_back(std::move(change));
    return true;
  }

  bool ReadValueLine(std::string_view line) {
    if (!m_haveKey) return Fail("A value stands before the first key.");
    if (m_inDeletedKey) return Fail("A value follows the deletion of its key.");
    std::string name;
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else if (!ReadQuoted(&line, &name)) {
      return false;
    }
    line = TrimLeft(line);
    if (line.empty() || line.front() != '=') return Fail("The value name is not followed by '='.");
    line = TrimLeft(line.substr(1));

    Change change{Change::Kind::SetValue, m_lineNumber, m_key, Utf8ToUtf16String(name), {}};
    if (!IsValidValueName(change.name)) return Fail("The value name is too long.");
    if (line == "-") {
      change.kind = Change::Kind::DeleteValue;
    } else if (!line.empty() && line.front() == '"') {
      std::string text;
      if (!ReadQuoted(&line, &text)) return false;
      if (!line.empty()) return Fail("Unexpected text follows the quoted value.");
      change.value = SettingValue::String(Utf8ToUtf16String(text));
    } else if (StartsWithNoCase(line, "dword:")) {
      if (!ReadDword(line.substr(6), &change.value)) return false;
    } else if (StartsWithNoCase(line, "hex:")) {
      if (!ReadHex(line.substr(4), &change.value)) return false;
    } else if (StartsWithNoCase(line, "hex(")) {
      return Fail("Only string, dword and hex values are supported.");
    } else {
      return Fail("The value data is not a quoted text, dword:, hex: or '-'.");
    }
    if (!IsValidValueData(change.value)) return Fail("The value is too long.");
    m_changes->push_back(std::move(change));
    return true;
  }

  // Reads a quoted text at the start of `s` and leaves `s` after its closing quote.
  bool ReadQuoted(std::string_view* s, std::string* out) {
    out->clear();
    size_t i = 1;
    while (true) {
      if (i >= s->size()) return Fail("A quoted text lacks its closing quote.");
      char c = (*s)[i++];
      if (c == '"') break;
      if (c != '\\') {
        *out += c;
        continue;
      }
      if (i >= s->size()) return Fail("A quoted text lacks its closing quote.");
      switch ((*s)[i++]) {
        case '\\': *out += '\\'; break;
        case '"': *out += '"'; break;
        case 'n': *out += '\n'; break;
        case 'r': *out += '\r'; break;
        case '0': *out += '\0'; break;
        default: return Fail("A quoted text holds an unknown escape after '\\'.");
      }
    }
    s->remove_prefix(i);
    *s = Trim(*s);
    return true;
  }

  bool ReadDword(std::string_view digits, SettingValue* value) {
    digits = Trim(digits);
    if (digits.empty() || digits.size() > 8) return Fail("A dword value needs 1 to 8 hex digits.");
    uint32_t number = 0;
    for (char c : digits) {
      int d = HexDigit(c);
      if (d < 0) return Fail("A dword value needs 1 to 8 hex digits.");
      number = number << 4 | static_cast<uint32_t>(d);
    }
    *value = SettingValue::Dword(number);
    return true;
  }

  // Bytes of one or two hex digits separated by commas; a line ending in '\' continues on the next.
  bool ReadHex(std::string_view data, SettingValue* value) {
    std::vector<uint8_t> bytes;
    while (true) {
      data = Trim(data);
      bool continues = !data.empty() && data.back() == '\\';
      if (continues) data = Trim(data.substr(0, data.size() - 1));
      while (!data.empty()) {
        size_t digits = 0;
        unsigned byte = 0;
        while (digits < 3 && digits < data.size() && HexDigit(data[digits]) >= 0) {
          byte = byte << 4 | static_cast<unsigned>(HexDigit(data[digits++]));
        }
        if (digits == 0 || digits > 2) return Fail("Hex data holds something other than bytes of two hex digits.");
        if (bytes.size() == kMaxValueDataBytes) return Fail("The value is too long.");
        bytes.push_back(static_cast<uint8_t>(byte));
        data = TrimLeft(data.substr(digits));
        if (data.empty()) break;
        if (data.front() != ',') return Fail("Hex bytes must be separated by commas.");
        data = TrimLeft(data.substr(1));
      }
      if (!continues) break;
      if (!NextLine(&data)) return Fail("Hex data continues past the end of the text.");
    }
    *value = SettingValue::Binary(std::move(bytes));
    return true;
  }

  std::string_view m_rest;
  bool m_atEnd = false;
  int m_lineNumber = 0;
  std::string m_message;
  std::vector<Change>* m_changes = nullptr;
  std::u16string m_key;
  bool m_haveKey = false;
  bool m_inDeletedKey = false;
};

}  // namespace

bool ImportRegedit4(SettingsStore& store, std::string_view text, Regedit4Error* error) {
  std::vector<Change> changes;
  if (!Reader(text).Read(&changes, error)) return false;

  store.BeginBatch();
  const Change* refused = nullptr;
  for (const Change& change : changes) {
    bool ok = true;
    switch (change.kind) {
      case Change::Kind::CreateKey: ok = store.CreateKey(change.key); break;
      case Change::Kind::DeleteKey: store.DeleteKey(change.key); break;  // absent already is fine
      case Change::Kind::SetValue: ok = store.SetValue(change.key, change.name, change.value); break;
      case Change::Kind::DeleteValue: store.DeleteValue(change.key, change.name); break;
    }
    if (!ok) {
      refused = &change;
      break;
    }
  }
  bool saved = store.EndBatch();
  if (refused || !saved) {
    if (error) {
      error->line = refused ? refused->line : 0;
      error->message = refused ? u"The settings store refused this line's change."
                               : u"The imported settings could not be saved.";
    }
    return false;
  }
  return true;
}

}  // namespace kvplatform
