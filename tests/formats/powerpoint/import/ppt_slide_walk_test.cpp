/*
 * Checks the order in which the reader walks a slide and what it takes from the slide's master.
 * PptWalkFixture builds a whole document stream with one master and the given slides, and
 * PptWalkingReader replaces the steps of the walk with log entries. LoadDirectory has to succeed
 * before ReadSlideAt can find a slide. Further tests cover connector rules, placeholder atoms and
 * the list of master shapes, some of them calling the reader directly on a few bytes.
 */
#include <gtest/gtest.h>

#include "formats/powerpoint/import/document/ppt_reader.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "tests/formats/powerpoint/import/ppt_test_document.h"

namespace {

// Each override records its call and does none of the base class's work, so the log shows the
// control flow of the walk by itself.
class PptWalkingReader : public CPptReader {
 public:
  using CPptReader::CPptReader;
  std::vector<std::string> log;
  std::vector<PptConnectorRule> rules;

 protected:
  void ClearShapeIds() override { log.push_back("clear"); }
  void OnSlideHeadersFooters(uint32_t) override { log.push_back("headers"); }
  void PlaceSlideFields(int page, bool own) override {
    log.push_back("fields " + std::to_string(page) + (own ? " own" : " document"));
  }
  void ReadBackground(uint32_t, int) override { log.push_back("background"); }
  void ImportMasterShapes(int) override { log.push_back("master shapes"); }
  void ReadGroupContainer(uint32_t, int) override {
    // Logging colour 0 shows which scheme is in force when the shapes are reached: 256 is the
    // master's, 768 the slide's own, and 16777215 (0xFFFFFF) appears when none was read.
    log.push_back("group scheme " + std::to_string(ColorScheme().GetSchemeColor(0)));
  }
  void OnConnectorRule(const PptConnectorRule& rule) override { rules.push_back(rule); }
};

PptBytes PptTestDrawing(std::initializer_list<PptBytes> extra = {}) {
  PptBytes shapes = PptContainer(kOfficeArtSpgrContainer, {});
  // Extra records follow the empty shape group inside the same drawing container, which is where
  // the connector rules are placed.
  for (const PptBytes& part : extra) shapes.insert(shapes.end(), part.begin(), part.end());
  return PptContainer(kPptDrawing, {PptRecord(kOfficeArtDgContainer, 0, 15, shapes)});
}

// A master (scheme 0x100) and slides of the given flags and children.
struct PptWalkSlide {
  // In these cases 1 stands for the master's objects, 2 for its scheme and 4 for its background.
  // With all three set, as 7, the log has neither a background nor a master shapes step.
  uint16_t flags;
  std::vector<PptBytes> children;
};

PptTestStream PptWalkFixture(const std::vector<PptWalkSlide>& slides) {
  PptBytes list;
  for (size_t i = 0; i < slides.size(); ++i) {
    // Slides get persist ids from 3 and slide ids from 256. Ids 1 and 2 belong to the document and
    // the master.
    const PptBytes persist = PptTestSlidePersist(static_cast<uint32_t>(3 + i), static_cast<uint32_t>(256 + i));
    list.insert(list.end(), persist.begin(), persist.end());
  }
  PptTestStream stream;
  stream.Add(PptContainer(kPptDocument, {PptTestDocumentAtom(5760, 4320, 0),
                                         PptContainer(kPptSlideListWithText, {PptTestSlidePersist(2, 0x80000000)}),
                                         PptRecord(kPptSlideListWithText, 0, 15, list)}),
             1);
  stream.Add(PptContainer(kPptMainMaster, {PptTestSlideAtom(0, 0), PptTestScheme(0x100)}), 2);
  for (size_t i = 0; i < slides.size(); ++i) {
    // 0x80000000 is the id under which the document lists the master, and this ties each slide to
    // it.
    PptBytes body = PptTestSlideAtom(0x80000000, slides[i].flags);
    for (const PptBytes& child : slides[i].children) body.insert(body.end(), child.begin(), child.end());
    stream.Add(PptRecord(kPptSlide, 0, 15, body), static_cast<uint32_t>(3 + i));
  }
  // The directory covers just the records added so far, so it has to follow all of them. The user
  // edit comes after it, with the highest persist id in use as its seed.
  stream.AddPersistDirectory();
  stream.AddUserEdit(1, static_cast<uint32_t>(2 + slides.size()));
  return stream;
}

TEST(PptSlideWalkTest, SlideFlagsChooseSchemeBackgroundAndMasterShapes) {
  struct Case {
    const char* name;
    PptWalkSlide slide;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"everything from the master", {7, {PptTestScheme(0x300), PptTestDrawing()}},
       {"clear", "group scheme 256", "fields 0 document"}},
      {"own scheme, master objects and background", {5, {PptTestScheme(0x300), PptTestDrawing()}},
       {"clear", "master shapes", "group scheme 768", "fields 0 document"}},
      {"own background", {1, {PptTestDrawing()}},
       {"clear", "background", "master shapes", "group scheme 16777215", "fields 0 document"}},
      {"nothing of the master, own headers", {0, {PptContainer(kPptHeadersFooters, {}), PptTestDrawing()}},
       {"clear", "headers", "background", "group scheme 16777215", "fields 0 own"}},
  };
  for (const Case& c : cases) {
    // A new reader for each case matters because a scheme stays in force from one slide to the
    // next.
    PptWalkingReader reader(PptWalkFixture({c.slide}).Bytes());
    ASSERT_TRUE(reader.LoadDirectory()) << c.name;
    EXPECT_TRUE(reader.ReadSlideAt(0, 0)) << c.name;
    EXPECT_EQ(reader.log, c.log) << c.name;
    // The current slide is cleared again once ReadSlideAt returns.
    EXPECT_EQ(reader.CurrentSlide(), nullptr);
  }
}

