/*
 * State, sizing and input of the button are handled here, while painting goes through DrawItem.
 * Setters store a value and schedule a repaint; the image setters first drop every earlier image,
 * so a bitmap, an icon and a glyph do not coexist. Mouse handlers keep their own pushed, held and
 * hot flags beside the down state of QAbstractButton, and both feed the pushed look. A click comes
 * from the base class's signal and is passed to the parent as a command.
 */
#include "toolkit/controls/kvs_button.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "model/base/draw/meta_dc.h"
#include "render/ports/port_dc.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/command_window.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

namespace {

// An icon is drawn at most this large; a bigger request is cut to it.
constexpr int kMaxIconSide = 256;

}  // namespace

CKVSButton::CKVSButton(QWidget* parent) : QAbstractButton(parent) {
  // Moves while no button is held make the button hot.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Listening to the signal rather than to mouse events covers keyboard clicks as well.
  connect(this, &QAbstractButton::clicked, this, [this] { ReportClick(); });
}

CKVSButton::~CKVSButton() = default;

// Only the direct parent is asked; with no parent, or one that is not a command target, the click
// goes no further than the signal.
void CKVSButton::ReportClick() {
  if (auto* target = dynamic_cast<CKVSCommandTarget*>(parentWidget())) target->OnCommand(m_controlId, 0);
}

void CKVSButton::CleanUp() {
  m_icon = QIcon();
  m_hotIcon = QIcon();
  m_bitmap = QImage();
  m_hotBitmap = QImage();
  m_disabledBitmap = QImage();
  m_menuGlyph = -1;
  m_imageSize = {0, 0};
}

// A 16 x 16 image with text measuring 40 x 13 gives 16 + 40 + 10 + 10 = 76 by 16 + 10 = 26;
// without the text the width is 16 + 10 = 26.
SIZE CKVSButton::SizeToContent(SIZE* size) {
  CKVMetaDC& port = ToolkitMeasurePort();
  FontSpec font = ButtonFont();
  FontSpec* previous = port.SelectFont(&font);
  const std::u16string text = TextWithoutMnemonic(WindowText());
  const SIZE extent = port.GetTextExtent(text);
  // The port was given the address of a local font, so the previous one goes back before this
  // method returns.
  port.SelectFont(previous);
  SIZE result{m_imageSize.cx + extent.cx + 10, std::max(m_imageSize.cy, extent.cy) + 10};
  if (!text.empty()) result.cx += 10;
  if (size != nullptr) {
    *size = result;
  } else {
    resize(result.cx, result.cy);
  }
  return result;
}

// The selected bit follows the base class's down state, not m_pushed; OnDrawBorder combines the
// two.
unsigned CKVSButton::ItemState() const {
  unsigned state = 0;
  if (!isEnabled()) state |= kOdsDisabled;
  if (hasFocus()) state |= kOdsFocus;
  if (isDown()) state |= kOdsSelected;
  return state;
}

void CKVSButton::SetImage(const QImage& bitmap, const QImage& hotBitmap) {
  CleanUp();
  if (!bitmap.isNull()) {
    m_bitmap = bitmap.convertToFormat(QImage::Format_RGB32);
    if (!hotBitmap.isNull()) m_hotBitmap = hotBitmap.convertToFormat(QImage::Format_RGB32);
    // Layout follows the normal bitmap alone; a hot bitmap is drawn at its own size from the same
    // corner.
    m_imageSize = {m_bitmap.width(), m_bitmap.height()};
    CreateDisabledBitmap();
  }
  update();
}

void CKVSButton::SetImageFromResource(uint32_t bitmapId, uint32_t hotBitmapId) {
  CleanUp();
  if (bitmapId == 0) {
    update();
    return;
  }
  // Loading through an image strip maps the standard greys to the current colours.
  const auto load = [](uint32_t id) {
    CKVSButtonImages strip;
    // A failed load yields a null image, just as id 0 does, so a missing hot bitmap simply leaves
    // the normal one in use.
    return id != 0 && strip.Load(id, false) ? strip.Strip() : QImage();
  };
  SetImage(load(bitmapId), load(hotBitmapId));
}

