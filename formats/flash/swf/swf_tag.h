// The bases of every SWF tag object: control tags (FCT) and definition tags (FDT), which take
// their character id from the movie they are built for.
#pragma once

#include <cstdint>

class FBitStream;
class FMovie;

class FObj {
 public:
  virtual ~FObj() = default;
  // The whole tag, header included.
  virtual void Write(FBitStream& stream) = 0;
  virtual bool IsShowFrame() const { return false; }
};

class FCT : public FObj {
 public:
  void Write(FBitStream&) override {}
};

class FDT : public FObj {
 public:
  virtual uint16_t GetCharacterId() const { return characterId_; }

 protected:
  FDT() = default;
  // Takes the movie's next character id.
  explicit FDT(FMovie& movie);

  uint16_t characterId_ = 0;
};
