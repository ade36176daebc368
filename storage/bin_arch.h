// The tagged-section archive through which every model object stores and loads itself in the
// native binary format, and through which object sets are copied in memory.
//
// One archive serves one direction: load (mode 1) or store (mode 0). Data is cut into nested
// sections, each starting with a header:
//
//   offset 0  uint8  tag (0..255)
//   offset 1  int32  end: absolute stream position just past the section's last byte
//   offset 5  int32  first child  } tags below 100 only: links of the tree of sections with tags
//   offset 9  int32  next sibling } below 100 (-1 none); sections of tag 100+ are transparent
//
// so a header is 13 bytes for tags 0..99 and 5 bytes for tags 100..255. Positions count from the
// first byte of the stream. A reader that meets another tag than the one it asks for sees the
// section as absent (nothing consumed); a reader that stops early has the rest skipped at
// EndSection, so newer writers can add fields anywhere.
//
// Values are little-endian, written with exactly their width: 1 (bytes, bools), 2, 4 (integers,
// floats) or 8 (doubles). Strings (WriteString/ReadString) depend on the version: above 37 an
// int32 byte length then UTF-16LE; 37 and below an int32 byte length then ANSI code-page bytes.
// Wide strings are an int32 character count then UTF-16LE whatever the version.
//
// Load errors: every read first checks that its bytes lie inside the innermost open section
// (CheckRead); a read that would cross it sets error flag bit 0 and throws KVArchiveException
// with code 0 (kArchiveErrorReadPastEnd). Counts and lengths read from the data (strings, blocks,
// section ends) are also checked against what the data can still hold before anything is
// allocated, at top level too. Loaders catch the exception and report "Error reading file: %s".
// At top level, outside any section, plain values read past the end of the data stay unchanged
// and BeginSection reports the section absent.
//
// Store errors do not throw: they stay in the stream's error state, and Close gives false, so a
// save that could not be written completely is never taken for a good one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "storage/byte_stream.h"

class CKVArchiveContext;

inline constexpr int32_t kArchiveStore = 0;
inline constexpr int32_t kArchiveLoad = 1;
inline constexpr int32_t kArchiveCurrentVersion = 1006;
inline constexpr int32_t kArchiveLastAnsiStringVersion = 37;  // strings at or below are 8-bit text
// Sections open at once that a load accepts; real files nest a few dozen deep.
inline constexpr size_t kMaxSectionDepth = 1024;

// Codes of KVArchiveException. The archive raises only the first; the document body raises the
// others (security data not written, login to a protected document refused).
inline constexpr int32_t kArchiveErrorReadPastEnd = 0;
inline constexpr int32_t kArchiveErrorSecurityNotWritten = 1;
inline constexpr int32_t kArchiveErrorLoginRefused = 2;
// A reader met a row or entry kind it has no class for.
inline constexpr int32_t kArchiveErrorBadRowKind = 4;
// A writer met kArchiveFlagNestedTooDeep.
inline constexpr int32_t kArchiveErrorNestedTooDeep = 5;

// Bits of the archive's error flags; any nonzero value fails a document load.
inline constexpr int32_t kArchiveFlagReadPastEnd = 0x1;
inline constexpr int32_t kArchiveFlagBadBodyMarker = 0x2;  // marker byte after the preview not 0
// An object whose storage is not written yet was asked to save or load itself; a store with it
// set closes as failed.
inline constexpr int32_t kArchiveFlagObjectNotStorable = 0x4;
// A store opened sections deeper than a load accepts (kMaxSectionDepth); it closes as failed, so
// that no file is written that no reader could open.
inline constexpr int32_t kArchiveFlagNestedTooDeep = 0x8;

class KVArchiveException : public std::exception {
 public:
  // `position`: the byte of the data where the read failed, -1 for a failure without a place.
  explicit KVArchiveException(int32_t code, int64_t position = -1);
  int32_t code() const { return m_code; }
  int64_t position() const { return m_position; }
  // The cause as the user reads it after the file message, with the byte when it has one.
  const char* what() const noexcept override { return m_text; }

 private:
  int32_t m_code;
  int64_t m_position;
  char m_text[96];  // built when raised, so what() neither allocates nor fails
};

struct KVArchiveSection {
  int32_t start = 0;  // position of the tag byte
  int32_t end = 0;
  int32_t first_child = -1;
  int32_t next_sibling = -1;
  uint8_t tag = 0;
  bool closed = false;

  void Init(uint8_t sectionTag, int32_t startPosition);
  bool IsLinked() const { return tag < 100; }
  int32_t HeaderSize() const { return IsLinked() ? 13 : 5; }
};

// Work record of FindSectionInTree: the wanted tag and the headers read so far.
struct KVSectionSearch {
  uint8_t tag = 0;
  std::vector<KVArchiveSection> headers;
};

