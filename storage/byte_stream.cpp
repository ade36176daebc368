/*
 * Buffers reads and writes in front of a memory block or a file descriptor, each reached through a
 * table of four backend functions. The inline calls use only the buffer; when it runs out,
 * ByteStreamFillBuffer or ByteStreamFlushBuffer takes over, and SettleBuffer brings backend and
 * buffer into step before the direction changes. What they share is buffer_origin, the backend
 * position of the buffer's first byte, and the reading and writing flags, which say what the
 * distance from buffer to current means. A growing memory stream can skip the copy:
 * OpenBlockWindow points the buffer into the block, and that window has to be closed before the
 * block moves.
 */
#include "storage/byte_stream.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// ---- memory backend ----

struct MemoryRecord {
  uint8_t* block = nullptr;  // first member: ByteStreamGetHandle gives it
  int64_t capacity = 0;
  int64_t length = 0;  // end of the valid data
  // May lie past length after a seek. MemoryRead then reports the end, and MemoryWrite zero-fills
  // up to it first.
  int64_t position = 0;
  bool growable = false;
  // False for a caller's block and after ByteStreamDetachMemory; it decides whether MemoryClose
  // frees the block.
  bool owns_block = false;
  // The stream's own buffer while its writes go straight into the block (see OpenBlockWindow).
  uint8_t* stream_buffer = nullptr;
};

// Buffer flag of a growing memory stream whose write buffer is the block itself from the
// backend's position on: the bytes land where they belong, with no copy from the stream's buffer.
// The buffer flags of the header leave this bit free.
constexpr int32_t kStreamBufferInBlock = 0x40;

// 2 MiB serves as the alignment, so that huge pages can begin right at the block's start; blocks
// of 4 MiB and more take that route.
constexpr int64_t kHugePage = int64_t{2} << 20;
constexpr int64_t kHugeBlock = int64_t{4} << 20;

// Moves the data into a block of exactly `capacity` bytes.
bool ResizeMemory(MemoryRecord* m, int64_t capacity) {
  uint8_t* grown = nullptr;
  if (capacity >= kHugeBlock) {
    // Large blocks on huge pages: faulting in fresh 4 KiB pages costs more than the copying.
    void* aligned = nullptr;
    if (posix_memalign(&aligned, kHugePage, static_cast<size_t>(capacity)) != 0) return false;
    // Only advice to the kernel: the result is ignored because the block works just as well on
    // ordinary pages.
    madvise(aligned, static_cast<size_t>(capacity), MADV_HUGEPAGE);
    grown = static_cast<uint8_t*>(aligned);
    // Only the valid data is copied, so capacity must never be below length; what follows it stays
    // uninitialized until written.
    if (m->length > 0) std::memcpy(grown, m->block, static_cast<size_t>(m->length));
    if (m->owns_block) std::free(m->block);
  } else if (m->owns_block) {
    // The result goes into a local first: a failed realloc leaves the old block alive, and
    // m->block must still point to it.
    grown = static_cast<uint8_t*>(std::realloc(m->block, static_cast<size_t>(capacity)));
  } else {
    grown = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(capacity)));
    if (grown != nullptr && m->length > 0) std::memcpy(grown, m->block, static_cast<size_t>(m->length));
  }
  // Nothing in the record has changed up to here, so a failed resize leaves the stream usable at
  // its old capacity.
  if (grown == nullptr) return false;
  m->block = grown;
  m->capacity = capacity;
  m->owns_block = true;
  return true;
}

// Doubles until `needed` fits, which keeps the number of moves small over many writes: from 1024,
// a need of 5000 gives 2048, 4096, then 8192.
bool GrowMemory(MemoryRecord* m, int64_t needed) {
  int64_t capacity = m->capacity > 0 ? m->capacity : 1024;
  while (capacity < needed) {
    // Tested before doubling, since signed overflow would be undefined.
    if (capacity > std::numeric_limits<int64_t>::max() / 2) return false;
    capacity *= 2;
  }
  return ResizeMemory(m, capacity);
}

