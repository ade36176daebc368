// The resource records an export device collects before anything is written and the writers read
// while they write: colours, pages with the resources each uses, fonts, images, gradients and links.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/cells/hyperlink.h"

// A colour as the writers take it: RGB in c0..c2, or CMYK in c0..c3 when mode is 1.
struct ExportColor {
  float c0 = 0, c1 = 0, c2 = 0, c3 = 0;
  int32_t mode = 0;

  ExportColor() = default;
  explicit ExportColor(float value) : c0(value), c1(value), c2(value), c3(value) {}
};

// One page of the document with the indexes of the device's tables that it (with its background
// page) uses.
struct PageEntry {
  std::u16string title;
  float width = 0, height = 0;  // points
  std::vector<int> fonts, images, hatches, gradients, links;
};

struct FontEntry {
  int32_t key = 0;
  std::string name;
  std::u16string face;
  uint8_t style = 0;   // bit 0 bold, bit 1 italic
  uint8_t symbol = 0;  // loaded with the symbol character set
  int32_t first = 0, last = 0;
  std::vector<uint16_t> characters;  // drawn in this font, each once
  std::vector<int32_t> widths;
};

// The four-character code of JPEG data passed through as it is.
inline constexpr uint32_t kImageFormatJpeg = 0x4A504547;

struct ImageEntry {
  int32_t key = 0;
  uint32_t format = 0;  // kImageFormatJpeg, or 0 for decoded 32-bit pixels
  int32_t width = 0, height = 0;
  int32_t rowBytes = 0;
  const uint8_t* data = nullptr;  // borrowed from the picture
  int32_t dataLength = 0;
};

struct GradientEntry {
  int32_t key = 0;
  int32_t pattern = 0;  // the fill pattern number, 50 to 69
  ExportColor color1, color2;  // components 0 to 255
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // page space
};

// The kinds are the hyperlink book's (none, file, address, page); an address becomes a URL.
inline constexpr int32_t kLinkUrl = kLinkAddress;

struct LinkEntry {
  int32_t reserved = 0;
  int32_t kind = kLinkNone;
  int32_t targetPage = 0;  // page links: the page's index, -1 when the page is gone
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // page space
  std::u16string wideTarget;
  std::string target;
};

// A link to a page that no longer exists leads nowhere: it gets neither an annotation nor a place
// in its page's /Annots.
inline bool LinkLeadsSomewhere(const LinkEntry& link) {
  return link.kind != kLinkPage || link.targetPage >= 0;
}
