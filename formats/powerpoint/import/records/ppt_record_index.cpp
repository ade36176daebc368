/*
 * Walks a run of siblings once with PptNextChild and then answers from memory. The move operations
 * and Find share one cursor, so a successful Find also changes where Next and Previous continue.
 */
#include "formats/powerpoint/import/records/ppt_record_index.h"

#include <algorithm>

void CPptRecordIndex::Build(CPptStream& stream, bool keep, uint32_t bound) {
  if (!keep) Clear();
  const uint32_t start = stream.Tell();
  uint64_t limit = bound;
  if (bound == 0) {
    PptRecordHeader container;
    // Reading the container's header also places the stream on its first child, where the walk
    // begins.
    if (!PptReadRecordHeader(stream, container) || !container.IsContainer()) return;
    limit = PptClampedEnd(stream, container);
    if (limit == 0) return;
  }
  PptRecordHeader header;
  while (PptNextChild(stream, limit, header)) {
    m_headers.push_back(header);
    PptSeekTo(stream, header.End());
  }
  stream.Seek(start);
}

void CPptRecordIndex::Clear() {
  m_headers.clear();
  m_cursor = 0;
}

const PptRecordHeader* CPptRecordIndex::First() {
  m_cursor = 0;
  return m_headers.empty() ? nullptr : &m_headers[0];
}

const PptRecordHeader* CPptRecordIndex::Next() {
  // Adding to the cursor, not subtracting from the size, keeps an empty index from wrapping. The
  // cursor starts at 0, so a loop must begin with First or it misses entry 0.
  if (m_cursor + 1 >= m_headers.size()) return nullptr;
  ++m_cursor;
  return &m_headers[m_cursor];
}

const PptRecordHeader* CPptRecordIndex::Previous() {
  if (m_cursor == 0 || m_cursor > m_headers.size()) return nullptr;
  --m_cursor;
  return &m_headers[m_cursor];
}

const PptRecordHeader* CPptRecordIndex::Last() {
  if (m_headers.empty()) return nullptr;
  m_cursor = m_headers.size() - 1;
  return &m_headers[m_cursor];
}

const PptRecordHeader* CPptRecordIndex::Find(uint16_t type, bool fromCurrent) {
  // Starting behind the cursor lets repeated calls step through the matches without returning the
  // same one twice.
  const size_t from = fromCurrent ? m_cursor + 1 : 0;
  for (size_t i = from; i < m_headers.size(); ++i) {
    if (m_headers[i].type == type) {
      m_cursor = i;
      return &m_headers[i];
    }
  }
  return nullptr;
}
