// Script names are case-insensitive and at most 32 characters: every name from the source goes
// through UpperCaseName32 before it meets a table. Names the compiler makes up begin with '4'
// (no identifier can) and are used exactly as formatted.
#pragma once

#include <string_view>

inline constexpr size_t kScriptNameLength = 32;
inline constexpr size_t kScriptNameBufferSize = kScriptNameLength + 1;

// Copies at most 32 bytes, turning a-z into A-Z, and terminates; returns the destination.
const char* UpperCaseName32(char* destination, std::string_view source);
