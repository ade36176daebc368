/*
 * Edits script source that belongs either to a script level (application, document, page or shape)
 * or to a file, and compiles and runs it for a level. CommitToLevel is the bridge: compiling and
 * running work on the level's stored text, so the control's text must be committed first. Menu
 * commands enter through OnViewCommand and their enabled state through OnViewUpdate, with F5 and
 * F7 leading into the same commands. m_level is null in a file editor, and methods that need a
 * level test for that. Include directives are looked for on the line where the selection ends.
 */
#include "scripteditor/basic_view.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

#include "dialogs/base/dialog_ids.h"
#include "formats/formats_context.h"
#include "formats/registry/format_registry.h"
#include "model/base/app_strings.h"
#include "model/document/containers/containers.h"
#include "model/drawables/paint/paint.h"
#include "platform/text_encoding.h"
#include "script/program.h"
#include "script/script_level.h"
#include "script/vm/script_machine.h"
#include "scripteditor/app_script_editor.h"
#include "scripteditor/basic_reference.h"
#include "scripteditor/script_windows.h"
#include "shell/app_messages.h"
#include "shell/application.h"
#include "shell/files/export_file_dialog.h"
#include "shell/files/import_file_dialog.h"
#include "shell/frame/base_frame.h"
#include "shell/framework/base_document.h"
#include "shell/framework/doc_manager.h"
#include "shell/framework/doc_template.h"
#include "shell/menus/script_editor_commands.h"
#include "shell/scriptout/basic_out_bar.h"
#include "shell/scriptout/script_output_route.h"

namespace {

const std::u16string& EditorText(int32_t id) { return GetAppString(id); }

std::filesystem::path EditorFilePath(const std::u16string& path) { return std::filesystem::path(path); }

}  // namespace

void WriteScriptOutputLine(const std::u16string& text) {
  if (CKVApplication* application = GetKVApplication(); application != nullptr) application->WriteOutput(text);
}

namespace {

CBasicOutBar* ScriptOutputBar() {
  CKVApplication* application = GetKVApplication();
  return application != nullptr ? application->GetScriptOutputBar() : nullptr;
}

}  // namespace

CBasicView::CBasicView(QWidget* parent) : CKVRichEditView(parent) {}

CBasicView::~CBasicView() {
  // A level-bound editor keeps its text in the level; a file one asks nothing when going away
  // with the program (the frame's close asks first).
  if (m_level != nullptr && IsModified() && GetBaseDocument() != nullptr) CommitToLevel();
}

// Null is ignored, so an editor once bound to a level stays bound to one.
void CBasicView::SetScriptLevel(CKVScriptLevel* level) {
  if (level != nullptr) m_level = level;
}

void CBasicView::LoadFromLevel() {
  std::u16string text;
  if (CBProgram* program = m_level != nullptr ? m_level->GetProgram() : nullptr; program != nullptr) {
    if (const auto& source = program->MainModule().Text(); source) text = kvplatform::Utf8ToUtf16String(*source);
  }
  SetText(text);
}

// Does nothing without a level or program, so the save paths can call it for file editors too. The
// application's script is stored at once through SaveAppScript, while for other levels the
// document is only marked modified and its own save has to follow.
void CBasicView::CommitToLevel() {
  CBProgram* program = m_level != nullptr ? m_level->GetProgram() : nullptr;
  if (program == nullptr) return;
  const std::string source = kvplatform::Utf16ToUtf8String(GetText());
  // The size counts UTF-8 bytes, not characters: a text of the single letter é has size 2. Empty
  // text goes in as a null pointer with size 0.
  program->MainModule().SetText(source.empty() ? nullptr : source.data(), static_cast<int32_t>(source.size()));
  // The next run compiles the new text.
  program->SetCompiled(false);
  if (m_level->GetLevelKind() == CKVScriptLevel::kApplication) {
    if (auto* application = dynamic_cast<CKVApplication*>(m_level)) application->SaveAppScript();
    return;
  }
  if (CBaseDocument* document = GetBaseDocument(); document != nullptr) document->SetModifiedFlag(true);
}

