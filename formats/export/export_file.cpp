#include "formats/export/export_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "formats/export/export_messages.h"
#include "platform/text_encoding.h"

namespace {

std::u16string SystemCause(int error) {
  return kvplatform::Utf8ToUtf16String(std::strerror(error != 0 ? error : EIO));
}

}  // namespace

bool WriteExportFile(const std::u16string& path, const uint8_t* bytes, size_t size,
                     std::u16string& cause) {
  if (path.empty()) {
    cause = kExportNoFileName;
    return false;
  }
  const std::string target = kvplatform::Utf16ToUtf8String(path);
  errno = 0;
  std::FILE* file = std::fopen(target.c_str(), "wb");
  if (file == nullptr) {
    cause = SystemCause(errno);
    return false;
  }
  int error = 0;
  if (size > 0 && std::fwrite(bytes, 1, size, file) != size) error = errno != 0 ? errno : EIO;
  if (error == 0 && std::fflush(file) != 0) error = errno != 0 ? errno : EIO;
  errno = 0;
  if (std::fclose(file) != 0 && error == 0) error = errno != 0 ? errno : EIO;
  if (error == 0) return true;
  cause = SystemCause(error);
  // Only a plain file is taken away again; a device (a full disk's stand-in) stays what it was.
  std::error_code ignored;
  if (std::filesystem::is_regular_file(target, ignored)) std::filesystem::remove(target, ignored);
  return false;
}
