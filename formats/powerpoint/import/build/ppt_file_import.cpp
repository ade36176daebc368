/*
 * Loads a presentation into the model and turns a failure into one message for the user. The path
 * version checks the size, reads the whole file and hands the bytes on; the bytes version runs the
 * import inside RunFileStep. Only the latter can add a cause to the message.
 */
#include "formats/powerpoint/import/build/ppt_file_import.h"

#include <fstream>
#include <vector>

#include "formats/powerpoint/import/build/ppt_import.h"
#include "model/base/file_failure.h"

namespace {

PptImportOutcome PptBuiltUnreadable(const std::u16string& name, std::u16string cause = {}) {
  return {false, FileMessageWithCause(kPptTextErrorReadingFile, name, cause)};
}

}  // namespace

PptImportOutcome ImportPowerPointBytes(CKVDocument& document, const uint8_t* data, size_t size,
                                       const std::u16string& name, CKVProgressInterface* progress) {
  std::u16string cause;
  bool read = false;
  // The step itself returns true even for a refused presentation, so `read` carries that answer
  // separately.
  const bool ran = RunFileStep(
      [&] {
        CPptImport import(document, progress);
        read = import.ReadPowerPointFile(data, size);
        return true;
      },
      cause);
  if (!ran || !read) return PptBuiltUnreadable(name, cause);
  return {true, {}};
}

PptImportOutcome ImportPowerPointFile(CKVDocument& document, const std::filesystem::path& path,
                                      CKVProgressInterface* progress) {
  const std::u16string name = path.u16string();
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // Checked before the buffer is allocated; exactly 536870912 bytes still passes.
  if (error || size > kPptMaxFileBytes) return PptBuiltUnreadable(name);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::ifstream in(path, std::ios::binary);
  // A short read sets the fail bit, so a file that shrank since it was measured is refused too.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    return PptBuiltUnreadable(name);
  }
  return ImportPowerPointBytes(document, bytes.data(), bytes.size(), name, progress);
}
