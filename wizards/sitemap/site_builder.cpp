#include "wizards/sitemap/site_builder.h"

#include <fstream>
#include <set>
#include <system_error>

#include "platform/text_encoding.h"
#include "wizards/diagram/markup_writer.h"
#include "wizards/scan/url_text.h"
#include "wizards/sitemap/links_file.h"

namespace kvwiz {
namespace {

constexpr std::u16string_view kBuilderHtmlKinds[] = {u"Home page", u"Web page", u"Script"};
constexpr std::u16string_view kBuilderFileKinds[] = {u"Graphic", u"Multimedia", u"Download"};

bool BuilderIsHtmlKind(std::u16string_view kind) {
  for (std::u16string_view k : kBuilderHtmlKinds)
    if (kind == k) return true;
  return false;
}

bool BuilderIsFileKind(std::u16string_view kind) {
  for (std::u16string_view k : kBuilderFileKinds)
    if (kind == k) return true;
  return false;
}

bool BuilderIsMetPageKind(std::u16string_view kind) {
  return kind.substr(0, 4) == u"Met " && (BuilderIsHtmlKind(kind.substr(4)) || BuilderIsFileKind(kind.substr(4)));
}

// A segment as a file or folder name: never "." or "..", never a NUL.
std::u16string BuilderSafeSegment(std::u16string_view segment) {
  if (segment == u"." || segment == u"..") return {};
  std::u16string out(segment);
  for (char16_t& c : out)
    if (c == 0) c = u'_';
  return out;
}

std::filesystem::path BuilderPathOf(std::u16string_view text) {
  return std::filesystem::path(kvplatform::Utf16ToUtf8String(text));
}

bool BuilderWriteFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out.flush());
}

constexpr std::string_view kBuilderEmptyPage = "<html>\n<body>\n\n</body>\n</html>";

}  // namespace

SiteBuilderPlace SiteBuilderPlaceOf(std::u16string_view rawAddress) {
  std::u16string address(rawAddress);
  for (char16_t& c : address)
    if (c == u'\\') c = u'/';
  SiteBuilderPlace place;
  const size_t colon = address.find(u':');
  if (colon == std::u16string::npos) return place;
  size_t start = colon + 1;
  if (address.compare(start, 2, u"//") == 0) start += 2;
  const size_t pathStart = address.find(u'/', start);
  if (pathStart == std::u16string::npos) return place;
  std::u16string_view authority = std::u16string_view(address).substr(start, pathStart - start);
  if (authority.size() >= 4 && EqualsNoCase(authority.substr(0, 4), u"www.")) authority.remove_prefix(4);
  const size_t dot = authority.find(u'.');
  if (dot != std::u16string_view::npos) place.host = BuilderSafeSegment(authority.substr(0, dot));

  std::u16string_view path = std::u16string_view(address).substr(pathStart);
  path = path.substr(0, path.find(u'?'));
  std::vector<std::u16string_view> segments;
  size_t at = 0;
  while (at <= path.size()) {
    size_t slash = path.find(u'/', at);
    if (slash == std::u16string_view::npos) slash = path.size();
    segments.push_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  if (!segments.empty() && segments.back().find(u'.') != std::u16string_view::npos) {
    place.file = BuilderSafeSegment(segments.back());
    segments.pop_back();
  }
  for (std::u16string_view segment : segments) {
    std::u16string safe = BuilderSafeSegment(segment);
    if (!safe.empty()) place.folder.push_back(std::move(safe));
  }
  return place;
}

bool MakeFolders(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::create_directories(path, ignored);
  return std::filesystem::is_directory(path, ignored);
}

SiteBuildAnswer CBuilder::ReadLinks(const std::filesystem::path& linksFile, SiteBuildProgress* progress) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(linksFile, error);
  if (error || size > kMaxLinksFileBytes) return SiteBuildAnswer::CannotOpen;
  std::ifstream in(linksFile, std::ios::binary);
  if (!in) return SiteBuildAnswer::CannotOpen;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return ReadLinksText(bytes, progress);
}

SiteBuildAnswer CBuilder::ReadLinksText(std::string_view bytes, SiteBuildProgress* progress) {
  std::u16string previousParent;
  int32_t read = 0;
  for (std::string_view text : LinksFileLines(bytes)) {
    if (progress != nullptr && progress->StopRequested()) return SiteBuildAnswer::Stopped;
    LinksFileLine line = SplitLinksFileLine(text);
    const bool webKind = BuilderIsHtmlKind(line.kind) || line.kind == u"Multimedia";
    if (webKind && line.address.compare(0, 7, u"http://") != 0 && line.address.compare(0, 8, u"https://") != 0)
      line.address = u"http://" + line.address;
    if (BuilderIsHtmlKind(line.kind) || BuilderIsFileKind(line.kind)) ++m_steps;
    if (line.parent != u"0") {
      m_parents.emplace_back(line.parent, line.number);
      if (line.parent != previousParent) ++m_steps;
    }
    previousParent = line.parent;
    m_links[line.number] = BuilderLink{std::move(line.kind), std::move(line.address)};
    if (progress != nullptr) progress->Step(++read, 0);
  }
  return SiteBuildAnswer::Done;
}

