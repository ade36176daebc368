/*
 * Reads length-prefixed records from a seekable stream. A walk reads an 8-byte header, lets the
 * caller handle the body, then seeks to the header's End, so it stays aligned however much of the
 * body was consumed. The stream position is the state these functions share: a successful header
 * read leaves it at the body, while a successful search leaves it back on the header. Lengths come
 * from the file, so they are compared with the stream size in 64 bits before they size a buffer.
 */
#include "formats/powerpoint/import/records/ppt_record.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "platform/code_pages.h"

// Fills a local copy first, so a failed read leaves the caller's header untouched.
bool PptReadRecordHeader(CPptStream& stream, PptRecordHeader& header) {
  PptRecordHeader read;
  read.offset = stream.Tell();
  if (read.offset == CPptStream::kInvalidPosition || PptBytesLeft(stream) < 8) return false;
  stream.Read16(read.firstWord).Read16(read.type).Read32(read.length);
  if (stream.Result() != CPptStream::kOk) return false;
  // For example, a first word of 0x7A81 splits into version 1 and instance 0x7A8.
  read.version = read.firstWord & 0x0F;
  read.instance = static_cast<uint16_t>(read.firstWord >> 4);
  header = read;
  return true;
}

uint32_t PptBytesLeft(const CPptStream& stream) {
  // The comparison comes first because the unsigned subtraction would wrap for a position past the
  // end.
  return stream.Tell() >= stream.GetSize() ? 0 : stream.GetSize() - stream.Tell();
}

bool PptSeekTo(CPptStream& stream, uint64_t position) {
  // Must precede the narrowing cast: an End of 0x100000018 would otherwise become position 0x18
  // and send a walk back to the start.
  if (position >= CPptStream::kInvalidPosition) return false;
  return stream.Seek(static_cast<uint32_t>(position)) == CPptStream::kOk;
}

// Failure is sticky: after one field is missing, later reads return 0 without moving, even if they
// would fit. Callers can therefore read a whole run of fields and test Ok once.
bool PptFieldReader::Has(uint32_t n) {
  if (m_ok && PptBytesLeft(m_stream) < n) m_ok = false;
  return m_ok;
}

uint8_t PptFieldReader::U8() {
  uint8_t value = 0;
  if (Has(1)) m_stream.Read8(value);
  return value;
}

uint16_t PptFieldReader::U16() {
  uint16_t value = 0;
  if (Has(2)) m_stream.Read16(value);
  return value;
}

uint32_t PptFieldReader::U32() {
  uint32_t value = 0;
  if (Has(4)) m_stream.Read32(value);
  return value;
}

void PptFieldReader::Skip(uint32_t n) {
  if (Has(n)) m_stream.Skip(static_cast<int32_t>(n));
}

uint64_t PptClampedEnd(const CPptStream& stream, const PptRecordHeader& header) {
  return std::min<uint64_t>(header.End(), stream.GetSize());
}

bool PptNextChild(CPptStream& stream, uint64_t end, PptRecordHeader& header) {
  const uint64_t limit = std::min<uint64_t>(end, stream.GetSize());
  const uint32_t position = stream.Tell();
  if (position == CPptStream::kInvalidPosition || position >= limit) return false;
  PptRecordHeader read;
  // Even an empty child moves the stream by 8 bytes, so a walk that seeks to each End must
  // terminate.
  if (!PptReadRecordHeader(stream, read)) return false;
  if (read.End() > limit) return false;
  header = read;
  return true;
}

bool PptFindRecord(CPptStream& stream, uint16_t type, uint32_t bound, PptRecordHeader* out,
                   int skip) {
  const uint32_t start = stream.Tell();
  // With a start at or past the bound, the stream size is the limit, and the test after the seek
  // ends the search after one record.
  const uint64_t limit = start < bound ? bound : stream.GetSize();
  PptRecordHeader header;
  while (PptReadRecordHeader(stream, header) && header.End() <= std::min<uint64_t>(limit, stream.GetSize())) {
    if (header.type == type) {
      if (skip == 0) {
        // Back to the header's first byte, so that a reader which expects a header, such as
        // PptReadTextAtom, can follow directly.
        stream.Seek(header.offset);
        if (out != nullptr) *out = header;
        return true;
      }
      --skip;
    }
    if (!PptSeekTo(stream, header.End()) || stream.Tell() >= bound) {
      break;
    }
  }
  stream.Seek(start);
  return false;
}

