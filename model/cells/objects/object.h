// Root of every model object, property cell and grid row: kind codes, typed casts to the parts of
// a multiply derived object, archive storage and two life-cycle hooks.
#pragma once

#include <cstdint>

#include "model/cells/objects/kind.h"

class CKVArrowDrawPaint;
class CKVBinArch;
class CKVCommonObj;
class CKVConnector;
class CKVDocument;
class CKVDrawPaint;
class CKVGroup;
class CKVIdObj;
class CKVLayer;
class CKVLineSegment;
class CKVMasterGroup;
class CKVOlePaint;
class CKVPicture;
class CKVRasterPicture;
class CKVMFPicture;
class CKVPictPicture;
class CKVVFPicture;
class CKVPage;
class CKVPaint;
class CKVPlaceObject;
class CKVSIOwner;
class CKVServiceObj;
class CKVShape;
class CKVSmartConnector;
class CKVText;
class CKVTransformer;

// Composite objects inherit CKVObject virtually, so every view of one object is the same
// sub-object and answers the same kind and casts. Each class overrides only the casts for which
// it has a part; the others answer null.
class CKVObject {
 public:
  CKVObject() = default;
  CKVObject(const CKVObject&) = delete;
  CKVObject& operator=(const CKVObject&) = delete;
  virtual ~CKVObject() = default;

  // Set-up hook run after construction.
  virtual void Initialize() {}
  // Releases what the object owns before it is destroyed; `detach` also leaves the change
  // tracker. Owners call it with false for objects that were never attached.
  virtual void Clear(bool detach) { (void)detach; }

  virtual CKVObject* AsObject() { return this; }
  virtual CKVSIOwner* AsSIOwner() { return nullptr; }
  virtual CKVCommonObj* AsCommonObj() { return nullptr; }
  virtual CKVPaint* AsPaint() { return nullptr; }
  virtual CKVShape* AsShape() { return nullptr; }
  virtual CKVIdObj* AsIdObject() { return nullptr; }
  virtual CKVTransformer* AsTransformer() { return nullptr; }
  virtual CKVPlaceObject* AsPlaceObject() { return nullptr; }
  virtual CKVServiceObj* AsServiceObj() { return nullptr; }
  virtual CKVText* AsText() { return nullptr; }
  virtual CKVGroup* AsGroup() { return nullptr; }
  virtual CKVPage* AsPage() { return nullptr; }
  virtual CKVDrawPaint* AsDrawPaint() { return nullptr; }
  virtual CKVArrowDrawPaint* AsArrowDrawPaint() { return nullptr; }
  virtual CKVDocument* AsDocument() { return nullptr; }
  virtual CKVConnector* AsConnector() { return nullptr; }
  virtual CKVSmartConnector* AsSmartConnector() { return nullptr; }
  virtual CKVMasterGroup* AsMasterGroup() { return nullptr; }
  virtual CKVOlePaint* AsOlePaint() { return nullptr; }
  virtual CKVPicture* AsPicture() { return nullptr; }
  virtual CKVRasterPicture* AsRasterPicture() { return nullptr; }
  virtual CKVMFPicture* AsMFPicture() { return nullptr; }
  virtual CKVPictPicture* AsPictPicture() { return nullptr; }
  virtual CKVVFPicture* AsVFPicture() { return nullptr; }
  virtual CKVLineSegment* AsLineSegment() { return nullptr; }
  virtual CKVLayer* AsLayer() { return nullptr; }

  // True for the object's own code and every ancestor code in the kind tree.
  virtual bool IsKindOf(int32_t kind) const { return kind == kKindObject; }
  // Writes or reads the object's data by the archive's direction.
  virtual void Serialize(CKVBinArch& archive) = 0;
  virtual int32_t GetKindCode() const { return kKindObject; }
};
