// The bytes a record or tag writes, for byte-exact comparisons.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/flash/swf/swf_bit_stream.h"

template <typename Record>
std::vector<uint8_t> SwfBytesOf(const Record& record) {
  FBitStream stream;
  record.Write(stream);
  stream.PadToByte();
  return stream.Bytes();
}

template <typename Tag>
std::vector<uint8_t> SwfTagBytes(Tag& tag) {
  FBitStream stream;
  tag.Write(stream);
  return stream.Bytes();
}

using SwfBytes = std::vector<uint8_t>;
