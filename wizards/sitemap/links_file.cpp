#include "wizards/sitemap/links_file.h"

#include "platform/text_encoding.h"

namespace kvwiz {

LinksFileLine SplitLinksFileLine(std::string_view line) {
  LinksFileLine out;
  std::u16string* fields[] = {&out.number, &out.parent, &out.address, &out.kind};
  for (std::u16string* field : fields) {
    const size_t tab = line.find('\t');
    *field = kvplatform::Utf8ToUtf16String(line.substr(0, tab));
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  return out;
}

std::vector<std::string_view> LinksFileLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    if (end > start) lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace kvwiz
