/*
 * Goes down the paint tree depth first and hands what each paint uses to the device's collectors.
 * CollectPaint and CollectContainerOf call each other for groups, narrowing visibility on the way
 * down. The shadow shift is state on the device: it is turned on for a shadow's gradient and off
 * again before a fill gradient, text or picture is collected, so the order of these calls matters.
 */
#include "formats/pdf/collection_walk.h"

#include <memory>

#include "formats/pdf/converted_pictures.h"
#include "formats/pdf/export_device.h"
#include "formats/pdf/fill_pattern_kinds.h"
#include "model/document/containers/containers.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/picture/picture.h"

namespace {

void CollectContainerOf(ExportDevice& device, CKVPaintObjContainer* container, bool visible) {
  if (container == nullptr) return;
  for (const std::unique_ptr<CKVPaint>& child : container->Children()) CollectPaint(device, child.get(), visible);
}

// The shadow's gradient or hatch of a shape or raster picture.
void CollectShadow(ExportDevice& device, CKVPaint& paint) {
  const int pattern = paint.GetShadowPattern();
  if (IsGradientPattern(pattern)) {
    device.SetShadowShift(true);
    device.CollectGradient(paint, true);
  } else if (IsHatchPattern(pattern)) {
    device.CollectHatch(pattern);
  }
}

}  // namespace

void CollectContainer(ExportDevice& device, CKVPaintObjContainer* container) {
  CollectContainerOf(device, container, true);
}

void CollectPaint(ExportDevice& device, CKVPaint* paint, bool visible) {
  if (paint == nullptr) return;
  // Hidden paints are not drawn, yet what they use is listed as for the others; only a link,
  // which would be a clickable area over nothing, is left out.
  visible = visible && paint->IsOnVisibleLayer();
  // No return after the children: the group's own text block and link are still looked at below.
  if (CKVGroup* group = paint->AsGroup()) CollectContainerOf(device, group, visible);
  if (paint->AsShape() != nullptr) {
    // The shadow goes before the fill, each with its own pattern.
    CollectShadow(device, *paint);
    const int fill = paint->GetFillPattern();
    if (IsGradientPattern(fill)) {
      device.SetShadowShift(false);
      device.CollectGradient(*paint, false);
    } else if (IsHatchPattern(fill)) {
      device.CollectHatch(fill);
    }
  }
  if (CKVText* text = paint->FindTextBlock()) {
    device.SetShadowShift(false);
    device.CollectText(*text);
  }
  if (CKVRasterPicture* raster = paint->AsRasterPicture()) {
    CollectShadow(device, *paint);
    device.SetShadowShift(false);
    device.CollectRasterPicture(*raster);
  }
  device.SetShadowShift(false);
  if (CKVVFPicture* picture = paint->AsVFPicture()) device.CollectVectorPicture(*picture);
  if (paint->AsMFPicture() != nullptr || paint->AsPictPicture() != nullptr || paint->AsOlePaint() != nullptr) {
    if (std::unique_ptr<CKVVFPicture> converted = ConvertToVectorPicture(device, *paint)) {
      // Collect before the move empties the pointer. The device then keeps the picture, because
      // collected entries can point into its records, as the EPS image entries do with the pixels.
      device.CollectVectorPicture(*converted);
      device.KeepTemporaryPicture(std::move(converted));
    }
  }
  if (visible && paint->GetHyperlinkCell().GetValue() != 0) device.CollectHyperlink(*paint);
}
