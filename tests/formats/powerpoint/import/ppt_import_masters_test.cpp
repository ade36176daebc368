// A presentation built record by record and imported into a document: its master becomes a
// background page with its placeholders hidden, slides take the master's objects as their flags
// ask, the slide-number and footer fields are placed with each slide's texts, and a shape's
// paragraph runs and ruler format its text.
#include <gtest/gtest.h>

#include "formats/powerpoint/import/build/ppt_import.h"
#include "formula/live/live_formula_context.h"
#include "model/base/progress.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "render/raster_lib_qt.h"
#include "tests/formats/powerpoint/import/ppt_test_document.h"

namespace {

constexpr uint16_t kPptMastersTestSlideNumberField = 4056;
constexpr uint16_t kPptMastersTestFooterField = 4090;
constexpr uint16_t kPptMastersTestHeadersFootersAtom = 4058;

// A rectangle at the 16-bit anchor (top, left, right, bottom), optionally a placeholder of the
// type, with its text and a field atom at position 0.
PptBytes PptMastersTestShape(uint32_t spid, std::initializer_list<uint32_t> anchor, uint8_t placeholder,
                             const std::u16string& text, uint16_t field = 0) {
  // Instance 1 of the 0xF00A record makes the shape a rectangle; the picture test below uses 75
  // there for a picture frame.
  PptBytes children = PptJoin({PptRecord(0xF00A, 1, 2, PptLe32({spid, 0xA00})), PptAtom(0xF010, PptLe16(anchor))});
  // Placeholder 0 means a plain shape, which gets no client data record at all.
  if (placeholder != 0) {
    const PptBytes data =
        PptContainer(0xF011, {PptAtom(kPptPlaceholderAtom, PptJoin({PptLe32({0}), PptBytes{placeholder, 0}}))});
    children.insert(children.end(), data.begin(), data.end());
  }
  PptBytes box = PptJoin({PptAtom(kPptTextHeaderAtom, PptLe32({4})), PptAtom(kPptTextCharsAtom, PptUtf16Body(text))});
  // The field atom goes behind the text it refers to, in the same text box. Position 0 is where
  // the "*" of the master's texts stands, and the slides are expected to show the field's value
  // instead of it.
  if (field != 0) {
    const PptBytes fieldAtom = PptAtom(field, PptLe32({0}));
    box.insert(box.end(), fieldAtom.begin(), fieldAtom.end());
  }
  const PptBytes textbox = PptRecord(0xF00D, 0, 15, box);
  children.insert(children.end(), textbox.begin(), textbox.end());
  return PptRecord(kOfficeArtSpContainer, 0, 15, children);
}

PptBytes PptMastersTestDrawing(std::initializer_list<PptBytes> shapes) {
  // The first container holds the shape of the group itself, which has no anchor, and the given
  // shapes follow it. An empty list therefore still makes a complete drawing, with nothing in it
  // to place.
  PptBytes group = PptContainer(kOfficeArtSpContainer, {PptRecord(0xF00A, 0, 2, PptLe32({1024, 0x5}))});
  for (const PptBytes& shape : shapes) group.insert(group.end(), shape.begin(), shape.end());
  return PptContainer(kPptDrawing, {PptContainer(kOfficeArtDgContainer, {PptRecord(kOfficeArtSpgrContainer, 0, 15, group)})});
}

// The footer is the string of instance 2. The container's own instance is 3 where the document
// states its settings and 0 where a slide brings its own.
PptBytes PptMastersTestHeadersFooters(uint16_t instance, uint16_t flags, const std::u16string& footer) {
  return PptContainer(kPptHeadersFooters, {PptAtom(kPptMastersTestHeadersFootersAtom, PptLe16({0, flags})),
                                           PptAtom(kPptCString, PptUtf16Body(footer), 2)},
                      instance);
}

// The flags go into the slide atom and say what the slide takes from its master; the children
// follow that atom in the given order.
struct PptMastersTestSlide {
  uint16_t flags;
  std::vector<PptBytes> children;
};

// Writes the whole compound file, with the document at persist id 1, the master at 2 and the
// slides from 3 on, their slide ids counting from 256. An empty drawingGroup adds no bytes to the
// document, and empty pictures leave out the Pictures stream.
std::vector<uint8_t> PptMastersTestFile(const std::vector<PptMastersTestSlide>& slides, const PptBytes& drawingGroup = {},
                                        const PptBytes& pictures = {}) {
  PptBytes list;
  for (size_t i = 0; i < slides.size(); ++i) {
    const PptBytes persist = PptTestSlidePersist(static_cast<uint32_t>(3 + i), static_cast<uint32_t>(256 + i));
    list.insert(list.end(), persist.begin(), persist.end());
  }
  PptTestStream stream;
  stream.Add(PptContainer(kPptDocument,
                          {PptTestDocumentAtom(5760, 4320, 0),
                           PptContainer(kPptSlideListWithText, {PptTestSlidePersist(2, 0x80000000)}),
                           PptRecord(kPptSlideListWithText, 0, 15, list),
                           PptMastersTestHeadersFooters(3, kPptHasSlideNumber | kPptHasFooter, u"Kalvenstrom"),
                           drawingGroup}),
             1);
  // The first two shapes are placeholders of types 8 and 9 with a field each, the third is a plain
  // shape. The tests tell them apart by layer and by the texts that reach a slide.
  stream.Add(PptContainer(kPptMainMaster,
                          {PptTestSlideAtom(0, 0), PptTestScheme(0x100),
                           PptMastersTestDrawing({PptMastersTestShape(1025, {0, 0, 576, 288}, 8, u"*",
                                                                      kPptMastersTestSlideNumberField),
                                                  PptMastersTestShape(1026, {288, 0, 576, 576}, 9, u"*",
                                                                      kPptMastersTestFooterField),
                                                  PptMastersTestShape(1027, {600, 600, 900, 900}, 0, u"Logo")})}),
             2);
  for (size_t i = 0; i < slides.size(); ++i) {
    PptBytes body = PptTestSlideAtom(0x80000000, slides[i].flags);
    for (const PptBytes& child : slides[i].children) body.insert(body.end(), child.begin(), child.end());
    stream.Add(PptRecord(kPptSlide, 0, 15, body), static_cast<uint32_t>(3 + i));
  }
  stream.AddPersistDirectory();
  // The seed is the highest persist id in use: with three slides it is 2 + 3 = 5.
  stream.AddUserEdit(1, static_cast<uint32_t>(2 + slides.size()));
  if (pictures.empty()) return PptCompound({{u"PowerPoint Document", stream.Bytes()}});
  return PptCompound({{u"PowerPoint Document", stream.Bytes()}, {u"Pictures", pictures}});
}

// The texts come in paint order, which the expected lists rely on; paints without a text block are
// passed over.
std::vector<std::u16string> PptMastersTestTexts(CKVPage& page) {
  std::vector<std::u16string> texts;
  for (int32_t i = 0; i < page.GetPaintCount(); ++i) {
    const CKVText* text = page.GetPaintAt(i) != nullptr ? page.GetPaintAt(i)->FindTextBlock() : nullptr;
    if (text != nullptr) texts.push_back(text->GetText());
  }
  return texts;
}

// Remembers what the import showed.
class PptMastersTestProgress : public CKVProgressInterface {
 public:
  void StepIt() override {}
  int32_t GetPos() override { return position; }
  void SetPos(int32_t value) override { position = value; }
  int32_t GetUpperLimit() override { return upper; }
  void SetUpperLimit(int32_t value) override { upper = value; }
  int32_t position = 0;
  // The limit starts away from the expected 50, so the check fails unless the import sets it.
  int32_t upper = 1000;
};

}  // namespace

