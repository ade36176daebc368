// The stored preview of a Visio XML drawing, read without the drawing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "formats/visio/visio_preview_reader.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/xml_base64.h"
#include "model/base/draw/system_colors.h"
#include "model/pictures/resource/dib_image.h"
#include "model/pictures/resource/image_record.h"
#include "tests/model/pictures/vector/emf_builder.h"
#include "tests/model/pictures/vector/wmf_builder.h"
#include "model/document/doc_props.h"
#include "model/document/document_file_state.h"
#include "tests/formats/visio/visio_reader_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Writes small drawings to a file and reads back the stored preview alone, then reads the same
// drawings whole. Picture bytes are wrapped step by step: into base64, into the document
// properties, into a drawing. A readable preview comes back as a bitmap of 128 by 128 pixels, with
// the picture fitted in and the button face around it. The error code tells how the read ended:
// terminated for a deliberate early stop, none when the text ran out first, and a parsing error
// for text that is no XML.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

// Two pixels side by side, red then blue, as a bare device-independent bitmap.
std::vector<uint8_t> TwoPixelDib() {
  // Four bytes a pixel in the order blue, green, red and one unused, the same order in which
  // PixelAt reads them back.
  const uint8_t pixels[] = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00};
  KVImageRecord image;
  EXPECT_TRUE(MakeImageRecord(pixels, sizeof(pixels), 2, 1, 8, image));
  return EncodeDibImage(image);
}

// Puts the 14 bytes of a bitmap file header before the bare bitmap: two letters, the file size,
// four reserved bytes and the offset of the pixels. That offset is 54, the 14 of this header and
// the 40 of the info header, as no palette lies between.
std::vector<uint8_t> WithFileHeader(const std::vector<uint8_t>& dib) {
  std::vector<uint8_t> file = {'B', 'M'};
  const uint32_t size = static_cast<uint32_t>(dib.size() + 14);
  // The size goes in with its lowest byte first, so 62 becomes 62, 0, 0, 0.
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(size >> (8 * i)));
  file.insert(file.end(), {0, 0, 0, 0, 54, 0, 0, 0});
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

std::string Base64Of(const std::vector<uint8_t>& bytes) { return EncodeXmlBase64(bytes.data(), bytes.size()); }

std::string PropertiesWithPreview(const std::string& base64) {
  // A title stands before the picture, so the reader has to pass over another property to reach
  // it.
  return "<DocumentProperties><Title>T</Title><PreviewPicture Size='1'>" + base64 +
         "</PreviewPicture></DocumentProperties>";
}

// The body goes right under the root and ahead of the pages, where a drawing has its properties.
std::string Drawing(const std::string& body) {
  return "<?xml version='1.0' encoding='utf-8'?>\n<VisioDocument xmlns='http://schemas.microsoft.com/visio/2003/core'>" +
         body + "<Pages><Page ID='0'/></Pages></VisioDocument>";
}

class VisioPreview : public ::testing::Test {
 protected:
  // Writes the text to the one path of this test, replacing what an earlier call left there, and
  // reads it back.
  KVVisioPreviewRead Read(const std::string& text) {
    const auto path = m_folder.path() / "drawing.vdx";
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the reader opens the file. Binary mode keeps the line ends as given.
    std::ofstream(path, std::ios::binary) << text;
    return ReadVisioXmlPreview(path);
  }

  // Gives a pixel as 0xRRGGBB from bytes stored blue first. Rows are stepped by RowBytes, and x
  // and y must lie inside the bitmap, as nothing checks them here.
  static uint32_t PixelAt(const KVPreviewBitmap& bitmap, int x, int y) {
    const uint8_t* pixel = bitmap.pixels.data() + static_cast<size_t>(y) * bitmap.RowBytes() + 4 * x;
    return uint32_t{pixel[2]} << 16 | uint32_t{pixel[1]} << 8 | pixel[0];
  }

  TempFolder m_folder;
};

