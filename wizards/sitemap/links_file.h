// Reading the links file the site mapper writes: per line the link's number, its parent's number
// (0 for a start address), its address and its kind name, separated by tabs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvwiz {

struct LinksFileLine {
  std::u16string number;
  std::u16string parent;
  std::u16string address;
  std::u16string kind;
};

// Splits one line (without its line end); missing fields are empty, fields past the fourth are
// ignored.
LinksFileLine SplitLinksFileLine(std::string_view line);

// The lines of a links file's bytes; empty lines are skipped, CR LF counts as one line end.
std::vector<std::string_view> LinksFileLines(std::string_view bytes);

}  // namespace kvwiz
