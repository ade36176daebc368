/*
 * Turns a colour table into text and back, one line per entry, and loads or saves that text as a
 * file. Loading checks the file's status and size first, then reads the bytes and hands them to
 * ReadPaletteText, which lets ParsePaletteLine judge each line and gathers the numbers of those
 * that fail. Saving builds the whole text from PaletteLineOf before a single write. The table
 * keeps its size throughout: a line's position alone decides which entry it sets.
 */
#include "model/base/color/palette_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "model/base/app_strings.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "storage/atomic_save.h"
#include "storage/kv_file.h"

namespace {

// The kind with all three channels zero, so OR-ing channel bytes onto it gives any direct colour.
constexpr uint32_t kRgbBlack = KV_COLOR::kRgb;
constexpr int32_t kAppStringIncorrectFilename = 335;

// Digits of the base alone, at most max.
std::optional<uint32_t> Number(std::string_view text, uint32_t max, int base = 10) {
  // Ten digits hold the largest 32-bit decimal, 4294967295.
  if (text.empty() || text.size() > 10) return std::nullopt;
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // Parsing stops at the first foreign character, so the end check is what refuses "12a"; signs
  // and leading blanks fail as well, since from_chars takes neither here.
  if (error != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

// The numbers between "<name>(" and ")", separated by `separator`; nothing unless there are count.
template <size_t count>
std::optional<std::array<uint32_t, count>> Numbers(std::string_view text, char separator, uint32_t max,
                                                   int base = 10) {
  std::array<uint32_t, count> values{};
  for (size_t i = 0; i < count; ++i) {
    // The last number takes all the remaining text. A surplus separator therefore lands in it and
    // fails: for three numbers, "1,2,3,4" leaves "3,4".
    const size_t end = i + 1 < count ? text.find(separator) : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    const std::optional<uint32_t> value = Number(text.substr(0, end), max, base);
    if (!value) return std::nullopt;
    values[i] = *value;
    // After the last number end + 1 lies past the text; the minimum keeps remove_prefix within its
    // precondition.
    text.remove_prefix(std::min(text.size(), end + 1));
  }
  return values;
}

// The text inside "<name>(...)", when the line has that form.
std::optional<std::string_view> Inside(std::string_view line, std::string_view name) {
  // The length test must come first: it makes the index of the bracket valid and keeps one
  // character from serving as both brackets.
  if (line.size() < name.size() + 2 || line.substr(0, name.size()) != name || line[name.size()] != '(' ||
      line.back() != ')') {
    return std::nullopt;
  }
  return line.substr(name.size() + 1, line.size() - name.size() - 2);
}

// ReadPaletteText splits at line feeds only, so the carriage return of a CR LF line end goes here.
// Leading blanks stay and make the line fail.
std::string_view WithoutTrailingBlanks(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  return line;
}

}  // namespace

// Once a name and its brackets match, that form alone decides: a bad number inside ends the parse
// and no later form is tried. Names are case-sensitive.
std::optional<KV_COLOR> ParsePaletteLine(std::string_view line) {
  line = WithoutTrailingBlanks(line);
  if (const auto inside = Inside(line, "RGB")) {
    const auto rgb = Numbers<3>(*inside, ',', 255);
    if (!rgb) return std::nullopt;
    // Red is the low byte and blue the third: RGB(255,128,0) gives 0x0080FF in the low 24 bits.
    return KV_COLOR(kRgbBlack | (*rgb)[2] << 16 | (*rgb)[1] << 8 | (*rgb)[0]);
  }
  if (const auto inside = Inside(line, "CMYK")) {
    const auto cmyk = Numbers<4>(*inside, ',', 100);
    if (!cmyk) return std::nullopt;
    // Each ink has seven bits, cyan lowest: CMYK(0,50,100,10) gives 0x1591900 in the low 28 bits.
    return KV_COLOR(KV_COLOR::kCmyk | (*cmyk)[3] << 21 | (*cmyk)[2] << 14 | (*cmyk)[1] << 7 | (*cmyk)[0]);
  }
  if (const auto inside = Inside(line, "INDEX")) {
    const auto index = Number(*inside, KV_COLOR::kValueMask);
    if (!index) return std::nullopt;
    return KV_COLOR(*index);
  }
  if (const auto inside = Inside(line, "WORD")) {
    // Exactly eight digits must follow the prefix, as PaletteLineOf writes them. The prefix is cut
    // off because from_chars does not accept it in base 16.
    if (inside->size() != 10 || inside->substr(0, 2) != "0x") return std::nullopt;
    const auto word = Number(inside->substr(2), 0xFFFFFFFF, 16);
    if (!word) return std::nullopt;
    return KV_COLOR(*word);
  }
  const auto rgb = Numbers<3>(line, '\t', 255);
  if (!rgb) return std::nullopt;
  return KV_COLOR(kRgbBlack | (*rgb)[2] << 16 | (*rgb)[1] << 8 | (*rgb)[0]);
}

std::string PaletteLineOf(const KV_COLOR& colour) {
  const uint32_t word = colour.GetWord();
  const uint32_t kind = word & (KV_COLOR::kNone | KV_COLOR::kKindMask);
  char line[32];
  // Bits 24 to 27 have no place in the RGB form; a word with one of them set goes out as WORD so
  // that it reads back unchanged.
  if (kind == KV_COLOR::kRgb && (word & 0x0F000000) == 0) {
    std::snprintf(line, sizeof line, "RGB(%u,%u,%u)", word & 0xFF, (word >> 8) & 0xFF, (word >> 16) & 0xFF);
    return line;
  }
  if (kind == KV_COLOR::kCmyk) {
    const uint32_t c = word & 0x7F, m = (word >> 7) & 0x7F, y = (word >> 14) & 0x7F, k = (word >> 21) & 0x7F;
    // Seven bits reach 127 but the parser refuses inks above 100, so such a word also falls
    // through to WORD.
    if (std::max({c, m, y, k}) <= 100) {
      std::snprintf(line, sizeof line, "CMYK(%u,%u,%u,%u)", c, m, y, k);
      return line;
    }
  }
  // A palette index means nothing outside its document: other readers of the format know only
  // colours, so it goes out as black.
  if (kind == 0) return "RGB(0,0,0)";
  std::snprintf(line, sizeof line, "WORD(0x%08X)", word);
  return line;
}

std::string WritePaletteText(const KVColorTable& table) {
  std::string text;
  for (const KV_COLOR_STORAGE& entry : table) {
    text += PaletteLineOf(entry.color);
    text += '\n';
  }
  return text;
}

std::vector<int32_t> ReadPaletteText(std::string_view text, KVColorTable& table) {
  std::vector<int32_t> badLines;
  size_t entry = 0;
  while (entry < table.size() && !text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // Without a line feed the line is the whole rest, and the text is emptied to end the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (const std::optional<KV_COLOR> colour = ParsePaletteLine(line)) {
      table[entry].color = *colour;
    } else {
      badLines.push_back(static_cast<int32_t>(entry + 1));
    }
    ++entry;
  }
  for (; entry < table.size(); ++entry) table[entry].color = KV_COLOR(kRgbBlack);
  return badLines;
}

// Twelve bad lines give the first ten numbers and "and 2 more".
std::u16string PaletteBadLinesMessage(const std::vector<int32_t>& badLines) {
  if (badLines.empty()) return {};
  std::string text = badLines.size() == 1 ? "Line " : "Lines ";
  constexpr size_t kNamed = 10;  // enough to find them; the count says the rest
  for (size_t i = 0; i < badLines.size() && i < kNamed; ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(badLines[i]);
  }
  if (badLines.size() > kNamed) text += " and " + std::to_string(badLines.size() - kNamed) + " more";
  text += badLines.size() == 1 ? " of the palette file is no colour; its entry was kept."
                               : " of the palette file are no colours; their entries were kept.";
  return kvplatform::Utf8ToUtf16String(text);
}

KVPaletteLoad LoadPaletteFile(std::u16string_view path, KVColorTable& table, std::vector<int32_t>& badLines) {
  // Cleared before any return, so a failed load leaves no line numbers from an earlier one.
  badLines.clear();
  // A device or a pipe would never end or block the read.
  const auto status = kvplatform::StatusOfPath(kvplatform::Utf16ToUtf8String(path));
  if (!status || !status->isRegular) return KVPaletteLoad::kCannotOpen;
  if (status->size > kPaletteFileMaxBytes) return KVPaletteLoad::kTooLarge;
  CKVFile file;
  if (!file.Open(path, kFileRead | kFileBinary)) return KVPaletteLoad::kCannotOpen;
  // The file may have grown since its status was read: one byte past the limit tells.
  std::string text(static_cast<size_t>(kPaletteFileMaxBytes) + 1, '\0');
  int64_t length = 0;
  // One read may bring fewer bytes than asked for, so reading goes on until the buffer is full or
  // nothing more comes.
  while (length < static_cast<int64_t>(text.size())) {
    const int64_t got = file.Read(text.data() + length, static_cast<int64_t>(text.size()) - length);
    if (got <= 0) break;
    length += got;
  }
  file.Close();
  // A file of exactly the limit passes; only the extra byte trips this. The table is first touched
  // after this test.
  if (length > kPaletteFileMaxBytes) return KVPaletteLoad::kTooLarge;
  text.resize(static_cast<size_t>(length));
  badLines = ReadPaletteText(text, table);
  return KVPaletteLoad::kLoaded;
}

std::u16string PaletteLoadFailureMessage(KVPaletteLoad outcome) {
  switch (outcome) {
    case KVPaletteLoad::kLoaded: return {};
    case KVPaletteLoad::kCannotOpen: return GetAppString(kAppStringIncorrectFilename);
    case KVPaletteLoad::kTooLarge: return u"The file is too long to be a palette; nothing was loaded.";
  }
  return {};
}

bool SavePaletteFile(std::u16string_view path, const KVColorTable& table, std::string& failure) {
  const std::string text = WritePaletteText(table);
  return SaveBytesAtomically(path, text.data(), text.size(), &failure);
}
