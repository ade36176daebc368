/*
 * Stores and loads data as a stream of nested tagged sections and works out how those sections
 * link into a tree. A store writes each header with provisional values and patches it once its end
 * and links are known; until then the header waits in m_sections. A load uses the same vector as a
 * plain stack whose top sets m_readLimit, the bound checked by the reads. The Construct methods
 * all begin with Reset, so one object can serve several archives in turn. Close completes the last
 * waiting header and is the one place where a failed store is reported.
 */
#include "storage/bin_arch.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <unordered_set>

#include "platform/code_pages.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "storage/atomic_save.h"

namespace {

// Shifting rather than copying memory gives the same little-endian bytes on any host: 300 becomes
// 44, 1, 0, 0.
void PutInt32(uint8_t* out, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

// A code without a case, such as kArchiveErrorBadRowKind, keeps the general text. The longest
// cause has 49 characters; with a 19-digit position it still fits m_text.
KVArchiveException::KVArchiveException(int32_t code, int64_t position) : m_code(code), m_position(position) {
  const char* cause = "damaged archive data";
  switch (code) {
    case kArchiveErrorReadPastEnd: cause = "the data is damaged or cut short"; break;
    case kArchiveErrorSecurityNotWritten: cause = "the document's security data could not be written"; break;
    case kArchiveErrorLoginRefused: cause = "the login to the protected document was refused"; break;
    case kArchiveErrorNestedTooDeep: cause = "the groups nest deeper than a file can hold"; break;
  }
  // Byte 0 is a real place, so only a negative position drops the suffix.
  if (position >= 0) {
    std::snprintf(m_text, sizeof m_text, "%s (at byte %lld)", cause, static_cast<long long>(position));
  } else {
    std::snprintf(m_text, sizeof m_text, "%s", cause);
  }
}

// With end equal to start, a header that never gets its real end is recognised on load: its end
// lies before its own content, which BeginSection rejects.
void KVArchiveSection::Init(uint8_t sectionTag, int32_t startPosition) {
  tag = sectionTag;
  start = startPosition;
  end = startPosition;
  first_child = -1;
  next_sibling = -1;
  closed = false;
}

// The result of Close is lost here, so a caller that must know whether a store succeeded has to
// call Close itself first.
CKVBinArch::~CKVBinArch() { Close(); }

// Close has to run first, because it still needs the old mode, error flags and pending sections.
// The flags are cleared only here, so they can still be read after a Close.
void CKVBinArch::Reset() {
  Close();
  m_version = kArchiveCurrentVersion;
  m_subVersion = 0;
  m_errorFlags = 0;
  m_skippedBytes = 0;
  m_adoptFileName = true;
  m_sections.clear();
  m_openStoredSections = 0;
  m_readLimit = kNoLimit;
  m_dataSize = kNoLimit;
  m_contextCasts = {};
}

bool CKVBinArch::ConstructOnFile(std::u16string_view path, int32_t mode, CKVArchiveContext* context) {
  Reset();
  // Any mode other than kArchiveLoad counts as a store.
  m_mode = mode == kArchiveLoad ? kArchiveLoad : kArchiveStore;
  m_context = context;
  m_isFile = true;
  m_fileName = path;
  std::string nativePath = kvplatform::Utf16ToUtf8String(path);
  if (IsLoading()) {
    // Only a regular file is read: opening a FIFO would wait for a writer, a device might never
    // end, a folder holds no data.
    const auto status = kvplatform::StatusOfPath(nativePath);
    if (status && !status->isRegular) return false;
  }
  m_stream = ByteStreamOpenFile(nativePath.c_str(), IsLoading() ? "rb" : "wb");
  if (m_stream != nullptr && IsLoading()) {
    int64_t size = ByteStreamGetSize(m_stream);
    // When the size can't be found, the top-level checks are switched off instead of refusing
    // every read.
    m_dataSize = size >= 0 ? size : kNoLimit;
    m_openedFilePath = kvplatform::Utf8ToUtf16String(kvplatform::PathOfDescriptor(ByteStreamDescriptor(m_stream)));
  }
  return IsOpen();
}

bool CKVBinArch::ConstructOnDescriptor(int fd, std::u16string_view name, CKVArchiveContext* context) {
  Reset();
  m_mode = kArchiveStore;
  m_context = context;
  // Although the bytes gather in memory, this counts as a file archive, so GetMemoryBuffer refuses
  // it.
  m_isFile = true;
  m_fileName = name;
  m_stream = ByteStreamOpenMemory(nullptr, 0);
  if (m_stream == nullptr) {
    // Ownership of fd has already passed to the archive, so it is closed on failure too and the
    // caller must not close it again.
    CloseDescriptor(fd);
    return false;
  }
  m_descriptor = fd;
  return true;
}

bool CKVBinArch::ConstructOnMemory(const void* block, int64_t size, int32_t mode, CKVArchiveContext* context) {
  Reset();
  m_mode = mode == kArchiveLoad ? kArchiveLoad : kArchiveStore;
  m_context = context;
  m_isFile = false;
  m_fileName.clear();
  // A loading archive never writes, so the caller's block is only read.
  m_stream = ByteStreamOpenMemory(const_cast<void*>(block), size);
  // A null block or a size below 1 loads as empty data, so the first count check for even one byte
  // raises.
  if (m_stream != nullptr && IsLoading()) m_dataSize = block != nullptr && size > 0 ? size : 0;
  return IsOpen();
}

// Closing an archive that isn't open gives true, so a failure is reported only by the call that
// actually closed the stream.
bool CKVBinArch::Close() {
  if (m_stream == nullptr) return true;
  if (IsStoring()) FlushLastSection();
  bool ok = true;
  int writeError = 0;
  if (m_descriptor >= 0) {
    ok = WriteGatheredToDescriptor();
    // errno is saved at once because closing the descriptor and the stream may overwrite it; it is
    // put back below for the caller.
    writeError = errno;
    // CloseDescriptor stands before the test of ok so that the descriptor is closed even after a
    // failed write. Its own error counts only if the write succeeded, which keeps the first cause.
    if (!CloseDescriptor(m_descriptor) && ok) {
      ok = false;
      writeError = errno;
    }
    m_descriptor = -1;
  }
  ok = ByteStreamClose(m_stream) == 0 && ok;
  if (!ok && writeError != 0) errno = writeError;
  if (IsStoring() && (m_errorFlags & (kArchiveFlagObjectNotStorable | kArchiveFlagNestedTooDeep)) != 0) ok = false;
  m_stream = nullptr;
  m_fileName.clear();
  m_openedFilePath.clear();
  m_sections.clear();
  m_openStoredSections = 0;
  m_readLimit = kNoLimit;
  return ok;
}

bool CKVBinArch::WriteGatheredToDescriptor() {
  // Starting from 0 lets Close tell a failure with a system cause from one without, such as a
  // stream already in its error state.
  errno = 0;
  if (ByteStreamFlush(m_stream) != 0 || (m_stream->state & kStreamStateError) != 0) return false;
  const int64_t length = ByteStreamGetSize(m_stream);
  const auto* data = static_cast<const uint8_t*>(ByteStreamGetHandle(m_stream));
  if (length < 0 || (length > 0 && data == nullptr)) return false;
  return WriteAllToDescriptor(m_descriptor, data, static_cast<size_t>(length));
}

// Call this when all sections are ended: the flush drops the last header from m_sections, so a
// section begun later would not be linked to it. An empty archive gives false and leaves both
// outputs untouched.
bool CKVBinArch::GetMemoryBuffer(const uint8_t** block, int64_t* size) {
  if (m_stream == nullptr || m_isFile) return false;
  if (IsStoring()) FlushLastSection();
  int64_t length = ByteStreamGetSize(m_stream);
  auto* data = static_cast<const uint8_t*>(ByteStreamGetHandle(m_stream));
  if (length <= 0 || data == nullptr) return false;
  *block = data;
  *size = length;
  return true;
}

void CKVBinArch::ReserveForStore(int64_t bytes) {
  // Positions are stored as int32: no archive grows past that.
  if (m_stream == nullptr || !IsStoring() || bytes <= 0) return;
  ByteStreamReserve(m_stream, std::min<int64_t>(bytes, std::numeric_limits<int32_t>::max()));
}

bool CKVBinArch::Seek(int64_t position) {
  return ByteStreamSeek(m_stream, position, kStreamSeekSet) == position;
}

void CKVBinArch::RaiseReadError() {
  // The flag outlives the exception, so a load stays marked as failed even if a caller catches the
  // error and goes on.
  m_errorFlags |= kArchiveFlagReadPastEnd;
  throw KVArchiveException(kArchiveErrorReadPastEnd, Tell());
}

void CKVBinArch::CheckAvailable(int64_t n) {
  CheckRead(n);
  // Subtracting n from the size avoids the overflow that Tell() + n could cause, and testing n < 0
  // first keeps the subtraction in range. With 20 bytes of data and n = 8, position 12 passes and
  // 13 raises.
  if (IsLoading() && (n < 0 || Tell() > m_dataSize - n)) RaiseReadError();
}

int64_t CKVBinArch::RemainingToRead() const {
  int64_t limit = m_readLimit != kNoLimit ? m_readLimit : m_dataSize;
  int64_t position = Tell();
  return position < 0 || limit < position ? 0 : limit - position;
}

// Must follow every push or pop on m_sections during a load, or reads would be checked against the
// wrong section.
void CKVBinArch::UpdateReadLimit() {
  m_readLimit = IsLoading() && !m_sections.empty() ? m_sections.back().end : kNoLimit;
}

int32_t CKVBinArch::StorePosition() {
  int64_t position = Tell();
  if (position < 0 || position > std::numeric_limits<int32_t>::max()) {
    // Section positions are stored as int32: a larger archive cannot be written correctly.
    ByteStreamSetError(m_stream);
    // The 0 is only a filler: the stream is now in error, so Close reports the store as failed.
    return 0;
  }
  return static_cast<int32_t>(position);
}

// ---- section headers ----

namespace {

// All 13 bytes are filled for any tag, but the returned size tells callers how many count: 5 for
// tag 120, whose link bytes are then not written.
int32_t EncodeHeader(const KVArchiveSection& section, uint8_t (&bytes)[13]) {
  bytes[0] = section.tag;
  PutInt32(bytes + 1, section.end);
  PutInt32(bytes + 5, section.first_child);
  PutInt32(bytes + 9, section.next_sibling);
  return section.HeaderSize();
}

}  // namespace

// Content is appended at the current position after a patch, so the positioned write must leave
// that position where it was.
void CKVBinArch::WriteHeaderAt(const KVArchiveSection& section) {
  uint8_t bytes[13];
  int32_t size = EncodeHeader(section, bytes);
  if (ByteStreamWriteAt(m_stream, section.start, bytes, size) != size) ByteStreamSetError(m_stream);
}

// Inside an open section with no bytes left, ReadByte raises instead of giving -1, so callers
// expecting an optional section there should ask IsAtSectionEnd first. At top level, data that
// stops after the tag leaves end equal to start, which BeginSection then rejects.
bool CKVBinArch::ReadHeader(KVArchiveSection& section) {
  int64_t start = Tell();
  section.Init(255, static_cast<int32_t>(std::min<int64_t>(start, std::numeric_limits<int32_t>::max())));
  int32_t tag = ReadByte();
  if (tag < 0) return false;
  section.tag = static_cast<uint8_t>(tag);
  ReadInt32(section.end);
  if (section.IsLinked()) {
    ReadInt32(section.first_child);
    ReadInt32(section.next_sibling);
  }
  return true;
}

// Skips sections of tag 100 and above, so a linked section inside one of them is attached to the
// nearest linked section further out.
int CKVBinArch::FindLastLinkedSection() const {
  for (int i = static_cast<int>(m_sections.size()) - 1; i >= 0; --i)
    if (m_sections[i].IsLinked()) return i;
  return -1;
}

// ---- sections ----

bool CKVBinArch::BeginSection(uint8_t tag) {
  if (m_stream == nullptr) return false;
  if (IsStoring()) {
    // What a load would refuse is not written either.
    if (++m_openStoredSections > kMaxSectionDepth) SetErrorFlag(kArchiveFlagNestedTooDeep);
    KVArchiveSection section;
    section.Init(tag, StorePosition());
    uint8_t placeholder[13];  // end and links are patched in later
    WriteBytes(placeholder, EncodeHeader(section, placeholder));
    if (section.IsLinked()) {
      // The last linked entry is either the open parent or the finished previous sibling. Example:
      // tag 10 starts at 0 and tag 20 at 13, so 10 gets first_child 13. If 20 holds 4 bytes it
      // ends at 30, and a tag 30 begun there becomes its next_sibling, 30.
      int last = FindLastLinkedSection();
      if (last >= 0 && !m_sections[last].closed) {
        m_sections[last].first_child = section.start;  // reaches the file when the parent ends
      } else if (last >= 0) {
        m_sections[last].next_sibling = section.start;
        RewriteSectionHeader(m_sections[last]);
        // Erased by index, since an open section of tag 100 or above may stand after it.
        m_sections.erase(m_sections.begin() + last);
      }
    }
    m_sections.push_back(section);
    return true;
  }

  int64_t start = Tell();
  KVArchiveSection section;
  bool readable = ReadHeader(section);
  if (!readable || section.tag != tag) {
    // Rewinding lets the caller try another tag at the same place.
    Seek(start);
    return false;
  }
  // An end before the content or beyond what holds the section can only come from damage.
  int64_t content = Tell();
  int64_t limit = m_readLimit != kNoLimit ? m_readLimit : m_dataSize;
  // An end equal to the limit is valid: the last child may finish exactly where its parent does.
  if (section.end < content || section.end > limit) RaiseReadError();
  // Readers recurse with the nesting (groups in groups): past any real file's depth it is damage.
  if (m_sections.size() >= kMaxSectionDepth) RaiseReadError();
  m_sections.push_back(section);
  UpdateReadLimit();
  return true;
}

void CKVBinArch::EndSection() {
  if (m_stream == nullptr) return;
  if (IsStoring()) {
    // Ended linked sections may lie behind the innermost open one, so the last entry isn't
    // necessarily the one to end.
    int open = static_cast<int>(m_sections.size()) - 1;
    while (open >= 0 && m_sections[open].closed) --open;
    if (open < 0) return;
    --m_openStoredSections;
    KVArchiveSection& section = m_sections[open];
    section.closed = true;
    section.end = StorePosition();
    if (!section.IsLinked()) {
      RewriteSectionHeader(section);
      // A finished linked child may follow this entry and must stay: a section begun after this
      // one can still become its sibling.
      m_sections.erase(m_sections.begin() + open);
      return;
    }
    // Its last closed child is final now: no sibling can follow it any more.
    for (size_t i = open + 1; i < m_sections.size(); ++i) RewriteSectionHeader(m_sections[i]);
    // The section itself stays, marked closed, until a sibling begins, its parent ends or
    // FlushLastSection runs.
    m_sections.resize(open + 1);
    return;
  }
  if (m_sections.empty()) return;
  // Counted before the seek. A reader that calls SkipToSectionEnd itself therefore adds nothing to
  // the count.
  if (Tell() < m_sections.back().end) m_skippedBytes += m_sections.back().end - Tell();
  SkipToSectionEnd();
  m_sections.pop_back();
  UpdateReadLimit();
}

void CKVBinArch::SkipToSectionEnd() {
  if (m_stream == nullptr || !IsLoading() || m_sections.empty()) return;
  if (Tell() < m_sections.back().end) Seek(m_sections.back().end);
}

// Beginning a sibling or ending a parent writes the earlier headers, so once all sections are
// ended only the last top-level linked one can still be waiting.
void CKVBinArch::FlushLastSection() {
  if (m_stream == nullptr || !IsStoring() || m_sections.empty() || !m_sections.back().IsLinked()) return;
  RewriteSectionHeader(m_sections.back());
  m_sections.pop_back();
}

// Uses its own stack instead of recursion, so deep link chains don't use up the call stack. The
// starting header's siblings are searched as well as its children. No section is opened: seek to
// the returned start before calling BeginSection.
int32_t CKVBinArch::FindSectionInTree(KVSectionSearch& search) {
  search.headers.clear();
  if (m_stream == nullptr) return -1;
  KVArchiveSection header;
  if (!ReadHeader(header)) return -1;
  if (header.tag == search.tag) return header.start;
  search.headers.push_back(header);
  // Each header is read once: a link to one already read (a damaged file's loop) leads nowhere
  // new, so the walk ends with the tree exhausted.
  std::unordered_set<int32_t> read{header.start};
  while (!search.headers.empty()) {
    KVArchiveSection& top = search.headers.back();
    int32_t target = -1;
    if (top.first_child != -1) {
      target = top.first_child;
      // Clearing a link marks it as followed, so the next visit to this header takes the sibling
      // and the one after that removes it. Children thus come before siblings.
      top.first_child = -1;
    } else if (top.next_sibling != -1) {
      target = top.next_sibling;
      top.next_sibling = -1;
    } else {
      search.headers.pop_back();
      continue;
    }
    if (!read.insert(target).second) continue;
    if (!Seek(target)) continue;
    KVArchiveSection next;
    if (!ReadHeader(next)) continue;
    if (next.tag == search.tag) return next.start;
    // This may move the vector's storage, so top must not be used after it.
    search.headers.push_back(next);
  }
  return -1;
}

// ---- values ----

void CKVBinArch::WriteBytes(const void* data, int64_t n) {
  if (n > 0) ByteStreamWrite(m_stream, data, n);
}

int64_t CKVBinArch::ReadBytes(void* data, int64_t n) {
  if (n <= 0) return 0;
  CheckRead(n);
  return ByteStreamRead(m_stream, data, n);
}

// Reads through a byte because a bool may only hold 0 or 1; any nonzero byte gives true.
void CKVBinArch::ReadBool(bool& value) {
  uint8_t byte;
  CheckRead(1);
  if (ByteStreamReadValue(m_stream, byte)) value = byte != 0;
}

// The layout follows m_version, so the version must be set before the first string and be the same
// for the reader. "abc" is stored above version 37 as length 6 and 6 bytes, otherwise as length 3
// and 3 bytes. Text that can't be converted to the code page is stored as empty.
void CKVBinArch::WriteString(std::u16string_view text) {
  if (m_version > kArchiveLastAnsiStringVersion) {
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 2)) {
      ByteStreamSetError(m_stream);
      return;
    }
    WriteInt32(static_cast<int32_t>(text.size() * 2));
    WriteWideChars(text.data(), static_cast<int64_t>(text.size()));
    return;
  }
  std::string bytes = kvplatform::Utf16ToCodePage(text, kvplatform::kCodePageAnsi).value_or(std::string());
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    ByteStreamSetError(m_stream);
    return;
  }
  WriteInt32(static_cast<int32_t>(bytes.size()));
  WriteBytes(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void CKVBinArch::ReadString(std::u16string& text) {
  int32_t length = 0;
  ReadInt32(length);
  if (length < 0) RaiseReadError();
  // At top level past the end of the data, length keeps its initial 0, so the text is emptied
  // there rather than left as it was.
  if (length == 0) {
    text.clear();
    return;
  }
  CheckAvailable(length);
  if (m_version > kArchiveLastAnsiStringVersion) {
    // Filled separately so that text keeps its old value if the read raises.
    std::u16string read(static_cast<size_t>(length / 2), u'\0');
    ReadWideChars(read.data(), length / 2);
    text = std::move(read);
    return;
  }
  std::string bytes(static_cast<size_t>(length), '\0');
  int64_t got = ReadBytes(bytes.data(), length);
  bytes.resize(static_cast<size_t>(got));
  text = kvplatform::CodePageToUtf16(bytes, kvplatform::kCodePageAnsi).value_or(std::u16string());
}

void CKVBinArch::WriteWideString(std::u16string_view text) {
  // The prefix counts characters, yet the limit is half the int32 range so that the byte count
  // fits as well.
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 2)) {
    ByteStreamSetError(m_stream);
    return;
  }
  WriteInt32(static_cast<int32_t>(text.size()));
  WriteWideChars(text.data(), static_cast<int64_t>(text.size()));
}

