/*
 * Refuses an empty path, then hands the bytes to the atomic save and converts its UTF-8 reason to
 * UTF-16; cause changes only on failure.
 */
#include "formats/export/export_file.h"

#include <string>

#include "formats/export/export_messages.h"
#include "platform/text_encoding.h"
#include "storage/atomic_save.h"

bool WriteExportFile(const std::u16string& path, const uint8_t* bytes, size_t size,
                     std::u16string& cause) {
  if (path.empty()) {
    cause = kExportNoFileName;
    return false;
  }
  std::string failure;
  if (SaveBytesAtomically(path, bytes, size, &failure)) return true;
  cause = kvplatform::Utf8ToUtf16String(failure);
  return false;
}
