// Text formats, styles, document settings, the index tables and resources read from hand-made
// XML: the places where the reader decides something beyond copying a value, and the damaged
// values that end in a warning instead of a wrong document.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/xml/xml_arch.h"
#include "formula/live/live_formula_context.h"
#include "model/base/color/color.h"
#include "model/cells/hyperlink.h"
#include "model/cells/index_decoder.h"
#include "model/cells/objects/custom_prop.h"
#include "model/cells/property.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/style.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document_storage/document_file_state.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/ole_item.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_data.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "platform/text_encoding.h"
#include "storage/preview_block.h"
#include "tests/formats/xml_read_support.h"
#include "tests/support/largest_allocation.h"

namespace {

// Puts the shapes on a single page, so the first shape in the text is paint 0 of page 0, which is
// where the tests look for it.
std::string FormatsPageWith(const std::string& shapes) {
  return XmlDocumentWith("<Pages><Page ID=\"1\" Name=\"Main\"><Shapes>" + shapes + "</Shapes></Page></Pages>");
}

// Gives null when there is no page or no first paint, so callers assert on the result before they
// use it. The text block still belongs to the document.
CKVText* FirstText(CKVDocument& document) {
  CKVPaint* paint = document.GetPageCount() > 0 ? document.GetPageAt(0)->GetPaintAt(0) : nullptr;
  return paint != nullptr ? paint->FindTextBlock() : nullptr;
}

}  // namespace

TEST(XmlReadFormats, TextRowsTabsAndBackgroundOfAnObject) {
  InstallFormulaEngine();
  struct XmlTextRowCase {
    const char* what;
    std::string text;
    // A plain function pointer, which the lambdas below can convert to only as long as they
    // capture nothing.
    std::string (*describe)(CKVText&);
    const char* expected;
  };
  // Writes each paragraph row as p, count, slash, alignment and each character row as c, count,
  // slash, size. "p4/2 p0/1 c0/10 " is a paragraph row of 4 characters with alignment 2, a second
  // one with count 0 and alignment 1, and one character row with count 0 and size 10.
  auto rows = [](CKVText& text) {
    std::string out;
    for (int32_t i = 0; i < text.GetParagraphRowCount(); ++i) {
      out += "p" + std::to_string(text.GetParagraphRow(i)->GetCount()) + "/" +
             std::to_string(text.GetParagraphRow(i)->m_hAlign.GetValue()) + " ";
    }
    for (int32_t i = 0; i < text.GetCharacterRowCount(); ++i) {
      out += "c" + std::to_string(text.GetCharacterRow(i)->GetCount()) + "/" +
             std::to_string(text.GetCharacterRow(i)->GetSize()) + " ";
    }
    return out;
  };
  auto tabs = [](CKVText& text) {
    std::string out;
    // Tab stops are numbered from 1 up to and including the count, unlike the rows above, which
    // start at 0.
    for (int32_t i = 1; i <= text.GetFormat().GetTabStopCount(); ++i) {
      out += std::to_string(static_cast<int>(text.GetFormat().GetTabStop(i)->m_pos.GetValue())) + " ";
    }
    return out;
  };
  auto background = [](CKVText& text) {
    const KV_COLOR color = text.GetFormat().m_background.GetColor();
    return std::string(color.IsNone() ? "none" : color.IsRgb() ? "rgb" : "index");
  };
  // IX is a position counted from 1, and gaps are not filled: IX 3 after one paragraph makes the
  // second row, and IX 9 after two tabs makes the third tab. A row without CharCount has count 0.
  // Where the text gives only one kind of row, the other kind still shows one default row, p0/1 or
  // c0/10.
  const std::vector<XmlTextRowCase> cases = {
      {"paragraph rows 1 and 3 give two rows, the second from IX 3",
       "<Paragraph IX='1' CharCount='4'><HAlign>2</HAlign></Paragraph><Paragraph IX='3'><HAlign>1</HAlign></Paragraph>",
       rows, "p4/2 p0/1 c0/10 "},
      {"a character keeps its count and size, a new one without Size keeps 10",
       "<Character IX='1' CharCount='5'><Size>12</Size></Character><Character IX='2' CharCount='3'/>", rows,
       "p0/1 c5/12 c3/10 "},
      {"a tab with IX 9 on a block of two is inserted as the third",
       "<TextBlock><Tabs><Tab IX='1'><TabPos>10</TabPos></Tab><Tab IX='2'><TabPos>20</TabPos></Tab>"
       "<Tab IX='9'><TabPos>90</TabPos></Tab></Tabs></TextBlock>",
       tabs, "10 20 90 "},
      {"a tab without IX goes to the front", "<TextBlock><Tabs><Tab IX='1'><TabPos>10</TabPos></Tab><Tab><TabPos>5</TabPos></Tab></Tabs></TextBlock>",
       tabs, "5 10 "},
      {"background 0 is none", "<TextBlock><TextBkgnd>0</TextBkgnd></TextBlock>", background, "none"},
      {"background 0, 1 is none", "<TextBlock><TextBkgnd>0, 1</TextBkgnd></TextBlock>", background, "none"},
      {"no background element is none", "<TextBlock><TopMargin>3</TopMargin></TextBlock>", background, "none"},
      {"an RGB background is kept", "<TextBlock><TextBkgnd>RGB(255,255,0)</TextBkgnd></TextBlock>", background, "rgb"},
  };
  for (const XmlTextRowCase& row : cases) {
    SCOPED_TRACE(row.what);
    // A new document for each case, so rows and tabs from the case before cannot shift the
    // positions.
    CKVDocument document;
    XmlReadOutcome outcome =
        ReadXmlText(document, FormatsPageWith("<Shape ID='1' Type='Shape'><Text>" + row.text + "</Text></Shape>"));
    ASSERT_TRUE(outcome.read) << outcome.error;
    CKVText* text = FirstText(document);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(row.describe(*text), row.expected);
  }
}

