/*
 * Suggests a name and a folder for the PDF file, runs the save dialog and gives back the chosen
 * path. OnFilesChosen judges the choice: it either keeps the dialog open for another try or stores
 * the path and ends with OK. The stored path is therefore meaningful only after OK, which
 * AskPdfPath checks before reading it.
 */
#include "documents/printing/pdf_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "dialogs/base/dialog_ids.h"
#include "shell/message_box.h"

CKVPdfFileDialog::CKVPdfFileDialog(std::u16string initialName, QWidget* parent)
    : CKVFileDialogWindow(kPrintToPdfTitle, parent) {
  SetTypeList({QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("All Files (*)")}, 0);
  SetInitialFileName(std::move(initialName));
}

void CKVPdfFileDialog::ConfigureFileDialog(QFileDialog& fileDialog) {
  fileDialog.setAcceptMode(QFileDialog::AcceptSave);
  fileDialog.setFileMode(QFileDialog::AnyFile);
  // Replacing a file is asked below, through the program's message boxes.
  fileDialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  fileDialog.setDefaultSuffix(QStringLiteral("pdf"));
}

void CKVPdfFileDialog::OnFilesChosen(const QStringList& files) {
  if (files.isEmpty()) {
    KeepOpen();
    return;
  }
  QString path = files.front();
  // Added before the file is looked up, so that the questions below concern the name that is
  // returned: "plan" becomes "plan.pdf", while "plan.v2" stays because "v2" counts as a suffix.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  const QFileInfo info(path);
  if (info.exists()) {
    const std::u16string shown = path.toStdU16String();
    if (info.isDir() || !info.isWritable()) {
      KVMessageBox(shown + u"\nThis file cannot be written.\nChoose another name.",
                   kvplatform::kMessageOkOnly | kvplatform::kMessageIconExclamation);
      KeepOpen();
      return;
    }
    // Any answer but Yes leads back to the open dialog rather than cancelling the print.
    if (KVMessageBox(shown + u" already exists.\nDo you want to replace it?",
                     kvplatform::kMessageYesNo | kvplatform::kMessageIconExclamation) != kvplatform::kAnswerYes) {
      KeepOpen();
      return;
    }
  }
  m_pathName = path.toStdU16String();
  EndDialog(kIdOk);
}

std::u16string PdfFolderFor(const std::filesystem::path& documentPath) {
  // The PDF goes beside its drawing; a drawing never saved has no folder, and the working folder
  // (often the program's own) is no place for the user's files.
  const std::filesystem::path folder = documentPath.parent_path();
  // A bare file name has an empty parent path, so it falls through to the home folder too.
  if (!documentPath.empty() && !folder.empty()) return folder.u16string();
  return QDir::homePath().toStdU16String();
}

std::u16string AskPdfPath(const std::u16string& documentTitle, const std::filesystem::path& documentPath,
                          QWidget* parent) {
  std::u16string name = documentTitle.empty() ? std::u16string(u"Drawing") : documentTitle;
  // Only the last extension goes: "a.b.c" suggests "a.b.pdf". A leading dot is no extension, so
  // ".plan" keeps its whole name.
  const size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos && dot > 0) name.resize(dot);
  CKVPdfFileDialog dialog(name + u".pdf", parent);
  SetFileDialogInitialDir(dialog, PdfFolderFor(documentPath));
  if (dialog.DoModal() != kIdOk) return {};
  return dialog.GetPathName();
}
