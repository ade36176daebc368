// The identity transformer. The interface it implements and the sine and cosine caches are the
// cells' (model/cells/objects/transformer_interface.h), as pages and groups answer it as paint
// owners.
#pragma once

#include "model/cells/objects/transformer_interface.h"

// The transform of frames that are the world themselves (pages, masters in a library): every
// conversion leaves its argument as it is.
class CKVIdentityTransformer : public virtual CKVTransformer {
 public:
  void LocalToParent(KV_DPOINT&) override {}
  void ParentToLocal(KV_DPOINT&) override {}
  void LocalToWorld(KV_DPOINT&) override {}
  void WorldToLocal(KV_DPOINT&) override {}
  double AngleToWorld(double angle) override { return angle; }
  double AngleFromWorld(double angle) override { return angle; }
  void FlipsToWorld(bool&, bool&) override {}
};
