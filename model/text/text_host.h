// What a text block asks of the drawable that holds it. The drawables implement it, so the text
// library names no drawable class.
#pragma once

class CKVPaintOwner;
class CKVPlaceObject;

class CKVTextHost {
 public:
  virtual ~CKVTextHost() = default;

  // The drawable as the owner the block hangs from (its frame is the block's parent frame).
  virtual CKVPaintOwner* TextOwner() = 0;
  // The drawable as a placed object: its id, cells, document and turn.
  virtual CKVPlaceObject* TextHostObject() = 0;
  // Whether the drawable shows its text at all.
  virtual bool IsTextShown() = 0;

 protected:
  CKVTextHost() = default;
  CKVTextHost(const CKVTextHost&) = default;
  CKVTextHost& operator=(const CKVTextHost&) = default;
};
