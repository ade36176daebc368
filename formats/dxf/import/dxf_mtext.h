// The plain lines of an MTEXT value: paragraph breaks (\P) end lines, braces group, formatting
// codes (\f...;, \H...;, \C...; and the one-letter switches) are dropped, wherever they stand.
#pragma once

#include <string>
#include <vector>

std::vector<std::u16string> DxfMTextLines(const std::u16string& text);
