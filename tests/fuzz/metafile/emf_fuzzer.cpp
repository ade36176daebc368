// Feeds arbitrary bytes to the enhanced metafile reader and plays the list it makes through a
// drawing port. A refused metafile is fine; a crash, a hang, a huge allocation, a list left
// recording or one the player cannot draw is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "model/base/draw/measure_port.h"
#include "model/base/draw/tool.h"
#include "model/pictures/vector/emf_to_vector.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vf_draw.h"
#include "tests/fuzz/fuzz_drawing_port.h"
#include "tests/model/pictures/draw/recording_port.h"

namespace {

// Answers font metrics, so aligned text takes the measuring path too.
class FuzzMeasuringPort : public RecordingPort {
 public:
  bool GetFontMetrics(KVFontMetrics* metrics) override {
    metrics->ascent = 9;
    metrics->descent = 3;
    return true;
  }
  int GetCharWidth(int) override { return 7; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzMeasuringPort measuring;
  DrawContext().measurePort = &measuring;
  CKVVectorFormat list;
  CheckAndPlayConvertedList(ConvertEmfToVector(data, size, list), list);
  return 0;
}
