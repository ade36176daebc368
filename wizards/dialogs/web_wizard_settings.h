// The settings of the three web-site wizards and their stored form: the start-address history
// and the binary "Settings" value under the wizard's key.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_store.h"

class FtpPasswordKeeper;

namespace kvwiz {

enum class WebWizardMode : int32_t { SiteMapper = 0, SiteScanner = 1, SiteBuilder = 2 };

inline constexpr std::u16string_view kWebScannerKey = u"Software\\Brennoch\\Kalvenstrom V Wizards\\Web Scanner";
inline constexpr std::u16string_view kWebBuilderKey = u"Software\\Brennoch\\Kalvenstrom V Wizards\\Web Builder";
inline constexpr std::u16string_view kWebSettingsValue = u"Settings";

inline constexpr uint32_t kWebAllFilterFlags = 0x0FFFFFFF;
inline constexpr uint32_t kWebAllTemplateFlags = 63;

class CWebSettings {
 public:
  virtual ~CWebSettings() = default;
  virtual void ResetDefaults() = 0;
  virtual std::vector<uint8_t> Save() const = 0;
  // False (and nothing changed) when the bytes are not a whole value.
  virtual bool Load(const std::vector<uint8_t>& bytes) = 0;
  virtual std::u16string Describe() const = 0;
};

class CWebScannerSettings : public CWebSettings {
 public:
  CWebScannerSettings() = default;
  void ResetDefaults() override;
  // The login goes into the value only when the password is remembered; the password never does
  // (it is kept in the desktop keyring, see KeepPassword).
  std::vector<uint8_t> Save() const override;
  bool Load(const std::vector<uint8_t>& bytes) override;
  std::u16string Describe() const override;

  // A depth typed or stored outside 1..1000 is brought into it.
  static int32_t ClampDepth(int64_t depth);

  int32_t depth = 3;
  std::u16string login;
  std::u16string password;
  bool rememberPassword = false;
  bool openResult = true;
  int32_t shapeText = 1;  // 0 title, 1 absolute URL, 2 relative URL, 3 file name, 4 no text
  bool sizeVaries = true;
  std::array<double, 4> levelScales{1.5, 1.0, 0.75, 0.5};
  int32_t layout = 0;  // 0 flowchart, 1 tree, 2 circular
  uint32_t filterFlags = kWebAllFilterFlags;
};

class CWebBuilderSettings : public CWebSettings {
 public:
  CWebBuilderSettings() { ResetDefaults(); }
  void ResetDefaults() override { templateFlags = kWebAllTemplateFlags; }
  std::vector<uint8_t> Save() const override;
  bool Load(const std::vector<uint8_t>& bytes) override;
  std::u16string Describe() const override;

  uint32_t templateFlags = kWebAllTemplateFlags;
};

// The level-scale choices of the layout page, 400% down to 25%.
inline constexpr std::array<double, 8> kWebLevelScaleChoices{4.0, 3.0, 2.0, 1.5, 1.0, 0.75, 0.5, 0.25};
int32_t WebLevelScaleIndex(double scale);

std::u16string_view WebWizardKey(WebWizardMode mode);
// "URL 1" or "PATH 1" ...
std::u16string WebWizardHistoryName(WebWizardMode mode, int32_t number);

// The history in stored order (value 1 first) and the settings from the store; what is missing
// or damaged stays as it was.
std::vector<std::u16string> LoadWebWizardHistory(const kvplatform::SettingsStore& store, WebWizardMode mode);
void LoadWebWizardSettings(const kvplatform::SettingsStore& store, WebWizardMode mode, CWebSettings& settings);
// Writes the entered text as value 1, then up to 20 other entries of the list, then the settings.
void SaveWebWizardEntries(kvplatform::SettingsStore& store, WebWizardMode mode, std::u16string_view entered,
                          const std::vector<std::u16string>& list, const CWebSettings& settings);

// The remembered password: into the keyring when remembered, out of it when loading. Without a
// keyring it is not kept.
void KeepWebScannerPassword(FtpPasswordKeeper& keeper, const CWebScannerSettings& settings);
void RecallWebScannerPassword(FtpPasswordKeeper& keeper, CWebScannerSettings& settings);

}  // namespace kvwiz
