#include "tests/userpath/harness/screen_text.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>

namespace {

// Ink is what is darker than the light grey of the frames around the panes.
constexpr int kInkGray = 160;
constexpr int kFrameGray = 184;
// What each glyph of a reading costs, so one wide glyph beats narrow ones that
// fit about as well.
constexpr long kGlyphCost = 1500;

int Gray(QRgb pixel) { return qGray(pixel); }

bool IsFrame(QRgb pixel) {
  return std::abs(Gray(pixel) - kFrameGray) <= 6 && std::abs(qRed(pixel) - qBlue(pixel)) <= 6;
}

// The line as the editor draws it: left-aligned three pixels in, centred down
// the box. A glyph may also start between pixels: `shift` moves it right by
// that part of a pixel.
QImage RenderLine(const QFont& font, const QString& text, int width, int height, QRgb background, double shift = 0) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(background);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QRectF(3 + shift, 0, width - 6, height), Qt::AlignLeft | Qt::AlignVCenter, text);
  return image;
}

// The box's background: its most common grey.
QRgb BackgroundOf(const QImage& screen, const QRect& box) {
  std::map<QRgb, int> counts;
  for (int y = box.top() + 1; y < box.bottom(); ++y) {
    for (int x = box.left() + 1; x < box.right(); ++x) ++counts[screen.pixel(x, y)];
  }
  QRgb best = qRgb(239, 239, 239);
  int most = 0;
  for (const auto& [colour, count] : counts) {
    if (count > most) best = colour, most = count;
  }
  return best;
}

}  // namespace

std::vector<QRect> FindStatusPanes(const QImage& screen, const QRect& window) {
  const QRect area = window.intersected(screen.rect());
  // The top edge of the panes: the lowest rows of the window where a run of
  // frame grey starts near the left edge.
  const auto frameRow = [&](int y) {
    for (int x = area.left() + 4; x < area.left() + 40; ++x) {
      if (!IsFrame(screen.pixel(x, y))) return false;
    }
    return true;
  };
  int bottom = -1;
  int top = -1;
  for (int y = area.bottom(); y > area.bottom() - 60 && y > area.top(); --y) {
    if (!frameRow(y)) continue;
    if (bottom < 0) {
      bottom = y;
    } else if (bottom - y > 8) {
      top = y;
      break;
    }
  }
  std::vector<QRect> panes;
  if (top < 0) return panes;
  const int middle = (top + bottom) / 2;
  std::vector<int> edges;
  for (int x = area.left(); x <= area.right(); ++x) {
    if (IsFrame(screen.pixel(x, middle)) && IsFrame(screen.pixel(x, top + 2)) && IsFrame(screen.pixel(x, bottom - 2))) {
      edges.push_back(x);
    }
  }
  // Each pane has a left and a right edge; panes lie a few pixels apart.
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    if (edges[i + 1] - edges[i] > 10) {
      panes.emplace_back(QPoint(edges[i], top), QPoint(edges[i + 1], bottom));
      ++i;
    }
  }
  return panes;
}

KVScreenTextReader::KVScreenTextReader() {
  if (QGuiApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "userpath_tests";
    static char* argv[] = {name, nullptr};
    m_application = std::make_unique<QGuiApplication>(argc, argv);
  }
}

KVScreenTextReader::~KVScreenTextReader() = default;

