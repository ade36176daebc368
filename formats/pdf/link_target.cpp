/*
 * Picks the link's narrow target, or its UTF-16 one when that is empty, and percent-encodes it for
 * URLs only.
 */
#include "formats/pdf/link_target.h"

#include <memory>

#include "model/text/text_conversion.h"

std::string LinkTargetBytes(const LinkEntry& link) {
  std::string utf8 = link.target;
  // The limit keeps the length within int32_t even at three UTF-8 bytes a unit.
  if (utf8.empty() && !link.wideTarget.empty() && link.wideTarget.size() < INT32_MAX / 4) {
    int32_t length = 0;
    const std::unique_ptr<char[]> converted =
        Utf16ToUtf8Alloc(link.wideTarget.data(), static_cast<int32_t>(link.wideTarget.size()), &length);
    // The length counts the closing zero, which is dropped.
    if (converted != nullptr && length > 1) utf8.assign(converted.get(), static_cast<size_t>(length - 1));
  }
  if (link.kind != kLinkUrl) return utf8;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(utf8.size());
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // A '%' passes unchanged, so "%20" is not encoded twice.
    if (byte >= 0x80 || byte == ' ') {
      encoded += '%';
      encoded += kDigits[byte >> 4];
      encoded += kDigits[byte & 0xF];
    } else {
      encoded += c;
    }
  }
  return encoded;
}
