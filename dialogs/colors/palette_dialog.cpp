/*
 * Runs the palette dialog on a working copy of the colour table. A click on the grid leads to
 * EditEntry, which opens the colour dialog and writes the answer into the copy; the buttons ask
 * for a path and then read or write the copy as a file. Nothing here writes to the document: the
 * result is there to fetch through GetWorkingTable. The grid exists only after OnInitDialog, so
 * the dialog's methods test for null before refreshing it.
 */
#include "dialogs/colors/palette_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/file_dialog_window.h"
#include "dialogs/colors/color_dlg.h"
#include "model/base/app_strings.h"
#include "model/base/color/color_conversion.h"
#include "model/base/color/color_palette.h"
#include "model/base/file_failure.h"
#include "model/base/color/palette_file.h"
#include "model/document/document.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"

namespace {

constexpr int32_t kTextUntitled = 389;
constexpr int32_t kTextLoadPaletteTitle = 399;
constexpr int32_t kTextSavePaletteTitle = 400;
constexpr int32_t kTextFileProtected = 336;
constexpr int kGridOrigin = 5;

// Qt's file dialog on palette files, for opening or saving.
class KVPaletteFileWindow : public CKVFileDialogWindow {
 public:
  KVPaletteFileWindow(bool save, QWidget* owner)
      : CKVFileDialogWindow(GetAppString(save ? kTextSavePaletteTitle : kTextLoadPaletteTitle), owner), m_save(save) {
    SetTypeList({QStringLiteral("Palette (*.pal)"), QStringLiteral("All files (*)")}, 0);
    if (save) SetInitialFileName(GetAppString(kTextUntitled) + u".pal");
  }

  const std::u16string& GetChosenPath() const { return m_chosen; }

