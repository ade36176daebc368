/*
 * Turns requests for messages, input, a beep or event handling into Qt calls and the editor's
 * message boxes, using the program's caption when a request has no title.
 */
#include "shell/frame/editor_ui_host.h"

#include <QApplication>
#include <QInputDialog>
#include <QString>

#include "shell/app_messages.h"
#include "shell/frame/active_window.h"
#include "shell/message_box.h"

int KVEditorUiHost::ShowAppMessage(const std::u16string& text, int flags, const std::u16string& title) {
  return m_boxes.ShowMessageBox(KVMessageBoxRequest{text, title.empty() ? AppMessageCaption() : title, flags});
}

std::optional<std::u16string> KVEditorUiHost::InputBox(const kvplatform::InputBoxRequest& request) {
  const std::u16string& title = request.title.empty() ? AppMessageCaption() : request.title;
  // The main window is the parent only when no window of the program is active.
  QInputDialog dialog(QApplication::activeWindow() != nullptr ? QApplication::activeWindow() : GetMainWindow());
  dialog.setWindowTitle(QString::fromStdU16String(title));
  dialog.setLabelText(QString::fromStdU16String(request.prompt));
  dialog.setTextValue(QString::fromStdU16String(request.defaultText));
  // Cancelling answers no value, whereas accepting an empty field answers an empty string; callers
  // can tell them apart.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdU16String();
}

void KVEditorUiHost::Beep() { QApplication::beep(); }

kvplatform::PumpResult KVEditorUiHost::PumpMessages() {
  // Handlers of pending events run inside this call, so windows and documents may have changed
  // when it returns.
  QApplication::processEvents();
  return kvplatform::PumpResult::kIdle;
}
