/*
 * Turns a list of backup entries into one byte string and back. Writing appends the numbers byte
 * by byte, so the result does not depend on the machine's byte order. Reading moves a cursor
 * through the bytes, and one failed read rejects the whole index, so a caller gets no partial
 * list.
 */
#include "documents/autosave/backup_index.h"

#include <cstdint>

namespace {

void PutCount(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts bytes, not characters: "ab" gives 04 00 00 00, then 61 00 62 00.
void PutText(std::string& out, const std::u16string& text) {
  PutCount(out, static_cast<uint32_t>(text.size() * 2));
  for (char16_t unit : text) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
  }
}

class IndexReader {
 public:
  explicit IndexReader(std::string_view bytes) : m_bytes(bytes) {}
  std::optional<uint32_t> Count() {
    // The cursor moves only after its bytes were checked, so it never passes the end and this
    // subtraction cannot wrap.
    if (m_bytes.size() - m_at < 4) return std::nullopt;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(m_bytes[m_at + i])) << (8 * i);
    m_at += 4;
    return value;
  }
  std::optional<std::u16string> Text() {
    const std::optional<uint32_t> length = Count();
    // An odd length cannot hold whole UTF-16 units. The length itself is already consumed here, so
    // the reader is of no use after a failure.
    if (!length || *length % 2 != 0 || *length > m_bytes.size() - m_at) return std::nullopt;
    std::u16string text(*length / 2, u'\0');
    for (char16_t& unit : text) {
      unit = static_cast<char16_t>(static_cast<uint8_t>(m_bytes[m_at]) | (static_cast<uint8_t>(m_bytes[m_at + 1]) << 8));
      m_at += 2;
    }
    return text;
  }
  size_t Left() const { return m_bytes.size() - m_at; }

 private:
  std::string_view m_bytes;
  size_t m_at = 0;
};

}  // namespace

// An empty list gives four zero bytes, which decode to an empty list, not to nullopt.
std::string EncodeBackupIndex(const std::vector<KVBackupIndexEntry>& entries) {
  std::string out;
  PutCount(out, static_cast<uint32_t>(entries.size()));
  for (const KVBackupIndexEntry& entry : entries) {
    PutText(out, entry.backupPath);
    PutText(out, entry.documentName);
  }
  return out;
}

std::optional<std::vector<KVBackupIndexEntry>> DecodeBackupIndex(std::string_view bytes) {
  IndexReader reader(bytes);
  const std::optional<uint32_t> count = reader.Count();
  // Each entry takes at least its two lengths: a count beyond that is damage, not a reason to
  // reserve.
  if (!count || *count > reader.Left() / 8) return std::nullopt;
  std::vector<KVBackupIndexEntry> entries;
  entries.reserve(*count);
  for (uint32_t i = 0; i < *count; ++i) {
    std::optional<std::u16string> backup = reader.Text();
    if (!backup) return std::nullopt;
    std::optional<std::u16string> name = reader.Text();
    if (!name) return std::nullopt;
    entries.push_back({std::move(*backup), std::move(*name)});
  }
  // Bytes after the last entry mean that the count and the content disagree.
  if (reader.Left() != 0) return std::nullopt;
  return entries;
}
