// Feeds arbitrary bytes to the launcher as a command text and as a document: the first byte
// chooses which. A command names a file or none; a document names a program number or is refused;
// neither may crash, hang or allocate without bound.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "launcher/launch_command.h"
#include "launcher/program_choice.h"
#include "platform/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    const std::u16string command = kvplatform::Utf8ToUtf16String(bytes);
    const std::optional<KVLaunchRequest> request = ParseLaunchCommand(command);
    if (request) {
      // The file is a part of the command, never empty, and holds no quote.
      if (request->file.empty() || request->file.size() >= command.size() ||
          request->file.find(u'"') != std::u16string::npos || request->printer.size() > 3) {
        std::abort();
      }
      if (ProgramArgumentsOf(*request).front() != u"/dde") std::abort();
    }
    return 0;
  }
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("kvlaunch-fuzz-" + std::to_string(getpid()) + ".kvd")).string();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  std::u16string problem;
  const std::optional<int> number = ProgramNumberOfFile(kvplatform::Utf8ToUtf16String(path), &problem);
  if (!number || (bytes.size() < 13 && *number != 1) || *number == 0) std::abort();
  return 0;
}
