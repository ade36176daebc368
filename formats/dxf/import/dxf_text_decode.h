// Texts of a DXF file as characters: drawings of AC1021 and later are written in UTF-8, earlier
// ones in the Windows-1252 page; "\U+XXXX" stands for the character of that code in both.
#pragma once

#include <string>
#include <string_view>

// Whether the $ACADVER text names a version that writes UTF-8 (AC1021 or later).
bool DxfVersionIsUtf8(std::string_view acadVersion);

// The characters of the bytes, with every "\U+XXXX" (four hex digits) replaced by its character;
// other backslash codes stay for the caller.
std::u16string DecodeDxfText(std::string_view bytes, bool utf8);
