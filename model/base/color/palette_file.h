// Palette files: a colour table as text, one line per entry in index order. A direct colour is
// written "RGB(r,g,b)" or "CMYK(c,m,y,k)"; a palette index as black "RGB(0,0,0)"; any other word
// (the no-colour bit, stray bits) "WORD(0x........)", so that no later entry moves. Reading also
// takes three tab-separated numbers as red, green and blue, and the "INDEX(n)" lines that earlier
// versions wrote.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/base/color/color.h"

// Past this a file is no palette: it is refused before it is read in full.
inline constexpr int64_t kPaletteFileMaxBytes = 64 * 1024;

// The entry one line names; nothing when the line is no colour of the forms above.
std::optional<KV_COLOR> ParsePaletteLine(std::string_view line);
// The line an entry is written as, without its line end.
std::string PaletteLineOf(const KV_COLOR& colour);

// The whole file: one line per entry, each ended by a line feed.
std::string WritePaletteText(const KVColorTable& table);

// The lines of the text into the table's entries. A line that is no colour keeps its entry and is
// named in the answer (line numbers from 1); entries past the last line become RGB black; lines
// past the table's end are not read.
std::vector<int32_t> ReadPaletteText(std::string_view text, KVColorTable& table);

// What the user is told of lines that were no colour; empty for none.
std::u16string PaletteBadLinesMessage(const std::vector<int32_t>& badLines);

enum class KVPaletteLoad {
  kLoaded,
  kCannotOpen,  // no such file, no permission, or no regular file
  kTooLarge,    // longer than kPaletteFileMaxBytes; nothing changed
};

// Reads the file into the table; on anything but kLoaded the table is as it was.
KVPaletteLoad LoadPaletteFile(std::u16string_view path, KVColorTable& table, std::vector<int32_t>& badLines);
// What the user is told of a load that did not happen.
std::u16string PaletteLoadFailureMessage(KVPaletteLoad outcome);

// Writes the file through an atomic save; false with the system's words in failure.
bool SavePaletteFile(std::u16string_view path, const KVColorTable& table, std::string& failure);
