/*
 * Translates an entered address and the dialog's scanner settings into scan parameters, a chart
 * request and a layout code, all in the constructor. Bits of filterFlags select rows from the
 * tables, and each selected row adds its names to a list; shape text and layout are renumbered by
 * two small switches. The bit numbers are shared with the settings pages, so a table cannot be
 * renumbered alone.
 */
#include "wizards/dialogs/web_site_mapper_adapter.h"

#include <array>
#include <initializer_list>

#include "wizards/dialogs/web_wizard_settings.h"

namespace kvwiz {
namespace {

constexpr std::array<const char16_t*, 5> kAdapterLinkTags{u"A/HREF", u"IMG/SRC", u"BODY/BACKGROUND",
                                                          u"?/CODE", u"FORM/ACTION"};

// One flag bit switches all the names of its group on or off together.
struct AdapterGroup {
  int bit;
  std::initializer_list<const char16_t*> names;
};

// A site served over HTTPS is read as the HTTP group says: its links are the same kind.
const AdapterGroup kAdapterFilteredProtocols[] = {
    {5, {u"HTTP", u"HTTPS"}}, {6, {u"FTP"}}, {7, {u"FILE"}}};
const AdapterGroup kAdapterAlwaysProtocols[] = {
    {8, {u"MAIL"}}, {9, {u"NEWS", u"NNTP"}}, {10, {u"PROSPERO", u"GOPHER", u"WAIS"}}, {11, {u"TELNET"}}};
const AdapterGroup kAdapterExtensions[] = {
    {12, {u"HTM", u"HTML", u"SHTML", u"SHTM", u""}},
    {13, {u"FPWEB", u"FPHTML"}},
    {14, {u"XML", u"XSL"}},
    {15, {u"PHP", u"PHP3"}},
    {16, {u"ASP", u"ASA"}},
    {17, {u"CGI", u"JS", u"VBS"}},
    {18, {u"JAVA", u"JAR", u"CLASS"}},
    {19, {u"CSS", u"ASX"}},
    {20, {u"JPG", u"JPEG", u"GIF", u"PNG", u"BMP"}},
    {21, {u"EMF", u"WMF", u"EPS", u"VML", u"DXF", u"KVD", u"KVX", u"VSD", u"VDX"}},
    {22, {u"AVI", u"MOV", u"MPG", u"MPEG", u"SWF", u"WRL", u"RM", u"ASF"}},
    {23, {u"WAV", u"SND", u"AU", u"AIF", u"MP3", u"MID", u"MIDI", u"WMA", u"RA", u"RAM"}},
    {24, {u"DOC", u"XLS", u"PPT", u"RTF", u"TXT", u"PDF"}},
    {25, {u"ZIP", u"CAB", u"GZ", u"TGZ", u"LHA", u"LZH", u"SIT", u"RAR", u"ARJ", u"ACE", u"BZ2", u"Z"}},
    {26, {u"EXE", u"COM", u"BAT", u"BIN", u"DLL"}},
};
// The Generic type on the settings page: with this bit set no extension list is built.
constexpr int kAdapterAllExtensionsBit = 27;

// Names come out in table order, not in the order of choice: with bits 5 and 7 set, the filtered
// protocols are HTTP, HTTPS, FILE.
template <size_t N>
std::vector<std::u16string> AdapterNames(const AdapterGroup (&groups)[N], uint32_t flags,
                                         std::u16string_view prefix) {
  std::vector<std::u16string> names;
  for (const AdapterGroup& group : groups) {
    if ((flags & (1u << group.bit)) == 0) continue;
    for (const char16_t* name : group.names) names.push_back(std::u16string(prefix) + name);
  }
  return names;
}

// Maps the position in the Layout page's shape text list to the scan's own number: title 0 to 3,
// absolute address 1 to 0, relative address 2 to 1, file name 3 to 2. Anything else counts as "No
// text", 4.
int32_t AdapterExtractorKind(int32_t shapeText) {
  switch (shapeText) {
    case 0: return 3;
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    default: return 4;
  }
}

// Flowchart and tree swap numbers, 0 to 1 and 1 to 0; circular and any unknown layout give 2.
int32_t AdapterLayoutCode(int32_t layout) {
  switch (layout) {
    case 0: return 1;
    case 1: return 0;
    default: return 2;
  }
}

}  // namespace

WebSiteMapperAdapter::WebSiteMapperAdapter(const std::u16string& entered,
                                           const CWebScannerSettings* settings, int32_t reservedValue)
    : reserved(reservedValue) {
  parameters.startUrl = entered;
  // Pages of other hosts stay items, unread.
  parameters.stayOnStartHost = true;
  // Emptied first, so that the lists hold only what the flags select and nothing ScanParameters
  // may start with.
  parameters.linkTags.clear();
  parameters.titleTags.clear();
  parameters.filteredProtocols.clear();
  parameters.alwaysProtocols.clear();
  parameters.extensions.clear();
  parameters.extensionFilter = false;
  parameters.extractorKind = 0;
  chart.depth = 0;
  chart.levelScales = {1.0};
  // Without settings the address is still used, and layoutCode becomes 0 in place of its initial
  // 2.
  if (!settings) {
    layoutCode = 0;
    return;
  }
  const uint32_t flags = settings->filterFlags;
  for (size_t bit = 0; bit < kAdapterLinkTags.size(); ++bit)
    if (flags & (1u << bit)) parameters.linkTags.push_back(kAdapterLinkTags[bit]);
  // Titles are collected only when they are to be the shape text.
  if (settings->shapeText == 0) parameters.titleTags.push_back(u"TITLE");
  parameters.extractorKind = AdapterExtractorKind(settings->shapeText);
  parameters.filteredProtocols = AdapterNames(kAdapterFilteredProtocols, flags, u"");
  parameters.alwaysProtocols = AdapterNames(kAdapterAlwaysProtocols, flags, u"");
  if ((flags & (1u << kAdapterAllExtensionsBit)) == 0) {
    // Named as the extension filter compares them: upper case, without the dot.
    parameters.extensions = AdapterNames(kAdapterExtensions, flags, u"");
    // The filter is turned on even if no type was chosen and the list is empty; only the Generic
    // bit leaves it off.
    parameters.extensionFilter = true;
  }
  // The login goes to the start host's transfers only, never into the addresses.
  chart.login = settings->login;
  chart.password = settings->password;
  chart.depth = settings->depth;
  // A first scale of 0 means no usable scales, so the single scale of 1.0 set above stays.
  if (settings->sizeVaries && settings->levelScales[0] != 0)
    chart.levelScales.assign(settings->levelScales.begin(), settings->levelScales.end());
  layoutCode = AdapterLayoutCode(settings->layout);
  // The cast relies on ChartLayout using the numbers that AdapterLayoutCode returns.
  chart.layout = static_cast<ChartLayout>(layoutCode);
}

}  // namespace kvwiz
