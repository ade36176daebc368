// The caret and the selection highlight of the in-place editor. Neither is ever rendered into the
// back buffer: the view's paint event shows the back buffer and then inverts them over it, so
// moving, showing, hiding or blinking them repaints only their own pixels, and inverting keeps
// them visible on any fill and text colour.
#include <QPainter>
#include <algorithm>

#include "model/cells/objects/change_tracker.h"
#include "model/document/document.h"
#include "model/text/text_block.h"
#include "model/text/layout/text_layout.h"
#include "view/text/in_place_editor.h"
#include "view/tools/tool_host.h"

namespace {

// The caret and highlight regions take one pixel more on every side, for rounding.
constexpr int kHighlightMargin = 1;

QPoint DevicePointOf(const KVToolHost& view, CKVText& text, KV_DPOINT local) {
  text.LocalToWorld(local);
  const POINT p = view.ModelToDevice(local);
  return QPoint(p.x, p.y);
}

}  // namespace

QPolygon CKVInPlaceEditor::LineQuad(int32_t line, int32_t from, int32_t to) const {
  const KVTextLines& lines = m_text->GetLines();
  const KVCharAdvances& advances = m_text->GetCharAdvances();
  const KVTextLine& record = lines.lines[static_cast<size_t>(line)];
  const double left = XOfChar(lines, from, line, advances);
  const double right = XOfChar(lines, to, line, advances);
  QPolygon quad;
  quad << DevicePointOf(m_host, *m_text, {left, record.y})
       << DevicePointOf(m_host, *m_text, {right, record.y})
       << DevicePointOf(m_host, *m_text, {right, record.Bottom()})
       << DevicePointOf(m_host, *m_text, {left, record.Bottom()});
  return quad;
}

QPolygon CKVInPlaceEditor::GetCaretLine() const {
  if (m_text == nullptr || m_start != m_end) return {};
  m_text->EnsureLayout();
  const KVTextLines& lines = m_text->GetLines();
  if (lines.Count() == 0) return {};
  const int32_t position = std::clamp(m_start, 0, TextLength());
  const int32_t line = LineOfChar(lines, position, false, 0);
  const KVTextLine& record = lines.lines[static_cast<size_t>(line)];
  const KV_DPOINT top = GetCaretPoint(lines, position, line, m_text->GetCharAdvances());
  QPolygon caret;
  caret << DevicePointOf(m_host, *m_text, top)
        << DevicePointOf(m_host, *m_text, {top.x, top.y + record.height});
  return caret;
}

std::vector<QPolygon> CKVInPlaceEditor::GetSelectionQuads() const {
  std::vector<QPolygon> quads;
  if (m_text == nullptr || m_start >= m_end) return quads;
  m_text->EnsureLayout();
  const KVTextLines& lines = m_text->GetLines();
  if (lines.Count() == 0) return quads;
  const int32_t length = TextLength();
  const int32_t start = std::clamp(m_start, 0, length);
  const int32_t end = std::clamp(m_end, 0, length);
  const int32_t firstLine = LineOfChar(lines, start, false, 0);
  const int32_t lastLine = LineOfChar(lines, end, true, firstLine);
  for (int32_t line = firstLine; line <= lastLine && line < lines.Count(); ++line) {
    const int32_t from = std::max(start, lines.LineStart(line));
    const int32_t to = std::min(end, lines.lines[static_cast<size_t>(line)].end);
    if (to <= from) continue;
    quads.push_back(LineQuad(line, from, to));
  }
  return quads;
}

QRegion CKVInPlaceEditor::GetHighlightRegion() const {
  QRegion region;
  auto add = [&region](const QPolygon& polygon) {
    if (polygon.isEmpty()) return;
    region += polygon.boundingRect().adjusted(-kHighlightMargin, -kHighlightMargin,
                                              kHighlightMargin, kHighlightMargin);
  };
  add(GetCaretLine());
  for (const QPolygon& quad : GetSelectionQuads()) add(quad);
  return region;
}

void CKVInPlaceEditor::ScrollCaretIntoView() {
  if (m_text == nullptr) return;
  m_text->EnsureLayout();
  const KVTextLines& lines = m_text->GetLines();
  if (lines.Count() == 0) return;
  // The end that moves: the one the keys or the typing took last.
  const int32_t position = std::clamp(m_anchor == m_start ? m_end : m_start, 0, TextLength());
  const int32_t line = LineOfChar(lines, position, false, 0);
  const KV_DPOINT top = GetCaretPoint(lines, position, line, m_text->GetCharAdvances());
  const QPoint a = DevicePointOf(m_host, *m_text, top);
  const double height = lines.lines[static_cast<size_t>(line)].height;
  const QPoint b = DevicePointOf(m_host, *m_text, {top.x, top.y + height});
  const QRect caret = QRect(a, b).normalized();
  const RECT area{caret.left(), caret.top(), caret.right() + 1, caret.bottom() + 1};
  m_host.ScrollRectIntoView(area, 2, nullptr);
}

void CKVInPlaceEditor::RefreshHighlight(bool scroll) {
  // The mouse scrolls by itself while it selects.
  if (scroll && m_text != nullptr && !m_mouseSelecting) ScrollCaretIntoView();
  const QRegion now = GetHighlightRegion();
  const QRegion touched = m_shownHighlight | now;
  if (!touched.isEmpty()) m_host.RepaintWindowArea(touched);
  m_shownHighlight = now;
  // A caret that just moved or appeared shows at once, and blinks from now on.
  m_blinkHidden = false;
  if (m_text != nullptr) {
    m_blinkTimer.start();
  } else {
    m_blinkTimer.stop();
  }
}

void CKVInPlaceEditor::BlinkCaret() {
  if (m_text == nullptr || m_start != m_end) return;
  // A caret blinking over a change in progress would show a picture that is not settled.
  CKVDocument* document = m_host.GetDocument();
  CKVChangeTracker* tracker = document != nullptr ? document->GetChangeTracker() : nullptr;
  if (tracker != nullptr && tracker->IsScopeOpen()) return;
  m_blinkHidden = !m_blinkHidden;
  const QRegion caret = GetHighlightRegion();
  if (!caret.isEmpty()) m_host.RepaintWindowArea(caret);
}

void CKVInPlaceEditor::PaintHighlight(QPainter& painter) const {
  if (m_text == nullptr) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  if (m_start == m_end) {
    const QPolygon caret = GetCaretLine();
    if (!m_blinkHidden && caret.size() == 2) {
      painter.setPen(QPen(Qt::black, 0));
      // The bottom pixel belongs to the line below.
      const QPoint top = caret[0];
      QPoint bottom = caret[1];
      if (bottom.y() > top.y()) bottom.ry() -= 1;
      painter.drawLine(top, bottom);
    }
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QPolygon& quad : GetSelectionQuads()) painter.drawPolygon(quad);
  }
  painter.restore();
}
