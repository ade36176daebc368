#include "wizards/scan/url_routines.h"

#include <vector>

#include "wizards/scan/url_text.h"

namespace kvwiz {
namespace {

constexpr size_t kNone = std::u16string_view::npos;

bool IsUrlSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

size_t LastSeparator(std::u16string_view text) {
  for (size_t i = text.size(); i-- > 0;)
    if (IsUrlSeparator(text[i])) return i;
  return kNone;
}

std::u16string_view CutAtAny(std::u16string_view text, std::u16string_view stops) {
  size_t cut = text.find_first_of(stops);
  return cut == kNone ? text : text.substr(0, cut);
}

// The index of the separator that ends "scheme://host", or kNone.
size_t EndOfAuthority(std::u16string_view text) {
  size_t mark = text.find(u"://");
  if (mark == kNone) return kNone;
  for (size_t i = mark + 3; i < text.size(); ++i)
    if (IsUrlSeparator(text[i])) return i;
  return kNone;
}

bool EndsSegment(std::u16string_view text, size_t at) {
  return at >= text.size() || IsUrlSeparator(text[at]) || text[at] == u'?' || text[at] == u'#';
}

}  // namespace

UrlParts SplitUrl(std::u16string_view url) {
  UrlParts parts;
  size_t colon = url.find(u':');
  if (colon == kNone || colon == 0) return parts;
  for (size_t i = 0; i < colon; ++i) {
    char16_t c = url[i];
    bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
    if (!letter && !(other && i > 0)) return parts;
  }
  parts.valid = true;
  parts.scheme = std::u16string(url.substr(0, colon));
  std::u16string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != u"//") {
    parts.path = std::u16string(rest);
    return parts;
  }
  rest.remove_prefix(2);
  size_t end = rest.find_first_of(u"/\\?#");
  std::u16string_view authority = rest.substr(0, end == kNone ? rest.size() : end);
  parts.path = end == kNone ? std::u16string() : std::u16string(rest.substr(end));
  size_t at = authority.rfind(u'@');
  if (at != kNone) {
    std::u16string_view login = authority.substr(0, at);
    size_t split = login.find(u':');
    parts.user = std::u16string(login.substr(0, split));
    if (split != kNone) parts.password = std::u16string(login.substr(split + 1));
    authority.remove_prefix(at + 1);
  }
  size_t portMark = authority.rfind(u':');
  size_t bracket = authority.rfind(u']');
  if (portMark != kNone && (bracket == kNone || portMark > bracket)) {
    int64_t port = 0;
    bool digits = portMark + 1 < authority.size();
    for (size_t i = portMark + 1; i < authority.size() && digits; ++i) {
      char16_t c = authority[i];
      if (c < u'0' || c > u'9') digits = false;
      else if ((port = port * 10 + (c - u'0')) > 65535) digits = false;
    }
    if (digits) parts.port = static_cast<int32_t>(port);
    authority = authority.substr(0, portMark);
  }
  parts.host = std::u16string(authority);
  return parts;
}

std::u16string NormalizePath(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  if (text.empty()) return out;
  out.push_back(text[0]);
  // Output positions of the separators written so far; the host's own are never taken back.
  std::vector<size_t> separators;
  size_t authorityEnd = EndOfAuthority(text);
  size_t floor = 0;
  for (size_t i = 1; i < text.size();) {
    char16_t c = text[i];
    if (IsUrlSeparator(c) && i + 1 < text.size() && text[i + 1] == u'.') {
      if (i + 2 < text.size() && text[i + 2] == u'.' && EndsSegment(text, i + 3)) {
        if (separators.size() > floor) {
          out.resize(separators.back());
          separators.pop_back();
        }
        i += 3;
        continue;
      }
      if (EndsSegment(text, i + 2)) {
        i += 2;
        continue;
      }
    }
    if (IsUrlSeparator(c)) {
      separators.push_back(out.size());
      if (authorityEnd != kNone && i < authorityEnd) floor = separators.size();
    }
    out.push_back(c);
    ++i;
  }
  return out;
}

