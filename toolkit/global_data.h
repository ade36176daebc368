// The colours, fonts and text heights every bar, button and menu of the toolkit draws with,
// read from the application's style and palette and read again when either changes.
#pragma once

#include <cstdint>

#include <QFont>

#include "model/base/draw/device_types.h"
#include "model/base/draw/font_spec.h"

class QPalette;

class CKVSGlobalData {
 public:
  CKVSGlobalData();

  // Re-reads the colours from the application palette and the screen depth, and rebuilds the
  // light brush colour.
  void UpdateSysColors();
  // Rebuilds the fonts from the application's menu font and measures the text heights.
  void UpdateFonts();
  // Fills the colours from a palette at a colour depth (what UpdateSysColors does with the
  // application's own).
  void ReadColors(const QPalette& palette, int colorDepth);

  COLORREF buttonFace = 0xC0C0C0;
  COLORREF buttonShadow = 0x808080;
  COLORREF buttonHighlight = 0xFFFFFF;
  COLORREF buttonText = 0;
  COLORREF windowFrame = 0;
  COLORREF darkShadow = 0x404040;
  COLORREF light = 0xDFDFDF;
  COLORREF grayText = 0x808080;
  COLORREF highlight = 0x800000;
  COLORREF highlightText = 0xFFFFFF;
  COLORREF activeCaption = 0x800000;
  COLORREF inactiveCaption = 0x808080;
  // The light brush: half-way between face and highlight, or a checkerboard of the two on a
  // palette display.
  COLORREF lightBrush = 0xDFDFDF;
  bool lightBrushIsPattern = false;

  // The regular menu font and its variants; the port fonts carry the same face and size.
  QFont regularFont;
  QFont boldFont;
  QFont underlineFont;
  QFont verticalFont;
  FontSpec regularSpec;
  FontSpec boldSpec;
  FontSpec underlineSpec;
  FontSpec verticalSpec;

  int32_t colorDepth = 32;
  int32_t textHeight = 0;
  int32_t verticalTextHeight = 0;
};

// Half-way between face and highlight per channel, truncating towards zero.
COLORREF HalfwayColor(COLORREF face, COLORREF highlight);
// A COLORREF (0x00BBGGRR) from a Qt colour, and back.
COLORREF ColorRefOf(const class QColor& color);
class QColor QColorOf(COLORREF color);
