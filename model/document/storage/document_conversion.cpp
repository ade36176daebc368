// The document's conversions between drawables and vector pictures, each putting its result
// where the source stood, and the paint-list commands that let undo bring the source back.
#include <memory>

#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/pictures/picture/picture.h"
#include "model/document/export/picture_conversion.h"
#include "model/pictures/vector/vector_to_shapes.h"

CKVPaint* CKVDocument::ReplacePaint(CKVPaint& old, std::unique_ptr<CKVPaint> replacement,
                                    bool record) {
  CKVMasterGroup* container = old.GetContainer();
  if (container == nullptr || replacement == nullptr) return nullptr;
  const int32_t index = container->IndexOfMember(&old);
  CKVPaint* inserted = InsertPaint(std::move(replacement), *container, index, record);
  RemovePaint(old, *container, record);
  return inserted;
}

std::unique_ptr<CKVGroup> CKVDocument::ConvertVectorPictureToGroup(CKVVFPicture& picture,
                                                                   CKVMasterGroup& container,
                                                                   int32_t) {
  return ConvertPictureToShapeGroup(picture, container);
}

// Groups, shapes, connectors and metafile or PICT pictures draw themselves into a vector picture;
// raster and vector pictures do not.
static bool ConvertsToVectorPicture(const CKVPaint& paint) {
  for (int32_t kind : {kKindGroup, kKindShape, kKindConnector, kKindSmartConnector, kKindMFPicture, kKindPictPicture}) {
    if (paint.IsKindOf(kind)) return true;
  }
  return false;
}

CKVPaint* CKVDocument::ConvertPaintToVectorPicture(CKVPaint& paint, bool record) {
  if (!ConvertsToVectorPicture(paint)) return nullptr;
  std::unique_ptr<CKVPaint> converted = ConvertPaintToVFPicture(paint);
  if (converted == nullptr) return nullptr;
  return ReplacePaint(paint, std::move(converted), record);
}

CKVPaint* CKVDocument::ConvertPictureToShapes(CKVPaint& paint, bool record) {
  CKVPicture* picture = paint.AsPicture();
  CKVMasterGroup* container = paint.GetContainer();
  if (picture == nullptr || container == nullptr) return nullptr;
  std::unique_ptr<CKVGroup> group = ConvertPictureToShapeGroup(*picture, *container);
  if (group == nullptr) return nullptr;
  return ReplacePaint(paint, std::move(group), record);
}
