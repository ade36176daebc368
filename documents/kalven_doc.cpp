/*
 * Ties the drawing's model to the application's document framework: creation, opening, path and
 * title, modified state, scripts, closing and login. The document owns the model, and the save
 * format, the print option and a copy of the path are kept there. Opening reads the archive into
 * the model, then sets the path, clears the modified flag and last runs the scripts, unless the
 * drawing is damaged. View states wait in m_storedViews until the first frame is ready.
 */
#include "documents/kalven_doc.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <QWidget>

#include "app/startup/kalvenstrom_app.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/security/login_dialog.h"
#include "documents/active_document.h"
#include "documents/document_view_states.h"
#include "documents/documents_context.h"
#include "documents/files/document_file_host.h"
#include "documents/kalven_model.h"
#include "documents/printing/print_layout.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document/document_file_state.h"
#include "model/document_storage/document_file.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_container.h"
#include "panels/dlg_form.h"
#include "panels/lists/page_nav_services.h"
#include "script/program.h"
#include "script/vm/script_machine.h"
#include "shell/app_context.h"
#include "shell/app_messages.h"
#include "shell/application.h"
#include "shell/frame/active_window.h"
#include "shell/framework/doc_manager.h"
#include "shell/framework/doc_template.h"
#include "shell/script/custom_menu.h"
#include "storage/bin_arch.h"
#include "storage/file_header.h"

namespace {

// Without the application there are no preferences, and the native format is used.
int32_t PreferredSaveFormat() {
  CKVApplication* application = AppContext().application;
  return application != nullptr ? application->GetPreferences().m_defaultSaveFormat : kSaveFormatNative;
}

// Searches groups to any depth and stops at the first script found. A group's own script is tested
// before its members.
bool MembersHaveScript(const CKVPaintObjContainer& container) {
  for (const auto& child : container.Children()) {
    if (LevelHasScript(*child)) return true;
    if (const auto* group = dynamic_cast<const CKVPaintObjContainer*>(child.get())) {
      if (MembersHaveScript(*group)) return true;
    }
  }
  return false;
}

// Whether anything of the document would run: its own script, its pages' or their drawables'.
bool DocumentHasScript(CKVDocument& document) {
  if (LevelHasScript(document)) return true;
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    CKVPage* page = document.GetPageAt(i);
    // A page index may give null; such a page is passed over.
    if (page != nullptr && (LevelHasScript(*page) || MembersHaveScript(*page))) return true;
  }
  return false;
}

}  // namespace

// Goes by the source text of the main module: a program object with no text, or with empty text,
// counts as no script.
bool LevelHasScript(CKVScriptLevel& level) {
  CBProgram* program = level.GetProgram();
  if (program == nullptr) return false;
  const auto& text = program->MainModule().Text();
  return text && !text->empty();
}

// The menu is made from the model's pointer, so m_model has to be initialized first. Members are
// initialized in the order the class declares them, not in the order written here; keep m_model
// declared before m_customMenu.
CKalvenDoc::CKalvenDoc()
    : m_model(std::make_unique<CKalvenModel>(*this)), m_customMenu(CreateDocumentCustomMenu(m_model.get())) {
  Initialize();
}

CKalvenDoc::~CKalvenDoc() {
  // Runs while the model still exists: the panels have to drop their pointer to it before the
  // members are destroyed.
  ForgetDocumentInPanels(m_model.get());
  // The navigator lets go of a drawing that goes, turning to the active drawing if another.
  if (PageNavGetDocument() == m_model.get()) {
    CKalvenDoc* active = GetActiveKalvenDoc();
    // The active document can still be this one; the navigator then gets null instead of a model
    // about to go.
    PageNavSetDocument(active != nullptr && active != this ? &active->Model() : nullptr);
  }
}

void CKalvenDoc::OnCloseDocument() {
  // The backup is removed before the base closes the document, while there is certainly still a
  // document to pass.
  if (CKalvenstromApp* app = GetKalvenstromApp()) app->RemoveDocumentBackup(this);
  CBaseDocument::OnCloseDocument();
}

