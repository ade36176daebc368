// Image objects of decoded pixels and of passed-through JPEG data, and the frame header reader
// that tells what a JPEG holds.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/pdf/jpeg_frame_header.h"
#include "tests/formats/pdf/pdf_read_back.h"
#include "tests/formats/pdf/pdf_resource_fixture.h"

namespace {

constexpr unsigned kImages = 9;  // the first image object of a one-page document without patterns

// The entry points into the string and does not own the data, so the string must outlive it.
ImageEntry Jpeg(const std::string& bytes) {
  ImageEntry image;
  image.key = 7;
  image.format = kImageFormatJpeg;
  image.width = 99;  // what the resource says; the data's header holds
  image.height = 99;
  image.data = reinterpret_cast<const uint8_t*>(bytes.data());
  image.dataLength = static_cast<int32_t>(bytes.size());
  return image;
}

TEST(PdfImages, DecodedPixelsAreRgbRowsCompressed) {
  // Pixels are four bytes in the order blue, green, red and one that is not written. 10, 20, 30
  // comes out as 1E 14 0A. The last two bytes are row padding and must not appear.
  const uint8_t pixels[] = {10, 20, 30, 0xEE, 1, 2, 3, 0xEE, 0x99, 0x99};  // two pixels, row bytes 10
  ImageEntry image;
  image.key = 3;
  image.width = 2;
  image.height = 1;
  image.rowBytes = 10;
  image.data = pixels;
  ResourceDocument document;
  document.images = {image};
  const PdfReadBack pdf = WrittenResourceDocument(document);
  // An image takes two numbers, 9 for itself and 10 for its length. The size is 11 because object
  // 0 is counted as well.
  ASSERT_EQ(pdf.size, kImages + 2);
  const std::string& object = pdf.objects.at(kImages);
  EXPECT_NE(object.find("<<\r\n/Type /XObject\r\n/Subtype /Image\r\n/Width 2\r\n/Height 1\r\n/BitsPerComponent 8\r\n"
                        "/ColorSpace /DeviceRGB\r\n/Length 10 0 R\r\n/Filter /FlateDecode\r\n>>\r\nstream\r\n"),
            std::string::npos)
      << object;
  EXPECT_EQ(StreamData(object), std::string("\x1E\x14\x0A\x03\x02\x01\r\n"));
}

TEST(PdfImages, DecodedPixelsRowsAdvanceByTheRowBytes) {
  // The second row starts at byte 6. Stepping by four bytes a pixel would start it at byte 4 and
  // take the 0xAA padding for colour.
  const uint8_t pixels[] = {1, 2, 3, 0, 0xAA, 0xAA, 4, 5, 6, 0};  // one pixel a row, row bytes 6
  ImageEntry image;
  image.width = 1;
  image.height = 2;
  image.rowBytes = 6;
  image.data = pixels;
  ResourceDocument document;
  document.images = {image};
  EXPECT_EQ(StreamData(WrittenResourceDocument(document).objects.at(kImages)),
            std::string("\x03\x02\x01\x06\x05\x04\r\n"));
}

// The colour space comes from the data's components; CMYK data an Adobe marker flags is stored
// inverted.
struct JpegCase {
  const char* name;
  JpegBytes jpeg;
  // A stretch of the dictionary that must appear unbroken. For the colour image with an Adobe
  // marker /Length follows /ColorSpace directly, so a /Decode entry between them would fail the
  // case.
  const char* dictionary;
};

const JpegCase kJpegs[] = {
    {"grey", {.width = 5, .height = 4, .components = 1},
     "/Width 5\r\n/Height 4\r\n/BitsPerComponent 8\r\n/ColorSpace /DeviceGray\r\n/Length 10 0 R\r\n"
     "/Filter /DCTDecode\r\n>>"},
    {"colour", {.width = 640, .height = 480, .components = 3},
     "/Width 640\r\n/Height 480\r\n/BitsPerComponent 8\r\n/ColorSpace /DeviceRGB\r\n/Length 10 0 R\r\n"
     "/Filter /DCTDecode\r\n>>"},
    {"cmyk", {.width = 2, .height = 3, .components = 4},
     "/Width 2\r\n/Height 3\r\n/BitsPerComponent 8\r\n/ColorSpace /DeviceCMYK\r\n/Length 10 0 R\r\n"
     "/Filter /DCTDecode\r\n>>"},
    {"adobe cmyk", {.width = 2, .height = 3, .components = 4, .adobe = true},
     "/ColorSpace /DeviceCMYK\r\n/Decode [1 0 1 0 1 0 1 0]\r\n/Length 10 0 R\r\n/Filter /DCTDecode\r\n>>"},
    {"adobe colour", {.width = 2, .height = 3, .components = 3, .adobe = true},
     "/ColorSpace /DeviceRGB\r\n/Length 10 0 R\r\n/Filter /DCTDecode\r\n>>"},
    {"progressive", {.width = 9, .height = 9, .components = 3, .frame = 0xC2},
     "/Width 9\r\n/Height 9\r\n/BitsPerComponent 8\r\n/ColorSpace /DeviceRGB\r\n"},
};

TEST(PdfImages, JpegDataIsPassedThroughAsItsHeaderDeclares) {
  for (const JpegCase& c : kJpegs) {
    SCOPED_TRACE(c.name);
    // Kept in a variable because the image entry only points at these bytes while the document is
    // written.
    const std::string bytes = c.jpeg.Bytes();
    ResourceDocument document;
    document.images = {Jpeg(bytes)};
    const PdfReadBack pdf = WrittenResourceDocument(document);
    const std::string& object = pdf.objects.at(kImages);
    EXPECT_NE(object.find(c.dictionary), std::string::npos) << object;
    EXPECT_EQ(StreamData(object), bytes + "\r\n");
    // The length object counts the line end after the data as well, hence the 2 added to the
    // number of JPEG bytes.
    EXPECT_EQ(pdf.objects.at(kImages + 1), "10 0 obj\r\n" + std::to_string(bytes.size() + 2) + "\r\nendobj");
  }
}

// Data a reader could not decode becomes one white pixel: the page still names a valid image.
TEST(PdfImages, DataThatIsNoImageIsOneWhitePixel) {
  const std::string broken = JpegBytes{.height = 0}.Bytes();
  const uint8_t pixels[4] = {};
  // Two pixels of four bytes need 8 bytes a row, so reading this row would run past its stated
  // end.
  ImageEntry shortRows;
  shortRows.width = 2;
  shortRows.height = 1;
  shortRows.rowBytes = 4;  // less than two pixels
  shortRows.data = pixels;
  // The size and row bytes are valid here, so the absent data alone has to cause the replacement.
  ImageEntry noData;
  noData.width = 1;
  noData.height = 1;
  noData.rowBytes = 4;
  for (const ImageEntry& image : {Jpeg(broken), shortRows, noData}) {
    ResourceDocument document;
    document.images = {image};
    const std::string object = WrittenResourceDocument(document).objects.at(kImages);
    // The stated size is replaced too: the broken JPEG claims 99 x 99, and keeping that with three
    // bytes of data would give a reader too few rows.
    EXPECT_NE(object.find("/Width 1\r\n/Height 1\r\n/BitsPerComponent 8\r\n/ColorSpace /DeviceRGB\r\n"),
              std::string::npos);
    EXPECT_EQ(StreamData(object), "\xFF\xFF\xFF\r\n");
  }
}

struct HeaderCase {
  const char* name;
  std::string bytes;
  bool parses;
  // Compared only where the case parses; the refused cases leave it empty.
  JpegFrameHeader header;
};

std::string Cut(const std::string& bytes, size_t keep) { return bytes.substr(0, keep); }

// Must stand before the table below, which builds its entries from it: objects in one file are
// initialised in the order they are defined.
const std::string kColour = JpegBytes{.width = 300, .height = 200}.Bytes();

// Strings with zero bytes are given an explicit length, since a literal would otherwise end at the
// first zero. The cut at 4 + 8 + 9 = 21 keeps the start marker, the frame marker and the whole
// frame segment of 8 + 3 x 3 bytes, so just the scan is absent. A segment's length counts its own
// two bytes, which makes 1 impossible.
const HeaderCase kHeaders[] = {
    {"colour", kColour, true, {300, 200, 3, false}},
    {"grey with Adobe marker", JpegBytes{.width = 1, .height = 65535, .components = 1, .adobe = true}.Bytes(), true,
     {1, 65535, 1, true}},
    {"fill bytes before a marker", "\xFF\xD8\xFF\xFF" + kColour.substr(2), true, {300, 200, 3, false}},
    {"restart marker before the frame", "\xFF\xD8\xFF\xD0" + kColour.substr(2), true, {300, 200, 3, false}},
    {"empty", "", false, {}},
    {"no start of image", kColour.substr(2), false, {}},
    {"cut in the frame header", Cut(kColour, 10), false, {}},
    {"cut before the scan", Cut(kColour, 4 + 8 + 9), false, {}},
    {"zero height", JpegBytes{.height = 0}.Bytes(), false, {}},
    {"zero width", JpegBytes{.width = 0}.Bytes(), false, {}},
    {"two components", JpegBytes{.components = 2}.Bytes(), false, {}},
    {"twelve bits", JpegBytes{.precision = 12}.Bytes(), false, {}},
    {"lossless frame", JpegBytes{.frame = 0xC3}.Bytes(), false, {}},
    {"arithmetic frame", JpegBytes{.frame = 0xC9}.Bytes(), false, {}},
    {"scan before any frame", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), false, {}},
    {"length past the end", std::string("\xFF\xD8\xFF\xE0\x7F\xFF\x00", 7), false, {}},
    {"length below two", std::string("\xFF\xD8\xFF\xE0\x00\x01\xFF\xDA", 8), false, {}},
    {"garbage between segments", std::string("\xFF\xD8\x00\xFF\xDA", 5), false, {}},
};

TEST(JpegFrameHeader, ReadsSizeComponentsAndAdobeMarkerOrRefuses) {
  for (const HeaderCase& c : kHeaders) {
    SCOPED_TRACE(c.name);
    JpegFrameHeader header;
    // A copy of exactly the bytes, so that the sanitizer sees any read past them.
    std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    // Empty input is passed as a null pointer with length 0, so the reader must check the length
    // before it touches the data.
    ASSERT_EQ(ReadJpegFrameHeader(bytes.empty() ? nullptr : bytes.data(), bytes.size(), header), c.parses);
    if (!c.parses) continue;
    EXPECT_EQ(header.width, c.header.width);
    EXPECT_EQ(header.height, c.header.height);
    EXPECT_EQ(header.components, c.header.components);
    EXPECT_EQ(header.adobe, c.header.adobe);
  }
}

}  // namespace
