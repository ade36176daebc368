// A raster picture on an exported page: its shadow, the frame filled with the shadow brush, then
// its image placed on the frame, mirrored by its flips and turned with it.
#include <numbers>

#include "formats/pdf/export_device.h"
#include "formats/pdf/path_conversion.h"
#include "formats/pdf/picture_drawing.h"
#include "formats/pdf/resource_keys.h"
#include "formats/pdf/shape_fill.h"
#include "formats/pdf/vector_writer.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_data.h"

namespace {

void DrawRasterShadow(ExportDevice& device, CKVRasterPicture& picture) {
  const CKVPropShadow& brush = picture.GetShadowPart();
  if (brush.IsNull()) return;
  device.SetShadowShift(true);
  const double width = picture.GetWidthCell().GetDouble(), height = picture.GetHeightCell().GetDouble();
  const KV_DPOINT corners[4] = {{0, 0}, {0, height}, {width, height}, {width, 0}};
  device.path.clear();
  for (const KV_DPOINT& corner : corners) {
    KV_DPOINT world = corner;
    picture.LocalToWorld(world);
    device.path.push_back({device.path.empty() ? kPathMove : kPathLine, world.x, world.y});
  }
  FillStyle style;
  style.pattern = brush.GetPattern();
  style.color = &brush.GetFillColor();
  style.patternColor = &brush.GetPatColor();
  FillPathInStyle(device, style, PaintGradientKey(picture.GetId(), true));
}

}  // namespace

void DrawRasterPicture(ExportDevice& device, CKVRasterPicture& picture, bool shadow) {
  if (device.writer == nullptr) return;
  if (shadow) {
    DrawRasterShadow(device, picture);
    return;
  }
  device.SetShadowShift(false);
  // A picture without its resource has no image to name; its shadow alone is drawn.
  const CKVResInterface* link = picture.GetLink();
  if (link == nullptr || link->GetHandle() <= 0) return;
  const int32_t key = RasterPictureImageKey(link->GetHandle());
  const ImageEntry* image = nullptr;
  for (const ImageEntry& entry : device.images)
    if (entry.key == key) {
      image = &entry;
      break;
    }
  if (image == nullptr) return;
  double width = picture.GetWidthCell().GetDouble(), height = picture.GetHeightCell().GetDouble();
  if (picture.GetFlipXCell().GetBool()) width = -width;
  if (picture.GetFlipYCell().GetBool()) height = -height;
  // The image's lower-left corner is the frame's local (0, Height), y running down the frame.
  KV_DPOINT anchor{0, picture.GetHeightCell().GetDouble()};
  picture.LocalToWorld(anchor);
  // Page space turns the other way from the model's.
  const double angle = 2 * std::numbers::pi - picture.AngleToWorld(0);
  device.writer->DrawImage(*image, static_cast<float>(device.PageX(anchor.x)),
                           static_cast<float>(device.PageY(anchor.y)), static_cast<float>(width * device.scale),
                           static_cast<float>(height * device.scale), static_cast<float>(angle));
}
