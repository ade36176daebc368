// The URL routines a scan decides with: folders, resolution of links, names, extensions and the
// parts of an address. "\" counts as "/" wherever a path is split.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kvwiz {

// An address split into its parts; `valid` is false for a text with no "scheme:" prefix.
struct UrlParts {
  bool valid = false;
  std::u16string scheme;   // as written, without ":"
  std::u16string user;
  std::u16string password;
  std::u16string host;
  int32_t port = 0;        // 0 when the address names none
  std::u16string path;     // the object path from its first "/", query and fragment included
};
UrlParts SplitUrl(std::u16string_view url);

// Drops "/." and "/.." segments; a ".." takes the segment before it away, never the host.
std::u16string NormalizePath(std::u16string_view text);
// The folder of a page address: .../dir/page.html and .../dir/ both give .../dir.
std::u16string BaseFolder(std::u16string_view url);
// A link against the page it was found on; a link holding ":" is absolute and kept as written.
std::u16string ResolveURL(std::u16string_view base, std::u16string_view link);
std::u16string FileNameOf(std::u16string_view url);
// The text after the last "." of the last segment, query and fragment cut; empty when none.
std::u16string ExtensionOf(std::u16string_view url);
std::u16string HostOf(std::u16string_view url);
std::u16string ObjectPathOf(std::u16string_view url);
// The protocol name the selectors and filters compare: "HTTP", "FTP", "MAIL", ... "FILE".
std::u16string ProtocolOf(std::u16string_view url);
// scheme://user[:password]@rest, unless the address holds "@" already or has no "://".
std::u16string AddCredentials(std::u16string_view url, std::u16string_view user,
                              std::u16string_view password);

}  // namespace kvwiz
