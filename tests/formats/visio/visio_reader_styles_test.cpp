// Style sheets and foreign data of small drawings read through the Visio reader.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "formats/visio/visio_element_tree.h"
#include "formats/visio/visio_xml_serializer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/xml_base64.h"
#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/containers/style.h"
#include "model/document/document.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/pictures/ole_item.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/raster_calls.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/text/text_block.h"
#include "render/raster_lib_qt.h"
#include "tests/support/temp_folder.h"

namespace {

// A drawing of the style sheets and one page holding the shapes.
std::string Drawing(const std::string& styleSheets, const std::string& shapes) {
  // The style sheets come before the pages, and "<Pages>" occurs once in the frame. The master
  // tests depend on that: they search for it and insert their masters just in front. Both
  // arguments are pasted in as they are, so they must already be well-formed XML.
  return "<?xml version='1.0' encoding='utf-8'?>\n"
         "<VisioDocument xmlns='http://schemas.microsoft.com/visio/2003/core'>"
         "<StyleSheets>" +
         styleSheets +
         "</StyleSheets>"
         "<Pages><Page ID='0' NameU='Page-1'><Shapes>" +
         shapes + "</Shapes></Page></Pages></VisioDocument>";
}

// The attributes go into the start tag unescaped, so a caller supplies its own quotes. The content
// follows the XForm, which gives the shape a pin and a size of 1 even where a test says nothing
// about geometry.
std::string Shape(int id, const std::string& attributes, const std::string& content = "") {
  return "<Shape ID='" + std::to_string(id) + "' Type='Shape' " + attributes +
         "><XForm><PinX>1</PinX><PinY>1</PinY><Width>1</Width><Height>1</Height></XForm>" +
         content + "</Shape>";
}

// Sheet 0 is the root, and sheet 3 takes its line, fill and text from it. A shape can therefore
// name 3 to follow a named style or 0 to get plain values.
constexpr char kNoStyleAndConnector[] =
    "<StyleSheet ID='0' NameU='No Style' Name='No Style'/>"
    "<StyleSheet ID='3' NameU='Connector' LineStyle='0' FillStyle='0' TextStyle='0'/>";

// Holds the results of the latest Read, so a test can look at the document, the library and the
// warnings after the reader and the archive are gone.
class VisioReaderTest : public ::testing::Test {
 protected:
  // The formula engine and the raster library are installed before the first document is made. The
  // tests below read formula texts and decode images through them.
  void SetUp() override {
    InstallFormulaEngine();
    InstallRasterLib();
    NewDocument();
  }
  // Tests that loop over cases call this again before each Read, so that styles and shapes of one
  // case cannot answer for the next.
  void NewDocument() {
    m_document = std::make_unique<CKVDocument>();
    m_document->InitNewDocument();
  }

  // Takes the whole drawing as text and passes it through a real file, because the archive loads
  // from a path. The result is false when the tags cannot be registered or when the reader gives
  // up.
  bool Read(const std::string& text) {
    const auto path = m_folder.path() / "drawing.vdx";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the archive opens it. Opening also truncates, so a second Read in one test
    // replaces the earlier drawing.
    std::ofstream(path, std::ios::binary) << text;
    CNewXmlArch archive(path, CNewXmlArch::kModeLoading, false);
    CVisioTags tags;
    CVisioXmlSerializer reader;
    // This early return leaves m_warnings and m_library as they were before the call.
    if (!tags.RegisterVisioTags()) return false;
    const bool read = reader.Read(archive, m_document.get(), &tags, {}, nullptr);
    // The archive and the reader are locals, so the warnings are copied and the library is moved
    // out here. Both happen for a failed read too, which keeps the warnings available to the test.
    m_warnings = archive.GetWarnings();
    m_library = reader.TakeLibrary();
    return read;
  }

