// The commands of a drawing document and their states.
#include <string>
#include <vector>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/colors/palette_dialog.h"
#include "documents/document_commands.h"
#include "documents/document_view.h"
#include "documents/gridsnap/gridsnap_commands.h"
#include "documents/kalven_doc.h"
#include "documents/panels/document_panel_updates.h"
#include "documents/panels/line_jump_buttons.h"
#include "documents/printing/print_setup_command.h"
#include "documents/properties/doc_prop_sheet.h"
#include "documents/remote/ftp_session.h"
#include "formats/formats_context.h"
#include "formats/registry/format_registry.h"
#include "model/base/app_strings.h"
#include "model/base/color/color_palette.h"
#include "model/base/file_failure.h"
#include "model/base/view_options.h"
#include "model/document/document.h"
#include "model/document/view.h"
#include "model/document_storage/document_file_state.h"
#include "model/drawables/paint/paint.h"
#include "platform/process_launch.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"
#include "script/script_level.h"
#include "scripteditor/script_windows.h"
#include "shell/app_messages.h"
#include "shell/application.h"
#include "shell/base_view.h"
#include "shell/files/export_file_dialog.h"
#include "shell/files/import_file_dialog.h"
#include "shell/frame/active_window.h"
#include "shell/framework/doc_manager.h"
#include "shell/framework/doc_template.h"
#include "shell/script/custom_menu.h"
#include "shell/script/menu_item_command.h"
#include "toolkit/command_window.h"

namespace {

// The ids the document's custom menu hands out (the application's lie below).
bool IsDocumentCustomMenuCommand(uint32_t id) {
  // The base id itself is not an item: the first one is base + 1, and kLastCustomMenuCommandId
  // still counts. The casts keep the comparison unsigned on both sides.
  return id > static_cast<uint32_t>(kDocCustomMenuBaseId) && id <= static_cast<uint32_t>(kLastCustomMenuCommandId);
}

bool IsRemoveScriptCommand(uint32_t id) {
  return id == kCommandRemoveDocumentScript || id == kCommandRemovePageScript || id == kCommandRemoveShapeScript;
}

// A null level counts as having no script, so callers can pass the result of GetCommandScriptLevel
// unchecked. The Remove commands and their enabled state both use this test and so agree.
bool HoldsScript(CKVScriptLevel* level) { return level != nullptr && LevelHasScript(*level); }

// Program sizes of a shape script made in its editor, as a shape's read from a page.
constexpr uint32_t kShapeScriptBuckets = 4;

// The level with a program to edit: a shape without a script gets one under its page's (or, on a
// page without a script, the document's) program. Null when there is no level or no program.
CKVScriptLevel* EnsureScriptProgram(CKVScriptLevel* level) {
  // A level that has its program comes back untouched, and a null level comes back as null.
  if (level == nullptr || level->GetProgram() != nullptr) return level;
  // Past this point a program is made just for a CKVPaint that has a page owner. Any other level
  // without a program gives null, and the caller then opens no editor.
  auto* paint = dynamic_cast<CKVPaint*>(level);
  CKVPaintOwner* page = paint != nullptr ? paint->GetPageOwner() : nullptr;
  if (page == nullptr) return nullptr;
  // The page's program is taken before the document's. If neither exists, parent stays null and is
  // passed on as null.
  CBProgram* parent = nullptr;
  if (auto* pageLevel = dynamic_cast<CKVScriptLevel*>(page->GetOwnerObject())) parent = pageLevel->GetProgram();
  if (parent == nullptr) {
    if (auto* documentLevel = dynamic_cast<CKVScriptLevel*>(page->GetDocument())) parent = documentLevel->GetProgram();
  }
  if (!level->CreateProgram(parent, kShapeScriptBuckets, kShapeScriptBuckets)) return nullptr;
  return level;
}

// The range test and the type values computed from it need the type ids to be consecutive, from
// square up to gap.
bool IsLineJumpTypeCommand(uint32_t id) { return id >= kCommandLineJumpSquare && id <= kCommandLineJumpGap; }
bool IsLineJumpOrientationCommand(uint32_t id) { return id >= kCommandLineJumpNone && id <= kCommandLineJumpVertical; }

constexpr int32_t kTextPaletteUntitled = 389;
constexpr int32_t kTextLoadPaletteTitle = 399;
constexpr int32_t kTextSavePaletteTitle = 400;

// Palette files are asked for through the program's open and save dialogs, on the registry's
// palette row.
std::u16string ChoosePaletteFileOfRegistry(bool save, QWidget* owner) {
  BuildFormatRegistry();
  const CKVFormatRegistry& registry = FormatsContext().registry;
  if (save) {
    CExportFileDialog dialog(registry, kFormatPalette, GetAppString(kTextPaletteUntitled), "pal",
                             GetAppString(kTextSavePaletteTitle), true, kFormatPalette, owner);
    // Cancel and an empty name both come back as an empty string, so the caller has one case to
    // test for.
    if (dialog.DoModal() != kIdOk || dialog.GetPathName().empty()) return {};
    // A name for saving is returned with its extension, while the loading branch below returns the
    // name as the dialog gives it.
    return dialog.GetPathWithExtension();
  }
  CImportFileDialog dialog(registry, kFormatPalette, kFormatPalette, false, GetAppString(kTextLoadPaletteTitle), false,
                           "pal", owner);
  return dialog.DoModal() == kIdOk ? dialog.GetPathName() : std::u16string();
}

// The dialog edits a copy; only OK gives the document its colours.
void EditColorPalette(CKalvenDoc& document) {
  CKVDocument& model = document.Model();
  CKVPaletteDlg dialog(&model, GetMainWindow());
  dialog.SetFileChooser(ChoosePaletteFileOfRegistry);
  if (dialog.DoModal() != kIdOk) return;
  // The working table is copied before the redraw, so the views draw with the new colours. Any
  // result other than OK has returned above, leaving table and modified flag as they were.
  CopyColorPalette(model.GetColorTable(), &dialog.GetWorkingTable());
  document.SetModifiedFlag(true);
  model.RedrawViews();
}

// The values do not follow the id order: vertical ends the id range but has value 1, and
// horizontal has 2. That is why this is a switch and not a subtraction as for the types. The
// default covers kCommandLineJumpNone.
int32_t LineJumpOrientationOf(uint32_t id) {
  switch (id) {
    case kCommandLineJumpHorizontal: return 2;
    case kCommandLineJumpVertical: return 1;
    default: return 0;
  }
}

}  // namespace

