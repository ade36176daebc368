// The miniature of the print layout that the Page and Printing pages of the document properties
// sheet show: the grid of printer sheets one drawing page needs, where the pages fall on them, a
// legend, and a "No Printer" sign when there is no printer to lay out on. It is worked out in
// model units (tenths of a millimetre at the screen's resolution) so that it looks alike on every
// screen, and drawn through the program's drawing port.
#pragma once

#include <cstdint>

#include "documents/printing/print_layout.h"
#include "sheets/preview/preview_control.h"

class CKVMetaDC;

// What the miniature needs of a layout, in layout units.
struct KVMiniatureInput {
  int32_t paperWidth = 0;  // the printable sheet; 0 when there is no printer
  int32_t paperHeight = 0;
  int32_t across = 1;  // sheets one page spreads over
  int32_t down = 1;
  int32_t pageHeight = 0;
  KVTileRect pages{};  // from the first page's top-left to the last page's bottom-right
};

KVMiniatureInput ReadMiniatureInput(const CKVPrintLayout& layout);

// The colour of printer paper in the picture.
inline constexpr COLORREF kMiniaturePaperColor = 0x827E0B;  // red 0x0B, green 0x7E, blue 0x82
inline constexpr COLORREF kMiniatureSignRed = 0x0000FF;
inline constexpr COLORREF kMiniatureSignYellow = 0x00FFFF;

// Draws the miniature over a client area of the size in device pixels.
void DrawLayoutMiniature(CKVMetaDC& port, int32_t width, int32_t height, const KVMiniatureInput& input);

// The window the pages show the miniature in: the preview control in the place of the page's
// frame item, drawing the layout it is given (not owned).
class CLayoutMiniature : public CKVPreviewControl {
 public:
  explicit CLayoutMiniature(QWidget* parent = nullptr);

  void SetLayout(CKVPrintLayout* layout) { m_layout = layout; }
  CKVPrintLayout* GetLayout() const { return m_layout; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CKVPrintLayout* m_layout = nullptr;
};
