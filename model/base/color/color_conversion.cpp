/*
 * Converts between packed CMYK percentages and RGB bytes by way of 0 to 255 ink amounts,
 * truncating at each scaling step. Black 100 shows the loss: it becomes 254, then RGB 0x010101,
 * which converts back to black 99.
 */
#include "model/base/color/color_conversion.h"

#include <algorithm>

namespace {

// The stored constants; with 2.55 as a double, 100 percent gives 254, not 255.
constexpr double kPercentToByte = 2.55;
constexpr double kByteToPercent = 0.3921568627450981;

int32_t PercentToByte(uint32_t field) { return static_cast<int32_t>(field * kPercentToByte); }

uint32_t ByteToPercent(int32_t value) {
  return static_cast<uint32_t>(static_cast<int32_t>(value * kByteToPercent) % 101);
}

// Ink and black together can exceed 255; the test then gives 0 where the subtraction would go
// negative and wrap.
uint32_t Channel(int32_t ink, int32_t black) { return ink + black < 255 ? 255 - ink - black : 0; }

}  // namespace

uint32_t CmykToRgb(uint32_t cmyk) {
  const int32_t cyan = PercentToByte(cmyk & 0x7F);
  const int32_t magenta = PercentToByte((cmyk >> 7) & 0x7F);
  const int32_t yellow = PercentToByte((cmyk >> 14) & 0x7F);
  const int32_t black = PercentToByte((cmyk >> 21) & 0x7F);
  return Channel(cyan, black) | Channel(magenta, black) << 8 | Channel(yellow, black) << 16;
}

uint32_t RgbToCmyk(uint32_t rgb) {
  int32_t cyan = 255 - static_cast<int32_t>(rgb & 0xFF);
  int32_t magenta = 255 - static_cast<int32_t>((rgb >> 8) & 0xFF);
  int32_t yellow = 255 - static_cast<int32_t>((rgb >> 16) & 0xFF);
  // The ink shared by all three becomes black, so at least one colour ink ends at 0. RGB (200,
  // 100, 50) gives inks 55, 155, 205, then 0, 100, 150 with black 55, stored as 0, 39, 58 and 21
  // percent.
  const int32_t black = std::min({cyan, magenta, yellow});
  cyan -= black;
  magenta -= black;
  yellow -= black;
  return ByteToPercent(cyan) | ByteToPercent(magenta) << 7 | ByteToPercent(yellow) << 14 |
         ByteToPercent(black) << 21;
}