void CKVSButton::SetIcon(const QIcon& icon, SIZE size, const QIcon& hotIcon) {
  CleanUp();
  if (!icon.isNull() && size.cx > 0 && size.cy > 0) {
    m_icon = icon;
    m_hotIcon = hotIcon;
    // Each side is cut separately, so a request for 300 x 40 becomes 256 x 40.
    m_imageSize = {std::min(size.cx, kMaxIconSide), std::min(size.cy, kMaxIconSide)};
  }
  update();
}

void CKVSButton::SetMenuGlyph(int glyph) {
  CleanUp();
  if (glyph >= 0) {
    m_menuGlyph = glyph;
    m_imageSize = {kGlyphSize, kGlyphSize};
  }
  update();
}

bool CKVSButton::CreateDisabledBitmap() {
  m_disabledBitmap = QImage();
  if (m_bitmap.isNull()) return false;
  QImage copy = m_bitmap.convertToFormat(QImage::Format_RGB32);
  const COLORREF background = BackgroundColor();
  if (background != 0xFFFFFF) {
    // Alpha is forced to opaque on both sides of the comparison, because the fourth byte of an
    // RGB32 pixel carries no meaning.
    const QRgb from = QColorOf(background).rgb() | 0xFF000000u;
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < copy.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
      for (int x = 0; x < copy.width(); ++x) {
        if ((line[x] | 0xFF000000u) == from) line[x] = white;
      }
    }
  }
  m_disabledBitmap = copy;
  return true;
}

void CKVSButton::SetTooltip(const std::u16string& text) {
  setToolTip(QString::fromStdU16String(text));
}

// The tip is not decided here: the next paint compares the text with the room left beside the
// image, then clears the pending flag.
void CKVSButton::SetTextTooltip(bool wanted) {
  m_textTooltipWanted = wanted;
  m_tooltipCheckPending = wanted;
  if (!wanted) SetTooltip(u"");
  update();
}

void CKVSButton::SetBorderStyle(int style) {
  // Out-of-range values settle on the nearest style: -1 becomes kBorder3d and 7 becomes
  // kBorderNone.
  m_borderStyle = std::clamp(style, static_cast<int>(kBorder3d), static_cast<int>(kBorderNone));
  update();
}

void CKVSButton::SetAlignment(int alignment) {
  m_alignment = std::clamp(alignment, static_cast<int>(kAlignLeft), static_cast<int>(kAlignCenter));
  update();
}

void CKVSButton::SetImageOnRight(bool right) {
  m_imageOnRight = right;
  update();
}

void CKVSButton::SetTransparent(bool transparent) {
  m_transparent = transparent;
  update();
}

void CKVSButton::SetDrawFocusRect(bool draw) {
  m_drawFocusRect = draw;
  update();
}

void CKVSButton::SetColors(COLORREF text, COLORREF hotText, COLORREF background) {
  m_textColor = text;
  m_hotTextColor = hotText;
  m_backgroundColor = background;
  // The disabled image whitens the background colour, which may have changed.
  if (!m_bitmap.isNull()) CreateDisabledBitmap();
  update();
}

void CKVSButton::SetPushedOffset(int dx, int dy) {
  m_pushedOffset = {dx, dy};
  update();
}

void CKVSButton::SetButtonFont(const FontSpec& font, bool redraw) {
  m_font = font;
  // Without a redraw the font is still stored and shows at the next paint.
  if (redraw) update();
}

void CKVSButton::ClearButtonFont() {
  m_font.reset();
  update();
}

// The reference may point into m_font, so it must not be kept across SetButtonFont or
// ClearButtonFont.
const FontSpec& CKVSButton::ButtonFont() const {
  return m_font ? *m_font : ToolkitGlobalData().regularSpec;
}

