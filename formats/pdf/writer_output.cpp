/*
 * Formats numbers, references and strings as PDF text and writes them to the current stream. The
 * Put methods end in PutBytes, where a failed write sets m_failed and turns later writes into
 * no-ops, so callers can chain calls and check for failure once. BeginGathering opens a memory
 * stream, and TakeGathered ends it and hands its bytes over.
 */
#include "formats/pdf/writer_output.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "storage/byte_stream.h"

WriterOutput::WriterOutput(KVByteStream* file) : m_file(file) {}

WriterOutput::~WriterOutput() {
  // Only the memory stream is closed; the file passed to the constructor stays open for its owner.
  if (m_memory != nullptr) ByteStreamClose(m_memory);
}

int64_t WriterOutput::Tell() const { return ByteStreamTell(Current()); }

WriterOutput& WriterOutput::PutBytes(const void* bytes, size_t size) {
  KVByteStream* stream = Current();
  if (m_failed || stream == nullptr) {
    m_failed = true;
    return *this;
  }
  if (size == 0) return *this;
  // A full count alone is not enough: an error flag on the stream also counts as a failure.
  if (ByteStreamWrite(stream, bytes, static_cast<int64_t>(size)) != static_cast<int64_t>(size) ||
      (stream->state & kStreamStateError) != 0)
    m_failed = true;
  return *this;
}

WriterOutput& WriterOutput::Put(std::string_view text) { return PutBytes(text.data(), text.size()); }

WriterOutput& WriterOutput::PutUnsigned(uint64_t value) {
  char text[24];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return PutBytes(text, static_cast<size_t>(end - text));
}

WriterOutput& WriterOutput::PutSigned(int64_t value) {
  char text[24];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return PutBytes(text, static_cast<size_t>(end - text));
}

WriterOutput& WriterOutput::PutFixed(double value, int decimals) {
  // No reader takes "nan" or "inf" for a number; what a damaged drawing gives lands at 0.
  if (!std::isfinite(value)) value = 0;
  // The largest double has 309 digits before the point, so sign, point and the usual 3 or 4
  // decimals fit well; a result that does not fit is written as 0.
  char text[400];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return PutBytes("0", 1);
  return PutBytes(text, static_cast<size_t>(result.ptr - text));
}

WriterOutput& WriterOutput::PutFloat(double value) { return PutFixed(value, 3); }

WriterOutput& WriterOutput::PutDouble(double value) { return PutFixed(value, 4); }

// Writes "12 0" without the R, which the caller adds.
WriterOutput& WriterOutput::PutReference(uint32_t number, uint32_t generation) {
  return PutUnsigned(number).Put(" ").PutUnsigned(generation);
}

WriterOutput& WriterOutput::PutHex(std::u16string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  char four[4];
  for (char16_t unit : text) {
    // Highest digit first: 0x20AC becomes "20AC".
    for (int i = 0; i < 4; ++i) four[i] = kDigits[(unit >> (12 - 4 * i)) & 0xF];
    PutBytes(four, 4);
  }
  return *this;
}

WriterOutput& WriterOutput::PutLiteral(std::string_view bytes) {
  std::string escaped;
  escaped.reserve(bytes.size());
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\' || byte == '(' || byte == ')') {
      escaped += '\\';
      escaped += c;
    } else if (byte < 0x20 || byte > 0x7E) {
      // Always three digits, so a digit that follows is not read as part of the code: 0xE9 becomes
      // \351.
      const char octal[4] = {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
                             static_cast<char>('0' + (byte & 7))};
      escaped.append(octal, 4);
    } else {
      escaped += c;
    }
  }
  return PutBytes(escaped.data(), escaped.size());
}

bool WriterOutput::BeginGathering() {
  // Gathering does not nest; a second start before TakeGathered marks the whole output as failed.
  if (m_failed || m_memory != nullptr) {
    m_failed = true;
    return false;
  }
  m_memory = ByteStreamOpenMemory(nullptr, 0);
  if (m_memory == nullptr) m_failed = true;
  return m_memory != nullptr;
}

uint8_t* WriterOutput::TakeGathered(size_t& size) {
  size = 0;
  KVByteStream* memory = m_memory;
  m_memory = nullptr;
  if (memory == nullptr) return nullptr;
  const int64_t gathered = ByteStreamGetSize(memory);
  if (gathered < 0 || (memory->state & kStreamStateError) != 0) m_failed = true;
  // Detached before the close so that the bytes outlive the stream; the caller then owns them.
  // After any failure the result is null and size stays 0.
  auto* bytes = m_failed ? nullptr : static_cast<uint8_t*>(ByteStreamDetachMemory(memory));
  ByteStreamClose(memory);
  if (bytes != nullptr) size = static_cast<size_t>(gathered);
  return bytes;
}