TEST(PptImportMasters, MasterPageFieldsAndMasterObjectsBySlideFlags) {
  InstallFormulaEngine();
  // The flags 5 are 7 without bit 2, and that slide brings its own scheme. The third slide
  // overrides the document's footer settings with flags 0, so its footer text must not appear.
  const std::vector<uint8_t> file = PptMastersTestFile({
      {7, {PptMastersTestDrawing({})}},
      {5, {PptTestScheme(0x300), PptMastersTestDrawing({})}},
      {7, {PptMastersTestHeadersFooters(0, 0, u"unused"), PptMastersTestDrawing({})}},
  });
  CKVDocument document;
  document.InitNewDocument();
  PptMastersTestProgress progress;
  CPptImport import(document, &progress);
  ASSERT_TRUE(import.ReadPowerPointFile(file.data(), file.size()));
  // The bar runs through a step for opening, each slide and the master, and ends full.
  EXPECT_EQ(progress.upper, 50);
  EXPECT_EQ(progress.position, 50);
  // The three slides come first and the master's page follows them at index 3.
  ASSERT_EQ(document.GetPageCount(), 4);
  CKVPage* master = document.GetPageAt(3);
  ASSERT_TRUE(master->IsBackground());
  ASSERT_EQ(master->GetPaintCount(), 3);
  EXPECT_EQ(master->GetPaintAt(0)->GetLayer(), import.Layers().hidden) << "a placeholder";
  EXPECT_EQ(master->GetPaintAt(2)->GetLayer(), import.Layers().normal);
  struct Case {
    int page;
    std::vector<std::u16string> texts;
  };
  const Case cases[] = {
      // Everything from the master: only the fields, numbered by slide.
      {0, {u"1", u"Kalvenstrom"}},
      // Own scheme: the master's shapes again, then the fields.
      {1, {u"Logo", u"2", u"Kalvenstrom"}},
      // Its own headers and footers ask for no fields.
      {2, {}},
  };
  for (const Case& c : cases) {
    CKVPage* page = document.GetPageAt(c.page);
    ASSERT_NE(page, nullptr);
    // This holds for the slide with its own scheme too, even though it also receives the logo as a
    // shape of its own.
    EXPECT_EQ(page->GetBackgroundId(), master->GetId()) << c.page;
    std::vector<std::u16string> texts = PptMastersTestTexts(*page);
    EXPECT_EQ(texts, c.texts) << c.page;
  }
}

