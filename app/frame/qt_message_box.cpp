/*
 * Translates a message-box request from flag bits to a Qt box and the pressed button back to an
 * answer code. ButtonsOf gives the buttons with their answers, and ShowMessageBox uses that one
 * list for showing them, choosing the default and finding the answer.
 */
#include "app/frame/qt_message_box.h"

#include <vector>

#include <QMessageBox>

#include "app/app_messages.h"
#include "app/frame/active_window.h"

namespace {

struct KVBoxButton {
  QMessageBox::StandardButton button;
  int answer;
};

// The order matters: the default-button bits count positions in this list. Flags that match no
// case give a single OK button.
std::vector<KVBoxButton> ButtonsOf(int flags) {
  using kvplatform::kAnswerAbort, kvplatform::kAnswerCancel, kvplatform::kAnswerIgnore, kvplatform::kAnswerNo,
      kvplatform::kAnswerOk, kvplatform::kAnswerRetry, kvplatform::kAnswerYes;
  switch (flags & kvplatform::kMessageButtonMask) {
    case kvplatform::kMessageOkCancel:
      return {{QMessageBox::Ok, kAnswerOk}, {QMessageBox::Cancel, kAnswerCancel}};
    case kvplatform::kMessageAbortRetryIgnore:
      return {{QMessageBox::Abort, kAnswerAbort}, {QMessageBox::Retry, kAnswerRetry}, {QMessageBox::Ignore, kAnswerIgnore}};
    case kvplatform::kMessageYesNoCancel:
      return {{QMessageBox::Yes, kAnswerYes}, {QMessageBox::No, kAnswerNo}, {QMessageBox::Cancel, kAnswerCancel}};
    case kvplatform::kMessageYesNo:
      return {{QMessageBox::Yes, kAnswerYes}, {QMessageBox::No, kAnswerNo}};
    case kvplatform::kMessageRetryCancel:
      return {{QMessageBox::Retry, kAnswerRetry}, {QMessageBox::Cancel, kAnswerCancel}};
    default:
      return {{QMessageBox::Ok, kAnswerOk}};
  }
}

QMessageBox::Icon IconOf(int flags) {
  switch (flags & kMessageIconMask) {
    case kMessageIconHand:
      return QMessageBox::Critical;
    case kMessageIconQuestion:
      return QMessageBox::Question;
    case kMessageIconExclamation:
      return QMessageBox::Warning;
    case kMessageIconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int CKVQtMessageBoxFactory::ShowMessageBox(const KVMessageBoxRequest& request) {
  const std::vector<KVBoxButton> buttons = ButtonsOf(request.flags);
  // Without a caption of its own the box is the program's, never Qt's application name.
  const std::u16string& title = request.title.empty() ? AppMessageCaption() : request.title;
  // The main window is the parent, which keeps the box over it; with no main window yet the parent
  // is null and the box stands alone.
  QMessageBox box(IconOf(request.flags), QString::fromStdU16String(title),
                  QString::fromStdU16String(request.text), QMessageBox::NoButton, GetMainWindow());
  QMessageBox::StandardButtons all;
  for (const KVBoxButton& button : buttons) all |= button.button;
  box.setStandardButtons(all);
  // The shift by 8 makes the masked bits an index: 0x000 is the first button, 0x100 the second.
  // With Yes and No, 0x100 picks No. An index past the end leaves the default to Qt.
  const size_t defaultIndex = static_cast<size_t>((request.flags & kvplatform::kMessageDefaultMask) >> 8);
  if (defaultIndex < buttons.size()) box.setDefaultButton(buttons[defaultIndex].button);
  // exec() blocks until the box is closed and returns the standard button, which the loop turns
  // into the answer code.
  const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const KVBoxButton& button : buttons)
    if (button.button == pressed) return button.answer;
  // Closing the box counts as its cancelling button, else its only one.
  return buttons.size() == 1 ? buttons.front().answer : kvplatform::kAnswerCancel;
}
