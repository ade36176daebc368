#include "wizards/sitemap/sites_map.h"

#include <cstdio>

#include "platform/text_encoding.h"
#include "wizards/scan/url_text.h"
#include "wizards/sitemap/page_line_scanner.h"

namespace kvwiz {
namespace {

std::u16string SiteMapCleanLink(std::u16string_view link) {
  std::u16string out(link.substr(0, link.find(u'#')));
  for (char16_t& c : out)
    if (c == u'\\') c = u'/';
  return out;
}

int32_t SiteMapKindOfExtension(std::u16string_view extension) {
  struct ExtensionRow { const char16_t* extension; int32_t kind; };
  static constexpr ExtensionRow kRows[] = {
      {u"htm", kSiteWebPage}, {u"html", kSiteWebPage}, {u"shtml", kSiteWebPage},
      {u"phtml", kSiteWebPage}, {u"jpeg", kSiteGraphic}, {u"jpg", kSiteGraphic},
      {u"jpe", kSiteGraphic}, {u"gif", kSiteGraphic}, {u"bmp", kSiteGraphic},
      {u"avi", kSiteMultimedia}, {u"mov", kSiteMultimedia}, {u"mpeg", kSiteMultimedia},
      {u"wav", kSiteMultimedia}, {u"wave", kSiteMultimedia}, {u"mid", kSiteMultimedia},
      {u"midi", kSiteMultimedia}, {u"mp3", kSiteMultimedia}, {u"exe", kSiteScript},
      {u"cgi", kSiteScript}, {u"php", kSiteScript}, {u"php3", kSiteScript},
      {u"php4", kSiteScript}, {u"pl", kSiteScript}};
  if (extension.empty()) return kSiteWebPage;
  for (const ExtensionRow& row : kRows)
    if (EqualsNoCase(extension, row.extension)) return row.kind;
  return kSiteDownload;
}

void SiteMapLog(std::FILE* log, std::u16string_view text, const char* after = "\n") {
  if (log == nullptr) return;
  const std::string bytes = kvplatform::Utf16ToUtf8String(text);
  std::fwrite(bytes.data(), 1, bytes.size(), log);
  std::fputs(after, log);
}

bool SiteMapIsReadKind(int32_t kind, bool hostOnly) {
  return kind == kSiteKindNone || kind == kSiteHomePage || kind == kSiteWebPage ||
         kind == kSiteScript || (kind == kSiteOutHost && !hostOnly);
}

// A tab, a line break or a double quote inside an address would split or quote a field of the
// links file; they are written percent-encoded, as a browser sends them anyway.
void SiteMapAppendField(std::string& out, std::u16string_view address) {
  for (char c : kvplatform::Utf16ToUtf8String(address)) {
    if (c == '\t') out += "%09";
    else if (c == '\n') out += "%0A";
    else if (c == '\r') out += "%0D";
    else if (c == '"') out += "%22";
    else out += c;
  }
}

}  // namespace

void CSitesMap::SetBase(std::u16string_view address) {
  if (SiteUrlScheme(address).empty()) return;
  m_base = SplitSiteUrl(SiteMapCleanLink(address));
}

void CSitesMap::SetStartSites(const std::vector<std::u16string>& addresses) {
  m_startSites.clear();
  for (const std::u16string& address : addresses) {
    std::u16string clean = SiteMapCleanLink(address);
    if (SiteUrlScheme(clean).empty()) clean = u"http://" + clean;
    m_startSites.push_back(SplitSiteUrl(clean));
  }
  if (!m_startSites.empty()) m_base = m_startSites.front();
}

int32_t CSitesMap::AddLink(std::u16string_view rawLink, int32_t fromIndex, int32_t parent) {
  std::u16string link = SiteMapCleanLink(rawLink);
  if (SiteUrlScheme(link).empty()) link = MakeSiteUrlAbsolute(m_base, link);
  if (parent >= 0 && parent < m_links.Count() && link == m_links.At(parent).address) return parent;
  int32_t kind = SiteSchemeKind(SiteUrlScheme(link));
  if (kind == kSiteWebPage) {
    const SiteUrlParts parts = SplitSiteUrl(link);
    link = parts.Joined();
    kind = SiteMapKindOfExtension(SiteUrlExtension(link));
    // Host and port as written: a one-label host ("localhost") is a host like any other.
    bool onStartHost = false;
    for (const SiteUrlParts& start : m_startSites) {
      if (start.host != parts.host || start.port != parts.port) continue;
      onStartHost = true;
      if (link == start.Joined()) kind = kSiteHomePage;
      break;
    }
    if (!onStartHost) kind = kSiteOutHost;
  }
  return m_links.Add(link, kind, fromIndex, parent);
}

bool CSitesMap::ReadPage(int32_t index, std::FILE* log, SiteCrawlProgress* progress,
                         bool& stopped, bool& full, int32_t& counted) {
  const std::u16string address = m_links.At(index).address;
  SetBase(address);
  if (log != nullptr) {
    std::fputs("\n", log);
    SiteMapLog(log, address, "\n\n");
  }
  std::string bytes;
  const SitePageOpen opened = m_source.Open(m_base.Joined(), bytes);
  if (opened != SitePageOpen::Opened) {
    m_links.At(index).kind = kSiteErrorHttp;
    SiteMapLog(log, (opened == SitePageOpen::NotOpened ? u"error open file: " : u"error open url: ") + address);
    return true;
  }
  const std::u16string text = DecodeSitePage(bytes);
  bytes.clear();
  const int32_t fromIndex = m_links.Count();
  PageLineScanner scanner;
  std::vector<PageLinkFound> found;
  size_t start = 0;
  while (start <= text.size()) {
    if (progress != nullptr && progress->StopRequested()) {
      stopped = true;
      return false;
    }
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string::npos) end = text.size();
    found.clear();
    scanner.ScanLine(std::u16string_view(text).substr(start, end - start), found);
    for (const PageLinkFound& item : found) {
      if (item.base) {
        SetBase(item.value);
        continue;
      }
      SiteMapLog(log, item.value);
      const int32_t added = AddLink(item.value, fromIndex, index);
      if (added < 0) {
        full = true;
        return false;
      }
      if (added > counted) counted = added;
    }
    if (end == text.size()) break;
    start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
  }
  return true;
}

