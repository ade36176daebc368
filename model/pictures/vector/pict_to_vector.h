// Our own reader of Macintosh PICT (version 2) pictures: it interprets the opcodes into a vector
// display list through the list's recorder.
#pragma once

#include <cstddef>
#include <cstdint>

class CKVVectorFormat;

// Records a picture that starts with its picture header (no 512-byte file preamble); false, with
// nothing recorded, when the header is not a version-2 header.
bool ConvertPictToVector(const uint8_t* bytes, size_t length, CKVVectorFormat& list);