TEST(XmlReadFormats, ALongShapeTextIsReadWithoutCopiesOfIt) {
  InstallFormulaEngine();
  // 8 MiB of UTF-8. The same text in UTF-16 takes about 16 MiB, which is already two of the five
  // text sizes allowed at the end.
  constexpr size_t kTextBytes = size_t{8} << 20;
  // The last two bytes are one character, so the text has one UTF-16 unit less than it has bytes:
  // 8388608 bytes give 8388607 units. Placing it at the very end shows that the conversion reaches
  // the last byte.
  const std::string written = std::string(kTextBytes - 2, 'x') + "\xC3\xA9";
  const std::string xml =
      FormatsPageWith("<Shape ID='1' Type='Shape'><Text><TheText>" + written + "</TheText></Text></Shape>");
  CKVDocument document;
  XmlReadOutcome outcome;
  size_t peak = 0;
  bool measured = false;
  {
    // Lives only around the read, so neither building the XML above nor the copy taken from the
    // cell below is measured. The results are fetched before the block ends because the object is
    // gone after it.
    LargestAllocation largest;
    outcome = ReadXmlText(document, xml);
    peak = largest.peakBytes();
    measured = largest.available();
  }
  ASSERT_TRUE(outcome.read) << outcome.error;
  CKVText* text = FirstText(document);
  ASSERT_NE(text, nullptr);
  const std::u16string read = text->GetTextCell().GetText();
  ASSERT_EQ(read.size(), kTextBytes - 1);
  EXPECT_EQ(read.back(), u'\u00e9');
  // The first unit that is not x has to be the last one, which proves all the units before it at
  // once.
  EXPECT_EQ(read.find_first_not_of(u'x'), read.size() - 1);
  // The text once as gathered (with its growth room), once in UTF-16 kept by the cell, and the
  // parser's own input: a copy more at any step shows as another two or four times the text.
  if (measured) { EXPECT_LE(peak, 5 * kTextBytes) << "peak " << (peak >> 20) << " MiB"; }
}

