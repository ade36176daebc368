/*
 * Builds the command rows for copying, pasting, deleting, inserting and converting, pairing
 * handlers with the rules that enable them. Most handlers pass straight on to kvcmd, while the
 * rules look at the selection, the text editor or the clipboard, and an open text edit changes the
 * answer for several of them. Inserting a picture runs from a replaceable file chooser through
 * detection of the file's kind to the insertion at the centre. The chooser and the last folder and
 * extension are shared by the whole program and outlive a single command.
 */
#include "view/commands/clipboard/clipboard_commands.h"

#include <cctype>

#include "dialogs/base/dialog_ids.h"
#include "formats/formats_context.h"
#include "model/base/app_strings.h"
#include "model/cells/objects/kind.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "shell/base_view.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/kv_clipboard.h"
#include "shell/files/file_dialog_filters.h"
#include "shell/files/import_file_dialog.h"
#include "storage/file_header.h"
#include "toolkit/command_window.h"
#include "view/commands/clipboard/paste_formats.h"
#include "view/commands/clipboard/remembered_paste_formats.h"
#include "view/commands/editing_context.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"
#include "view/text/in_place_editor.h"

namespace {

// The picture rows of the registry (raster, metafile, PICT), led by "All Supported Files".
constexpr uint32_t kInsertPictureRows = kFileDialogAllSupported | kFormatRaster | kFormatMetafile | kFormatPict;
// Leaves out the "All Supported Files" entry, which is a choice in the dialog and not a kind a
// file can be detected as.
constexpr int32_t kInsertPictureKinds = static_cast<int32_t>(kFormatRaster | kFormatMetafile | kFormatPict);

// "Photo.JPG" gives "jpg" and "a.b.png" gives "png", as the last dot counts. A name without a dot,
// or ending in one, gives an empty string. Characters outside ASCII become '_', so the result is
// plain ASCII.
std::string LowerExtensionOf(std::u16string_view path) {
  const std::u16string name = FileNameOfPath(path);
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos) return {};
  std::string extension;
  for (char16_t c : name.substr(dot + 1)) {
    extension.push_back(c < 0x80 ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : '_');
  }
  return extension;
}

// Returns an empty path when the dialog is cancelled, and then leaves the remembered folder and
// extension untouched.
std::u16string ChoosePictureFileWithDialog(KVEditingContext& context) {
  InsertPictureMemory& memory = RememberedInsertPicture();
  CImportFileDialog dialog(FormatsContext().registry, kInsertPictureRows, kFileDialogAllSupported, false,
                           u"Insert Picture", true, memory.extension, &context.GetWindow());
  if (!memory.folder.empty()) SetFileDialogInitialDir(dialog, memory.folder);
  if (dialog.DoModal() != kIdOk) return {};
  const std::u16string path = dialog.GetPathName();
  if (path.empty()) return {};
  // The next insert starts where this one found its file, on the type chosen when it was not
  // the leading entry.
  memory.folder = FolderOfPath(path);
  // Cleared first, so that a choice made on the leading entry forgets the type of an earlier
  // insert.
  memory.extension.clear();
  if (dialog.GetCurrentTypeIndex() > 0) memory.extension = LowerExtensionOf(path);
  return path;
}

// Holds the dialog until SetPictureFileChooser puts another function in its place.
KVPictureFileChooser gPictureFileChooser = ChoosePictureFileWithDialog;

