// The hosts the network scanner looks at, a name or address a line, asked for before the scan
// and kept under the scanner's key.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/base/dialog.h"
#include "platform/settings_store.h"
#include "wizards/network/network_scan_settings.h"

namespace kvwiz {

inline constexpr int32_t kNetHostsDialogId = 161;
inline constexpr int32_t kNetHostsEditId = 2250;
inline constexpr std::u16string_view kNetNoHostsMessage = u"Enter at least one host name or address.";

class CNWHostsDlg : public CKVDialog {
 public:
  CNWHostsDlg(kvplatform::SettingsStore& store, QWidget* parent = nullptr);
  bool OnInitDialog() override;
  // Keeps the hosts (and the rest of the settings as stored); refuses an empty list.
  void OnOK() override;
  // After OK: the settings the scan uses.
  const NetworkScanSettings& Settings() const { return m_settings; }

 private:
  kvplatform::SettingsStore& m_store;
  NetworkScanSettings m_settings;
};

}  // namespace kvwiz
