// The image block: each picture's pixels as an image object, JPEG data passed through as it is.
#include <cstring>
#include <vector>

#include "formats/pdf/jpeg_frame_header.h"
#include "formats/pdf/pdf_resource_objects.h"
#include "formats/pdf/pdf_writer.h"

namespace {

// What one image object declares and holds.
struct ImageObject {
  int64_t width = 1, height = 1;
  const char* colorSpace = "/DeviceRGB";
  bool invertedCmyk = false;
  PdfFilter filter = PdfFilter::kFlate;
};

bool PixelsAreWhole(const ImageEntry& image) {
  return image.data != nullptr && image.width > 0 && image.height > 0 &&
         image.rowBytes >= 4 * int64_t{image.width};
}

void WriteImage(PDFWriter& writer, uint32_t number, const ImageEntry& image) {
  WriterOutput& out = writer.Out();
  ImageObject object;
  JpegFrameHeader header;
  const bool jpeg = image.format == kImageFormatJpeg && image.dataLength > 0 &&
                    ReadJpegFrameHeader(image.data, static_cast<size_t>(image.dataLength), header);
  const bool pixels = !jpeg && image.format != kImageFormatJpeg && PixelsAreWhole(image);
  if (jpeg) {
    // The data's own header says what it holds; a reader decodes by it, not by the dictionary.
    object.width = header.width;
    object.height = header.height;
    object.colorSpace = header.components == 1 ? "/DeviceGray" : header.components == 4 ? "/DeviceCMYK" : "/DeviceRGB";
    object.invertedCmyk = header.components == 4 && header.adobe;
    object.filter = PdfFilter::kDct;
  } else if (pixels) {
    object.width = image.width;
    object.height = image.height;
  }
  writer.SetFilter(object.filter);
  writer.BeginObject(number);
  writer.BeginDict();
  out.Put("/Type /XObject").EndLine();
  out.Put("/Subtype /Image").EndLine();
  out.Put("/Width ").PutSigned(object.width).EndLine();
  out.Put("/Height ").PutSigned(object.height).EndLine();
  out.Put("/BitsPerComponent 8").EndLine();
  out.Put("/ColorSpace ").Put(object.colorSpace).EndLine();
  if (object.invertedCmyk) out.Put("/Decode [1 0 1 0 1 0 1 0]").EndLine();
  out.Put("/Length ").PutReference(number + 1).Put(" R").EndLine();
  writer.WriteFilterEntry();
  writer.EndDict();
  writer.BeginStream();
  if (jpeg) {
    out.PutBytes(image.data, static_cast<size_t>(image.dataLength));
  } else if (pixels) {
    std::vector<uint8_t> row(3 * static_cast<size_t>(image.width));
    for (int32_t y = 0; y < image.height && !writer.Failed(); ++y) {
      const uint8_t* pixel = image.data + static_cast<size_t>(y) * static_cast<size_t>(image.rowBytes);
      for (int32_t x = 0; x < image.width; ++x, pixel += 4) {
        row[3 * x] = pixel[2];
        row[3 * x + 1] = pixel[1];
        row[3 * x + 2] = pixel[0];
      }
      out.PutBytes(row.data(), row.size());
    }
  } else {
    // Data that is neither whole pixels nor a JPEG a reader decodes: one white pixel keeps the
    // page's name for it valid.
    static constexpr uint8_t kWhite[3] = {0xFF, 0xFF, 0xFF};
    out.PutBytes(kWhite, sizeof kWhite);
  }
  out.EndLine();
  const uint64_t length = writer.EndStream();
  writer.EndObject();
  writer.WriteLengthObject(number + 1, length);
}

}  // namespace

void WriteImages(PDFWriter& writer, const std::vector<ImageEntry>& images) {
  uint32_t next = writer.BlockStart(kPdfBlockImages);
  for (const ImageEntry& image : images) {
    if (writer.Failed()) return;
    WriteImage(writer, next, image);
    next += 2;
  }
  writer.SetFilter(PdfFilter::kFlate);
}
