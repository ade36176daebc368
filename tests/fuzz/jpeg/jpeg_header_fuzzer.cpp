// Feeds arbitrary bytes to the JPEG frame header reader and, when they parse, writes them as a
// passed-through image into a PDF in memory. A refused header is fine; a crash, a read past the
// bytes, a header that parses to a size or component count no reader takes, or a written image
// the writer reports failed is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "formats/pdf/jpeg_frame_header.h"
#include "formats/pdf/pdf_resource_objects.h"
#include "formats/pdf/pdf_writer.h"
#include "storage/byte_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  JpegFrameHeader header;
  if (!ReadJpegFrameHeader(data, size, header)) return 0;
  if (header.width <= 0 || header.width > 65535 || header.height <= 0 || header.height > 65535 ||
      (header.components != 1 && header.components != 3 && header.components != 4))
    std::abort();
  KVByteStream* stream = ByteStreamOpenMemory(nullptr, 0);
  {
    PDFWriter writer(stream);
    ImageEntry image;
    image.format = kImageFormatJpeg;
    image.data = data;
    image.dataLength = static_cast<int32_t>(size);
    if (!writer.AllocateObjectNumbers(1, 0, 0, 1, 0, 0)) std::abort();
    writer.AddFreeEntries(writer.BlockStart(kPdfBlockImages) - 1);
    WriteImages(writer, {image});
    if (writer.Failed()) std::abort();
  }
  ByteStreamClose(stream);
  return 0;
}
