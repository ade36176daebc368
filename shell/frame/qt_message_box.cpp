#include "shell/frame/qt_message_box.h"

#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "shell/app_messages.h"
#include "shell/frame/active_window.h"

namespace {

struct KVBoxButton {
  QMessageBox::StandardButton button;
  int answer;
};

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

// The window manager cuts a caption wider than the box's title bar; a short message would leave
// the program's name cut. The row of space below the buttons keeps the box wide enough.
void KeepCaptionWhole(QMessageBox& box, const QString& caption) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  grid->addItem(new QSpacerItem(MessageBoxCaptionWidth(caption), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

int MessageBoxCaptionWidth(const QString& caption) {
  // Title bars draw in a bold face, with the window's icon and its buttons beside the caption.
  QFont bold = QApplication::font();
  bold.setBold(true);
  constexpr int kTitleBarControls = 140;
  return QFontMetrics(bold).horizontalAdvance(caption) + kTitleBarControls;
}

int CKVQtMessageBoxFactory::ShowMessageBox(const KVMessageBoxRequest& request) {
  const std::vector<KVBoxButton> buttons = ButtonsOf(request.flags);
  // Without a caption of its own the box is the program's, never Qt's application name.
  const std::u16string& title = request.title.empty() ? AppMessageCaption() : request.title;
  QMessageBox box(IconOf(request.flags), QString::fromStdU16String(title),
                  QString::fromStdU16String(request.text), QMessageBox::NoButton, GetMainWindow());
  KeepCaptionWhole(box, box.windowTitle());
  QMessageBox::StandardButtons all;
  for (const KVBoxButton& button : buttons) all |= button.button;
  box.setStandardButtons(all);
  const size_t defaultIndex = static_cast<size_t>((request.flags & kvplatform::kMessageDefaultMask) >> 8);
  if (defaultIndex < buttons.size()) box.setDefaultButton(buttons[defaultIndex].button);
  const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const KVBoxButton& button : buttons)
    if (button.button == pressed) return button.answer;
  // Closing the box counts as its cancelling button, else its only one.
  return buttons.size() == 1 ? buttons.front().answer : kvplatform::kAnswerCancel;
}
