/*
 * Reads the CA file path as UTF-8; a missing value and one of another type both give empty text.
 */
#include "formats/ftp/ftp_settings.h"

#include "platform/settings_store.h"
#include "platform/text_encoding.h"

std::string FtpCaFileSetting(const kvplatform::SettingsStore& store) {
  const std::optional<kvplatform::SettingValue> value = store.GetValue(kFtpSettingsKey, kFtpCaFileValue);
  if (!value || value->type != kvplatform::SettingType::String) return {};
  return kvplatform::Utf16ToUtf8String(value->text);
}
