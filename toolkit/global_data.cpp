/*
 * Gathers the colours, fonts and text heights the toolkit draws with from the Qt palette and
 * application font. The constructor reads the colours first and the fonts second, because each
 * font spec takes its colour from buttonText. Both updates do nothing without a Qt application, so
 * the defaults in the class stay in force. A changed buttonText therefore reaches the specs only
 * when UpdateFonts runs after the colours.
 */
#include "toolkit/global_data.h"

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

// Red goes in the lowest byte: red 0x12, green 0x34 and blue 0x56 give 0x00563412. Alpha is
// dropped.
COLORREF ColorRefOf(const QColor& color) {
  return static_cast<COLORREF>(color.red()) | (static_cast<COLORREF>(color.green()) << 8) |
         (static_cast<COLORREF>(color.blue()) << 16);
}

QColor QColorOf(COLORREF color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

COLORREF HalfwayColor(COLORREF face, COLORREF highlight) {
  COLORREF result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int f = static_cast<int>((face >> shift) & 0xFF);
    const int h = static_cast<int>((highlight >> shift) & 0xFF);
    // Signed arithmetic lets the highlight be darker than the face. 192 and 255 give 192 + 63 / 2
    // = 223; 200 and 101 give 200 - 49 = 151. The result stays between the two inputs, so no
    // channel spills into the next.
    result |= static_cast<COLORREF>(f + (h - f) / 2) << shift;
  }
  return result;
}

CKVSGlobalData::CKVSGlobalData() {
  UpdateSysColors();
  UpdateFonts();
}

void CKVSGlobalData::ReadColors(const QPalette& palette, int depth) {
  buttonFace = ColorRefOf(palette.color(QPalette::Active, QPalette::Button));
  buttonShadow = ColorRefOf(palette.color(QPalette::Active, QPalette::Dark));
  buttonHighlight = ColorRefOf(palette.color(QPalette::Active, QPalette::Light));
  buttonText = ColorRefOf(palette.color(QPalette::Active, QPalette::ButtonText));
  windowFrame = ColorRefOf(palette.color(QPalette::Active, QPalette::WindowText));
  darkShadow = ColorRefOf(palette.color(QPalette::Active, QPalette::Shadow));
  light = ColorRefOf(palette.color(QPalette::Active, QPalette::Midlight));
  grayText = ColorRefOf(palette.color(QPalette::Disabled, QPalette::ButtonText));
  highlight = ColorRefOf(palette.color(QPalette::Active, QPalette::Highlight));
  highlightText = ColorRefOf(palette.color(QPalette::Active, QPalette::HighlightedText));
  // Copied from the highlight just read, so it has to follow that line.
  activeCaption = highlight;
  inactiveCaption = ColorRefOf(palette.color(QPalette::Inactive, QPalette::Highlight));
  colorDepth = depth;
  lightBrushIsPattern = depth <= 8;
  // Computed even when the pattern flag is set, and only after face and highlight are both fresh.
  lightBrush = HalfwayColor(buttonFace, buttonHighlight);
}

void CKVSGlobalData::UpdateSysColors() {
  // Without an application (a measuring tool), the classic grey defaults stay.
  if (QGuiApplication::instance() == nullptr) return;
  const QScreen* screen = QGuiApplication::primaryScreen();
  ReadColors(QGuiApplication::palette(), screen != nullptr ? screen->depth() : 32);
}

namespace {

FontSpec PortFontOf(const QFont& font, COLORREF color) {
  FontSpec portFont;
  portFont.SetFaceName(font.family().toStdU16String().c_str());
  // pixelSize() is -1 for a font set in points; the line height stands in then.
  portFont.size = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
  portFont.color = color;
  if (font.bold()) portFont.style |= FontSpec::kBold;
  if (font.italic()) portFont.style |= FontSpec::kItalic;
  if (font.underline()) portFont.style |= FontSpec::kUnderline;
  return portFont;
}

}  // namespace

void CKVSGlobalData::UpdateFonts() {
  if (QGuiApplication::instance() == nullptr) return;
  // The menu font of the application's style; the face stays whatever the character set, since
  // the style's font already covers the user's language.
  regularFont = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr
                    ? QApplication::font("QMenu")
                    : QGuiApplication::font();
  const QFontMetrics metrics(regularFont);
  // Gives a font set in points a pixel size before the variants are copied from it, so they all
  // share one size.
  if (regularFont.pixelSize() <= 0) regularFont.setPixelSize(metrics.ascent() + metrics.descent());
  underlineFont = regularFont;
  underlineFont.setUnderline(true);
  boldFont = regularFont;
  // The menu font may itself be underlined; the bold variant drops that.
  boldFont.setUnderline(false);
  boldFont.setWeight(QFont::Bold);
  verticalFont = regularFont;
  regularSpec = PortFontOf(regularFont, buttonText);
  boldSpec = PortFontOf(boldFont, buttonText);
  underlineSpec = PortFontOf(underlineFont, buttonText);
  verticalSpec = PortFontOf(verticalFont, buttonText);
  // Text running top to bottom: turned a quarter clockwise on the device.
  verticalSpec.angle = 3.14159265358979323846 / 2;
  textHeight = QFontMetrics(regularFont).height() + 2;
  verticalTextHeight = QFontMetrics(verticalFont).height() + 2;
}
