// The text of one exported web page: the page image, its clickable areas and the previous/next
// links. Every inserted text is escaped, so a quote in a link cannot leave its attribute.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

class CKVHyperLink;

// One clickable area: its outline (model units, then image pixels) and where it leads.
struct KVHtmlArea {
  std::vector<KV_DPOINT> points;
  std::u16string href;
  CKVHyperLink* link = nullptr;  // not owned
};

struct KVHtmlPageText {
  std::u16string title;        // empty: "Kalvenstrom document"
  std::u16string generator;    // empty: "Kalvenstrom V"
  std::u16string imageSource;  // relative to the page
  std::u16string imageExtension;
  std::u16string previousFile;  // file names without folder; empty: no link
  std::u16string nextFile;
  std::vector<KVHtmlArea> areas;  // written last first
  bool imageMap = false;
  bool pageLinks = false;
  uint32_t backgroundRgb = 0xFFFFFF;  // 0x00BBGGRR
};

// The text as UTF-8 with `& < > "` turned into character references.
std::string EscapeHtmlText(std::u16string_view text);
// "x,y" for the first point, ",x,y" for each further one; truncated toward zero.
std::string FormatHtmlCoords(const std::vector<KV_DPOINT>& points);
// The whole page, as UTF-8.
std::string BuildHtmlPage(const KVHtmlPageText& page);
// "<folder><base>(Page-<id>).htm", "default" for an empty base.
std::u16string HtmlPageFileName(std::u16string_view folder, std::u16string_view base, int32_t pageId);
