#include "shell/files/export_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include "dialogs/base/dialog_ids.h"
#include "platform/ui_host.h"
#include "shell/message_box.h"

namespace {

QStringList ExportNameFilters(const KVExportFilter& filter) {
  QStringList filters;
  for (const KVDialogFileType& entry : filter.entries) filters.push_back(QString::fromStdU16String(QtNameFilter(entry)));
  return filters;
}

}  // namespace

CExportFileDialog::CExportFileDialog(const CKVFormatRegistry& registry, uint32_t formatMask,
                                     std::u16string initialPath, std::string_view defaultExtension,
                                     std::u16string title, bool refuseReadOnly, uint32_t preferredFlags,
                                     QWidget* parent)
    : CKVFileDialogWindow(std::move(title), parent),
      m_filter(BuildExportFilter(registry, formatMask, defaultExtension, preferredFlags)),
      m_selectedRow(m_filter.selectedRow),
      m_refuseReadOnly(refuseReadOnly) {
  SetTypeList(ExportNameFilters(m_filter), m_filter.filterIndex > 0 ? m_filter.filterIndex - 1 : 0);
  if (!initialPath.empty()) SetInitialDir(FolderOfPath(initialPath));
  // The proposed name carries the chosen type's extension from the start: a name changed only in
  // the box once the dialog is up leaves the dialog's selection on the drawing's own listed file,
  // which accepting would then take.
  std::u16string name = FileNameOfPath(initialPath);
  ApplyRowExtension(name, m_selectedRow, KVExtensionManner::kReplace);
  SetInitialFileName(name);
}

void CExportFileDialog::ConfigureFileDialog(QFileDialog& fileDialog) {
  fileDialog.setAcceptMode(QFileDialog::AcceptSave);
  fileDialog.setFileMode(QFileDialog::AnyFile);
  // Replacing a file is asked below, through the program's message boxes.
  fileDialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  fileDialog.setDefaultSuffix(QString::fromStdString(m_filter.defaultExtension));
}

void CExportFileDialog::OnInitFileDialog() { ApplyExtensionToFileNameBox(); }

void CExportFileDialog::OnTypeChanged(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_filter.entries.size()) return;
  m_selectedRow = m_filter.entries[static_cast<size_t>(index)].row;
  // A name typed without an extension gets the type's own, not the one the dialog opened with.
  if (GetFileDialog() != nullptr) {
    GetFileDialog()->setDefaultSuffix(QString::fromStdString(m_selectedRow->GetDefaultExtension()));
  }
  ApplyExtensionToFileNameBox();
}

void CExportFileDialog::ApplyExtensionToFileNameBox() {
  QLineEdit* box = GetFileNameBox();
  if (box == nullptr) return;
  std::u16string name = box->text().toStdU16String();
  if (ApplyRowExtension(name, m_selectedRow, KVExtensionManner::kReplace)) box->setText(QString::fromStdU16String(name));
}

std::u16string CExportFileDialog::GetPathWithExtension() const {
  std::u16string path = m_pathName;
  ApplyRowExtension(path, m_selectedRow, KVExtensionManner::kAppend);
  return path;
}

void CExportFileDialog::OnFilesChosen(const QStringList& files) {
  if (files.isEmpty()) {
    KeepOpen();
    return;
  }
  m_pathName = files.front().toStdU16String();
  // A typed extension that one of the listed types saves under chooses that type.
  m_selectedRow = RowOfTypedExtension(m_filter, m_selectedRow, m_pathName);
  const std::u16string target = GetPathWithExtension();
  const QFileInfo info(QString::fromStdU16String(target));
  if (info.exists()) {
    if (m_refuseReadOnly && !info.isWritable()) {
      KVMessageBox(target + u"\nThis file is read-only.\nChoose another name.",
                     kvplatform::kMessageOkOnly | kMessageIconExclamation);
      KeepOpen();
      return;
    }
    if (KVMessageBox(target + u" already exists.\nDo you want to replace it?",
                       kvplatform::kMessageYesNo | kMessageIconExclamation) != kvplatform::kAnswerYes) {
      KeepOpen();
      return;
    }
  }
  EndDialog(kIdOk);
}
