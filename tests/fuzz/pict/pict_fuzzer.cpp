// Feeds arbitrary bytes to the PICT reader and plays the list it makes through a drawing port.
// A refused picture is fine; a crash, a hang, a huge allocation, a list left recording or one
// the player cannot draw is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "model/base/draw/tool.h"
#include "model/pictures/vector/pict_to_vector.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vf_draw.h"
#include "tests/fuzz/fuzz_drawing_port.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CKVVectorFormat list;
  CheckAndPlayConvertedList(ConvertPictToVector(data, size, list), list);
  return 0;
}
