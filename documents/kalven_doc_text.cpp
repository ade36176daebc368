/*
 * Builds a new drawing from a text file, read either as an outline or as flow data according to
 * the process-wide text-format mode. Opening first checks that the file can be read, then hides
 * the active window, creates the empty drawing and hands it to one of two importers. Each importer
 * settles its options from the stored settings or a dialog, fills the model and turns a failure
 * into a message. The result tells the caller whether the open succeeded, and a cancelled dialog
 * counts as success.
 */
#include "documents/kalven_doc_text.h"

#include <fstream>
#include <QPointer>

#include "dialogs/text/flow_format_dlg.h"
#include "dialogs/text/outline_import_dlg.h"
#include "documents/documents_context.h"
#include "documents/files/document_opener.h"
#include "documents/files/flow_library_masters.h"
#include "formats/text/flow_data_import.h"
#include "formats/text/outline_import.h"
#include "formats/text/text_format_options.h"
#include "model/base/file_failure.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "platform/settings_store.h"
#include "shell/app_context.h"
#include "shell/app_messages.h"
#include "shell/application.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"

namespace {

// The drawing window that was active stays out of sight while the text is built into the new
// drawing, and comes back however the open ends.
class TextOpenHiddenFrame {
 public:
  TextOpenHiddenFrame() {
    CBaseFrame* frame = GetActiveChildFrame();
    if (frame != nullptr && frame->isVisible()) {
      // Only a frame that was visible is remembered, so the destructor does not reveal one that
      // was hidden before.
      m_frame = frame;
      frame->hide();
    }
  }
  ~TextOpenHiddenFrame() {
    if (m_frame) m_frame->show();
  }
  TextOpenHiddenFrame(const TextOpenHiddenFrame&) = delete;
  TextOpenHiddenFrame& operator=(const TextOpenHiddenFrame&) = delete;

 private:
  // Becomes null by itself if the frame is destroyed during the import, which the destructor
  // checks before showing it.
  QPointer<QWidget> m_frame;
};

bool TextOpenShowsDialogs() { return DocumentsContext().showImportDialogs; }

void ReportTextNotRead(const std::filesystem::path& path, const std::u16string& cause) {
  ShowAppMessage(FileMessageWithCause(kAppStringErrorReading, path.u16string(), cause), kMessageIconHand);
}

}  // namespace

bool CKalvenDocOutline::OnOpenDocument(const std::filesystem::path& path) {
  if (path.empty()) return false;
  // Tried before OnNewDocument, so a file that cannot be opened ends here without a new drawing
  // being started. The temporary stream closes again at once.
  if (!std::ifstream(path, std::ios::binary)) {
    ShowAppMessage(kOutlineSourceUnopenable, kMessageIconHand);
    return false;
  }
  // Must stay a named local: it lives until the importer in the return statement has finished, and
  // its destructor then shows the frame on every way out.
  const TextOpenHiddenFrame hidden;
  if (!OnNewDocument()) return false;
  return DocumentsContext().textFormatMode == kTextImportFlowData ? ImportFlowData(path) : ImportOutline(path);
}

bool CKalvenDocOutline::ImportOutline(const std::filesystem::path& path) {
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  OutlineImportOptions options = LoadOutlineImportOptions(store);
  if (TextOpenShowsDialogs()) {
    const std::optional<KVOutlineImportOptions> asked =
        AskOutlineImportOptions(store, Model().GetDocProps().GetUnit(), GetMainWindow());
    // Cancel keeps the new drawing, empty.
    if (!asked) return true;
    options = *asked;
  }
  std::u16string cause;
  if (!ImportOutlineFile(path, Model(), options, cause)) {
    ReportTextNotRead(path, cause);
    return false;
  }
  return true;
}

bool CKalvenDocOutline::ImportFlowData(const std::filesystem::path& path) {
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  const std::optional<KVFlowCharacters> characters =
      ChooseFlowCharacters(KVFlowDirection::kImport, TextOpenShowsDialogs(), store,
                           [&store] { return AskFlowFormatOptions(store, GetMainWindow()); });
  // No characters means the choice was not completed; as with a cancelled outline, the open
  // succeeds with an empty drawing.
  if (!characters) return true;
  KVFlowImportPlaces places;
  places.baseFolder = path.parent_path().u16string();
  CKVApplication* application = AppContext().application;
  // Declared outside the block because places.masters points into it and the import below uses
  // that pointer. Without an application it stays empty.
  std::optional<KVLibraryFlowMasters> masters;
  if (application != nullptr) {
    places.libraryFolders = FlowLibraryFolders(*application);
    places.masters = &masters.emplace(*application, Model());
  }
  switch (ImportFlowDataFile(path.u16string(), Model(), *characters, places)) {
    case KVFlowImportResult::kDone:
      // Runs only after the whole file was imported; the failing results return without running
      // scripts.
      if (masters) masters->RunPlacedScripts();
      return true;
    case KVFlowImportResult::kMalformed:
      ShowAppMessage(kFlowMalformedMessage, kMessageIconExclamation);
      return false;
    case KVFlowImportResult::kUnreadable:
    case KVFlowImportResult::kNotBuilt:
      ReportTextNotRead(path, {});
      return false;
  }
  return false;
}