std::u16string BaseFolder(std::u16string_view url) {
  std::u16string_view text = CutAtAny(url, u"?#");
  size_t slash = LastSeparator(text);
  size_t scheme = text.find(u"://");
  bool afterScheme = slash != kNone && (scheme == kNone || slash > scheme + 2);
  size_t dot = text.rfind(u'.');
  bool namesPage = dot != kNone && dot > slash;
  bool endsFolder = slash != kNone && slash + 1 == text.size();
  bool endsWithDot = !text.empty() && text.back() == u'.';
  if (afterScheme && (namesPage || endsFolder) && !endsWithDot) text = text.substr(0, slash);
  return NormalizePath(text);
}

std::u16string ResolveURL(std::u16string_view base, std::u16string_view link) {
  if (link.find(u':') != kNone) return std::u16string(link);
  std::u16string folder = BaseFolder(base);
  if (!link.empty() && IsUrlSeparator(link[0])) {
    size_t hostEnd = EndOfAuthority(folder);
    if (hostEnd != kNone) folder.resize(hostEnd);
    return NormalizePath(folder + std::u16string(link));
  }
  return NormalizePath(folder + u"/" + std::u16string(link));
}

std::u16string FileNameOf(std::u16string_view url) {
  std::u16string_view text = CutAtAny(url, u"?");
  size_t slash = LastSeparator(text);
  size_t dot = text.rfind(u'.');
  if (dot == kNone || (slash != kNone && dot < slash)) return std::u16string(text);
  std::u16string_view stem = text.substr(0, dot);
  size_t stemDot = stem.rfind(u'.');
  if (stemDot == kNone || (slash != kNone && stemDot < slash))
    return std::u16string(slash == kNone ? text : text.substr(slash + 1));
  return std::u16string(text);
}

std::u16string ExtensionOf(std::u16string_view url) {
  std::u16string_view text = CutAtAny(url, u"?#");
  size_t slash = LastSeparator(text);
  size_t dot = text.rfind(u'.');
  if (dot == kNone || (slash != kNone && dot < slash)) return {};
  return std::u16string(text.substr(dot + 1));
}

std::u16string HostOf(std::u16string_view url) { return SplitUrl(url).host; }

std::u16string ObjectPathOf(std::u16string_view url) { return SplitUrl(url).path; }

std::u16string ProtocolOf(std::u16string_view url) {
  static constexpr struct {
    const char16_t* scheme;
    const char16_t* name;
  } kProtocolNames[] = {
      {u"ftp", u"FTP"},       {u"gopher", u"GOPHER"}, {u"http", u"HTTP"},
      {u"https", u"HTTPS"},   {u"mailto", u"MAIL"},   {u"mid", u"MID"},
      {u"cid", u"CID"},       {u"news", u"NEWS"},     {u"nntp", u"NNTP"},
      {u"prospero", u"PROSPERO"}, {u"telnet", u"TELNET"}, {u"wais", u"WAIS"},
      {u"afs", u"AFS"},       {u"file", u"FILE"},
  };
  size_t colon = url.find(u':');
  if (colon == kNone) return u"FILE";
  std::u16string_view scheme = url.substr(0, colon);
  for (const auto& row : kProtocolNames)
    if (EqualsNoCase(scheme, row.scheme)) return row.name;
  std::u16string name = UpperAscii(scheme);
  if (name == u"LOCALHOST") return u"FILE";
  return name;
}

std::u16string AddCredentials(std::u16string_view url, std::u16string_view user,
                              std::u16string_view password) {
  size_t mark = url.find(u"://");
  if (url.find(u'@') != kNone || mark == kNone) return std::u16string(url);
  std::u16string out(url.substr(0, mark + 3));
  out += user;
  if (!password.empty()) {
    out += u':';
    out += password;
  }
  out += u'@';
  out += url.substr(mark + 3);
  return out;
}

}  // namespace kvwiz
