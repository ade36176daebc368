// The owner of property cells. Its per-id accessors, undo-aware setters and formula operations
// come with the owner itself; here it is the part the object base and the casts need.
#pragma once

#include "model/object.h"

class CKVSIOwner : public virtual CKVObject {
 public:
  CKVSIOwner* AsSIOwner() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindSIOwner, kind); }
  int32_t GetKindCode() const override { return kKindSIOwner; }
};
