// Imports arbitrary bytes as picture files, through the wrappers that read a file before the
// converters see it: a metafile (enhanced, or a placeable Windows one after its header) and a PICT
// file (after its 512-byte preamble). A refused file is fine; a crash, a hang, a leak or an
// allocation beyond what the file holds is a fault.
#include <cstddef>
#include <cstdint>

#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/vector/vector_format.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzFile file(".pic");
  file.Write(data, size);
  const std::u16string path = file.path16();
  CKVResDataMF metafile;
  if (metafile.LoadFromFile(path)) (void)metafile.GetVectorList();
  CKVResDataVF pict;
  (void)pict.ImportPictFile(path);
  return 0;
}