TEST(PptSlideWalkTest, SchemeCarriesOverAndMastersGetNoFields) {
  // The first slide brings its own scheme. The second has flags 5 without the scheme bit and no
  // scheme record, so it tells whether 768 is kept.
  PptWalkingReader reader(PptWalkFixture({{4, {PptTestScheme(0x300)}}, {5, {PptTestDrawing()}}}).Bytes());
  ASSERT_TRUE(reader.LoadDirectory());
  reader.ReadSlideAt(0, 0);
  // Drops the first slide's entries so that the comparison covers the second alone.
  reader.log.clear();
  reader.ReadSlideAt(1, 1);  // no scheme of its own, not its master's: the previous one stays
  EXPECT_EQ(reader.log, (std::vector<std::string>{"clear", "master shapes", "group scheme 768", "fields 1 document"}));
  // The document has two slides, so index 2 is refused.
  EXPECT_FALSE(reader.ReadSlideAt(2, 2));

  // A master container, read as masters are.
  const PptBytes master = PptContainer(kPptMainMaster, {PptTestSlideAtom(0, 0), PptTestDrawing()});
  PptWalkingReader masterReader(master);
  masterReader.SetReadingMasters(true);
  // Goes past the container's 8-byte header, as ReadSlideContainer expects to start at the first
  // child and takes the end as a position.
  masterReader.Stream().Seek(8);
  masterReader.ReadSlideContainer(static_cast<uint32_t>(master.size()), 4);
  // The log stops after the shapes: there is no "fields" entry, which slides with a drawing end
  // on.
  EXPECT_EQ(masterReader.log, (std::vector<std::string>{"clear", "background", "group scheme 16777215"}));
}

TEST(PptSlideWalkTest, EntriesThatAreNoSlidesAreSkipped) {
  PptTestStream stream = PptWalkFixture({{7, {}}});
  // The slide entry's persist id points at the master instead.
  stream.Add(PptContainer(kPptNotes, {}), 3);
  // Adding under id 3 again replaced the slide's offset, so this second directory leads to a notes
  // container instead.
  stream.AddPersistDirectory();
  stream.AddUserEdit(1, 3);
  PptWalkingReader reader(stream.Bytes());
  ASSERT_TRUE(reader.LoadDirectory());
  EXPECT_FALSE(reader.ReadSlideAt(0, 0));
  // Not even "clear" was logged, so the record is turned down before the walk begins.
  EXPECT_TRUE(reader.log.empty());
}

TEST(PptSlideWalkTest, ConnectorRulesAndPlaceholders) {
  // A rule is six 32-bit values: its id, shapes A, B and C, and the two sites. The second atom
  // holds just two of them and is skipped without ending the walk, so the third still arrives as
  // rules[1].
  const PptBytes solver = PptContainer(
      kOfficeArtSolverContainer, {PptAtom(kOfficeArtFConnectorRule, PptLe32({1, 1025, 1026, 1027, 2, 0})),
                                  PptAtom(kOfficeArtFConnectorRule, PptLe32({2, 1})),  // too short
                                  PptAtom(kOfficeArtFConnectorRule, PptLe32({3, 1030, 1031, 1032, 0, 3}))});
  PptWalkingReader reader(PptWalkFixture({{7, {PptTestDrawing({solver})}}}).Bytes());
  ASSERT_TRUE(reader.LoadDirectory());
  reader.ReadSlideAt(0, 0);
  ASSERT_EQ(reader.rules.size(), 2u);
  EXPECT_EQ(reader.rules[0].shapeC, 1027u);
  EXPECT_EQ(reader.rules[1].siteB, 3u);

  // The placeholder type is the byte after a 4-byte position. The last complete atom wins: 14
  // replaces 13, and the final atom of two bytes is ignored.
  const PptBytes client = PptJoin({PptAtom(kPptPlaceholderAtom, PptJoin({PptLe32({0}), PptBytes{13, 0, 0, 0}})),
                                   PptAtom(kPptPlaceholderAtom, PptJoin({PptLe32({1}), PptBytes{14, 0, 0, 0}})),
                                   PptAtom(kPptPlaceholderAtom, PptBytes{1, 2})});
  PptWalkingReader placeholders(client);
  uint8_t placement = 0;
  placeholders.ReadPlaceholderAtom(static_cast<uint32_t>(client.size()), placement);
  EXPECT_EQ(placement, 14);
}

TEST(PptSlideWalkTest, MasterShapesKeepTheirOrderAndTransform) {
  // No document is needed, since the shape list is filled and read without touching the stream.
  PptWalkingReader reader(PptBytes{});
  PptMasterShapeRef grouped{100, 200, false, {10, 20, 0.5, 2.0, true}};
  reader.RecordMasterShape(7, {10, 50, true, {}});
  reader.RecordMasterShape(8, {60, 90, false, {}});
  reader.RecordMasterShape(7, grouped);
  const std::vector<PptMasterShapeRef> shapes = reader.MasterShapes(7);
  // Shape 8's entry stays out of the list of master 7, though it was recorded between the two that
  // belong there.
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_TRUE(shapes[0].background);
  EXPECT_EQ(shapes[1].start, 100u);
  EXPECT_DOUBLE_EQ(shapes[1].transform.scaleX, 0.5);  // not 0: the grouped shape keeps its place
  EXPECT_TRUE(shapes[1].transform.inGroup);
  // Asking for a master with nothing recorded gives an empty list.
  EXPECT_TRUE(reader.MasterShapes(9).empty());
}

}  // namespace
