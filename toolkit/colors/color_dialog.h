// The toolkit's other-colours dialog: a sheet with the "Standard" and "Custom" pages beside a
// preview of the new colour above the current one. OK answers the new colour; Cancel leaves the
// caller's colour alone. Below 8 bits per pixel the system's colour dialog runs in its place.
#pragma once

#include <cstdint>
#include <memory>

#include <QDialog>

#include "model/base/color/color.h"
#include "model/base/draw/device_types.h"
#include "toolkit/command_window.h"

class CColorPage1;
class CColorPage2;
class CKVSColorPickerCtrl;
class CPropertySheetCtrl;
class QLabel;

class CKVSColorDialog : public QDialog, public CKVSCommandTarget {
 public:
  static constexpr uint32_t kPreviewId = 16662;

  // A palette handed in is used but not owned.
  explicit CKVSColorDialog(COLORREF initial, QWidget* parent = nullptr, const KVColorTable* palette = nullptr);
  ~CKVSColorDialog() override;

  // Runs the dialog through the toolkit's modal runner: kKVSIdOk when the new colour is chosen.
  int DoModal();
  // Builds the pages (or, on a low-colour display, runs the system dialog and ends); once.
  void OnInitDialog();
  void EndDialog(int result);

  COLORREF GetColor() const { return m_newColor; }
  COLORREF GetCurrentColor() const { return m_currentColor; }
  // Stores and shows the new colour; on an 8-bit display as its nearest palette entry.
  void SetNewColor(COLORREF color);
  void SyncStandardPage(int red, int green, int blue);
  void SyncCustomPage(int red, int green, int blue);
  // The colour a palette-index colour names; other colours as they are.
  COLORREF ScreenColorOf(COLORREF color) const;
  const KVColorTable* Palette() const { return m_palette; }
  bool OwnsPalette() const { return m_ownedPalette != nullptr; }
  // The system colours changed: shared colours re-read, an owned palette rebuilt.
  void OnSysColorChange();

  bool OnCommand(uint32_t id, uint32_t code) override;

  CPropertySheetCtrl* Sheet() const { return m_sheet; }
  CColorPage1* StandardPage() const { return m_standardPage; }
  CColorPage2* CustomPage() const { return m_customPage; }
  CKVSColorPickerCtrl* Preview() const { return m_preview; }
  QWidget* OkButton() const { return m_ok; }
  QWidget* CancelButton() const { return m_cancel; }

 protected:
  bool event(QEvent* event) override;

 private:
  // Runs the system colour dialog on the current colour; its colour becomes the new one.
  int RunSystemDialog();

  QWidget* m_placeholder;
  CKVSColorPickerCtrl* m_preview;
  QWidget* m_ok;
  QWidget* m_cancel;
  CPropertySheetCtrl* m_sheet = nullptr;
  CColorPage1* m_standardPage = nullptr;  // owned through the sheet
  CColorPage2* m_customPage = nullptr;    // owned through the sheet
  const COLORREF m_currentColor;
  COLORREF m_newColor;
  const KVColorTable* m_palette;
  std::unique_ptr<KVColorTable> m_ownedPalette;
  bool m_initialised = false;
  int m_endedAtStart = 0;  // the result when the start already ended the dialog
};

// Makes this dialog the one "other colours" opens, the system's own for those who ask for it.
// The application calls it once at start-up.
void RegisterColorsDialog();
