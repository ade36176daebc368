// Where the site mapper's crawl gets its pages: the web transfer in the program, a fake in tests.
#pragma once

#include <string>
#include <string_view>

namespace kvwiz {

enum class SitePageOpen {
  Opened,     // `bytes` holds the page
  NotOpened,  // no page (local files, a service that is not HTTP, an HTTP error)
  Failed,     // the transfer broke off
};

class SitePageSource {
 public:
  virtual ~SitePageSource() = default;
  // Reads the page at `address` (scheme, host, port, path and query joined) into `bytes`.
  virtual SitePageOpen Open(const std::u16string& address, std::string& bytes) = 0;
};

// The page's lines as text: UTF-8 when the bytes are valid UTF-8, else one character a byte.
// Lines end at CR, LF or CR LF.
std::u16string DecodeSitePage(std::string_view bytes);

}  // namespace kvwiz
