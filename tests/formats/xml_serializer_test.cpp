// The serializer bases: a read runs only on an archive opened for reading with a document and a
// vocabulary, a handler asking to read again gets no nested parse, pages are found or made by
// the file's ids, and a drawing without pages gets one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/archive/xml_model_serializer.h"
#include "formats/xml/sax/xml_common_tags.h"
#include "model/document/containers/containers.h"
#include "model/cells/objects/custom_prop.h"
#include "model/cells/objects/kind.h"
#include "model/cells/style_cells.h"
#include "model/document/containers/style.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "tests/formats/xml_sax_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Reads every Page element into a page of its ID attribute (none when absent).
struct PageSerializer : CKVXmlSerializer {
  // The pages in the order of the file's elements. A page whose id the file repeats is in here
  // twice.
  std::vector<CKVPage*> pages;
  // Counts the reads that were asked for during a parse and answered with true.
  int32_t nestedReads = 0;

  bool Read(CNewXmlArch& archive, CKVDocument* document, CTagTable* table,
            std::u16string_view element, CKVProgressInterface* progress) override {
    // Asked before the base call, because only then does it tell a read started by a handler from
    // the outer one that starts the parse itself.
    const bool nested = archive.IsParsing();
    const bool read = CKVXmlSerializer::Read(archive, document, table, element, progress);
    if (nested && read) ++nestedReads;
    return read;
  }
  bool BeginPage(CNewXmlArch& archive, std::u16string_view name) override {
    // An absent attribute is a null pointer and becomes id 0, for which CreatePage makes a page
    // with an id of its own choosing.
    const std::u16string* id = archive.GetCell(name)->GetAttribute(u"ID");
    pages.push_back(CreatePage(id != nullptr ? std::stoi(kvplatform::Utf16ToUtf8String(*id)) : 0));
    // A page that could not be made is reported to the caller as false.
    return pages.back() != nullptr;
  }
};

// The smallest vocabulary that brings the shared handlers into play. The document element is bound
// to OnReadElement, which asks for the nested read, and Page to the handlers that lead to
// BeginPage.
struct PageTags : CCommonTags {
  bool RegisterTags() override {
    using T = CCommonTags;
    return AddTag("VisioDocument", "NULL", BindTagHandlers<T>(this, &T::OnReadElement, nullptr)) &&
           AddTag("Pages", "VisioDocument") &&
           AddTag("Page", "Pages", BindTagHandlers<T>(this, &T::OnPageStart, &T::OnPageEnd));
  }
  bool IsValid() const override { return true; }
};

// Writes the text to a file and reads it once while being constructed, then keeps the result for
// the test. The document lives here beside the serializer, so the page pointers collected there
// stay valid as long as this object does.
struct PageRead {
  TempFolder folder;
  CKVDocument document;
  PageSerializer serializer;
  PageTags tags;
  bool read = false;

  explicit PageRead(const std::string& xml) {
    const std::filesystem::path path = folder.path() / "drawing.vdx";
    // The unnamed stream is closed at the end of the statement, so the archive opened below finds
    // the whole text.
    std::ofstream(path, std::ios::binary) << xml;
    tags.RegisterTags();
    CNewXmlArch archive(path, CNewXmlArch::kModeLoading);
    read = serializer.Read(archive, &document, &tags, u"", nullptr);
  }
};

// Takes away one condition at a time and expects a refusal. The same archive is used for the reads
// that fail and for the one that succeeds at the end, so a refused read must leave it usable.
TEST(XmlSerializer, AReadNeedsAReadingArchiveADocumentAndAVocabulary) {
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "drawing.vdx";
  std::ofstream(path, std::ios::binary) << "<VisioDocument/>";
  CKVDocument document;
  PageSerializer serializer;
  PageTags tags;
  CNewXmlArch archive(path, CNewXmlArch::kModeLoading);
  EXPECT_FALSE(serializer.Read(archive, &document, &tags, u"", nullptr));  // no tags yet
  ASSERT_TRUE(tags.RegisterTags());
  EXPECT_FALSE(serializer.Read(archive, nullptr, &tags, u"", nullptr));
  EXPECT_FALSE(serializer.Read(archive, &document, nullptr, u"", nullptr));
  CNewXmlArch writing(folder.path() / "out.vdx", CNewXmlArch::kModeStoring);
  EXPECT_FALSE(serializer.Read(writing, &document, &tags, u"", nullptr));
  // Writing checks the mode the other way round: the archive opened for loading is refused, the
  // one for storing accepted.
  EXPECT_FALSE(serializer.Write(archive, &document));
  EXPECT_TRUE(serializer.Write(writing, &document));
  // The document element's handler asks to read again: answered at once, no second parse.
  EXPECT_TRUE(serializer.Read(archive, &document, &tags, u"", nullptr));
  // Two reads were answered with true, but only the one from the handler came during a parse.
  EXPECT_EQ(serializer.nestedReads, 1);
}

