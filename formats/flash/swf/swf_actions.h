// The SWF 5 action records of frame scripts, clip events and button handlers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/flash/swf/swf_records.h"

class FBitStream;

class FActionRecord {
 public:
  virtual ~FActionRecord() = default;
  virtual void Write(FBitStream& stream) const = 0;
  // The action code, for readers of a built script (tests, the walkers of other layers).
  virtual int Code() const = 0;
};

using FActionList = std::vector<std::unique_ptr<FActionRecord>>;

// The payload-free actions: the code byte alone.
template <int ActionCode>
class FActionSimple : public FActionRecord {
 public:
  void Write(FBitStream& stream) const override;
  int Code() const override { return ActionCode; }
};

using FActionPrevFrame = FActionSimple<0x05>;
using FActionPlay = FActionSimple<0x06>;
using FActionStop = FActionSimple<0x07>;
using FActionSubtract = FActionSimple<0x0B>;
using FActionLess = FActionSimple<0x0F>;
using FActionOr = FActionSimple<0x11>;
using FActionNot = FActionSimple<0x12>;
using FActionGetVariable = FActionSimple<0x1C>;
using FActionSetVariable = FActionSimple<0x1D>;
using FActionSetTarget2 = FActionSimple<0x20>;
using FActionGetProperty = FActionSimple<0x22>;
using FActionSetProperty = FActionSimple<0x23>;

class FActionGetURL : public FActionRecord {
 public:
  FActionGetURL(FString url, FString target) : url(std::move(url)), target(std::move(target)) {}
  void Write(FBitStream& stream) const override;
  int Code() const override { return 0x83; }

  FString url;
  FString target;
};

// Pushes one string; every value this system pushes is a string, numbers included.
class FActionPush : public FActionRecord {
 public:
  explicit FActionPush(FString value) : value(std::move(value)) {}
  void Write(FBitStream& stream) const override;
  int Code() const override { return 0x96; }

  FString value;
};

// The offset counts the bytes from the end of this record to its target.
class FActionIf : public FActionRecord {
 public:
  explicit FActionIf(int offset) : offset(offset) {}
  void Write(FBitStream& stream) const override;
  int Code() const override { return 0x9D; }

  int offset;
};

class FActionGotoFrame2 : public FActionRecord {
 public:
  explicit FActionGotoFrame2(bool play) : play(play) {}
  void Write(FBitStream& stream) const override;
  int Code() const override { return 0x9F; }

  bool play;
};

// Writes the records in order (without the ending zero byte).
void WriteSwfActions(FBitStream& stream, const FActionList& actions);
