/*
 * Parses the server text a user types, builds the URLs handed to curl and splits remote paths.
 * Parsing narrows a view step by step, from spaces to scheme, trailing slash and port, and what is
 * left must be a plain host. URL building checks for control characters again, because remote
 * paths don't pass through the parser.
 */
#include "formats/ftp/ftp_remote_path.h"

#include <charconv>

bool FtpTextIsUnsafe(std::string_view text) {
  // The explicit length of 3 is needed: without it the view would end at the NUL and that
  // character would not be searched for.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::optional<FtpServerAddress> ParseFtpServer(std::string_view serverText) {
  if (FtpTextIsUnsafe(serverText)) return std::nullopt;
  std::string_view text = serverText;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  constexpr std::string_view scheme = "ftp://";
  if (text.size() >= scheme.size()) {
    bool same = true;
    for (size_t i = 0; i < scheme.size(); ++i) {
      char c = text[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = same && c == scheme[i];
    }
    if (same) text.remove_prefix(scheme.size());
  }
  // Only one slash goes; it must go before the port is read, or "host:21/" would fail on the
  // digits "21/".
  if (!text.empty() && text.back() == '/') text.remove_suffix(1);
  FtpServerAddress address;
  // Any colon must introduce a port, so "host:" is refused. With "a:b:21" the port is 21 and the
  // host check then rejects "a:b".
  const size_t colon = text.rfind(':');
  if (colon != std::string_view::npos) {
    const std::string_view digits = text.substr(colon + 1);
    int port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // Comparing the end pointer rejects trailing text such as "21x"; numbers too large for an int
    // arrive as an error.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || port < 1 ||
        port > 65535)
      return std::nullopt;
    address.port = port;
    text = text.substr(0, colon);
  }
  // A host is letters, digits, dots and hyphens: anything else (a "/", "@" or space) would change
  // which server the URL names.
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '-' || c == '_';
    if (!plain) return std::nullopt;
  }
  address.host = std::string(text);
  return address;
}

namespace {

void appendFtpPercentEncoded(std::string& out, std::string_view segment) {
  static constexpr char hexDigits[] = "0123456789ABCDEF";
  // Bytes are taken unsigned so the shift gives an index from 0 to 15: 0xC3 becomes "%C3". UTF-8
  // names are thus encoded byte by byte.
  for (unsigned char c : segment) {
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hexDigits[c >> 4];
      out += hexDigits[c & 15];
    }
  }
}

}  // namespace

std::optional<std::string> FtpUrl(const FtpServerAddress& server, std::string_view remotePath) {
  if (server.host.empty() || FtpTextIsUnsafe(server.host) || FtpTextIsUnsafe(remotePath)) return std::nullopt;
  std::string url = "ftp://" + server.host + ":" + std::to_string(server.port) + "/";
  // Paths are taken relative to the login folder, as the server's own CWD steps take them; a
  // leading "/" is kept as an encoded first segment so curl sends "CWD /".
  std::string_view rest = remotePath;
  if (!rest.empty() && rest.front() == '/') {
    url += "%2F";
    rest.remove_prefix(1);
  }
  size_t start = 0;
  // The <= lets an empty last segment through: for "a/" start reaches 2, equal to the size, and
  // the URL keeps its final slash, which marks a folder for curl.
  while (start <= rest.size()) {
    const size_t slash = rest.find('/', start);
    const std::string_view segment =
        rest.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    appendFtpPercentEncoded(url, segment);
    if (slash == std::string_view::npos) break;
    url += '/';
    start = slash + 1;
  }
  return url;
}

// The result is a view into the argument and lives no longer than its text. A path ending in "/"
// gives an empty name, which transfers refuse.
std::string_view FtpFileName(std::string_view remotePath) {
  const size_t slash = remotePath.rfind('/');
  return slash == std::string_view::npos ? remotePath : remotePath.substr(slash + 1);
}

// The slash stays on, so folder plus name gives the path back: "a/b.txt" splits into "a/" and
// "b.txt". Upload relies on this to place its temporary file.
std::string_view FtpFolder(std::string_view remotePath) {
  const size_t slash = remotePath.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : remotePath.substr(0, slash + 1);
}

