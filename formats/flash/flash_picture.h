// A raster picture of the page: its frame is the outline, the picture the frame's bitmap fill.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "formats/flash/flash_object.h"

// Pictures wider or taller than a bitmap's 16-bit size are scaled down to it.
inline constexpr int32_t kFlashLargestBitmapSide = 65535;

class CFlashPicture : public CFlashObject {
 public:
  void Define(CFlashMovie& movie) override;
  int GetKind() const override { return 2; }

  // Rows from the top, each pixel a word 0xAARRGGBB (bytes blue, green, red, alpha).
  void SetPixels(std::vector<uint32_t> pixels, int32_t width, int32_t height);
  int32_t PixelWidth() const { return m_pixelWidth; }
  int32_t PixelHeight() const { return m_pixelHeight; }
  uint16_t BitmapId() const { return m_bitmapId; }

  double m_width = 0.0;  // export units
  double m_height = 0.0;
  double m_originX = 0.0;  // where the top-left pixel goes
  double m_originY = 0.0;
  std::array<KV_DPOINT, 4> m_corners{};
  bool m_flipVertically = false;  // rows bottom-up

 private:
  std::vector<uint32_t> m_pixels;
  int32_t m_pixelWidth = 0;
  int32_t m_pixelHeight = 0;
  uint16_t m_bitmapId = 0;
};

// The bitmap matrix (16.16 scales, twips translation) that lays the pixels over the picture.
struct CFlashBitmapMatrix {
  int64_t scaleX, scaleY, rotateSkew0, rotateSkew1, translateX, translateY;
};
CFlashBitmapMatrix FlashPictureMatrix(const CFlashMovie& movie, const CFlashPicture& picture);
