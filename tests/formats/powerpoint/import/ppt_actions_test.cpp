/*
 * Checks how click actions are read from PowerPoint records and turned into link targets. The
 * fixture builds a small presentation in memory and loads its slide directory, next to a hand-made
 * hyperlink table; the first test resolves actions against both through one context. The other
 * tests need no fixture: they lay out record bytes and parse them from just behind the outer
 * record's header. Both halves meet in the action atom, whose hyperlink id is read from the bytes
 * in one and looked up in the table in the other.
 */
#include <gtest/gtest.h>

#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "formats/powerpoint/import/shapes/ppt_actions.h"
#include "tests/formats/powerpoint/import/ppt_test_document.h"

namespace {

// A directory of three slides with ids 300, 301 and 256.
struct PptActionsFixture {
  CPptDirectory directory;
  std::vector<PptHyperlink> links;

  // The slides stand in the order 300, 301, 256, so an id says nothing about its position: id 256
  // is page 2. The entry of the first list is not one of the three slides.
  PptActionsFixture() {
    PptTestStream stream;
    stream.Add(PptContainer(kPptDocument,
                            {PptTestDocumentAtom(5760, 4320, 0),
                             PptContainer(kPptSlideListWithText, {PptTestSlidePersist(2, 0x80000000)}),
                             PptContainer(kPptSlideListWithText, {PptTestSlidePersist(3, 300), PptTestSlidePersist(4, 301),
                                                                  PptTestSlidePersist(5, 256)})}),
               1);
    stream.AddPersistDirectory();
    stream.AddUserEdit(1, 5);
    CPptStream bytes(stream.Bytes());
    CPptRecordIndex top, document;
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed load
    // is reported here and the test runs on.
    EXPECT_TRUE(directory.Load(bytes, top, document));
    const std::pair<std::u16string, std::u16string> targets[] = {
        {u"https://example.org/", u""}, {u"", u""}, {u"", u"256,3,Slide 3"}, {u"", u"999,1,Gone"},
        {u"", u",2,"},                  {u"", u"x,2,"}, {u"", u"256"},
    };
    // Ids count from 1 in the order of the table above, and the test cases refer to entries by
    // them; inserting an entry in the middle shifts the ids after it.
    uint32_t id = 1;
    for (const auto& [target, location] : targets) {
      PptHyperlink link;
      link.id = id++;
      link.target = target;
      link.location = location;
      links.push_back(link);
    }
  }
};

PptInteractiveInfo PptAction(uint8_t action, uint8_t jump, uint32_t link = 0, uint8_t type = 0) {
  PptInteractiveInfo atom;
  atom.action = action;
  atom.jump = jump;
  atom.exHyperlinkIdRef = link;
  atom.hyperlinkType = type;
  return atom;
}

TEST(PptActionsTest, ActionsBecomeLinks) {
  const PptActionsFixture fixture;
  using K = PptLinkTarget::Kind;
  struct Case {
    const char* name;
    PptInteractiveInfo atom;
    uint32_t current;
    K kind;
    uint32_t page;
    std::u16string text;
  };
  // Pages count from 0. A location is tried by slide id first: "256,3,Slide 3" leads to page 2. If
  // the id is not a number, the slide number counts, so "x,2," gives page 1. A numeric id that is
  // not found gives no link, though "999,1,Gone" names a slide number that exists; an empty id
  // gives none either. "Last viewed" resolves to the slide before the current one.
  const Case cases[] = {
      {"program", PptAction(2, 0), 0, K::kProgram, 0, u"calc.exe"},
      {"next slide from the first", PptAction(3, 1), 0, K::kPage, 1, u""},
      {"next slide from the last", PptAction(3, 1), 2, K::kNone, 0, u""},
      {"previous slide from the first", PptAction(3, 2), 0, K::kNone, 0, u""},
      {"last viewed", PptAction(3, 5), 2, K::kPage, 1, u""},
      {"first slide", PptAction(3, 3), 2, K::kPage, 0, u""},
      {"last slide", PptAction(3, 4), 0, K::kPage, 2, u""},
      {"end show", PptAction(3, 6), 0, K::kNone, 0, u""},
      {"web address", PptAction(4, 0, 1, 8), 0, K::kText, 0, u"https://example.org/"},
      {"empty web address", PptAction(4, 0, 2, 8), 0, K::kNone, 0, u""},
      {"link missing from the table", PptAction(4, 0, 99, 8), 0, K::kNone, 0, u""},
      {"slide by id", PptAction(4, 0, 3, 7), 0, K::kPage, 2, u""},
      {"slide id not found", PptAction(4, 0, 4, 7), 0, K::kNone, 0, u""},
      {"empty slide id", PptAction(4, 0, 5, 7), 0, K::kNone, 0, u""},
      {"slide by number", PptAction(4, 0, 6, 7), 0, K::kPage, 1, u""},
      {"location without commas", PptAction(4, 0, 7, 7), 0, K::kNone, 0, u""},
      {"macro", PptAction(1, 0), 0, K::kNone, 0, u""},
  };
  for (const Case& c : cases) {
    PptLinkContext context;
    context.hyperlinks = &fixture.links;
    context.directory = &fixture.directory;
    context.slideCount = 3;
    // One page more than there are slides, so "next" from the last slide must be stopped by the
    // slide count: page 3 exists but is not a slide.
    context.pageCount = 4;
    context.currentSlide = c.current;
    // Every case gets the program text, so the empty text expected elsewhere also shows that other
    // actions ignore it.
    const PptLinkTarget target = PptActionTarget(c.atom, u"calc.exe", context);
    EXPECT_EQ(target.kind, c.kind) << c.name;
    EXPECT_EQ(target.page, c.page) << c.name;
    EXPECT_EQ(target.text, c.text) << c.name;
  }
}

TEST(PptActionsTest, InteractiveInfoContainer) {
  const PptBytes info = PptContainer(4082, {PptAtom(kPptCString, PptUtf16Body(u"notepad")),
                                            PptAtom(4083, PptJoin({PptLe32({0, 7}), PptBytes{2, 0, 0, 0, 8, 0, 0, 0}}))});
  CPptStream stream(info);
  // Skips the 8-byte header of the container, as the reader expects to start at its first child.
  // The second argument of the reader is the end position in the stream, not the length of the
  // contents.
  stream.Seek(8);
  const auto action = PptReadInteractiveInfo(stream, static_cast<uint32_t>(info.size()));
  ASSERT_TRUE(action.has_value());
  EXPECT_EQ(action->text, u"notepad");
  EXPECT_EQ(action->atom.action, 2);
  EXPECT_EQ(action->atom.exHyperlinkIdRef, 7u);
  EXPECT_EQ(action->atom.hyperlinkType, 8);
  // The reader puts the stream back where it started, so a caller can go on from the same place.
  EXPECT_EQ(stream.Tell(), 8u);

  // A text alone is not an action: without the atom there is no result.
  const PptBytes withoutAtom = PptContainer(4082, {PptAtom(kPptCString, PptUtf16Body(u"x"))});
  CPptStream empty(withoutAtom);
  empty.Seek(8);
  EXPECT_FALSE(PptReadInteractiveInfo(empty, static_cast<uint32_t>(withoutAtom.size())).has_value());
}

PptBytes PptUrlInfo(uint32_t link) {
  return PptContainer(4082, {PptAtom(4083, PptJoin({PptLe32({0, link}), PptBytes{4, 0, 0, 0, 8, 0, 0, 0}}))});
}

// An action serves only the range that directly follows it. The range to 13 is cut to the 12
// characters of text; 2 to 4 follows another range and is dropped; 20 to 30 starts past the text
// and uses up action 6. Action 8 has no range after it and gives nothing, which leaves two links.
TEST(PptActionsTest, TextRangesTakeTheLinkBeforeThem) {
  // "linked words" plus its paragraph mark: a range to 13 ends with the text at 12.
  const PptBytes textbox = PptContainer(
      0xF00D, {PptAtom(kPptTextCharsAtom, PptUtf16Body(u"linked words")), PptUrlInfo(5), PptAtom(4063, PptLe32({0, 13})),
               PptAtom(4063, PptLe32({2, 4})),  // no action before it
               PptUrlInfo(6), PptAtom(4063, PptLe32({20, 30})),  // past the text
               PptUrlInfo(7), PptAtom(4063, PptLe32({7, 9})), PptUrlInfo(8)});
  CPptStream stream(textbox);
  stream.Seek(8);
  const std::vector<PptTextRangeLink> links = PptReadTextRangeLinks(stream, static_cast<uint32_t>(textbox.size()), 12);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].first, 0u);
  EXPECT_EQ(links[0].end, 12u);
  EXPECT_EQ(links[0].action.atom.exHyperlinkIdRef, 5u);
  EXPECT_EQ(links[1].first, 7u);
  EXPECT_EQ(links[1].end, 9u);
  EXPECT_EQ(links[1].action.atom.exHyperlinkIdRef, 7u);
}

}  // namespace
