// Reads a stored vector display list from arbitrary bytes, binds it to a vector picture on a
// page and converts the picture into shapes. Damaged data may end the read with the archive's
// read error or convert to nothing; a crash, a hang or a huge allocation is a fault, and so is a
// conversion that adds drawables while answering false.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/resource/uuid_generator.h"
#include "model/pictures/vector/vector_format.h"
#include "storage/bin_arch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UuidContext().folder = "/tmp";
  CKVBinArch archive;
  if (!archive.ConstructOnMemory(data, static_cast<int64_t>(size), kArchiveLoad, nullptr)) {
    return 0;
  }
  auto list = std::make_unique<CKVVectorFormat>();
  try {
    list->Serialize(archive);
  } catch (const KVArchiveException&) {
    return 0;
  }
  CKVDocument document;
  document.InsertPage(nullptr, -1, false);
  CKVPage* page = document.GetPageAt(0);
  auto picture = std::make_unique<CKVVFPicture>(page);
  auto resource = std::make_unique<CKVResDataVF>();
  resource->SetList(std::move(list));
  if (!static_cast<CKVResIfcVF*>(picture->GetLink())->BindNewData(std::move(resource))) {
    std::abort();
  }
  CKVPlaceObject::Placement placement;
  placement.pinX = 500;
  placement.pinY = 400;
  placement.width = 300;
  placement.height = 200;
  placement.locPinX = 150;
  placement.locPinY = 100;
  placement.angle = 0.3;
  picture->SetPlacementDirect(placement);
  CKVVFPicture* added = picture.get();
  page->AppendPaint(std::move(picture));
  auto group = CKVGroup::CreateGroup(page, document.NewObjectId(), {500, 400}, 300, 200);
  const bool converted = added->ConvertToShapes(*group, &document, nullptr);
  if (!converted && group->GetPaintCount() != 0) std::abort();
  group->Clear(false);
  return 0;
}