  // The page's paint read from the Visio shape of that place (1-based, in file order).
  CKVPaint* PaintAt(int32_t index) {
    // Pages count from 0 while shapes count from 1. A missing page gives null, and the tests also
    // expect null for a place past the last shape.
    CKVPage* page = m_document->GetPageAt(0);
    return page != nullptr ? page->GetShapeAt(index) : nullptr;
  }
  // A null paint stays null through the cast, so one check in a test covers a missing page, a
  // missing shape and a paint of another kind.
  CKVDrawPaint* DrawPaintAt(int32_t index) { return dynamic_cast<CKVDrawPaint*>(PaintAt(index)); }
  bool HasStyle(const std::u16string& name) {
    return m_document->GetStyles().FindByName(name) != nullptr;
  }

  // Members are destroyed in reverse order: the library goes before the document, and the folder
  // goes last.
  TempFolder m_folder;
  std::unique_ptr<CKVDocument> m_document;
  std::unique_ptr<CKVLibrary> m_library;
  std::u16string m_warnings;
};

// Three naming results are pinned: "Connector" keeps its name, "Normal" gains the suffix "
// (Visio)", and the sheet without a name is called after its ID, 7. The root sheet must not remain
// as a suffixed style.
TEST_F(VisioReaderTest, StyleSheetsBecomeNamedStylesAndNoStyleLeaves) {
  ASSERT_TRUE(Read(Drawing(std::string(kNoStyleAndConnector) +
                               "<StyleSheet ID='1' NameU='Normal' LineStyle='0'/>"
                               "<StyleSheet ID='7'/>",
                           "")));
  EXPECT_TRUE(HasStyle(u"Connector"));
  EXPECT_TRUE(HasStyle(u"Normal (Visio)"));
  EXPECT_TRUE(HasStyle(u"Visio style 7"));
  EXPECT_FALSE(HasStyle(u"No Style (Visio)"));
}

// Neither sheet has an ID that other elements could refer to. Each is passed over on its own, and
// the read as a whole still succeeds.
TEST_F(VisioReaderTest, AStyleSheetWithoutANumericIdIsSkipped) {
  ASSERT_TRUE(Read(Drawing("<StyleSheet ID='x' NameU='Broken'/><StyleSheet NameU='NoId'/>", "")));
  EXPECT_FALSE(HasStyle(u"Broken"));
  EXPECT_FALSE(HasStyle(u"NoId"));
}

TEST_F(VisioReaderTest, EnableCellsSwitchTheStylesParts) {
  // Fill owns the bits 0x0C, so switching it off turns 0xFF into 0xF3. Line and text together own
  // 0x73, which leaves 0x8C: the fill bits and the spare 0x80. An empty cell switches nothing, and
  // FALSE counts as 0.
  const struct {
    const char* props;
    int32_t flags;
  } cases[] = {
      {"", 0xFF},
      {"<EnableFillProps>0</EnableFillProps>", 0xF3},
      {"<EnableLineProps>0</EnableLineProps><EnableTextProps>0</EnableTextProps>", 0x8C},
      {"<EnableFillProps></EnableFillProps>", 0xFF},
      {"<EnableFillProps>FALSE</EnableFillProps>", 0xF3},
  };
  // A read style starts with every part and the spare flag bit set.
  for (const auto& c : cases) {
    // Every case names its style "Switched", so without a fresh document the lookup below could
    // return the style of an earlier case.
    NewDocument();
    ASSERT_TRUE(Read(Drawing(std::string(kNoStyleAndConnector) +
                                 "<StyleSheet ID='5' NameU='Switched' LineStyle='0' "
                                 "FillStyle='0' TextStyle='0'><StyleProp>" +
                                 c.props + "</StyleProp></StyleSheet>",
                             "")))
        << c.props;
    const CKVStyle* style = m_document->GetStyles().FindByName(u"Switched");
    ASSERT_NE(style, nullptr) << c.props;
    EXPECT_EQ(style->GetFlags(), c.flags) << c.props;
  }
}

// An ID too large for 32 bits is held at 2147483647, as the name of the resulting style shows.
// Sheet 8 then names that same number as its line style, and 1e999 lies beyond the range of a
// double. None of this may stop the read.
TEST_F(VisioReaderTest, DamagedStyleNumbersReadWithoutHarm) {
  ASSERT_TRUE(Read(Drawing(std::string(kNoStyleAndConnector) +
                               "<StyleSheet ID='99999999999999' LineStyle='-7' FillStyle='x'/>"
                               "<StyleSheet ID='8' LineStyle='2147483647' TextStyle='1e999'/>",
                           Shape(1, "LineStyle='NaN' FillStyle='-2147483648' TextStyle='99'"))));
  EXPECT_TRUE(HasStyle(u"Visio style 2147483647"));
  EXPECT_TRUE(HasStyle(u"Visio style 8"));
  CKVDrawPaint* paint = DrawPaintAt(1);
  ASSERT_NE(paint, nullptr);
  // A reference read as 0 and a reference to no sheet look alike here, since both leave a cell
  // without a formula.
  EXPECT_FALSE(paint->GetLinePart().color.HasFormula());
  EXPECT_FALSE(paint->GetFillPart().color.HasFormula());
}

TEST_F(VisioReaderTest, ShapeCellsFollowTheirStylesByFormula) {
  ASSERT_TRUE(
      Read(Drawing(kNoStyleAndConnector, Shape(1, "LineStyle='3' FillStyle='3' TextStyle='3'"))));
  CKVDrawPaint* paint = DrawPaintAt(1);
  ASSERT_NE(paint, nullptr);
  // The formula names the style by its name and not by the sheet's ID: 3 in the drawing becomes
  // "Connector". Line, fill and text each have a function of their own.
  EXPECT_EQ(paint->GetLinePart().color.GetFormulaText(), u"_STYLED_LINECOLOR(\"Connector\")");
  EXPECT_EQ(paint->GetFillPart().color.GetFormulaText(), u"_STYLED_FILLCOLOR(\"Connector\")");
  // The shape has no Text element, yet its text style must still give it a text block with a first
  // character row to carry the font formula.
  CKVText* text = paint->FindTextBlock();
  ASSERT_NE(text, nullptr);
  CKVProperty* font = text->GetPropertyCell(kPropCharFont, 0, 0, nullptr);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetFormulaText(), u"_STYLED_FONTNUM(\"Connector\")");
}

