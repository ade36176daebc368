// The "Edit Button Image" dialog: one button image magnified for pixel editing, a palette, the
// tools and clipboard commands on a small locked tool bar, and the image at full size. It edits
// the caller's copy in place; the caller keeps that copy only when the dialog ends with OK.
#pragma once

#include <cstdint>

#include <QDialog>
#include <QRect>

#include "toolkit/command_window.h"

class CKVSImageEditGrid;
class CKVSImagePalette;
class CKVSToolBar;
class QImage;

// The editor's commands (its tool-bar buttons).
inline constexpr uint32_t kImageEditFill = 16901;
inline constexpr uint32_t kImageEditPencil = 16902;
inline constexpr uint32_t kImageEditPickColor = 16903;
inline constexpr uint32_t kImageEditLine = 16904;
inline constexpr uint32_t kImageEditRectangle = 16905;
inline constexpr uint32_t kImageEditEllipse = 16906;
inline constexpr uint32_t kImageEditCopy = 16907;
inline constexpr uint32_t kImageEditPaste = 16908;
inline constexpr uint32_t kImageEditClear = 16909;
// The bitmap of the editor's tool bar.
inline constexpr uint32_t kImageEditToolsBitmap = 16138;

class CKVSImageEditDialog : public QDialog, public CKVSCommandTarget, public CKVSFrameWnd {
 public:
  CKVSImageEditDialog(QImage& bitmap, QWidget* parent = nullptr);
  ~CKVSImageEditDialog() override;

  bool OnCommand(uint32_t id, uint32_t code) override;
  bool OnUpdateCommand(CKVSCmdUI& ui) override;
  std::u16string LoadCommandString(uint32_t id) override;

  CKVSImageEditGrid* Grid() const { return m_grid; }
  CKVSImagePalette* Palette() const { return m_palette; }
  CKVSToolBar* Tools() const { return m_tools; }
  // Where the image shows at full size, in dialog coordinates.
  QRect PreviewRect() const { return m_previewRect; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnCopy();
  void OnPaste();
  void OnClear();
  void PlacePreview();

  QImage& m_bitmap;  // the caller's copy
  CKVSImageEditGrid* m_grid;  // owned through the QObject tree
  CKVSImagePalette* m_palette;
  CKVSToolBar* m_tools;
  QWidget* m_previewPlace;
  QRect m_previewRect;
};

// The editor's tool images, drawn by the program (9 images of 16 x 15).
void RegisterImageEditToolsBitmap();
