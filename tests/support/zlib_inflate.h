// Inflates the zlib data of a written stream (a PDF's Flate streams), so that a test reads what was
// compressed.
#pragma once

#include <zlib.h>

#include <string>

// What inflated; complete (when given) says whether the data reached the stream's end.
inline std::string InflateZlib(const std::string& data, bool* complete = nullptr) {
  if (complete != nullptr) *complete = false;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return {};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char buffer[65536];
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    result = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - stream.avail_out);
  }
  inflateEnd(&stream);
  if (complete != nullptr) *complete = result == Z_STREAM_END;
  return out;
}