int64_t MemoryRead(void* record, void* buffer, int64_t n) {
  auto* m = static_cast<MemoryRecord*>(record);
  // A result of 0 is what ByteStreamFillBuffer turns into the end bit.
  if (n <= 0 || m->position >= m->length) return 0;
  int64_t count = std::min(n, m->length - m->position);
  std::memcpy(buffer, m->block + m->position, static_cast<size_t>(count));
  m->position += count;
  return count;
}

int64_t MemoryWrite(void* record, const void* buffer, int64_t n) {
  auto* m = static_cast<MemoryRecord*>(record);
  if (n <= 0) return 0;
  // Guards the sum position + n used in the next test; a seek may have put the position anywhere
  // up to the int64 maximum.
  if (m->position > std::numeric_limits<int64_t>::max() - n) return -1;
  if (m->position + n > m->capacity && m->growable && !GrowMemory(m, m->position + n)) return -1;
  if (m->position > m->length) {
    // A write past the data end fills the gap with zeros, as a file does.
    int64_t gapEnd = std::min(m->position, m->capacity);
    if (gapEnd > m->length) {
      std::memset(m->block + m->length, 0, static_cast<size_t>(gapEnd - m->length));
      m->length = gapEnd;
    }
    // Only a block that cannot grow gets here. With capacity 100, length 40 and position 120,
    // bytes 40 to 99 become zero, length becomes 100 and nothing of the buffer is written.
    if (m->length < m->position) return 0;
  }
  // A fixed block takes what fits and gives a short count, which SettleBuffer treats as an error.
  int64_t count = std::min(n, m->capacity - m->position);
  if (count <= 0) return 0;
  std::memcpy(m->block + m->position, buffer, static_cast<size_t>(count));
  m->position += count;
  // Overwriting inside the data must not shorten it, so length only moves up.
  if (m->position > m->length) m->length = m->position;
  return count;
}

int64_t MemorySeek(void* record, int64_t offset, int origin) {
  auto* m = static_cast<MemoryRecord*>(record);
  int64_t base = origin == kStreamSeekSet ? 0 : origin == kStreamSeekCurrent ? m->position : m->length;
  // Only a positive offset can overflow, because base is never negative.
  if ((offset > 0 && base > std::numeric_limits<int64_t>::max() - offset)) return -1;
  int64_t target = base + offset;
  if (target < 0) return -1;
  // No upper limit is applied: a target past the data is allowed, and the gap is filled only if a
  // write follows.
  m->position = target;
  return target;
}

int MemoryClose(void* record) {
  auto* m = static_cast<MemoryRecord*>(record);
  if (m->owns_block) std::free(m->block);
  delete m;
  return 0;
}

const KVByteStreamBackend kMemoryBackend = {MemoryRead, MemoryWrite, MemorySeek, MemoryClose, true};

// ---- file backend ----

struct FileRecord {
  int descriptor = -1;
};

int64_t FileRead(void* record, void* buffer, int64_t n) {
  int fd = static_cast<FileRecord*>(record)->descriptor;
  for (;;) {
    ssize_t r = ::read(fd, buffer, static_cast<size_t>(n));
    // A call interrupted by a signal is repeated. A count below n is passed on as it is, since the
    // buffer can be filled partly.
    if (r >= 0 || errno != EINTR) return r;
  }
}

// Repeats partial writes until all n bytes are out. If 4096 of 8192 bytes went out before an
// error, it gives 4096, and the caller sees the failure by comparing counts.
int64_t FileWrite(void* record, const void* buffer, int64_t n) {
  int fd = static_cast<FileRecord*>(record)->descriptor;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  int64_t done = 0;
  while (done < n) {
    ssize_t w = ::write(fd, bytes + done, static_cast<size_t>(n - done));
    if (w < 0 && errno == EINTR) continue;
    // A result of 0 also stops the loop, which could otherwise spin without progress.
    if (w <= 0) return done > 0 ? done : -1;
    done += w;
  }
  return done;
}

int64_t FileSeek(void* record, int64_t offset, int origin) {
  int whence = origin == kStreamSeekSet ? SEEK_SET : origin == kStreamSeekCurrent ? SEEK_CUR : SEEK_END;
  off_t r = ::lseek(static_cast<FileRecord*>(record)->descriptor, static_cast<off_t>(offset), whence);
  return r < 0 ? -1 : static_cast<int64_t>(r);
}

