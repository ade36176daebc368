// Selectors give each found address its item type; filters decide which links are kept.
#include <gtest/gtest.h>

#include "wizards/scan/filters.h"
#include "wizards/scan/type_selectors.h"
#include "wizards/scan/url_text.h"
#include "wizards/scan/url_type.h"

namespace kvwiz {
namespace {

TEST(TypeSelectorsTest, WebAndFtpScansTypeTheirAddresses) {
  StdTagSelector web;
  FTPTagSelector ftp;
  const struct {
    const char16_t* url;
    int32_t web;
    int32_t ftp;
  } cases[] = {
      {u"http://h/a/page.htm", kItemWebPage, kItemFile},
      {u"http://h/a/logo.GIF", kItemGraphic, kItemGraphic},
      {u"mailto:anna@h", kItemMail, kItemFile},
      {u"http://h/a/", kItemWebPage, kItemFolder},
      {u"ftp://h/pub/tools.zip/", kItemFtp, kItemFolder},
      {u"http://h/a/app.jar", kItemJava, kItemJava},
      {u"http://h/a/x.unknownext", kItemUnknown, kItemFile},
      {u"http://h/a/page", kItemWebPage, kItemFile},
      {u"news:comp.lang", kItemNews, kItemFile},
      {u"http://h/index.php?id=3", kItemPhp, kItemPhp},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(web.Select(c.url), c.web) << NarrowLowBytes(c.url);
    EXPECT_EQ(ftp.Select(c.url), c.ftp) << NarrowLowBytes(c.url);
  }
  EXPECT_EQ(DecideItemType(nullptr, u"http://h/x.gif"), kItemUnknown);
  EXPECT_EQ(CascadeTagSelector().Select(u"http://h/"), kItemUnknown);
}

TEST(FiltersTest, CompositesAndTheirParts) {
  SimpleHtmlFiltr pages;
  HostFiltr host({u"www.example"});
  ExtentionFiltr pictures({u"gif", u"PNG"});
  NotFiltr notPictures(std::make_unique<ExtentionFiltr>(std::initializer_list<const char16_t*>{u"GIF"}));
  OrFiltr folderOrPicture(std::make_unique<FolderFiltr>(),
                          std::make_unique<ExtentionFiltr>(std::initializer_list<const char16_t*>{u"PNG"}));
  const struct {
    const char16_t* url;
    bool page, onHost, picture, notGif, folderOrPng;
  } cases[] = {
      {u"http://WWW.Example/a/x.html", true, true, false, true, false},
      {u"http://other/a/logo.gif", false, false, true, false, false},
      {u"ftp://www.example/pub/index.html", false, true, false, true, false},
      {u"mailto:a@www.example", false, false, false, true, false},
      {u"http://www.example/a/", true, true, false, true, true},
      {u"http://www.example/a/p.PNG", false, true, true, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pages.Accept(c.url), c.page) << NarrowLowBytes(c.url);
    EXPECT_EQ(host.Accept(c.url), c.onHost) << NarrowLowBytes(c.url);
    EXPECT_EQ(pictures.Accept(c.url), c.picture) << NarrowLowBytes(c.url);
    EXPECT_EQ(notPictures.Accept(c.url), c.notGif) << NarrowLowBytes(c.url);
    EXPECT_EQ(folderOrPicture.Accept(c.url), c.folderOrPng) << NarrowLowBytes(c.url);
  }
}

// The second part of an And is asked only when the first accepts.
TEST(FiltersTest, AndAsksItsSecondPartOnlyAfterTheFirstAccepts) {
  struct CountingFiltr : Filtr {
    explicit CountingFiltr(int* asked) : asked(asked) {}
    bool Accept(std::u16string_view) const override { return ++*asked, true; }
    int* asked;
  };
  int asked = 0;
  AndFiltr both(std::make_unique<FolderFiltr>(), std::make_unique<CountingFiltr>(&asked));
  EXPECT_FALSE(both.Accept(u"http://h/page.html"));
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(both.Accept(u"http://h/dir/"));
  EXPECT_EQ(asked, 1);
}

TEST(UrlTypeTest, ShapesOfTheItemTypes) {
  UrlType plain;
  const UrlTypeEntry* home = plain.Entry(kItemHomePage);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->master, u"Home page");
  EXPECT_EQ(home->width, 127);
  EXPECT_EQ(home->height, 159);
  EXPECT_TRUE(home->root);
  EXPECT_EQ(home->library, u"Site Structure/Web Site Map Shapes.kvl");
  for (int32_t missing : {0, 20, 24, 28, 29, 37, 49, 50, -1}) EXPECT_EQ(plain.Entry(missing), nullptr);

  UrlType inFolder(u"/usr/share/wirelattice/libraries");
  const UrlTypeEntry* network = inFolder.Entry(kItemNetwork);
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(network->master, u"RESOURCEDISPLAYTYPE_NETWORK");
  EXPECT_TRUE(network->root);
  EXPECT_EQ(network->library,
            u"/usr/share/wirelattice/libraries/Computers and Network/Logical Network Diagram.kvl");
  EXPECT_EQ(inFolder.Entry(kItemDownload)->width, 63);
}

}  // namespace
}  // namespace kvwiz
