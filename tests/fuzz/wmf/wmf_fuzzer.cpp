// Feeds arbitrary bytes to the Windows metafile rewriter, then reads the enhanced metafile it
// makes and plays the list through a drawing port. A refused metafile is fine; a crash, a hang,
// a huge allocation, a rewrite the enhanced reader refuses or a list left recording is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/pictures/vector/emf_to_vector.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/wmf_to_emf.h"
#include "tests/fuzz/fuzz_drawing_port.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KVMetafilePict picture;
  picture.xExt = 2540;
  picture.yExt = 1270;
  picture.bits = data;
  picture.length = size;
  std::vector<uint8_t> emf;
  if (!ConvertWmfToEmf(picture, emf)) {
    if (!emf.empty()) std::abort();
    return 0;
  }
  CKVVectorFormat list;
  const bool converted = ConvertEmfToVector(emf.data(), emf.size(), list);
  if (!converted) std::abort();
  CheckAndPlayConvertedList(converted, list);
  return 0;
}
