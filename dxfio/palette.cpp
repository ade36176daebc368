// The DXF colour index table. Indexes 10-249 follow the standard scheme: 24 hues 15 degrees
// apart, each in five brightness steps, full and half-saturated; 1-9 and the grey ramp
// 250-255 are fixed. A few entries carry the values of the screen the table was sampled from.
#include <array>

#include "dxfio/dxfio.h"

namespace {

using AcadPaletteBytes = std::array<unsigned char, 256 * 3>;

void SetAcadPaletteEntry(AcadPaletteBytes& palette, int index, int red, int green, int blue) {
  palette[static_cast<size_t>(index) * 3] = static_cast<unsigned char>(red);
  palette[static_cast<size_t>(index) * 3 + 1] = static_cast<unsigned char>(green);
  palette[static_cast<size_t>(index) * 3 + 2] = static_cast<unsigned char>(blue);
}

AcadPaletteBytes MakeAcadPalette() {
  AcadPaletteBytes palette{};
  static constexpr int kBrightness[5] = {255, 165, 127, 76, 38};
  for (int index = 10; index < 250; ++index) {
    const int hue = (index - 10) / 10 * 15;  // degrees
    const int step = (index - 10) % 10;
    const double value = kBrightness[step / 2];
    // Full saturation: the hue's components at this brightness.
    const int sector = hue / 60;
    const double rise = value * (hue % 60) / 60.0;  // the component growing in this sector
    double red = 0, green = 0, blue = 0;
    switch (sector) {
      case 0: red = value; green = rise; break;
      case 1: red = value - rise; green = value; break;
      case 2: green = value; blue = rise; break;
      case 3: green = value - rise; blue = value; break;
      case 4: red = rise; blue = value; break;
      default: red = value; blue = value - rise; break;
    }
    if (step % 2 == 1) {  // half saturation: halfway to the brightness
      red = (red + value) / 2;
      green = (green + value) / 2;
      blue = (blue + value) / 2;
    }
    SetAcadPaletteEntry(palette, index, static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue));
  }
  SetAcadPaletteEntry(palette, 0, 0, 0, 0);
  SetAcadPaletteEntry(palette, 1, 255, 0, 0);
  SetAcadPaletteEntry(palette, 2, 255, 255, 0);
  SetAcadPaletteEntry(palette, 3, 0, 255, 0);
  SetAcadPaletteEntry(palette, 4, 0, 255, 255);
  SetAcadPaletteEntry(palette, 5, 0, 0, 255);
  SetAcadPaletteEntry(palette, 6, 255, 0, 255);
  SetAcadPaletteEntry(palette, 7, 255, 255, 255);
  SetAcadPaletteEntry(palette, 8, 132, 130, 132);
  SetAcadPaletteEntry(palette, 9, 198, 195, 198);
  SetAcadPaletteEntry(palette, 11, 255, 125, 123);
  SetAcadPaletteEntry(palette, 12, 165, 0, 0);
  SetAcadPaletteEntry(palette, 250, 0, 0, 0);
  SetAcadPaletteEntry(palette, 251, 41, 44, 41);
  SetAcadPaletteEntry(palette, 252, 105, 105, 105);
  SetAcadPaletteEntry(palette, 253, 130, 130, 130);
  SetAcadPaletteEntry(palette, 254, 190, 190, 190);
  SetAcadPaletteEntry(palette, 255, 225, 225, 225);
  return palette;
}

}  // namespace

extern "C" const unsigned char* GetACADPalette(void) {
  static const AcadPaletteBytes palette = MakeAcadPalette();
  return palette.data();
}
