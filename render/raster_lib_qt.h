// The raster library over Qt's image readers and writers (PNG, JPEG, BMP, GIF): it decodes
// and encodes image records with the two-call protocol the model's raster data uses, and writes
// picture files as PNG, JPEG, BMP or GIF (the last through giflib).
#pragma once

#include "model/pictures/resource/raster_lib.h"

class KVQtRasterLib : public KVRasterLib {
 public:
  int32_t ReadLQRasterImage(const std::string& path, uint8_t* image, int32_t imageSize,
                            int32_t* width, int32_t* height, int32_t* format, uint8_t* encoded,
                            int32_t* encodedSize) override;
  int32_t ReadLQRasterImageFromMemory(const uint8_t* bytes, int32_t length, uint8_t* image,
                                      int32_t imageSize, KVRasterFormat* format, int32_t* width,
                                      int32_t* height) override;
  int32_t ReadRasterImageFromMemory(const uint8_t* bytes, int32_t length, uint8_t* image,
                                    int32_t imageSize, KVRasterFormat* format) override;
  int32_t WriteRasterImageToMemory(const uint8_t* image, int32_t imageSize, uint8_t* out,
                                   int32_t outSize, const char* formatName) override;
  bool CanEncodeExtension(const char* extension) override;
  int32_t EncodeRasterFile(const uint8_t* rows, int32_t width, int32_t height, int32_t rowSize,
                           const KVRasterFileEncoding& encoding, uint8_t* out,
                           int32_t outSize) override;
  int32_t ResizeRasterImage(const uint8_t* rows, int32_t width, int32_t height, int32_t rowSize,
                            uint8_t* out, int32_t newWidth, int32_t newHeight, int32_t outSize,
                            int32_t mode) override;
};

// Installs the library for the model and measures the preview limit from the screen (at least
// 640 x 480). Calling it again changes nothing.
void InstallRasterLib();
