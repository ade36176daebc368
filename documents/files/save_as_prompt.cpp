/*
 * Asks for a file name and format for Save As, through an installed prompt or else the program's
 * dialog. The dialog path builds the format registry, shows the dialog and completes the chosen
 * name with an extension of the chosen format. An installed prompt's answer is returned as it is,
 * without that completion.
 */
#include "documents/files/save_as_prompt.h"

#include <QString>

#include "dialogs/base/dialog_ids.h"
#include "shell/files/export_file_dialog.h"

#include "documents/documents_context.h"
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

// The program's save dialog, run through the dialog runner like every other dialog.
std::optional<KVSaveAsAnswer> AskWithFileDialog(const KVSaveAsRequest& request) {
  BuildFormatRegistry();
  std::filesystem::path initial = request.defaultName;
  // A bare "Plan.kvd" is placed in the initial folder; an absolute default name keeps its own
  // folder.
  if (initial.is_relative() && !request.initialFolder.empty()) initial = request.initialFolder / initial;
  CExportFileDialog dialog(FormatsContext().registry, request.formatMask, initial.u16string(), {},
                           request.asTemplate ? u"Save As Template" : u"Save As", true, request.selectedFormat);
  if (dialog.DoModal() != kIdOk || dialog.GetPathName().empty()) return std::nullopt;
  KVSaveAsAnswer answer;
  // If the dialog reports no row, the format preselected by the request stands.
  answer.format = dialog.GetSelectedFormat() != nullptr ? dialog.GetSelectedFormat()->GetFormatFlag()
                                                        : request.selectedFormat;
  answer.path = ApplyFormatExtension(std::filesystem::path(dialog.GetPathName()), answer.format);
  return answer;
}

}  // namespace

std::optional<KVSaveAsAnswer> AskSaveAs(const KVSaveAsRequest& request) {
  const KVSaveAsPrompt& prompt = DocumentsContext().saveAsPrompt;
  return prompt ? prompt(request) : AskWithFileDialog(request);
}

void SetSaveAsPrompt(KVSaveAsPrompt prompt) { DocumentsContext().saveAsPrompt = std::move(prompt); }

// Leaves the path alone when the format has no row or the row has no default extension.
std::filesystem::path ApplyFormatExtension(std::filesystem::path path, uint32_t format) {
  BuildFormatRegistry();
  const CKVFormatInfo* row = FindRow(format);
  if (row == nullptr || row->GetDefaultExtension().empty()) return path;
  for (const CKVExtensionInfo* entry = row->GetExtensions(); entry != nullptr; entry = entry->GetNext()) {
    const std::string extension = "." + entry->GetExtension();
    // Any extension of the row is accepted, whatever its case, so "PLAN.KVD" stays as typed for a
    // row that lists kvd.
    if (QString::fromStdString(path.extension().string())
            .compare(QString::fromStdString(extension), Qt::CaseInsensitive) == 0) {
      return path;
    }
  }
  // Appends and does not replace: with the default kvd, "Plan.v2" becomes "Plan.v2.kvd" and keeps
  // the part after the dot.
  path += "." + row->GetDefaultExtension();
  return path;
}
