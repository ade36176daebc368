// The raster library's two-call protocol, with every size the library answers checked before a
// buffer is made and every image it fills checked before it is used.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct KVImageRecord;

// Encoded bytes at full resolution into a new record; its size in bytes, 0 on failure.
int32_t DecodeRasterImage(const uint8_t* bytes, int32_t length, std::unique_ptr<KVImageRecord>& out,
                          int32_t* format);
// An image in a named format ("PNG", "JPEG", "BMP") into new bytes; their count, 0 on failure.
int32_t EncodeRasterImage(const KVImageRecord& image, std::vector<uint8_t>& out,
                          const char* formatName);
// The image scaled to a new size; false (the image unchanged) on failure.
bool ResizeImageRecord(std::unique_ptr<KVImageRecord>& image, int32_t newWidth, int32_t newHeight);

// The format code of a format name ("PNG", "JPEG" or "JPG", "BMP", "GIF", in any case); 0 for
// others and for null.
int32_t RasterFormatFromName(const char* name);

namespace kvraster {

struct FileImage {
  std::unique_ptr<KVImageRecord> image;
  std::vector<uint8_t> encoded;
  int32_t format = 0;
  int32_t fullWidth = 0;
  int32_t fullHeight = 0;
};

// A file decoded no larger than the preview limit, with its encoded bytes.
bool ReadPreviewFromFile(const std::u16string& path, FileImage& out);
// Encoded bytes decoded no larger than the preview limit; the source size into full*.
std::unique_ptr<KVImageRecord> ReadPreviewFromMemory(const std::vector<uint8_t>& bytes,
                                                     int32_t format, int32_t* fullWidth,
                                                     int32_t* fullHeight);

}  // namespace kvraster