TEST_F(VisioPreview, BitmapWithOrWithoutFileHeaderIsCentredInTheSquare) {
  for (const auto& bytes : {TwoPixelDib(), WithFileHeader(TwoPixelDib())}) {
    const KVVisioPreviewRead read = Read(Drawing(PropertiesWithPreview(Base64Of(bytes))));
    ASSERT_NE(read.bitmap, nullptr);
    // Terminated is the mark of success here: the reader stopped by itself once it had the
    // preview.
    EXPECT_EQ(read.error, CNewXmlArch::kErrTerminated);
    ASSERT_EQ(read.bitmap->width, 128);
    ASSERT_EQ(read.bitmap->height, 128);
    // Twice as wide as high: rows 32 to 95 hold the picture, the rest is the button face.
    const uint32_t face = KVGetSysColor(kSysButtonFace) & 0xFFFFFF;
    // The system colour has red in its lowest byte and PixelAt has it in the highest, so red and
    // blue change places before the two are compared.
    const uint32_t faceRgb = (face & 0xFF) << 16 | (face & 0xFF00) | face >> 16;
    // Two by one pixels grow to 128 by 64, which leaves (128 - 64) / 2 = 32 rows above and below.
    // Columns 10 and 117 lie well inside the two halves, away from the seam at 64, where scaling
    // may mix the colours.
    EXPECT_EQ(PixelAt(*read.bitmap, 10, 64), kRed);
    EXPECT_EQ(PixelAt(*read.bitmap, 117, 64), kBlue);
    EXPECT_EQ(PixelAt(*read.bitmap, 10, 32), kRed);
    EXPECT_EQ(PixelAt(*read.bitmap, 10, 95), kRed);
    EXPECT_EQ(PixelAt(*read.bitmap, 10, 31), faceRgb);
    EXPECT_EQ(PixelAt(*read.bitmap, 10, 96), faceRgb);
  }
}

// Visio keeps an enhanced metafile: its square frame fills the square, its black rectangle at
// 2..8 of 10 units the middle, the rest is the button face.
TEST_F(VisioPreview, MetafileIsDrawnIntoTheSquare) {
  const KVVisioPreviewRead read = Read(Drawing(PropertiesWithPreview(Base64Of(BlackRectangleEmf()))));
  ASSERT_NE(read.bitmap, nullptr);
  ASSERT_EQ(read.bitmap->width, 128);
  ASSERT_EQ(read.bitmap->height, 128);
  EXPECT_EQ(PixelAt(*read.bitmap, 64, 64), 0u);
  // Of 128 pixels, 2 to 8 tenths are about 26 to 102: 30 and 97 lie just inside the rectangle, 10
  // and 117 outside it.
  EXPECT_EQ(PixelAt(*read.bitmap, 30, 97), 0u);
  EXPECT_EQ(PixelAt(*read.bitmap, 10, 10), 0xF0F0F0u);
  EXPECT_EQ(PixelAt(*read.bitmap, 117, 64), 0xF0F0F0u);
}

// A Windows metafile of 10 x 10 units with a black rectangle at 2..8 fills its square frame too.
TEST_F(VisioPreview, WindowsMetafileIsDrawnIntoTheSquare) {
  // A metafile plays its records in order, so the brush is made and then selected as object 0
  // before the rectangle is drawn with it. The rectangle's values stand in the format's reverse
  // order: bottom, right, top, left.
  const std::vector<uint8_t> wmf = WmfBuilder()
                                       .Record(0x020B, {0, 0})    // window origin
                                       .Record(0x020C, {10, 10})  // window extent
                                       .Record(0x02FC, {0, 0, 0, 0})  // solid black brush
                                       .Record(0x012D, {0})
                                       .Record(0x041B, {8, 8, 2, 2})  // rectangle
                                       .Finish();
  const KVVisioPreviewRead read = Read(Drawing(PropertiesWithPreview(Base64Of(wmf))));
  ASSERT_NE(read.bitmap, nullptr);
  EXPECT_EQ(PixelAt(*read.bitmap, 64, 64), 0u);
  EXPECT_EQ(PixelAt(*read.bitmap, 10, 10), 0xF0F0F0u);
}

TEST_F(VisioPreview, LenientBase64SkipsForeignCharacters) {
  std::string base64 = Base64Of(TwoPixelDib());
  // Put in after the first four digits, so the foreign characters stand in the middle of the data
  // and have to be skipped, not taken as its end.
  base64.insert(4, "\n\t*");
  EXPECT_NE(Read(Drawing(PropertiesWithPreview(base64))).bitmap, nullptr);
}

// The rest of the drawing is never parsed: a broken tail far behind the preview is not reached.
TEST_F(VisioPreview, ReadStopsAfterThePreviewOfAHugeFile) {
  std::string filler;
  // About 5.6 million characters, 28 for each shape.
  for (int i = 0; i < 200000; ++i) filler += "<Shape ID='1' Type='Shape'/>";
  // The properties element is never closed, so the stop has to come from the end of the preview
  // itself. Reaching the tail would give a parsing error in place of the terminated one expected.
  const std::string text = "<VisioDocument><DocumentProperties><PreviewPicture>" +
                           Base64Of(TwoPixelDib()) + "</PreviewPicture>" + filler + "<<broken";
  const KVVisioPreviewRead read = Read(text);
  EXPECT_NE(read.bitmap, nullptr);
  EXPECT_EQ(read.error, CNewXmlArch::kErrTerminated);
}

struct NoPreviewCase {
  const char* name;
  std::string text;
  // Shows how far the read got, which a missing bitmap alone would not tell.
  int32_t error;
};

