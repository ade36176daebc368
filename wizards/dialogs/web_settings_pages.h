// The pages of the web wizards' settings sheet: each moves one part of the settings between the
// object and its items.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dialogs/base/property_sheet.h"
#include "wizards/dialogs/web_wizard_settings.h"

namespace kvwiz {

class CWebSettingsPage : public CKVPropertyPage {
 public:
  CWebSettingsPage(KVDialogTemplate pageTemplate, WebWizardMode mode, CWebSettings& settings)
      : CKVPropertyPage(std::move(pageTemplate)), m_mode(mode), m_settings(settings) {}

 protected:
  void SetItemEnabled(int32_t id, bool enabled);
  bool IsChecked(int32_t id) const;
  void SetChecked(int32_t id, bool checked);

  WebWizardMode m_mode;
  CWebSettings& m_settings;
};

// The pages of the mode: Scan, Layout, Types, Protocols, Attributes for the mapper; Scan,
// Layout, Types for the scanner; Template for the builder.
std::vector<std::unique_ptr<CKVPropertyPage>> MakeWebSettingsPages(WebWizardMode mode, CWebSettings& settings);

}  // namespace kvwiz