// True means the id was recognised, not that the action succeeded: a cancelled dialog or a failed
// save also returns true. False is left for an id that no branch takes. Fixed ids go first, then
// the custom menu range, script removal, the export, page and grid helpers, and last the line
// jumps.
bool CKalvenDoc::OnCommand(uint32_t id, uint32_t) {
  CKVDocument& model = Model();
  switch (id) {
    // Format 0 keeps the last save format. No question is requested here, but a document without a
    // path is still asked for a name, because SaveDocumentTo asks when the path is empty.
    case kCommandFileSave: SaveDocumentTo(GetPathName(), 0, false, true); return true;
    case kCommandEditDocumentScript:
    case kCommandEditPageScript:
    case kCommandEditShapeScript:
      // Without a template or its manager nothing opens, yet the command counts as handled. The
      // manager is looked up before EnsureScriptProgram runs, so a shape does not gain a program
      // when there is no editor to show it.
      if (CKVDocManager* manager = GetDocTemplate() != nullptr ? GetDocTemplate()->GetDocManager() : nullptr) {
        if (CKVScriptLevel* level = EnsureScriptProgram(GetCommandScriptLevel(id))) ShowScriptEditor(*manager, *level, *this);
      }
      return true;
    case kCommandFileSaveAs: SaveDocumentTo(GetPathName(), 0, true, true); return true;
    // The last argument is false, so the document keeps its own path and the copy does not become
    // its file. The empty path means the current file is not passed along, unlike Save As.
    case kCommandFileSaveCopyAs: SaveDocumentTo({}, 0, true, false); return true;
    case kCommandSaveAsTemplate: SaveAsTemplate(std::filesystem::path(GetTitleWithoutExtension()), 0x2, true); return true;
    case kCommandSendMail: SendByMail(); return true;
    case kCommandSaveToFtp: SaveDocumentToFtpServer(*this); return true;
    case kCommandEditUndo: UndoStep(); return true;
    case kCommandEditRedo: RedoStep(); return true;
    case kCommandColorPalette: EditColorPalette(*this); return true;
    case kCommandPageSetup: RunPrintSetupCommand(this, GetMainWindow()); return true;
    case kCommandDocumentProperties: ShowDocumentProperties(*this, GetMainWindow()); return true;
    case kCommandRulers:
      // The setter receives the opposite of the current flag: with the rulers shown the comparison
      // gives false and they are hidden.
      model.SetRulersVisible((model.GetViewFlags() & kViewRulersShown) == 0);
      UpdateAllViews(nullptr, kHintRulersShown);
      model.RedrawViews();
      return true;
    case kCommandConnectionPoints:
      model.SetConnectionPointsShown((model.GetViewFlags() & kViewConnectionPointsShown) == 0);
      // The hint goes to the active drawing view alone and is skipped when there is none. The
      // redraw below is done in either case.
      if (CBaseView* view = GetActiveDocView()) view->OnUpdate(nullptr, kHintSelectTool);
      model.RedrawViews();
      return true;
    case kCommandConnectionPointsInGroups:
      // Points in groups depend on connection points being shown. While those are off the id is
      // taken without changing anything, matching the disabled state set in OnUpdateCommand.
      if ((model.GetViewFlags() & kViewConnectionPointsShown) == 0) return true;
      // The exclusive or flips this one bit and leaves the other view flags as they are.
      model.GetFileState().viewFlags ^= kViewGroupConnectionPointsShown;
      model.RedrawViews();
      return true;
    default: break;
  }
  if (IsDocumentCustomMenuCommand(id)) {
    RunCustomMenuCommand(*m_customMenu, static_cast<int32_t>(id));
    return true;
  }
  // This id has no action of its own. It is claimed here so that the helpers below do not see it,
  // and OnUpdateCommand keeps it disabled.
  if (id == kCommandDocCustomMenu) return true;
  if (IsRemoveScriptCommand(id)) {
    if (CKVScriptLevel* level = GetCommandScriptLevel(id); HoldsScript(level)) {
      if (CKVDocManager* manager = GetDocTemplate() != nullptr ? GetDocTemplate()->GetDocManager() : nullptr) {
        // Editors on the level are closed before its script is cleared, so none stays open on a
        // script that is gone.
        CloseScriptEditors(*manager, *level);
      }
      level->ClearScript();
      // The file no longer holds the script.
      SetModifiedFlag(true);
    }
    return true;
  }
  if (RunExportCommand(*this, id)) return true;
  if (RunPageCommand(*this, id)) return true;
  if (RunGridSnapCommand(*this, id)) return true;
  if (IsLineJumpTypeCommand(id) || IsLineJumpOrientationCommand(id)) {
    const bool type = IsLineJumpTypeCommand(id);
    // Types count from 1 in id order: kCommandLineJumpSquare gives 0 + 1 = 1 and the next id gives
    // 2. Orientations run from 0 to 2 through LineJumpOrientationOf.
    const int32_t value = type ? static_cast<int32_t>(id - kCommandLineJumpSquare) + 1 : LineJumpOrientationOf(id);
    // The value in force already: no undo step.
    if (value == (type ? model.GetLineJumpType() : model.GetLineJumpOrient())) return true;
    // The begin and end calls bracket the change as one user action. The return for an unchanged
    // value comes before the begin, so the pair stays balanced.
    model.BeginUserAction(true);
    if (type) {
      model.SetLineJumpType(value, true);
    } else {
      model.SetLineJumpOrient(value, true);
    }
    model.EndUserAction(true);
    return true;
  }
  return false;
}

