// Copies of pictures: a copy shares its source's data through the table of the source's
// document, so cloning never duplicates picture data.
#include <memory>

#include "model/pictures/resource_table.h"
#include "model/base/model_context.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_links.h"

namespace {

CKVResourceTable* CloneTable(CKVPicture& source) {
  CKVResourceTable* table = DocumentResources(source.GetDocument());
  return table != nullptr ? table : source.GetResourceTable();
}

void ListCopiedObject(CKVPicture& source, CKVPage* page) {
  ModelContext().copiedObjects.push_back({source.GetId(), page});
}

const CKVResourceData* DataOf(const CKVPicture& picture) {
  const CKVResInterface* link = picture.GetLink();
  return link != nullptr ? link->GetData() : nullptr;
}

// Set up, then bound by the source's identity with the source's attributes; a source without
// data gives a copy without data.
template <typename Picture>
std::unique_ptr<CKVPicture> CloneSharingData(Picture& source, CKVPaintOwner* owner, CKVPage* page) {
  ListCopiedObject(source, page);
  auto copy = std::make_unique<Picture>(owner, CloneTable(source));
  copy->Initialize();
  if (DataOf(source) == nullptr) {
    copy->AssignDrawAttributes(source);
    return copy;
  }
  if (!copy->AssignFrom(source)) return nullptr;
  return copy;
}

}  // namespace

std::unique_ptr<CKVPicture> CKVPicture::Clone(CKVPaintOwner* owner, CKVPage* page) {
  ListCopiedObject(*this, page);
  auto copy = std::make_unique<CKVPicture>(owner, CloneTable(*this));
  copy->AssignDrawAttributes(*this);
  return copy;
}

std::unique_ptr<CKVPicture> CKVVFPicture::Clone(CKVPaintOwner* owner, CKVPage* page) {
  ListCopiedObject(*this, page);
  auto copy = std::make_unique<CKVVFPicture>(owner, CloneTable(*this));
  const CKVResourceData* data = DataOf(*this);
  CKVResInterface* link = copy->GetLink();
  if (data != nullptr && (link == nullptr || !link->BindByIdentity(*data))) return nullptr;
  copy->AssignDrawAttributes(*this);
  return copy;
}

std::unique_ptr<CKVPicture> CKVMFPicture::Clone(CKVPaintOwner* owner, CKVPage* page) {
  return CloneSharingData(*this, owner, page);
}

std::unique_ptr<CKVPicture> CKVRasterPicture::Clone(CKVPaintOwner* owner, CKVPage* page) {
  return CloneSharingData(*this, owner, page);
}

std::unique_ptr<CKVPicture> CKVPictPicture::Clone(CKVPaintOwner* owner, CKVPage* page) {
  return CloneSharingData(*this, owner, page);
}
