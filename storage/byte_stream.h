// Buffered byte stream under every native file, every in-memory copy of objects, the PDF and EPS
// writers and the thumbnail extractor: an 8192-byte buffer in front of one of two backends, a file
// descriptor or a memory block.
//
// The stream never throws. Reads and writes return the number of bytes moved (short at the end of
// the data or after an error) and leave the state bits set; the archive (bin_arch.h) turns short
// reads inside sections into its read error.
//
// Switching between reading and writing needs no seek in between: the slow paths hand pending
// written bytes to the backend, or move the backend back over unread read-ahead, before switching.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Bits of the open flags, made from the mode text by ByteStreamParseMode.
inline constexpr int32_t kStreamModeRead = 0x01;
inline constexpr int32_t kStreamModeWrite = 0x02;
inline constexpr int32_t kStreamModeAppend = 0x04;
inline constexpr int32_t kStreamModeBinary = 0x08;
inline constexpr int32_t kStreamModeCreate = 0x10;  // create and truncate

// Bits of the buffer flags.
inline constexpr int32_t kStreamBufferOwned = 0x08;
inline constexpr int32_t kStreamBufferReading = 0x10;  // holds read-ahead bytes
inline constexpr int32_t kStreamBufferWriting = 0x20;  // holds bytes not yet given to the backend

// State bits; while any is set every read and write moves nothing.
inline constexpr int32_t kStreamStateEnd = 0x01;
inline constexpr int32_t kStreamStateError = 0x02;

inline constexpr int32_t kStreamBufferSize = 8192;

// Seek origins.
inline constexpr int kStreamSeekSet = 0;
inline constexpr int kStreamSeekCurrent = 1;
inline constexpr int kStreamSeekEnd = 2;  // offset added to the data length, as lseek does

// The four backend operations. read gives the count read (0 at the end, negative on error); write
// the count written (negative on error); seek the new position or a negative value; close 0 or
// a negative value.
struct KVByteStreamBackend {
  int64_t (*read)(void* record, void* buffer, int64_t n);
  int64_t (*write)(void* record, const void* buffer, int64_t n);
  int64_t (*seek)(void* record, int64_t offset, int origin);
  int (*close)(void* record);
  bool is_memory;
};

struct KVByteStream {
  int32_t open_flags = 0;
  int32_t buffer_flags = 0;
  int32_t state = 0;
  uint8_t* buffer = nullptr;  // start of the buffered bytes
  int32_t buffer_size = 0;
  uint8_t* current = nullptr;  // next byte to read or to fill
  // Bytes left to read (while reading) and room left to fill (while writing). At most one of the
  // two is nonzero, and both are zero whenever a state bit is set, so the inline paths need no
  // other test.
  int32_t read_left = 0;
  int32_t write_left = 0;
  // Backend position of the buffer's first byte, kept so that the logical position costs no
  // backend call (the archive asks for it before every guarded read).
  int64_t buffer_origin = 0;
  // Bytes the buffer held after the last fill; a seek inside them moves no data.
  int32_t buffer_filled = 0;
  uint8_t internal_byte = 0;  // one-byte buffer when no buffer could be allocated
  const KVByteStreamBackend* backend = nullptr;
  void* record = nullptr;
};

int32_t ByteStreamParseMode(const char* modeText);

// Opens a file by a UTF-8 path. Null when the file cannot be opened or memory runs out.
KVByteStream* ByteStreamOpenFile(const char* path, const char* modeText);
// A stream on a descriptor the caller opened; the stream owns it from now on and closes it
// (also when null is given back).
KVByteStream* ByteStreamAdoptDescriptor(int fd, const char* modeText);
// The descriptor under a file stream; -1 for a memory stream.
int ByteStreamDescriptor(const KVByteStream* stream);

// A memory stream. size > 0: the block holds size bytes and cannot grow; a given block is read
// (its size bytes are the data) and written in place. size <= 0: the block starts at 1024 bytes
// and doubles as writes need. Without a block the stream allocates one and owns it.
KVByteStream* ByteStreamOpenMemory(void* block, int64_t size);

// Flushes, closes the backend and frees the stream. Gives 0, or -1 when the final flush or the
// backend's close failed (a save that ends here is then incomplete).
int ByteStreamClose(KVByteStream* stream);

int32_t ByteStreamFillBuffer(KVByteStream* stream, bool consume);  // next byte or -1
int32_t ByteStreamFlushBuffer(KVByteStream* stream, int32_t byte);  // byte -1: flush only
int ByteStreamFlush(KVByteStream* stream);                          // 0, or -1 on failure

int64_t ByteStreamReadSlow(KVByteStream* stream, void* dest, int64_t n);
int64_t ByteStreamWriteSlow(KVByteStream* stream, const void* src, int64_t n);