int FileClose(void* record) {
  auto* f = static_cast<FileRecord*>(record);
  // Called once, without a retry on EINTR: Linux has released the descriptor by then, and its
  // number may already belong to another file.
  int r = ::close(f->descriptor);
  delete f;
  return r < 0 ? -1 : 0;
}

const KVByteStreamBackend kFileBackend = {FileRead, FileWrite, FileSeek, FileClose, false};

// ---- stream ----

KVByteStream* NewStream(int32_t openFlags, const KVByteStreamBackend* backend, void* record) {
  auto* s = new (std::nothrow) KVByteStream;
  // On null the record still belongs to the caller, which has to close it.
  if (s == nullptr) return nullptr;
  s->open_flags = openFlags;
  s->backend = backend;
  s->record = record;
  s->buffer = new (std::nothrow) uint8_t[kStreamBufferSize];
  if (s->buffer != nullptr) {
    s->buffer_size = kStreamBufferSize;
    s->buffer_flags = 2 | kStreamBufferOwned;  // full buffering
  } else {
    // Without memory for a buffer the stream still works, one byte at a time. The owned flag stays
    // unset, so ByteStreamClose does not delete this member, and the size of 1 keeps
    // OpenBlockWindow away.
    s->buffer = &s->internal_byte;
    s->buffer_size = 1;
  }
  s->current = s->buffer;
  return s;
}

// While reading, the distance from buffer to current counts consumed bytes, not pending ones,
// hence the test of the flag.
int32_t PendingBytes(const KVByteStream* s) {
  return (s->buffer_flags & kStreamBufferWriting) ? static_cast<int32_t>(s->current - s->buffer) : 0;
}

// Leaves the buffer idle with the backend at the logical position. Pending bytes are written;
// read-ahead is given back by seeking the backend. false when either fails.
bool SettleBuffer(KVByteStream* s) {
  if (s->buffer_flags & kStreamBufferInBlock) {
    // The pending bytes are in the block already: the backend only moves past them.
    auto* m = static_cast<MemoryRecord*>(s->record);
    // Taken before the next line swaps the buffer, because the count is the distance from buffer
    // to current.
    const int32_t pending = PendingBytes(s);
    s->buffer = m->stream_buffer;
    m->stream_buffer = nullptr;
    s->buffer_flags &= ~kStreamBufferInBlock;
    if (s->state == 0) {
      // With position 3000, length 3200 and 500 pending bytes, position and length both become
      // 3500; a length of 4000 would stay, as the bytes only overwrote old data.
      m->position += pending;
      m->length = std::max(m->length, m->position);
      s->buffer_origin += pending;
    } else if (pending > 0) {
      // After an error the bytes in the window are not counted into position or length, but the
      // window is closed all the same.
      ByteStreamSetError(s);
      s->buffer_flags &= ~(kStreamBufferReading | kStreamBufferWriting);
      s->current = s->buffer;
      s->read_left = 0;
      s->write_left = 0;
      s->buffer_filled = 0;
      return false;
    }
  } else if (s->buffer_flags & kStreamBufferWriting) {
    int32_t pending = PendingBytes(s);
    if (pending > 0) {
      // A short write counts as a failure too, because the backend would no longer stand where
      // buffer_origin says.
      if (s->state != 0 || s->backend->write(s->record, s->buffer, pending) != pending) {
        ByteStreamSetError(s);
        return false;
      }
      s->buffer_origin += pending;
      // With O_APPEND the kernel puts the bytes at the file's end, wherever the position was, so
      // the origin is asked for instead of computed.
      if (s->open_flags & kStreamModeAppend) {
        int64_t at = s->backend->seek(s->record, 0, kStreamSeekCurrent);
        if (at >= 0) s->buffer_origin = at;
      }
    }
  } else if (s->buffer_flags & kStreamBufferReading) {
    int64_t logical = ByteStreamTell(s);
    // The backend stands behind the whole read-ahead. With origin 0, 8192 bytes filled and 100
    // consumed, it goes back from 8192 to 100; a fully consumed buffer needs no seek.
    if (s->buffer_origin + s->buffer_filled != logical) {
      if (s->backend->seek(s->record, logical, kStreamSeekSet) != logical) {
        ByteStreamSetError(s);
        return false;
      }
    }
    s->buffer_origin = logical;
  }
  s->buffer_flags &= ~(kStreamBufferReading | kStreamBufferWriting);
  s->current = s->buffer;
  s->read_left = 0;
  s->write_left = 0;
  s->buffer_filled = 0;
  return true;
}

