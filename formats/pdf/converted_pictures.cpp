// Metafile, PICT and embedded-object pictures drawn as vector pictures: each already holds its
// content as a vector list (a metafile's conversion, a PICT's player, an embedded object's
// rendered presentation), which a temporary picture plays in the paint's place.
#include "formats/pdf/converted_pictures.h"

#include <cmath>

#include "model/drawables/paint/paint.h"
#include "model/pictures/ole_item.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vf_draw.h"

namespace {

const CKVVectorFormat* ContentList(CKVPaint& paint) {
  if (auto* metafile = dynamic_cast<CKVMFPicture*>(&paint)) {
    CKVResInterface* link = metafile->GetLink();
    auto* data = link != nullptr ? dynamic_cast<CKVResDataMF*>(link->GetData()) : nullptr;
    return data != nullptr ? data->GetVectorList() : nullptr;
  }
  if (auto* pict = dynamic_cast<CKVPictPicture*>(&paint)) {
    CKVVFDraw* player = pict->GetPlayer();
    CKVResIfcVF* link = player != nullptr ? player->GetVectorLink() : nullptr;
    return link != nullptr ? link->GetList() : nullptr;
  }
  if (CKVOlePaint* ole = paint.AsOlePaint()) {
    // No object server runs here: the item's stored presentation is what it shows.
    if (!ole->RefreshPicture() || ole->GetItem() == nullptr) return nullptr;
    return ole->GetItem()->GetPicture();
  }
  return nullptr;
}

bool HasExtent(const CKVVectorFormat& list) {
  return std::isfinite(list.m_size.x) && std::isfinite(list.m_size.y) && list.m_size.x != 0 && list.m_size.y != 0;
}

}  // namespace

std::unique_ptr<CKVVFPicture> ConvertToVectorPicture(ExportDevice&, CKVPaint& paint) {
  const CKVVectorFormat* content = ContentList(paint);
  if (content == nullptr || content->GetCount() == 0 || !HasExtent(*content)) return nullptr;
  // Bound in the document's table like any picture; the caller clears it when done.
  auto picture = std::make_unique<CKVVFPicture>(paint.GetParentOwner());
  picture->SetId(paint.GetId());
  auto list = std::make_unique<CKVVectorFormat>(content->m_scale);
  list->CopyFrom(*content);
  auto data = std::make_unique<CKVResDataVF>();
  data->SetList(std::move(list));
  CKVResIfcVF* link = picture->GetVectorLink();
  if (link == nullptr || !link->BindNewData(std::move(data))) {
    picture->Clear(false);
    return nullptr;
  }
  picture->CopyPlacement(paint);
  picture->UpdateLocalFrame();
  return picture;
}
