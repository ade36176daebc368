#include "view/commands/clipboard_commands.h"

#include <QFileDialog>

#include "app/files/file_dialog_window.h"
#include "dialogs/base/dialog_ids.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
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
  std::u16string path;

 protected:
  void ConfigureFileDialog(QFileDialog& fileDialog) override {
    fileDialog.setFileMode(QFileDialog::ExistingFile);
    fileDialog.setAcceptMode(QFileDialog::AcceptOpen);
  }
  void OnFilesChosen(const QStringList& files) override {
    if (!files.isEmpty()) path = files.front().toStdU16String();
    CKVFileDialogWindow::OnFilesChosen(files);
  }
};

std::u16string ChoosePictureFileWithDialog(CKalvenView& view) {
  CKVPictureFileDialog dialog(&view);
  if (dialog.DoModal() != kIdOk) return {};
  return dialog.path;
}

KVPictureFileChooser gPictureFileChooser = ChoosePictureFileWithDialog;

bool HasSelection(CKalvenView& view, uint32_t) { return view.GetSelectionCount() > 0; }
bool CanCopyOrCut(CKalvenView& view, uint32_t) {
  return view.GetTextEditor().IsEditing() || view.HasCopyableSelection();
}
bool CanPasteNow(CKalvenView& view, uint32_t) { return view.CanPaste(); }
bool HasFirstDrawable(CKalvenView& view, uint32_t) { return view.GetSelectedObject(0) != nullptr; }
bool HasActionRow(CKalvenView& view, uint32_t id) {
  CKVPaint* paint = view.GetSelectedObject(0);
  return paint != nullptr && static_cast<int32_t>(id - kCommandFirstAction) < paint->GetActionCount();
}

void CopyCommand(CKalvenView& view, uint32_t) { view.OnEditCopy(); }
void CutCommand(CKalvenView& view, uint32_t) { view.OnEditCut(); }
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
void ShowTableCommand(CKalvenView& view, uint32_t) { view.ShowObjectTable(nullptr); }
void EditGroupCommand(CKalvenView& view, uint32_t) { view.EditGroup(nullptr); }
void EscapeCommand(CKalvenView& view, uint32_t) {
  if (view.IsTracking()) view.CancelTracking();
}

std::vector<KVViewCommandRow> MakeClipboardCommandRows() {
  std::vector<KVViewCommandRow> rows = {
      {kCommandEditCopy, CopyCommand, CanCopyOrCut},
      {kCommandObjectCopy, CopyCommand, CanCopyOrCut},
      {kCommandEditCut, CutCommand, CanCopyOrCut},
      {kCommandEditPaste, PasteCommand, CanPasteNow},
      {kCommandObjectPaste, PasteCommand, CanPasteNow},
      {kCommandPasteSpecial, PasteCommand, CanPasteNow},
      {kCommandPasteAsPrevious, PasteCommand, CanPasteNow},
      {kCommandPasteInPlace, PasteInPlaceCommand, CanPasteNow},
      {kCommandDuplicate, DuplicateCommand, HasSelection},
      {kCommandEditDelete, DeleteCommand, HasSelection},
      {kCommandInsertPicture, InsertPictureCommand, nullptr},
      {kCommandConvertToVectorPicture, ToVectorPictureCommand, HasSelection},
      {kCommandConvertPictureToShapes, ToShapesCommand, HasSelection},
      {kCommandShowTable, ShowTableCommand, HasFirstDrawable},
      {kCommandEditGroup, EditGroupCommand, HasSelection},
      {kCommandEscape, EscapeCommand, nullptr},
  };
  for (uint32_t id = kCommandFirstAction; id <= kCommandLastAction; ++id) rows.push_back({id, ActionCommand, HasActionRow});
  return rows;
}

}  // namespace

const std::vector<KVViewCommandRow>& ClipboardCommandRows() {
  static const std::vector<KVViewCommandRow> rows = MakeClipboardCommandRows();
  return rows;
}

const KVViewCommandRow* FindClipboardCommand(uint32_t id) {
  for (const KVViewCommandRow& row : ClipboardCommandRows()) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

void SetPictureFileChooser(KVPictureFileChooser chooser) {
  gPictureFileChooser = chooser != nullptr ? chooser : ChoosePictureFileWithDialog;
}
