/*
 * Collects bits into bytes and keeps large blocks as pointers with the buffer position they belong
 * at. Records are built in small streams, padded, then appended to larger ones, which carries
 * blocks and failures up to the outermost stream. WriteToFile and Bytes finally interleave buffer
 * and blocks. Sizes and appends see complete bytes only, so padding has to come before both.
 */
#include "formats/flash/swf/swf_bit_stream.h"

#include <algorithm>
#include <cstring>

#include "storage/atomic_save.h"

FBitStream::FBitStream() { buffer_.reserve(1024); }

void FBitStream::WriteBits(int64_t value, int n) {
  if (n <= 0) return;
  n = std::min(n, 32);
  // The mask is built in 64 bits because n may be 32, and shifting a 32-bit 1 that far is
  // undefined.
  const uint64_t bits = static_cast<uint64_t>(value) & ((uint64_t{1} << n) - 1);
  int remaining = n;
  while (remaining > 0) {
    const int take = std::min(remaining, freeBits_);
    // Takes the highest bits not yet written and places them below those already in the open byte.
    // Writing 5 in 3 bits to an empty byte gives 0xA0 and leaves 5 bits free.
    const uint32_t chunk = static_cast<uint32_t>(bits >> (remaining - take)) & ((1u << take) - 1);
    partial_ |= chunk << (freeBits_ - take);
    freeBits_ -= take;
    remaining -= take;
    if (freeBits_ == 0) {
      buffer_.push_back(static_cast<uint8_t>(partial_));
      partial_ = 0;
      freeBits_ = 8;
    }
  }
}

void FBitStream::WriteWord(uint32_t value) {
  WriteByte(value & 0xFF);
  WriteByte((value >> 8) & 0xFF);
}

void FBitStream::WriteDWord(uint32_t value) {
  WriteWord(value & 0xFFFF);
  WriteWord(value >> 16);
}

void FBitStream::PadToByte() {
  // Eight free bits mean no byte is open; WriteBits resets to 8 as soon as a byte fills, so 0 is
  // never left behind.
  if (freeBits_ == 8) return;
  buffer_.push_back(static_cast<uint8_t>(partial_));
  partial_ = 0;
  freeBits_ = 8;
}

void FBitStream::WriteBytes(const void* data, size_t length) {
  PadToByte();
  const auto* bytes = static_cast<const uint8_t*>(data);
  buffer_.insert(buffer_.end(), bytes, bytes + length);
}

void FBitStream::AddExternalBlock(const uint8_t* bytes, size_t length) {
  if (length == 0) return;
  // The position counts buffered bytes, not earlier blocks, and ignores an open partial byte. The
  // stream should therefore be aligned here.
  blocks_.push_back({buffer_.size(), bytes, length});
}

size_t FBitStream::GetSize() const {
  size_t size = buffer_.size();
  for (const ExternalBlock& block : blocks_) size += block.length;
  return size;
}

void FBitStream::AppendStream(FBitStream& other) {
  // Taken before the insert, since the other stream's block positions shift by the old size: with
  // 10 bytes here, a block at 4 moves to 14.
  const size_t base = buffer_.size();
  buffer_.insert(buffer_.end(), other.buffer_.begin(), other.buffer_.end());
  for (const ExternalBlock& block : other.blocks_) blocks_.push_back({base + block.position, block.bytes, block.length});
  // The blocks now belong to this stream. The other one keeps its buffered bytes but would be
  // incomplete if it were appended or written again.
  other.blocks_.clear();
  if (other.Failed()) Fail(other.failure_);
}

void FBitStream::OverwriteBytes(size_t position, const std::vector<uint8_t>& bytes) {
  // Subtracting avoids the overflow that position plus size could have. A range that does not fit
  // leaves the buffer untouched.
  if (position > buffer_.size() || bytes.size() > buffer_.size() - position) return;
  std::copy(bytes.begin(), bytes.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(position));
}

bool FBitStream::WriteToFile(int fd) {
  size_t written = 0;
  bool ok = true;
  // With 10 buffered bytes and a block at 4, the order is bytes 0 to 3, the block, then bytes 4 to
  // 9. Blocks are expected in ascending position, which adding and appending at the end produces.
  for (const ExternalBlock& block : blocks_) {
    if (ok && block.position > written)
      ok = WriteAllToDescriptor(fd, buffer_.data() + written, block.position - written);
    written = std::max(written, block.position);
    if (ok) ok = WriteAllToDescriptor(fd, block.bytes, block.length);
  }
  if (ok && buffer_.size() > written) ok = WriteAllToDescriptor(fd, buffer_.data() + written, buffer_.size() - written);
  // Dropped after a failure too, so a second call could not repeat the write.
  blocks_.clear();
  return ok;
}

std::vector<uint8_t> FBitStream::Bytes() const {
  std::vector<uint8_t> out;
  out.reserve(GetSize());
  size_t written = 0;
  for (const ExternalBlock& block : blocks_) {
    if (block.position > written) out.insert(out.end(), buffer_.begin() + written, buffer_.begin() + block.position);
    written = std::max(written, block.position);
    out.insert(out.end(), block.bytes, block.bytes + block.length);
  }
  out.insert(out.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(written), buffer_.end());
  return out;
}

void FBitStream::Fail(const std::string& message) {
  if (failure_.empty()) failure_ = message;
}

// CountBits(5, 1) is 4: three bits for the value and one more, such as a sign bit.
int CountBits(uint64_t value, int extra) {
  int bits = 0;
  while (value != 0) {
    ++bits;
    value >>= 1;
  }
  return bits + extra;
}

uint32_t MaxAbs(int64_t a, int64_t b, int64_t c, int64_t d) {
  auto magnitude = [](int64_t v) { return static_cast<uint64_t>(v < 0 ? -v : v); };
  const uint64_t m = std::max({magnitude(a), magnitude(b), magnitude(c), magnitude(d)});
  // Larger magnitudes stop at the 32-bit maximum instead of wrapping to a small number.
  return static_cast<uint32_t>(std::min<uint64_t>(m, 0xFFFFFFFFu));
}

void WriteSwfTagHeader(FBitStream& stream, int code, size_t length, FBitStream* body, bool forceLong) {
  // A low part of 63 announces the long form, so 62 is the longest short length. Code 20 with
  // length 5 gives 20 * 64 + 5 = 1285.
  if (length <= 62 && !forceLong) {
    stream.WriteWord((static_cast<uint32_t>(code) << 6) | static_cast<uint32_t>(length));
  } else {
    if (length > 0x7FFFFFFFu) stream.Fail("A part of the movie is too large for the SWF format");
    stream.WriteWord((static_cast<uint32_t>(code) << 6) | 63u);
    stream.WriteDWord(static_cast<uint32_t>(length));
  }
  if (body != nullptr) stream.AppendStream(*body);
}

void WriteSwfTag(FBitStream& stream, int code, FBitStream& body, bool forceLong) {
  // An open byte would be missing from both the size in the header and the appended data.
  body.PadToByte();
  WriteSwfTagHeader(stream, code, body.GetSize(), &body, forceLong);
}
