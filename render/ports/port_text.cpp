// The classic port's text: fonts come from the port's font cache; characters that have a glyph in
// the selected font are drawn as glyph runs, or on an image from the run's kept coverage mask
// when the run was drawn before; the others go through Qt's text path.
#include <QFontMetrics>
#include <QString>
#include <QTransform>
#include <cmath>

#include "render/raster/glyph_sprites.h"
#include "render/ports/port_dc.h"
#include "render/ports/port_dc_state.h"

namespace {

constexpr double kDegreesPerRadian = 57.29578;

// Whether upright glyphs may come from kept run images: an image of a 32-bit format (others
// draw glyphs their own way) painted plainly over, through a whole-pixel translation at most.
bool TakesGlyphSprites(const QPainter& painter, const QImage* device) {
  if (device == nullptr || painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
    return false;
  }
  const QImage::Format format = device->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied) {
    return false;
  }
  // The device transform, not the world's alone: a window, a viewport or the image's pixel
  // ratio may scale too.
  return IsWholePixelTranslation(painter.deviceTransform());
}

}  // namespace

FontSpec* CKVPortDC::SelectFont(FontSpec* font) {
  FontSpec* previous = CKVMetaDC::SelectFont(font);
  m_textOffsetX = 0;
  m_textOffsetY = 0;
  if (font == nullptr) {
    m_qt->selectedFont = nullptr;
    m_qt->textColor = Qt::black;
    return previous;
  }
  KVPortFont& selected = m_qt->fonts.Select(*font);
  m_qt->selectedFont = &selected;
  m_qt->font = selected.font;
  m_qt->textColor = ColorOfRef(font->color);
  m_metrics = selected.metrics;
  if (font->scriptPosition == 2) {
    const int b = selected.subscriptDrop;
    if (font->angle == 0.0) {
      m_textOffsetY = static_cast<int16_t>(b);
    } else {
      m_textOffsetX = static_cast<int16_t>(-b * std::sin(font->angle));
      m_textOffsetY = static_cast<int16_t>(b * std::cos(font->angle));
    }
  }
  return previous;
}

bool CKVPortDC::GetFontMetrics(KVFontMetrics* metrics) {
  if (metrics == nullptr || m_qt->selectedFont == nullptr) return false;
  *metrics = MetricsOfFont(m_qt->font);
  return true;
}

void CKVPortDC::TextOut(int x, int y, const char16_t* text, int count) {
  if (m_painter == nullptr || text == nullptr || count <= 0 || count > kMaxPoints) return;
  if (count == 1 && CanDrawGlyphs() && m_qt->selectedFont->GlyphOf(text[0]) != 0) {
    const POINT cell{x, y};
    DrawGlyphs(&cell, QPoint(0, 0), text, 1);
    return;
  }
  const QTransform world = m_painter->worldTransform();
  const QPen pen = m_painter->pen();
  m_painter->translate(x, y);
  if (m_font != nullptr && m_font->angle != 0.0) {
    m_painter->rotate(m_font->angle * kDegreesPerRadian);
  }
  m_painter->setPen(m_qt->textColor);
  const QString string = QString::fromUtf16(text, count);
  const QFontMetrics fm(m_qt->font);
  m_painter->setFont(m_qt->font);
  if (m_bkMode == kBkOpaque) {
    m_painter->fillRect(QRect(0, 0, fm.horizontalAdvance(string), fm.height()), m_qt->bkColor);
  }
  m_painter->drawText(QPointF(0, fm.ascent()), string);
  m_painter->setWorldTransform(world);
  m_painter->setPen(pen);
}

bool CKVPortDC::DrawChar(int x, int y, int index) {
  if (m_text == nullptr || index < 0 || index >= m_textLength) return false;
  TextOut(x + m_textOffsetX, y + m_textOffsetY, m_text + index, 1);
  return true;
}

bool CKVPortDC::DrawCharRun(const POINT* cells, int index, int count) {
  if (!CanDrawGlyphs() || m_text == nullptr) return CKVMetaDC::DrawCharRun(cells, index, count);
  if (cells == nullptr || index < 0 || count < 0 || count > m_textLength - index) return false;
  const char16_t* text = m_text + index;
  KVPortFont& font = *m_qt->selectedFont;
  int k = 0;
  while (k < count) {
    // The characters with glyphs go together; one without goes alone through the text path.
    int end = k;
    while (end < count && font.GlyphOf(text[end]) != 0) ++end;
    if (end == k) {
      CKVPortDC::DrawChar(cells[k].x, cells[k].y, index + k);
      ++k;
      continue;
    }
    DrawGlyphs(cells + k, QPoint(m_textOffsetX, m_textOffsetY), text + k, end - k);
    k = end;
  }
  return true;
}

bool CKVPortDC::CanDrawGlyphs() const {
  return m_painter != nullptr && m_qt->selectedFont != nullptr && m_bkMode != kBkOpaque;
}

void CKVPortDC::DrawGlyphs(const POINT* cells, const QPoint& offset, const char16_t* text,
                           int count) {
  KVPortFont& font = *m_qt->selectedFont;
  std::vector<quint32>& glyphs = m_qt->runGlyphs;
  std::vector<QPointF>& positions = m_qt->runPositions;
  glyphs.resize(static_cast<size_t>(count));
  positions.resize(static_cast<size_t>(count));
  // The glyphs hang from their cells' tops; turned text turns about the first cell, each cell
  // brought back into the turned frame so it lands where it would drawn alone.
  const double angle = m_font != nullptr ? m_font->angle : 0.0;
  QTransform turn;
  if (angle != 0.0) turn.rotate(angle * kDegreesPerRadian);
  const QTransform back = turn.inverted();
  const QPointF origin =
      angle != 0.0 ? QPointF(cells[0].x, cells[0].y) + QPointF(offset) : QPointF(0, 0);
  for (int k = 0; k < count; ++k) {
    glyphs[static_cast<size_t>(k)] = font.GlyphOf(text[k]);
    const QPointF cell =
        back.map(QPointF(cells[k].x, cells[k].y) + QPointF(offset) - origin);
    positions[static_cast<size_t>(k)] = QPointF(cell.x(), cell.y() + font.ascent);
  }
  if (angle == 0.0 && TakesGlyphSprites(*m_painter, GetDeviceImage()) &&
      ThreadGlyphSprites().Draw(*m_painter, font, m_qt->textColor, glyphs.data(),
                                positions.data(), count)) {
    return;
  }
  QGlyphRun& run = m_qt->glyphRun;
  run.setRawFont(font.rawFont);
  run.setRawData(glyphs.data(), positions.data(), count);
  const QPen pen = m_painter->pen();
  m_painter->setPen(m_qt->textColor);
  if (angle == 0.0) {
    m_painter->drawGlyphRun(QPointF(0, 0), run);
  } else {
    const QTransform world = m_painter->worldTransform();
    m_painter->translate(origin);
    m_painter->rotate(angle * kDegreesPerRadian);
    m_painter->drawGlyphRun(QPointF(0, 0), run);
    m_painter->setWorldTransform(world);
  }
  m_painter->setPen(pen);
}

int CKVPortDC::GetCharWidth(int index) {
  if (m_text == nullptr || index < 0 || index >= m_textLength) return 0;
  return QFontMetrics(m_qt->font).horizontalAdvance(QChar(m_text[index]));
}

SIZE CKVPortDC::GetTextExtent(const std::u16string& text) {
  if (text.size() > static_cast<size_t>(kMaxPoints)) return {};
  const QFontMetrics fm(m_qt->font);
  return SIZE{fm.horizontalAdvance(QString::fromStdU16String(text)), fm.height()};
}
