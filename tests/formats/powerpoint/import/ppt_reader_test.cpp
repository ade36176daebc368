/*
 * Builds small presentation streams in memory and checks what the reader makes of them, from the
 * compound file down to the document's records. A recording subclass stores what the reader's
 * hooks deliver, and notes the colour scheme in force at the moment slides are imported. Most of
 * the walks load the directory first and then read the document; the compound file case goes
 * through OpenFile instead. Record order in the stream matters, since the master's scheme counts
 * only from where the master is met.
 */
#include <gtest/gtest.h>

#include "formats/powerpoint/import/document/ppt_page_size.h"
#include "formats/powerpoint/import/document/ppt_reader.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "tests/formats/powerpoint/import/ppt_test_document.h"

namespace {

// Keeps the hook arguments in the order they arrive, so that the tests can check both their values
// and how often a hook ran.
class PptRecordingReader : public CPptReader {
 public:
  using CPptReader::CPptReader;
  std::vector<PptDocumentAtom> documentAtoms;
  std::vector<std::u16string> fonts;
  std::vector<PptBlipStoreEntry> blips;
  int headersFooters = 0;
  int slideImports = 0;
  uint32_t schemeAtSlides = 0;

 protected:
  void OnDocumentAtom(const PptDocumentAtom& atom) override { documentAtoms.push_back(atom); }
  void OnFontEntity(const std::u16string& face) override { fonts.push_back(face); }
  void OnBlipStoreEntry(const PptBlipStoreEntry& entry) override { blips.push_back(entry); }
  void OnDocumentHeadersFooters(uint32_t) override { ++headersFooters; }
  void ImportSlides() override {
    ++slideImports;
    // Taken during the walk, because the scheme may change afterwards when a master follows the
    // slides.
    schemeAtSlides = ColorScheme().GetSchemeColor(0);
  }
};

PptBytes PptFontEntity(const std::u16string& face) {
  PptBytes body = PptUtf16Body(face);
  // The body has a fixed size, so zeros follow a short name and the face must end at the first of
  // them. An empty name gives a body of zeros only, which is still reported as an empty face.
  body.resize(68, 0);
  return PptAtom(kPptFontEntityAtom, body);
}

PptBytes PptBlipEntry(uint32_t offset) {
  PptBytes body = {6, 6};
  // Filler up to byte 18. With the two bytes after it, the size 1000 lands at byte 20, the 1 at 24
  // and the offset at 28, in a body of 36 bytes.
  body.resize(18, 0xAB);
  const PptBytes rest = PptJoin({PptLe16({0xFF}), PptLe32({1000, 1, offset}), PptBytes{0, 0, 0, 0}});
  body.insert(body.end(), rest.begin(), rest.end());
  return PptAtom(kOfficeArtFBSE, body, 6);
}

PptBytes PptTextHeader() { return PptAtom(kPptTextHeaderAtom, PptLe32({1})); }

// Document, then a Slide before the MainMaster when `slideFirst`.
PptTestStream PptReaderFixture(bool slideFirst) {
  PptTestStream stream;
  stream.Add(PptContainer(
                 kPptDocument,
                 {PptTestDocumentAtom(5760, 4320, 0),
                  PptContainer(kPptEnvironment, {PptContainer(kPptFontCollection, {PptFontEntity(u"Arial")}),
                                                 PptContainer(kPptFontCollection, {PptFontEntity(u"Times New Roman"),
                                                                                   PptFontEntity(u"")})}),
                  PptContainer(kPptDrawingGroup,
                               {PptContainer(kOfficeArtDggContainer,
                                             {PptContainer(kOfficeArtBStoreContainer,
                                                           {PptBlipEntry(0), PptBlipEntry(4096)})})}),
                  PptContainer(kPptHeadersFooters, {}, 3), PptContainer(kPptHeadersFooters, {}, 4),
                  PptContainer(kPptSlideListWithText, {PptTestSlidePersist(2, 0x80000000)}),
                  PptContainer(kPptSlideListWithText,
                               {PptTestSlidePersist(3, 256), PptTextHeader(),
                                PptAtom(kPptTextCharsAtom, PptUtf16Body(u"Title")), PptTextHeader(),
                                PptAtom(kPptTextCharsAtom, PptUtf16Body(u"Body")), PptTestSlidePersist(4, 257),
                                PptTextHeader()})}),
             1);
  // The scheme with instance 6 stands first on purpose: a reader that took the first scheme it met
  // would end up with 0x500 instead of 0x100.
  const PptBytes master = PptContainer(kPptMainMaster, {PptTestSlideAtom(0, 0), PptTestScheme(0x500, 6),
                                                        PptTestScheme(0x100)});
  const PptBytes slide = PptContainer(kPptSlide, {PptTestSlideAtom(0x80000000, 7)});
  if (slideFirst) stream.Add(slide, 3);
  stream.Add(master, 2);
  if (!slideFirst) stream.Add(slide, 3);
  stream.Add(PptContainer(kPptSlide, {PptTestSlideAtom(0x80000000, 7)}), 4);
  // The ids 1 to 4 passed to Add are the ones the slide persist atoms refer to: 2 for the master,
  // 3 and 4 for the slides. The directory comes after all four records, when their places in the
  // stream are settled.
  stream.AddPersistDirectory();
  stream.AddUserEdit(1, 4);
  return stream;
}

TEST(PptReaderTest, WalksTheDocumentLevelRecords) {
  PptRecordingReader reader(PptReaderFixture(false).Bytes());
  ASSERT_TRUE(reader.LoadDirectory());
  EXPECT_TRUE(reader.CheckMainMaster());
  ASSERT_TRUE(reader.ReadDocument());
  ASSERT_EQ(reader.documentAtoms.size(), 1u);
  EXPECT_EQ(reader.documentAtoms[0].slideWidth, 5760);
  EXPECT_EQ(reader.fonts, (std::vector<std::u16string>{u"Arial", u"Times New Roman", u""}));
  ASSERT_EQ(reader.blips.size(), 2u);
  EXPECT_EQ(reader.blips[1].offset, 4096u);
  EXPECT_EQ(reader.blips[1].size, 1000u);
  EXPECT_EQ(reader.blips[0].winType, 6);
  // The fixture holds two of these containers, with instances 3 and 4, and only one of them
  // reaches the hook.
  EXPECT_EQ(reader.headersFooters, 1);
  // Two Slide records follow the document, yet the import runs once for the whole presentation,
  // not once for each record.
  EXPECT_EQ(reader.slideImports, 1);
  EXPECT_EQ(reader.schemeAtSlides, 0x100u);  // the master's own slide scheme, not instance 6
  ASSERT_NE(reader.TextStyles(), nullptr);

  // Outline texts: two on the first slide, one on the second, each up to the next header.
  const PptOutlineIndex& texts = reader.OutlineTexts();
  // Keys pair a slide number counted from 1 with a text number counted from 0 within that slide.
  ASSERT_EQ(texts.size(), 3u);
  const PptOutlineRange first = texts.at({1, 0});
  const PptOutlineRange second = texts.at({1, 1});
  const PptOutlineRange third = texts.at({2, 0});
  EXPECT_EQ(first.end, second.start);
  EXPECT_EQ(second.end, third.start);  // across the second SlidePersistAtom
  // A range begins at the text header record itself: 8 bytes of record header and 4 of body make
  // the 12.
  EXPECT_EQ(third.end - third.start, 12u);   // the list's end
}

// The first Slide record starts the import, so it runs before the master is read and sees the
// default 0xFFFFFF. The second Slide, after the master, does not start it again, but the master's
// scheme is in place once the walk is over.
TEST(PptReaderTest, SlidesBeforeTheMasterRunWithoutItsScheme) {
  PptRecordingReader reader(PptReaderFixture(true).Bytes());
  ASSERT_TRUE(reader.LoadDirectory());
  reader.ReadDocument();
  EXPECT_EQ(reader.slideImports, 1);
  EXPECT_EQ(reader.schemeAtSlides, 0xFFFFFFu);
  EXPECT_EQ(reader.ColorScheme().GetSchemeColor(0), 0x100u);
}

// Slide 1 gets 101 texts and slide 2 gets one. Under a single number such as slide * 100 + text,
// the last text of slide 1 and the first of slide 2 would both be 200, and one would be lost from
// the 102.
TEST(PptReaderTest, OutlineKeysDoNotCollideAfterAHundredTexts) {
  PptBytes list = PptTestSlidePersist(3, 256);
  for (int i = 0; i < 101; ++i) {
    const PptBytes header = PptTextHeader();
    list.insert(list.end(), header.begin(), header.end());
  }
  const PptBytes next = PptJoin({PptTestSlidePersist(4, 257), PptTextHeader()});
  list.insert(list.end(), next.begin(), next.end());
  PptTestStream stream;
  // The slides' list comes second, as in the fixture, where the first list names the master; here
  // that first list is empty. Version 15 marks the record as a container around the bytes already
  // joined.
  stream.Add(PptContainer(kPptDocument, {PptTestDocumentAtom(1, 1, 0), PptContainer(kPptSlideListWithText, {}),
                                         PptRecord(kPptSlideListWithText, 0, 15, list)}),
             1);
  stream.AddPersistDirectory();
  stream.AddUserEdit(1, 1);
  PptRecordingReader reader(stream.Bytes());
  ASSERT_TRUE(reader.LoadDirectory());
  reader.ReadDocument();
  EXPECT_EQ(reader.OutlineTexts().size(), 102u);
  EXPECT_EQ(reader.OutlineTexts().count({1, 100}), 1u);
  EXPECT_EQ(reader.OutlineTexts().count({2, 0}), 1u);
  // FindOutlineText counts slides from 0, unlike the index keys, so slide 0 here is key 1. Asking
  // for text 101 must give null and not run on into the next slide.
  EXPECT_NE(reader.FindOutlineText(0, 100), nullptr);
  EXPECT_EQ(reader.FindOutlineText(0, 101), nullptr);
  EXPECT_EQ(reader.FindOutlineText(1, 0)->start, reader.OutlineTexts().at({2, 0}).start);
}

// Lengths are in 1/576 inch: 5760 gives 10 inches, and 5761 gives 10.001736. Standard papers leave
// the two texts empty and carry a paper number and orientation instead. Landscape needs a width
// greater than the height, so the square page is not landscape.
TEST(PptReaderTest, PageSizes) {
  struct Case {
    int32_t width, height;
    uint16_t type;
    PptPageSize::Kind kind;
    int paper;
    bool landscape;
    const char* widthText;
    const char* heightText;
  };
  const Case cases[] = {
      {5760, 4320, 0, PptPageSize::Kind::kCustom, 0, false, "10.000000 in", "7.500000 in"},
      {4320, 5760, 2, PptPageSize::Kind::kStandardPaper, 5, false, "", ""},
      {5760, 4320, 2, PptPageSize::Kind::kStandardPaper, 5, true, "", ""},
      {5760, 5760, 1, PptPageSize::Kind::kStandardPaper, 0, false, "", ""},
      {5761, 100, 6, PptPageSize::Kind::kCustom, 0, false, "10.001736 in", "0.173611 in"},
  };
  for (const Case& c : cases) {
    PptDocumentAtom atom;
    atom.slideWidth = c.width;
    atom.slideHeight = c.height;
    atom.slideSizeType = c.type;
    const PptPageSize size = PptPageSizeFromDocumentAtom(atom);
    EXPECT_EQ(size.kind, c.kind) << c.width;
    EXPECT_EQ(size.standardPaper, c.paper) << c.width;
    EXPECT_EQ(size.landscape, c.landscape) << c.width;
    EXPECT_EQ(size.width, c.widthText);
    EXPECT_EQ(size.height, c.heightText);
  }
}

TEST(PptReaderTest, OpenFileTakesTheStreamsItNeeds) {
  const PptBytes document = PptReaderFixture(false).Bytes();
  PptTestStream noMaster;
  noMaster.Add(PptContainer(kPptDocument, {PptTestDocumentAtom(1, 1, 0)}), 1);
  noMaster.AddPersistDirectory();
  noMaster.AddUserEdit(1, 1);
  // Has a main master, so the file still opens, and the absent user edit shows up only as a
  // directory error.
  PptTestStream noEdit;
  noEdit.Add(PptContainer(kPptMainMaster, {}));
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    bool opens;
    std::vector<int32_t> errors;
  };
  const Case cases[] = {
      {"only the document stream", PptCompound({{u"PowerPoint Document", document}}), true, {}},
      {"with the other streams",
       PptCompound({{u"PowerPoint Document", document}, {u"Current User", PptBytes(20)}, {u"Pictures", PptBytes(40, 1)},
                    {u"\u0005DocumentSummaryInformation", PptBytes(48)}}),
       true, {}},
      {"no compound file", PptBytes(600, 0), false, {kPptErrorNoCompoundFile}},
      {"no document stream", PptCompound({{u"Current User", PptBytes(20)}}), false, {kPptErrorNoPresentation}},
      {"no main master", PptCompound({{u"PowerPoint Document", noMaster.Bytes()}}), false, {kPptErrorNoPresentation}},
      {"no user edit", PptCompound({{u"PowerPoint Document", noEdit.Bytes()}}), true, {kPptErrorNoDirectory}},
  };
  for (const Case& c : cases) {
    // A new reader for each case keeps errors from one file out of the next.
    PptRecordingReader reader;
    EXPECT_EQ(reader.OpenFile(c.file.data(), c.file.size()), c.opens) << c.name;
    EXPECT_EQ(reader.Errors(), c.errors) << c.name;
  }
  PptRecordingReader reader;
  const std::vector<uint8_t> file = PptCompound({{u"PowerPoint Document", document}, {u"Pictures", PptBytes(40, 1)}});
  ASSERT_TRUE(reader.OpenFile(file.data(), file.size()));
  EXPECT_EQ(reader.Pictures().GetSize(), 40u);
  // OpenFile has already loaded the directory, so no LoadDirectory call comes between.
  reader.ReadDocument();
  EXPECT_EQ(reader.slideImports, 1);
}

}  // namespace
