// Masters of a library get their icon drawn by the installed drawing host.
#include <gtest/gtest.h>

#include <memory>

#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/drawables/shapes/shape.h"
#include "render/library_icons.h"

namespace {

// A 1000-unit filled square, without line or shadow, as a master's content.
std::unique_ptr<CKVShape> FilledSquare(CKVMasterObject& master, const KV_COLOR& fill) {
  std::unique_ptr<CKVShape> shape = CKVShape::CreateShapeWithGeometry(&master, 1, {500, 500}, 1000, 1000);
  shape->BuildRectangleGeometry(0, 0, 1000, 1000);
  shape->GetLinePart().SetPattern(0);
  shape->GetShadowPart().SetPattern(0);
  shape->GetFillPart().SetPattern(1);
  shape->GetFillPart().SetFillColor(fill);
  shape->UpdateLocalFrame();
  return shape;
}

TEST(LibraryIconHost, AMastersIconShowsItsContentAtThirtyTwoSquare) {
  struct Case {
    const char* name;
    KV_COLOR fill;
    uint8_t blue, green, red;
  };
  // Colours are red-green-blue from the low byte; a palette number reads the library's palette.
  const Case cases[] = {
      {"colour value", KV_COLOR::FromRgb(0x0000FF), 0x00, 0x00, 0xFF},
      {"palette number", KV_COLOR::FromIndex(2), 0x00, 0xFF, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallLibraryIconHost();
    CKVLibrary library;
    auto owned = std::make_unique<CKVMasterObject>();
    CKVMasterObject& master = *library.AddMaster(std::move(owned));
    master.SetContent(FilledSquare(master, c.fill));
    master.RenderIcon();
    SetLibraryHost(nullptr);

    const KVImageBlock* icon = master.GetIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->bitsPerPixel, 32);
    EXPECT_EQ(icon->rowCount, 32);
    EXPECT_EQ(icon->bytesPerRow, 128);
    ASSERT_EQ(icon->pixels.size(), 32u * 128u);
    // Blue, green, red bytes: the middle is the fill, the corner the icon's white background.
    const uint8_t* middle = &icon->pixels[16 * 128 + 16 * 4];
    EXPECT_EQ(middle[0], c.blue);
    EXPECT_EQ(middle[1], c.green);
    EXPECT_EQ(middle[2], c.red);
    const uint8_t* corner = &icon->pixels[0];
    EXPECT_EQ(corner[0], 0xFF);
    EXPECT_EQ(corner[2], 0xFF);
  }
}

}  // namespace
