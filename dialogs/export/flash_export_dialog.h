// The Flash export's options: how the movie steps through the pages (not at all, on a mouse
// click, or on a timer with a delay in seconds) and whether it carries navigation buttons. It
// edits the program's Flash settings only when the user presses OK.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <cstdint>
#include <string>

#include "dialogs/base/dialog.h"

class FlashExportParams;

inline constexpr int32_t kFlashExportDialogId = 626;
inline constexpr int32_t kFlashSlideNoneRadio = 1002;
inline constexpr int32_t kFlashSlideMouseRadio = 1001;
inline constexpr int32_t kFlashSlideTimerRadio = 1003;
inline constexpr int32_t kFlashDelayEdit = 2281;
inline constexpr int32_t kFlashNavigationCheck = 1000;

class CFlashExportDlg : public CKVDialog {
 public:
  // The settings must outlive the dialog.
  explicit CFlashExportDlg(FlashExportParams& params, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int32_t id) override;

 private:
  void EnableDelay();

  FlashExportParams& m_params;
};

// The delay a text gives: its leading decimal number (" sec" and anything after it ignored);
// 0 for text without leading digits and for numbers too large to be a delay.
int32_t ReadFlashDelay(const std::u16string& text);