// Counts entries of whatever sort. The unused id gives the function the signature that EnableWhen
// expects.
bool HasSelection(KVEditingContext& context, uint32_t) { return !context.GetSelectionList().empty(); }
// Delete also removes selected guides, which the selection count leaves out.
bool HasSelectionOrGuide(KVEditingContext& context, uint32_t id) {
  return HasSelection(context, id) || !context.GetSelectedGuides().empty();
}
// Stricter than HasSelection: an entry for which GetSelectedObject gives null doesn't count.
bool HasSelectedDrawable(KVEditingContext& context) {
  for (int32_t i = 0; i < static_cast<int32_t>(context.GetSelectionList().size()); ++i) {
    if (context.GetSelectedObject(i) != nullptr) return true;
  }
  return false;
}
// While a text is edited the editor's selection decides; Cut also needs a text that may change.
bool CanCopyOrCut(KVEditingContext& context, uint32_t id) {
  const CKVInPlaceEditor& editor = context.GetTextEditor();
  // Copy needs just selected text, as it changes nothing; Cut also takes the text away.
  if (editor.IsEditing()) return editor.HasTextSelection() && (id != kCommandEditCut || editor.CanChangeText());
  if (id == kCommandObjectCopy) return HasSelectedDrawable(context);
  return kvcmd::HasCopyableSelection(context.GetSelectionList());
}
bool CanPasteNow(KVEditingContext& context, uint32_t id) {
  const CKVInPlaceEditor& editor = context.GetTextEditor();
  // Paste Special is left out here, so even during a text edit it is judged by what the clipboard
  // holds.
  if (editor.IsEditing() && id != kCommandPasteSpecial) return editor.CanChangeText();
  return kvcmd::CanPaste();
}
bool CanPasteAsPrevious(KVEditingContext&, uint32_t) {
  const KVPasteFormats& remembered = RememberedPasteFormats();
  const CKVClipboard clipboard;
  // One of the two remembered formats on the clipboard is enough; one not set yet is passed over.
  for (int32_t format : {remembered.textFormat, remembered.objectFormat}) {
    if (format != kPasteFormatNone && ClipboardHolds(clipboard, format)) return true;
  }
  return false;
}
bool HoldsOwnObjects(KVEditingContext&, uint32_t) { return CKVClipboard().IsFormatAvailable(kClipFormatObject); }
bool CanDuplicate(KVEditingContext& context, uint32_t) {
  // Duplicate works on objects, so it is off during a text edit even though the edited object may
  // be selected.
  return !context.GetTextEditor().IsEditing() && !context.GetSelectionList().empty();
}
bool HasFirstDrawable(KVEditingContext& context, uint32_t) { return context.GetSelectedObject(0) != nullptr; }
// Looks at the first selected object alone, whatever else is selected.
bool CanConvertToVectorPicture(KVEditingContext& context, uint32_t) {
  const CKVPaint* first = context.GetSelectedObject(0);
  if (first == nullptr) return false;
  for (int32_t kind : {kKindArrowDrawPaint, kKindGroup, kKindMFPicture, kKindPictPicture}) {
    if (first->IsKindOf(kind)) return true;
  }
  return false;
}

// Convert To Group names the kind of picture it takes apart; for anything else it keeps its text.
void UpdateConvertToGroup(KVEditingContext& context, CKVSCmdUI& ui) {
  struct PictureGroupText {
    int32_t kind;
    int32_t text;
  };
  static constexpr PictureGroupText kPictureGroupTexts[] = {
      {kKindMFPicture, 490}, {kKindPictPicture, 491}, {kKindVFPicture, 492}};
  const CKVPaint* first = context.GetSelectedObject(0);
  // The first matching row wins. With nothing selected no row matches, and the item is disabled
  // below.
  for (const PictureGroupText& row : kPictureGroupTexts) {
    if (first == nullptr || !first->IsKindOf(row.kind)) continue;
    ui.Enable(true);
    ui.SetText(GetAppString(row.text));
    return;
  }
  ui.Enable(false);
}

// The update rule that enables the item exactly when the test holds.
template <bool (*Test)(KVEditingContext&, uint32_t)>
void EnableWhen(KVEditingContext& context, CKVSCmdUI& ui) {
  // The id goes along so that one test can serve several commands, as CanCopyOrCut does for Copy
  // and Cut.
  ui.Enable(Test(context, ui.GetID()));
}