void CKVBinArch::ReadWideString(std::u16string& text) {
  int32_t count = 0;
  ReadInt32(count);
  if (count < 0) RaiseReadError();
  // Widened before doubling, since a count above 1073741823 would overflow int32.
  CheckAvailable(int64_t{count} * 2);
  std::u16string read(static_cast<size_t>(count), u'\0');
  ReadWideChars(read.data(), count);
  text = std::move(read);
}

void CKVBinArch::WriteWideChars(const char16_t* chars, int64_t count) {
  if constexpr (std::endian::native == std::endian::little) {
    WriteBytes(chars, count * 2);
  } else {
    for (int64_t i = 0; i < count; ++i) WriteValue(static_cast<uint16_t>(chars[i]));
  }
}

void CKVBinArch::ReadWideChars(char16_t* chars, int64_t count) {
  if (count <= 0) return;
  CheckRead(count * 2);
  int64_t got = ByteStreamRead(m_stream, chars, count * 2);
  if constexpr (std::endian::native != std::endian::little) {
    for (int64_t i = 0; i < got / 2; ++i)
      chars[i] = static_cast<char16_t>(ByteStreamToLittleEndian(static_cast<uint16_t>(chars[i])));
  }
}

void CKVBinArch::WriteInt32Array(const int32_t* values, int64_t count) {
  for (int64_t i = 0; i < count; ++i) WriteValue(values[i]);
}