// Makes the block the write buffer of an idle growing memory stream, from the backend's position
// on, with room for at least one buffer's worth. false leaves the stream as it was, to write
// through its own buffer (a position past the data's end, whose gap MemoryWrite fills, or a block
// that could not grow).
bool OpenBlockWindow(KVByteStream* s) {
  if (!s->backend->is_memory || s->buffer_size != kStreamBufferSize) return false;
  auto* m = static_cast<MemoryRecord*>(s->record);
  // Window and backend must start at the same byte, since SettleBuffer later just adds the pending
  // count to both positions.
  if (!m->growable || m->position > m->length || m->position != s->buffer_origin) return false;
  // A new stream of 1024 bytes therefore grows to 8192 at its first write. Growing comes before
  // any pointer into the block is taken, because it may move the block.
  if (m->capacity - m->position < kStreamBufferSize && !GrowMemory(m, m->position + kStreamBufferSize)) {
    return false;
  }
  // Kept in the record so that SettleBuffer can put the stream's own buffer back.
  m->stream_buffer = s->buffer;
  s->buffer = m->block + m->position;
  s->current = s->buffer;
  // Spans all the free room, not just 8192 bytes, but write_left has 32 bits; in a larger block
  // the rest is reached through later windows.
  s->write_left = static_cast<int32_t>(
      std::min<int64_t>(m->capacity - m->position, std::numeric_limits<int32_t>::max()));
  s->buffer_flags |= kStreamBufferInBlock | kStreamBufferWriting;
  return true;
}

}  // namespace

// Adds up the bits of each letter in any order: "r+b" gives 0x01 | 0x03 | 0x08 = 0x0B, "wb" gives
// 0x02 | 0x10 | 0x08 = 0x1A. Other characters are skipped, and null gives 0.
int32_t ByteStreamParseMode(const char* modeText) {
  int32_t flags = 0;
  for (const char* c = modeText; c != nullptr && *c != '\0'; ++c) {
    switch (*c) {
      case 'r': flags |= kStreamModeRead; break;
      case 'w': flags |= kStreamModeWrite | kStreamModeCreate; break;
      case 'a': flags |= kStreamModeAppend; break;
      case 'b': flags |= kStreamModeBinary; break;
      case '+': flags |= kStreamModeRead | kStreamModeWrite; break;
      default: break;
    }
  }
  return flags;
}

