// Exporting: the one dispatcher every export goes through, its two entries (the export file dialog
// and the scripts' export) and the image exports' options. The dispatcher alone knows which
// formats have a writer in this build; the others tell the user they are not available.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/progress_wnd.h"
#include "dialogs/export/flash_export_dialog.h"
#include "dialogs/export/html_props_dialog.h"
#include "dialogs/export/html_result_dialog.h"
#include "dialogs/export/image_prompt.h"
#include "documents/document_commands.h"
#include "documents/documents_context.h"
#include "documents/files/document_opener.h"
#include "documents/kalven_doc.h"
#include "documents/remote/ftp_session.h"
#include "formats/export/image_export_options.h"
#include "formats/export/metafile_export.h"
#include "formats/export/raster_export.h"
#include "formats/flash/export/flash_export_document.h"
#include "formats/formats_context.h"
#include "formats/html/html_export.h"
#include "formats/pdf/eps/eps_export.h"
#include "formats/pdf/pdf_export.h"
#include "formats/powerpoint/export/ppt_export_file.h"
#include "formats/registry/format_availability.h"
#include "formats/registry/format_info.h"
#include "formats/registry/format_registry.h"
#include "dialogs/text/flow_format_dlg.h"
#include "dialogs/text/outline_export_dlg.h"
#include "formats/text/flow_data_export.h"
#include "formats/text/outline_export.h"
#include "formats/text/outline_options.h"
#include "model/base/app_strings.h"
#include "model/base/file_failure.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/export/dxf_export.h"
#include "model/document_storage/document_file.h"
#include "model/document_storage/document_file_state.h"
#include "platform/settings_store.h"
#include "shell/app_log.h"
#include "shell/app_messages.h"
#include "shell/application.h"
#include "shell/files/export_file_dialog.h"
#include "shell/frame/active_window.h"
#include "shell/links/link_opener.h"