TEST_F(VisioReaderTest, CellsOfStyleZeroTakeItsValuesWithoutAFormula) {
  ASSERT_TRUE(
      Read(Drawing(kNoStyleAndConnector, Shape(1, "LineStyle='0' FillStyle='0' TextStyle='0'"))));
  CKVDrawPaint* paint = DrawPaintAt(1);
  ASSERT_NE(paint, nullptr);
  const CKVPropPen& pen = paint->GetLinePart();
  // The casts give the braced list a single element type, which the loop needs in order to deduce
  // it.
  for (const CKVProperty* cell :
       {static_cast<const CKVProperty*>(&pen.color), static_cast<const CKVProperty*>(&pen.pattern),
        static_cast<const CKVProperty*>(&pen.weight),
        static_cast<const CKVProperty*>(&paint->GetFillPart().color)}) {
    EXPECT_FALSE(cell->HasFormula())
        << std::string(cell->GetFormulaText().begin(), cell->GetFormulaText().end());
  }
  // A read style starts with a solid line one unit wide.
  EXPECT_EQ(pen.pattern.GetValue(), 1);
  EXPECT_EQ(pen.weight.GetValue(), 1);
}

// No sheet has the ID 40. The shape is still read as a drawn paint, and its line gets no formula
// pointing at a style that does not exist.
TEST_F(VisioReaderTest, AShapeNamingNoStyleSheetKeepsItsValues) {
  ASSERT_TRUE(Read(Drawing(kNoStyleAndConnector, Shape(1, "LineStyle='40'"))));
  CKVDrawPaint* paint = DrawPaintAt(1);
  ASSERT_NE(paint, nullptr);
  EXPECT_FALSE(paint->GetLinePart().color.HasFormula());
}