TEST(PptImportMasters, ADeviceIndependentBitmapBecomesAPictureInItsAnchor) {
  InstallFormulaEngine();
  InstallRasterLib();
  // A 2 x 2 DIB of 24-bit rows padded to 8 bytes, behind the blip's id and tag.
  const PptBytes dib = PptJoin({PptLe32({40, 2, 2}), PptLe16({1, 24}), PptLe32({0, 16, 0x0B13, 0x0B13, 0, 0}),
                                PptBytes{0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0}});
  PptBytes blipBody(17, 0x22);
  blipBody.insert(blipBody.end(), dib.begin(), dib.end());
  const PptBytes blip = PptRecord(0xF01F, 0x7A8, 0, blipBody);
  // The entry gives the blip's size with its record header, a count of 1 and then offset 0, since
  // the blip is the sole record of the Pictures stream.
  PptBytes entry = PptJoin({PptBytes{6, 6}, PptBytes(16, 0x22), PptLe16({0xFF}),
                            PptLe32({static_cast<uint32_t>(blip.size()), 1, 0}), PptBytes{0, 0, 0, 0}});
  const PptBytes drawingGroup = PptContainer(
      kPptDrawingGroup,
      {PptContainer(kOfficeArtDggContainer, {PptContainer(kOfficeArtBStoreContainer, {PptAtom(kOfficeArtFBSE, entry)})})});
  // The frame names its picture through property 0x4104. The value 1 is a one-based index into the
  // blip store and so picks the single entry above.
  PptBytes frame = PptJoin({PptRecord(0xF00A, 75, 2, PptLe32({3073, 0xA00})),
                            PptRecord(0xF00B, 1, 3, PptJoin({PptLe16({0x4104}), PptLe32({1})})),
                            PptAtom(0xF010, PptLe16({576, 288, 864, 864}))});
  const std::vector<uint8_t> file = PptMastersTestFile(
      {{7, {PptMastersTestDrawing({PptRecord(kOfficeArtSpContainer, 0, 15, frame)})}}}, drawingGroup, blip);
  CKVDocument document;
  document.InitNewDocument();
  // The import has to work without a progress object as well.
  CPptImport import(document, nullptr);
  ASSERT_TRUE(import.ReadPowerPointFile(file.data(), file.size()));
  CKVPage* slide = document.GetPageAt(0);
  ASSERT_NE(slide, nullptr);
  CKVPaint* picture = nullptr;
  // The slide also takes the master's fields, so the picture is looked for by its kind and not by
  // a fixed index.
  for (int32_t i = 0; i < slide->GetPaintCount(); ++i) {
    if (slide->GetPaintAt(i) != nullptr && slide->GetPaintAt(i)->AsRasterPicture() != nullptr) picture = slide->GetPaintAt(i);
  }
  ASSERT_NE(picture, nullptr) << "no picture on the slide";
  // Left 288, top 576, right 864, bottom 864 master units, in 0.1 mm.
  const double k = 254.0 / 576.0;
  // The pin is the centre of the anchor: x is 576 units or 254, y is 720 units or 317.5. The width
  // comes to 254 and the height to 127.
  EXPECT_NEAR(picture->GetPinXCell().GetDouble(), (288 + 864) / 2 * k, 0.5);
  EXPECT_NEAR(picture->GetPinYCell().GetDouble(), (576 + 864) / 2 * k, 0.5);
  EXPECT_NEAR(picture->GetWidthCell().GetDouble(), 576 * k, 0.5);
  EXPECT_NEAR(picture->GetHeightCell().GetDouble(), 288 * k, 0.5);
}

