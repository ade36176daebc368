/*
 * Checks a picture, lays it out as the tag needs and deflates it, all in the constructor. Problems
 * are kept as a message, which Write puts on its stream so that it travels up to the movie. The
 * compressed bytes stay in the tag and the stream merely points at them, so the tag has to outlive
 * the writing of that stream.
 */
#include "formats/flash/swf/swf_bitmap.h"

#include <zlib.h>

#include "formats/flash/swf/swf_bit_stream.h"

namespace {

// Patterns and small pictures are deflated hardest; a large picture at that level would take
// seconds (a 4000 x 3000 photograph about 2 s), so past a megabyte the fastest level is used,
// which costs a few per cent of its size.
constexpr int kSwfBitmapCompressionLevel = 9;
constexpr int kSwfLargeBitmapCompressionLevel = 1;
constexpr size_t kSwfLargeBitmapBytes = size_t{1} << 20;

// Rounds up to a multiple of 4: 6 becomes 8, and 8 stays 8.
size_t SwfPaddedRowBytes(size_t rowBytes) { return (rowBytes + 3) / 4 * 4; }

}  // namespace

size_t SwfBitmapRowBytes(int format, int width) {
  // Anything but the first two formats counts as 32 bits; the constructor rejects unknown formats
  // before it calls this.
  const size_t bits = format == kSwfBitmapColourMapped ? 8 : format == kSwfBitmapRgb15 ? 16 : 32;
  return (bits * static_cast<size_t>(width) + 7) / 8;
}

FDTDefineBitsLossless::FDTDefineBitsLossless(FMovie& movie, int format, int width, int height, int tableEntries,
                                             const std::vector<uint8_t>& colourTable,
                                             const std::vector<uint8_t>& pixels)
    : FDTDefineBitsLosslessBase(movie) {
  format_ = format;
  width_ = width;
  height_ = height;
  tableEntries_ = format == kSwfBitmapColourMapped ? tableEntries : 0;
  if (format < kSwfBitmapColourMapped || format > kSwfBitmapRgb32) {
    failure_ = "A picture of the movie has an unknown bitmap format";
    return;
  }
  // Has to precede the size arithmetic, where a negative side would turn into a huge unsigned
  // number.
  if (width <= 0 || height <= 0 || width > kSwfLargestBitmapSide || height > kSwfLargestBitmapSide) {
    failure_ = "A picture of the movie is empty or wider or higher than 65535 pixels";
    return;
  }
  // The table must match its entry count exactly: 2 entries need 6 bytes.
  if (format == kSwfBitmapColourMapped &&
      (tableEntries < 1 || tableEntries > 256 || colourTable.size() != static_cast<size_t>(tableEntries) * 3)) {
    failure_ = "A picture of the movie has a colour table of the wrong size";
    return;
  }
  const size_t rowBytes = SwfBitmapRowBytes(format, width);
  if (pixels.size() != rowBytes * static_cast<size_t>(height)) {
    failure_ = "A picture of the movie has the wrong number of pixels";
    return;
  }
  const size_t paddedRow = SwfPaddedRowBytes(rowBytes);
  // The pixels are deflated where they are when they need neither a table nor row padding.
  std::vector<uint8_t> joined;
  // A 15-bit picture 3 pixels wide has rows of 6 bytes, and each gets 2 zero bytes. A
  // colour-mapped picture is copied even without padding, because its table is compressed in one
  // run with the pixels.
  if (format == kSwfBitmapColourMapped || paddedRow != rowBytes) {
    joined.reserve(colourTable.size() + paddedRow * static_cast<size_t>(height));
    joined.insert(joined.end(), colourTable.begin(), colourTable.end());
    for (int row = 0; row < height; ++row) {
      const auto first = pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(row));
      joined.insert(joined.end(), first, first + static_cast<std::ptrdiff_t>(rowBytes));
      joined.insert(joined.end(), paddedRow - rowBytes, 0);
    }
  }
  // An empty joined buffer can only mean that no copy was needed, since width and height are at
  // least 1 by now.
  const std::vector<uint8_t>& source = joined.empty() ? pixels : joined;
  // The worst-case size, so that compress2 has room even for data that does not shrink. The
  // variable goes in as the capacity and comes back as the length used.
  uLongf compressedLength = compressBound(static_cast<uLong>(source.size()));
  compressed_.resize(compressedLength);
  const int level = source.size() > kSwfLargeBitmapBytes ? kSwfLargeBitmapCompressionLevel : kSwfBitmapCompressionLevel;
  const int result =
      compress2(compressed_.data(), &compressedLength, source.data(), static_cast<uLong>(source.size()), level);
  if (result != Z_OK) {
    // A failed tag keeps no partial data, so Write adds no block for it.
    compressed_.clear();
    failure_ = result == Z_MEM_ERROR ? "A picture of the movie could not be compressed: out of memory"
                                     : "A picture of the movie could not be compressed";
    return;
  }
  compressed_.resize(compressedLength);
  // Gives back the spare capacity, which can be about the size of the whole picture and would
  // otherwise be held as long as the tag.
  compressed_.shrink_to_fit();
}

void FDTDefineBitsLossless::Write(FBitStream& stream) {
  FBitStream body;
  // The tag is still written after a failure; appending the body passes the message on to the
  // outer stream.
  if (!failure_.empty()) body.Fail(failure_);
  body.WriteWord(characterId_);
  body.WriteByte(static_cast<uint32_t>(format_));
  body.WriteWord(static_cast<uint32_t>(width_));
  body.WriteWord(static_cast<uint32_t>(height_));
  // The field holds the entry count less one, so that 256 entries fit in a byte as 255. The
  // direct-colour formats have no such field.
  if (format_ <= kSwfBitmapColourMapped) body.WriteByte(static_cast<uint32_t>(tableEntries_ - 1));
  // The block is counted in the body's size, then handed to the outer stream when the tag is
  // appended.
  body.AddExternalBlock(compressed_.data(), compressed_.size());
  WriteSwfTag(stream, kSwfTagDefineBitsLossless, body, true);
}
