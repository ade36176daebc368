// The EPS export of a document: the page shown in the active view with its background page, and
// what the export collects of it before anything is written.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/pdf/eps/eps_export_device.h"
#include "formats/pdf/resource_keys.h"
#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/vector/vector_format.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "storage/byte_stream.h"
#include "tests/support/temp_folder.h"
#include "formats/pdf/eps/eps_writer.h"

namespace {

// Builds small documents in memory, exports them through EPSExportDevice and checks the text of
// the file as well as the gradients, images and fonts the device gathers on the way. A test
// typically fills an EpsDrawing with boxes or a vector picture, hands its document to Exported,
// then searches the returned bytes or reads the device, which the test keeps for that purpose. The
// edits of a drawing belong to one user action, opened in the constructor once the document is set
// up and ended in the destructor. Positions tell drawings apart: 254 model units make 72 points.
struct EpsDrawing {
  CKVDocument document;
  EpsDrawing() {
    InstallFormulaEngine();
    document.InitNewDocument();
    document.BeginUserAction(true);
  }
  ~EpsDrawing() { document.EndUserAction(false); }
  // Counts from zero and adds pages until the index exists, so Page(2) on a document of one page
  // inserts two. Asking again for the same index inserts nothing and gives the same page.
  CKVPage& Page(int index) {
    while (document.GetPageCount() <= index) document.InsertPage(nullptr, -1, false);
    return *document.GetPageAt(index);
  }
  // A box whose left edge lies at x model units: its page space x tells which page drew it.
  CKVShape& Box(CKVPage& page, double x, int fill = 1) {
    CKVShape* box = page.DrawRect({x, 100}, {x + 200, 200});
    box->GetFillPart().SetPattern(fill);
    box->GetShadowPart().SetPattern(0);
    return *box;
  }
  // Takes over the records and returns a picture the page already owns. Their order matters, since
  // a text record is set in the font record that comes before it.
  CKVVFPicture& Vector(CKVPage& page, std::vector<std::unique_ptr<VF_RECORD>> records) {
    auto picture = std::make_unique<CKVVFPicture>(page.GetOwnerInterface(), &document.GetResources());
    picture->SetId(document.NewObjectId());
    // The plain pointer is taken before the move, because the unique_ptr is empty once the page
    // has the picture.
    CKVVFPicture* made = picture.get();
    page.AppendPaint(std::move(picture));
    auto list = std::make_unique<CKVVectorFormat>();
    for (auto& record : records) list->AppendRecord(std::move(record));
    auto data = std::make_unique<CKVResDataVF>();
    data->SetList(std::move(list));
    made->GetVectorLink()->BindNewData(std::move(data));
    return *made;
  }
};

// Uses EXPECT rather than ASSERT because a function that returns a value cannot hold a fatal
// assertion; a failed export therefore still returns whatever reached the stream. The device is
// the caller's, so what it collected can be read afterwards.
std::string Exported(EPSExportDevice& device, CKVDocument& document) {
  // With a reader that does nothing, the export does not depend on the fonts installed on the
  // machine; the font entries keep their characters but get no outlines here.
  device.readOutlines = [](EPSFontEntry&) {};
  KVByteStream* stream = ByteStreamOpenMemory(nullptr, 0);
  EXPECT_TRUE(device.ExportToStream(&document, stream));
  const int64_t size = ByteStreamGetSize(stream);
  // The bytes are copied into the string while the stream is open, as its memory must not be used
  // after the close.
  std::string bytes(static_cast<const char*>(ByteStreamGetHandle(stream)), static_cast<size_t>(size));
  ByteStreamClose(stream);
  return bytes;
}

// The numbers are searched for with the line break before them, so that 72.0000 has to start a
// line and cannot be found inside a longer number such as 172.0000.
TEST(EpsExport, WritesThePageShownInTheActiveViewOverItsBackground) {
  EpsDrawing drawing;
  drawing.Box(drawing.Page(0), 254);   // 72 points
  drawing.Box(drawing.Page(1), 508);   // 144 points
  drawing.Box(drawing.Page(2), 1016);  // 288 points
  // Page 0 reaches the file only as the background of page 2. Page 1 lies between them and is tied
  // to neither, so its 144 points must not appear.
  drawing.Page(2).SetBackgroundId(drawing.Page(0).GetId());
  drawing.document.SetActivePageId(drawing.Page(2).GetId());
  EPSExportDevice device;
  const std::string eps = Exported(device, drawing.document);
  EXPECT_NE(eps.find("\r\n72.0000 "), std::string::npos) << "the background page is drawn";
  EXPECT_EQ(eps.find("\r\n144.0000 "), std::string::npos) << "a page not shown is left out";
  EXPECT_NE(eps.find("\r\n288.0000 "), std::string::npos) << "the shown page is drawn";
  EXPECT_LT(eps.find("\r\n72.0000 "), eps.find("\r\n288.0000 ")) << "the background is drawn first";
  EXPECT_EQ(eps.substr(eps.size() - 7), "%%EOF\r\n");
}

// A build that sets SOURCE_DATE_EPOCH makes the same file twice; otherwise the date is the clock's.
TEST(EpsExport, TheCreationDateIsTheTimeOfTheExport) {
  EpsDrawing drawing;
  drawing.Box(drawing.Page(0), 254);
  const char* kept = std::getenv("SOURCE_DATE_EPOCH");
  // The value is copied because the pointer from getenv may no longer hold it after setenv or
  // unsetenv.
  const std::string previous = kept != nullptr ? kept : "";
  // 1700000000 seconds after the start of 1970 is 2023/11/14 22:13:20 in UTC, the date looked for
  // below.
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  EPSExportDevice fixed;
  const std::string reproducible = Exported(fixed, drawing.document);
  unsetenv("SOURCE_DATE_EPOCH");
  EPSExportDevice now;
  const std::string clocked = Exported(now, drawing.document);
  // The variable belongs to the whole process, so a value found at the start is put back; if there
  // was none, the unsetenv above has already restored that state.
  if (kept != nullptr) setenv("SOURCE_DATE_EPOCH", previous.c_str(), 1);
  EXPECT_NE(reproducible.find("\r\n%%CreationDate: 2023/11/14 22:13:20\r\n"), std::string::npos);
  const std::time_t clock = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&clock, &utc);
  // Only the year is compared, since the clock moves on between the export and this reading of it.
  EXPECT_NE(clocked.find("\r\n%%CreationDate: " + std::to_string(utc.tm_year + 1900) + "/"), std::string::npos);
  EXPECT_EQ(clocked.find("2003/05/26"), std::string::npos);
}