// Paragraph runs take the master style of their level, their spacings once the character runs
// have set the sizes, and the margins of the ruler that follows them.
TEST(PptImportMasters, ParagraphRunsTakeSpacingAndTheRulersMargins) {
  InstallFormulaEngine();
  // The lengths include the closing paragraph end: the text has 7 characters, but the paragraph
  // runs cover 4 + 4 = 8, as the character run does. Each mask says which values follow, two for
  // 0x3000 and none for 0, so a wrong mask would shift all that is read after it.
  const PptBytes runs = PptJoin({
      // "One\r": indent level 0x0203 (read as 2), line spacing 150, space before 50.
      PptLe32({4}), PptLe16({0x0203}), PptLe32({0x3000}), PptLe16({150, 50}),
      // "Two" and its end: level 1, nothing set.
      PptLe32({4}), PptLe16({1}), PptLe32({0}),
      // One character run of 20 points over everything.
      PptLe32({8, 0x20000}), PptLe16({20})});
  // Masks 0x19: the default tab size, then the left margins of published levels 1 and 2.
  const PptBytes ruler = PptJoin({PptLe32({0x19}), PptLe16({576, 0, 288})});
  const PptBytes box = PptJoin({PptAtom(kPptTextHeaderAtom, PptLe32({4})), PptAtom(kPptTextCharsAtom, PptUtf16Body(u"One\rTwo")),
                                PptAtom(kPptStyleTextPropAtom, runs), PptAtom(4006, ruler)});
  const PptBytes shape = PptRecord(kOfficeArtSpContainer, 0, 15,
                                   PptJoin({PptRecord(0xF00A, 1, 2, PptLe32({3073, 0xA00})),
                                            PptAtom(0xF010, PptLe16({0, 0, 576, 288})), PptRecord(0xF00D, 0, 15, box)}));
  const std::vector<uint8_t> file = PptMastersTestFile({{7, {PptMastersTestDrawing({shape})}}});
  CKVDocument document;
  document.InitNewDocument();
  CPptImport import(document, nullptr);
  ASSERT_TRUE(import.ReadPowerPointFile(file.data(), file.size()));
  CKVPage* slide = document.GetPageAt(0);
  ASSERT_NE(slide, nullptr);
  const CKVText* text = nullptr;
  for (int32_t i = 0; i < slide->GetPaintCount() && text == nullptr; ++i) {
    const CKVText* block = slide->GetPaintAt(i) != nullptr ? slide->GetPaintAt(i)->FindTextBlock() : nullptr;
    // The carriage return of the file becomes a line feed in the model, so the text is compared in
    // that form.
    if (block != nullptr && block->GetText() == u"One\nTwo") text = block;
  }
  ASSERT_NE(text, nullptr) << "no shape with the text";
  const CKVParagraphRow* first = text->GetParagraphRow(text->FindParagraphRowAt(0));
  // Position 5 lies in the second paragraph, as "One" and its line feed take positions 0 to 3.
  const CKVParagraphRow* second = text->GetParagraphRow(text->FindParagraphRowAt(5));
  ASSERT_TRUE(first != nullptr && second != nullptr && first != second);
  // In tenths of a millimetre 20 points are 70.56, and half of that is 35.28. A percentage worked
  // out before the character run is applied would rest on another text size.
  EXPECT_NEAR(first->m_spaceBefore.GetValue(), 35.28, 0.01) << "50 % of 20 points";
  // The 150 of the file arrives negated and is not multiplied by the text size, unlike the space
  // before.
  EXPECT_NEAR(first->m_lineSpacing.GetValue(), -150, 1e-6);
  EXPECT_NEAR(first->m_firstIndent.GetValue(), 0, 1e-6) << "the ruler gives level 2 no margin";
  EXPECT_NEAR(second->m_firstIndent.GetValue(), 127.43, 0.01) << "288 master units";
  // The second run sets nothing, so the 50 of the first paragraph must not carry over.
  EXPECT_NEAR(second->m_spaceBefore.GetValue(), 0, 1e-6);
}
