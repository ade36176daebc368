// Typed little-endian reads and seeks over one stream of a presentation, held in memory: the
// import takes each stream out of the compound file once and reads it through this view.
//
// Nothing read can move outside the bytes: a read that would pass the end reads nothing, leaves
// the caller's variable as it was and sets the result code. The code stays set through further
// reads (so a chain of reads is checked once at its end) until a seek succeeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The result codes of the stream.
inline constexpr int32_t kPptStreamOk = 0;
inline constexpr int32_t kPptStreamShortRead = 1;
inline constexpr int32_t kPptStreamBadSeek = 2;

// Seek origins.
inline constexpr int kPptSeekSet = 0;
inline constexpr int kPptSeekCurrent = 1;
inline constexpr int kPptSeekEnd = 2;

// The answer of Tell for a position that 32 bits cannot hold.
inline constexpr uint32_t kPptBadPosition = 0xFFFFFFFFu;

class CPptInStream {
 public:
  // The stream views the bytes, which must outlive it. Positions are 32-bit: a larger block is
  // seen as its first 0xFFFFFFFE bytes.
  CPptInStream(const uint8_t* data, size_t size);

  CPptInStream& Read8(uint8_t& value);
  CPptInStream& Read16(uint16_t& value);
  CPptInStream& Read32(uint32_t& value);
  // Reads n bytes, or none when fewer are left (count then 0). Answers the result code.
  int32_t ReadBytes(void* buffer, uint32_t n, uint32_t* count = nullptr);
  // A seek may go past the end (reads there fail); one before the start fails and stays put. An
  // absolute seek to 0xFFFFFFFF goes to the end.
  int32_t Seek(int64_t position, int origin = kPptSeekSet);
  void Skip(int64_t delta) { Seek(delta, kPptSeekCurrent); }
  uint32_t Tell() const;
  uint32_t GetSize() const { return m_size; }
  // Bytes from the position to the end (0 past the end).
  uint32_t Remaining() const;
  void PushPosition();
  void PopPosition();
  int32_t Result() const { return m_result; }

 private:
  bool Take(void* out, uint32_t n);

  const uint8_t* m_data = nullptr;
  uint32_t m_size = 0;
  uint64_t m_position = 0;
  int32_t m_result = kPptStreamOk;
  std::vector<uint64_t> m_saved;
};
