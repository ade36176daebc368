// Pictures placed from data made on the spot: a Windows metafile picture, or the vector
// recording of an object's text.
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_links.h"
#include "model/text/text_block.h"

bool CKVMFPicture::PlaceFromMetafilePict(const KVMetafilePict& record, KV_DPOINT position) {
  auto* link = static_cast<CKVResIfcMF*>(GetLink());
  if (link == nullptr || !link->BindFromMetafilePict(record)) return false;
  PlaceFromSize(position);
  Initialize();
  return true;
}

bool CKVVFPicture::PlaceFromText(CKVPaint* object, CKVText* text) {
  CKVResIfcVF* link = GetVectorLink();
  if (link == nullptr || object == nullptr || !link->BindFromText(object, text)) return false;
  // The list is recorded in the text block's frame, so the picture takes that frame's place.
  CKVPlaceObject& source = text != nullptr ? static_cast<CKVPlaceObject&>(*text) : *object;
  const KV_DPOINT centre = source.LocalToWorldPoint(
      {source.GetWidthCell().GetDouble() / 2, source.GetHeightCell().GetDouble() / 2});
  // A text block's world angle step leaves out its own Angle, which the recorded frame has.
  double angle = source.AngleToWorld(text != nullptr ? text->GetAngleCell().GetDouble() : 0.0);
  CKVObject* parent = GetParent();
  if (CKVTransformer* frame = parent != nullptr ? parent->AsTransformer() : nullptr) {
    angle -= frame->AngleToWorld(0.0);
  }
  KV_DPOINT size;
  link->GetFullSize(size);
  PlaceCentred(centre, size, angle);
  Initialize();
  return true;
}