TEST(EpsExport, ADocumentWithoutAnActivePageExportsItsFirst) {
  EpsDrawing drawing;
  drawing.Box(drawing.Page(0), 254);
  drawing.Box(drawing.Page(1), 508);
  // An active page id of 0 selects no page, and the export falls back to page 0, whose box stands
  // at 72 points.
  drawing.document.SetActivePageId(0);
  EPSExportDevice device;
  const std::string eps = Exported(device, drawing.document);
  EXPECT_NE(eps.find("\r\n72.0000 "), std::string::npos);
  EXPECT_EQ(eps.find("\r\n144.0000 "), std::string::npos);
}

// Covers two failures: a null document, reported with a message before any path matters, and a
// path whose folder does not exist.
TEST(EpsExport, NoDocumentOrAPathThatCannotBeWrittenWritesNothing) {
  EPSExportDevice none;
  std::string failure;
  EXPECT_FALSE(none.Export(nullptr, "/tmp/never.eps", &failure));
  EXPECT_EQ(failure, "the drawing has no page");
  EpsDrawing drawing;
  drawing.Box(drawing.Page(0), 254);
  TempFolder folder;
  // The folder "gone" is never created, so the file cannot be opened, and the export is expected
  // not to create the folder itself.
  const std::filesystem::path path = folder.path() / "gone" / "plan.eps";
  EPSExportDevice device;
  device.readOutlines = [](EPSFontEntry&) {};
  EXPECT_FALSE(device.Export(&drawing.document, path.string(), &failure));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(EpsExport, AGradientFillIsDefinedWhereTheShapeIsFilled) {
  EpsDrawing drawing;
  CKVShape& box = drawing.Box(drawing.Page(0), 254, 50);
  EPSExportDevice device;
  const std::string eps = Exported(device, drawing.document);
  ASSERT_EQ(device.gradients.size(), 1u);
  // The key is derived from the shape's id, which lets the fill find its own gradient among those
  // collected.
  EXPECT_EQ(device.gradients[0].key, PaintGradientKey(box.GetId(), false));
  const size_t shading = eps.find("/ShadingType 2");
  ASSERT_NE(shading, std::string::npos);
  // The search starts at the shading, so an eofill written earlier does not count: the definition
  // has to come before the fill that uses it.
  EXPECT_NE(eps.find("eofill", shading), std::string::npos);
}

TEST(EpsExport, APictureIsWrittenFromItsPixelsWhereItStands) {
  EpsDrawing drawing;
  CKVPage& page = drawing.Page(0);
  auto made = std::make_unique<CKVRasterPicture>(page.GetOwnerInterface(), &drawing.document.GetResources());
  made->SetId(drawing.document.NewObjectId());
  CKVRasterPicture& picture = *made;
  page.AppendPaint(std::move(made));
  const uint8_t pixels[8] = {0x10, 0x20, 0x30, 255, 0x40, 0x50, 0x60, 255};  // blue, green, red
  // The picture is two pixels wide and one high, at four bytes a pixel.
  ASSERT_TRUE(picture.PlaceFromPixels(pixels, 8, {100, 80}, {40, 20}, 2, 1, 8, 0.0));
  EPSExportDevice device;
  const std::string eps = Exported(device, drawing.document);
  ASSERT_EQ(device.images.size(), 1u);
  // The matrix is width, minus height and height, here 2, -1 and 1: it lays the first row of
  // pixels along the top of the unit square.
  EXPECT_NE(eps.find("2 1 8 [2 0 0 -1 0 1]\r\n"), std::string::npos) << eps;
  // Each pixel is turned round to red, green, blue and loses its fourth byte: 10 20 30 becomes
  // 302010 and 40 50 60 becomes 605040.
  EXPECT_NE(eps.find("colorimage\r\n302010605040\r\n"), std::string::npos);
}

// A vector picture's gradient brush is collected, so the shapes it fills are shaded rather than
// left in the colour before.
TEST(EpsExport, AVectorPicturesGradientBrushIsCollected) {
  EpsDrawing drawing;
  std::vector<std::unique_ptr<VF_RECORD>> records;
  auto brush = std::make_unique<VF_BRUSH>();
  brush->pattern = 55;
  records.push_back(std::move(brush));
  auto hatch = std::make_unique<VF_BRUSH>();
  // Pattern 5 is no gradient, so this second brush must not add an entry beside the one for
  // pattern 55.
  hatch->pattern = 5;
  records.push_back(std::move(hatch));
  CKVVFPicture& picture = drawing.Vector(drawing.Page(0), std::move(records));
  EPSExportDevice device;
  Exported(device, drawing.document);
  ASSERT_EQ(device.gradients.size(), 1u);
  EXPECT_EQ(device.gradients[0].pattern, 55);
  // The key joins the picture's id with 0 for the first brush, so brushes of different pictures
  // can be told apart.
  EXPECT_EQ(device.gradients[0].key, device.BrushGradientKey(picture.GetId(), 0));
}

std::unique_ptr<VF_RECORD> FontRecord(const char16_t* face, uint8_t style) {
  auto font = std::make_unique<VF_FONT>();
  font->face = face;
  font->style = style;
  return font;
}

// The record names no font of its own, so a test has to put a FontRecord before it if its
// characters are to be collected.
std::unique_ptr<VF_RECORD> TextRecord(const char16_t* text) {
  auto record = std::make_unique<VF_TEXT>();
  record->text = text;
  return record;
}

TEST(EpsExport, FontsListTheirCharactersOnceInFirstUseOrder) {
  EpsDrawing drawing;
  CKVShape& box = drawing.Box(drawing.Page(0), 254);
  ASSERT_NE(box.GetTextBlock(), nullptr);
  // Four characters with two different ones: "abba" has to leave "ab" in the entry of the shape's
  // font.
  ASSERT_TRUE(box.GetTextBlock()->SetText(u"abba", 4, nullptr));
  std::vector<std::unique_ptr<VF_RECORD>> records;
  records.push_back(TextRecord(u"skipped: no font yet"));
  records.push_back(FontRecord(u"Liberation Serif", 1));
  records.push_back(TextRecord(u"bab"));
  // The picture is added after the box, so its font comes second in the list. Its "bab" is listed
  // as "ba", in the order of use and not of the alphabet.
  drawing.Vector(drawing.Page(0), std::move(records));
  EPSExportDevice device;
  Exported(device, drawing.document);
  ASSERT_EQ(device.epsFonts.size(), 2u);
  EXPECT_EQ(std::u16string(device.epsFonts[0].characters.begin(), device.epsFonts[0].characters.end()), u"ab");
  EXPECT_EQ(device.epsFonts[1].face, u"Liberation Serif");
  EXPECT_EQ(device.epsFonts[1].style, 1);
  EXPECT_EQ(std::u16string(device.epsFonts[1].characters.begin(), device.epsFonts[1].characters.end()), u"ba");
  EXPECT_EQ(device.FindFont(u"Liberation Serif", 1), &device.epsFonts[1]);
  // The style is part of the match: the face was used with style 1 only, so asking for style 0
  // finds nothing.
  EXPECT_EQ(device.FindFont(u"Liberation Serif", 0), nullptr);
}

// The rows' counts are the layout's: one that counts past the text stops at its end, and the
// last covers the rest of the text however it counts.
TEST(EpsExport, TheLastTextRunCoversTheRestOfTheText) {
  // Against a text of three characters these are a run of nothing, a run that ends before the z,
  // and one that reaches far beyond the end. All three must collect "xyz".
  const int32_t counts[] = {0, 2, 1 << 30};
  for (int32_t count : counts) {
    EpsDrawing drawing;
    CKVText& text = *drawing.Box(drawing.Page(0), 254).GetTextBlock();
    const std::u16string characters = u"xyz";
    text.SetTextDirect(characters.data(), static_cast<int32_t>(characters.size()));
    ASSERT_GE(text.GetCharacterRowCount(), 1);
    // Only the last row is changed, as it is the one that has to take in the remaining characters.
    text.GetCharacterRow(text.GetCharacterRowCount() - 1)->SetCount(count);
    EPSExportDevice device;
    Exported(device, drawing.document);
    ASSERT_EQ(device.epsFonts.size(), 1u) << count;
    EXPECT_EQ(std::u16string(device.epsFonts[0].characters.begin(), device.epsFonts[0].characters.end()), u"xyz")
        << count;
  }
}

TEST(EpsExport, TwoFacesOfOneFaceKeyEachKeepAFontOfTheirOwn) {
  EpsDrawing drawing;
  std::vector<std::unique_ptr<VF_RECORD>> records;
  // The pairs of units fold to the same key in either order.
  records.push_back(FontRecord(u"ABCD", 0));
  records.push_back(TextRecord(u"x"));
  records.push_back(FontRecord(u"CDAB", 0));
  records.push_back(TextRecord(u"y"));
  drawing.Vector(drawing.Page(0), std::move(records));
  EPSExportDevice device;
  const std::string eps = Exported(device, drawing.document);
  ASSERT_EQ(device.epsFonts.size(), 2u);
  EXPECT_EQ(device.epsFonts[0].key, FaceKey(u"ABCD", 0));
  // This is the premise of the test: if FaceKey changed so that the two names no longer met, the
  // checks around it would pass without trying the collision.
  EXPECT_EQ(FaceKey(u"CDAB", 0), FaceKey(u"ABCD", 0));
  EXPECT_NE(device.epsFonts[1].key, device.epsFonts[0].key);
  // The lookup goes by the face's name, so it returns the replacement key of the second face
  // although FaceKey alone gives the first one's.
  EXPECT_EQ(device.FontKeyOf(u"CDAB", 0), device.epsFonts[1].key);
  EXPECT_EQ(device.FontKeyOf(u"ABCD", 0), device.epsFonts[0].key);
  // Were both fonts defined under one name, the later definefont would replace the earlier and the
  // "x" would be drawn in the wrong face.
  for (const EPSFontEntry& font : device.epsFonts)
    EXPECT_NE(eps.find("/" + EPSFWriter::FontName(font.key, 0) + " exch definefont"), std::string::npos);
}

}  // namespace