void CKVSButton::SetButtonCursor(const QCursor& cursor) { setCursor(cursor); }

// The default is looked up at each call, so a changed system colour is picked up without storing
// it again.
COLORREF CKVSButton::BackgroundColor() const {
  return m_backgroundColor == kKVSDefaultColor ? ToolkitGlobalData().buttonFace : m_backgroundColor;
}

// m_captured and m_inside are left to the callers, which clear them at different moments.
void CKVSButton::ReleasePush() {
  m_pushed = false;
  m_buttonDown = false;
  m_hot = false;
  repaint();
}

void CKVSButton::CancelMode() {
  // Does nothing unless a left press set m_captured and nothing has cleared it since.
  if (!m_captured) return;
  m_captured = false;
  m_inside = false;
  // Clears the base class's down state too; otherwise ItemState would still report the button as
  // selected in the repaint that follows.
  setDown(false);
  ReleasePush();
}

void CKVSButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  CKVScreenDC port(nullptr, &painter);
  DrawItem(port, RECT{0, 0, width(), height()}, ItemState());
}

void CKVSButton::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  // The room for the text may have changed, so the next paint measures again if a text tip is
  // wanted.
  m_tooltipCheckPending = m_textTooltipWanted;
}

void CKVSButton::mouseMoveEvent(QMouseEvent* event) {
  const bool leftHeld = (event->buttons() & Qt::LeftButton) != 0;
  m_inside = rect().contains(event->position().toPoint());
  if (m_inside) {
    if (!m_hot) {
      m_hot = true;
      update();
    }
    // m_buttonDown limits this to a press that began on the button: dragging back in pushes it
    // again, while a drag started elsewhere does not.
    if (leftHeld && m_buttonDown && !m_pushed) {
      m_pushed = true;
      update();
    }
  } else if (leftHeld) {
    // Dragging out lifts the pushed look but keeps m_buttonDown and m_hot, so coming back can
    // restore it.
    if (m_pushed) {
      m_pushed = false;
      update();
    }
  } else if (m_hot) {
    m_hot = false;
    update();
  }
  QAbstractButton::mouseMoveEvent(event);
}

void CKVSButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // m_hot is set as well because the border treats m_pushed as pushed only together with m_hot.
    m_pushed = m_buttonDown = m_hot = true;
    m_captured = true;
    repaint();
  }
  QAbstractButton::mousePressEvent(event);
}

void CKVSButton::mouseDoubleClickEvent(QMouseEvent* event) {
  // A second click in quick succession is a click of its own.
  if (event->button() == Qt::LeftButton) {
    m_pushed = m_buttonDown = m_hot = true;
    repaint();
  }
  // Handing the event to the base press handler arms the button again, so the second release also
  // emits a click.
  QAbstractButton::mousePressEvent(event);
}

void CKVSButton::mouseReleaseEvent(QMouseEvent* event) {
  // The flags are cleared before the base handler emits the click, so the command finds the button
  // neither hot nor pushed; m_captured stays set until the click has been handled.
  if (event->button() == Qt::LeftButton) ReleasePush();
  QAbstractButton::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) m_captured = false;
}

void CKVSButton::leaveEvent(QEvent* event) {
  // Leaving with no button held ends the hot look (a held button keeps the mouse).
  m_inside = false;
  if (m_hot && !m_buttonDown) {
    m_hot = false;
    update();
  }
  QAbstractButton::leaveEvent(event);
}

void CKVSButton::focusOutEvent(QFocusEvent* event) {
  // The base handler goes first so that the immediate repaint in ReleasePush shows its down state
  // already updated.
  QAbstractButton::focusOutEvent(event);
  m_captured = false;
  m_inside = false;
  ReleasePush();
}

void CKVSButton::changeEvent(QEvent* event) {
  // A disabled widget receives no mouse events, so no later release or leave would clear these
  // flags.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) {
    m_pushed = m_buttonDown = m_hot = false;
    m_captured = false;
  }
  QAbstractButton::changeEvent(event);
}
