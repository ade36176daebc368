/*
 * Walks records, each an 8-byte header followed by a body of the stated length, and decodes a few
 * kinds of body. Reading a header leaves the stream at the body, so a loop over siblings must
 * itself seek to the record's end before asking for the next one. Search and iteration compare the
 * record's end with the limit and with the stream size before accepting it. The decoders check
 * lengths before they allocate or copy.
 */
#include "formats/powerpoint/import/ppt_record.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "formats/powerpoint/import/ppt_record_types.h"
#include "platform/code_pages.h"

bool PptReadRecordHeader(CPptInStream& stream, PptRecordHeader& header) {
  PptRecordHeader read;
  read.offset = stream.Tell();
  // Testing for the 8 bytes first means that a cut-off tail is refused without moving the stream
  // or setting its result code.
  if (read.offset == kPptBadPosition || stream.Remaining() < 8) return false;
  stream.Read16(read.firstWord).Read16(read.type).Read32(read.length);
  // A code left by an earlier failed read also ends up here, even when these 8 bytes were read
  // well.
  if (stream.Result() != kPptStreamOk) return false;
  // The low 4 bits are the version and the upper 12 the instance: 0x001F gives version 15 and
  // instance 1.
  read.version = read.firstWord & 0x0F;
  read.instance = static_cast<uint16_t>(read.firstWord >> 4);
  header = read;
  return true;
}

uint64_t PptClampedEnd(const CPptInStream& stream, const PptRecordHeader& header) {
  return std::min<uint64_t>(header.End(), stream.GetSize());
}

// Accepts the record at the stream position if it ends within both the given end and the stream.
// The caller's header changes only on success; a child that is too long leaves the stream behind
// its header.
bool PptNextChild(CPptInStream& stream, uint64_t end, PptRecordHeader& header) {
  const uint64_t limit = std::min<uint64_t>(end, stream.GetSize());
  const uint32_t position = stream.Tell();
  if (position == kPptBadPosition || position >= limit) return false;
  PptRecordHeader read;
  if (!PptReadRecordHeader(stream, read)) return false;
  if (read.End() > limit) return false;
  header = read;
  return true;
}

// Looks only at siblings and never enters a body. A match leaves the stream at the record's
// header, not its body, so the caller can read the header again; with skip 1 the second match is
// taken.
bool PptFindRecord(CPptInStream& stream, uint16_t type, uint32_t bound, PptRecordHeader* out,
                   int skip) {
  const uint32_t start = stream.Tell();
  const uint64_t limit = start < bound ? bound : stream.GetSize();
  PptRecordHeader header;
  while (PptReadRecordHeader(stream, header) && header.End() <= std::min<uint64_t>(limit, stream.GetSize())) {
    if (header.type == type) {
      if (skip == 0) {
        stream.Seek(header.offset);
        if (out != nullptr) *out = header;
        return true;
      }
      --skip;
    }
    if (stream.Seek(static_cast<int64_t>(header.End())) != kPptStreamOk || stream.Tell() >= bound) {
      break;
    }
  }
  // Besides going back, this seek clears the result code.
  stream.Seek(start);
  return false;
}

// With rewind the caller has already read the header, and the 8 bytes are taken back so that it
// can be read again here. Each failure after that returns to the header.
bool PptReadTextAtom(CPptInStream& stream, std::u16string& out, bool rewind) {
  if (rewind) stream.Skip(-8);
  const uint32_t start = stream.Tell();
  PptRecordHeader header;
  if (!PptReadRecordHeader(stream, header) || header.End() > stream.GetSize()) {
    stream.Seek(start);
    return false;
  }
  if (header.type == kPptTextCharsAtom || header.type == kPptCString) {
    const uint32_t count = header.length / 2;
    // An empty atom counts as success but leaves the caller's string with its former content.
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
      out = kvplatform::CodePageToUtf16(bytes, kvplatform::kCodePageAnsi).value_or(std::u16string());
    }
  } else {
    stream.Seek(start);
    return false;
  }
  // Seeking to the end also passes an odd last byte: a length of 7 gives three units and one byte
  // that is not read.
  stream.Seek(static_cast<int64_t>(header.End()));
  return true;
}