TEST(XmlSerializer, PagesAreFoundOrMadeByTheFilesIds) {
  PageRead unnamed("<VisioDocument><Pages><Page/><Page/></Pages></VisioDocument>");
  ASSERT_TRUE(unnamed.read);
  ASSERT_EQ(unnamed.serializer.pages.size(), size_t{2});
  EXPECT_NE(unnamed.serializer.pages[0], unnamed.serializer.pages[1]);
  // Both elements lack an id, so the pages must be told apart by ids given on reading.
  EXPECT_NE(unnamed.serializer.pages[0]->GetId(), unnamed.serializer.pages[1]->GetId());
  EXPECT_GT(unnamed.serializer.pages[1]->GetId(), 0);

  PageRead same("<VisioDocument><Pages><Page ID='7'/><Page ID='7'/><Page/></Pages></VisioDocument>");
  ASSERT_TRUE(same.read);
  ASSERT_EQ(same.serializer.pages.size(), size_t{3});
  // The second element with ID 7 finds the page the first one made.
  EXPECT_EQ(same.serializer.pages[0], same.serializer.pages[1]);
  EXPECT_EQ(same.serializer.pages[0]->GetId(), 7);
  // A page without an id never takes one the file gave.
  EXPECT_NE(same.serializer.pages[2]->GetId(), 7);
  // After the read no container stays current, so later building calls cannot land on the last
  // page by accident.
  EXPECT_EQ(same.serializer.GetCurrentContainer(), nullptr);
}

TEST(XmlSerializer, ADrawingWithoutPagesGetsOne) {
  // A new document has no page, which proves that the page counted below comes from the read.
  ASSERT_EQ(CKVDocument().GetPageCount(), 0);
  PageRead empty("<VisioDocument><Pages/></VisioDocument>");
  ASSERT_TRUE(empty.read);
  EXPECT_EQ(empty.document.GetPageCount(), 1);
  PageRead failed("<VisioDocument><Pages>");
  // The unclosed Pages element makes the read fail, and the document still ends up with one page.
  EXPECT_FALSE(failed.read);
  EXPECT_EQ(failed.document.GetPageCount(), 1);
  PageRead two("<VisioDocument><Pages><Page/><Page/></Pages></VisioDocument>");
  // The extra page is added only when the file brought none, so two stay two.
  EXPECT_EQ(two.document.GetPageCount(), 2);
}

// Builds into a document without a parse, as the handlers of a file would.
struct ModelBuilder : CKVXmlSerializer {
  // Sets the document that the building calls work on, which lets the tests below call them with
  // no archive or vocabulary.
  explicit ModelBuilder(CKVDocument& document) { m_document = &document; }
};

