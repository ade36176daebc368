/*
 * Loads three DWORD settings when the object is made and stores them when it is destroyed, so its
 * lifetime is the load and save cycle. Values are checked on reading only: the public fields are
 * written as they stand.
 */
#include "formats/export/flash_export_params.h"

#include <optional>

#include "platform/settings_store.h"

namespace {

constexpr char16_t kUseNavigationButtonsValue[] = u"UseNavigationButtons";
constexpr char16_t kSlideShowValue[] = u"SlideShow";
constexpr char16_t kTimeDelayValue[] = u"TimeDelay";

// A DWORD value, or the default when it is missing or of another kind.
uint32_t ReadDword(std::u16string_view key, std::u16string_view name, uint32_t fallback) {
  const std::optional<kvplatform::SettingValue> value =
      kvplatform::CurrentUserSettings().GetValue(key, name);
  if (!value || value->type != kvplatform::SettingType::Dword) return fallback;
  return value->dword;
}

}  // namespace

FlashExportParams::FlashExportParams() { Read(); }

FlashExportParams::~FlashExportParams() { Write(); }

std::u16string FlashExportParams::SectionKey() {
  return std::u16string(kvplatform::kSettingsRootKey) + u"\\" + kFlashExportParamsSection;
}

void FlashExportParams::Read() {
  const std::u16string key = SectionKey();
  m_useNavigationButtons = ReadDword(key, kUseNavigationButtonsValue, 0) != 0 ? 1 : 0;
  // Compared while still unsigned: a stored 0xFFFFFFFF is above 2 and becomes none, not -1.
  const uint32_t slideShow = ReadDword(key, kSlideShowValue, kFlashSlideShowNone);
  // A value from a damaged or foreign file that names no way of stepping means none.
  m_slideShow = slideShow <= kFlashSlideShowTimer ? static_cast<int32_t>(slideShow) : kFlashSlideShowNone;
  const uint32_t delay = ReadDword(key, kTimeDelayValue, 5);
  // Accepts 1 to 86400 seconds, which is one day. Anything outside gives the default and not the
  // nearest limit: both 0 and 86401 become 5.
  m_timeDelay = delay > 0 && delay <= 86400 ? static_cast<int32_t>(delay) : 5;
}

void FlashExportParams::Write() const {
  const std::u16string key = SectionKey();
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  store.SetValue(key, kUseNavigationButtonsValue, kvplatform::SettingValue::Dword(m_useNavigationButtons));
  store.SetValue(key, kSlideShowValue, kvplatform::SettingValue::Dword(static_cast<uint32_t>(m_slideShow)));
  store.SetValue(key, kTimeDelayValue, kvplatform::SettingValue::Dword(static_cast<uint32_t>(m_timeDelay)));
}
