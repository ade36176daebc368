// Entry names out of FTP folder listings, and the tag events a listing becomes.
#include "wizards/scan/ftp_listing.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace kvwiz {
namespace {

std::vector<std::string> NamesOf(const std::string& listing) {
  std::istringstream in(listing);
  FtpListingReader reader(in);
  std::vector<std::string> names;
  std::string name;
  while (reader.NextName(name)) names.push_back(name);
  return names;
}

TEST(FtpListingTest, LinesOfBothGrammarsAndTheLinesSkipped) {
  const struct {
    const char* line;
    const char* name;  // null: skipped
  } cases[] = {
      {"drwxr-xr-x 2 1001 100 512 Jan 10 12:00 pub\n", "pub/"},
      {"-rw-r--r-- 1 1001 100 2048 Mar 3 2002 readme.txt\n", "readme.txt"},
      {"drwxr-xr-x 2 ftp ftp 512 Jan 10 12:00 pub\n", nullptr},
      {"total 12\n", nullptr},
      {"-rw-r--r-- 1 1001 100 7 Jan 10 12:00 my notes.txt\r\n", "my notes.txt"},
      {"-rw-r--r-- 1 1001 100 7 Jan 10 12:00 last line", "last line"},
      {"-rw-r--r--\t1\t1001\t100\t7\tJan\t10\t12:00\ttabbed\n", "tabbed"},
      {"-rw-r--r-- 1 1001 100 7 Mar 3 2002 2021-report.txt\n", nullptr},
      {"01-10-24  12:00PM       <DIR>          pub\n", nullptr},
      {"\n", nullptr},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names = NamesOf(c.line);
    if (c.name) {
      ASSERT_EQ(names.size(), 1u) << c.line;
      EXPECT_EQ(names[0], c.name);
    } else {
      EXPECT_TRUE(names.empty()) << c.line;
    }
  }
}

TEST(FtpListingTest, OverlongNamesAndLinesAreSkippedAndReadingGoesOn) {
  std::string longName(kListingNameCapacity + 1, 'n');
  std::string longLine(4000, 'x');
  std::string listing = "-rw-r--r-- 1 1 1 7 Jan 10 12:00 " + longName + "\n" + longLine + "\n" +
                        "-rw-r--r-- 1 1 1 7 Jan 10 12:00 " + std::string(kListingNameCapacity, 'k') +
                        "\n" + "-rw-r--r-- 1 1 1 7 Jan 10 12:00 after\n";
  std::vector<std::string> names = NamesOf(listing);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].size(), kListingNameCapacity);
  EXPECT_EQ(names[1], "after");
}

class RecordedListing : public ListingEvents {
 public:
  void OnStartDocument() override { events.push_back("start"); }
  void OnStartElement(std::string_view tag, std::string_view attribute,
                      std::string_view value) override {
    events.push_back(std::string(tag) + " " + std::string(attribute) + "=" + std::string(value));
  }
  void OnEndDocument() override { events.push_back("end"); }
  std::vector<std::string> events;
};

TEST(FtpListingTest, EveryEntryBecomesAnFtpTagWithItsAddress) {
  std::istringstream listing(
      "total 2\n"
      "drwxr-xr-x 2 1001 100 512 Jan 10 12:00 pub\n"
      "-rw-r--r-- 1 1001 100 2048 Mar 3 2002 readme.txt\n");
  RecordedListing events;
  ReadListing(listing, u"ftp://files.example:2121/data/", events, {});
  EXPECT_EQ(events.events, (std::vector<std::string>{
                               "start", "ftp name=ftp://files.example:2121/data/pub/",
                               "ftp name=ftp://files.example:2121/data/readme.txt", "end"}));
}

TEST(FtpListingTest, CancellingStopsAfterTheCurrentEntry) {
  std::istringstream listing(
      "-rw-r--r-- 1 1 1 7 Jan 10 12:00 one\n"
      "-rw-r--r-- 1 1 1 7 Jan 10 12:00 two\n");
  RecordedListing events;
  bool cancel = false;
  struct CancelAfterFirst : RecordedListing {
    bool* cancel;
    void OnStartElement(std::string_view tag, std::string_view attribute,
                        std::string_view value) override {
      RecordedListing::OnStartElement(tag, attribute, value);
      *cancel = true;
    }
  } cancelling;
  cancelling.cancel = &cancel;
  ReadListing(listing, u"ftp://h/", cancelling, [&] { return cancel; });
  EXPECT_EQ(cancelling.events,
            (std::vector<std::string>{"start", "ftp name=ftp://h/one", "end"}));
  std::istringstream empty("total 0\n");
  ReadListing(empty, u"ftp://h/", events, {});
  EXPECT_EQ(events.events, (std::vector<std::string>{"start", "end"}));
}

}  // namespace
}  // namespace kvwiz