bool CBasicView::IsLevelRunning() const {
  CBProgram* program = m_level != nullptr ? m_level->GetProgram() : nullptr;
  return program != nullptr && program->IsRunning();
}

// Compiles what the level holds, not what the control shows, so callers run CommitToLevel first.
// An empty source also answers true, which lets a run go on; a result without a case of its own
// counts as failed.
bool CBasicView::Compile() {
  if (m_level == nullptr) return false;
  CKVApplication* application = GetKVApplication();
  // What the compile says would otherwise wait unseen in a closed output window.
  if (application != nullptr) application->ShowScriptOutputBar(true);
  WriteScriptOutputLine(EditorText(kTextCompiling));
  CBProgram* program = m_level->GetProgram();
  CBSrcModule* ownModule = program != nullptr ? &program->MainModule() : nullptr;
  int errorLine = 0;
  // In the bar an error line keeps its place, so choosing it later finds the line again.
  CBasicOutBar* bar = ScriptOutputBar();
  const ScriptErrorCallback toBar = bar != nullptr ? MakeOutputCallback(*bar) : nullptr;
  const int result = m_level->CompileScript([&](const std::u16string& text, const CBErrItem* item) {
    if (toBar) {
      toBar(text, item);
    } else {
      WriteScriptOutputLine(text);
    }
    if (errorLine == 0 && item != nullptr && item->line > 0 && (item->module == nullptr || item->module == ownModule)) {
      errorLine = item->line;
    }
  });
  m_lastErrorLine = errorLine;
  bool compiled = false;
  switch (result) {
    case CBProgram::kCompiled:
      WriteScriptOutputLine(EditorText(kTextCompileSucceeded));
      compiled = true;
      break;
    case CBProgram::kCompileErrors:
      WriteScriptOutputLine(EditorText(kTextScriptHasErrors));
      WriteScriptOutputLine(EditorText(kTextCompileFailed));
      break;
    case CBProgram::kParserGaveUp:
      WriteScriptOutputLine(EditorText(kTextParserError));
      WriteScriptOutputLine(EditorText(kTextCompileFailed));
      break;
    case CBProgram::kNoSource:
      WriteScriptOutputLine(EditorText(kTextEmptySources));
      WriteScriptOutputLine(EditorText(kTextCompileSucceeded));
      compiled = true;
      break;
    default:
      break;
  }
  if (errorLine > 0) {
    GoToLine(errorLine);
    GetControl()->setFocus();
  }
  SetStatusMessage(EditorText(compiled ? kTextCompileSucceeded : kTextCompileFailed));
  return compiled;
}

// The order is commit, compile, run: a failed compile ends it, so a text with errors is not
// started.
void CBasicView::CompileAndRunScript() {
  if (m_level == nullptr) return;
  CommitToLevel();
  if (!Compile()) return;
  WriteScriptOutputLine(EditorText(kTextRunning));
  {
    // What the script prints and the place of a run-time error go to the bar while it runs.
    std::optional<CKVScriptOutputRoute> route;
    // The route ends with the block, so the closing line is written after the route is gone;
    // without a bar the script runs unrouted.
    if (CBasicOutBar* bar = ScriptOutputBar(); bar != nullptr) route.emplace(*bar);
    m_level->RunScript(ScriptPermission::kAllowed);
  }
  WriteScriptOutputLine(EditorText(kTextDone));
}

// One command both starts and stops. This editor's level is tested first, because the test of the
// machine's frames further down returns while a script is on them, this one included.
void CBasicView::RunOrStop() {
  if (m_level == nullptr) return;
  if (IsLevelRunning()) {
    m_level->StopScript();
    return;
  }
  // Another script's run pumps this editor's messages: a second run inside it would interleave.
  if (!GetScriptMachine().frames.empty()) return;
  CompileAndRunScript();
}

// The gate to pass before changing the text. An editor with no level passes at once; otherwise a
// running script must be stopped first, and answering no leaves both script and text as they are.
bool CBasicView::CanEdit() {
  if (!IsLevelRunning()) return true;
  if (ShowAppMessageId(kTextScriptRunningStop, kvplatform::kMessageYesNo | kMessageIconQuestion) != kvplatform::kAnswerYes) {
    return false;
  }
  m_level->StopScript();
  return true;
}