// A type of 0 means that the type stands in the stream before the count. A type given by the
// caller loses its bits above the low twelve, so 0x101E is handled as 30. Type 30 counts bytes,
// type 31 counts 16-bit units.
bool PptReadPropertyString(CPptInStream& stream, std::u16string& out, uint32_t type, bool pad) {
  if (type == 0) {
    stream.Read32(type);
  } else {
    type &= 0x0FFF;
  }
  uint32_t count = 0;
  stream.Read32(count);
  if (stream.Result() != kPptStreamOk || count == 0 || (type != 30 && type != 31)) return false;
  if (type == 30) {
    if (count > stream.Remaining()) return false;
    std::string bytes(count, '\0');
    stream.ReadBytes(bytes.data(), count);
    // Moves on to a multiple of four: a count of 5 skips 3 bytes, a count of 8 none.
    if (pad) stream.Skip((4 - count % 4) % 4);
    // Text without a closing zero is read past but not handed out: the answer is true and the
    // caller's string stays as it was.
    if (bytes.back() != '\0') return true;
    bytes.pop_back();
    out = kvplatform::CodePageToUtf16(bytes, kvplatform::kCodePageAnsi).value_or(std::u16string());
    return true;
  }
  // Dividing what is left, instead of doubling the count, keeps a huge count from overflowing and
  // passing the test.
  if (count > stream.Remaining() / 2) return false;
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

bool PptReadPatternBits(CPptInStream& stream, std::array<uint8_t, 32>& out) {
  PptRecordHeader header;
  if (!PptReadRecordHeader(stream, header) || header.End() > stream.GetSize()) return false;
  if (header.type < kOfficeArtBlipFirst || (header.instance & ~1u) != 0x7A8) return false;
  // Instances 0x7A8 and 0x7A9 both get here; the odd one has 33 bytes before the info header, the
  // even one 17.
  const uint32_t idsAndTag = (header.instance & 1) != 0 ? 33 : 17;
  if (header.length < idsAndTag + 4) return false;
  stream.Skip(idsAndTag);
  const uint32_t infoStart = stream.Tell();
  uint32_t infoSize = 0;
  stream.Read32(infoSize);
  uint32_t bitCount = 0;
  uint32_t colorsUsed = 0;
  if (infoSize == 12) {
    uint16_t width = 0, height = 0, planes = 0, bits = 0;
    stream.Read16(width).Read16(height).Read16(planes).Read16(bits);
    bitCount = bits;
  } else if (infoSize == 40 || infoSize == 108) {
    uint32_t width = 0, height = 0, compression = 0, imageSize = 0, xRes = 0, yRes = 0, used = 0,
             important = 0;
    uint16_t planes = 0, bits = 0;
    stream.Read32(width).Read32(height).Read16(planes).Read16(bits).Read32(compression);
    stream.Read32(imageSize).Read32(xRes).Read32(yRes).Read32(used).Read32(important);
    bitCount = bits;
    colorsUsed = used;
  }
  if (stream.Result() != kPptStreamOk) return false;
  uint64_t palette = 0;
  if (bitCount <= 8) {
    const uint64_t colors = colorsUsed != 0 ? colorsUsed : (uint64_t{1} << bitCount);
    palette = colors * (infoSize == 12 ? 3 : 4);
  }
  // The pixels must be exactly 32 bytes. With an even instance, a 40-byte info header, 1 bit per
  // pixel and no colour count, the palette is 2 * 4 = 8 bytes and the length must be 17 + 40 + 8 +
  // 32 = 97. The sums are signed and 64 bits wide, so oversized fields give a mismatch instead of
  // wrapping.
  if (static_cast<int64_t>(header.length) - static_cast<int64_t>(palette) - idsAndTag -
          static_cast<int64_t>(infoSize) != 32) {
    return false;
  }
  // Counted from the start of the info header, because the reads above stop after 40 bytes even
  // when it is 108 bytes long.
  stream.Seek(static_cast<int64_t>(infoStart) + infoSize + static_cast<int64_t>(palette));
  return stream.ReadBytes(out.data(), 32) == kPptStreamOk;
}
