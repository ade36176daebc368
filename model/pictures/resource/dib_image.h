// The "DIB" image form of version-1 files: a 40-byte bitmap information header followed by the
// pixel rows (bottom-up for a positive height), each padded to four bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct KVImageRecord;

// 32-bit rows, bottom-up, no colour table.
std::vector<uint8_t> EncodeDibImage(const KVImageRecord& image);
// Uncompressed 24- and 32-bit images (32-bit ones with the standard bit fields too) into 32-bit
// rows, opaque. False for any other form, a header that does not fit, or rows the bytes do not
// hold; the size is checked against the image limits before anything is allocated.
bool DecodeDibImage(const uint8_t* bytes, size_t size, KVImageRecord& out);