std::filesystem::path CBuilder::PagePath(const std::filesystem::path& out, const SiteBuilderPlace& place,
                                         std::u16string_view indexName) const {
  std::filesystem::path path = out;
  if (!place.host.empty()) path /= BuilderPathOf(place.host);
  for (const std::u16string& segment : place.folder) path /= BuilderPathOf(segment);
  return path / BuilderPathOf(place.file.empty() ? indexName : place.file);
}

SiteBuildAnswer CBuilder::BuildSite(const std::filesystem::path& out, std::u16string_view rawIndexName,
                                    SiteBuildProgress* progress) {
  m_fileErrors = false;
  std::u16string indexName = BuilderSafeSegment(rawIndexName);
  if (indexName.empty() || indexName.find(u'/') != std::u16string::npos) indexName = u"index.htm";
  MakeFolders(out);
  int32_t done = 0;
  for (const auto& [number, link] : m_links) {
    if (progress != nullptr && progress->StopRequested()) return SiteBuildAnswer::Stopped;
    const bool html = BuilderIsHtmlKind(link.kind);
    if (!html && !BuilderIsFileKind(link.kind) && !BuilderIsMetPageKind(link.kind)) continue;
    const SiteBuilderPlace place = SiteBuilderPlaceOf(link.address);
    const std::filesystem::path file = PagePath(out, place, indexName);
    if (!MakeFolders(file.parent_path()) || BuilderIsMetPageKind(link.kind)) {
      if (!BuilderIsMetPageKind(link.kind)) m_fileErrors = true;
      continue;
    }
    if (!BuilderWriteFile(file, html ? kBuilderEmptyPage : std::string_view())) m_fileErrors = true;
    if (progress != nullptr) progress->Step(++done, m_steps);
  }

  // Each page's list of children, in the order of the file. Pages are written once, whole, so a
  // parent whose children are not all in one run still lists them all.
  std::map<std::filesystem::path, std::string> lists;
  std::vector<std::filesystem::path> order;
  for (const auto& [parentNumber, childNumber] : m_parents) {
    if (progress != nullptr && progress->StopRequested()) return SiteBuildAnswer::Stopped;
    const auto parent = m_links.find(parentNumber);
    const auto child = m_links.find(childNumber);
    if (parent == m_links.end() || child == m_links.end() || !BuilderIsHtmlKind(parent->second.kind)) continue;
    const SiteBuilderPlace from = SiteBuilderPlaceOf(parent->second.address);
    const std::filesystem::path page = PagePath(out, from, indexName);
    auto [entry, added] = lists.try_emplace(page);
    if (added) {
      order.push_back(page);
      if (progress != nullptr) progress->Step(++done, m_steps);
    }
    const std::u16string& address = child->second.address;
    std::string& text = entry->second;
    const std::u16string_view kind = child->second.kind;
    if (!BuilderIsHtmlKind(kind) && !BuilderIsFileKind(kind) && !BuilderIsMetPageKind(kind)) {
      text += "<a href=\"" + EncodeHrefText(address) + "\">" + EncodeElementText(address) + "</a><br>\n";
      continue;
    }
    const SiteBuilderPlace to = SiteBuilderPlaceOf(address);
    std::vector<std::u16string> fromDirs, toDirs;
    if (!from.host.empty()) fromDirs.push_back(from.host);
    fromDirs.insert(fromDirs.end(), from.folder.begin(), from.folder.end());
    if (!to.host.empty()) toDirs.push_back(to.host);
    toDirs.insert(toDirs.end(), to.folder.begin(), to.folder.end());
    size_t shared = 0;
    while (shared < fromDirs.size() && shared < toDirs.size() && fromDirs[shared] == toDirs[shared]) ++shared;
    std::u16string relative;
    for (size_t i = shared; i < fromDirs.size(); ++i) relative += u"../";
    for (size_t i = shared; i < toDirs.size(); ++i) relative += toDirs[i] + u"/";
    relative += to.file.empty() ? indexName : to.file;
    text += "<a href=\"" + EncodeHrefText(relative) + "\">" + EncodeElementText(address) + "</a><br>\n";
  }
  for (const std::filesystem::path& page : order) {
    if (!MakeFolders(page.parent_path()) ||
        !BuilderWriteFile(page, "<html>\n<body>\n" + lists[page] + "</body>\n</html>"))
      m_fileErrors = true;
  }
  return SiteBuildAnswer::Done;
}

}  // namespace kvwiz