bool PptReadTextAtom(CPptStream& stream, std::u16string& out, bool rewind) {
  // 8 is the size of the header that the caller has already consumed.
  if (rewind) stream.Skip(-8);
  const uint32_t start = stream.Tell();
  PptRecordHeader header;
  if (!PptReadRecordHeader(stream, header) || header.End() > stream.GetSize()) {
    stream.Seek(start);
    return false;
  }
  if (header.type == kPptTextCharsAtom || header.type == kPptCString) {
    // The length is in bytes: 7 bytes give 3 units, and the closing seek passes over the odd one.
    const uint32_t count = header.length / 2;
    if (count > 0) {
      std::u16string text(count, u'\0');
      for (uint32_t i = 0; i < count; ++i) {
        uint16_t unit = 0;
        stream.Read16(unit);
        text[i] = static_cast<char16_t>(unit);
      }
      out = std::move(text);
    }
  } else if (header.type == kPptTextBytesAtom) {
    if (header.length > 0) {
      std::string bytes(header.length, '\0');
      stream.ReadBytes(bytes.data(), header.length);
      // A failed conversion gives an empty text, and the atom still counts as read.
      out = kvplatform::CodePageToUtf16(bytes, kvplatform::kCodePageAnsi).value_or(std::u16string());
    }
  } else {
    stream.Seek(start);
    return false;
  }
  PptSeekTo(stream, header.End());
  return true;
}

bool PptReadPropertyString(CPptStream& stream, std::u16string& out, uint32_t type, bool pad) {
  PptFieldReader in(stream);
  // The mask drops flag bits above the base type: 0x101E becomes 30.
  type = type == 0 ? in.U32() : type & 0x0FFF;
  const uint32_t count = in.U32();
  if (!in.Ok() || count == 0 || (type != 30 && type != 31)) return false;
  if (type == 30) {
    if (count > PptBytesLeft(stream)) return false;
    std::string bytes(count, '\0');
    stream.ReadBytes(bytes.data(), count);
    // The outer remainder keeps an aligned value from skipping 4: a count of 5 skips 3 bytes, a
    // count of 8 none.
    if (pad) stream.Skip(static_cast<int32_t>((4 - count % 4) % 4));
    if (bytes.back() != '\0') return true;
    bytes.pop_back();
    out = kvplatform::CodePageToUtf16(bytes, kvplatform::kCodePageAnsi).value_or(std::u16string());
    return true;
  }
  // Here the count is in 16-bit units. Dividing the bytes left avoids a doubled count wrapping in
  // 32 bits.
  if (count > PptBytesLeft(stream) / 2) return false;
  std::u16string text(count, u'\0');
  for (uint32_t i = 0; i < count; ++i) {
    uint16_t unit = 0;
    stream.Read16(unit);
    text[i] = static_cast<char16_t>(unit);
  }
  if (pad && count % 2 == 1) stream.Skip(2);
  if (text.back() != u'\0') return true;
  text.pop_back();
  out = std::move(text);
  return true;
}

bool PptReadPatternBits(CPptStream& stream, std::array<uint8_t, 32>& out) {
  PptRecordHeader header;
  if (!PptReadRecordHeader(stream, header) || header.End() > stream.GetSize()) return false;
  // The lowest instance bit only announces a second id, so 0x7A8 and 0x7A9 both pass.
  if (header.type < kOfficeArtBlipFirst || (header.instance & ~1u) != 0x7A8) return false;
  // One or two 16-byte ids, then a tag byte.
  const uint32_t idsAndTag = (header.instance & 1) != 0 ? 33 : 17;
  if (header.length < idsAndTag + 4) return false;
  stream.Skip(static_cast<int32_t>(idsAndTag));
  const uint32_t infoStart = stream.Tell();
  PptFieldReader in(stream);
  const uint32_t infoSize = in.U32();
  uint32_t bitCount = 0;
  uint32_t colorsUsed = 0;
  if (infoSize == 12) {
    in.Skip(6);  // width, height, planes
    bitCount = in.U16();
  } else if (infoSize == 40 || infoSize == 108) {
    in.Skip(10);  // width, height, planes
    bitCount = in.U16();
    in.Skip(16);  // compression, image size, resolutions
    colorsUsed = in.U32();
  }
  if (!in.Ok()) return false;
  uint64_t palette = 0;
  if (bitCount <= 8) {
    const uint64_t colors = colorsUsed != 0 ? colorsUsed : (uint64_t{1} << bitCount);
    palette = colors * (infoSize == 12 ? 3 : 4);
  }
  // Signed 64-bit arithmetic lets oversized parts go negative instead of wrapping to 32. With one
  // id, a 40-byte header and 1 bit per pixel, the palette is 2 * 4 = 8 bytes, so the record must
  // be 17 + 40 + 8 + 32 = 97 bytes long.
  if (static_cast<int64_t>(header.length) - static_cast<int64_t>(palette) - idsAndTag -
          static_cast<int64_t>(infoSize) != 32) {
    return false;
  }
  // Measured from the info header's start because the fields read above cover just part of it, 36
  // bytes of a 40-byte header.
  PptSeekTo(stream, uint64_t{infoStart} + infoSize + palette);
  return stream.ReadBytes(out.data(), 32) == CPptStream::kOk;
}
