/*
 * Runs a folder-only file dialog and turns its choice into a native path. DoModal makes a fresh
 * window each time; that window checks the choice, stores it and ends with kIdOk, after which
 * DoModal reads it back. m_path is replaced only on that route.
 */
#include "dialogs/lists/folder_choose_dlg.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/file_dialog_window.h"
#include "model/base/file_failure.h"
#include "platform/ui_host.h"

namespace {

class KVFolderDialogWindow : public CKVFileDialogWindow {
 public:
  explicit KVFolderDialogWindow(QWidget* owner) : CKVFileDialogWindow(std::u16string(), owner) {}

  const QString& GetChosenFolder() const { return m_chosen; }

 protected:
  void ConfigureFileDialog(QFileDialog& fileDialog) override {
    fileDialog.setAcceptMode(QFileDialog::AcceptOpen);
    fileDialog.setFileMode(QFileDialog::Directory);
    fileDialog.setOption(QFileDialog::ShowDirsOnly, true);
  }

  bool AcceptsChoice(const QStringList& files) override {
    // Only the first name counts; no name at all is refused like a missing folder.
    const QString folder = files.isEmpty() ? QString() : files.first();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return true;
    const std::u16string message = FormatWithArgument(kFolderMissingMessage, folder.toStdU16String());
    kvplatform::GetUiHost().ShowAppMessage(message, kvplatform::kMessageOkOnly | kMessageIconExclamation,
                                           windowTitle().toStdU16String());
    return false;
  }

  void OnFilesChosen(const QStringList& files) override {
    // Made absolute and tidied, so "/a/b/../c" is kept as "/a/c". It must be stored before
    // EndDialog, as DoModal reads it once the window has closed.
    m_chosen = files.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(files.first()).absoluteFilePath());
    EndDialog(kIdOk);
  }

 private:
  QString m_chosen;
};

}  // namespace

CFolderChooseDlg::CFolderChooseDlg(QWidget* owner, const char16_t* initialPath)
    : m_owner(owner), m_path(initialPath != nullptr ? initialPath : u"") {}

int CFolderChooseDlg::DoModal() {
  // The QPointer turns null if the owner is destroyed first, so no dangling parent is passed.
  KVFolderDialogWindow window(m_owner.data());
  if (!m_path.empty() && QFileInfo(QString::fromStdU16String(m_path)).isDir()) window.SetInitialDir(m_path);
  const int result = window.DoModal();
  if (result != kIdOk || window.GetChosenFolder().isEmpty()) return kIdCancel;
  // Qt works with "/"; on Windows "C:/Docs" becomes "C:\Docs" here.
  m_path = QDir::toNativeSeparators(window.GetChosenFolder()).toStdU16String();
  return kIdOk;
}
