// Compressed pictures: zlib-format data (header, DEFLATE, Adler-32) made from and read into
// memory streams through fixed buffers. One object serves one direction: Reset, then Deflate or
// Inflate calls, then Finish.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "formats/powerpoint/records/ppt_mem_stream.h"

struct z_stream_s;

class CPptZStream {
 public:
  // Compression level in bits 0-7, strategy in bits 8-15: level 6, the default strategy.
  static constexpr uint32_t kDefaultMode = 6;
  static constexpr size_t kDefaultBufferSize = 32768;
  static constexpr size_t kUnlimited = SIZE_MAX;

  CPptZStream(size_t inputBufferSize = kDefaultBufferSize,
              size_t outputBufferSize = kDefaultBufferSize, int memoryLevel = 8);
  virtual ~CPptZStream();
  CPptZStream(const CPptZStream&) = delete;
  CPptZStream& operator=(const CPptZStream&) = delete;

  // Clears the state; must come before the first use.
  virtual void Reset(uint32_t mode = kDefaultMode);
  // Compresses the bytes, appending output to out as the buffer fills: n, or -1 after an error.
  int64_t Deflate(CPptMemStream& out, const void* bytes, size_t n);
  // Decompresses from in into the buffer: the bytes placed, -1 after an error (data that is not
  // zlib's), 0 once the end of the data has been reached.
  int64_t Inflate(CPptMemStream& in, void* buffer, size_t size);
  // Ends the stream: the input bytes consumed (compressing) or the bytes produced
  // (decompressing); -1 after an error or when nothing was started.
  virtual int64_t Finish();

  // At most this many compressed bytes are read from the input stream.
  void SetInputLimit(size_t limit) { m_inputLeft = limit; }
  bool Ok() const { return m_ok; }
  bool AtEnd() const { return m_atEnd; }

 private:
  enum class State { kIdle, kInflating, kDeflating };
  bool Start(State state);
  void FlushOutput();

  std::unique_ptr<z_stream_s> m_z;
  State m_state = State::kIdle;
  bool m_ok = true;
  bool m_atEnd = false;
  uint32_t m_mode = kDefaultMode;
  int m_memoryLevel = 8;
  size_t m_inputSize;
  size_t m_outputSize;
  std::vector<uint8_t> m_input;
  std::vector<uint8_t> m_output;
  CPptMemStream* m_out = nullptr;
  size_t m_inputLeft = kUnlimited;
};

// The bytes compressed in the zlib format at level 6; false when zlib or the output failed.
bool PptDeflateBytes(const uint8_t* data, size_t size, std::vector<uint8_t>& out);
// The bytes decompressed from zlib-format data; false when the data is damaged, ends early or
// would decompress to more than maxSize bytes.
bool PptInflateBytes(const uint8_t* data, size_t size, size_t maxSize, std::vector<uint8_t>& out);