namespace {

// "Can't open file: %s", when "Preview" finds no program to show the page with.
constexpr int32_t kTextExportedPageNotOpened = 437;

// Every row the scripts' export dialog offers.
constexpr uint32_t kExportableRows = 0xB7FC00;

// The row's entry to name in a message: the given one, else the row's first.
const CKVExtensionInfo* EntryToName(const CKVFormatInfo& row, const CKVExtensionInfo* entry) {
  return entry != nullptr ? entry : row.GetExtensions();
}

bool ReportExportNotAvailable(const CKVFormatInfo& row, const CKVExtensionInfo* entry) {
  const CKVExtensionInfo* named = EntryToName(row, entry);
  const std::u16string text =
      named != nullptr ? FormatNotAvailableMessage(row, *named) : row.GetFilterText() + u": not available";
  ShowAppMessage(text, kMessageIconExclamation);
  return false;
}

// The page an image export shows: the model's current page, else its first.
CKVPage* ExportedPage(CKVDocument& model) {
  CKVPage* page = model.GetActivePage();
  return page != nullptr || model.GetPageCount() == 0 ? page : model.GetPageAt(0);
}

// The extension entry with exactly that text among every row, or by letter case ignored.
const CKVExtensionInfo* FindExportEntryByExtension(const CKVFormatRegistry& registry, const QString& extension,
                                                   const CKVFormatInfo** row) {
  for (const CKVFormatInfo* r = registry.GetHead(); r != nullptr; r = r->GetNext()) {
    for (const CKVExtensionInfo* e = r->GetExtensions(); e != nullptr; e = e->GetNext()) {
      if (extension.compare(QString::fromStdString(e->GetExtension()), Qt::CaseInsensitive) == 0) {
        *row = r;
        return e;
      }
    }
  }
  return nullptr;
}

// The web-page export's options and its pages, every page offered; false on Cancel. OK keeps
// the options in the document, so the next export starts from them; the pages the user left
// out are not written.
bool AskHtmlExportOptions(CKVDocument& model, const std::filesystem::path& target, KVHtmlExportOptions& options) {
  std::vector<KVHtmlPageEntry> pages;
  for (int32_t i = 0; i < model.GetPageCount(); ++i) {
    CKVPage* page = model.GetPageAt(i);
    pages.push_back({page->GetName(), page, 1});
  }
  const CKVPage* current = ExportedPage(model);
  CKVHTMLPropDlg dialog(&model, GetMainWindow());
  dialog.SetPageList(&pages, current != nullptr ? model.GetPageIndex(current) : -1);
  dialog.SetTargetPath(target.u16string());
  dialog.SetFormatRegistry(&FormatsContext().registry);
  if (dialog.DoModal() != kIdOk) return false;
  options = HtmlExportOptionsFromSettings(dialog.GetSettings());
  options.image = dialog.GetImageRecord();
  if (options.image.sizeMode != 1) options.image.zoom = 1.0;
  options.depth = dialog.GetColourDepth();
  options.pages.clear();
  for (const KVHtmlPageEntry& entry : pages) {
    if (entry.exportFlag != 0) options.pages.push_back(entry.page);
  }
  // Every page left out: nothing to write, which the writer reports.
  if (options.pages.empty()) options.pages.push_back(nullptr);
  return true;
}

// The files the web-page export wrote, main page first. "Preview" opens the main page in the
// browser; "Upload..." hands every file to the FTP client.
void ShowHtmlExportResults(const CKVHTMLFormat& writer, const std::filesystem::path& target, bool ownFolder) {
  if (writer.GetPageFiles().empty()) return;
  CKVHtmlResultDlg results(GetMainWindow());
  results.openFile = [](const std::u16string& path) {
    // The page is the one just written at the user's request: no question before showing it.
    CKVApplication* app = GetKVApplication();
    const std::u16string browser = app != nullptr ? app->GetPreferences().m_browser : std::u16string();
    if (OpenProgramPageWithBrowser(browser, path) == KVLinkOpenResult::kNotOpened)
      ShowAppMessage(FormatWithArgument(GetAppString(kTextExportedPageNotOpened), path), kMessageIconExclamation);
  };
  results.uploadFiles = [](const std::u16string& fileList, const std::u16string& folder) {
    UploadFilesToFtpServer(fileList, folder);
  };
  results.AddFiles(writer.GetPageFiles(), true);
  results.AddFiles(writer.GetImageFiles(), true);
  results.SetFolder(ownFolder ? target.stem().u16string() : std::u16string());
  results.DoModal();
}

// The text after the last full stop of the path's file-name part; empty without one.
QString ExtensionOfPath(const std::u16string& path) {
  const size_t separator = path.find_last_of(u"/\\");
  const size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos || (separator != std::u16string::npos && dot < separator)) return {};
  return QString::fromStdU16String(path.substr(dot + 1));
}

// The tree below the first selected object as outline text, with the options the user confirms
// (the stored ones without the dialog); the written file is shown afterwards when asked for.
bool ExportOutlineText(CKVDocument& model, const std::filesystem::path& path) {
  int32_t startId = 0;
  const CKVPage* page = SelectedOutlineStart(model, startId);
  if (page == nullptr) {
    ShowAppMessage(kOutlineUnknownStartText, kMessageIconExclamation);
    return false;
  }
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  OutlineExportOptions options = LoadOutlineExportOptions(store);
  const bool prompted = model.GetExportPrompt();
  if (prompted) {
    const std::optional<KVOutlineExportOptions> asked = AskOutlineExportOptions(store, GetMainWindow());
    if (!asked) return false;
    options = *asked;
  }
  std::u16string error;
  if (!ExportOutlineFile(model, *page, startId, options, path.u16string(), error)) {
    if (!error.empty()) ShowAppMessage(error, kMessageIconHand);
    return false;
  }
  if (prompted && options.showResult) ShellOpen(path.u16string(), u"", 1);
  return true;
}

// The first page's shapes and links as flow-data text, in the characters the user confirms (the
// stored ones without the dialog).
bool ExportFlowDataText(CKVDocument& model, const std::filesystem::path& path) {
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  const std::optional<KVFlowCharacters> characters =
      ChooseFlowCharacters(KVFlowDirection::kExport, model.GetExportPrompt(), store,
                           [&store] { return AskFlowFormatOptions(store, GetMainWindow()); });
  if (!characters) return false;
  std::u16string cause;
  if (!ExportFlowDataFile(model, path.u16string(), *characters, cause)) {
    ShowAppMessage(FileMessageWithCause(kAppStringErrorWriting, path.u16string(), cause), kMessageIconHand);
    return false;
  }
  return true;
}

}  // namespace

