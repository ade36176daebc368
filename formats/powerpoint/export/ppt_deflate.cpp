/*
 * Compresses in one call into a buffer of zlib's worst-case size, then cuts it to the length
 * written.
 */
#include "formats/powerpoint/export/ppt_deflate.h"

#include <zlib.h>

std::vector<uint8_t> PptDeflate(const uint8_t* bytes, uint32_t count) {
  std::vector<uint8_t> out(compressBound(count));
  uLongf size = static_cast<uLongf>(out.size());
  if (compress2(out.data(), &size, bytes, count, 6) != Z_OK) return {};
  out.resize(size);
  return out;
}
