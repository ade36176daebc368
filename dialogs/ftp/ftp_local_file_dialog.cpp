/*
 * Sets up a save dialog and decides whether the chosen name can be used. A refused choice calls
 * KeepOpen and returns, so the user can pick again; an accepted one is put in m_pathName before
 * the dialog ends with kIdOk.
 */
#include "dialogs/ftp/ftp_local_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "dialogs/base/dialog_ids.h"
#include "platform/ui_host.h"

CFtpLocalFileDialog::CFtpLocalFileDialog(std::u16string folder, std::u16string name, QWidget* parent)
    : CKVFileDialogWindow(u"Save As", parent) {
  SetTypeList({QStringLiteral("All Files (*)")}, 0);
  SetInitialDir(std::move(folder));
  SetInitialFileName(std::move(name));
}

void CFtpLocalFileDialog::ConfigureFileDialog(QFileDialog& fileDialog) {
  fileDialog.setAcceptMode(QFileDialog::AcceptSave);
  // AnyFile accepts a name that does not exist yet, as a new download needs.
  fileDialog.setFileMode(QFileDialog::AnyFile);
  // Replacing a file is asked below, through the program's message boxes.
  fileDialog.setOption(QFileDialog::DontConfirmOverwrite, true);
}

void CFtpLocalFileDialog::OnFilesChosen(const QStringList& files) {
  if (files.isEmpty()) {
    KeepOpen();
    return;
  }
  const QFileInfo info(files.front());
  if (info.exists()) {
    const std::u16string shown = files.front().toStdU16String();
    // Folders and read-only files are turned down before the replace question, which would offer
    // something that cannot be done.
    if (info.isDir() || !info.isWritable()) {
      kvplatform::GetUiHost().ShowAppMessage(shown + u"\nThis file cannot be written.\nChoose another name.",
                                             kvplatform::kMessageOkOnly | kvplatform::kMessageIconExclamation, {});
      KeepOpen();
      return;
    }
    // An answer other than yes counts as no.
    if (kvplatform::GetUiHost().ShowAppMessage(shown + u" already exists.\nDo you want to replace it?",
                                               kvplatform::kMessageYesNo | kvplatform::kMessageIconExclamation,
                                               {}) != kvplatform::kAnswerYes) {
      KeepOpen();
      return;
    }
  }
  m_pathName = files.front().toStdU16String();
  EndDialog(kIdOk);
}
