// The raster library the model decodes and encodes images through, installed by the program
// (render/ gives one over Qt's image readers). Every entry point answers a byte count, 0 on
// failure, and is called twice: first with null buffers for the sizes, then to fill buffers of
// those sizes. Without an installed library every raster operation fails quietly.
#pragma once

#include <cstdint>
#include <string>

// Format codes of encoded bytes (0 is unknown), as the library reports and reads them.
inline constexpr int32_t kRasterFormatPng = 1;
inline constexpr int32_t kRasterFormatJpeg = 2;
inline constexpr int32_t kRasterFormatBmp = 3;
inline constexpr int32_t kRasterFormatGif = 4;

// Colour depths a written image may be reduced to (0 keeps true colour).
inline constexpr int32_t kRasterDepthBlackWhite = 1;
inline constexpr int32_t kRasterDepthGrayscale = 2;
inline constexpr int32_t kRasterDepthIndexed = 3;
inline constexpr int32_t kRasterDepthTrueColour = 4;

// How rows become a picture file's bytes.
struct KVRasterFileEncoding {
  const char* extension = nullptr;  // names the format: "png", "jpg", "bmp" (any case)
  int32_t depth = 0;                // a kRasterDepth code; others keep true colour
  int32_t quality = 0;              // percent, for formats that take one; 0 the format's default
  double dotsPerInchX = 0.0;        // stored in the file; 0 stores none
  double dotsPerInchY = 0.0;
};

// The format record of the memory readers.
struct KVRasterFormat {
  int32_t format = 0;
  uint8_t reserved = 0;
};

class KVRasterLib {
 public:
  virtual ~KVRasterLib() = default;
  // A file, no larger than *width x *height; the full size and the format come back in them,
  // and the file's encoded bytes (their count in *encodedSize) into `encoded`.
  virtual int32_t ReadLQRasterImage(const std::string& path, uint8_t* image, int32_t imageSize,
                                    int32_t* width, int32_t* height, int32_t* format,
                                    uint8_t* encoded, int32_t* encodedSize) = 0;
  // Encoded bytes, no larger than *width x *height; the full size comes back in them.
  virtual int32_t ReadLQRasterImageFromMemory(const uint8_t* bytes, int32_t length, uint8_t* image,
                                              int32_t imageSize, KVRasterFormat* format,
                                              int32_t* width, int32_t* height) = 0;
  // Encoded bytes at full resolution.
  virtual int32_t ReadRasterImageFromMemory(const uint8_t* bytes, int32_t length, uint8_t* image,
                                            int32_t imageSize, KVRasterFormat* format) = 0;
  // An image record encoded in a named format ("PNG", "JPEG", "BMP").
  virtual int32_t WriteRasterImageToMemory(const uint8_t* image, int32_t imageSize, uint8_t* out,
                                           int32_t outSize, const char* formatName) = 0;
  // Whether EncodeRasterFile writes the format the extension names.
  virtual bool CanEncodeExtension(const char* extension) {
    (void)extension;
    return false;
  }
  // Rows of 32-bit pixels (bytes blue, green, red, unused; top row first) encoded as a picture
  // file's bytes.
  virtual int32_t EncodeRasterFile(const uint8_t* rows, int32_t width, int32_t height,
                                   int32_t rowSize, const KVRasterFileEncoding& encoding,
                                   uint8_t* out, int32_t outSize) {
    (void)rows, (void)width, (void)height, (void)rowSize, (void)encoding, (void)out, (void)outSize;
    return 0;
  }
  // Rows of an image scaled to a new size, as a complete image record.
  virtual int32_t ResizeRasterImage(const uint8_t* rows, int32_t width, int32_t height,
                                    int32_t rowSize, uint8_t* out, int32_t newWidth,
                                    int32_t newHeight, int32_t outSize, int32_t mode) = 0;
};

struct KVRasterContext {
  KVRasterLib* library = nullptr;  // not owned
  // The largest working image: the screen's size, at least 640 x 480.
  int32_t previewWidth = 640;
  int32_t previewHeight = 480;
};

KVRasterContext& RasterContext();
