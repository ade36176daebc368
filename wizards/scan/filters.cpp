#include "wizards/scan/filters.h"

#include "wizards/scan/url_routines.h"
#include "wizards/scan/url_text.h"

namespace kvwiz {

bool FolderFiltr::Accept(std::u16string_view url) const {
  return !url.empty() && url.back() == u'/';
}

TextFiltr::TextFiltr(std::initializer_list<const char16_t*> texts) {
  for (const char16_t* text : texts) Add(text);
}

void TextFiltr::Add(std::u16string_view text) { m_texts.insert(UpperAscii(text)); }

bool TextFiltr::Holds(std::u16string_view text) const {
  return m_texts.count(UpperAscii(text)) != 0;
}

bool TextFiltr::AcceptText(std::u16string_view url) const { return Holds(url); }

bool ExtentionFiltr::AcceptText(std::u16string_view url) const { return Holds(ExtensionOf(url)); }

SimpleHtmlExtFiltr::SimpleHtmlExtFiltr()
    : ExtentionFiltr({u"HTML", u"HTM", u"SHTML", u"PHP", u"JSP", u"ASP", u""}) {}

bool ProtocolFiltr::AcceptText(std::u16string_view url) const { return Holds(ProtocolOf(url)); }

bool HostFiltr::AcceptText(std::u16string_view url) const { return Holds(HostOf(url)); }

bool OrFiltr::Accept(std::u16string_view url) const {
  return m_first->Accept(url) || m_second->Accept(url);
}

bool AndFiltr::Accept(std::u16string_view url) const {
  return m_first->Accept(url) && m_second->Accept(url);
}

bool NotFiltr::Accept(std::u16string_view url) const { return !m_child->Accept(url); }

SimpleHtmlFiltr::SimpleHtmlFiltr()
    : AndFiltr(std::make_unique<SimpleHtmlExtFiltr>(),
               std::make_unique<NotFiltr>(std::make_unique<ProtocolFiltr>(
                   std::initializer_list<const char16_t*>{u"FTP", u"MAIL"}))) {}

}  // namespace kvwiz