// Writes UTF-8 with the line feeds of the control's text; binary mode keeps the stream from
// changing them. The modified mark is cleared only after the write has succeeded, so a failed save
// still counts as unsaved.
bool CBasicView::SaveFile(const std::u16string& path) {
  std::ofstream out(EditorFilePath(path), std::ios::binary | std::ios::trunc);
  if (!out) {
    ShowAppMessageId(kTextFileProtected, kMessageIconHand);
    return false;
  }
  const std::string bytes = kvplatform::Utf16ToUtf8String(GetText());
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Buffered bytes may be written out only on close, so a full disk can show up here although the
  // write seemed to succeed.
  if (!out) {
    ShowAppMessageId(kTextFileProtected, kMessageIconHand);
    return false;
  }
  SetModified(false);
  RefreshTitle();
  return true;
}

bool CBasicView::LoadFile(const std::u16string& path) {
  std::string bytes;
  if (!ReadScriptSourceFile(path, bytes)) {
    ShowAppMessageId(kTextBadFileName, kMessageIconHand);
    return false;
  }
  SetText(kvplatform::Utf8ToUtf16String(bytes));
  RefreshTitle();
  // Cleared last, because setting the text may itself mark the editor as modified.
  SetModified(false);
  return true;
}

namespace {

constexpr int32_t kTextOpenScriptTitle = 194;
constexpr int32_t kTextSaveScriptTitle = 195;
constexpr int32_t kTextUntitled = 389;

// The folder scripts were last opened from or saved to, while the program runs.
std::u16string& LastScriptFolder() {
  static std::u16string folder;
  return folder;
}

void RememberScriptFolder(const std::u16string& path) {
  LastScriptFolder() = EditorFilePath(path).parent_path().u16string();
}

}  // namespace

// Commits first, so a level's own copy agrees with the file. The path is stored before SaveFile
// runs because SaveFile refreshes the title, which BuildTitle makes from m_filePath.
bool CBasicView::SaveAs() {
  CommitToLevel();
  BuildFormatRegistry();
  std::u16string initial = m_filePath.empty() ? EditorText(kTextUntitled) : m_filePath;
  // Only a bare name gets the remembered folder: "demo.kvb" with "/scripts" remembered becomes
  // "/scripts/demo.kvb", while a path that already has a folder is offered unchanged.
  if (!EditorFilePath(initial).has_parent_path() && !LastScriptFolder().empty()) {
    initial = (EditorFilePath(LastScriptFolder()) / EditorFilePath(initial)).u16string();
  }
  CExportFileDialog dialog(FormatsContext().registry, kFormatScriptSource, initial, "kvb",
                           EditorText(kTextSaveScriptTitle), true, kFormatScriptSource);
  if (dialog.DoModal() != kIdOk) return false;
  const std::u16string path = dialog.GetPathWithExtension();
  if (path.empty()) return false;
  m_filePath = path;
  const bool saved = SaveFile(path);
  RememberScriptFolder(path);
  return saved;
}

// An empty answer means that no file was chosen, and callers must test for it before going on. The
// same dialog serves opening a script and choosing an include, with only the title differing.
std::u16string CBasicView::AskScriptFile(int32_t titleText) {
  BuildFormatRegistry();
  CImportFileDialog dialog(FormatsContext().registry, kFormatScriptSource, kFormatScriptSource, false,
                           EditorText(titleText), true, "kvb");
  if (!LastScriptFolder().empty()) SetFileDialogInitialDir(dialog, LastScriptFolder());
  if (dialog.DoModal() != kIdOk) return {};
  return dialog.GetPathName();
}

