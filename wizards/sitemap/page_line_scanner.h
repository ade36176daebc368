// Finds the "href" of anchor and base tags in a page read line by line. Comments and tags may
// run over several lines; the scanner keeps its state between lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvwiz {

struct PageLinkFound {
  bool base = false;  // a base tag: the value becomes the base of the page's later links
  std::u16string value;
};

class PageLineScanner {
 public:
  // Appends what the line holds to `found`.
  void ScanLine(std::u16string_view line, std::vector<PageLinkFound>& found);

  // A tag that never ends keeps at most this much of its text.
  static constexpr size_t kMaxTagText = 64 * 1024;

 private:
  enum class TagKind { None, Anchor, Base, Other };
  void FinishTag(std::vector<PageLinkFound>& found);

  bool m_inComment = false;
  TagKind m_tag = TagKind::None;
  std::u16string m_tagText;
};

// The value of the "href" attribute in a tag's text; empty when it has none.
std::u16string HrefValueOfTag(std::u16string_view tagText);

}  // namespace kvwiz
