// The undo records of the placement, end-point and glue commands and their type numbers.
#pragma once

#include <cstdint>
#include <memory>

#include "model/cells/objects/commands/command.h"
#include "model/placed/end_points.h"

enum KVPlacementCommandType : int32_t {
  kCmdAngle = 44,
  kCmdPinAndSize = 46,
  kCmdLocalPin = 76,
  kCmdBeginPoint = 77,
  kCmdEndPoint = 78,
  kCmdEndPointsRemoved = 79,
  kCmdEndPointsAttached = 80,
  kCmdFlipX = 81,
  kCmdFlipY = 82,
  kCmdRotate = 84,
  kCmdPlacement = 85,
  kCmdOneDimensional = 113,
  kCmdGlueInfoRemoved = 114,
  kCmdGlueInfoAttached = 115,
  kCmdConnectBegin = 269,
  kCmdConnectEnd = 270,
};

// Up to four doubles: an end point (parent coordinates), a world pin, a local pin, an angle and
// a centre, or pin and size.
struct KVPlacementValues {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kBlock;
  double values[4] = {0.0, 0.0, 0.0, 0.0};
};

struct KVLinkValues {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kBlock;
  int32_t link = -1;
  uint8_t type = 255;
};

struct KVEndPointsHolder {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kOwnedRecords;
  std::unique_ptr<CKVEndPoints> record;
};

struct KVGlueInfoHolder {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kOwnedRecords;
  std::unique_ptr<CKVGlueInfo> record;
};
