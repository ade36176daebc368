// A placed object that is only a frame: the place a recorded vector list is measured in when no
// text block is given. It is never stored or inserted anywhere.
#pragma once

#include "model/placed/place_object.h"

class CKVReferenceFrame final : public CKVPlaceObject {
 public:
  using CKVPlaceObject::CKVPlaceObject;
  ~CKVReferenceFrame() override { Clear(false); }
  void Serialize(CKVBinArch&) override {}
};
