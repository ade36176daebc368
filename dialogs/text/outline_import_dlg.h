// "Outline Import Settings": how an imported outline's tree is arranged, the distances between
// its shapes (lengths in the document's unit) and the kind of connector. A distance that does
// not read as a length keeps the dialog open on that field.
#pragma once

#include <cstdint>
#include <optional>

#include "dialogs/base/dialog.h"
#include "formats/text/text_format_options.h"

namespace kvplatform {
class SettingsStore;
}

inline constexpr int32_t kOutlineImportDialogId = 551;
inline constexpr int32_t kOutlineDirectionCombo = 1216;
inline constexpr int32_t kOutlineHorizontalEdit = 1363;
inline constexpr int32_t kOutlineVerticalEdit = 1364;
inline constexpr int32_t kOutlineSmartRadio = 1001;
inline constexpr int32_t kOutlineDirectRadio = 1002;

class CImportTextDlg : public CKVDialog {
 public:
  CImportTextDlg(const KVOutlineImportOptions& options, int unit, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void OnOK() override;
  const KVOutlineImportOptions& GetOptions() const { return m_options; }

 protected:
  void DoDataExchange(KVDataExchange& exchange) override;

 private:
  KVOutlineImportOptions m_options;
  int m_unit;
};

// Runs the dialog on the stored options with lengths in `unit`; stores and answers them after OK.
std::optional<KVOutlineImportOptions> AskOutlineImportOptions(kvplatform::SettingsStore& store, int unit,
                                                              QWidget* parent);
