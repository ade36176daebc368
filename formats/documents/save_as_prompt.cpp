/*
 * Asks where and in which format to save, and returns the path with its format flag, or nothing
 * when the user cancels. A prompt installed in the documents context answers in place of the
 * built-in file dialog. The dialog's path goes through ApplyFormatExtension, which looks the
 * format up in the registry; an installed prompt's answer is returned as it is.
 */
#include "formats/documents/save_as_prompt.h"

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include "formats/documents/documents_context.h"
#include "formats/formats_context.h"
#include "formats/registry/format_info.h"
#include "formats/registry/format_registry.h"

namespace {

const CKVFormatInfo* FindRow(uint32_t format) {
  for (const CKVFormatInfo* row = GetFormatRegistryHead(); row != nullptr; row = row->GetNext()) {
    if (row->GetFormatFlag() == format) return row;
  }
  return nullptr;
}

std::optional<KVSaveAsAnswer> AskWithFileDialog(const KVSaveAsRequest& request) {
  BuildFormatRegistry();
  const std::vector<KVDialogFileType> types =
      FormatsContext().registry.DialogFileTypes(request.formatMask, KVFormatUse::kSave);
  QStringList filters;
  QString selected;
  for (const KVDialogFileType& type : types) {
    const QString filter = QString::fromStdU16String(type.label);
    // filters must keep the order and length of types, because the position of the chosen filter
    // is used below to find its row.
    filters << filter;
    if (type.row != nullptr && type.row->GetFormatFlag() == request.selectedFormat) selected = filter;
  }
  QFileDialog dialog(nullptr, QString(), QString::fromStdU16String(request.initialFolder.u16string()));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(filters);
  if (!selected.isEmpty()) dialog.selectNameFilter(selected);
  dialog.selectFile(QString::fromStdU16String(request.defaultName.u16string()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  KVSaveAsAnswer answer;
  // The requested format stands when the chosen filter is not found or has no row.
  answer.format = request.selectedFormat;
  const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
  if (chosen >= 0 && types[static_cast<size_t>(chosen)].row != nullptr) {
    answer.format = types[static_cast<size_t>(chosen)].row->GetFormatFlag();
  }
  answer.path = ApplyFormatExtension(std::filesystem::path(dialog.selectedFiles().front().toStdU16String()),
                                     answer.format);
  return answer;
}

}  // namespace

std::optional<KVSaveAsAnswer> AskSaveAs(const KVSaveAsRequest& request) {
  const KVSaveAsPrompt& prompt = DocumentsContext().saveAsPrompt;
  return prompt ? prompt(request) : AskWithFileDialog(request);
}

// An empty prompt brings the file dialog back.
void SetSaveAsPrompt(KVSaveAsPrompt prompt) { DocumentsContext().saveAsPrompt = std::move(prompt); }

std::filesystem::path ApplyFormatExtension(std::filesystem::path path, uint32_t format) {
  BuildFormatRegistry();
  const CKVFormatInfo* row = FindRow(format);
  if (row == nullptr || row->GetDefaultExtension().empty()) return path;
  // Each extension of the format is accepted, in upper or lower case, not just the default one.
  for (const CKVExtensionInfo* entry = row->GetExtensions(); entry != nullptr; entry = entry->GetNext()) {
    const std::string extension = "." + entry->GetExtension();
    if (QString::fromStdString(path.extension().string())
            .compare(QString::fromStdString(extension), Qt::CaseInsensitive) == 0) {
      return path;
    }
  }
  // Appending keeps dots in the name: with the default extension kvx, "plan.v2" becomes
  // "plan.v2.kvx" and not "plan.kvx".
  path += "." + row->GetDefaultExtension();
  return path;
}
