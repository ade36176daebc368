#include "wizards/network/net_resource.h"

namespace kvwiz {

int32_t StdWinDuzSelector::Kind(const NetResource& resource) const {
  if (resource.type == kResourceTypeDisk) return 32;
  if (resource.type == kResourceTypePrinter) return 34;
  if (resource.displayType == kDisplayDomain) return 35;
  if (resource.displayType == kDisplayGeneric || resource.displayType == kDisplayServer ||
      resource.displayType == kDisplayShare)
    return 31;
  return 30;
}

std::u16string LastWordExtractor::Extract(std::u16string_view text) const {
  std::u16string_view cut = text.substr(0, text.find(u'?'));
  size_t separator = cut.rfind(u'/');
  if (separator == std::u16string_view::npos) separator = cut.rfind(u'\\');
  if (separator == std::u16string_view::npos) return std::u16string(cut);
  if (separator + 1 == cut.size()) {
    cut.remove_suffix(1);
    separator = cut.rfind(u'/');
    if (separator == std::u16string_view::npos)
      return std::u16string(text.empty() ? text : text.substr(1));
  }
  return std::u16string(cut.substr(separator + 1));
}

}  // namespace kvwiz