 protected:
  void ConfigureFileDialog(QFileDialog& fileDialog) override {
    fileDialog.setAcceptMode(m_save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the user type the name of a new file to save to; opening takes only one that
    // exists.
    fileDialog.setFileMode(m_save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    fileDialog.setDefaultSuffix(QStringLiteral("pal"));
  }

  // Qt's own refusal of a missing file would run a message loop of its own.
  bool AcceptsChoice(const QStringList& files) override { return m_save || ChosenFilesExist(files); }

  void OnFilesChosen(const QStringList& files) override {
    // An empty list leaves the path empty but still ends with OK; LoadPalette and SavePalette do
    // nothing on an empty path.
    if (!files.isEmpty()) m_chosen = QDir::toNativeSeparators(QFileInfo(files.first()).absoluteFilePath()).toStdU16String();
    EndDialog(kIdOk);
  }

 private:
  bool m_save;
  std::u16string m_chosen;
};

std::u16string ChoosePaletteFile(bool save, QWidget* owner) {
  KVPaletteFileWindow window(save, owner);
  if (window.DoModal() != kIdOk) return {};
  return window.GetChosenPath();
}

}  // namespace

// The base class knows the dialog only as a KVColorPickerOwner, which has no EditEntry, so the
// reference is kept here with its full type.
CKVPaletteStatic::CKVPaletteStatic(CKVPaletteDlg& dialog, QWidget* parent)
    : CPaletteStatic(dialog, parent), m_dialog(dialog) {
  SetCellSize(kPaletteDialogCell, kPaletteDialogCell);
}

void CKVPaletteStatic::OnClick(int x, int y) {
  m_dialog.EditEntry(CellAt(x, y));
  Refresh();
}

KVDialogTemplate PaletteDialogTemplate() {
  using K = KVItemKind;
  KVDialogTemplate t{.id = kPaletteDialogId, .caption = u"Color Palette", .cx = 178, .cy = 207, .items = {}};
  t.items = {
      {K::kPushButton, kPaletteLoadButton, u"Load palette...", 5, 172, 75, 14},
      {K::kPushButton, kPaletteSaveButton, u"Save palette...", 98, 172, 75, 14},
      {K::kHelpButton, kIdHelpButton, u"", 5, 189, 14, 14},
      {K::kDefPushButton, kIdOk, u"OK", 68, 189, 50, 14},
      {K::kPushButton, kIdCancel, u"Cancel", 123, 189, 50, 14},
  };
  return t;
}

CKVPaletteDlg::CKVPaletteDlg(CKVDocument* document, QWidget* parent)
    : CKVDialog(PaletteDialogTemplate(), parent), m_document(document) {
  if (m_document != nullptr) {
    CopyColorPalette(m_table, &m_document->GetColorTable());
  } else {
    InitDefaultColorPalette(m_table);
  }
}

CKVPaletteDlg::~CKVPaletteDlg() = default;

bool CKVPaletteDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  // A second call must not make a second grid.
  if (m_grid == nullptr) {
    m_grid = new CKVPaletteStatic(*this, this);
    // 16 * 16 + 1 = 257 pixels: the extra one holds the closing grid line.
    const int side = kPaletteDialogCell * kPaletteGridCells + 1;
    m_grid->Create(kPaletteGridId, QRect(kGridOrigin, kGridOrigin, side, side));
  }
  return true;
}

void CKVPaletteDlg::OnCommand(int32_t id) {
  if (id == kPaletteLoadButton) LoadPalette();
  if (id == kPaletteSaveButton) SavePalette();
}

// Only an index is translated; a direct colour, CMYK included, passes through, as does any choice
// when there is no document. The index is looked up in the document's table, not in the working
// copy, so edits made in this dialog are not seen. A CMYK entry comes back as RGB, while an index
// past the end, or an entry that is itself an index, becomes black.
KV_COLOR CKVPaletteDlg::EntryWordOf(const KV_COLOR& chosen) const {
  if (!chosen.IsIndex() || m_document == nullptr) return chosen;
  const uint32_t index = chosen.GetWord() & KV_COLOR::kValueMask;
  if (index >= m_document->GetColorTable().size()) return KV_COLOR(KV_COLOR::kRgb);
  const KV_COLOR stored = m_document->GetColorTable()[index].color;
  if (stored.IsCmyk()) return KV_COLOR(KV_COLOR::kRgb | CmykToRgb(stored.GetWord() & KV_COLOR::kValueMask));
  if (stored.IsIndex()) return KV_COLOR(KV_COLOR::kRgb);
  return stored;
}

void CKVPaletteDlg::EditEntry(int index) {
  if (!m_idle || index < 0 || index >= static_cast<int>(m_table.size())) return;
  // DoModal runs a message loop of its own, in which another edit could be asked for; the flag
  // turns that call away until the first has ended.
  m_idle = false;
  CKVColorDlg colours(m_table[static_cast<size_t>(index)].color, this);
  if (colours.DoModal() == kIdOk) {
    // Only the colour word is kept; on Cancel the entry stays as it was.
    m_table[static_cast<size_t>(index)].color = EntryWordOf(KV_COLOR(colours.GetColor().GetWord()));
  }
  m_idle = true;
  if (m_grid != nullptr) m_grid->Refresh();
}

void CKVPaletteDlg::Tell(const std::u16string& text, int icon) {
  kvplatform::GetUiHost().ShowAppMessage(text, kvplatform::kMessageOkOnly | icon, std::u16string());
}

void CKVPaletteDlg::LoadPalette() {
  const std::u16string path = m_chooseFile ? m_chooseFile(false, this) : ChoosePaletteFile(false, this);
  if (!path.empty()) LoadPaletteFrom(path);
}

void CKVPaletteDlg::SavePalette() {
  const std::u16string path = m_chooseFile ? m_chooseFile(true, this) : ChoosePaletteFile(true, this);
  if (!path.empty()) SavePaletteTo(path);
}

void CKVPaletteDlg::LoadPaletteFrom(const std::u16string& path) {
  std::vector<int32_t> badLines;
  const KVPaletteLoad outcome = LoadPaletteFile(path, m_table, badLines);
  if (outcome != KVPaletteLoad::kLoaded) {
    Tell(PaletteLoadFailureMessage(outcome), kvplatform::kMessageIconHand);
    return;
  }
  // Bad lines do not undo the load: the grid is refreshed first and the warning follows.
  if (m_grid != nullptr) m_grid->Refresh();
  if (!badLines.empty()) Tell(PaletteBadLinesMessage(badLines), kvplatform::kMessageIconExclamation);
}

void CKVPaletteDlg::SavePaletteTo(const std::u16string& path) {
  std::string failure;
  if (SavePaletteFile(path, m_table, failure)) return;
  // The cause arrives in failure as UTF-8 and is converted to the UTF-16 the message is built in.
  Tell(FileMessageWithCause(kTextFileProtected, path, kvplatform::Utf8ToUtf16String(failure)),
       kvplatform::kMessageIconHand);
}
