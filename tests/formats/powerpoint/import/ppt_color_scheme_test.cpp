#include <gtest/gtest.h>

#include <cstdio>

#include "formats/powerpoint/import/document/ppt_color_scheme.h"

namespace {

TEST(PptColorSchemeTest, ResolvesEachKindOfReference) {
  struct Case {
    uint32_t reference;
    uint32_t fillColor;  // the shape's fillColor property
    uint32_t expected;
  };
  const Case cases[] = {
      {0x08000004, 0, 0x00CC99},    // scheme index
      {0x0800000A, 0, 0xFFFFFF},    // scheme index out of range: colour 0
      {0xFF123456, 0, 0x123456},    // the RGB marker
      {0xFE00FF00, 0, 0x00FF00},
      {0x00ABCDEF, 0, 0xABCDEF},
      {0x02123456, 0, 0x808080},    // palette RGB: the flag byte as scheme index 2
      {0x100001F0, 0x8000FF, 0x000000},  // darken by 0
      {0x108001F0, 0x8000FF, 0x40007F},  // darken by 0x80
      {0x100040F0, 0x000000, 0x808080},  // invert by 128
      {0x100020F0, 0x000000, 0xFFFFFF},  // invert
      {0x100060F0, 0x000000, 0x7F7F7F},  // both
      {0x10000005, 0x123456, 0x000000},  // a Windows system colour
      {0x10000205, 0x123456, 0xFEFEFE},  // lightened by 0
      {0x10400305, 0x000000, 0x404040},  // add grey
      {0x10400405, 0x000000, 0x000000},  // subtract grey, at least 0
      {0x10400505, 0x000000, 0x404040},  // reverse subtract
      {0x108006F0, 0x90107F, 0xFF0000},  // black and white at 0x80 (blue only)
      {0x100006F0, 0x90107F, 0xFFFFFF},  // black and white at 0: every channel reaches it
      {0x100000F0, 0x08000004, 0x00CC99},  // the property itself is a scheme index
      {0x100000F0, 0x100001F0, 0x0000F0},  // a system index naming a system index: no recursion
  };
  CPptShapeColors shapeColors;
  CPptColorScheme scheme(&shapeColors);
  for (const Case& c : cases) {
    shapeColors.SetShapeColors({{kPptPropFillColor, c.fillColor}});
    char name[16];
    std::snprintf(name, sizeof name, "%08X", c.reference);
    EXPECT_EQ(scheme.Resolve(c.reference), c.expected) << name;
  }
}

TEST(PptColorSchemeTest, LightenKeepsTheLineColourUpToTruncation) {
  CPptShapeColors shapeColors;
  shapeColors.SetShapeColors({{kPptPropLineColor, 0x80FF01}});
  CPptColorScheme scheme(&shapeColors);
  EXPECT_EQ(scheme.Resolve(0x10FF02F2), 0x7FFE00u);
}

TEST(PptColorSchemeTest, ShapeColourDefaultsAndTheSchemeInForce) {
  CPptShapeColors shapeColors;
  CPptColorScheme scheme(&shapeColors);
  shapeColors.SetShapeColors({});
  EXPECT_EQ(scheme.Resolve(0x100000F0), 0xFFFFFFu);
  EXPECT_EQ(scheme.Resolve(0x100000F3), 0x808080u);
  EXPECT_EQ(scheme.Resolve(0x100000F2), 0x000000u);
  scheme.SetScheme({1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(scheme.Resolve(0x08000007), 8u);
  EXPECT_EQ(scheme.GetSchemeColor(0x10007), 8u);  // the index is compared as 16 bits
  EXPECT_EQ(scheme.GetSchemeColor(8), 1u);
  CPptColorScheme withoutShape;
  EXPECT_EQ(withoutShape.Resolve(0x100000F0), 0u);
}

}  // namespace
