// Group codes and values as DXF text: every group is two lines, the code and the value. Numbers
// never go through the C locale, so a decimal-comma locale cannot change a digit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dxfio {

// "%f" without the locale: six decimals, no exponent; a value that is not finite is written as 0,
// which every reader takes, where "inf" or "nan" would stop it.
void AppendFixed(std::string& out, double value);
// Upper-case hexadecimal without leading zeros, as handles are written.
void AppendHex(std::string& out, uint32_t value);

void AppendGroup(std::string& out, int32_t code, std::string_view value);
void AppendGroup(std::string& out, int32_t code, int32_t value);
void AppendGroupFixed(std::string& out, int32_t code, double value);
void AppendGroupHandle(std::string& out, int32_t code, uint32_t handle);
// A point's 10/20/30 (base code 10), 11/21/31 (11) ... groups; z 0.
void AppendPoint(std::string& out, int32_t baseCode, double x, double y);

// A name that goes into a table or group as one value: line breaks and the characters names may
// not hold (< > / \ " : ; ? * | = `) become "_".
std::string SanitiseTableName(std::string_view name);
// A UTF-8 text as one value in the drawing's code page, Windows-1252: a character outside it is
// written as "\U+XXXX" (one beyond 16 bits, or a byte that is not UTF-8, as "?"); CR and LF become
// blanks; a text of more than 250 characters keeps its first 249.
std::string TextValue(std::string_view utf8);

}  // namespace dxfio
