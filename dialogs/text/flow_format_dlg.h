// "Flow Data Settings": the field separator, text delimiter and comment character of a flow-data
// file, asked before its import and its export. The lists show the stored choices, entry 1 of
// each until a choice was confirmed; OK stores the chosen indexes.
#pragma once

#include <cstdint>
#include <optional>

#include "dialogs/base/dialog.h"
#include "formats/text/text_format_options.h"

namespace kvplatform {
class SettingsStore;
}

inline constexpr int32_t kFlowFormatDialogId = 552;
inline constexpr int32_t kFlowSeparatorCombo = 1001;
inline constexpr int32_t kFlowDelimiterCombo = 1002;
inline constexpr int32_t kFlowCommentCombo = 1003;

class CKVFlowFormatDlg : public CKVDialog {
 public:
  explicit CKVFlowFormatDlg(const KVFlowFormatOptions& options, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  // After OK: the chosen list indexes.
  const KVFlowFormatOptions& GetOptions() const { return m_options; }

 protected:
  void DoDataExchange(KVDataExchange& exchange) override;

 private:
  KVFlowFormatOptions m_options;
};

// Runs the dialog on the stored options; after OK stores and answers the chosen ones, after
// Cancel answers nothing and stores nothing.
std::optional<KVFlowFormatOptions> AskFlowFormatOptions(kvplatform::SettingsStore& store, QWidget* parent);
