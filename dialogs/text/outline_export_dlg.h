// "Outline Export Settings": the indent (tab or spaces), numbering, and whether links, notes and
// the opened result are wanted.
#pragma once

#include <cstdint>
#include <optional>

#include "dialogs/base/dialog.h"
#include "formats/text/text_format_options.h"

namespace kvplatform {
class SettingsStore;
}

inline constexpr int32_t kOutlineExportDialogId = 550;
inline constexpr int32_t kOutlineLinksCheck = 1000;
// DoDataExchange names this radio alone and gets an index for the pair, so the space radio's id
// follows directly.
inline constexpr int32_t kOutlineTabRadio = 1001;
inline constexpr int32_t kOutlineSpaceRadio = 1002;
inline constexpr int32_t kOutlineNumbersCheck = 1003;
inline constexpr int32_t kOutlineNotesCheck = 1004;
inline constexpr int32_t kOutlineResultCheck = 1005;

class CExportTextDlg : public CKVDialog {
 public:
  explicit CExportTextDlg(const KVOutlineExportOptions& options, QWidget* parent = nullptr);
  // Holds the constructor's options until a saving exchange updates them. The reference is valid
  // as long as the dialog lives.
  const KVOutlineExportOptions& GetOptions() const { return m_options; }

 protected:
  void DoDataExchange(KVDataExchange& exchange) override;

 private:
  KVOutlineExportOptions m_options;
};

// Loads the stored options and runs the dialog on them; an answer other than OK gives nullopt and
// leaves the store unchanged.
std::optional<KVOutlineExportOptions> AskOutlineExportOptions(kvplatform::SettingsStore& store, QWidget* parent);
