// FTP folder listings as a server may send them, and the addresses their names resolve to: no
// line may crash the grammars or grow a name past its buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "wizards/scan/ftp_listing.h"
#include "wizards/scan/type_selectors.h"
#include "wizards/scan/url_routines.h"
#include "wizards/scan/url_text.h"

namespace {

class FuzzListingEvents : public kvwiz::ListingEvents {
 public:
  void OnStartElement(std::string_view, std::string_view, std::string_view value) override {
    const std::u16string url = kvwiz::WidenBytes(value);
    if (selector.Select(url) == 0) std::abort();
    kvwiz::BaseFolder(url);
    kvwiz::FileNameOf(url);
  }
  kvwiz::FTPTagSelector selector;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream listing(bytes);
  FuzzListingEvents events;
  kvwiz::ReadListing(listing, u"ftp://files.example/pub/", events, {});
  // The same bytes as an address and a link found on it.
  const std::u16string text = kvwiz::WidenBytes(bytes);
  kvwiz::ResolveURL(text, text);
  kvwiz::SplitUrl(text);
  kvwiz::ProtocolOf(text);
  return 0;
}