CBasicView* CBasicView::OpenScriptWithDialog() {
  const std::u16string path = AskScriptFile(kTextOpenScriptTitle);
  CBaseDocument* document = GetBaseDocument();
  CKVDocManager* manager = document != nullptr ? ScriptEditorManagerOf(*document) : nullptr;
  if (path.empty() || manager == nullptr) return nullptr;
  CBasicView* opened = OpenScriptFileEditor(*manager, path, *document);
  RememberScriptFolder(path);
  return opened;
}

// Text bound to a level is committed without a question, whatever `ask` says; the question
// concerns files only.
void CBasicView::SaveIfModified(bool ask) {
  if (!IsModified()) return;
  if (m_level != nullptr) {
    CommitToLevel();
    return;
  }
  if (m_filePath.empty()) return;
  if (ask && ShowAppMessageId(kTextScriptModified, kvplatform::kMessageYesNo | kMessageIconQuestion) != kvplatform::kAnswerYes) {
    return;
  }
  SaveFile(m_filePath);
}

namespace {

constexpr std::u16string_view kIncludeKeyword = u"#INCLUDE";
// Shorter lines hold no directive worth a look.
constexpr size_t kShortestIncludeLine = 9;

// Where the directive starts on the line and where its closing quote is; npos when absent.
struct KVIncludePlace {
  size_t keyword = std::u16string::npos;
  size_t openQuote = std::u16string::npos;
  size_t closeQuote = std::u16string::npos;
};

// Finds the keyword in any letter case and anywhere on the line, then looks for the quotes behind
// it. For #include "a.kvb" the keyword is at 0, the opening quote at 9 and the closing one at 15.
// Whatever is missing stays at npos together with what would follow it, so a closing quote implies
// the other two places.
KVIncludePlace FindInclude(const std::u16string& line) {
  KVIncludePlace place;
  if (line.size() < kShortestIncludeLine) return place;
  const std::u16string upper = QString::fromStdU16String(line).toUpper().toStdU16String();
  place.keyword = upper.find(kIncludeKeyword);
  if (place.keyword == std::u16string::npos) return place;
  place.openQuote = line.find(u'"', place.keyword + kIncludeKeyword.size());
  if (place.openQuote != std::u16string::npos) place.closeQuote = line.find(u'"', place.openQuote + 1);
  return place;
}

}  // namespace

// Works on the line where the selection ends, not on all selected lines. The cursor is a copy, so
// moving it leaves the user's selection alone.
std::u16string CBasicView::CurrentLineText() const {
  QTextCursor end = GetControl()->textCursor();
  end.setPosition(end.selectionEnd());
  return end.block().text().toStdU16String();
}

bool CBasicView::HasIncludeDirective() const { return FindInclude(CurrentLineText()).keyword != std::u16string::npos; }

std::u16string CBasicView::IncludedFileName() const {
  const std::u16string line = CurrentLineText();
  const KVIncludePlace place = FindInclude(line);
  if (place.closeQuote == std::u16string::npos) return {};
  return line.substr(place.openQuote + 1, place.closeQuote - place.openQuote - 1);
}