class CKVBinArch {
 public:
  CKVBinArch() = default;
  ~CKVBinArch();
  CKVBinArch(const CKVBinArch&) = delete;
  CKVBinArch& operator=(const CKVBinArch&) = delete;

  // Opens the archive on a file ("rb" to load, "wb" to store) or on memory (block and size as
  // for ByteStreamOpenMemory; a null block and size 0 store into a new growing block). Any open
  // stream is closed first. Give whether the stream is open; callers report "Can't open file: %s".
  bool ConstructOnFile(std::u16string_view path, int32_t mode, CKVArchiveContext* context);
  // Stores through a descriptor the caller opened for writing; the archive owns it from now on
  // (closing it with Close) and takes name as its file name. The bytes gather in memory and reach
  // the descriptor in one write at Close: every section header is patched after its content, and
  // each patch behind a file stream's buffer would cost a seek and a write of its own.
  bool ConstructOnDescriptor(int fd, std::u16string_view name, CKVArchiveContext* context);
  bool ConstructOnMemory(const void* block, int64_t size, int32_t mode, CKVArchiveContext* context);

  // Finishes the last pending section header (store), closes the stream and empties the file
  // name. false when the stream had failed or its final flush or close failed (for a descriptor
  // store, the write of the gathered bytes; errno then says why), or when an object could not
  // store itself.
  bool Close();

  // Memory archives: finishes the last pending header, flushes, and gives the block and its data
  // length. The block stays owned by the stream: copy it before the archive closes.
  bool GetMemoryBuffer(const uint8_t** block, int64_t* size);

  bool IsOpen() const { return m_stream != nullptr; }
  bool IsLoading() const { return m_mode == kArchiveLoad; }
  bool IsStoring() const { return m_mode == kArchiveStore; }
  int32_t GetMode() const { return m_mode; }
  KVByteStream* GetStream() const { return m_stream; }
  const std::u16string& GetFileName() const { return m_fileName; }
  // Where the file read lies, found from its open descriptor (links resolved) rather than by
  // looking the name up again, so that a name switched to another file after the open cannot
  // change it. Empty for memory archives and stores.
  const std::u16string& GetOpenedFilePath() const { return m_openedFilePath; }
  bool IsFileArchive() const { return m_isFile; }
  // When set (the default), the document reader gives the document the archive's file name.
  bool GetAdoptFileName() const { return m_adoptFileName; }
  void SetAdoptFileName(bool adopt) { m_adoptFileName = adopt; }
  CKVArchiveContext* GetContext() const { return m_context; }
  // The context as one of the interfaces the layers above give it (null when it has not that
  // one), cast once per archive: writers ask for it per cell and per colour, and a cast across
  // the context's many bases costs more than storing the cell.
  template <class Interface>
  Interface* GetContextAs() const {
    const void* key = &kContextCastKey<Interface>;
    for (const ContextCast& known : m_contextCasts) {
      if (known.key == key) return static_cast<Interface*>(known.cast);
    }
    Interface* cast = dynamic_cast<Interface*>(m_context);
    for (ContextCast& free : m_contextCasts) {
      if (free.key == nullptr) {
        free = {key, cast};
        break;
      }
    }
    return cast;
  }

  // A store into memory (or gathered for a descriptor) that expects about `bytes` bytes takes
  // its block at that size at once; a wrong guess costs only memory or the usual growth.
  void ReserveForStore(int64_t bytes);

  // Format version of the data: 1006 when created, then the file header's.
  int32_t GetVersion() const { return m_version; }
  void SetVersion(int32_t version) { m_version = version; }
  int32_t GetSubVersion() const { return m_subVersion; }
  void SetSubVersion(int32_t subVersion) { m_subVersion = subVersion; }
  int32_t GetErrorFlags() const { return m_errorFlags; }
  void SetErrorFlag(int32_t bits) { m_errorFlags |= bits; }

  int64_t Tell() const { return ByteStreamTell(m_stream); }
  bool Seek(int64_t position);

  // Sections. On load BeginSection gives false, consuming nothing, when another tag stands there.
  bool BeginSection(uint8_t tag);
  void EndSection();
  void SkipToSectionEnd();
  // On load: the bytes EndSection has passed over unread. A file of this program's version or an
  // older one is read whole, so any is damage there; a newer writer's fields are skipped so.
  int64_t GetSkippedBytes() const { return m_skippedBytes; }
  void FlushLastSection();
  // Depth-first search of the link tree from the header at the current position; the start of
  // the first section with the wanted tag, or -1. The stream is left just after that header.
  int32_t FindSectionInTree(KVSectionSearch& search);

