// The drawing port the picture fuzz targets play their lists through.
#pragma once

#include <cstdlib>

#include "model/base/draw/tool.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vf_draw.h"
#include "tests/model/pictures/draw/recording_port.h"

// Draws without keeping the device's line segments: a dashed line may make millions, and
// keeping each as text would turn a sound input into a timeout.
class FuzzDrawingPort : public RecordingPort {
 public:
  void DeviceMoveTo(int, int) override {}
  void DeviceLineTo(int, int) override {}
};

// What a converter made of arbitrary bytes: a refused input leaves the list empty, an accepted one
// leaves it closed, and either plays through the player without fault.
inline void CheckAndPlayConvertedList(bool converted, CKVVectorFormat& list) {
  if (!converted) {
    if (list.GetCount() != 0) std::abort();
    return;
  }
  if (list.IsRecording()) std::abort();
  FuzzDrawingPort port;
  CKVTool view(96, 96, &port);
  view.SetVisibleArea(RECT{0, 0, 640, 480}, true);
  CKVVFDraw player(nullptr);
  player.DrawList(view, &list);
}
