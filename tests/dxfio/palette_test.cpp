/*
 * Spot-checks the colour table that GetACADPalette returns as a flat run of bytes, three for each
 * index in the order red, green, blue, from index 0 up to 255.
 */
#include <gtest/gtest.h>

#include <array>

#include "dxfio/dxfio.h"

namespace {

TEST(Palette, EntriesMatchTheColourIndexTable) {
  const struct {
    int index;
    std::array<int, 3> rgb;
  } cases[] = {
      {0, {0, 0, 0}},         {1, {255, 0, 0}},       {2, {255, 255, 0}},     {3, {0, 255, 0}},
      {4, {0, 255, 255}},     {5, {0, 0, 255}},       {6, {255, 0, 255}},     {7, {255, 255, 255}},
      {8, {132, 130, 132}},   {9, {198, 195, 198}},   {10, {255, 0, 0}},      {11, {255, 125, 123}},
      {12, {165, 0, 0}},      {14, {127, 0, 0}},      {18, {38, 0, 0}},       {20, {255, 63, 0}},
      {21, {255, 159, 127}},  {30, {255, 127, 0}},    {50, {255, 255, 0}},    {90, {0, 255, 0}},
      {130, {0, 255, 255}},   {170, {0, 0, 255}},     {210, {255, 0, 255}},   {240, {255, 0, 63}},
      {248, {38, 0, 9}},    {250, {0, 0, 0}},       {251, {41, 44, 41}},    {255, {225, 225, 225}},
  };
  const unsigned char* palette = GetACADPalette();
  for (const auto& c : cases) {
    // Index 12 reads bytes 36, 37 and 38 and must give 165, 0, 0. Widening the bytes to int makes
    // a failure print numbers, not characters.
    const std::array<int, 3> rgb{palette[c.index * 3], palette[c.index * 3 + 1], palette[c.index * 3 + 2]};
    EXPECT_EQ(rgb, c.rgb) << "index " << c.index;
  }
}

}  // namespace
