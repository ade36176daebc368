// Reads arbitrary bytes as a compound file: the header, allocation tables, directory and every
// stream it names. Damaged data gives no file or no stream; a crash, a hang or an allocation
// beyond what the data holds is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "storage/compound/compound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KVCompoundFile file;
  if (!file.Open(data, size)) return 0;
  for (const std::u16string& name : file.StreamNames()) {
    std::vector<uint8_t> bytes;
    file.ReadStream(name, bytes);
  }
  return 0;
}