void CKalvenDoc::Initialize() {
  // Taken from a counter shared by the documents, so ones created later get higher ids.
  m_transferId = ++DocumentsContext().lastTransferId;
  m_newDocument = false;
  m_loaded = true;
  // Written into the model, so the model must exist by now.
  SetLastSaveFormat(PreferredSaveFormat());
}

CKalvenDoc* CKalvenDoc::FromModel(CKVDocument* model) {
  // Null also when the model has no host document or one of another class.
  return model != nullptr ? dynamic_cast<CKalvenDoc*>(model->GetHostDocument()) : nullptr;
}

CKVDocument* CKalvenDoc::GetModelDocument() { return m_model.get(); }
CKVMenu* CKalvenDoc::GetScriptMenu() { return m_customMenu.get(); }

CKVDocument& CKalvenDoc::Model() { return *m_model; }

// Made on the first call and then kept; it works on this document's model.
CKVPrintLayout& CKalvenDoc::GetPrintLayout() {
  if (m_printLayout == nullptr) m_printLayout = std::make_unique<CKVPrintLayout>(&Model());
  return *m_printLayout;
}

bool CKalvenDoc::GetPrintBackgroundsSeparately() const {
  return m_model->GetDocProps().GetPrintLayout().backgroundsSeparately != 0;
}

void CKalvenDoc::SetPrintBackgroundsSeparately(bool separately) {
  m_model->GetDocProps().GetPrintLayout().backgroundsSeparately = separately ? 1 : 0;
}

int32_t CKalvenDoc::GetLastSaveFormat() const { return m_model->GetDefaultSaveFormat(); }

void CKalvenDoc::SetLastSaveFormat(int32_t format) { m_model->SetDefaultSaveFormat(format); }

// An empty path makes the document pathless; if it already is, nothing is touched. The model is
// updated by the qualified CKVDocument::SetPathName, which bypasses any override in CKalvenModel.
void CKalvenDoc::SetPathName(const std::filesystem::path& path, bool addToRecent) {
  if (path.empty()) {
    if (GetPathName().empty()) return;
    ClearPathName();
  } else {
    CBaseDocument::SetPathName(path, addToRecent);
  }
  // The model's path cell follows the document's path.
  m_model->CKVDocument::SetPathName(GetPathName().u16string());
}

void CKalvenDoc::SetModifiedFlag(bool modified) {
  // Setting the state the document already has does not reach the base class.
  if (IsModified() != modified) CBaseDocument::SetModifiedFlag(modified);
}

bool CKalvenDoc::OnNewDocument() {
  if (!CBaseDocument::OnNewDocument()) return false;
  m_model->InitNewDocument();
  m_newDocument = true;
  // Cleared after the model is set up, so that a new drawing does not start as modified.
  SetModifiedFlag(false);
  return true;
}

bool CKalvenDoc::OnOpenDocument(const std::filesystem::path& path) {
  // m_loaded is false just for the time of the read and is set again before the result is looked
  // at, so a failed read restores it too.
  m_loaded = false;
  const bool read = ReadFile(path);
  m_loaded = true;
  if (!read) {
    // A version-1 drawing is opened again by the kind that reads it (only from this class: the
    // kinds that failed on their own format must not hand the file round again).
    if (std::string_view(GetDocumentClassName()) == "CKalvenDoc" &&
        DetectDocumentFormat(path.u16string()) == kFileKindVersion1Document && GetDocTemplate() != nullptr &&
        GetDocTemplate()->GetDocManager() != nullptr) {
      GetDocTemplate()->GetDocManager()->OpenDocumentFile(path);
    }
    // Still a failure for this document, even when another kind has just opened the file.
    return false;
  }
  SetPathName(path, false);
  // Cleared before the scripts run, so a change made by a script can still mark the drawing as
  // modified.
  SetModifiedFlag(false);
  // The scripts of a damaged drawing may be cut short: they do not run.
  if (!m_model->GetFileState().damaged) RunTrustedScripts();
  return true;
}

