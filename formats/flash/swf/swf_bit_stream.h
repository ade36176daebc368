// The bit-level output buffer every SWF record is assembled in. Fields go in most significant bit
// first; words and double words are little-endian. Large caller-owned blocks (compressed bitmap
// data) are recorded by position instead of copied, and written straight from their owner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FBitStream {
 public:
  FBitStream();
  FBitStream(const FBitStream&) = delete;
  FBitStream& operator=(const FBitStream&) = delete;

  // The low n bits (0 to 32) of value, two's complement for negative values; nothing checks the fit.
  void WriteBits(int64_t value, int n);
  void WriteByte(uint32_t value) { WriteBits(value & 0xFF, 8); }
  void WriteWord(uint32_t value);
  void WriteDWord(uint32_t value);
  // Completes an open partial byte with zero bits.
  void PadToByte();
  // Raw bytes at the current position (the stream must be byte-aligned).
  void WriteBytes(const void* data, size_t length);

  // A block the caller keeps alive until the stream has been written out.
  void AddExternalBlock(const uint8_t* bytes, size_t length);

  // Complete bytes plus external blocks; an open partial byte does not count.
  size_t GetSize() const;
  // Appends the other (padded) stream's bytes and takes over its external blocks and its failure.
  void AppendStream(FBitStream& other);
  // Overwrites buffered bytes from position on (used for the movie header's placeholder).
  void OverwriteBytes(size_t position, const std::vector<uint8_t>& bytes);

  // Writes the whole stream to an open descriptor; the stream loses its blocks. False with errno
  // when the system refused.
  bool WriteToFile(int fd);
  // The whole stream with the external blocks in place (what WriteToFile would write).
  std::vector<uint8_t> Bytes() const;

  // A record that could not be encoded (a count or size too wide for its field) marks the stream;
  // the first message stays. The movie reports it instead of writing a damaged file.
  void Fail(const std::string& message);
  bool Failed() const { return !failure_.empty(); }
  const std::string& Failure() const { return failure_; }

 private:
  struct ExternalBlock {
    size_t position;
    const uint8_t* bytes;
    size_t length;
  };
  std::vector<uint8_t> buffer_;
  uint32_t partial_ = 0;
  int freeBits_ = 8;
  std::vector<ExternalBlock> blocks_;
  std::string failure_;
};

// The bit length of value plus extra; 0 gives extra alone.
int CountBits(uint64_t value, int extra);
// The largest magnitude of four integers.
uint32_t MaxAbs(int64_t a, int64_t b, int64_t c, int64_t d);

// A tag header (short when length is at most 62 and not forced long), then the body when given.
void WriteSwfTagHeader(FBitStream& stream, int code, size_t length, FBitStream* body, bool forceLong);
// The usual tag: header sized by the body, body appended.
void WriteSwfTag(FBitStream& stream, int code, FBitStream& body, bool forceLong = false);
