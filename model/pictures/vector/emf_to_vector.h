// Our own reader of enhanced metafiles: it plays the records into a vector display list through
// the list's recorder. Unsupported records are skipped; damaged ones stop the playback.
#pragma once

#include <cstddef>
#include <cstdint>

class CKVVectorFormat;

// Records the metafile into the list (its size and bounds taken from the header); false, with
// nothing recorded, when the bytes do not begin with a sound header record.
bool ConvertEmfToVector(const uint8_t* bytes, size_t length, CKVVectorFormat& list);
