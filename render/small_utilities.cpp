/*
 * Wraps the platform layer, the standard library and Qt in small helpers over UTF-16 text. The
 * file queries convert their path to UTF-8 first and report failure through their return value.
 * The pixel scaling asks the primary screen for its resolutions on each call, so its result
 * follows the current screen.
 */
#include "render/small_utilities.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <filesystem>

#include "model/base/draw/device_types.h"
#include "platform/file_system.h"
#include "platform/settings_store.h"
#include "platform/text_encoding.h"
#include "render/ports/port_dc.h"

namespace {

std::string NativePath(const std::u16string& path) { return kvplatform::Utf16ToUtf8String(path); }

}  // namespace

int32_t RegQueryStringValue(const kvplatform::SettingsStore& store, std::u16string_view key,
                            std::u16string_view name, std::u16string& out) {
  constexpr int32_t kErrorFileNotFound = 2;
  // Cleared before the lookup, so a missing value doesn't leave the caller's old text behind.
  out.clear();
  const std::optional<kvplatform::SettingValue> value = store.GetValue(key, name);
  if (!value) return kErrorFileNotFound;
  const std::vector<uint8_t> bytes = kvplatform::SettingValueBytes(*value);
  // Each pair of bytes is one UTF-16 unit, low byte first: 0x41, 0x00 gives "A". An odd last byte
  // is dropped, and the text ends at the first zero unit.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (unit == 0) break;
    out.push_back(unit);
  }
  return 0;
}

bool ToolUsesConnectionPoints(int toolId) {
  switch (toolId) {
    case 0: case 1: case 8: case 10: case 12: case 18: case 19: return true;
    default: return false;
  }
}

void LowerCaseString(std::u16string& text) {
  text = QString::fromStdU16String(text).toLower().toStdU16String();
}

void UpperCaseString(std::u16string& text) {
  text = QString::fromStdU16String(text).toUpper().toStdU16String();
}

bool IsRegularFile(const std::u16string& path) {
  const auto status = kvplatform::StatusOfPath(NativePath(path));
  return status && status->isRegular;
}

// A path that is missing or is not a regular file also answers false, so false doesn't mean the
// file can be written.
bool IsReadOnlyFile(const std::u16string& path) {
  const auto status = kvplatform::StatusOfPath(NativePath(path));
  return status && status->isRegular && !status->writable;
}

// Folders are refused by the first test. The error_code overloads turn file system errors into
// false instead of exceptions.
bool DeleteFileAtPath(const std::u16string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(NativePath(path), error) &&
         std::filesystem::remove(NativePath(path), error);
}

int CreateFolderAtPath(const char16_t* path, int length) {
  if (path == nullptr || length <= 0) return -1;
  // Exactly `length` units are copied, so the path needs no terminator.
  const std::string native = NativePath(std::u16string(path, static_cast<size_t>(length)));
  return kvplatform::CreateFolder(native);
}

// An empty file answers 0 too, so 0 alone doesn't tell whether the path exists.
int64_t GetFileSizeAtPath(const std::u16string& path) {
  const auto status = kvplatform::StatusOfPath(NativePath(path));
  return status ? status->size : 0;
}

// Multiplies by physical over logical resolution, or by the inverse on the way back. At 96 logical
// and 120 physical dots per inch, 100 becomes 125, and 125 returns to 100. Each result is rounded,
// so other values may not survive the round trip exactly.
void ScalePixelsToPhysical(int& x, int& y, int formatFlags, bool toPhysical) {
  if ((formatFlags & 0x800) == 0) return;
  EnsureGuiApplication();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double logicalX = screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
  const double logicalY = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
  const double physicalX = screen != nullptr ? screen->physicalDotsPerInchX() : 96.0;
  const double physicalY = screen != nullptr ? screen->physicalDotsPerInchY() : 96.0;
  const double lx = logicalX / 254;
  const double ly = logicalY / 254;
  const double px = physicalX / 25.4 * 0.1;
  const double py = physicalY / 25.4 * 0.1;
  // Tested before either coordinate is written: x and y are both converted or both left alone, and
  // no division by zero follows.
  if (lx <= 0 || ly <= 0 || px <= 0 || py <= 0) return;
  if (toPhysical) {
    x = RoundToDevice(px * (x / lx));
    y = RoundToDevice(py * (y / ly));
  } else {
    x = RoundToDevice(x / px * lx);
    y = RoundToDevice(y / py * ly);
  }
}