TEST_F(VisioPreview, FilesWithoutAReadablePreviewGiveNone) {
  const std::string preview = Base64Of(TwoPixelDib());
  const std::vector<uint8_t> emf = BlackRectangleEmf();
  // Without properties directly under the root the reader goes on to the end of the text and
  // reports no error. Once it has met properties it stops there, whether they held a preview, an
  // unusable one or none. A preview one level too deep is not taken, and characters that are no
  // base64 digits leave no bytes to make a picture of.
  const std::vector<NoPreviewCase> cases = {
      {"no document properties", Drawing(""), CNewXmlArch::kErrNone},
      {"properties without preview", Drawing("<DocumentProperties><Title>T</Title></DocumentProperties>"),
       CNewXmlArch::kErrTerminated},
      // The read ends with the first properties; the preview of the second is never seen.
      {"second properties", Drawing("<DocumentProperties/>" + PropertiesWithPreview(preview)),
       CNewXmlArch::kErrTerminated},
      {"misplaced preview", Drawing("<PreviewPicture>" + preview + "</PreviewPicture>"), CNewXmlArch::kErrNone},
      {"nested properties",
       Drawing("<DocumentProperties>" + PropertiesWithPreview(preview) + "</DocumentProperties>"),
       CNewXmlArch::kErrTerminated},
      {"cut base64", Drawing(PropertiesWithPreview(preview.substr(0, preview.size() / 2))),
       CNewXmlArch::kErrTerminated},
      {"no base64 digits", Drawing(PropertiesWithPreview("!!!!")), CNewXmlArch::kErrTerminated},
      {"bytes no picture", Drawing(PropertiesWithPreview(Base64Of({1, 2, 3, 4, 5, 6, 7, 8}))),
       CNewXmlArch::kErrTerminated},
      {"cut metafile", Drawing(PropertiesWithPreview(Base64Of(std::vector<uint8_t>(emf.begin(), emf.begin() + 60)))),
       CNewXmlArch::kErrTerminated},
      {"not XML", "PK\x03\x04 not a drawing", CNewXmlArch::kErrParsing},
  };
  for (const NoPreviewCase& c : cases) {
    const KVVisioPreviewRead read = Read(c.text);
    EXPECT_EQ(read.bitmap, nullptr) << c.name;
    EXPECT_EQ(read.error, c.error) << c.name;
  }
}

// A document type, and with it every entity it declares, is refused before any element is read.
TEST_F(VisioPreview, DocumentTypeIsRefused) {
  // The entity holds a good preview, so a bitmap would come out if the reader expanded it.
  const std::string text =
      "<?xml version='1.0'?>\n<!DOCTYPE VisioDocument [<!ENTITY p '" + Base64Of(TwoPixelDib()) +
      "'>]>\n<VisioDocument><DocumentProperties><PreviewPicture>&p;</PreviewPicture>"
      "</DocumentProperties></VisioDocument>";
  const KVVisioPreviewRead read = Read(text);
  EXPECT_EQ(read.bitmap, nullptr);
  // The exact code is left open; it must just be neither a clean end nor the early stop, both of
  // which would mean the text had been accepted.
  EXPECT_NE(read.error, CNewXmlArch::kErrNone);
  EXPECT_NE(read.error, CNewXmlArch::kErrTerminated);
}

TEST_F(VisioPreview, MissingFileGivesNone) {
  const KVVisioPreviewRead read = ReadVisioXmlPreview(m_folder.path() / "absent.vdx");
  EXPECT_EQ(read.bitmap, nullptr);
}

}  // namespace

namespace {

// Read with the drawing, the preview becomes the document's own.
TEST(VisioPreviewOfADrawing, BecomesTheDocumentsPreview) {
  // Goes through the reader for whole drawings, unlike the tests above, so the pages are read as
  // well.
  VisioRead file(Drawing(PropertiesWithPreview(Base64Of(TwoPixelDib()))));
  ASSERT_TRUE(file.read) << file.errors;
  const KVPreviewBitmap* bitmap = file.document->GetFileState().preview.GetPreviewBitmap();
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->width, 128);
  EXPECT_EQ(file.document->GetDocProps().GetPreviewKind(), 2);
}

TEST(VisioPreviewOfADrawing, APreviewThatIsNoPictureLeavesTheDocumentsAlone) {
  // A preview that gives no picture does not fail the drawing: the read succeeds, no bitmap is
  // set, and the kind stays 1 where a readable preview makes it 2.
  VisioRead file(Drawing(PropertiesWithPreview("bm90IGEgcGljdHVyZQ==")));
  ASSERT_TRUE(file.read) << file.errors;
  EXPECT_EQ(file.document->GetFileState().preview.GetPreviewBitmap(), nullptr);
  EXPECT_EQ(file.document->GetDocProps().GetPreviewKind(), 1);
}

}  // namespace
