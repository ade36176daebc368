#include <cstdio>
#include <string>
#include <vector>

#include "platform/regedit4.h"
#include "platform/settings_store.h"
#include "platform/text_encoding.h"

namespace kvplatform {
namespace {

// Hex data is wrapped so that no line grows past 80 columns, as the registry editor does.
constexpr size_t kHexLineWidth = 78;

void AppendQuoted(std::string& out, std::u16string_view text) {
  out += '"';
  for (char c : Utf16ToUtf8String(text)) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\0': out += "\\0"; break;
      default: out += c; break;
    }
  }
  out += '"';
}

void AppendHexByte(std::string& out, uint8_t byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xF];
}

void AppendValue(std::string& out, std::u16string_view name, const SettingValue& value) {
  size_t lineStart = out.size();
  if (name.empty()) {
    out += '@';
  } else {
    AppendQuoted(out, name);
  }
  out += '=';
  switch (value.type) {
    case SettingType::Dword: {
      char digits[9];
      std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(value.dword));
      out += "dword:";
      out += digits;
      break;
    }
    case SettingType::String:
      AppendQuoted(out, value.text);
      break;
    case SettingType::Binary: {
      out += "hex:";
      size_t column = out.size() - lineStart;
      for (size_t i = 0; i < value.bytes.size(); ++i) {
        if (i > 0) {
          out += ',';
          ++column;
          if (column + 2 > kHexLineWidth) {
            out += "\\\n  ";
            column = 2;
          }
        }
        AppendHexByte(out, value.bytes[i]);
        column += 2;
      }
      break;
    }
  }
  out += '\n';
}

}  // namespace

std::string ExportRegedit4(const SettingsStore& store) {
  std::string out = "REGEDIT4\n\n";
  std::vector<std::u16string> pending{u""};  // depth first, sub-keys in listing order
  while (!pending.empty()) {
    std::u16string key = std::move(pending.back());
    pending.pop_back();
    std::vector<std::u16string> children = store.SubKeyNames(key);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      pending.push_back(key.empty() ? *it : key + u'\\' + *it);
    }
    std::vector<std::u16string> names = store.ValueNames(key);
    if (key.empty() && names.empty()) continue;  // the root is implied by its sub-keys
    out += "[HKEY_CURRENT_USER";
    if (!key.empty()) out += '\\' + Utf16ToUtf8String(key);
    out += "]\n";
    for (const std::u16string& name : names) {
      if (std::optional<SettingValue> value = store.GetValue(key, name)) AppendValue(out, name, *value);
    }
    out += '\n';
  }
  return out;
}

}  // namespace kvplatform
