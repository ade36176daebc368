// Reads outline text into its items: one line per item, deeper levels indented (a space counts 1,
// a tab 8), a ">>Link: " or ">>Note: " line giving the item before it a link or a description, an
// unindented later line continuing the item before it. The first empty line ends the outline.
// Each line is UTF-8; a line that is not valid UTF-8 is read as Windows-1252 (older files).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct OutlineItem {
  std::u16string text{};
  std::u16string link{};
  std::u16string description{};
  int32_t level = 0;
  int32_t indentation = 0;
};

std::vector<OutlineItem> ReadOutlineItems(std::string_view bytes);

// One line's bytes as text: UTF-8 when they are valid UTF-8, else Windows-1252.
std::u16string DecodeOutlineLine(std::string_view line);
