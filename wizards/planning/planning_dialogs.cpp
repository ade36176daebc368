/*
 * Runs each planning dialog from start to finish: read the input, show the dialog modally, and
 * write the result only if the user didn't cancel.
 */
#include "wizards/planning/planning_dialogs.h"

#include <QApplication>

#include "toolkit/modal_runner.h"
#include "wizards/planning/calendar_dialog.h"
#include "wizards/planning/planning_dates.h"
#include "wizards/planning/planning_task.h"
#include "wizards/planning/task_controller.h"
#include "wizards/planning/task_dialog.h"
#include "wizards/planning/task_file.h"

namespace kvwiz {

namespace {

// The dialogs need the program's widget application; a caller without one gets a failure.
bool PlanningDialogsCanRun() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

int32_t RunTaskPropertiesDialog(const std::u16string& path) {
  if (!PlanningDialogsCanRun()) return -2;
  // Declared first so that it is destroyed last; the store and the controller both hold its
  // address.
  CPPTaskTree tree;
  CPPTaskStoreFile store(path, &tree);
  store.Load();
  CPPTaskPropDlg dialog(QApplication::activeWindow());
  CPPTaskPropDlgController controller(&tree, nullptr, SystemDateOrder());
  dialog.SetController(&controller);
  const int result = dialog.DoModal();
  // A negative result from the dialog counts as a cancel, so the file is not written.
  if (result == kIdCancel || result < 0) return -1;
  if (!store.Save()) {
    KVSMessageBox(QApplication::activeWindow(),
                  u"The task file " + path + u" could not be written: " + store.LastError());
    return -2;
  }
  return 0;
}

int32_t RunCalendarPropertiesDialog(char16_t* text, size_t capacity) {
  if (text == nullptr || !PlanningDialogsCanRun()) return -2;
  // The length is found by scanning, so the caller's text must end in a NUL even on input.
  const PPCalendarValues values = ReadCalendarText(std::u16string_view(text, std::char_traits<char16_t>::length(text)), TodaySerial());
  CPPCalendarPropDlg dialog(values, QApplication::activeWindow());
  if (dialog.DoModal() != kIdOk) return -1;
  const std::u16string answer = WriteCalendarText(dialog.Values());
  // Checked before anything is copied. An answer of 9 characters needs a capacity of 10.
  if (answer.size() + 1 > capacity) return -2;
  std::copy(answer.begin(), answer.end(), text);
  text[answer.size()] = 0;
  return 0;
}

}  // namespace kvwiz
