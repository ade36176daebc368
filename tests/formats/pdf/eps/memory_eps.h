// An EPS writer on a growing memory stream, for the tests that read its bytes back.
#pragma once

#include <string>

#include "formats/pdf/eps/eps_writer.h"
#include "storage/byte_stream.h"

class MemoryEps {
 public:
  MemoryEps() : m_stream(ByteStreamOpenMemory(nullptr, 0)), m_writer(m_stream) {}
  ~MemoryEps() { ByteStreamClose(m_stream); }
  EPSFWriter& writer() { return m_writer; }
  std::string Bytes() {
    const int64_t size = ByteStreamGetSize(m_stream);
    const auto* data = static_cast<const char*>(ByteStreamGetHandle(m_stream));
    return size > 0 && data != nullptr ? std::string(data, static_cast<size_t>(size)) : std::string();
  }

 private:
  KVByteStream* m_stream;
  EPSFWriter m_writer;
};
