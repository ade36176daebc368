// The headers of a run of sibling records, kept in stream order so that they can be visited
// forwards and backwards and looked up by type without reading the stream again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/records/ppt_stream.h"

class CPptRecordIndex {
 public:
  // With `bound` 0 the stream is at a container: its children are indexed (nothing when it is an
  // atom). Otherwise the records from the stream position up to `bound` are. Records are taken
  // while they end inside the bound and the stream; the stream returns to where it was. With
  // `keep` the headers are appended to those already there.
  void Build(CPptStream& stream, bool keep, uint32_t bound);
  void Clear();

  // The cursor operations answer null past either end. Returned headers stay valid until the
  // index is cleared or destroyed (appending keeps them).
  const PptRecordHeader* First();
  const PptRecordHeader* Next();
  const PptRecordHeader* Previous();
  const PptRecordHeader* Last();
  // The first header of `type` from the start, or (fromCurrent) after the cursor; the cursor
  // stays on it. Null, with the cursor unchanged, when there is none.
  const PptRecordHeader* Find(uint16_t type, bool fromCurrent = false);

  size_t Size() const { return m_headers.size(); }

 private:
  std::deque<PptRecordHeader> m_headers;
  // Index of the current header; Size() before First, or after Clear.
  size_t m_cursor = 0;
};
