// Typed little-endian access to one stream of a presentation file. The export builds each stream
// in memory (a growable block) and the compound file is written once at the end; the import reads
// a stream taken out of the file (read-only). Positions are 32-bit, as the format's offsets are.
//
// Each typed call overwrites the result code with its own answer (0 for success), as the
// readers' record loops expect; the failed flag keeps the first failure until cleared, so that a
// writer can tell at its end whether every write and seek was taken.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class CPptStream {
 public:
  static constexpr int32_t kOk = 0;
  // A read found fewer bytes than asked for (the end of the stream).
  static constexpr int32_t kShortRead = 1;
  // A write to a read-only stream.
  static constexpr int32_t kErrorAccessDenied = static_cast<int32_t>(0x80030005);
  // A seek before the start of the stream.
  static constexpr int32_t kErrorInvalidSeek = static_cast<int32_t>(0x80030019);
  // A write or seek past the stream's size limit.
  static constexpr int32_t kErrorMediumFull = static_cast<int32_t>(0x80030070);

  static constexpr uint32_t kInvalidPosition = 0xFFFFFFFF;
  // Seek origins.
  static constexpr int kFromStart = 0;
  static constexpr int kFromCurrent = 1;
  static constexpr int kFromEnd = 2;

  // An empty writable stream.
  CPptStream() = default;
  // A stream over the given bytes, read-only unless writable.
  explicit CPptStream(std::vector<uint8_t> bytes, bool writable = false)
      : m_bytes(std::move(bytes)), m_writable(writable) {}

  CPptStream& Read8(uint8_t& out);
  CPptStream& Read16(uint16_t& out);
  CPptStream& Read32(uint32_t& out);
  CPptStream& Write8(uint32_t value);
  CPptStream& Write16(uint32_t value);
  CPptStream& Write32(uint32_t value);

  // Reads up to n bytes (count, when given, receives how many); kShortRead when fewer.
  int32_t ReadBytes(void* buffer, uint32_t n, uint32_t* count = nullptr);
  // Writes n bytes at the position; a position past the end fills the gap with zeros.
  int32_t WriteBytes(const void* buffer, uint32_t n);
  // Origin kFromStart, kFromCurrent or kFromEnd; an absolute seek to kInvalidPosition goes to the
  // end. A position past the end is allowed; the stream grows only when written there.
  int32_t Seek(uint32_t position, int origin = kFromStart);
  // Relative seek by a signed amount.
  int32_t Skip(int32_t delta);
  uint32_t Tell() const { return m_position; }
  uint32_t GetSize() const { return static_cast<uint32_t>(m_bytes.size()); }

  // Saves the position; PopPosition seeks back to the last saved one. Neither changes the result
  // code. PopPosition with nothing saved does nothing and answers false.
  void PushPosition() { m_saved.push_back(m_position); }
  bool PopPosition();

  // Moves everything from the position on n bytes further and zeroes the n bytes between; the
  // position stays. Fails on a read-only stream or past the size limit.
  int32_t InsertZeros(uint32_t n);

  int32_t Result() const { return m_result; }
  bool Failed() const { return m_failed; }
  void ClearFailure() {
    m_failed = false;
    m_result = kOk;
  }
  bool Writable() const { return m_writable; }
  // The largest size the stream may reach; writes and seeks beyond it fail.
  void SetSizeLimit(uint32_t limit) { m_limit = limit; }

  const std::vector<uint8_t>& Bytes() const { return m_bytes; }
  std::vector<uint8_t> TakeBytes() { return std::move(m_bytes); }

 private:
  int32_t Answer(int32_t result) {
    m_result = result;
    if (result < 0) m_failed = true;
    return result;
  }
  template <typename T>
  CPptStream& ReadLittleEndian(T& out);
  CPptStream& WriteLittleEndian(uint32_t value, uint32_t n);

  std::vector<uint8_t> m_bytes;
  uint32_t m_position = 0;
  uint32_t m_limit = 0xFFFFFFFE;
  bool m_writable = true;
  int32_t m_result = kOk;
  bool m_failed = false;
  std::vector<uint32_t> m_saved;
};
