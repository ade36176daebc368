// Numbers of group codes and values, read without the C locale: a decimal point is always '.'.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dxfio {

// A group-code line: decimal digits after leading blanks, an empty line reading 0. Nothing when
// the line holds anything else (a sign, a trailing blank, text) or a number past 32 bits.
std::optional<int32_t> ParseGroupCode(std::string_view line);

// The leading number of a value, as strtod and strtol would take it but locale-free: blanks and
// a '+' before it are skipped, text behind it ignored; 0 when there is no number. A real too
// large for a double reads as an infinity of its sign (the reader drops non-finite values); an
// integer past 32 bits as the nearest 32-bit value.
double ParseLeadingReal(std::string_view text);
int32_t ParseLeadingInteger(std::string_view text);

// How a group code's value is read: by the code modulo 100, codes 300-399 being texts.
enum class GroupValueClass { kText, kReal, kInteger };
GroupValueClass ClassifyGroupCode(int32_t code);

}  // namespace dxfio