// A bitmap of 2 x 1 pixels without its file header: blue, red.
std::string BareBitmapBase64() {
  // The header takes 40 bytes. A row of two 24-bit pixels takes 6 bytes and is padded to a
  // multiple of four, hence the 8 after it. The fields set below are little-endian, so their low
  // byte is enough, and the zeros left elsewhere mean uncompressed data.
  std::vector<uint8_t> dib(40 + 8, 0);
  dib[0] = 40;
  dib[4] = 2;
  dib[8] = 1;
  dib[12] = 1;
  dib[14] = 24;
  // Pixels are stored blue, green, red, so 255, 0, 0 is the blue one. The copy fills 6 of the 8
  // bytes and leaves the padding zero.
  const uint8_t pixels[] = {255, 0, 0, 0, 0, 255};
  std::copy(std::begin(pixels), std::end(pixels), dib.begin() + 40);
  return EncodeXmlBase64(dib.data(), dib.size());
}

TEST_F(VisioReaderTest, ForeignDataMakesPicturesAndObjects) {
  // Four escapes and three letters make the 7 bytes, without the terminator. The last escape ends
  // at the x because x is no hex digit; a letter from a to f there would have been read as part of
  // it.
  const std::string object =
      EncodeXmlBase64(reinterpret_cast<const uint8_t*>("\xD0\xCF\x11\xE0xyz"), 7);
  ASSERT_TRUE(Read(Drawing(
      kNoStyleAndConnector,
      Shape(1, "", "<ForeignData ForeignType='Bitmap'>" + BareBitmapBase64() + "</ForeignData>") +
          Shape(
              2, "",
              "<ForeignData ForeignType='Object' ObjectType='256'>" + object + "</ForeignData>"))));
  CKVPaint* bitmap = PaintAt(1);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(bitmap->AsRasterPicture(), nullptr);
  // Each pointer of the chain is asserted before the next step uses it, since a failed ASSERT
  // leaves the test at once.
  ASSERT_NE(bitmap->AsPicture()->GetLink(), nullptr);
  auto* raster = dynamic_cast<CKVResDataRaster*>(bitmap->AsPicture()->GetLink()->GetData());
  ASSERT_NE(raster, nullptr);
  ASSERT_NE(raster->GetImage(), nullptr);
  EXPECT_EQ(raster->GetImage()->width, 2);
  EXPECT_EQ(raster->GetImage()->height, 1);

  CKVPaint* ole = PaintAt(2);
  ASSERT_NE(ole, nullptr);
  ASSERT_NE(ole->AsOlePaint(), nullptr);
  ASSERT_NE(ole->AsOlePaint()->GetItem(), nullptr);
  // The object's bytes are kept whole: the 7 that were encoded come back as 7.
  EXPECT_EQ(ole->AsOlePaint()->GetItem()->GetStoredBytes().size(), 7u);
}

