/*
 * Feeds hand-made headers and footers containers to PptReadHeadersFooters with a fixed clock and
 * compares the four resulting texts.
 */
#include <gtest/gtest.h>

#include "formats/powerpoint/import/document/ppt_headers_footers.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "tests/formats/powerpoint/import/ppt_test_bytes.h"

namespace {

PptBytes PptCString(const std::u16string& text, uint16_t instance) {
  return PptAtom(kPptCString, PptUtf16Body(text), instance);
}

// The format id is signed; the cast keeps its bits, so -3 is written as 0xFFFD.
PptBytes PptHeadersFootersAtom(int16_t formatId, uint16_t flags) {
  return PptAtom(4058, PptLe16({static_cast<uint16_t>(formatId), flags}));
}

TEST(PptHeadersFootersTest, TextsByInstanceAndToday) {
  std::tm now{};
  now.tm_year = 104;  // 3 May 2004, 14:05:09
  now.tm_mon = 4;
  now.tm_mday = 3;
  now.tm_hour = 14;
  now.tm_min = 5;
  now.tm_sec = 9;
  struct Case {
    const char* name;
    PptBytes children;
    std::u16string date, header, footer, slideNumber;
  };
  // String instances 0, 1 and 2 give date, header and footer, and 3 fills none of the texts. With
  // the today flag the date is made from now and the format id picks date, time or both; with the
  // user flag the string of instance 0 stays.
  const Case cases[] = {
      {"texts", PptJoin({PptCString(u"d", 0), PptCString(u"Head", 1), PptCString(u"Foot", 2), PptCString(u"x", 3)}),
       u"d", u"Head", u"Foot", u""},
      {"date and time", PptHeadersFootersAtom(7, kPptHasDate | kPptHasTodayDate), u"05/03/04 14:05:09", u"", u"", u""},
      {"date only", PptHeadersFootersAtom(-3, kPptHasTodayDate), u"05/03/04", u"", u"", u""},
      {"time only", PptHeadersFootersAtom(11, kPptHasTodayDate), u"14:05:09", u"", u"", u""},
      {"user date kept", PptJoin({PptCString(u"Monday", 0), PptHeadersFootersAtom(0, kPptHasUserDate)}), u"Monday", u"",
       u"", u""},
      {"slide numbers beside a header",
       PptJoin({PptCString(u"Head", 1), PptHeadersFootersAtom(0, kPptHasSlideNumber | kPptHasHeader)}), u"", u"Head",
       u"", u"12"},
  };
  for (const Case& c : cases) {
    const PptBytes container = PptRecord(kPptHeadersFooters, 0, 15, c.children);
    CPptStream stream(container);
    // Reading starts behind the 8-byte record header, and the size passed below is the end
    // position in the stream, not the length of the children.
    stream.Seek(8);
    PptHeadersFooters texts;
    PptReadHeadersFooters(stream, static_cast<uint32_t>(container.size()), 12, now, texts);
    EXPECT_EQ(texts.date, c.date) << c.name;
    EXPECT_EQ(texts.header, c.header) << c.name;
    EXPECT_EQ(texts.footer, c.footer) << c.name;
    EXPECT_EQ(texts.slideNumber, c.slideNumber) << c.name;
  }
}

}  // namespace
