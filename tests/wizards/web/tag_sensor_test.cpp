/*
 * Feeds small HTML pages to a TagSensor and checks what it reports. A TagMap ties tag and
 * attribute pairs to handlers; link handlers send absolute addresses to the collector, and the
 * title handler writes to the item being read. The fixture bundles map, collector and optional
 * extractor in one SensorParameters, which each new sensor receives. The extractors and the UTF-8
 * checker are also tested by themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wizards/chart/scan_items.h"
#include "wizards/scan/item_types.h"
#include "wizards/web/sax_interface.h"
#include "wizards/web/tag_sensor.h"

namespace kvwiz {
namespace {

struct SensedLink {
  std::u16string url;
  std::u16string text;
  bool operator==(const SensedLink&) const = default;
};

class SensorTestCollector : public TagCollectorInterface {
 public:
  JThreadManager& GetThreadManager() override { return threads; }
  void AddLink(TagItem* parent, std::u16string url, int32_t type, std::u16string text) override {
    // The sensor knows a link but not yet what it leads to, so each one must arrive with the
    // unknown type and with the page as its parent.
    EXPECT_EQ(type, kItemUnknown);
    EXPECT_NE(parent, nullptr);
    links.push_back({std::move(url), std::move(text)});
  }
  void SensorDone(TagSensor*) override { ++done; }
  JThreadManager threads;
  std::vector<SensedLink> links;
  int done = 0;
};

class TagSensorTest : public ::testing::Test {
 protected:
  // The item starts with the text "old", so a test can tell a title that was set from one left
  // alone.
  TagSensorTest() : item(1, u"http://h/dir/page.html", u"old", nullptr, nullptr, kItemWebPage, 0) {
    tags.AddHandler(u"a", u"href", &TagSensor::LinkHandler);
    // Entered in capitals while the page mixes cases, which shows that tag and attribute names are
    // matched without regard to case. It must add to the href entry, not replace it.
    tags.AddHandler(u"A", u"NAME", &TagSensor::LinkHandler);  // a second entry of the same tag
    tags.AddHandler(u"Img", u"src", &TagSensor::LinkHandler);
    tags.AddHandler(u"title", u"", &TagSensor::TextCaptureHandler);
    parameters.tagMap = &tags;
    parameters.collector = &collector;
  }
  void Sense(const std::string& page) {
    // A sensor lives for one page; what lasts between calls is in item and collector.
    TagSensor sensor(item, parameters);
    ParsePageBytes(sensor, page);
  }
  TagItem item;
  TagMap tags;
  SensorTestCollector collector;
  SensorParameters parameters;
};

// Both attributes of the first tag give a link, so the name n1 is resolved like an address. The
// empty href gives nothing, and neither does the href of p, a tag that was not registered. With no
// extractor set, the text of a link is its full address.
TEST_F(TagSensorTest, LinksOfEveryRegisteredAttributeInOrder) {
  Sense("<html><body><A HREF='a.html' name='n1'>x</A><iMg SrC=\"/p/i.png\">"
        "<a href=''>empty</a><a href='http://other/x'>o</a><p href='no.html'></body></html>");
  const std::vector<SensedLink> expected = {
      {u"http://h/dir/a.html", u"http://h/dir/a.html"},
      {u"http://h/dir/n1", u"http://h/dir/n1"},
      {u"http://h/p/i.png", u"http://h/p/i.png"},
      {u"http://other/x", u"http://other/x"},
  };
  EXPECT_EQ(collector.links, expected);
}

TEST_F(TagSensorTest, LinkIsCutAtItsFirstLineFeedAndTextComesFromTheExtractor) {
  SameExtractor same;
  // The extractor returns the link as it was handed over. Seeing b.html without the rest shows
  // that the cut is made before the extractor runs, and that it gets the link before it is made
  // absolute.
  parameters.extractor = &same;
  Sense("<a href=\"b.html\nrest\">b</a>");
  EXPECT_EQ(collector.links, (std::vector<SensedLink>{{u"http://h/dir/b.html", u"b.html"}}));
}

TEST_F(TagSensorTest, TitleTakesOnlyTheFirstCharactersAfterItsTag) {
  const struct {
    const char* page;
    const char16_t* title;
  } cases[] = {
      {"<html><head><title>Plain</title></head></html>", u"Plain"},
      {"<title>Tom &amp; Jerry</title>", u"Tom "},        // the entity starts a second event
      {"<title>Caf\xC3\xA9</title>", u"Caf\u00E9"},       // UTF-8
      {"<title>Caf\xE9</title>", u"Caf\u00E9"},           // not UTF-8: Latin-1
      {"<meta charset='koi8-r'><title>\xC3\xA9</title>", u"\u00E9"},  // the hint is ignored
      {"<body>no title</body>", u"old"},
  };
  for (const auto& c : cases) {
    // Every case shares one item, so the text is set back first; otherwise the last page, which
    // has no title, would show the title of the case before it.
    item.text = u"old";
    Sense(c.page);
    EXPECT_EQ(item.text, c.title) << c.page;
  }
}

TEST_F(TagSensorTest, FailedTransferMarksAnHttpErrorAndTheEndReachesTheCollector) {
  TagSensor sensor(item, parameters);
  // The failure only marks the item. The collector is told once, and a failed transfer still has
  // to reach its finish for the scan to count this page as done.
  sensor.OnTransferFailed();
  sensor.OnTransferFinished();
  EXPECT_EQ(item.kind, kItemErrorHttp);
  EXPECT_EQ(collector.done, 1);
}

TEST(TagSensorExtractorTest, TextOfEachExtractorKind) {
  TagItem page(1, u"http://h/dir/page.html", u"", nullptr, nullptr, kItemWebPage, 0);
  SensorParameters parameters;
  // The extractors take the page address from this sensor: sub/x.html becomes /dir/sub/x.html for
  // the path extractor because the page lies in /dir/.
  TagSensor sensor(page, parameters);
  const FullPathExtractor full;
  const FilePathExtractor filePath;
  const FileExtractor file;
  const NothingExtractor nothing;
  const LastWordLinkExtractor lastWord;
  const struct {
    const Extractor* extractor;
    const char16_t* link;
    const char16_t* text;
  } cases[] = {
      {&full, u"sub/x.html", u"http://h/dir/sub/x.html"},
      {&filePath, u"sub/x.html", u"/dir/sub/x.html"},
      {&file, u"sub/x.html", u"x.html"},
      {&file, u"sub/", u"sub"},
      {&nothing, u"x.html", u""},
      {&lastWord, u"ftp://h/pub/docs/?x=1", u"docs"},
      {&lastWord, u"ftp://h/pub/a.txt", u"a.txt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.extractor->Extract(c.link, sensor), c.text) << std::string(c.link, c.link + 3);
}

TEST(Utf8CheckerTest, WellFormedTextOnlyEvenAcrossPieces) {
  const struct {
    std::vector<std::string> pieces;
    bool valid;
  } cases[] = {
      {{"plain ascii"}, true},
      {{"caf\xC3", "\xA9"}, true},                 // split inside a sequence
      {{"\xF0\x9F\x98\x80"}, true},
      {{"caf\xE9"}, false},
      {{"\xC0\xAF"}, false},                       // overlong
      {{"\xED\xA0\x80"}, false},                   // a surrogate
      {{"\xF4\x90\x80\x80"}, false},               // past U+10FFFF
      {{"open \xE2\x82"}, false},                  // cut short
  };
  for (const auto& c : cases) {
    Utf8Checker checker;
    // One checker takes all pieces of a case, so it must remember an unfinished sequence between
    // calls. Valid is asked after the last piece, and a sequence still open then counts as an
    // error.
    for (const std::string& piece : c.pieces) checker.Feed(piece);
    EXPECT_EQ(checker.Valid(), c.valid) << c.pieces[0];
  }
}

}  // namespace
}  // namespace kvwiz