// Cuts from the keyword through the closing quote and keeps the rest of the line with its line
// break. The caret is left at the gap, which lets OpenSource insert a new directive in the same
// place.
bool CBasicView::RemoveCaretLineDirective() {
  const KVIncludePlace place = FindInclude(CurrentLineText());
  if (place.closeQuote == std::u16string::npos) return false;
  QTextCursor cursor = GetControl()->textCursor();
  cursor.setPosition(cursor.selectionEnd());
  const int start = cursor.block().position();
  cursor.setPosition(start + static_cast<int>(place.keyword));
  cursor.setPosition(start + static_cast<int>(place.closeQuote) + 1, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  GetControl()->setTextCursor(cursor);
  SetModified(true);
  return true;
}

void CBasicView::ExcludeSource() {
  if (!CanEdit()) return;
  RemoveCaretLineDirective();
}

namespace {

std::u16string IncludeDirective(const std::u16string& path) { return u"#INCLUDE \"" + path + u"\""; }

}  // namespace

void CBasicView::IncludeSource() {
  if (!CanEdit()) return;
  const std::u16string path = AskScriptFile(kTextSelectIncludeFile);
  if (path.empty()) return;
  // The control keeps line feeds only: the directive's line break is one.
  InsertText(IncludeDirective(path) + u"\n");
}

// Opens the file named on the current line, or rewrites the directive when the name can't be
// resolved. The rewrite answers null: the newly chosen file is not opened by the same call.
CBasicView* CBasicView::OpenSource() {
  const std::u16string name = IncludedFileName();
  if (name.empty()) return nullptr;
  // A file editor finds its includes as the application's script would.
  CKVScriptLevel* level = m_level;
  if (level == nullptr) level = GetKVApplication();
  CBProgram* program = level != nullptr ? level->GetProgram() : nullptr;
  std::u16string resolved;
  if (program != nullptr && program->ResolvePath(name, resolved, false)) {
    CBaseDocument* document = GetBaseDocument();
    CKVDocManager* manager = document != nullptr ? ScriptEditorManagerOf(*document) : nullptr;
    if (manager == nullptr) return nullptr;
    CBasicView* opened = OpenScriptFileEditor(*manager, resolved, *document);
    if (opened != nullptr) ActivateViewFrame(*opened);
    return opened;
  }
  // Not found: the user points at the file, and the directive names it from now on.
  const std::u16string path = AskScriptFile(kTextSelectIncludeFile);
  // The order matters: cancelling the dialog ends it before any question about a running script,
  // and the old directive is cut only once both have passed.
  if (path.empty() || !CanEdit() || !RemoveCaretLineDirective()) return nullptr;
  // No line break is added, unlike in IncludeSource, since the line still has its own.
  InsertText(IncludeDirective(path));
  return nullptr;
}

bool CBasicView::ShowEditorContextMenu(const QPoint& globalPosition) {
  return ShowContextMenu(kMenuScriptEditorContext, globalPosition.x(), globalPosition.y(), this);
}

bool CBasicView::OnControlContextMenu(const QPoint& globalPosition) { return ShowEditorContextMenu(globalPosition); }

// Puts the title together from the level kind, the document's title and the file name without its
// folder. Object 12 on page Page-1 of document Plan gives the prefix followed by " - Shape - Plan
// : Page-1 : Obj12"; a file "/scripts/demo.kvb" adds " : demo.kvb". A page that can't be reached
// leaves its name empty.
std::u16string CBasicView::BuildTitle() const {
  const std::u16string& prefix = EditorText(kTextScriptPrefix);
  const size_t slash = m_filePath.find_last_of(u"/\\");
  const std::u16string name = slash == std::u16string::npos ? m_filePath : m_filePath.substr(slash + 1);
  const std::u16string named = name.empty() ? std::u16string() : u" : " + name;
  if (m_level == nullptr) return prefix + u" - " + named;
  const CBaseDocument* document = GetBaseDocument();
  const std::u16string documentTitle = document != nullptr ? document->GetTitle() : std::u16string();
  switch (m_level->GetLevelKind()) {
    case CKVScriptLevel::kApplication: return prefix + u" - " + EditorText(kTextLevelApplication) + named;
    case CKVScriptLevel::kDocument: return prefix + u" - Document - " + documentTitle + named;
    case CKVScriptLevel::kPage: {
      const auto* page = dynamic_cast<const CKVPage*>(m_level);
      return prefix + u" - Page - " + documentTitle + u" : " + (page != nullptr ? page->GetName() : u"") + named;
    }
    case CKVScriptLevel::kDrawable: {
      auto* shape = dynamic_cast<CKVPaint*>(m_level);
      CKVPaintOwner* owner = shape != nullptr ? shape->GetPageOwner() : nullptr;
      const auto* page = owner != nullptr ? dynamic_cast<const CKVPage*>(owner->GetOwnerObject()) : nullptr;
      const std::u16string id = shape != nullptr ? QString::number(shape->GetId()).toStdU16String() : u"";
      return prefix + u" - Shape - " + documentTitle + u" : " + (page != nullptr ? page->GetName() : u"") +
             u" : Obj" + id + named;
    }
    default: return {};
  }
}

std::u16string CBasicView::GetFrameTitle(int) { return BuildTitle(); }

void CBasicView::RefreshTitle() {
  if (auto* frame = dynamic_cast<CBaseFrame*>(GetParentFrame())) frame->UpdateTitle();
}

// With `update` set nothing is carried out, and the return value only tells that the command
// belongs to this view. Otherwise the command runs, and true is answered even when it found
// nothing to do.
bool CBasicView::OnViewCommand(uint32_t command, bool update) {
  switch (command) {
    case kCommandCompileScript:
      if (!update) {
        CommitToLevel();
        Compile();
      }
      return true;
    case kCommandRunOrStopScript:
      if (!update) RunOrStop();
      return true;
    case kCommandRunScript:
      if (!update) CompileAndRunScript();
      return true;
    case kCommandFileSave:
      if (!update) SaveIfModified(false);
      return true;
    case kCommandSaveScript:
      if (!update) {
        CommitToLevel();
        if (m_filePath.empty()) {
          SaveAs();
        } else {
          SaveFile(m_filePath);
        }
      }
      return true;
    case kCommandSaveScriptAs:
      if (!update) SaveAs();
      return true;
    case kCommandFileOpen:
    case kCommandOpenScript:
      if (!update) OpenScriptWithDialog();
      return true;
    case kCommandSaveScriptDocument:
      if (!update && m_level != nullptr) {
        // Committed first so that the document being saved already holds the editor's text.
        CommitToLevel();
        if (auto* document = dynamic_cast<CKVSCommandTarget*>(GetBaseDocument())) document->OnCommand(kCommandFileSave, 0);
      }
      return true;
    case kCommandExcludeSource:
      if (!update) ExcludeSource();
      return true;
    case kCommandIncludeSource:
      if (!update) IncludeSource();
      return true;
    case kCommandOpenSource:
      if (!update) OpenSource();
      return true;
    case kCommandBasicReference:
      if (!update) ShowBasicReference();
      return true;
    case kCommandNewWindow:
      return true;
    default:
      return CKVRichEditView::OnViewCommand(command, update);
  }
}

bool CBasicView::HandleKeyPress(QKeyEvent* key) {
  // Only the bare keys count; with Shift or Ctrl held they go to the base class. This path does
  // not consult OnViewUpdate, so the methods it reaches test for a missing level themselves.
  if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_F7 || key->key() == Qt::Key_F5)) {
    OnViewCommand(key->key() == Qt::Key_F7 ? kCommandCompileScript : kCommandRunOrStopScript, false);
    return true;
  }
  return CKVRichEditView::HandleKeyPress(key);
}