void CopyCommand(KVEditingContext& context, uint32_t) { kvcmd::OnEditCopy(context); }
void CutCommand(KVEditingContext& context, uint32_t) { kvcmd::OnEditCut(context); }
// Serves four paste commands, which PrepareClipboardPaste tells apart by the id.
void PasteCommand(KVEditingContext& context, uint32_t id) { kvcmd::PrepareClipboardPaste(context, id); }
void PasteInPlaceCommand(KVEditingContext& context, uint32_t) { kvcmd::OnPasteInPlace(context); }
void DuplicateCommand(KVEditingContext& context, uint32_t) { kvcmd::OnDuplicate(context); }
void DeleteCommand(KVEditingContext& context, uint32_t) { kvcmd::OnEditDelete(context); }
void InsertPictureCommand(KVEditingContext& context, uint32_t) {
  const std::u16string path = gPictureFileChooser != nullptr ? gPictureFileChooser(context) : std::u16string();
  // An empty path stands for a cancelled choice and ends the command without a change. The file's
  // kind is detected from the picture kinds alone.
  if (!path.empty()) kvcmd::InsertPictureAtCentre(context, path, DetectRegisteredFileKind(kInsertPictureKinds, path));
}
void ToVectorPictureCommand(KVEditingContext& context, uint32_t) { kvcmd::OnConvertToVectorPicture(context); }
void ToShapesCommand(KVEditingContext& context, uint32_t) { kvcmd::OnConvertPictureToShapes(context); }
void ActionCommand(KVEditingContext& context, uint32_t id) { kvcmd::OnActionCommand(context, id); }
void UpdateActionCommand(KVEditingContext& context, CKVSCmdUI& ui) { kvcmd::OnUpdateUserAction(context, ui); }
void ShowTableCommand(KVEditingContext& context, uint32_t) { kvcmd::ShowObjectTable(context, nullptr); }
// Esc ends the gesture in whichever view of the document it runs.
void EscapeCommand(KVEditingContext& context, uint32_t) {
  if (CKVDocument* document = context.GetDocument()) document->CancelUserOperation(0);
}

}  // namespace

// The helper makes rows for one id; the action commands at the end span a range and share one
// handler. Insert Picture and Escape have no update rule.
std::vector<KVViewCommandRow> ClipboardCommandRows() {
  auto single = [](uint32_t id, KVViewCommandHandler handler, KVViewUpdateRule update) {
    return KVViewCommandRow{id, id, handler, update};
  };
  return {
      single(kCommandEditCopy, CopyCommand, EnableWhen<CanCopyOrCut>),
      single(kCommandObjectCopy, CopyCommand, EnableWhen<CanCopyOrCut>),
      single(kCommandEditCut, CutCommand, EnableWhen<CanCopyOrCut>),
      single(kCommandEditPaste, PasteCommand, EnableWhen<CanPasteNow>),
      single(kCommandObjectPaste, PasteCommand, EnableWhen<CanPasteNow>),
      single(kCommandPasteSpecial, PasteCommand, EnableWhen<CanPasteNow>),
      single(kCommandPasteAsPrevious, PasteCommand, EnableWhen<CanPasteAsPrevious>),
      single(kCommandPasteInPlace, PasteInPlaceCommand, EnableWhen<HoldsOwnObjects>),
      single(kCommandDuplicate, DuplicateCommand, EnableWhen<CanDuplicate>),
      single(kCommandEditDelete, DeleteCommand, EnableWhen<HasSelectionOrGuide>),
      single(kCommandInsertPicture, InsertPictureCommand, nullptr),
      single(kCommandConvertToVectorPicture, ToVectorPictureCommand, EnableWhen<CanConvertToVectorPicture>),
      single(kCommandConvertPictureToShapes, ToShapesCommand, UpdateConvertToGroup),
      single(kCommandShowTable, ShowTableCommand, EnableWhen<HasFirstDrawable>),
      single(kCommandEscape, EscapeCommand, nullptr),
      {kCommandFirstAction, kCommandLastAction, ActionCommand, UpdateActionCommand},
  };
}

// Lets a caller supply the path without showing the dialog. Null brings the dialog back, so the
// pointer stays callable.
void SetPictureFileChooser(KVPictureFileChooser chooser) {
  gPictureFileChooser = chooser != nullptr ? chooser : ChoosePictureFileWithDialog;
}

// Made on the first call and kept until the program ends. It is returned by reference, so what the
// dialog function writes is there for the next insert.
InsertPictureMemory& RememberedInsertPicture() {
  static InsertPictureMemory memory;
  return memory;
}
