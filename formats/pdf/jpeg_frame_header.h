// What a PDF image of passed-through JPEG data declares, read from the data's own frame header:
// its size, its components and whether an Adobe marker says the CMYK samples are stored inverted.
#pragma once

#include <cstddef>
#include <cstdint>

struct JpegFrameHeader {
  int32_t width = 0;
  int32_t height = 0;
  int32_t components = 0;  // 1 grey, 3 RGB (YCbCr), 4 CMYK (YCCK)
  bool adobe = false;      // an Adobe marker came before the scan
};

// False unless the data starts a JPEG, holds a baseline, extended or progressive 8-bit frame
// header of 1, 3 or 4 components and a size above 0 before its first scan, and every segment up
// to that scan lies within the size.
bool ReadJpegFrameHeader(const uint8_t* data, size_t size, JpegFrameHeader& header);
