// What the web wizard's settings mean for the scan: link tags, protocols and extensions by the
// filter bits, the text of the shapes, the layout and the level scales.
#include "wizards/dialogs/web_site_mapper_adapter.h"

#include <gtest/gtest.h>

#include "wizards/dialogs/web_wizard_settings.h"

namespace kvwiz {
namespace {

using AdapterTexts = std::vector<std::u16string>;

// Each case sets several bits at once and compares whole lists, so an entry that is missing, extra
// or out of order fails. Link tags, filtered protocols, protocols that are always taken and
// extensions go into separate lists.
TEST(WebSiteMapperAdapterTest, FilterBitsChooseTagsProtocolsAndExtensions) {
  struct Case {
    uint32_t flags;
    AdapterTexts linkTags, filtered, always, extensions;
    // Needed beside the list, because an empty list has two meanings. With bit 27 set there is no
    // filtering by extension; with no bits set the filter is on and its list is empty.
    bool extensionFilter;
  };
  const Case cases[] = {
      {1u | (1u << 5) | (1u << 12), {u"A/HREF"}, {u"HTTP", u"HTTPS"}, {},
       {u"HTM", u"HTML", u"SHTML", u"SHTM", u""}, true},
      {(1u << 1) | (1u << 4) | (1u << 6) | (1u << 9) | (1u << 20),
       {u"IMG/SRC", u"FORM/ACTION"}, {u"FTP"}, {u"NEWS", u"NNTP"},
       {u"JPG", u"JPEG", u"GIF", u"PNG", u"BMP"}, true},
      // Bit 27: every extension, so no extension list at all.
      {(1u << 2) | (1u << 3) | (1u << 7) | (1u << 8) | (1u << 10) | (1u << 11) | (1u << 26) | (1u << 27),
       {u"BODY/BACKGROUND", u"?/CODE"}, {u"FILE"}, {u"MAIL", u"PROSPERO", u"GOPHER", u"WAIS", u"TELNET"}, {}, false},
      {0, {}, {}, {}, {}, true},
  };
  for (const Case& c : cases) {
    CWebScannerSettings settings;
    settings.filterFlags = c.flags;
    const WebSiteMapperAdapter adapter(u"http://h/", &settings);
    // The flags are added to the message because all cases share these lines and a failure would
    // not show which one it was.
    EXPECT_EQ(adapter.parameters.linkTags, c.linkTags) << c.flags;
    EXPECT_EQ(adapter.parameters.filteredProtocols, c.filtered) << c.flags;
    EXPECT_EQ(adapter.parameters.alwaysProtocols, c.always) << c.flags;
    EXPECT_EQ(adapter.parameters.extensions, c.extensions) << c.flags;
    EXPECT_EQ(adapter.parameters.extensionFilter, c.extensionFilter) << c.flags;
    // None of the filter bits changes this: the scan stays on the start host in every case.
    EXPECT_TRUE(adapter.parameters.stayOnStartHost);
    EXPECT_EQ(adapter.parameters.startUrl, u"http://h/");
  }
}

TEST(WebSiteMapperAdapterTest, ShapeTextLayoutAndScales) {
  struct Case {
    int32_t shapeText;
    int32_t extractor;
    bool title;
    int32_t layout;
    int32_t layoutCode;
  };
  // The choices 0 to 4 for the shape text become the extractors 3, 0, 1, 2 and 4, and only choice
  // 0 asks for the TITLE tag. Layouts 0 and 1 swap their numbers, 2 stays 2, and 7, which is
  // beyond them, gives 2 as well.
  const Case cases[] = {{0, 3, true, 0, 1}, {1, 0, false, 1, 0}, {2, 1, false, 2, 2},
                        {3, 2, false, 7, 2}, {4, 4, false, 1, 0}};
  for (const Case& c : cases) {
    CWebScannerSettings settings;
    settings.shapeText = c.shapeText;
    settings.layout = c.layout;
    const WebSiteMapperAdapter adapter(u"h", &settings);
    EXPECT_EQ(adapter.parameters.extractorKind, c.extractor) << c.shapeText;
    EXPECT_EQ(adapter.parameters.titleTags, c.title ? AdapterTexts{u"TITLE"} : AdapterTexts{}) << c.shapeText;
    EXPECT_EQ(adapter.layoutCode, c.layoutCode) << c.layout;
    // Checked with ASSERT because the next line reads the optional, which must not be done while
    // it is empty.
    ASSERT_TRUE(adapter.chart.layout.has_value());
    EXPECT_EQ(static_cast<int32_t>(*adapter.chart.layout), c.layoutCode);
  }

  // The size switch is left at its default, and with it all four scales are passed on unchanged.
  CWebScannerSettings varies;
  varies.depth = 4;
  varies.levelScales = {2.0, 1.0, 0.5, 0.25};
  varies.login = u"drawer";
  varies.password = u"s3cret";
  const WebSiteMapperAdapter scaled(u"h", &varies);
  EXPECT_EQ(scaled.chart.levelScales, (std::vector<double>{2.0, 1.0, 0.5, 0.25}));
  EXPECT_EQ(scaled.chart.depth, 4);
  // The login is the transfer's, never part of the start address.
  EXPECT_EQ(scaled.chart.login, u"drawer");
  EXPECT_EQ(scaled.chart.password, u"s3cret");
  EXPECT_EQ(scaled.parameters.startUrl, u"h");

  // Two ways to lose the scales: sizes that do not vary, or a first scale of 0. Either one
  // replaces the whole list by a single 1.0, even though the other three values are usable.
  for (auto [sizeVaries, first] : {std::pair{false, 2.0}, std::pair{true, 0.0}}) {
    CWebScannerSettings flat;
    flat.sizeVaries = sizeVaries;
    flat.levelScales = {first, 1.0, 0.5, 0.25};
    EXPECT_EQ(WebSiteMapperAdapter(u"h", &flat).chart.levelScales, std::vector<double>{1.0});
  }

  // Settings may be null. The filter lists are then empty, the depth is 0 and a single scale of
  // 1.0 remains.
  const WebSiteMapperAdapter bare(u"h", nullptr);
  EXPECT_TRUE(bare.parameters.linkTags.empty());
  EXPECT_TRUE(bare.parameters.filteredProtocols.empty());
  EXPECT_EQ(bare.chart.depth, 0);
  EXPECT_EQ(bare.chart.levelScales, std::vector<double>{1.0});
  EXPECT_EQ(bare.reserved, 0);
}

}  // namespace
}  // namespace kvwiz
