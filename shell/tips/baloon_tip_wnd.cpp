/*
 * Waits for the pointer to rest, then places and paints a small text window. Show measures the
 * text, fixes the size and anchor and starts the clock; OnTimer compares the pointer with that
 * anchor at each beat and shows the window. Painting breaks the stored text into lines again with
 * the same measure that Show used for the height. Hide stops the beat and forgets the text.
 */
#include "shell/tips/baloon_tip_wnd.h"

#include <algorithm>

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include "render/ports/port_dc.h"
#include "toolkit/global_data.h"

namespace {

constexpr char16_t kTipFontFace[] = u"MS Sans Serif";
constexpr int kTipFontTenthsOfPoint = 80;
constexpr int kTipTimerId = 1;
constexpr int kTransparent = 1;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

// The width is divided rounding up: 800 wide and 13 high gives (800 + 349) / 350 = 3 lines, a
// width of 354 and a height of 3 * 13 + 4 = 43. With four broken lines the height becomes 56,
// while the lines field stays 3. Negative measures count as zero.
KVTipLayout LayoutTipText(SIZE oneLine, int brokenLines) {
  KVTipLayout layout;
  const int width = std::max(0, static_cast<int>(oneLine.cx));
  const int height = std::max(0, static_cast<int>(oneLine.cy));
  layout.lines = width <= kTipLineWidth ? 1 : (width + kTipLineWidth - 1) / kTipLineWidth;
  layout.width = layout.lines == 1 ? width + 2 * kTipMargin : kTipLineWidth + 2 * kTipMargin;
  layout.height = std::max(layout.lines, brokenLines) * height + 2 * kTipMargin;
  return layout;
}

std::vector<std::u16string> BreakTipText(const std::u16string& text, int width,
                                         const std::function<int(const std::u16string&)>& measure) {
  std::vector<std::u16string> lines;
  size_t paragraphStart = 0;
  // The test includes the end of the text, so an empty text gives one empty line and "a\n" gives
  // "a" and an empty line.
  while (paragraphStart <= text.size()) {
    size_t paragraphEnd = text.find(u'\n', paragraphStart);
    if (paragraphEnd == std::u16string::npos) paragraphEnd = text.size();
    std::u16string line;
    size_t at = paragraphStart;
    while (at < paragraphEnd) {
      while (at < paragraphEnd && IsBlank(text[at])) ++at;
      size_t wordEnd = at;
      while (wordEnd < paragraphEnd && !IsBlank(text[wordEnd])) ++wordEnd;
      if (wordEnd == at) break;
      std::u16string word = text.substr(at, wordEnd - at);
      if (!word.empty() && word.back() == u'\r') word.pop_back();
      std::u16string longer = line.empty() ? word : line + u' ' + word;
      // Words are added while they fit. At one unit a character and a width of 10, "hello big
      // world" gives "hello big" and "world". An empty line takes its first word without this
      // test, however wide it is.
      if (!line.empty() && measure(longer) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = std::move(longer);
      }
      at = wordEnd;
    }
    lines.push_back(line);
    paragraphStart = paragraphEnd + 1;
  }
  return lines;
}

CBaloonTipWnd::CBaloonTipWnd(std::unique_ptr<KVTipClock> clock)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint),
      m_clock(clock != nullptr ? std::move(clock) : MakeEventLoopTipClock()),
      m_pointer([] { return QCursor::pos(); }) {
  setObjectName(QStringLiteral("KalvenTipWnd"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  m_background = ColorRefOf(QGuiApplication::palette().color(QPalette::ToolTipBase));
  resize(10, 10);
}

// The beat's callback holds this window's address, so it must not run on.
CBaloonTipWnd::~CBaloonTipWnd() { m_clock->Stop(); }

bool CBaloonTipWnd::Create(QWidget* owner) {
  m_owner = owner;
  // A pop-up of the owner: it stays above the owner's window, goes with it and never takes the
  // focus. An owner that keeps the tip as a member destroys it before Qt's own clean-up of its
  // children.
  setParent(owner, Qt::ToolTip | Qt::FramelessWindowHint);
  setGeometry(0, 0, 10, 10);
  return true;
}

void CBaloonTipWnd::Show(const std::u16string& text, int x, int y) {
  // A text from a document may be of any length: the tip shows its start, so measuring and
  // breaking it stay quick and the window stays of a size a screen holds.
  std::u16string shown = text.size() > kTipMaxCharacters ? text.substr(0, kTipMaxCharacters) + u"..." : text;
  // The shortened text is compared, since that is what m_text holds.
  if (shown == m_text && x == m_anchor.x && y == m_anchor.y) return;
  // Must come before m_text is set, because Hide clears it.
  Hide();
  m_text = std::move(shown);
  const SIZE oneLine = MeasureText(m_text);
  // Breaking measures the text word by word, so a text that fits on one line skips it.
  const bool breaks = oneLine.cx > kTipLineWidth || m_text.find(u'\n') != std::u16string::npos;
  const int brokenLines = breaks ? std::min(static_cast<int>(TextLines(m_text).size()), kTipMaxLines) : 1;
  const KVTipLayout layout = LayoutTipText(oneLine, brokenLines);
  m_tipWidth = layout.width;
  m_tipHeight = layout.height;
  m_textRect = RECT{kTipMargin, kTipMargin, m_tipWidth, m_tipHeight};
  m_anchor = POINT{x, y};
  m_timer = kTipTimerId;
  m_clock->Start(kTipWaitMilliseconds, [this] { OnTimer(); });
}

void CBaloonTipWnd::SetClock(std::unique_ptr<KVTipClock> clock) {
  // Stops the beat on the old clock before that clock is destroyed.
  Hide();
  m_clock = clock != nullptr ? std::move(clock) : MakeEventLoopTipClock();
}

void CBaloonTipWnd::Hide() {
  if (m_timer != -1) {
    m_clock->Stop();
    m_timer = -1;
  }
  if (isVisible()) hide();
  // With the text forgotten, a Show of the same text at the same point starts a new wait.
  m_text.clear();
}

void CBaloonTipWnd::OnTimer() {
  const QPoint pointer = m_pointer();
  // Widened to 64 bits so the squares cannot overflow. A pointer off by (3, 2) gives 13 and rests;
  // (4, 1) gives 17 and does not.
  const int64_t dx = int64_t{pointer.x()} - m_anchor.x;
  const int64_t dy = int64_t{pointer.y()} - m_anchor.y;
  if (dx * dx + dy * dy > kTipRestDistance2) return;
  // A tool-tip window stays above the others by itself; showing it takes no focus.
  setGeometry(m_anchor.x + kTipOffset, m_anchor.y + kTipOffset, m_tipWidth, m_tipHeight);
  if (!isVisible()) show();
  update();
}

FontSpec CBaloonTipWnd::TipFont() const {
  FontSpec font;
  font.SetFaceName(kTipFontFace);
  const int dotsPerInch = logicalDpiY() > 0 ? logicalDpiY() : 96;
  // The height of an 8-point font at the screen's resolution, rounded.
  font.size = (kTipFontTenthsOfPoint * dotsPerInch + 360) / 720;
  return font;
}

SIZE CBaloonTipWnd::MeasureText(const std::u16string& text) {
  CKVRenderDC port(nullptr);
  FontSpec font = TipFont();
  FontSpec* previous = port.SelectFont(&font);
  const SIZE extent = port.GetTextExtent(text);
  // The port was given the address of a local font, so the previous one goes back before that font
  // is gone.
  port.SelectFont(previous);
  return extent;
}

std::vector<std::u16string> CBaloonTipWnd::TextLines(const std::u16string& text) {
  return BreakTipText(text, kTipLineWidth, [this](const std::u16string& part) { return static_cast<int>(MeasureText(part).cx); });
}

void CBaloonTipWnd::PaintTip(CKVMetaDC& port) {
  const RECT client{0, 0, m_tipWidth, m_tipHeight};
  port.FillSolidRectR(client, m_background);
  port.FrameBox(client, 0x000000);
  FontSpec font = TipFont();
  FontSpec* previousFont = port.SelectFont(&font);
  const int previousMode = port.SetBkMode(kTransparent);
  const COLORREF previousColor = port.SetTextColor(0x000000);
  const int lineHeight = static_cast<int>(MeasureText(u"Ag").cy);
  int y = m_textRect.top;
  for (const std::u16string& line : TextLines(m_text)) {
    // The bottom of the text area is the tip's height, so lines beyond the limit Show applied are
    // not drawn.
    if (y >= m_textRect.bottom) break;
    port.TextOutString(m_textRect.left, y, line);
    y += lineHeight;
  }
  port.SetTextColor(previousColor);
  port.SetBkMode(previousMode);
  port.SelectFont(previousFont);
}

void CBaloonTipWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  CKVScreenDC port(nullptr, &painter);
  PaintTip(port);
}