TEST(XmlReadFormats, StylesAreNamedOnceAndKeepTheirParts) {
  InstallFormulaEngine();
  CKVDocument document;
  // Three definitions: a full one, a second with the same name and another pattern, and one
  // without a name.
  XmlReadOutcome outcome = ReadXmlText(
      document, XmlDocumentWith("<Styles>"
                                "<Style Name='Pipe'><LinePen><LinePattern>3</LinePattern><LineColor>RGB(1,2,3)</LineColor>"
                                "</LinePen><LineEnd>4</LineEnd><Fill><Pattern>2</Pattern></Fill></Style>"
                                "<Style Name='Pipe'><LinePen><LinePattern>9</LinePattern></LinePen></Style>"
                                "<Style><Character><Size>30</Size></Character></Style>"
                                "</Styles>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  EXPECT_TRUE(outcome.Warned("Duplicate style definition"));
  CKVStyle* pipe = document.GetStyles().FindByName(u"Pipe");
  ASSERT_NE(pipe, nullptr);
  // The flags follow from the parts present in the element: LinePen, LineEnd and Fill set one flag
  // each. Comparing for equality also shows that no flag is set for a part the style does not
  // have.
  EXPECT_EQ(pipe->GetFlags(), CKVStyle::kLine | CKVStyle::kLineEnds | CKVStyle::kFill);
  EXPECT_EQ(pipe->line.pattern.GetValue(), 3) << "the second definition changes nothing";
  // The first component is the lowest byte of the word, so RGB(1,2,3) is 0x030201 and not
  // 0x010203.
  EXPECT_EQ(pipe->line.color.GetColor().GetWord(), KV_COLOR::FromRgb(0x030201).GetWord());
  EXPECT_EQ(pipe->lineEnd.GetValue(), 4);
  EXPECT_EQ(pipe->fill.pattern.GetValue(), 2);
  // A style without a Name is not dropped but can be found as "noname", here with the character
  // flag alone.
  CKVStyle* unnamed = document.GetStyles().FindByName(u"noname");
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(unnamed->GetFlags(), CKVStyle::kCharacter);
  EXPECT_EQ(unnamed->character.GetSize(), 30);
}

TEST(XmlReadFormats, WrittenStylesKeepTheirLineFillAndShadow) {
  InstallFormulaEngine();
  CKVDocument source;
  source.InitNewDocument();
  // Only the line and fill flags are set, yet the shadow pattern and the size of the line ends
  // given below must survive writing and reading too.
  auto style = std::make_unique<CKVStyle>(u"Pipe", CKVStyle::kLine | CKVStyle::kFill);
  style->line.pattern.SetValue(3);
  style->line.weight.SetValue(7);
  style->fill.color.SetColor(KV_COLOR::FromRgb(0x00FF00));
  style->shadow.pattern.SetValue(5);
  style->lineEndsSize.SetValue(2);
  // The style list takes ownership here, so all the values have to be set before this line.
  source.GetStyles().Append(std::move(style));
  CKVDocument read;
  ASSERT_TRUE(ReadXmlText(read, WriteXmlText(source)).read);
  CKVStyle* pipe = read.GetStyles().FindByName(u"Pipe");
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(pipe->line.pattern.GetValue(), 3);
  EXPECT_EQ(pipe->line.weight.GetValue(), 7);
  EXPECT_EQ(pipe->fill.color.GetColor().GetWord(), KV_COLOR::FromRgb(0x00FF00).GetWord());
  EXPECT_EQ(pipe->shadow.pattern.GetValue(), 5);
  EXPECT_EQ(pipe->lineEndsSize.GetValue(), 2);
}

TEST(XmlReadFormats, PageScaleAndUnitSettings) {
  // A negative number or a null scaleTexts means that the case says nothing about that setting,
  // and the checks below skip it.
  struct XmlSettingsCase {
    const char* what;
    std::string body;
    int32_t paper;
    int32_t orientation;
    int32_t unit;
    const char* scaleTexts;
  };
  // 2100 by 2970 and 2970 by 2100 have the same area, 6237000, so both find paper 5. Which side is
  // longer then decides the orientation: 1 for upright, 0 for lying. An area that fits no paper,
  // such as 100 by 100, gives 255 instead of a near match.
  const std::string portrait = "<PageWidth>2100</PageWidth><PageHeight>2970</PageHeight>";
  const std::vector<XmlSettingsCase> cases = {
      {"a predefined size without a name is found by its area, upright",
       "<PageSettings><PageSizeType Type='Predefined'/>" + portrait + "</PageSettings>", 5, 1, -1, nullptr},
      {"the same area lying", "<PageSettings><PageSizeType Type='Predefined'/><PageWidth>2970</PageWidth>"
                              "<PageHeight>2100</PageHeight></PageSettings>",
       5, 0, -1, nullptr},
      {"an area of no paper", "<PageSettings><PageSizeType Type='Predefined'/><PageWidth>100</PageWidth>"
                              "<PageHeight>100</PageHeight></PageSettings>",
       255, 0, -1, nullptr},
      {"a named paper", "<PageSettings><PageSizeType Type='Predefined' PredefSize='A3' Orientation='0'/>"
                        "</PageSettings>",
       6, 0, -1, nullptr},
      {"an unknown unit gives centimetres", "<DocumentSettings><Units>Furlong</Units></DocumentSettings>", -1, -1, 7,
       nullptr},
      {"a custom scale beginning with a colon gives 1 to 1",
       "<DocumentSettings><Scale Type='Custom' Custom=':5'>2</Scale></DocumentSettings>", -1, -1, -1, "1:1"},
      {"a custom scale is split at its colon",
       "<DocumentSettings><Scale Type='Custom' Custom='1 cm:2 m'>200</Scale></DocumentSettings>", -1, -1, -1,
       "1 cm:2 m"},
  };
  for (const XmlSettingsCase& setting : cases) {
    SCOPED_TRACE(setting.what);
    CKVDocument document;
    XmlReadOutcome outcome =
        ReadXmlText(document, XmlDocumentWith("<DocumentProperties>" + setting.body + "</DocumentProperties>"));
    ASSERT_TRUE(outcome.read) << outcome.error;
    CKVDocProps& props = document.GetDocProps();
    if (setting.paper >= 0) { EXPECT_EQ(props.GetPaperIndex(), setting.paper); }
    if (setting.orientation >= 0) { EXPECT_EQ(props.GetOrientation(), setting.orientation); }
    if (setting.unit >= 0) { EXPECT_EQ(props.GetUnit(), setting.unit); }
    // The custom text is split into a page part and a drawing part: "1 cm:2 m" gives "1 cm" and "2
    // m", joined again here for the comparison. With ":5" the page part would be empty, so the
    // whole scale becomes 1:1 and the 5 is not kept.
    if (setting.scaleTexts != nullptr) {
      EXPECT_EQ(props.GetScaleKind(), CKVDocProps::kCustomScale);
      EXPECT_EQ(kvplatform::Utf16ToUtf8String(props.GetScalePageText() + u":" + props.GetScaleDrawingText()),
                setting.scaleTexts);
    }
  }
}

TEST(XmlReadFormats, DefaultsTablesAndTheirDamagedEntries) {
  InstallFormulaEngine();
  CKVDocument document;
  // Sound and damaged entries stand side by side in each table, so the test also shows that a bad
  // entry does not stop the reading of those after it.
  XmlReadOutcome outcome = ReadXmlText(
      document,
      XmlDocumentWith("<DocumentProperties><DefaultSettings><ActiveLayer>0</ActiveLayer></DefaultSettings>"
                      "</DocumentProperties>"
                      "<Pages><Page ID='1' Name='Main'><Shapes><Shape ID='1' Type='Shape'><Text>"
                      "<Character IX='1'><Font>2</Font></Character></Text></Shape></Shapes></Page></Pages>"
                      "<ColorPalette><ColorEntry IX='30'>RGB(1,1,1)</ColorEntry><ColorEntry IX='300'>RGB(2,2,2)</ColorEntry>"
                      "<ColorEntry IX='40'>purple</ColorEntry></ColorPalette>"
                      "<Fonts><FontEntry IX='2'>Kalven Sans</FontEntry><FontEntry>Orphan</FontEntry>"
                      "<FontEntry IX='0'>Zero</FontEntry></Fonts>"
                      "<HyperLinks><HyperlinkEntry IX='3' LinkType='LinkToURL'> https://a.example/ </HyperlinkEntry>"
                      "<HyperlinkEntry IX='3' LinkType='LinkToURL'>https://b.example/</HyperlinkEntry>"
                      "<HyperlinkEntry IX='4' LinkType='LinkToFile'/>"
                      "<HyperlinkEntry LinkType='LinkToURL'>https://c.example/</HyperlinkEntry></HyperLinks>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  // The 0 in the file's ActiveLayer comes back as layer id 1.
  EXPECT_EQ(document.GetActiveLayerId(), 1);
  const KVColorTable& colors = document.GetIndexDecoder().GetColorTable();
  // IX 30 is used as the place in the table. IX 300 is not, and its colour goes right behind the
  // last one stored, at 31. The entry with the text "purple" only leaves a warning.
  EXPECT_EQ(colors[30].color.GetWord(), KV_COLOR::FromRgb(0x010101).GetWord());
  EXPECT_EQ(colors[31].color.GetWord(), KV_COLOR::FromRgb(0x020202).GetWord()) << "an IX of 300 takes the next place";
  // Two entries claim index 3: the first one stays, and the second ends in a warning. The blanks
  // around the address are removed.
  CKVHyperLink* link = document.GetIndexDecoder().GetHyperlinkBook().FindLink(3);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(kvplatform::Utf16ToUtf8String(link->GetDesc().text), "https://a.example/");
  // The character names its face by the file's number; the document's own number follows it.
  CKVText* text = FirstText(document);
  ASSERT_NE(text, nullptr);
  // The page stands before the font table in the file, so the character refers to font 2 before
  // its name has been read. The look-up goes through the document's own face index, which need not
  // be 2.
  EXPECT_EQ(kvplatform::Utf16ToUtf8String(
                document.GetIndexDecoder().GetFaceName(text->GetCharacterRow(0)->GetFaceIndex())),
            "Kalven Sans");
  // Six damaged entries, six warnings, listed in the order of the file: the unreadable colour, the
  // font without IX, the font with IX 0, the repeated link index, the link without a path and the
  // link without IX.
  for (const char* warning : {"Unknown color format", "Invalid font data", "Invalid font index",
                              "Hyperlink with index 3 already exists", "Path not found",
                              "Invalid link data. It will be ignored"}) {
    EXPECT_TRUE(outcome.Warned(warning)) << warning << "\n" << outcome.WarningTexts();
  }
}

TEST(XmlReadFormats, AFontEntryWithoutItsNameOrIndexIsInvalidData) {
  struct FontEntryCase {
    const char* entry;
    bool invalid;
  };
  // An entry needs both its IX and a name that is not empty; with either one absent it is invalid
  // data.
  const std::vector<FontEntryCase> cases = {
      {"<FontEntry IX='2'>Kalven Sans</FontEntry>", false},
      {"<FontEntry IX='2'></FontEntry>", true},
      {"<FontEntry IX='2'/>", true},
      {"<FontEntry>Orphan</FontEntry>", true},
      {"<FontEntry/>", true},
  };
  for (const FontEntryCase& fontCase : cases) {
    SCOPED_TRACE(fontCase.entry);
    // The cases reuse IX 2, so each gets its own document.
    CKVDocument document;
    XmlReadOutcome outcome =
        ReadXmlText(document, XmlDocumentWith(std::string("<Fonts>") + fontCase.entry + "</Fonts>"));
    ASSERT_TRUE(outcome.read) << outcome.error;
    // WarningTexts ends each warning with a line break, so this equality also proves that there is
    // exactly one warning, or none for the complete entry.
    EXPECT_EQ(outcome.WarningTexts(), fontCase.invalid ? "Invalid font data\n" : "");
  }
}

TEST(XmlReadFormats, ResourcesJoinTheirPicturesAndBadSizesAllocateNothing) {
  InstallFormulaEngine();
  // 2 x 1 pixels, rows of 8 bytes.
  const std::string pixels = "AQIDBAUGBwg=";
  struct XmlResourceCase {
    const char* what;
    std::string resources;
    std::string pictures;
    // The number of pictures that end up with resource data behind them. It can be 2 even when a
    // warning is expected, because a refused raster still leaves a resource that the pictures are
    // joined to.
    int32_t boundPictures;
    const char* warning;
  };
  // Width 2 fits into rows of 8 bytes. The narrow case below keeps the same rows and payload but
  // declares width 4, which is refused.
  const std::string raster = "<ResData ID='7' Type='RasterPicture'><Raster Format='TrueColorRow' Width='2' "
                             "Height='1' RowWidth='8'>" + pixels + "</Raster></ResData>";
  // Both pictures name resource 7, and the page is written before the resources, so the link can
  // be completed only after the pictures have been read.
  const std::string twoPictures = "<Shape ID='1' Type='RasterPicture'><Picture ResID='7'/></Shape>"
                                  "<Shape ID='2' Type='RasterPicture'><Picture ResID='7'/></Shape>";
  // The large case declares 27000 rows of 80000 bytes, 2160000000 bytes in all, over the same tiny
  // payload. An unknown type creates no resource, so its pictures stay unbound. A repeated id
  // still leaves both pictures on one resource. The last case has no pictures, so its count is 0
  // and only the warning matters.
  const std::vector<XmlResourceCase> cases = {
      {"pictures before their data share it", raster, twoPictures, 2, nullptr},
      {"rows narrower than the width", "<ResData ID='7' Type='RasterPicture'><Raster Format='TrueColorRow' Width='4' "
                                       "Height='1' RowWidth='8'>" + pixels + "</Raster></ResData>",
       twoPictures, 2, "Invalid raster image parameters!"},
      {"a size of 2 GB declared over 8 bytes", "<ResData ID='7' Type='RasterPicture'><Raster Format='TrueColorRow' "
                                               "Width='20000' Height='27000' RowWidth='80000'>" + pixels +
                                               "</Raster></ResData>",
       twoPictures, 2, "Invalid raster image parameters!"},
      {"a resource index out of range", raster, "<Shape ID='1' Type='RasterPicture'><Picture ResID='70000'/></Shape>",
       0, "Invalid resource index"},
      {"an unknown type", "<ResData ID='7' Type='Hologram'/>", twoPictures, 0, "Invalid resource type"},
      {"the same id twice", raster + raster, twoPictures, 2, "Resource with same ID already exist"},
      {"a payload of another kind", "<ResData ID='7' Type='VectorPictureMF'><Raster Format='TrueColorRow'>" + pixels +
                                        "</Raster></ResData>",
       "", 0, "Invalid resource data"},
  };
  for (const XmlResourceCase& resource : cases) {
    SCOPED_TRACE(resource.what);
    CKVDocument document;
    const auto start = std::chrono::steady_clock::now();
    XmlReadOutcome outcome = ReadXmlText(
        document, XmlDocumentWith("<Pages><Page ID='1' Name='Main'><Shapes>" + resource.pictures +
                                  "</Shapes></Page></Pages><Resources>" + resource.resources + "</Resources>"));
    // The declared sizes have to be checked against the data before memory is taken and filled for
    // them; the time limit is there for the case of 2 GB.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_TRUE(outcome.read) << outcome.error;
    // A null warning means that the case makes no statement about warnings, not that there must be
    // none.
    if (resource.warning != nullptr) { EXPECT_TRUE(outcome.Warned(resource.warning)) << outcome.WarningTexts(); }
    int32_t bound = 0;
    CKVResourceData* shared = nullptr;
    CKVPage* page = document.GetPageAt(0);
    for (int32_t i = 0; i < page->GetPaintCount(); ++i) {
      CKVPicture* picture = page->GetPaintAt(i)->AsPicture();
      CKVResInterface* link = picture != nullptr ? picture->GetLink() : nullptr;
      // A picture may have a link whose data has not been found; it does not count as bound.
      if (link == nullptr || link->GetData() == nullptr) continue;
      ++bound;
      // The first data found becomes the reference. Comparing pointers shows that the second
      // picture uses the same object and not an equal copy.
      if (shared == nullptr) shared = link->GetData();
      EXPECT_EQ(link->GetData(), shared) << "one resource for both";
    }
    EXPECT_EQ(bound, resource.boundPictures);
  }
}

TEST(XmlReadFormats, PreviewPicturesAreKeptByTheirKind) {
  struct XmlPreviewCase {
    const char* type;
    bool propertiesOnly;
    int32_t kind;
    bool kept;
  };
  // In a full read an Auto preview is dropped and a Custom one is kept. Reading only the
  // properties keeps the Auto preview as well. An unknown type is treated as Auto, so its bitmap
  // is dropped too.
  const XmlPreviewCase cases[] = {
      {"Auto", false, kPreviewKindAuto, false}, {"Custom", false, kPreviewKindCustom, true},
      {"Auto", true, kPreviewKindAuto, true},   {"Strange", false, kPreviewKindAuto, false},
  };
  const std::string path = testing::TempDir() + "xml_preview_case.kvx";
  for (const XmlPreviewCase& preview : cases) {
    SCOPED_TRACE(std::string(preview.type) + (preview.propertiesOnly ? " properties only" : ""));
    const std::string text =
        XmlDocumentWith(std::string("<DocumentProperties><PreviewPicture PreviewType='") + preview.type +
                        "' Format='TrueColorRow' Width='2' Height='1' RowWidth='8'>AQIDBAUGBwg=</PreviewPicture>"
                        "</DocumentProperties>");
    // Held by pointer because ReadPropertiesOnly returns a document of its own, which replaces
    // this one; the full read fills the one made here.
    std::unique_ptr<CKVDocument> document = std::make_unique<CKVDocument>();
    XmlReadOutcome outcome;
    if (preview.propertiesOnly) {
      // ReadPropertiesOnly takes a path, so the text goes through a real file. Binary mode keeps
      // the bytes unchanged, and the file is closed before reading so that all of it has been
      // written out.
      FILE* file = std::fopen(path.c_str(), "wb");
      ASSERT_NE(file, nullptr);
      std::fwrite(text.data(), 1, text.size(), file);
      std::fclose(file);
      CKVXmlArch arch;
      document = arch.ReadPropertiesOnly(kvplatform::Utf8ToUtf16String(path));
      std::remove(path.c_str());
    } else {
      outcome = ReadXmlText(*document, text);
      ASSERT_TRUE(outcome.read) << outcome.error;
      // Compares in both directions: the warning must appear for "Strange" and must not appear for
      // the known types.
      EXPECT_EQ(outcome.Warned("Unknown preview type. Perform default."), std::string(preview.type) == "Strange");
    }
    EXPECT_EQ(document->GetDocProps().GetPreviewKind(), preview.kind);
    // The bitmap belongs to the document's file state, and null means that no preview was kept.
    // One byte from inside the payload is then checked, to show that the pixels were decoded and
    // not just their size noted.
    const KVPreviewBitmap* bitmap = document->GetFileState().preview.GetPreviewBitmap();
    EXPECT_EQ(bitmap != nullptr, preview.kept);
    if (bitmap != nullptr) { EXPECT_EQ(bitmap->pixels[4], 5); }
  }
}

TEST(XmlReadFormats, CustomPropertyRowsAndEmbeddedObjects) {
  InstallFormulaEngine();
  CKVDocument document;
  // Three property elements give two rows. IX 5 on an empty list makes the first row, the element
  // without IX adds the second, and IX 1 finds the first row again and adds its prompt to it.
  XmlReadOutcome outcome = ReadXmlText(
      document,
      FormatsPageWith("<Shape ID='1' Type='Shape'><CustomProps><CustomProp IX='5'><Label>Flow</Label>"
                      "<Value>12 m3/h</Value><Type>2</Type><Invisible>1</Invisible></CustomProp>"
                      "<CustomProp><Label>Head</Label></CustomProp><CustomProp IX='1'><Prompt>How much?</Prompt>"
                      "</CustomProp></CustomProps><OleData>b2xlIQ==</OleData></Shape>"
                      "<Shape ID='2' Type='OleObj'><OleData>b2xlIQ==</OleData></Shape>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  CKVPaint* shape = document.GetPageAt(0)->GetPaintAt(0);
  ASSERT_EQ(shape->GetCustomPropCount(), 2);
  CKVCustomProp* first = shape->GetCustomProp(0);
  EXPECT_EQ(kvplatform::Utf16ToUtf8String(first->label.GetText()), "Flow");
  EXPECT_EQ(kvplatform::Utf16ToUtf8String(first->value.GetText()), "12 m3/h");
  // The prompt comes from the third element, while the label and value of the first stay: a later
  // element with the same position fills in a row and does not replace it.
  EXPECT_EQ(kvplatform::Utf16ToUtf8String(first->prompt.GetText()), "How much?");
  EXPECT_EQ(first->type.GetValue(), 2);
  EXPECT_TRUE(first->invisible.GetValue());
  EXPECT_EQ(kvplatform::Utf16ToUtf8String(shape->GetCustomProp(1)->label.GetText()), "Head");
  CKVOlePaint* ole = document.GetPageAt(0)->GetPaintAt(1)->AsOlePaint();
  ASSERT_NE(ole, nullptr);
  ASSERT_NE(ole->GetItem(), nullptr);
  // The item keeps the decoded bytes: the eight base64 characters of OleData become these four.
  EXPECT_EQ(ole->GetItem()->GetStoredBytes(), (std::vector<uint8_t>{'o', 'l', 'e', '!'}));
}
