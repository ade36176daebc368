#include "wizards/scan/type_selectors.h"

#include <initializer_list>

#include "wizards/scan/url_routines.h"
#include "wizards/scan/url_text.h"

namespace kvwiz {
namespace {

void AddExtensions(SimpleTagSelector& selector, int32_t type,
                   std::initializer_list<const char16_t*> extensions) {
  for (const char16_t* extension : extensions) selector.Add(extension, type);
}

bool EndsWithSlash(std::u16string_view url) { return !url.empty() && url.back() == u'/'; }

}  // namespace

void SimpleTagSelector::Add(std::u16string_view text, int32_t type) {
  m_types[UpperAscii(text)] = type;
}

std::u16string SimpleTagSelector::KeyOf(std::u16string_view url) const { return UpperAscii(url); }

int32_t SimpleTagSelector::Answer(std::u16string_view url) const {
  auto found = m_types.find(KeyOf(url));
  return found == m_types.end() ? kItemUnknown : found->second;
}

std::u16string ExtensionTagSelector::KeyOf(std::u16string_view url) const {
  return UpperAscii(ExtensionOf(url));
}

StandardExtentions::StandardExtentions() {
  AddExtensions(*this, kItemScript, {u"JSP", u"PL", u"CGI", u"VBS"});
  AddExtensions(*this, kItemJavaScript, {u"JS"});
  AddExtensions(*this, kItemGraphic,
                {u"GIF", u"TIF", u"TIFF", u"JPG", u"JPEG", u"PNG", u"KVD", u"BMP", u"EMF", u"WMF",
                 u"EPS", u"VML", u"DXF", u"KVX", u"VSD", u"VDX"});
  AddExtensions(*this, kItemMultimedia,
                {u"MOV", u"AVI", u"MPG", u"MPEG", u"WAV", u"MP3", u"RM", u"RA", u"MID", u"SWF",
                 u"WRL", u"ASF", u"RAM", u"SND", u"AU", u"AIF", u"MIDI", u"WMA"});
  AddExtensions(*this, kItemDownload,
                {u"ZIP", u"CAB", u"GZ", u"TGZ", u"LHA", u"LZH", u"SIT", u"RAR", u"ARJ", u"BZ2",
                 u"PDF", u"DOC", u"XLS", u"PPT", u"RTF", u"EXE", u"COM", u"BAT", u"BIN", u"DLL"});
  AddExtensions(*this, kItemJava, {u"JAVA", u"JAR", u"CLASS"});
  AddExtensions(*this, kItemPhp, {u"PHP", u"PHP3"});
  AddExtensions(*this, kItemAsp, {u"ASP", u"ASA"});
  AddExtensions(*this, kItemFile, {u"TXT", u"XML", u"XSL", u"CSS", u"ASX", u"FPWEB", u"FPHTML"});
}

HtmlExtentions::HtmlExtentions() {
  AddExtensions(*this, kItemWebPage,
                {u"HTML", u"HTM", u"SHTML", u"SHTM", u"FPWEB", u"FPHTML", u""});
}

std::unique_ptr<ProtocolTagSelector> ProtocolTagSelector::ForWebScans() {
  auto selector = std::make_unique<ProtocolTagSelector>();
  selector->Add(u"FTP", kItemFtp);
  selector->Add(u"MAIL", kItemMail);
  selector->Add(u"NEWS", kItemNews);
  selector->Add(u"NNTP", kItemNews);
  selector->Add(u"GOPHER", kItemGopher);
  selector->Add(u"WAIS", kItemWais);
  selector->Add(u"PROSPERO", kItemProspero);
  selector->Add(u"TELNET", kItemFile);
  return selector;
}

std::u16string ProtocolTagSelector::KeyOf(std::u16string_view url) const {
  return ProtocolOf(url);
}

int32_t FolderTagSelector::Answer(std::u16string_view url) const {
  return EndsWithSlash(url) ? m_type : kItemUnknown;
}

int32_t CascadeTagSelector::Answer(std::u16string_view url) const {
  for (const auto& part : m_parts) {
    int32_t type = part->Select(url);
    if (type != kItemUnknown) return type;
  }
  return kItemUnknown;
}

StdTagSelector::StdTagSelector() {
  Add(ProtocolTagSelector::ForWebScans());
  Add(std::make_unique<HtmlExtentions>());
  Add(std::make_unique<StandardExtentions>());
  Add(std::make_unique<FolderTagSelector>(kItemWebPage));
}

FTPTagSelector::FTPTagSelector() {
  Add(std::make_unique<FolderTagSelector>(kItemFolder));
  Add(std::make_unique<StandardExtentions>());
  Add(std::make_unique<AnyRedirect>(kItemFile));
}

int32_t DecideItemType(const TypeSelector* selector, std::u16string_view url) {
  return selector ? selector->Select(url) : kItemUnknown;
}

}  // namespace kvwiz
