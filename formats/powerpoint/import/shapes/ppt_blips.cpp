/*
 * Extracts a stored picture as the bytes of a standalone file with a matching extension.
 * PptBlipOffset turns a shape's picture index into an offset, and PptReadBlip reads the record
 * there, choosing the path by the header's instance. Metafiles go through PptBlipMetafile, which
 * inflates them if needed; JPEG and PNG data is copied as it is; PICT and DIB data gets the file
 * header that the record leaves out. Sizes are limited before buffers are allocated.
 */
#include "formats/powerpoint/import/shapes/ppt_blips.h"

#include <algorithm>

#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "formats/powerpoint/records/ppt_zstream.h"

namespace {

// Instance values with the lowest bit cleared; that bit says whether a second 16-byte id precedes
// the data.
constexpr uint16_t kPptBlipWmf = 0x216;
constexpr uint16_t kPptBlipEmf = 0x3D4;
constexpr uint16_t kPptBlipPict = 0x542;
constexpr uint16_t kPptBlipJpeg = 0x46A;
constexpr uint16_t kPptBlipPng = 0x6E0;
constexpr uint16_t kPptBlipDib = 0x7A8;
// The metafile header's compression byte for data stored as it is.
constexpr uint8_t kPptBlipUncompressed = 0xFE;

bool PptBlipMetafile(CPptStream& stream, const PptRecordHeader& header, bool twoIds, std::vector<uint8_t>& out) {
  PptFieldReader in(stream);
  in.Skip(twoIds ? 32 : 16);
  const uint32_t size = in.U32();
  in.Skip(16 + 8);  // bounds, size in EMU
  const uint32_t stored = in.U32();
  const uint8_t compression = in.U8();
  in.U8();  // filter
  // The sum is taken in 64 bits so that a huge stored size cannot wrap and appear to end inside
  // the record. This check also bounds the buffer allocated next.
  if (!in.Ok() || stream.Tell() + uint64_t{stored} > header.End() || size > kPptMaxPictureBytes) return false;
  std::vector<uint8_t> data(stored);
  if (stored > 0 && stream.ReadBytes(data.data(), stored) != CPptStream::kOk) return false;
  if (compression == kPptBlipUncompressed) {
    out = std::move(data);
    return true;
  }
  // Rejects a declared size out of proportion to the compressed data before any inflating is done.
  if (uint64_t{size} > uint64_t{stored} * kPptMaxInflateRatio) return false;
  // The whole picture or none: a damaged stream would leave a picture padded with zeros.
  return PptInflateBytes(data.data(), data.size(), size, out) && out.size() == size;
}

// The offset of a DIB's pixels behind its information header and colour table; 0 when the
// header is not one.
uint64_t PptBlipDibPixelOffset(const std::vector<uint8_t>& dib) {
  // Little-endian reads without a bounds check of their own, so the size tests below must come
  // before the fields they cover.
  const auto at16 = [&](size_t i) { return static_cast<uint32_t>(dib[i] | dib[i + 1] << 8); };
  const auto at32 = [&](size_t i) { return at16(i) | at16(i + 2) << 16; };
  if (dib.size() < 12) return 0;
  const uint32_t infoSize = at32(0);
  if (infoSize == 12) {
    // The 12-byte header has 3-byte colour entries: 8 bits per pixel put the pixels at 12 + 256 *
    // 3 = 780.
    const uint32_t bits = at16(10);
    return 12 + (bits <= 8 ? (uint64_t{1} << bits) * 3 : 0);
  }
  if (infoSize < 40 || dib.size() < 40) return 0;
  const uint32_t bits = at16(14);
  const uint32_t compression = at32(16);
  const uint32_t used = at32(32);
  // A stated colour count wins; otherwise up to 8 bits per pixel imply a full table. A 40-byte
  // header with 1 bit gives 40 + 2 * 4 = 48.
  uint64_t colors = used != 0 ? used : (bits <= 8 ? uint64_t{1} << bits : 0);
  // Only the 40-byte header is followed by separate colour masks; longer ones hold them inside.
  // With compression 3 and no colour table the pixels start at 40 + 12 = 52.
  uint64_t masks = infoSize == 40 && (compression == 3 || compression == 6) ? (compression == 3 ? 12 : 16) : 0;
  return infoSize + masks + colors * 4;
}

}  // namespace