  // Raises the read error when n bytes from here would cross the innermost open section's end
  // (load only; nothing is checked outside sections).
  void CheckRead(int64_t n) {
    if (m_readLimit != kNoLimit && (n < 0 || Tell() > m_readLimit - n)) RaiseReadError();
  }
  // On load inside a section: whether its content ends here (an older writer left it short).
  bool IsAtSectionEnd() const { return m_readLimit != kNoLimit && Tell() >= m_readLimit; }
  // CheckRead, and at top level also the end of the data: for counts read from the data, before
  // anything is allocated for them.
  void CheckAvailable(int64_t n);
  [[noreturn]] void RaiseReadError();
  // Bytes a load can still read: to the innermost open section's end, at top level to the end of
  // the data.
  int64_t RemainingToRead() const;

  // Raw bytes. ReadBytes is guarded and gives the count read (short only outside sections).
  void WriteBytes(const void* data, int64_t n);
  int64_t ReadBytes(void* data, int64_t n);

  void WriteByte(uint8_t value) { ByteStreamPutByte(m_stream, value); }
  // The next byte, or -1 when the data ended or the stream failed.
  int32_t ReadByte() {
    CheckRead(1);
    return ByteStreamGetByte(m_stream);
  }

  // Fixed-width values. A read outside sections past the end of the data leaves the target as it
  // was.
  void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
  void ReadBool(bool& value);
  void WriteInt8(int8_t value) { WriteValue(value); }
  void ReadInt8(int8_t& value) { ReadValue(value); }
  void WriteUInt8(uint8_t value) { WriteValue(value); }
  void ReadUInt8(uint8_t& value) { ReadValue(value); }
  void WriteInt16(int16_t value) { WriteValue(value); }
  void ReadInt16(int16_t& value) { ReadValue(value); }
  void WriteUInt16(uint16_t value) { WriteValue(value); }
  void ReadUInt16(uint16_t& value) { ReadValue(value); }
  void WriteInt32(int32_t value) { WriteValue(value); }
  void ReadInt32(int32_t& value) { ReadValue(value); }
  void WriteUInt32(uint32_t value) { WriteValue(value); }
  void ReadUInt32(uint32_t& value) { ReadValue(value); }
  void WriteFloat(float value) { WriteValue(value); }
  void ReadFloat(float& value) { ReadValue(value); }
  void WriteDouble(double value) { WriteValue(value); }
  void ReadDouble(double& value) { ReadValue(value); }

  void WriteString(std::u16string_view text);
  void ReadString(std::u16string& text);
  void WriteWideString(std::u16string_view text);
  void ReadWideString(std::u16string& text);
  void WriteWideChars(const char16_t* chars, int64_t count);
  void ReadWideChars(char16_t* chars, int64_t count);
  void WriteInt32Array(const int32_t* values, int64_t count);
  void ReadInt32Array(int32_t* values, int64_t count);
  // Global memory blocks: int32 size then the bytes. A stored size below 1 reads as no block.
  void WriteGlobalBlock(const std::vector<uint8_t>* block);
  void ReadGlobalBlock(std::vector<uint8_t>& block);
  // n bytes stored from the last destination byte to the first (4-byte codes of the other order).
  void ReadBytesReversed(void* data, int64_t n);

 private:
  static constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();
  // One address per interface type, the key of its cast.
  template <class Interface>
  static constexpr char kContextCastKey = 0;
  struct ContextCast {
    const void* key = nullptr;
    void* cast = nullptr;
  };

  template <typename T>
  void WriteValue(T value) {
    ByteStreamWriteValue(m_stream, value);
  }
  template <typename T>
  void ReadValue(T& value) {
    CheckRead(sizeof(T));
    ByteStreamReadValue(m_stream, value);
  }

  void Reset();
  void UpdateReadLimit();
  bool ReadHeader(KVArchiveSection& section);  // false when no tag byte could be read
  void WriteHeaderAt(const KVArchiveSection& section);
  void RewriteSectionHeader(const KVArchiveSection& section) { WriteHeaderAt(section); }
  int FindLastLinkedSection() const;  // index in m_sections, or -1
  bool WriteGatheredToDescriptor();
  int32_t StorePosition();            // Tell as a stored position; fails the stream past 2 GiB

  int32_t m_mode = kArchiveLoad;
  KVByteStream* m_stream = nullptr;
  int m_descriptor = -1;  // a descriptor store's target, written at Close
  std::u16string m_fileName;
  std::u16string m_openedFilePath;
  bool m_isFile = false;
  bool m_adoptFileName = true;
  int32_t m_version = kArchiveCurrentVersion;
  int32_t m_subVersion = 0;
  int32_t m_errorFlags = 0;
  CKVArchiveContext* m_context = nullptr;
  mutable std::array<ContextCast, 4> m_contextCasts{};  // forgotten whenever the context is set
  int64_t m_skippedBytes = 0;
  std::vector<KVArchiveSection> m_sections;  // open sections, innermost last (store: plus pending)
  size_t m_openStoredSections = 0;          // sections a store has begun and not yet ended
  int64_t m_readLimit = kNoLimit;           // end of the innermost open section while loading
  int64_t m_dataSize = kNoLimit;            // length of the data while loading
};
