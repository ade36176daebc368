/*
 * Builds the text of a page in memory; no file is touched. BuildHtmlPage escapes the title,
 * generator and image source once, then appends the head, the image, the optional map and the
 * optional arrows to one UTF-8 string. Names and links have to come in unescaped, since a second
 * pass would turn "&amp;" into "&amp;amp;".
 */
#include "formats/html/html_page.h"

#include <cmath>
#include <cstdio>

#include "platform/text_encoding.h"

namespace {

std::string HtmlPageUtf8(std::u16string_view text) {
  return kvplatform::Utf16ToUtf8String(std::u16string(text));
}

// One "\t\t\t<A href=...><IMG src="back.ext" ...></A>" line.
void AppendHtmlArrowLink(std::string& out, const std::u16string& file, const char* image,
                         const std::u16string& extension, const char* alt) {
  out += "\t\t\t<A href=\"";
  out += EscapeHtmlText(file);
  out += "\"><IMG src=\"";
  out += image;
  out += EscapeHtmlText(extension);
  out += "\" alt=\"";
  out += alt;
  out += "\" border=\"0\"></A>\n";
}

}  // namespace

std::string EscapeHtmlText(std::u16string_view text) {
  const std::string utf8 = HtmlPageUtf8(text);
  std::string out;
  out.reserve(utf8.size());
  // Going byte by byte is enough: in UTF-8 each byte of a multi-byte character is 0x80 or above,
  // so none can be mistaken for one of the four.
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string FormatHtmlCoords(const std::vector<KV_DPOINT>& points) {
  std::string out;
  char number[64];
  for (const KV_DPOINT& p : points) {
    // Far outside any picture: clamp rather than overflow the conversion.
    const auto whole = [](double v) {
      // NaN would slip through fmin and fmax as a bound, so it becomes 0, as do the infinities.
      if (!std::isfinite(v)) return 0LL;
      return static_cast<long long>(std::trunc(std::fmax(-1e15, std::fmin(1e15, v))));
    };
    // Points (10.9, -3.7) and (20, 5) give "10,-3,20,5".
    std::snprintf(number, sizeof number, "%s%lld,%lld", out.empty() ? "" : ",", whole(p.x), whole(p.y));
    out += number;
  }
  return out;
}

std::string BuildHtmlPage(const KVHtmlPageText& page) {
  const std::string title = EscapeHtmlText(page.title.empty() ? u"Kalvenstrom document" : page.title);
  const std::string generator = EscapeHtmlText(page.generator.empty() ? u"Kalvenstrom V" : page.generator);
  const std::string source = EscapeHtmlText(page.imageSource);
  char colour[8];
  // The lowest byte is red and is written first: 0x000000FF gives "ff0000". The masks keep it to
  // six digits, which fit the buffer with the terminator.
  std::snprintf(colour, sizeof colour, "%02x%02x%02x", page.backgroundRgb & 0xFF,
                (page.backgroundRgb >> 8) & 0xFF, (page.backgroundRgb >> 16) & 0xFF);
  std::string out = "<HTML>\n\t<HEAD>\n\t\t<TITLE>" + title + "</TITLE>\n";
  out += "\t\t<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n";
  out += "\t\t<META name=\"Kalvenstrom\" content=\"" + source + "," + title + "\">\n";
  out += "\t\t<META name=\"GENERATOR\" content=\"" + generator + "\">\n";
  out += "\t\t<META name=\"Keywords\" content=\"" + title + "\">\n";
  out += "\t</HEAD>\n\t<BODY bgcolor=\"#" + std::string(colour) + "\" leftmargin=0 topmargin=0>\n";
  // The IMG tag stays open here; both branches below close it and the CENTER.
  out += "\t\t<CENTER>\n\t\t\t<IMG src=\"" + source + "\" vspace =10  alt=\"\" border=\"0\" ";
  if (page.imageMap && !page.areas.empty()) {
    out += "usemap=\"#KalvenstromMap\">\n\t\t</CENTER>\n\t\t<MAP name=\"KalvenstromMap\">\n";
    // Where areas overlap a browser follows the first one listed, so writing backwards lets the
    // last area win.
    for (auto area = page.areas.rbegin(); area != page.areas.rend(); ++area) {
      out += "\t\t\t<AREA shape=poly coords=\"" + FormatHtmlCoords(area->points) + "\" href=\"" +
             EscapeHtmlText(area->href) + "\">\n";
    }
    out += "\t\t</MAP>\n";
  } else {
    out += ">\n\t\t</CENTER>\n";
  }
  // A page with no neighbour gets no rule either.
  if (page.pageLinks && (!page.previousFile.empty() || !page.nextFile.empty())) {
    out += "\t\t<HR>\n\t\t<CENTER>\n";
    if (!page.previousFile.empty()) {
      AppendHtmlArrowLink(out, page.previousFile, "back.", page.imageExtension, "[Back]");
    }
    if (!page.nextFile.empty()) {
      AppendHtmlArrowLink(out, page.nextFile, "next.", page.imageExtension, "[Next]");
    }
    out += "\t\t</CENTER>\n";
  }
  out += "\t</BODY>\n</HTML>";
  return out;
}

std::u16string HtmlPageFileName(std::u16string_view folder, std::u16string_view base, int32_t pageId) {
  // The folder must already end with its separator: "out/", "plan" and 3 give
  // "out/plan(Page-3).htm".
  std::u16string out(folder);
  out += base.empty() ? std::u16string_view(u"default") : base;
  out += u"(Page-" + kvplatform::Utf8ToUtf16String(std::to_string(pageId)) + u").htm";
  return out;
}
