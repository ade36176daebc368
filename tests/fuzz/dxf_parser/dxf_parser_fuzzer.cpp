// Feeds arbitrary text to the DXF parser in chunks the way the import reads a file, through a
// fixed buffer, and once more as one chunk. The first two bytes choose the chunk size. Every
// record's groups are looked up through the accessors. A crash, a hang, a huge allocation, a tail
// longer than the buffer or chunked calls that differ from the whole file's are faults.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dxfio/dxfio.h"

namespace {

// A running digest of every call, cheap enough to keep for whole inputs.
struct CallDigest {
  uint64_t value = 1469598103934665603ull;
  void Add(const void* bytes, size_t size) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) value = (value ^ at[i]) * 1099511628211ull;
  }
  void Add(int64_t number) { Add(&number, sizeof number); }
};

void DigestRecord(void* context, const CVUniversal* record) {
  auto* digest = static_cast<CallDigest*>(context);
  digest->Add(record->name, std::char_traits<char>::length(record->name));
  digest->Add(record->header);
  for (int32_t i = 0; i < record->pair_count; ++i) {
    const DxfGroupPair& pair = record->pairs[i];
    // Every group is found again under its code and occurrence, and the count covers it.
    if (DxfRecordFind(record, pair.code, pair.occurrence) != &pair.value) std::abort();
    if (DxfRecordCount(record, pair.code) <= pair.occurrence) std::abort();
    digest->Add(pair.code);
    digest->Add(pair.value.text, static_cast<size_t>(pair.value.text_length));
    digest->Add(pair.value.integer);
    digest->Add(&pair.value.real, sizeof pair.value.real);
  }
  double point[3];
  DxfRecordPoint(record, 0, 0, point);
}

void DigestPair(void* context, int32_t code, const char* value) {
  auto* digest = static_cast<CallDigest*>(context);
  digest->Add(code);
  digest->Add(value, std::char_traits<char>::length(value));
}

TCallbackDxfParserHandlers DigestHandlers(CallDigest& digest) {
  TCallbackDxfParserHandlers table{};
  table.context = &digest;
  table.pair = DigestPair;
  for (int slot = 1; slot < DXF_HANDLER_SLOTS; ++slot) table.record[slot] = DigestRecord;
  return table;
}

void DigestHeader(CallDigest& digest) {
  const DxfHeader* header = DXF_GetDxfHeader();
  for (const DxfHeaderVariable& variable : header->variables) {
    digest.Add(variable.count);
    if (variable.integers) digest.Add(variable.integers, sizeof(int32_t) * static_cast<size_t>(variable.count));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t chunk = 1 + (static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8) % 700;
  const char* text = reinterpret_cast<const char*>(data + 2);
  const size_t length = size - 2;

  // In chunks, through a buffer of fixed size.
  constexpr size_t kBufferSize = 1024;
  CallDigest chunked;
  TCallbackDxfParserHandlers table = DigestHandlers(chunked);
  if (DXF_InitParserHandlers(&table) != 1) std::abort();
  std::vector<char> buffer(kBufferSize);
  size_t tail = 0, read = 0;
  bool whole_line_fits = true;
  for (;;) {
    const size_t take = std::min(std::min(chunk, kBufferSize - tail), length - read);
    std::copy(text + read, text + read + take, buffer.begin() + static_cast<ptrdiff_t>(tail));
    read += take;
    const bool last = read == length;
    const int kept = DXF_ParseBuffer(buffer.data(), static_cast<int>(tail + take), last ? 1 : 0);
    if (kept < 0 || static_cast<size_t>(kept) > tail + take) std::abort();
    tail = static_cast<size_t>(kept);
    if (last) break;
    if (tail == kBufferSize) {  // a line longer than the buffer: the import gives up here
      whole_line_fits = false;
      break;
    }
  }
  DigestHeader(chunked);
  DXF_EndParse();

  // As one chunk.
  CallDigest whole;
  table = DigestHandlers(whole);
  if (DXF_InitParserHandlers(&table) != 1) std::abort();
  std::string all(text, length);
  if (DXF_ParseBuffer(all.data(), static_cast<int>(all.size()), 1) != 0) std::abort();
  DigestHeader(whole);
  DXF_EndParse();

  if (whole_line_fits && whole.value != chunked.value) std::abort();
  return 0;
}