std::optional<uint32_t> PptBlipOffset(const std::vector<PptBlipStoreEntry>& entries, uint32_t index) {
  // Indexes count from 1, and 0 means no picture.
  if (index == 0 || index > entries.size()) return std::nullopt;
  return entries[index - 1].offset;
}

bool PptReadBlip(CPptStream& pictures, uint32_t offset, PptBlip& out) {
  // Paired with the single PopPosition at the end. An early return in between would leave the
  // saved position behind and the stream moved.
  pictures.PushPosition();
  PptBlip blip;
  bool read = false;
  PptRecordHeader header;
  if (pictures.Seek(offset) == CPptStream::kOk && PptReadRecordHeader(pictures, header) &&
      header.type >= kOfficeArtBlipFirst && header.End() <= pictures.GetSize()) {
    const bool twoIds = (header.instance & 1) != 0;
    const uint16_t kind = header.instance & ~1u;
    if (kind == kPptBlipWmf || kind == kPptBlipEmf || kind == kPptBlipPict) {
      blip.extension = kind == kPptBlipWmf ? "wmf" : kind == kPptBlipEmf ? "emf" : "pct";
      read = PptBlipMetafile(pictures, header, twoIds, blip.bytes);
      if (read && kind == kPptBlipPict) {
        // A PICT file starts with a 512-byte header, which the stored data may hold already.
        const bool hasHeader = blip.bytes.size() > 512 &&
                               std::all_of(blip.bytes.begin(), blip.bytes.begin() + 512, [](uint8_t b) { return b == 0; });
        // Only 512 zero bytes with more data after them count as a header already present;
        // otherwise 512 zeros go in front, so 600 bytes become 1112.
        if (!hasHeader) blip.bytes.insert(blip.bytes.begin(), 512, 0);
      }
    } else if (kind == kPptBlipJpeg || kind == kPptBlipPng || kind == kPptBlipDib) {
      blip.extension = kind == kPptBlipJpeg ? "jpg" : kind == kPptBlipPng ? "png" : "bmp";
      const uint32_t skip = twoIds ? 33 : 17;
      // The first comparison protects the subtraction in the second from wrapping.
      if (header.length >= skip && header.length - skip <= kPptMaxPictureBytes) {
        pictures.Skip(static_cast<int32_t>(skip));
        blip.bytes.resize(header.length - skip);
        read = blip.bytes.empty() || pictures.ReadBytes(blip.bytes.data(), static_cast<uint32_t>(blip.bytes.size())) == CPptStream::kOk;
      }
      if (read && kind == kPptBlipDib) {
        // A bitmap file of the DIB: its 14-byte file header names the size and where the pixels start.
        const uint64_t pixels = PptBlipDibPixelOffset(blip.bytes);
        // An offset beyond the data means a header that does not fit its contents, so the picture
        // is refused.
        read = pixels != 0 && pixels <= blip.bytes.size();
        if (read) {
          // Both values include the 14 bytes about to be inserted: a DIB of 80 bytes with pixels
          // at 48 gives a file size of 94 and a pixel offset of 62.
          const uint32_t fileSize = static_cast<uint32_t>(blip.bytes.size() + 14);
          const uint32_t pixelOffset = static_cast<uint32_t>(pixels + 14);
          const uint8_t fileHeader[14] = {'B', 'M',
                                          static_cast<uint8_t>(fileSize), static_cast<uint8_t>(fileSize >> 8),
                                          static_cast<uint8_t>(fileSize >> 16), static_cast<uint8_t>(fileSize >> 24),
                                          0, 0, 0, 0,
                                          static_cast<uint8_t>(pixelOffset), static_cast<uint8_t>(pixelOffset >> 8),
                                          static_cast<uint8_t>(pixelOffset >> 16), static_cast<uint8_t>(pixelOffset >> 24)};
          blip.bytes.insert(blip.bytes.begin(), fileHeader, fileHeader + 14);
        }
      }
    }
  }
  pictures.PopPosition();
  // The result is handed over only on success, so a failed read leaves the caller's blip
  // unchanged.
  if (read) out = std::move(blip);
  return read;
}
