/*
 * Ties the clipboard, duplicate, delete, picture, conversion and action command ids to small
 * handlers, mostly paired with a rule that decides whether the item is enabled. Handlers and rules
 * keep no state of their own: they receive the view and forward to it, so the work and its checks
 * happen there. The exception is picture insertion, which first gets a path from a chooser
 * function held in one global shared by all views. That chooser opens a modal file dialog unless
 * another function has been set.
 */
#include "view/commands/clipboard_commands.h"

#include <QFileDialog>

#include "app/files/file_dialog_window.h"
#include "dialogs/base/dialog_ids.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "toolkit/command_window.h"
#include "view/commands/view_command_table.h"
#include "view/kalven_view.h"

namespace {

// Qt's file dialog inside the program's dialog, so it runs through the dialog runner.
class CKVPictureFileDialog : public CKVFileDialogWindow {
 public:
  explicit CKVPictureFileDialog(QWidget* parent) : CKVFileDialogWindow(u"Insert Picture", parent) {
    SetTypeList({QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.emf *.svg)"),
                 QStringLiteral("All Files (*)")},
                0);
  }
  // Stays empty until a file is chosen; read once the modal run has ended with OK.
  std::u16string path;

 protected:
  void ConfigureFileDialog(QFileDialog& fileDialog) override {
    fileDialog.setFileMode(QFileDialog::ExistingFile);
    fileDialog.setAcceptMode(QFileDialog::AcceptOpen);
  }
  // The path is stored before the base class handles the choice, so it is already set should that
  // call end the dialog. Existing-file mode yields a single file, hence only the front entry is
  // read.
  void OnFilesChosen(const QStringList& files) override {
    if (!files.isEmpty()) path = files.front().toStdU16String();
    CKVFileDialogWindow::OnFilesChosen(files);
  }
};

// A cancelled dialog gives an empty path, which InsertPictureCommand takes as nothing to insert.
std::u16string ChoosePictureFileWithDialog(CKalvenView& view) {
  CKVPictureFileDialog dialog(&view);
  if (dialog.DoModal() != kIdOk) return {};
  return dialog.path;
}

KVPictureFileChooser gPictureFileChooser = ChoosePictureFileWithDialog;

bool HasSelection(CKalvenView& view, uint32_t) { return view.GetSelectionCount() > 0; }
// While text is being edited the items stay enabled even with no copyable object selected.
bool CanCopyOrCut(CKalvenView& view, uint32_t) {
  return view.GetTextEditor().IsEditing() || view.HasCopyableSelection();
}
bool CanPasteNow(CKalvenView& view, uint32_t) { return view.CanPaste(); }
bool HasFirstDrawable(CKalvenView& view, uint32_t) { return view.GetSelectedObject(0) != nullptr; }

// The update rule that enables the item exactly when the test holds.
template <bool (*Test)(CKalvenView&, uint32_t)>
void EnableWhen(CKalvenView& view, CKVSCmdUI& ui) {
  // The test is a template argument, so each test yields its own plain function that needs no
  // captured state.
  ui.Enable(Test(view, ui.GetID()));
}

void CopyCommand(CKalvenView& view, uint32_t) { view.OnEditCopy(); }
void CutCommand(CKalvenView& view, uint32_t) { view.OnEditCut(); }
// Four rows share this handler, so the id must be passed on: it alone tells the view which paste
// was asked for.
void PasteCommand(CKalvenView& view, uint32_t id) { view.PrepareClipboardPaste(id); }
void PasteInPlaceCommand(CKalvenView& view, uint32_t) { view.OnPasteInPlace(); }
void DuplicateCommand(CKalvenView& view, uint32_t) { view.OnDuplicate(); }
void DeleteCommand(CKalvenView& view, uint32_t) { view.OnEditDelete(); }
void InsertPictureCommand(CKalvenView& view, uint32_t) {
  const std::u16string path = gPictureFileChooser != nullptr ? gPictureFileChooser(view) : std::u16string();
  if (!path.empty()) view.InsertPictureAtCentre(path, 0);
}
void ToVectorPictureCommand(CKalvenView& view, uint32_t) { view.OnConvertToVectorPicture(); }
void ToShapesCommand(CKalvenView& view, uint32_t) { view.OnConvertPictureToShapes(); }
void ActionCommand(CKalvenView& view, uint32_t id) { view.OnActionCommand(id); }
void UpdateActionCommand(CKalvenView& view, CKVSCmdUI& ui) { view.OnUpdateUserAction(ui); }
void ShowTableCommand(CKalvenView& view, uint32_t) { view.ShowObjectTable(nullptr); }
// Without tracking in progress the command does nothing.
void EscapeCommand(CKalvenView& view, uint32_t) {
  if (view.IsTracking()) view.CancelTracking();
}

}  // namespace

std::vector<KVViewCommandRow> ClipboardCommandRows() {
  // A row covers an inclusive id range; a single command has the same id at both ends, while the
  // user actions at the end of the table span a real range.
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
      single(kCommandPasteAsPrevious, PasteCommand, EnableWhen<CanPasteNow>),
      single(kCommandPasteInPlace, PasteInPlaceCommand, EnableWhen<CanPasteNow>),
      single(kCommandDuplicate, DuplicateCommand, EnableWhen<HasSelection>),
      single(kCommandEditDelete, DeleteCommand, EnableWhen<HasSelection>),
      single(kCommandInsertPicture, InsertPictureCommand, nullptr),
      single(kCommandConvertToVectorPicture, ToVectorPictureCommand, EnableWhen<HasSelection>),
      single(kCommandConvertPictureToShapes, ToShapesCommand, EnableWhen<HasSelection>),
      single(kCommandShowTable, ShowTableCommand, EnableWhen<HasFirstDrawable>),
      single(kCommandEscape, EscapeCommand, nullptr),
      {kCommandFirstAction, kCommandLastAction, ActionCommand, UpdateActionCommand},
  };
}

// Null restores the file dialog. The choice holds for every view until the next call.
void SetPictureFileChooser(KVPictureFileChooser chooser) {
  gPictureFileChooser = chooser != nullptr ? chooser : ChoosePictureFileWithDialog;
}
