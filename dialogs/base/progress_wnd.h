// The small window long operations show while they run (reading and importing documents,
// exports). Readers step it through the progress interface without knowing a window is behind
// it. It runs on its caller's thread, pumps no events and has nothing to cancel with: the work
// it shows cannot be stopped half-way, so Escape and closing the window leave it on screen.
#pragma once

#include <memory>
#include <string>

#include "dialogs/base/dialog.h"
#include "model/base/progress.h"

class CKVStaticControl;
class CKVProgressControl;

inline constexpr int32_t kProgressTemplateId = 256;
inline constexpr int32_t kProgressStatusItem = 1361;
inline constexpr int32_t kProgressBarItem = 1362;

// The window's template: a status text over a smooth bar, no buttons.
KVDialogTemplate ProgressWindowTemplate();

class CProgressWnd : public CKVDialog, public CKVProgressInterface {
 public:
  // Made hidden; a null parent leaves the window without an owner.
  explicit CProgressWnd(QWidget* parent);
  ~CProgressWnd() override;

  void StepIt() override;
  int32_t GetPos() override;
  void SetPos(int32_t position) override;
  int32_t GetUpperLimit() override;
  void SetUpperLimit(int32_t upper) override { SetRange(0, upper); }

  // The range 0..1000 and step 1; no help button and no data exchange.
  bool OnInitDialog() override;
  // Each answers whether the window was visible before.
  bool Show();
  bool Hide();
  // The status text, repainted at once.
  void SetText(const std::u16string& text);
  void SetRange(int32_t low, int32_t high);
  void SetStep(int32_t step);

  void OnCancel() override {}
  void OnOK() override {}

 private:
  std::unique_ptr<CKVStaticControl> m_status;
  std::unique_ptr<CKVProgressControl> m_bar;
};
