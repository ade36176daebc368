// Masters of a library get their icon drawn by the installed drawing host.
#include <gtest/gtest.h>

#include <memory>

#include "model/containers.h"
#include "model/geometry_section.h"
#include "model/library.h"
#include "model/line_rows.h"
#include "model/start_row.h"
#include "render/library_icons.h"

namespace {

// A 1000-unit square filled red, without line or shadow, as a master's content.
std::unique_ptr<CKVShape> RedSquare(CKVMasterObject& master) {
  auto shape = std::make_unique<CKVShape>(&master);
  CKVPlaceObject::Placement placement;
  placement.width = placement.height = 1000;
  placement.pinX = placement.pinY = placement.locPinX = placement.locPinY = 500;
  shape->SetPlacementDirect(placement);
  shape->GetLinePart().SetPattern(0);
  shape->GetShadowPart().SetPattern(0);
  shape->GetFillPart().SetPattern(1);
  shape->GetFillPart().SetFillColorRGB(0x0000FF);  // red, in red-green-blue byte order from the low byte
  CKVGeometry& section = *shape->AddGeometry();
  section.SetVisibleValue(1);
  section.SetFilledValue(1);
  section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
  for (KV_DPOINT p : {KV_DPOINT{1000, 0}, KV_DPOINT{1000, 1000}, KV_DPOINT{0, 1000}, KV_DPOINT{0, 0}}) {
    section.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, p));
  }
  section.FlattenAll();
  shape->UpdateLocalFrame();
  return shape;
}

TEST(LibraryIconHost, AMastersIconShowsItsContentAtThirtyTwoSquare) {
  InstallLibraryIconHost();
  CKVLibrary library;
  auto owned = std::make_unique<CKVMasterObject>();
  CKVMasterObject& master = *library.AddMaster(std::move(owned));
  master.SetContent(RedSquare(master));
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
  EXPECT_EQ(middle[0], 0x00);
  EXPECT_EQ(middle[1], 0x00);
  EXPECT_EQ(middle[2], 0xFF);
  const uint8_t* corner = &icon->pixels[0];
  EXPECT_EQ(corner[0], 0xFF);
  EXPECT_EQ(corner[2], 0xFF);
}

}  // namespace