KVByteStream* ByteStreamOpenFile(const char* path, const char* modeText) {
  if (path == nullptr) return nullptr;
  int32_t mode = ByteStreamParseMode(modeText);
  // The letter 'a' sets only the append bit, so it has to be counted as writing here.
  bool writes = (mode & (kStreamModeWrite | kStreamModeAppend)) != 0;
  int flags = O_CLOEXEC;
  if ((mode & kStreamModeRead) && writes) flags |= O_RDWR;
  else if (writes) flags |= O_WRONLY;
  else flags |= O_RDONLY;
  if (mode & kStreamModeAppend) flags |= O_APPEND | O_CREAT;
  // Only 'w' sets this bit, so "r+" neither creates nor empties a file.
  if (mode & kStreamModeCreate) flags |= O_CREAT | O_TRUNC;
  int fd;
  do {
    fd = ::open(path, flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  return ByteStreamAdoptDescriptor(fd, modeText);
}

KVByteStream* ByteStreamAdoptDescriptor(int fd, const char* modeText) {
  if (fd < 0) return nullptr;
  int32_t mode = ByteStreamParseMode(modeText);
  auto* record = new (std::nothrow) FileRecord{fd};
  KVByteStream* s = record != nullptr ? NewStream(mode, &kFileBackend, record) : nullptr;
  if (s == nullptr) {
    // FileClose closes the descriptor and frees the record; without a record the descriptor is
    // closed directly. Either way the caller must not close it again.
    if (record != nullptr) FileClose(record);
    else ::close(fd);
    return nullptr;
  }
  // Lets ByteStreamTell count from the file's end at once; where the descriptor cannot seek, the
  // origin becomes 0.
  if (mode & kStreamModeAppend) s->buffer_origin = std::max<int64_t>(0, FileSeek(record, 0, kStreamSeekEnd));
  return s;
}

int ByteStreamDescriptor(const KVByteStream* stream) {
  // The backend's address tells what type the record has, so the cast below depends on this test.
  if (stream == nullptr || stream->backend != &kFileBackend) return -1;
  return static_cast<const FileRecord*>(stream->record)->descriptor;
}

KVByteStream* ByteStreamOpenMemory(void* block, int64_t size) {
  auto* m = new (std::nothrow) MemoryRecord;
  if (m == nullptr) return nullptr;
  if (size > 0) {
    m->capacity = size;
    if (block != nullptr) {
      m->block = static_cast<uint8_t*>(block);
      // A given block counts as full of data from the start, while one allocated here begins with
      // length 0 and only has capacity.
      m->length = size;
    } else {
      m->block = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
      m->owns_block = true;
    }
  } else {
    // A growing stream always starts on a block of its own: a caller's block of unknown size
    // could not be grown or even filled safely.
    m->capacity = 1024;
    m->growable = true;
    m->block = static_cast<uint8_t*>(std::malloc(1024));
    m->owns_block = true;
  }
  if (m->block == nullptr) {
    delete m;
    return nullptr;
  }
  KVByteStream* s = NewStream(kStreamModeRead | kStreamModeWrite | kStreamModeBinary, &kMemoryBackend, m);
  // Frees the block only if the stream allocated it; a caller's block is left alone.
  if (s == nullptr) MemoryClose(m);
  return s;
}

int ByteStreamClose(KVByteStream* stream) {
  if (stream == nullptr) return -1;
  int result = ByteStreamFlush(stream);
  // The flush gives 0 when nothing is pending, so an error from an earlier call has to be picked
  // up from the state.
  if (stream->state & kStreamStateError) result = -1;
  if (stream->backend->close(stream->record) < 0) result = -1;
  if (stream->buffer_flags & kStreamBufferOwned) delete[] stream->buffer;
  delete stream;
  return result;
}

void ByteStreamSetError(KVByteStream* stream) {
  stream->state |= kStreamStateError;
  // With both counts at zero the inline calls fall through to the slow functions, which test the
  // state and refuse.
  stream->read_left = 0;
  stream->write_left = 0;
}

// Gives the next byte as 0 to 255, refilling only when nothing is left. The end bit, once set,
// keeps it at -1 until a seek clears it.
int32_t ByteStreamFillBuffer(KVByteStream* s, bool consume) {
  if (s->state != 0 || !(s->open_flags & kStreamModeRead)) return -1;
  if (s->read_left <= 0) {
    if (s->buffer_flags & kStreamBufferWriting) {
      if (!SettleBuffer(s)) return -1;
    } else if (s->buffer_flags & kStreamBufferReading) {
      // The buffer was used up, so its whole length is behind the logical position: origin 0 with
      // 8192 bytes filled becomes 8192.
      s->buffer_origin += s->buffer_filled;
    }
    s->buffer_flags = (s->buffer_flags & ~kStreamBufferWriting) | kStreamBufferReading;
    s->current = s->buffer;
    s->write_left = 0;
    int64_t count = s->backend->read(s->record, s->buffer, s->buffer_size);
    if (count <= 0) {
      s->buffer_filled = 0;
      s->read_left = 0;
      s->state |= count < 0 ? kStreamStateError : kStreamStateEnd;
      return -1;
    }
    s->buffer_filled = static_cast<int32_t>(count);
    s->read_left = static_cast<int32_t>(count);
  }
  // Peeking leaves the byte in place; ByteStreamReadSlow uses this just to refill.
  if (!consume) return *s->current;
  --s->read_left;
  return *s->current++;
}

int32_t ByteStreamFlushBuffer(KVByteStream* s, int32_t byte) {
  if (s->state != 0 || !(s->open_flags & (kStreamModeWrite | kStreamModeAppend))) return -1;
  // Also covers the switch from reading: unread read-ahead is given back, so the write lands at
  // the logical position.
  if (!SettleBuffer(s)) return -1;
  if (!OpenBlockWindow(s)) {
    s->buffer_flags |= kStreamBufferWriting;
    s->write_left = s->buffer_size;
  }
  // The stream is left ready for writing even when no byte was passed; ByteStreamWriteSlow relies
  // on the fresh room.
  if (byte < 0) return 0;
  *s->current++ = static_cast<uint8_t>(byte);
  // Room for this byte is certain, as both the window and the own buffer offer at least one.
  --s->write_left;
  return byte & 0xFF;
}

int ByteStreamFlush(KVByteStream* s) {
  // A window is closed even with nothing pending, which puts the record's position and length up
  // to date.
  if (s->buffer_flags & kStreamBufferInBlock) return SettleBuffer(s) ? 0 : -1;
  // A reading stream has nothing to flush and keeps its read-ahead.
  if (!(s->buffer_flags & kStreamBufferWriting) || PendingBytes(s) == 0) return 0;
  return ByteStreamFlushBuffer(s, -1) < 0 ? -1 : 0;
}

int64_t ByteStreamReadSlow(KVByteStream* s, void* dest, int64_t n) {
  auto* out = static_cast<uint8_t*>(dest);
  int64_t done = 0;
  while (done < n) {
    if (s->read_left <= 0 && ByteStreamFillBuffer(s, false) < 0) break;
    // If the backend fills the buffer each time, 10000 bytes with 100 left are taken as 100, 8192
    // and 1708.
    int32_t chunk = static_cast<int32_t>(std::min<int64_t>(n - done, s->read_left));
    std::memcpy(out + done, s->current, static_cast<size_t>(chunk));
    s->current += chunk;
    s->read_left -= chunk;
    done += chunk;
  }
  return done;
}

int64_t ByteStreamWriteSlow(KVByteStream* s, const void* src, int64_t n) {
  const auto* in = static_cast<const uint8_t*>(src);
  int64_t done = 0;
  while (done < n) {
    // An idle or reading stream has no room to write, so its first write comes through here and
    // turns the stream to writing.
    if (s->write_left <= 0 && ByteStreamFlushBuffer(s, -1) < 0) break;
    int32_t chunk = static_cast<int32_t>(std::min<int64_t>(n - done, s->write_left));
    std::memcpy(s->current, in + done, static_cast<size_t>(chunk));
    s->current += chunk;
    s->write_left -= chunk;
    done += chunk;
  }
  return done;
}

int64_t ByteStreamSeek(KVByteStream* s, int64_t offset, int origin) {
  if (s == nullptr) return -1;
  s->state &= ~kStreamStateEnd;
  // Taken before the buffer is touched, since it depends on current and the flags.
  int64_t logical = ByteStreamTell(s);
  int64_t target = -1;
  if (origin == kStreamSeekSet) {
    target = offset;
  } else if (origin == kStreamSeekCurrent) {
    if (offset > 0 && logical > std::numeric_limits<int64_t>::max() - offset) return -1;
    target = logical + offset;
  }
  if (origin != kStreamSeekEnd && target < 0) return -1;
  // Within the read-ahead: move the pointer and keep the buffer.
  if (origin != kStreamSeekEnd && s->state == 0 && (s->buffer_flags & kStreamBufferReading) &&
      target >= s->buffer_origin && target <= s->buffer_origin + s->buffer_filled) {
    // With origin 8192 and 8192 bytes filled, target 8292 gives at = 100 and 8092 bytes left. A
    // target right behind the last byte is accepted too; the next read then refills.
    int32_t at = static_cast<int32_t>(target - s->buffer_origin);
    s->current = s->buffer + at;
    s->read_left = s->buffer_filled - at;
    return target;
  }
  const bool unsettled = PendingBytes(s) > 0 || (s->buffer_flags & kStreamBufferInBlock);
  if ((s->buffer_flags & kStreamBufferWriting) && unsettled && ByteStreamFlush(s) < 0) return -1;
  // While reading, the backend is ahead of the logical position by the unread bytes; this
  // remembers where it really stands.
  int64_t backendAt = (s->buffer_flags & kStreamBufferReading) ? s->buffer_origin + s->buffer_filled : s->buffer_origin;
  s->buffer_flags &= ~(kStreamBufferReading | kStreamBufferWriting);
  s->current = s->buffer;
  s->read_left = 0;
  s->write_left = 0;
  s->buffer_filled = 0;
  // Keeps ByteStreamTell right if the backend refuses the seek below.
  s->buffer_origin = logical;
  int64_t result = origin == kStreamSeekEnd ? s->backend->seek(s->record, offset, kStreamSeekEnd)
                                            : s->backend->seek(s->record, target, kStreamSeekSet);
  if (result < 0) {
    // The backend did not move: bring it to the logical position the buffer was dropped at.
    if (backendAt != logical && s->backend->seek(s->record, logical, kStreamSeekSet) != logical)
      ByteStreamSetError(s);
    return -1;
  }
  s->buffer_origin = result;
  return result;
}

int64_t ByteStreamGetSize(KVByteStream* s) {
  if (s == nullptr) return -1;
  int64_t position = ByteStreamTell(s);
  // Measures by seeking to the end and back, which drops any read-ahead and clears the end bit.
  int64_t size = ByteStreamSeek(s, 0, kStreamSeekEnd);
  if (size < 0) return -1;
  if (ByteStreamSeek(s, position, kStreamSeekSet) != position) return -1;
  return size;
}

int64_t ByteStreamWriteAt(KVByteStream* s, int64_t position, const void* src, int32_t n) {
  if (s->state != 0 || position < 0) return -1;
  if ((s->buffer_flags & kStreamBufferWriting) && position >= s->buffer_origin &&
      position + n <= s->buffer_origin + PendingBytes(s)) {
    // With origin 1000 and 300 pending bytes, 4 bytes at 1200 go to buffer + 200. This holds for a
    // window into the block as well.
    std::memcpy(s->buffer + (position - s->buffer_origin), src, static_cast<size_t>(n));
    return n;
  }
  if (s->backend->is_memory && !(s->buffer_flags & kStreamBufferReading)) {
    // Bytes already handed to the block are patched there, keeping the pending ones buffered.
    auto* m = static_cast<MemoryRecord*>(s->record);
    // The range must lie wholly before the buffer's first byte and inside the data; subtracting n
    // avoids an overflow of position + n.
    if (n >= 0 && position <= s->buffer_origin - n && position <= m->length - n) {
      std::memcpy(m->block + position, src, static_cast<size_t>(n));
      return n;
    }
  }
  // Other ranges, such as one that straddles the buffer's start, are written by seeking there and
  // back.
  int64_t back = ByteStreamTell(s);
  if (ByteStreamSeek(s, position, kStreamSeekSet) != position) return -1;
  int64_t written = ByteStreamWrite(s, src, n);
  if (ByteStreamSeek(s, back, kStreamSeekSet) != back || written != n) return -1;
  return n;
}

bool ByteStreamReserve(KVByteStream* s, int64_t capacity) {
  if (s == nullptr || !s->backend->is_memory) return false;
  auto* m = static_cast<MemoryRecord*>(s->record);
  if (!m->growable) return false;
  if (capacity <= m->capacity) return true;
  // The block moves: a write window into it is closed first.
  if ((s->buffer_flags & kStreamBufferInBlock) && !SettleBuffer(s)) return false;
  // Takes the exact capacity asked for; later growth doubles from that figure.
  return ResizeMemory(m, capacity);
}

void* ByteStreamGetHandle(KVByteStream* s) {
  if (s == nullptr || !s->backend->is_memory) return nullptr;
  // Valid only until the block next grows, as ResizeMemory may move it.
  return static_cast<MemoryRecord*>(s->record)->block;
}

void* ByteStreamDetachMemory(KVByteStream* s) {
  if (s == nullptr || !s->backend->is_memory) return nullptr;
  ByteStreamFlush(s);  // the caller gets every byte written so far, in the final block
  auto* m = static_cast<MemoryRecord*>(s->record);
  // With both flags cleared, MemoryClose leaves the block to the caller and later writes cannot
  // reallocate it.
  m->owns_block = false;
  m->growable = false;
  return m->block;
}
