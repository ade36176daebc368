// The 8-byte record header written straight into a stream, for records built apart from the
// document stream's record writer (property tables, solver rules, blips).
#pragma once

#include <cstdint>

#include "formats/powerpoint/records/ppt_stream.h"

inline void WritePptRecordHeader(CPptStream& stream, uint32_t version, uint32_t instance, uint32_t type,
                                 uint32_t length) {
  stream.Write32(((type & 0xFFFF) << 16) | ((instance & 0xFFF) << 4) | (version & 0xF)).Write32(length);
}
