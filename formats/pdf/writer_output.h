// What the vector writers print through: C-locale numbers and texts put on a byte stream, with
// every write checked. The file stream is the caller's; while a stream object's data is gathered,
// printing goes to a growing memory stream instead.
//
// A failed write, a memory stream that could not be had or a caller's Fail make the output failed
// for good: nothing more is written, and the writer's caller reports the file as not written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct KVByteStream;

class WriterOutput {
 public:
  explicit WriterOutput(KVByteStream* file);  // null: not open
  ~WriterOutput();
  WriterOutput(const WriterOutput&) = delete;
  WriterOutput& operator=(const WriterOutput&) = delete;

  bool IsOpen() const { return m_file != nullptr; }
  bool Failed() const { return m_failed; }
  void Fail() { m_failed = true; }
  // Position in the current stream; -1 when there is none.
  int64_t Tell() const;

  WriterOutput& Put(std::string_view text);
  WriterOutput& PutUnsigned(uint64_t value);  // %lu
  WriterOutput& PutSigned(int64_t value);     // %ld
  WriterOutput& PutFloat(double value);       // %.3f
  WriterOutput& PutDouble(double value);      // %.4f, path coordinates
  WriterOutput& PutReference(uint32_t number, uint32_t generation = 0);  // "n g"
  WriterOutput& PutHex(std::u16string_view text);  // %04X a code unit
  WriterOutput& PutBytes(const void* bytes, size_t size);
  // The body of a literal string: backslash and parentheses escaped, every byte outside 0x20 to
  // 0x7E as a backslash and three octal digits, no line breaks.
  WriterOutput& PutLiteral(std::string_view bytes);
  WriterOutput& EndLine() { return Put("\r\n"); }

  // From here to TakeGathered printing goes to memory.
  bool BeginGathering();
  bool Gathering() const { return m_memory != nullptr; }
  // Hands over the gathered bytes (freed by the caller with std::free) and prints to the file
  // again. Null (size 0) when nothing was gathered or the output failed.
  uint8_t* TakeGathered(size_t& size);

 private:
  KVByteStream* Current() const { return m_memory != nullptr ? m_memory : m_file; }
  WriterOutput& PutFixed(double value, int decimals);

  KVByteStream* m_file = nullptr;
  KVByteStream* m_memory = nullptr;
  bool m_failed = false;
};
