/*
 * Moves the Flash options between a FlashExportParams held by reference and the controls of a
 * template dialog. Opening loads the slide-show mode, the delay and the navigation switch into the
 * controls. Clicks on the three radio buttons then only decide whether the delay can be edited.
 * The controls are read back into the parameters in OnOK, with ReadFlashDelay turning the delay
 * text into seconds, so any other way of closing leaves the parameters as they were.
 */
#include "dialogs/export/flash_export_dialog.h"

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "formats/export/flash_export_params.h"
#include "platform/text_encoding.h"

namespace {

// A day: longer pauses between pages are typing mistakes, not choices.
constexpr int32_t kLongestFlashDelay = 86400;

KVDialogTemplate FlashExportTemplate() {
  return {.id = kFlashExportDialogId,
          .caption = u"Flash Export Properties",
          .cx = 186,
          .cy = 96,
          .items = {
              {KVItemKind::kStatic, -1, u"Slide Show:", 7, 7, 60, 8},
              {KVItemKind::kRadioButton, kFlashSlideNoneRadio, u"None", 14, 19, 34, 10},
              {KVItemKind::kRadioButton, kFlashSlideMouseRadio, u"Mouse click", 14, 31, 56, 10},
              {KVItemKind::kRadioButton, kFlashSlideTimerRadio, u"Timer", 14, 43, 36, 10},
              {KVItemKind::kEdit, kFlashDelayEdit, u"", 66, 42, 50, 12},
              {KVItemKind::kCheckBox, kFlashNavigationCheck, u"Use navigation buttons", 7, 59, 96, 10},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 75, 75, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 129, 75, 50, 14},
              {KVItemKind::kHelpButton, kIdHelpButton, u"", 7, 75, 14, 14},
          }};
}

}  // namespace

int32_t ReadFlashDelay(const std::u16string& text) {
  size_t at = 0;
  while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
  int32_t value = 0;
  bool digits = false;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    digits = true;
    // The limit is tested after each digit, so value is at most 86400 * 10 + 9 before the test and
    // cannot overflow, however long the text is. "86400 sec" gives 86400, while "86401" gives 0.
    value = value * 10 + (text[at] - u'0');
    if (value > kLongestFlashDelay) return 0;
  }
  return digits ? value : 0;
}

CFlashExportDlg::CFlashExportDlg(FlashExportParams& params, QWidget* parent)
    : CKVDialog(FlashExportTemplate(), parent), m_params(params) {}

bool CFlashExportDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  // A stored mode that is neither mouse click nor timer shows as "None".
  const int32_t checked = m_params.m_slideShow == kFlashSlideShowMouseClick ? kFlashSlideMouseRadio
                          : m_params.m_slideShow == kFlashSlideShowTimer   ? kFlashSlideTimerRadio
                                                                           : kFlashSlideNoneRadio;
  CKVButtonControl(this, checked).SetCheck(1);
  // Must follow the SetCheck above, because EnableDelay looks at the timer radio itself and not at
  // m_params.
  EnableDelay();
  CKVEditControl(this, kFlashDelayEdit)
      .SetText(kvplatform::Utf8ToUtf16String(std::to_string(m_params.m_timeDelay)) + u" sec");
  CKVButtonControl(this, kFlashNavigationCheck).SetCheck(m_params.m_useNavigationButtons != 0 ? 1 : 0);
  return true;
}

void CFlashExportDlg::EnableDelay() {
  CKVEditControl delay(this, kFlashDelayEdit);
  if (CKVButtonControl(this, kFlashSlideTimerRadio).GetCheck() == 1) {
    delay.Enable();
  } else {
    delay.Disable();
  }
}

void CFlashExportDlg::OnCommand(int32_t id) {
  if (id == kFlashSlideNoneRadio || id == kFlashSlideMouseRadio || id == kFlashSlideTimerRadio) {
    EnableDelay();
  }
}

void CFlashExportDlg::OnOK() {
  std::u16string text;
  CKVEditControl(this, kFlashDelayEdit).GetText(text);
  // A disabled delay is read too: it is kept for the next time the timer is chosen.
  const int32_t delay = ReadFlashDelay(text);
  // 0 stands for text without a usable number, such as "abc" or "0 sec"; the delay stored before
  // then stays.
  if (delay != 0) m_params.m_timeDelay = delay;
  if (CKVButtonControl(this, kFlashSlideMouseRadio).GetCheck() == 1) {
    m_params.m_slideShow = kFlashSlideShowMouseClick;
  } else if (CKVButtonControl(this, kFlashSlideTimerRadio).GetCheck() == 1) {
    m_params.m_slideShow = kFlashSlideShowTimer;
  } else {
    m_params.m_slideShow = kFlashSlideShowNone;
  }
  m_params.m_useNavigationButtons = CKVButtonControl(this, kFlashNavigationCheck).GetCheck() == 1 ? 1 : 0;
  EndDialog(kIdOk);
}