bool CKalvenDoc::ExportDocumentAs(const std::filesystem::path& path, const CKVFormatInfo* row,
                                  const CKVExtensionInfo* entry, bool interactive) {
  if (row == nullptr || path.empty()) return false;
  const uint32_t flag = row->GetFormatFlag();
  CKVDocument& model = Model();
  switch (flag) {
    case kFormatRaster:
    case kFormatMetafile:
    case kFormatPict: {
      KVImageSizeRecord record;
      record.page = ExportedPage(model);
      int16_t depth = 0;
      if (model.GetExportPrompt()) {
        KVImagePromptView promptView;
        promptView.page = record.page;
        CImagePrompt prompt(promptView);
        if (const KVImageSizeRecord* kept = GetKeptImageExportOptions()) prompt.SetImageRecord(*kept);
        prompt.SetDocument(&model);
        prompt.SetFormatRow(row->GetColourDepths(), row->GetQualityOption(), static_cast<int32_t>(flag));
        if (prompt.DoModal() != kIdOk) return false;
        record = prompt.GetImageRecord();
        if (record.page == nullptr) record.page = ExportedPage(model);
        KeepImageExportOptions(&record);
        depth = prompt.GetColourDepth();
      } else {
        const KVExportSettings& settings = model.GetFileState().exportSettings;
        record.range = settings.saveType;
        record.sizeMode = settings.sizeType;
        record.quality = settings.quality;
        record.width = static_cast<int32_t>(settings.width);
        record.height = static_cast<int32_t>(settings.height);
        depth = static_cast<int16_t>(settings.imageMode);
      }
      // No drawing view is known here, so a picture "as shown" takes the page at its own scale.
      if (record.sizeMode != 1) record.zoom = 1.0;
      if (flag == kFormatRaster) return ExportRasterImage(model, record, path.u16string(), depth, entry, nullptr, nullptr);
      if (flag == kFormatMetafile) return ExportMetafile(model, record, path.u16string(), nullptr);
      return ReportExportNotAvailable(*row, entry);
    }
    case kFormatDxf:
      if (InstalledDxfExporter() == nullptr) return ReportExportNotAvailable(*row, entry);
      return model.ExportDxf(path.u16string());
    case kFormatNativeXml:
      return SaveDocumentAsXml(path, flag, false);
    case kFormatHtml: {
      KVHtmlExportOptions options = HtmlExportOptionsFromSettings(model.GetFileState().exportSettings);
      if (model.GetExportPrompt() && !AskHtmlExportOptions(model, path, options)) return false;
      CKVHTMLFormat writer;
      bool written = false;
      if (model.GetExportPrompt()) {
        CProgressWnd progress(GetMainWindow());
        progress.SetRange(0, 100);
        progress.Show();
        options.progress = &progress;
        options.progressText = [&progress](const std::u16string& text) { progress.SetText(text); };
        written = writer.Export(model, path.u16string(), options);
        progress.Hide();
        ShowHtmlExportResults(writer, path, options.createFolder);
      } else {
        written = writer.Export(model, path.u16string(), options);
      }
      return written;
    }
    case kFormatPdf:
      return ExportDocumentAsPdf(model, path.u16string());
    case kFormatVisioXml:
      return SaveDocumentAsXml(path, flag, false);
    case kFormatEps:
      return ExportDocumentAsEps(model, path.u16string());
    case kFormatOutlineText:
      if (DocumentsContext().textFormatMode == kTextImportFlowData) return ExportFlowDataText(model, path);
      return ExportOutlineText(model, path);
    case kFormatFlash: {
      FlashExportParams& params = FlashExportParamsOfRun();
      // Only a script that asks for it sees the options; the menu's export writes with the
      // settings of the run.
      if (interactive) {
        CFlashExportDlg dialog(params, GetMainWindow());
        if (dialog.DoModal() != kIdOk) return false;
      }
      std::u16string error;
      if (!ExportDocumentAsFlash(model, path.u16string(), params, error)) {
        ShowAppMessage(error, kMessageIconHand);
        return false;
      }
      return true;
    }
    case kFormatPowerPoint: {
      std::string diagnostic;
      if (ExportDocumentAsPowerPoint(model, path.u16string(), &diagnostic)) return true;
      std::fprintf(stderr, "PowerPoint export: %s\n", diagnostic.c_str());
      CKVAppLog(CKVAppLog::DefaultPath()).Write("PowerPoint export", diagnostic);
      return false;
    }
    default:
      (void)interactive;
      return false;
  }
}

