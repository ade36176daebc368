// The writer beside KVCompoundFile: a structured-storage file of version 3 (512-byte sectors)
// holding streams directly under its root, small streams in the mini stream. The whole file is
// built in memory and written once, so a failed save leaves the old file as it was.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KVCompoundFileWriter {
 public:
  // The longest stream name, in UTF-16 code units, and the largest stream of a version 3 file.
  static constexpr size_t kMaxNameLength = 31;
  static constexpr size_t kMaxStreamSize = 0x7FFFFFFF;

  // The class id of the root storage (all zero unless set).
  void SetRootClassId(const std::array<uint8_t, 16>& classId) { m_rootClassId = classId; }
  // A stream under the root, in the order added; false (nothing added) for an empty or too long
  // name, a name already used (names compare without case), or a stream too large.
  bool AddStream(std::u16string name, std::vector<uint8_t> bytes);
  size_t StreamCount() const { return m_streams.size(); }

  // The bytes of the whole file; false when the file would exceed the format's sector numbers.
  bool Build(std::vector<uint8_t>& out) const;
  // Builds the file and writes it atomically; false, with failure saying why, when it could not.
  bool WriteToFile(std::u16string_view path, std::string* failure = nullptr) const;

 private:
  struct Stream {
    std::u16string name;
    std::vector<uint8_t> bytes;
  };
  std::array<uint8_t, 16> m_rootClassId{};
  std::vector<Stream> m_streams;
};

// The 16 bytes of a class id written as {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, in the byte order
// of the file (the first three groups little-endian); all zero when the text is not one.
std::array<uint8_t, 16> CompoundClassIdFromText(std::string_view text);
