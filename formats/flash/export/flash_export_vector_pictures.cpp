// Vector pictures, metafiles, PICT pictures and embedded objects reach the movie as outlines: their
// drawing is converted into shapes of a temporary group that never joins the document, which is
// exported as any group of the page and thrown away.
#include <memory>

#include "formats/flash/export/flash_export.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_container.h"
#include "model/pictures/ole_item.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource_table.h"
#include "model/pictures/vector/vector_to_shapes.h"

namespace {

// The metafile an embedded object caches as its presentation, as a picture placed like the
// object. The picture's data lives in `table`, so the document's resources stay as they were.
std::unique_ptr<CKVMFPicture> FlashOlePresentationPicture(CKVOlePaint& ole, CKVResourceTable& table) {
  const CKVCntrItem* item = ole.GetItem();
  std::vector<uint8_t> emf;
  KV_DPOINT extent;
  if (item == nullptr || !FindOlePresentation(item->GetStoredBytes(), emf, extent) || emf.empty() ||
      emf.size() > static_cast<size_t>(INT32_MAX))
    return nullptr;
  auto picture = std::make_unique<CKVMFPicture>(ole.GetParentOwner(), &table);
  const KV_DPOINT pin{ole.GetPinXCell().GetDouble(), ole.GetPinYCell().GetDouble()};
  if (!picture->PlaceFromEmfBits(emf.data(), static_cast<int32_t>(emf.size()), pin)) {
    picture->Clear(false);
    return nullptr;
  }
  picture->CopyPlacement(ole);
  picture->UpdateLocalFrame();
  return picture;
}

}  // namespace

void CFlashExport::ExportVectorPicture(CKVPaint& paint) {
  CKVPaintObjContainer* container = MemberContainerOf(paint.GetParent());
  if (container == nullptr) return;
  CKVResourceTable presentationTable;
  std::unique_ptr<CKVMFPicture> presentation;
  CKVPicture* picture = paint.AsPicture();
  if (CKVOlePaint* ole = paint.AsOlePaint()) {
    presentation = FlashOlePresentationPicture(*ole, presentationTable);
    picture = presentation.get();
  }
  std::unique_ptr<CKVPaint> shapes = picture != nullptr ? ConvertPictureToMemberGroup(*picture, *container) : nullptr;
  CKVChangeTracker* tracker = m_document->GetChangeTracker();
  if (presentation) {
    if (tracker) ForgetTemporaryShapes(*presentation, *tracker);
    presentation->Clear(false);
    presentation.reset();
  }
  if (shapes == nullptr) return;
  if (CKVGroup* group = shapes->AsGroup()) ExportFlashGroup(*group);
  if (tracker) ForgetTemporaryShapes(*shapes, *tracker);
  shapes->Clear(false);
}
