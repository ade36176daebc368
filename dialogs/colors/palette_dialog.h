// The document's colour table as a 16 x 16 grid: a click edits an entry with the colour dialog,
// and palettes are loaded from and saved to palette files. The dialog edits a copy; the caller
// takes it into the document only when the dialog ends with OK.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <QPointer>
#include <functional>
#include <string>
#include <utility>

#include "dialogs/base/dialog.h"
#include "dialogs/colors/color_static.h"

class CKVDocument;
class CKVPaletteDlg;

inline constexpr int32_t kPaletteDialogId = 504;
inline constexpr int32_t kPaletteLoadButton = 1170;
inline constexpr int32_t kPaletteSaveButton = 1171;
inline constexpr int32_t kPaletteGridId = 1250;
// Every cell of the grid is this many pixels each way, whatever the dialog's font.
inline constexpr int kPaletteDialogCell = 16;

// The grid of the dialog's working table; a click edits the entry under the mouse.
class CKVPaletteStatic : public CPaletteStatic {
 public:
  CKVPaletteStatic(CKVPaletteDlg& dialog, QWidget* parent);

 protected:
  void OnClick(int x, int y) override;

 private:
  CKVPaletteDlg& m_dialog;
};

KVDialogTemplate PaletteDialogTemplate();

// Asks for the palette file to read (`save` false) or to write; empty when the user gave up.
using KVPaletteFileChooser = std::function<std::u16string(bool save, QWidget* owner)>;

class CKVPaletteDlg : public CKVDialog, public KVColorPickerOwner {
 public:
  // Without a document the working table starts as the default palette.
  explicit CKVPaletteDlg(CKVDocument* document, QWidget* parent = nullptr);
  ~CKVPaletteDlg() override;

  bool OnInitDialog() override;
  void OnCommand(int32_t id) override;

  const KVColorTable& GetWorkingTable() const { return m_table; }
  CKVPaletteStatic* GetGrid() const { return m_grid; }

  // Opens the colour dialog on the entry and keeps what it chose; nothing while another edit runs.
  void EditEntry(int index);
  // The program's own open and save dialogs; without them the dialog asks through a plain one.
  void SetFileChooser(KVPaletteFileChooser chooser) { m_chooseFile = std::move(chooser); }
  // Ask for a file, then read or write it; a failure is told and changes nothing.
  void LoadPalette();
  void SavePalette();
  void LoadPaletteFrom(const std::u16string& path);
  void SavePaletteTo(const std::u16string& path);

  // KVColorPickerOwner: the grid draws the working table.
  CKVDocument* GetPickerDocument() const override { return m_document; }
  const KVColorTable* GetPickerColorTable() const override { return &m_table; }
  const KV_COLOR_WA& GetCurrentColor() const override { return m_unused; }
  const KV_COLOR_WA& GetOldColor() const override { return m_unused; }
  void PickColor(const KV_COLOR_WA& colour) override { (void)colour; }

 private:
  // What the colour dialog's choice becomes in the table: a palette index names the document's
  // own entry, which must be a direct colour, so that the table never points into itself.
  KV_COLOR EntryWordOf(const KV_COLOR& chosen) const;
  void Tell(const std::u16string& text, int icon);

  CKVDocument* m_document = nullptr;  // not owned
  KVColorTable m_table;
  bool m_idle = true;
  KV_COLOR_WA m_unused;
  QPointer<CKVPaletteStatic> m_grid;  // a child of the dialog
  KVPaletteFileChooser m_chooseFile;
};
