// Text of script files: 8-bit text in the ANSI code page for numbered files, UTF-8 on the console
// (file number 0).
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

std::optional<std::string> ScriptTextToBytes(std::u16string_view text, bool console);
std::u16string ScriptBytesToText(std::string_view bytes, bool console);
// The stream a read of the file number uses (0: console input); null when not open.
std::FILE* ScriptReadStream(int32_t number);