TEST(XmlSerializer, GeometryRowsAreFoundReplacedOrStartANewSection) {
  CKVDocument document;
  ModelBuilder builder(document);
  // A page comes first, because the shape made next needs a container to go into.
  ASSERT_NE(builder.CreatePage(0), nullptr);
  auto* shape = dynamic_cast<CKVShape*>(builder.CreateShape(0, kKindShape));
  ASSERT_NE(shape, nullptr);
  // A new shape may already have sections, so the test counts from here and not from zero.
  const int32_t sections = shape->GetGeometryCount();
  // The index -1 asks for a new section. It comes with its start row as row 0, so the first drawn
  // row gets index 1.
  CKVGeometry* geometry = builder.GetGeometry(-1);
  ASSERT_NE(geometry, nullptr);
  EXPECT_EQ(shape->GetGeometryCount(), sections + 1);
  ASSERT_EQ(geometry->RowCount(), 1);
  CKVSegment* line = builder.GetGeometryRow(1, kRowLineTo);
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(geometry->RowCount(), 2);
  // The same index and kind give the same row back and add nothing.
  EXPECT_EQ(builder.GetGeometryRow(1, kRowLineTo), line);
  // Another kind at the same index replaces the row in place, so the count stays 2. The pointer in
  // line no longer belongs to a row of the section and is not used again.
  CKVSegment* arc = builder.GetGeometryRow(1, kRowArcTo);
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(geometry->RowCount(), 2);
  EXPECT_EQ(geometry->GetRow(1)->GetKind(), kRowArcTo);
  // A start row past the rows of a section that has more than its own start begins a new one.
  CKVSegment* start = builder.GetGeometryRow(5, kRowStart);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(shape->GetGeometryCount(), sections + 2);
  // The asked index 5 is not kept: the start row becomes row 0 of the new section, which is now
  // the current one.
  EXPECT_EQ(builder.GetCurrentGeometry()->GetRow(0), start);
}

TEST(XmlSerializer, RowsOutsideTheListAppendExactlyOne) {
  CKVDocument document;
  ModelBuilder builder(document);
  ASSERT_NE(builder.CreatePage(0), nullptr);
  CKVPaint* paint = builder.CreateShape(0, kKindShape);
  ASSERT_NE(paint, nullptr);
  // Each call with -1 adds a row, so two calls give two.
  ASSERT_NE(builder.GetCustomProp(-1), nullptr);
  ASSERT_NE(builder.GetCustomProp(-1), nullptr);
  ASSERT_EQ(paint->GetCustomPropCount(), 2);
  CKVCustomProp* first = paint->GetCustomProp(0);
  EXPECT_EQ(builder.GetCustomProp(0), first);
  // Index 5 lies past the two rows there are. One row is added as row 2, and the gap up to 5 is
  // not filled.
  CKVCustomProp* added = builder.GetCustomProp(5);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(paint->GetCustomPropCount(), 3);
  EXPECT_EQ(paint->GetCustomProp(2), added);
  // The same rule holds for an empty list: index 3 gives one connection row, and -1 below gives
  // one control row.
  EXPECT_NE(builder.GetConnectionRow(3), nullptr);
  EXPECT_EQ(paint->GetConnectionPointCount(), 1);
  EXPECT_NE(builder.GetControlRow(-1), nullptr);
  EXPECT_EQ(paint->GetControlCount(), 1);
}

TEST(XmlSerializer, AStyleBeingReadAnswersTheCellGroups) {
  CKVDocument document;
  ModelBuilder builder(document);
  ASSERT_NE(builder.CreatePage(0), nullptr);
  ASSERT_NE(builder.CreateShape(0, kKindShape), nullptr);
  // Remembered to show later that the shape answers again once the style is finished.
  CKVPropPen* shapeLine = builder.GetLineCells();
  ASSERT_NE(shapeLine, nullptr);
  // Makes the style the current one, so the cell groups asked for below are its own and not those
  // of the shape.
  CKVStyle* style = builder.FindOrCreateStyle(u"Thin");
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(builder.FindOrCreateStyle(u"Thin"), style);
  EXPECT_EQ(builder.GetLineCells(), &style->line);
  EXPECT_EQ(style->line.GetPattern(), 1);
  EXPECT_EQ(builder.GetCharRow(0), &style->character);
  // A style answers with null for a tab row, unlike for the character row above.
  EXPECT_EQ(builder.GetTab(0), nullptr);
  // Ends the style but not the shape, which is still current and answers with the same cells as
  // before.
  builder.EndStyleSheet();
  EXPECT_EQ(builder.GetLineCells(), shapeLine);
  // After the list of styles is closed, the style has to be found by name in the document itself.
  builder.EndStyleSheets();
  EXPECT_NE(document.GetStyles().FindByName(u"Thin"), nullptr);
}

}  // namespace
