// Decompresses arbitrary bytes as a compressed picture: once through the whole-buffer reader with
// an output limit, once in small pieces through small buffers. Bad data ends in an error; the
// output never passes the limit.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/powerpoint/records/ppt_zstream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kLimit = 1 << 20;
  std::vector<uint8_t> out;
  if (PptInflateBytes(data, size, kLimit, out) && out.size() > kLimit) __builtin_trap();

  CPptMemStream in(data, size, CPptMemStream::ReadOnly{});
  CPptZStream z(7, 7, 8);
  z.Reset(CPptZStream::kDefaultMode);
  uint8_t piece[13];
  size_t total = 0;
  for (int64_t got = 1; got > 0 && total < kLimit;) {
    got = z.Inflate(in, piece, sizeof piece);
    if (got > int64_t(sizeof piece)) __builtin_trap();
    if (got > 0) total += static_cast<size_t>(got);
  }
  z.Finish();
  return 0;
}
