// Rules shared by every settings store and the REGEDIT4 reader: how key paths split into names,
// which names and data are accepted, and how names compare.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvplatform {

struct SettingValue;

// ASCII case folding: the registry matches names without regard to case.
std::u16string FoldSettingName(std::u16string_view name);

// Splits a key path at its backslashes. False for an empty component (a doubled, leading or
// trailing backslash), a component that is too long or holds a line break or NUL, or a path deeper
// than the limit. The empty path is the root and gives no component.
bool SplitKeyPath(std::u16string_view path, std::vector<std::u16string_view>* components);

bool IsValidValueName(std::u16string_view name);
bool IsValidValueData(const SettingValue& value);

}  // namespace kvplatform
