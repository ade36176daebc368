#include "platform/settings_names.h"

#include "platform/settings_store.h"

namespace kvplatform {

std::u16string FoldSettingName(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return folded;
}

bool SplitKeyPath(std::u16string_view path, std::vector<std::u16string_view>* components) {
  components->clear();
  if (path.empty()) return true;
  size_t start = 0;
  while (true) {
    size_t end = path.find(u'\\', start);
    std::u16string_view name = path.substr(start, end == std::u16string_view::npos ? end : end - start);
    // Key names are written bare between brackets in a REGEDIT4 text, so they may not hold a
    // line break or NUL.
    if (name.empty() || name.size() > kMaxKeyNameLength ||
        name.find_first_of(std::u16string_view(u"\r\n\0", 3)) != std::u16string_view::npos ||
        components->size() == kMaxKeyDepth) {
      components->clear();
      return false;
    }
    components->push_back(name);
    if (end == std::u16string_view::npos) return true;
    start = end + 1;
  }
}

bool IsValidValueName(std::u16string_view name) { return name.size() <= kMaxValueNameLength; }

bool IsValidValueData(const SettingValue& value) {
  switch (value.type) {
    case SettingType::Dword:
      return true;
    case SettingType::String:
      return value.text.size() <= kMaxValueDataBytes / 2;
    case SettingType::Binary:
      return value.bytes.size() <= kMaxValueDataBytes;
  }
  return false;
}

}  // namespace kvplatform