bool CBasicView::OnViewUpdate(CKVSCmdUI& ui) {
  switch (ui.GetID()) {
    case kCommandCompileScript: ui.Enable(m_level != nullptr && !IsLevelRunning()); return true;
    case kCommandRunOrStopScript:
      ui.Enable(m_level != nullptr);
      ui.SetText(EditorText(IsLevelRunning() ? kTextStopScript : kTextRunScript));
      return true;
    case kCommandRunScript: ui.Enable(GetScriptMachine().frames.empty()); return true;
    case kCommandFileSave: ui.Enable(m_level != nullptr || IsModified()); return true;
    case kCommandSaveScript: ui.Enable(IsModified()); return true;
    case kCommandSaveScriptDocument: {
      const CBaseDocument* document = GetBaseDocument();
      // The document may have changes made outside this editor, so either mark enables the entry.
      ui.Enable(m_level != nullptr && document != nullptr && (IsModified() || document->IsModified()));
      return true;
    }
    case kCommandExcludeSource: ui.Enable(HasIncludeDirective()); return true;
    case kCommandOpenSource: ui.Enable(!IncludedFileName().empty()); return true;
    case kCommandBasicReference: ui.Enable(BasicReferenceAvailable()); return true;
    case kCommandNewWindow: ui.Enable(false); return true;
    // The editor window closes from its frame; the menu's Close has nothing to do and stays greyed.
    case kCommandCloseScript: ui.Enable(false); return true;
    default: return CKVRichEditView::OnViewUpdate(ui);
  }
}
