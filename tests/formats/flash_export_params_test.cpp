// The Flash settings come from the user's settings when made and go back when they end; values a
// damaged settings file holds fall back to the defaults.
#include <gtest/gtest.h>

#include <memory>

#include "formats/export/flash_export_params.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"

namespace {

// Puts an empty in-memory store in place of the user's settings for as long as it lives. It must
// be declared before the parameters, because they write back when they are destroyed and locals
// are destroyed in reverse order.
class FlashParamsSettings {
 public:
  FlashParamsSettings() {
    kvplatform::SetCurrentUserSettings(std::make_unique<kvplatform::MemorySettingsStore>());
  }
  ~FlashParamsSettings() { kvplatform::SetCurrentUserSettings(nullptr); }
  void Set(const char16_t* name, kvplatform::SettingValue value) {
    kvplatform::CurrentUserSettings().SetValue(FlashExportParams::SectionKey(), name, value);
  }
  // The result is dereferenced at once, so the value must have been stored before.
  uint32_t Get(const char16_t* name) {
    return kvplatform::CurrentUserSettings().GetValue(FlashExportParams::SectionKey(), name)->dword;
  }
};

TEST(FlashExportParamsTest, DefaultsWithoutSettingsAndWrittenBackAtTheEnd) {
  FlashParamsSettings settings;
  {
    // The inner block ends the parameters' life, and that is what writes the changed fields to the
    // store read below.
    FlashExportParams params;
    EXPECT_EQ(params.m_useNavigationButtons, 0);
    EXPECT_EQ(params.m_slideShow, kFlashSlideShowNone);
    EXPECT_EQ(params.m_timeDelay, 5);
    params.m_useNavigationButtons = 1;
    params.m_slideShow = kFlashSlideShowTimer;
    params.m_timeDelay = 30;
  }
  EXPECT_EQ(settings.Get(u"UseNavigationButtons"), 1u);
  EXPECT_EQ(settings.Get(u"SlideShow"), 2u);
  EXPECT_EQ(settings.Get(u"TimeDelay"), 30u);
  FlashExportParams again;
  EXPECT_EQ(again.m_slideShow, kFlashSlideShowTimer);
  EXPECT_EQ(again.m_timeDelay, 30);
}

struct DamagedFlashSettingCase {
  const char16_t* name;
  kvplatform::SettingValue value;
};

TEST(FlashExportParamsTest, DamagedValuesFallBackToTheDefaults) {
  // Two values are numbers outside the accepted choices or range, one is the largest 32-bit
  // number, and the last is a text where a number is expected.
  const DamagedFlashSettingCase cases[] = {
      {u"SlideShow", kvplatform::SettingValue::Dword(7)},
      {u"TimeDelay", kvplatform::SettingValue::Dword(0)},
      {u"TimeDelay", kvplatform::SettingValue::Dword(0xFFFFFFFF)},
      {u"SlideShow", kvplatform::SettingValue::String(u"2")},
  };
  for (const DamagedFlashSettingCase& c : cases) {
    // A new store for each case keeps one damaged value, or the write-back after it, from reaching
    // the next.
    FlashParamsSettings settings;
    settings.Set(c.name, c.value);
    FlashExportParams params;
    EXPECT_EQ(params.m_slideShow, kFlashSlideShowNone);
    EXPECT_EQ(params.m_timeDelay, 5);
  }
}

}  // namespace
