// The drawing port the picture fuzz targets play their lists through.
#pragma once

#include "tests/model/draw/recording_port.h"

// Draws without keeping the device's line segments: a dashed line may make millions, and
// keeping each as text would turn a sound input into a timeout.
class FuzzDrawingPort : public RecordingPort {
 public:
  void DeviceMoveTo(int, int) override {}
  void DeviceLineTo(int, int) override {}
};