const CKVFormatInfo* CKalvenDoc::ExportWithDialog(uint32_t mask, std::string_view defaultExtension) {
  BuildFormatRegistry();
  const std::u16string defaultName = GetPathName().empty() ? GetTitle() : GetPathName().u16string();
  CExportFileDialog dialog(FormatsContext().registry, mask, defaultName, defaultExtension, u"Export", true, 0);
  if (dialog.DoModal() != kIdOk || dialog.GetSelectedFormat() == nullptr) return nullptr;
  const CKVFormatInfo* row = dialog.GetSelectedFormat();
  ExportDocumentAs(std::filesystem::path(dialog.GetPathWithExtension()), row, nullptr, false);
  return row;
}

bool CKalvenDoc::ExportDocument(const std::u16string& path, int32_t typeId, bool ask, bool interactive) {
  if (path.empty() && !ask) return false;
  BuildFormatRegistry();
  const CKVFormatRegistry& registry = FormatsContext().registry;
  const CKVExtensionInfo* entry = nullptr;
  const CKVFormatInfo* row = registry.FindFormatByTypeId(typeId, &entry);
  if (!path.empty() && row == nullptr) {
    const QString extension = ExtensionOfPath(path);
    if (!extension.isEmpty()) entry = FindExportEntryByExtension(registry, extension, &row);
  }
  std::u16string target = path;
  if (ask) {
    if (target.empty()) target = GetTitle();
    const std::string extension = entry != nullptr ? entry->GetExtension() : std::string();
    CExportFileDialog dialog(registry, kExportableRows, target, extension, u"Export", true,
                             row != nullptr ? row->GetFormatFlag() : 0);
    if (dialog.DoModal() != kIdOk || dialog.GetSelectedFormat() == nullptr) return false;
    target = dialog.GetPathWithExtension();
    row = dialog.GetSelectedFormat();
    const std::string chosen = ExtensionOfPath(target).toStdString();
    entry = nullptr;
    for (const CKVExtensionInfo* e = row->GetExtensions(); e != nullptr; e = e->GetNext()) {
      if (e->GetExtension() == chosen) {
        entry = e;
        break;
      }
    }
  }
  if (row == nullptr || entry == nullptr || target.empty()) return false;
  return ExportDocumentAs(std::filesystem::path(target), row, entry, interactive);
}

namespace {

struct KVExportCommandRows {
  uint32_t id;
  uint32_t rows;
};

constexpr KVExportCommandRows kExportCommandRows[] = {
    {kCommandExportGraphic, kGraphicExportRows}, {kCommandExportHtml, kFormatHtml},
    {kCommandExportPdf, kFormatPdf},             {kCommandExportPowerPoint, kFormatPowerPoint},
    {kCommandExportFlash, kFormatFlash},         {kCommandExportEps, kFormatEps},
    {kCommandExportFlowData, kFormatOutlineText}, {kCommandExportOutline, kFormatOutlineText},
    {kCommandExportXml, kFormatNativeXml},       {kCommandExportVisioXml, kFormatVisioXml},
};

}  // namespace

uint32_t ExportCommandRows(uint32_t id) {
  for (const KVExportCommandRows& command : kExportCommandRows) {
    if (command.id == id) return command.rows;
  }
  return 0;
}

bool RunExportCommand(CKalvenDoc& document, uint32_t id) {
  const uint32_t rows = ExportCommandRows(id);
  if (rows == 0) return false;
  // The two Text Data commands share the text row: the mode says which text is written.
  if (id == kCommandExportOutline) DocumentsContext().textFormatMode = kTextImportOutline;
  if (id == kCommandExportFlowData) DocumentsContext().textFormatMode = kTextImportFlowData;
  if (id != kCommandExportGraphic) {
    document.ExportWithDialog(rows, {});
    return true;
  }
  std::string& remembered = DocumentsContext().graphicExportExtension;
  const CKVFormatInfo* row = document.ExportWithDialog(rows, remembered);
  if (row != nullptr && !row->GetDefaultExtension().empty()) remembered = row->GetDefaultExtension();
  return true;
}