bool KVScreenTextReader::Learn(const QImage& screen, const QRect& box, const std::string& knownStart) {
  const QRgb background = BackgroundOf(screen, box);
  const QString known = QString::fromStdString(knownStart);
  std::vector<QFont> candidates{QGuiApplication::font()};
  for (const char* family : {"DejaVu Sans", "Liberation Sans"}) {
    for (int pixels = 9; pixels <= 16; ++pixels) {
      QFont font(family);
      font.setPixelSize(pixels);
      candidates.push_back(font);
    }
  }
  double bestScore = 1e9;
  QFont bestFont;
  for (const QFont& font : candidates) {
    const int width = QFontMetrics(font).horizontalAdvance(known) + 6;
    if (width + 2 > box.width()) continue;
    const QImage line = RenderLine(font, known, box.width(), box.height(), background);
    long difference = 0;
    long pixels = 0;
    for (int y = 1; y < box.height() - 1; ++y) {
      for (int x = 1; x < width; ++x) {
        difference += std::abs(Gray(line.pixel(x, y)) - Gray(screen.pixel(box.left() + x, box.top() + y)));
        ++pixels;
      }
    }
    const double score = static_cast<double>(difference) / static_cast<double>(std::max(1L, pixels));
    if (score < bestScore) bestScore = score, bestFont = font;
  }
  // Alike within a little anti-aliasing, and far from an empty pane.
  if (bestScore > 8.0) return false;
  m_height = box.height();
  m_glyphs.clear();
  std::vector<QString> alphabet;
  for (char16_t c = 0x21; c < 0x7F; ++c) alphabet.push_back(QString(QChar(c)));
  alphabet.push_back(QString(QChar(0xB0)));
  for (const QString& text : alphabet) {
    for (const double shift : {0.0, 0.25, 0.5, 0.75}) {
      const QImage image = RenderLine(bestFont, text, 40, m_height, background, shift);
      int first = -1;
      int last = -1;
      for (int x = 0; x < image.width(); ++x) {
        for (int y = 1; y < m_height - 1; ++y) {
          if (Gray(image.pixel(x, y)) < kInkGray) {
            if (first < 0) first = x;
            last = x;
            break;
          }
        }
      }
      if (first < 0) continue;
      Glyph glyph;
      glyph.text = text.toStdString();
      glyph.width = last - first + 1;
      for (int x = first; x <= last; ++x) {
        for (int y = 1; y < m_height - 1; ++y)
          glyph.darkness.push_back(std::max(0, Gray(background) - Gray(image.pixel(x, y))));
      }
      m_glyphs.push_back(std::move(glyph));
    }
  }
  m_spaceGap = std::max(3, QFontMetrics(bestFont).horizontalAdvance(QChar(' ')) - 1);
  return true;
}

std::string KVScreenTextReader::Read(const QImage& screen, const QRect& box) const {
  if (m_glyphs.empty() || box.height() != m_height) return {};
  const QRgb background = BackgroundOf(screen, box);
  const int rows = m_height - 2;
  // The box's darkness, column by column, and which columns hold ink.
  const int left = box.left() + 1;
  const int columns = box.width() - 2;
  std::vector<int> darkness(static_cast<size_t>(columns * rows));
  std::vector<bool> ink(static_cast<size_t>(columns), false);
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      const int gray = Gray(screen.pixel(left + x, box.top() + 1 + y));
      darkness[static_cast<size_t>(x * rows + y)] = std::max(0, Gray(background) - gray);
      if (gray < kInkGray) ink[static_cast<size_t>(x)] = true;
    }
  }
  // The cost of a glyph whose first ink column lies at x, over the columns it
  // covers.
  const auto cost = [&](const Glyph& glyph, int x) {
    long sum = 0;
    for (int c = 0; c < glyph.width; ++c) {
      for (int y = 0; y < rows; ++y) {
        const int seen = x + c < columns ? darkness[static_cast<size_t>((x + c) * rows + y)] : 0;
        sum += std::abs(seen - glyph.darkness[static_cast<size_t>(c * rows + y)]);
      }
    }
    return sum;
  };
  std::string text;
  int previousEnd = -1;
  for (int x = 0; x < columns;) {
    if (!ink[static_cast<size_t>(x)]) {
      ++x;
      continue;
    }
    int end = x;
    while (end + 1 < columns && ink[static_cast<size_t>(end + 1)]) ++end;
    if (previousEnd >= 0 && x - previousEnd - 1 >= m_spaceGap) text += ' ';
    // The cheapest row of glyphs that covers the run; touching glyphs may share
    // a column.
    const int length = end - x + 1;
    std::vector<long> best(static_cast<size_t>(length + 2), LONG_MAX);
    std::vector<std::pair<int, int>> step(static_cast<size_t>(length + 2), {-1, 0});
    best[static_cast<size_t>(length)] = 0;
    best[static_cast<size_t>(length + 1)] = 0;
    for (int at = length - 1; at >= 0; --at) {
      for (size_t g = 0; g < m_glyphs.size(); ++g) {
        const Glyph& glyph = m_glyphs[g];
        for (int overlap = 0; overlap <= 1; ++overlap) {
          const int next = at + glyph.width - overlap;
          if (next <= at || next > length + 1) continue;
          if (best[static_cast<size_t>(next)] == LONG_MAX) continue;
          // Each glyph costs a little, so one wide glyph beats two that fit as
          // well.
          const long total = cost(glyph, x + at) + best[static_cast<size_t>(next)] + kGlyphCost;
          if (total < best[static_cast<size_t>(at)]) {
            best[static_cast<size_t>(at)] = total;
            step[static_cast<size_t>(at)] = {static_cast<int>(g), next};
          }
        }
      }
    }
    for (int at = 0; at < length && step[static_cast<size_t>(at)].first >= 0;) {
      text += m_glyphs[static_cast<size_t>(step[static_cast<size_t>(at)].first)].text;
      at = step[static_cast<size_t>(at)].second;
    }
    previousEnd = end;
    x = end + 1;
  }
  return text;
}
