// The toolkit's own push button for its dialogs: an image (bitmap, icon or a menu glyph) beside
// its text, four border styles, hot tracking with a hot image and text colour, a disabled image
// made from the normal one, a tip that shows the whole text when it does not fit, and its own
// font, colours and cursor. Everything it shows is drawn through the drawing port.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QAbstractButton>
#include <QIcon>
#include <QImage>

#include "model/base/draw/device_types.h"
#include "model/base/draw/font_spec.h"

class CKVMetaDC;

// Item state bits the drawing steps receive.
inline constexpr unsigned kOdsSelected = 0x0001;
inline constexpr unsigned kOdsDisabled = 0x0004;
inline constexpr unsigned kOdsFocus = 0x0010;

// Text formats the text step draws with, beside the port's own centring flags.
inline constexpr unsigned kDtRight = 0x0002;
inline constexpr unsigned kDtEndEllipsis = 0x8000;

// A colour member left at this value follows the system colours.
inline constexpr COLORREF kKVSDefaultColor = 0xFFFFFFFFu;

class CKVSButton : public QAbstractButton {
 public:
  enum BorderStyle { kBorder3d = 0, kBorderFlat = 1, kBorderSemiFlat = 2, kBorderNone = 3 };
  enum Alignment { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2 };

  explicit CKVSButton(QWidget* parent = nullptr);
  ~CKVSButton() override;

  std::u16string WindowText() const { return text().toStdU16String(); }
  void SetDlgCtrlID(uint32_t id) { m_controlId = id; }
  uint32_t GetDlgCtrlID() const { return m_controlId; }

  // Forgets every image: the menu glyph goes back to none and the image size to 0 x 0.
  virtual void CleanUp();
  // Image and text side by side with 10 pixels of room round them; without `size` the button
  // takes that size (it keeps its place).
  virtual SIZE SizeToContent(SIZE* size = nullptr);
  // The whole paint: background, border, content and the focus rectangle.
  void DrawItem(CKVMetaDC& port, RECT rect, unsigned itemState);
  // The item state of the button as it stands (disabled, focused, held down).
  unsigned ItemState() const;

  // A bitmap (and the one shown while hot); a null bitmap leaves the button without an image.
  void SetImage(const QImage& bitmap, const QImage& hotBitmap = QImage());
  // The toolkit bitmaps of the ids (hot 0 for none), their greys mapped to the current 3-D
  // colours; id 0 leaves the button without an image.
  void SetImageFromResource(uint32_t bitmapId, uint32_t hotBitmapId = 0);
  // An icon drawn at `size` (and the one shown while hot).
  void SetIcon(const QIcon& icon, SIZE size, const QIcon& hotIcon = QIcon());
  // One of the toolkit's 9 x 9 menu glyphs in place of an image; -1 for none.
  void SetMenuGlyph(int glyph);
  // A tip with the text; an empty text takes the tip away.
  void SetTooltip(const std::u16string& text);
  std::u16string Tooltip() const { return toolTip().toStdU16String(); }
  // Whether a tip shows the whole text when the text does not fit (checked after each resize).
  void SetTextTooltip(bool wanted);

  void SetBorderStyle(int style);
  int GetBorderStyle() const { return m_borderStyle; }
  void SetAlignment(int alignment);
  void SetImageOnRight(bool right);
  void SetTransparent(bool transparent);
  void SetDrawFocusRect(bool draw);
  // Text colours (normal and while hot) and the background; kKVSDefaultColor for the system's.
  void SetColors(COLORREF text, COLORREF hotText, COLORREF background);
  void SetPushedOffset(int dx, int dy);
  // The button's own font; without one it draws with the toolkit's regular font.
  void SetButtonFont(const FontSpec& font, bool redraw = true);
  void ClearButtonFont();
  const FontSpec& ButtonFont() const;
  // The cursor over the button; none for the parent's.
  void SetButtonCursor(const QCursor& cursor);
  // What a cancelled mode does (another window took the mouse): the button lets go and looks
  // plain again.
  void CancelMode();

  bool IsHot() const { return m_hot; }
  bool IsPushed() const { return m_pushed; }
  SIZE ImageSize() const { return m_imageSize; }
  int MenuGlyph() const { return m_menuGlyph; }
  const QImage& DisabledBitmap() const { return m_disabledBitmap; }

 protected:
  virtual void FillBarBackground(CKVMetaDC& port, const RECT& rect);
  virtual void OnDrawBorder(CKVMetaDC& port, RECT* rect, unsigned itemState);
  virtual void OnDrawFocusRect(CKVMetaDC& port, const RECT& rect);
  virtual void OnDraw(CKVMetaDC& port, const RECT& rect, unsigned itemState);
  virtual void OnDrawText(CKVMetaDC& port, const RECT& rect, const std::u16string& text,
                          unsigned format, unsigned itemState);
  // The normal bitmap with the background colour turned white (unless it is white): the
  // disabled effect then embosses only the image's ink. False without a normal bitmap.
  virtual bool CreateDisabledBitmap();
  // Selects the button's font; answers the font it replaced.
  virtual FontSpec* SelectFont(CKVMetaDC& port);

  COLORREF BackgroundColor() const;
  // Clears pushed, held and hot and repaints at once.
  void ReleasePush();

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

  int m_borderStyle = kBorder3d;
  int m_alignment = kAlignCenter;
  bool m_imageOnRight = false;
  bool m_transparent = false;
  bool m_drawFocusRect = true;
  bool m_pushed = false;
  bool m_buttonDown = false;
  bool m_hot = false;
  bool m_captured = false;
  bool m_inside = false;
  SIZE m_imageSize{0, 0};
  QIcon m_icon;
  QIcon m_hotIcon;
  QImage m_bitmap;
  QImage m_hotBitmap;
  QImage m_disabledBitmap;
  bool m_textTooltipWanted = false;
  bool m_tooltipCheckPending = false;
  int m_menuGlyph = -1;
  SIZE m_pushedOffset{2, 2};
  COLORREF m_textColor = kKVSDefaultColor;
  COLORREF m_hotTextColor = kKVSDefaultColor;
  COLORREF m_backgroundColor = kKVSDefaultColor;
  std::optional<FontSpec> m_font;
  // The font selected into the port while drawing, and the colour the text step draws in.
  FontSpec m_drawFont;
  COLORREF m_textColorNow = 0;

 private:
  void DrawImage(CKVMetaDC& port, const RECT& box, unsigned itemState) const;
  // A click tells the parent, as a dialog's buttons do.
  void ReportClick();

  uint32_t m_controlId = 0;
};