SiteCrawlResult CSitesMap::Crawl(const std::vector<std::u16string>& addresses,
                                 const SiteCrawlOptions& options, SiteCrawlProgress* progress) {
  // Without a depth limit only the start hosts bound the crawl.
  const bool hostOnly = options.hostOnly || options.depth == 0;
  std::FILE* log = nullptr;
  if (!options.logPath.empty()) log = std::fopen(options.logPath.string().c_str(), "wb");
  struct SiteMapLogCloser {
    std::FILE* file;
    ~SiteMapLogCloser() { if (file != nullptr) std::fclose(file); }
  } closer{log};

  SetStartSites(addresses);
  m_links.SetLimit(options.maxLinks);
  for (const std::u16string& address : addresses) {
    std::u16string start = address;
    if (SiteUrlScheme(start).empty()) start = u"http://" + start;
    if (AddLink(start, 0, -1) < 0) return SiteCrawlResult::StartFailed;
  }
  int32_t level = 1;
  int32_t lastOfLevel = m_links.Count() - 1;
  int32_t counted = lastOfLevel;
  bool stopped = false;
  bool full = false;
  for (int32_t i = 0; i < m_links.Count(); ++i) {
    if (options.depth != 0 && level >= options.depth) break;
    if (progress != nullptr && progress->StopRequested()) {
      stopped = true;
      break;
    }
    if (progress != nullptr)
      progress->Show(level, options.depth == 0 ? level + 1 : options.depth, counted + 1, i);
    const CLink& link = m_links.At(i);
    if (SiteMapIsReadKind(link.kind, hostOnly) && !link.met &&
        !ReadPage(i, log, progress, stopped, full, counted))
      break;
    if (i == lastOfLevel) {
      ++level;
      lastOfLevel = m_links.Count() - 1;
    }
  }
  if (progress != nullptr)
    progress->Show(level, options.depth == 0 ? level : options.depth, m_links.Count(), m_links.Count() - 1);
  if (stopped) return SiteCrawlResult::Stopped;
  return full ? SiteCrawlResult::Full : SiteCrawlResult::Completed;
}

std::string CSitesMap::MapText() const {
  std::string out;
  for (int32_t i = 0; i < m_links.Count(); ++i) {
    const CLink& link = m_links.At(i);
    out += std::to_string(i + 1);
    out += '\t';
    out += std::to_string(link.parent + 1);
    out += '\t';
    SiteMapAppendField(out, link.address);
    out += '\t';
    out += kvplatform::Utf16ToUtf8String(SiteKindName(link.kind, link.met));
    out += '\n';
  }
  return out;
}

bool CSitesMap::WriteMap(const std::filesystem::path& path) const {
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) return false;
  const std::string text = MapText();
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

std::filesystem::path SiteMapLogPathFor(const std::filesystem::path& linksFile) {
  return linksFile.parent_path() / "log.txt";
}

}  // namespace kvwiz
