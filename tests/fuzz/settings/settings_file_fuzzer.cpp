// Opens arbitrary bytes as the settings file: the store reads it, sets a damaged file aside and
// starts empty, and writes what it read back. A refused file is fine; a crash, a hang, a leak or
// a huge allocation is a fault, and so is a file the store itself wrote that it cannot read.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/file_settings_store.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzFile file(".reg");
  file.Write(data, size);
  const std::filesystem::path path = file.path();
  std::u16string problem;
  std::unique_ptr<kvplatform::FileSettingsStore> store = kvplatform::FileSettingsStore::Open(path, &problem);
  if (store != nullptr && problem.empty() && store->Flush()) {
    std::u16string again;
    if (kvplatform::FileSettingsStore::Open(path, &again) == nullptr || !again.empty()) std::abort();
  }
  std::error_code ignored;
  std::filesystem::remove(path.string() + ".damaged", ignored);
  return 0;
}