void CKVBinArch::ReadInt32Array(int32_t* values, int64_t count) {
  if (count <= 0) return;
  // Checking the whole array first means that inside a section it is either refused before any
  // element changes or covered by the section. At top level a short read keeps the remaining
  // elements.
  CheckRead(count * 4);
  for (int64_t i = 0; i < count; ++i)
    if (!ByteStreamReadValue(m_stream, values[i])) break;
}

void CKVBinArch::WriteGlobalBlock(const std::vector<uint8_t>* block) {
  if (block == nullptr || block->size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    // An oversized block still gets a size of 0 to keep the layout intact, but unlike a null block
    // it fails the store.
    if (block != nullptr) ByteStreamSetError(m_stream);
    WriteInt32(0);
    return;
  }
  WriteInt32(static_cast<int32_t>(block->size()));
  WriteBytes(block->data(), static_cast<int64_t>(block->size()));
}

void CKVBinArch::ReadGlobalBlock(std::vector<uint8_t>& block) {
  int32_t size = 0;
  ReadInt32(size);
  // Cleared before the check, so block is empty if the size turns out to be too large.
  block.clear();
  if (size < 1) return;
  CheckAvailable(size);
  block.resize(static_cast<size_t>(size));
  // Trims the block to the bytes actually read.
  block.resize(static_cast<size_t>(ReadBytes(block.data(), size)));
}

void CKVBinArch::ReadBytesReversed(void* data, int64_t n) {
  if (n <= 0) return;
  CheckRead(n);
  auto* out = static_cast<uint8_t*>(data);
  // Stored bytes 1, 2, 3, 4 end up as 4, 3, 2, 1. If the data runs out, the lower positions keep
  // their old contents.
  for (int64_t i = n - 1; i >= 0; --i) {
    int32_t byte = ByteStreamGetByte(m_stream);
    if (byte < 0) break;
    out[i] = static_cast<uint8_t>(byte);
  }
}
