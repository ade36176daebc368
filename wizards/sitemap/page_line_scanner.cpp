#include "wizards/sitemap/page_line_scanner.h"

#include "wizards/scan/url_text.h"

namespace kvwiz {
namespace {

bool PageScanIsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool PageScanIsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; }

std::u16string_view PageScanTrim(std::u16string_view text) {
  while (!text.empty() && PageScanIsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && PageScanIsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// True when `word` starts `text` at `at` (any case) followed by a blank or the end of the line.
bool PageScanTagWord(std::u16string_view text, size_t at, std::u16string_view word) {
  if (text.size() - at < word.size()) return false;
  if (!EqualsNoCase(text.substr(at, word.size()), word)) return false;
  const size_t next = at + word.size();
  return next == text.size() || PageScanIsBlank(text[next]);
}

}  // namespace

std::u16string HrefValueOfTag(std::u16string_view tag) {
  size_t at = std::u16string_view::npos;
  for (size_t i = 1; i + 4 <= tag.size(); ++i) {
    if (!PageScanIsBlank(tag[i - 1]) || !EqualsNoCase(tag.substr(i, 4), u"href")) continue;
    if (i + 4 < tag.size() && (PageScanIsBlank(tag[i + 4]) || tag[i + 4] == u'=')) {
      at = i + 4;
      break;
    }
  }
  if (at == std::u16string_view::npos) return {};
  std::u16string_view value = tag.substr(at);
  while (!value.empty() && PageScanIsSpace(value.front())) value.remove_prefix(1);
  while (!value.empty() && value.front() == u'=') value.remove_prefix(1);
  // `href = "x"` is as good as `href="x"`.
  while (!value.empty() && PageScanIsSpace(value.front())) value.remove_prefix(1);
  if (!value.empty() && (value.front() == u'"' || value.front() == u'\'')) {
    const size_t close = value.find(value.front(), 1);
    if (close != std::u16string_view::npos) value = value.substr(0, close + 1);
  } else {
    const size_t blank = value.find_first_of(u" \t");
    if (blank != std::u16string_view::npos) value = value.substr(0, blank);
  }
  auto strip = [](char16_t c) { return c == u'"' || c == u'\'' || c == u' ' || c == u'\t'; };
  while (!value.empty() && strip(value.front())) value.remove_prefix(1);
  while (!value.empty() && strip(value.back())) value.remove_suffix(1);
  return std::u16string(value);
}

void PageLineScanner::FinishTag(std::vector<PageLinkFound>& found) {
  if (m_tag == TagKind::Anchor || m_tag == TagKind::Base) {
    std::u16string value = HrefValueOfTag(m_tagText);
    if (!value.empty()) found.push_back(PageLinkFound{m_tag == TagKind::Base, std::move(value)});
  }
  m_tag = TagKind::None;
  m_tagText.clear();
}

void PageLineScanner::ScanLine(std::u16string_view rawLine, std::vector<PageLinkFound>& found) {
  const std::u16string_view line = PageScanTrim(rawLine);
  size_t i = 0;
  while (i <= line.size()) {
    if (m_inComment) {
      const size_t end = line.find(u"-->", i);
      if (end == std::u16string_view::npos) return;
      m_inComment = false;
      i = end + 3;
      continue;
    }
    if (m_tag != TagKind::None) {
      const size_t end = line.find(u'>', i);
      const std::u16string_view part = line.substr(i, end == std::u16string_view::npos ? line.size() - i : end - i);
      if (m_tag != TagKind::Other && m_tagText.size() < kMaxTagText)
        m_tagText.append(part.substr(0, kMaxTagText - m_tagText.size()));
      if (end == std::u16string_view::npos) {
        if (m_tag != TagKind::Other && m_tagText.size() < kMaxTagText) m_tagText += u' ';
        return;
      }
      FinishTag(found);
      i = end + 1;
      continue;
    }
    const size_t open = line.find(u'<', i);
    if (open == std::u16string_view::npos) return;
    i = open + 1;
    if (line.substr(i, 3) == u"!--") {
      m_inComment = true;
      i += 3;
    } else if (PageScanTagWord(line, i, u"a")) {
      m_tag = TagKind::Anchor;
    } else if (PageScanTagWord(line, i, u"base")) {
      m_tag = TagKind::Base;
    } else {
      m_tag = TagKind::Other;
    }
  }
}

}  // namespace kvwiz