// With the path gone, DoFileSave hands on an empty path and GetFilePath builds a name from the
// title; the old path lives on just as that title.
void CKalvenDoc::KeepAsUnsaved(const std::filesystem::path& path) {
  SetPathName({}, false);
  SetTitle(path.u16string());
  SetModifiedFlag(true);
}

void CKalvenDoc::OnFirstFrameReady() {
  // Taken out of the member before use, so a second call finds nothing to apply. The clear is
  // needed because a moved-from vector has no guaranteed content.
  const std::vector<KVViewState> stored = std::move(m_storedViews);
  m_storedViews.clear();
  if (!stored.empty()) ApplyDocumentViewStates(*this, stored);
}

bool CKalvenDoc::ReadFile(const std::filesystem::path& path) {
  // Stays in force until the function returns, so it covers both opening the archive and reading
  // it.
  KVOpeningDocumentScope opening(*this);
  CKVBinArch archive;
  if (!archive.ConstructOnFile(path.u16string(), kArchiveLoad, m_model.get())) {
    ShowFileMessage(kAppStringCannotOpen, path.u16string());
    return false;
  }
  const bool read = ReadNativeDocument(archive);
  // Closed whether or not the read succeeded.
  archive.Close();
  return read;
}

// The leading :: reaches the free function, which this member of the same name would hide.
bool CKalvenDoc::ReadNativeDocument(CKVBinArch& archive) { return ::ReadNativeDocument(archive, *m_model); }

void CKalvenDoc::RunTrustedScripts() {
  CKVApplication* application = AppContext().application;
  // A drawing without any script text is not compiled at all.
  if (application == nullptr || !DocumentHasScript(*m_model)) return;
  application->CompileAndRunDocument(*m_model, nullptr);
}

bool CKalvenDoc::CanCloseFrame(QWidget* frame) {
  // Closing under the document's running script would pull the document from under it: no window
  // goes while its code executes, and the last one not while the script stays running (a script
  // that ran to its end without End still waits for its events). Another window, such as the
  // script's editor, may go then.
  if (CBProgram* program = m_model->GetProgram(); program != nullptr && program->IsRunning()) {
    if (GetScriptMachine().IsProgramActive(program)) return false;
    const std::vector<QWidget*> frames = GetFrames();
    // True when `frame` is the document's one window. With two windows open, either may close
    // while the script waits for events, but not the one then left.
    if (std::all_of(frames.begin(), frames.end(), [frame](QWidget* other) { return other == frame; })) return false;
  }
  return CBaseDocument::CanCloseFrame(frame);
}

bool CKalvenDoc::DoFileSave() { return SaveDocumentTo(GetPathName(), 0, false, true); }

bool CKalvenDoc::LoginToDocument(const CKVSAModule& security) {
  CKVLoginDlg dialog;
  dialog.SetValidation(MakeSecurityLoginValidation(security));
  // Any other way of closing the dialog counts as a refused login.
  return dialog.DoModal() == kIdOk;
}

std::u16string CKalvenDoc::GetFilePath() const {
  if (!GetPathName().empty()) return GetPathName().u16string();
  // A drawing without a path and titled "Drawing1" gives "Drawing1.kvd".
  return GetTitle() + u".kvd";
}

bool CKalvenDoc::SetFilePath(const std::u16string& path) {
  // An empty path is refused here, so this call cannot make the document pathless as SetPathName
  // can.
  if (path.empty()) return false;
  SetPathName(std::filesystem::path(path), false);
  return true;
}

std::u16string CKalvenDoc::GetTitleWithoutExtension() const {
  const std::u16string& title = GetTitle();
  // Cuts at the last dot: "plan.v2.kvd" gives "plan.v2", and a title without a dot comes back
  // whole.
  const size_t dot = title.rfind(u'.');
  return dot == std::u16string::npos ? title : title.substr(0, dot);
}