// Origin 0 start, 1 logical position, 2 end of data. Clears the end bit (the error bit stays).
// Gives the new position, or -1 (a failed flush of pending bytes, or a negative result).
int64_t ByteStreamSeek(KVByteStream* stream, int64_t offset, int origin);
int64_t ByteStreamGetSize(KVByteStream* stream);  // flushes pending bytes; position unchanged

// Writes n bytes at an absolute position and comes back to the logical position. Bytes still in
// the write buffer are patched there, so closing a section costs no flush. Gives n, or -1.
int64_t ByteStreamWriteAt(KVByteStream* stream, int64_t position, const void* src, int32_t n);

// Gives a growing memory stream's block room for `capacity` bytes at once, so that a writer that
// knows about how much it will write is spared the copies of doubling up to it. false for other
// streams and when the memory could not be had (the stream is unchanged and still grows).
bool ByteStreamReserve(KVByteStream* stream, int64_t capacity);

// Marks the stream failed: every later read and write moves nothing, and closing reports it.
void ByteStreamSetError(KVByteStream* stream);

// The memory block of a memory stream (bytes written so far start there once flushed); null for a
// file stream.
void* ByteStreamGetHandle(KVByteStream* stream);

// Hands a memory stream's block to the caller (who frees it with std::free); the stream neither
// frees nor grows it any more. Null for a file stream.
void* ByteStreamDetachMemory(KVByteStream* stream);

inline int64_t ByteStreamTell(const KVByteStream* stream) {
  if (stream == nullptr) return -1;
  if (stream->buffer_flags & (kStreamBufferReading | kStreamBufferWriting))
    return stream->buffer_origin + (stream->current - stream->buffer);
  return stream->buffer_origin;
}

inline int32_t ByteStreamGetByte(KVByteStream* stream) {
  if (stream->read_left > 0) {
    --stream->read_left;
    return *stream->current++;
  }
  return ByteStreamFillBuffer(stream, true);
}

inline int32_t ByteStreamPutByte(KVByteStream* stream, uint8_t byte) {
  if (stream->write_left > 0) {
    --stream->write_left;
    *stream->current++ = byte;
    return byte;
  }
  return ByteStreamFlushBuffer(stream, byte);
}

inline int64_t ByteStreamRead(KVByteStream* stream, void* dest, int64_t n) {
  if (n <= stream->read_left && n >= 0) {
    std::memcpy(dest, stream->current, static_cast<size_t>(n));
    stream->current += n;
    stream->read_left -= static_cast<int32_t>(n);
    return n;
  }
  return ByteStreamReadSlow(stream, dest, n);
}

inline int64_t ByteStreamWrite(KVByteStream* stream, const void* src, int64_t n) {
  if (n <= stream->write_left && n >= 0) {
    std::memcpy(stream->current, src, static_cast<size_t>(n));
    stream->current += n;
    stream->write_left -= static_cast<int32_t>(n);
    return n;
  }
  return ByteStreamWriteSlow(stream, src, n);
}

// Stored values are little-endian whatever the host is.
template <typename T>
inline T ByteStreamToLittleEndian(T value) {
  static_assert(std::is_trivially_copyable_v<T>);
  if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (size_t i = 0; i < sizeof(T) / 2; ++i) {
      uint8_t b = bytes[i];
      bytes[i] = bytes[sizeof(T) - 1 - i];
      bytes[sizeof(T) - 1 - i] = b;
    }
    std::memcpy(&value, bytes, sizeof(T));
  }
  return value;
}

// Fixed-width values: T is an integer or floating type of 1, 2, 4 or 8 bytes. ReadValue leaves
// the target unchanged and gives false when fewer than sizeof(T) bytes remain.
template <typename T>
inline bool ByteStreamWriteValue(KVByteStream* stream, T value) {
  value = ByteStreamToLittleEndian(value);
  if (stream->write_left >= static_cast<int32_t>(sizeof(T))) {
    std::memcpy(stream->current, &value, sizeof(T));
    stream->current += sizeof(T);
    stream->write_left -= static_cast<int32_t>(sizeof(T));
    return true;
  }
  return ByteStreamWriteSlow(stream, &value, sizeof(T)) == sizeof(T);
}

template <typename T>
inline bool ByteStreamReadValue(KVByteStream* stream, T& value) {
  T read;
  if (stream->read_left >= static_cast<int32_t>(sizeof(T))) {
    std::memcpy(&read, stream->current, sizeof(T));
    stream->current += sizeof(T);
    stream->read_left -= static_cast<int32_t>(sizeof(T));
  } else if (ByteStreamReadSlow(stream, &read, sizeof(T)) != sizeof(T)) {
    return false;
  }
  value = ByteStreamToLittleEndian(read);
  return true;
}
