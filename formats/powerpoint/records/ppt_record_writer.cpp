/*
 * Records go out with provisional lengths, and each real length is patched in by seeking back once
 * the end of the body is known. Containers nest through a stack, while BeginRecord and EndRecord
 * share a single start position. InsertSpace shifts the stack, that start and the kept keys along
 * with the bytes, so that later patches still land on the right fields. The stream's failed flag
 * is sticky, so a false answer can stem from an earlier write.
 */
#include "formats/powerpoint/records/ppt_record_writer.h"

CPptRecordWriter::CPptRecordWriter(CPptStream& stream) : m_stream(stream), m_start(stream.Tell()) {}

CPptStream& CPptRecordWriter::WriteAtomHeader(uint32_t length, uint32_t type, uint32_t version,
                                              uint32_t instance) {
  // Type, instance and version share the first word: type 0x1234, instance 5 and version 2 give
  // 0x12340052.
  m_stream.Write32(((type & 0xFFFF) << 16) | ((instance & 0xFFF) << 4) | (version & 0xF));
  return m_stream.Write32(length);
}

void CPptRecordWriter::BeginContainer(uint32_t type, uint32_t instance) {
  WriteAtomHeader(0, type, kPptContainerVersion, instance);
  m_open.push_back({m_stream.Tell() - 4, type & 0xFFFF});
}

bool CPptRecordWriter::EndContainer() {
  if (m_open.empty()) return false;
  const OpenContainer open = m_open.back();
  m_open.pop_back();
  const uint32_t end = m_stream.Tell();
  if (end < open.lengthField + 4) return false;
  m_stream.Seek(open.lengthField);
  // The length leaves out the header: a field at 104 and an end at 128 give 128 - 104 - 4 = 20.
  m_stream.Write32(end - open.lengthField - 4);
  m_stream.Seek(end);
  return !m_stream.Failed();
}

void CPptRecordWriter::BeginRecord() {
  m_recordStart = m_stream.Tell();
  m_recordBegun = true;
  m_stream.Write32(0).Write32(0);
}

bool CPptRecordWriter::EndRecord(uint32_t type, uint32_t version, uint32_t instance) {
  if (!m_recordBegun) return false;
  m_recordBegun = false;
  const uint32_t end = m_stream.Tell();
  if (end < m_recordStart + 8) return false;
  m_stream.Seek(m_recordStart);
  WriteAtomHeader(end - m_recordStart - 8, type, version, instance);
  m_stream.Seek(end);
  return !m_stream.Failed();
}

bool CPptRecordWriter::SeekToKey(uint32_t key) {
  if (!HasKey(key)) return false;
  return m_stream.Seek(GetPosition(key)) == CPptStream::kOk;
}

bool CPptRecordWriter::WriteAtUserKey(uint32_t key, uint32_t value) {
  const uint32_t back = m_stream.Tell();
  if (!SeekToUserKey(key)) return false;
  m_stream.Write32(value);
  m_stream.Seek(back);
  return !m_stream.Failed();
}

bool CPptRecordWriter::InsertSpace(uint32_t n, bool keepAdjacent) {
  const uint32_t at = m_stream.Tell();
  if (at < m_start || at > m_stream.GetSize()) return false;
  if (n > 0xFFFFFFFEu - m_stream.GetSize()) return false;

  // First the lengths of the records that enclose the insertion point, found by walking the tree
  // from the start of the record area; nothing moves until every one of them is known to fit.
  std::vector<uint32_t> enclosing;
  // With P at 24, a record ending at 24 passes the test against 24 and grows; keepAdjacent raises
  // the limit to 25, so it is stepped over instead.
  const uint64_t limit = uint64_t(at) + (keepAdjacent ? 1 : 0);
  uint32_t position = m_start;
  while (position < at) {
    if (at - position < 8) break;  // a header cut by the insertion point
    uint32_t word = 0;
    uint32_t length = 0;
    m_stream.Seek(position);
    m_stream.Read32(word).Read32(length);
    if (m_stream.Result() != CPptStream::kOk) break;
    const uint64_t end = uint64_t(position) + 8 + length;
    if (end >= limit) {
      if (length > 0xFFFFFFFFu - n) {
        m_stream.Seek(at);
        return false;
      }
      enclosing.push_back(position + 4);
      // Into a container's children; past an atom's body, which ends the walk.
      position = (word & 0xF) == kPptContainerVersion ? position + 8 : static_cast<uint32_t>(end);
    } else {
      // A container still open has length 0 here, so this step crosses its header alone and lands
      // on its first child.
      position = static_cast<uint32_t>(end);
    }
  }
  m_stream.Seek(at);
  if (m_stream.InsertZeros(n) != CPptStream::kOk) return false;

  // These fields all lie before the gap, since each header ends at or before P, so their positions
  // are still valid after the move.
  for (const uint32_t field : enclosing) {
    uint32_t length = 0;
    m_stream.Seek(field);
    m_stream.Read32(length);
    m_stream.Seek(field);
    m_stream.Write32(length + n);
  }
  for (Pair& pair : Pairs())
    if (pair.second >= at) pair.second += n;
  // A header starting at P has its length field at P + 4, so a container that moves as a whole is
  // caught by this test.
  for (OpenContainer& open : m_open)
    if (open.lengthField > at) open.lengthField += n;
  if (m_recordBegun && m_recordStart >= at) m_recordStart += n;

  m_stream.Seek(at);
  m_gapOpen = true;
  m_gapEnd = at + n;
  return !m_stream.Failed();
}

bool CPptRecordWriter::EndInsertedSpace() const {
  return m_gapOpen && m_stream.Tell() == m_gapEnd && !m_stream.Failed();
}