// True means the control's state was set here. The page and grid helpers are asked before the
// switch, whereas OnCommand asks them after it, so an id claimed by both a helper and a case would
// be treated differently in the two methods.
bool CKalvenDoc::OnUpdateCommand(CKVSCmdUI& ui) {
  CKVDocument& model = Model();
  const uint32_t id = ui.GetID();
  const int32_t flags = model.GetViewFlags();
  if (UpdatePageCommand(*this, ui)) return true;
  if (UpdateGridSnapCommand(*this, ui)) return true;
  switch (id) {
    case kCommandFileSave: ui.Enable(IsModified()); return true;
    case kCommandEditDocumentScript:
    case kCommandEditPageScript:
    case kCommandEditShapeScript: {
      CKVApplication* application = GetKVApplication();
      const CKVScriptLevel* level = GetCommandScriptLevel(id);
      // A shape gets its program when its editor opens.
      ui.Enable(level != nullptr && (id == kCommandEditShapeScript || level->GetProgram() != nullptr) &&
                (application == nullptr || application->GetPreferences().m_scriptEditor != 0));
      return true;
    }
    case kCommandFileSaveAs:
    case kCommandFileSaveCopyAs:
    case kCommandSaveAsTemplate:
    case kCommandSendMail:
    case kCommandSaveToFtp: ui.Enable(true); return true;
    case kCommandColorPalette: ui.Enable(true); return true;
    case kCommandPageSetup: ui.Enable(true); return true;
    case kCommandDocumentProperties: ui.Enable(true); return true;
    case kCommandEditUndo: ui.Enable(model.GetHistory().CanUndo()); return true;
    case kCommandEditRedo: ui.Enable(model.GetHistory().CanRedo()); return true;
    case kCommandRulers:
      ui.Enable(true);
      ui.SetCheck((flags & kViewRulersShown) != 0 ? 1 : 0);
      return true;
    case kCommandConnectionPoints:
      ui.Enable(true);
      ui.SetCheck((flags & kViewConnectionPointsShown) != 0 ? 1 : 0);
      return true;
    case kCommandConnectionPointsInGroups: {
      // With connection points off the item is disabled and unticked even if its own flag is set.
      // The flag keeps its value, so the tick returns when connection points are shown again.
      const bool shown = (flags & kViewConnectionPointsShown) != 0;
      ui.Enable(shown);
      ui.SetCheck(shown && (flags & kViewGroupConnectionPointsShown) != 0 ? 1 : 0);
      return true;
    }
    default: break;
  }
  if (IsDocumentCustomMenuCommand(id)) {
    const KVCustomMenuCommandState state = GetCustomMenuCommandState(*m_customMenu, static_cast<int32_t>(id));
    ui.Enable(state.enabled);
    ui.SetCheck(state.checked ? 1 : 0);
    return true;
  }
  if (id == kCommandDocCustomMenu) {
    ui.Enable(false);
    return true;
  }
  if (IsRemoveScriptCommand(id)) {
    ui.Enable(HoldsScript(GetCommandScriptLevel(id)));
    return true;
  }
  if (ExportCommandRows(id) != 0) {
    ui.Enable(true);
    return true;
  }
  // The line jumps change the drawing shown: without one of its windows active they wait.
  if (IsLineJumpTypeCommand(id)) {
    ui.Enable(GetActiveDocView() != nullptr);
    // This is the same offset as in OnCommand, so the marked item is the one whose command would
    // change nothing.
    ui.SetRadio(model.GetLineJumpType() == static_cast<int32_t>(id - kCommandLineJumpSquare) + 1);
    ShowCommandInDropDowns(id, LineJumpTypeCommand(model.GetLineJumpType()));
    return true;
  }
  if (IsLineJumpOrientationCommand(id)) {
    ui.Enable(GetActiveDocView() != nullptr);
    ui.SetRadio(model.GetLineJumpOrient() == LineJumpOrientationOf(id));
    ShowCommandInDropDowns(id, LineJumpOrientationCommand(model.GetLineJumpOrient()));
    return true;
  }
  // Ids not taken above go to the panel controls, whose answer becomes the result. The view passed
  // is null when no drawing view of this document is active.
  return UpdateDocumentPanelControl(model, dynamic_cast<CKVView*>(GetActiveDocView()), ui);
}

bool CKalvenDoc::SendByMail() {
  // Saving comes before the path test because a document that has no file yet can get its path
  // from this save.
  if (!SaveModified()) return false;
  // Only a file on disk can be attached.
  if (GetPathName().empty()) return false;
  kvplatform::ProgramStarter& starter = kvplatform::GetProgramStarter();
  // Asking first lets a missing mail program have its own message, distinct from the one for a
  // start that fails.
  if (!starter.CanStartProgram(kMailProgram)) {
    ShowAppMessage(kNoMailProgramMessage, kMessageIconExclamation);
    return false;
  }
  // The path goes as one argument of its own: no shell sees it, and its length is not limited.
  const std::vector<std::string> arguments = {"--attach", kvplatform::Utf16ToUtf8String(GetPathName().u16string())};
  // The mail program may start and fail afterwards; the file stays saved either way.
  if (!starter.StartProgram(kMailProgram, arguments,
                            TellWhenProgramFails(FormatWithArgument(kMailProgramFailedMessage, GetPathName().u16string())))) {
    ShowAppMessage(kMailFailedMessage, kMessageIconExclamation);
    return false;
  }
  // True says that the mail program was started, not that a message was sent. A later failure is
  // reported through the callback given to StartProgram.
  return true;
}