TEST_F(VisioReaderTest, ForeignDataThatHoldsNothingLeavesTheShapeWithAWarning) {
  // An empty warning marks the cases whose ForeignType is unknown or absent. They must produce
  // some warning, but its wording and the shape's text are not checked.
  const struct {
    const char* name;
    std::string element;
    std::u16string warning;
    std::u16string text;
  } cases[] = {
      {"empty bitmap", "<ForeignData ForeignType='Bitmap'></ForeignData>", u"Can't create Bitmap",
       u"Bitmap"},
      {"noise as a metafile", "<ForeignData ForeignType='MetaFile'>AAAA</ForeignData>",
       u"Can't create Vector Picture MF", u"Vector Picture MF"},
      {"unknown type", "<ForeignData ForeignType='Ink'>AAAA</ForeignData>", u"", u""},
      {"no type", "<ForeignData>AAAA</ForeignData>", u"", u""},
  };
  for (const auto& c : cases) {
    NewDocument();
    ASSERT_TRUE(Read(Drawing(kNoStyleAndConnector, Shape(1, "", c.element)))) << c.name;
    CKVPaint* paint = PaintAt(1);
    ASSERT_NE(paint, nullptr) << c.name;
    EXPECT_EQ(paint->AsPicture(), nullptr) << c.name;
    // The shape itself stays as the only paint, so a picture that could not be made leaves no
    // second one beside it.
    EXPECT_EQ(PaintAt(2), nullptr) << c.name;
    EXPECT_FALSE(m_warnings.empty()) << c.name;
    if (!c.warning.empty()) {
      EXPECT_NE(m_warnings.find(c.warning), std::u16string::npos) << c.name;
      // A known type that fails puts its name into the shape as text, so the reader of the page
      // can see what is absent.
      ASSERT_NE(paint->FindTextBlock(), nullptr) << c.name;
      EXPECT_EQ(paint->FindTextBlock()->GetText(), c.text) << c.name;
    }
  }
}

TEST_F(VisioReaderTest, AMasterTakesItsIconWithGreyWhereItIsTransparent) {
  KVImageRecord record;
  // The record is 2 pixels wide and 1 high with 8 bits a channel, so the 8 values copied below are
  // two pixels of red, green, blue and alpha.
  ASSERT_TRUE(MakeImageRecord(nullptr, 0, 2, 1, 8, record));
  const uint8_t pixels[] = {10, 20, 30, 255, 40, 50, 60, 0};
  std::copy(std::begin(pixels), std::end(pixels), record.rows.begin());
  std::vector<uint8_t> ico;
  ASSERT_GT(EncodeRasterImage(record, ico, "ICO"), 0);
  const std::string masters = "<Masters><Master ID='0' NameU='Box'><Icon>" +
                              EncodeXmlBase64(ico.data(), ico.size()) + "</Icon><Shapes>" +
                              Shape(5, "") + "</Shapes></Master></Masters>";
  std::string text = Drawing(kNoStyleAndConnector, "");
  text.insert(text.find("<Pages>"), masters);
  ASSERT_TRUE(Read(text));
  ASSERT_NE(m_library, nullptr);
  // The library's ids run one above the drawing's: master 0 is found as 1 here, and master 2 as 3
  // in the next test.
  const CKVMasterObject* master = m_library->FindMasterById(1);
  ASSERT_NE(master, nullptr);
  ASSERT_NE(master->GetIcon(), nullptr);
  // The opaque pixel comes back unchanged. The one with alpha 0 gets 192 in its three colours
  // while its alpha stays 0.
  EXPECT_EQ(master->GetIcon()->pixels, (std::vector<uint8_t>{10, 20, 30, 255, 192, 192, 192, 0}));
}

TEST_F(VisioReaderTest, AMasterWhoseShapeIsAPictureKeepsThePicture) {
  const std::string masters =
      "<Masters><Master ID='2' NameU='Photo'><Shapes>" +
      Shape(1, "", "<ForeignData ForeignType='Bitmap'>" + BareBitmapBase64() + "</ForeignData>") +
      "</Shapes></Master></Masters>";
  std::string text = Drawing(kNoStyleAndConnector, "");
  text.insert(text.find("<Pages>"), masters);
  ASSERT_TRUE(Read(text));
  ASSERT_NE(m_library, nullptr);
  const CKVMasterObject* master = m_library->FindMasterById(3);
  ASSERT_NE(master, nullptr);
  ASSERT_NE(master->GetContent(), nullptr);
  EXPECT_NE(master->GetContent()->AsRasterPicture(), nullptr);
  // The picture belongs to the master alone. No shape on the page uses that master, so the page
  // must stay empty.
  EXPECT_EQ(PaintAt(1), nullptr);
}

}  // namespace
