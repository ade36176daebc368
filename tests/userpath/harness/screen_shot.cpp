/*
 * Pulls facts out of a screenshot so a test can check what a user would see. GrabScreen makes the
 * 32-bit picture that the finders work on, and the row-pointer loops depend on that format. Pages
 * and highlights come from a flood fill over a pixel test, while changes between two pictures go
 * through one mask that the box and the count both read. The panel, tab and field finders probe
 * grey levels along single rows and columns. Coordinates stay those of the whole picture
 * throughout, and a search without a hit gives an empty rectangle or list, -1 or nullopt, which
 * callers have to check.
 */
#include "tests/userpath/harness/screen_shot.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "tests/userpath/harness/x_session.h"

namespace {

// The channels may differ by at most 8, so tinted pixels drop out first. Of the neutral ones, 255
// passes as white and 192 as grid, while 239 falls between the two ranges and fails.
bool IsPaper(QRgb pixel) {
  const int r = qRed(pixel);
  const int g = qGreen(pixel);
  const int b = qBlue(pixel);
  const int high = std::max({r, g, b});
  const int low = std::min({r, g, b});
  if (high - low > 8) return false;
  // White paper or the grid on it; the light grey of menus, bars and frames is not paper.
  return low >= 250 || (low >= 180 && high <= 205);
}

// The largest difference of the three channels, so a change in one channel is not averaged away:
// (200,200,200) against (200,200,120) gives 80.
int Difference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

bool IsHighlight(QRgb pixel) {
  // Menus and selections share the palette's highlight: a clear blue.
  return qBlue(pixel) > 150 && qBlue(pixel) - qRed(pixel) > 80 && qGreen(pixel) > 100;
}

// The bounding boxes of the 4-connected regions of pixels that pass the test, largest area first.
template <typename Test>
std::vector<std::pair<int, QRect>> Regions(const QImage& image, const QRect& area, Test test) {
  const int width = image.width();
  // Clipping keeps the row pointers and label indexes valid. An area wholly outside the picture
  // becomes an empty rectangle, and the loops below do not run.
  const QRect inside = area.intersected(image.rect());
  // One label per pixel of the whole picture, not of the area, so an index is always y * width +
  // x. Zero means not yet visited, which is why ids start at 1.
  std::vector<int> label(static_cast<size_t>(width) * static_cast<size_t>(image.height()), 0);
  std::vector<std::pair<int, QRect>> regions;
  std::vector<QPoint> stack;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (label[static_cast<size_t>(y) * width + x] != 0 || !test(row[x])) continue;
      const int id = static_cast<int>(regions.size()) + 1;
      int count = 0;
      QRect box(x, y, 1, 1);
      // An explicit stack instead of recursion, since a page can hold hundreds of thousands of
      // connected pixels and would exhaust the call stack.
      stack.assign(1, QPoint(x, y));
      label[static_cast<size_t>(y) * width + x] = id;
      while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        ++count;
        box = box.united(QRect(p, QSize(1, 1)));
        const QPoint next[] = {{p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}};
        for (const QPoint& n : next) {
          if (!inside.contains(n)) continue;
          int& seen = label[static_cast<size_t>(n.y()) * width + n.x()];
          if (seen != 0 || !test(image.pixel(n))) continue;
          // Labelled when pushed, not when popped: otherwise a pixel with several neighbours in
          // the region would be pushed and counted more than once.
          seen = id;
          stack.push_back(n);
        }
      }
      // The count is of matching pixels, not the area of the box, so a thin frame around a large
      // space ranks below a smaller solid block.
      regions.emplace_back(count, box);
    }
  }
  std::sort(regions.begin(), regions.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  return regions;
}

// Paper reaching the view's edge can touch a frame line of the same grey; the page is where its
// columns and rows are mostly paper, not where a thin line leads.
QRect TrimToPaper(const QImage& screen, const QRect& box) {
  std::vector<int> columns(static_cast<size_t>(box.width()), 0);
  std::vector<int> rows(static_cast<size_t>(box.height()), 0);
  for (int y = box.top(); y <= box.bottom(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
    for (int x = box.left(); x <= box.right(); ++x) {
      if (!IsPaper(line[x])) continue;
      ++columns[static_cast<size_t>(x - box.left())];
      ++rows[static_cast<size_t>(y - box.top())];
    }
  }
  // Moves both ends inward past entries below 30 percent of the fullest one. With a fullest column
  // of 500 paper pixels, outer columns with fewer than 150 go and one with 150 stays. Sparse
  // columns further in are kept, because each walk stops at the first full enough entry.
  const auto span = [](const std::vector<int>& counts, int& first, int& last) {
    const int most = *std::max_element(counts.begin(), counts.end());
    first = 0;
    while (first + 1 < static_cast<int>(counts.size()) && counts[static_cast<size_t>(first)] * 10 < most * 3) ++first;
    last = static_cast<int>(counts.size()) - 1;
    while (last > first && counts[static_cast<size_t>(last)] * 10 < most * 3) --last;
  };
  int left, right, top, bottom;
  span(columns, left, right);
  span(rows, top, bottom);
  return QRect(QPoint(box.left() + left, box.top() + top), QPoint(box.left() + right, box.top() + bottom));
}

}  // namespace

QImage GrabScreen(const KVXSession& session) {
  // BMP: no compression to spend time on, for either side.
  const std::filesystem::path file = session.Folder() / "screen.bmp";
  // A picture left by an earlier grab must go, or it could be read as the present screen if import
  // wrote nothing.
  std::filesystem::remove(file);
  if (session.Run({"import", "-window", "root", file.string()}).status != 0) return {};
  QImage picture(QString::fromStdString(file.string()));
  // The scan-line loops read each pixel as a QRgb, so the format has to be 32 bits wide whatever
  // the BMP loader chose. A picture that failed to load stays null.
  return picture.convertToFormat(QImage::Format_RGB32);
}

std::vector<QRect> FindPages(const QImage& screen, int minimumArea) {
  std::vector<QRect> pages;
  if (screen.isNull()) return pages;
  for (const auto& [count, box] : Regions(screen, screen.rect(), IsPaper)) {
    // Regions come largest first, so the first one that is too small ends the search. The limit
    // applies to the paper pixels counted before trimming.
    if (count < minimumArea) break;
    pages.push_back(TrimToPaper(screen, box));
  }
  return pages;
}

QRect FindPage(const QImage& screen) {
  const std::vector<QRect> pages = FindPages(screen);
  return pages.empty() ? QRect() : pages.front();
}

// The mask has the size of the after picture even when area is small, so its index needs no
// offset. Pixels count as changed only above the threshold: at 60, a difference of 60 is ignored
// and 61 is marked.
std::vector<unsigned char> ChangedMask(const QImage& before, const QImage& after, const QRect& area, int threshold) {
  std::vector<unsigned char> mask(static_cast<size_t>(after.width()) * static_cast<size_t>(after.height()), 0);
  // Pictures of different sizes cannot be compared pixel by pixel; the mask stays all zero, so
  // ChangedBox and ChangedCount report no change.
  if (before.size() != after.size()) return mask;
  const QRect inside = area.intersected(after.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    const QRgb* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
    const QRgb* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (Difference(a[x], b[x]) > threshold) mask[static_cast<size_t>(y) * after.width() + x] = 1;
    }
  }
  return mask;
}

QRect ChangedBox(const QImage& before, const QImage& after, const QRect& area, int threshold) {
  const std::vector<unsigned char> mask = ChangedMask(before, after, area, threshold);
  // Starts null, and uniting a null rectangle with a pixel gives just that pixel. It stays null
  // when nothing changed.
  QRect box;
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      if (mask[static_cast<size_t>(y) * after.width() + x] != 0) box = box.united(QRect(x, y, 1, 1));
    }
  }
  return box;
}

int ChangedCount(const QImage& before, const QImage& after, const QRect& area, int threshold) {
  const std::vector<unsigned char> mask = ChangedMask(before, after, area, threshold);
  return static_cast<int>(std::count(mask.begin(), mask.end(), 1));
}

QRect InkBox(const QImage& picture, const QRect& area, int threshold) {
  QRect box;
  const QRect inside = area.intersected(picture.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QRgb pixel = picture.pixel(x, y);
      // Tests the darkest channel rather than the grey value, so coloured ink counts as well: pure
      // red has a lowest channel of 0 and is ink at the default threshold.
      if (std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < threshold) box = box.united(QRect(x, y, 1, 1));
    }
  }
  return box;
}

QRect HighlightBox(const QImage& screen, const QRect& area) {
  const auto regions = Regions(screen, area, IsHighlight);
  return regions.empty() ? QRect() : regions.front().second;
}

std::string KeepPicture(const QImage& picture, const std::string& name) {
  const char* folder = std::getenv("KV_USERPATH_PICTURES");
  // Parameterised test names hold slashes: the picture stays in the one folder.
  std::string fileName = "userpath-" + name + ".png";
  // A picture named "Pages/Zoom-Opens/0" becomes userpath-Pages-Zoom-Opens-0.png; with the slashes
  // kept, the path would lead into folders that may not exist.
  std::replace(fileName.begin(), fileName.end(), '/', '-');
  const std::filesystem::path target =
      std::filesystem::path(folder != nullptr ? folder : std::filesystem::temp_directory_path().string()) / fileName;
  picture.save(QString::fromStdString(target.string()));
  return target.string();
}

std::string Describe(const QRect& rect) {
  if (rect.isNull()) return "(nothing)";
  return "(" + std::to_string(rect.left()) + "," + std::to_string(rect.top()) + " " + std::to_string(rect.width()) +
         "x" + std::to_string(rect.height()) + ")";
}

// Looks for a row where column x is dark and both the pixels 4 above and 4 below are light, which
// rejects thick dark areas. The caller has to pass an x, top and bottom that lie inside the
// picture.
int PanelCaptionGrooveRow(const QImage& screen, int x, int top, int bottom) {
  constexpr int kGrooveLength = 60;
  const auto gray = [&](int at, int y) { return qGray(screen.pixel(at, y)); };
  // A dark pixel of a tool bar button's picture passes the test in one column; the groove runs on.
  const auto runsLeft = [&](int y) {
    // Checks up to 60 pixels left of x, fewer near the picture's left edge. The pixel at x itself
    // is tested by the caller.
    for (int at = std::max(x - kGrooveLength, 0); at < x; ++at) {
      if (gray(at, y) >= 170) return false;
    }
    return true;
  };
  // The margin of 4 at both ends keeps the probes above and below within top and bottom.
  for (int y = top + 4; y < bottom - 4; ++y) {
    if (gray(x, y) < 170 && gray(x, y - 4) > 200 && gray(x, y + 4) > 200 && runsLeft(y)) return y;
  }
  return -1;
}

// Follows the dark groove left from x to its end, then looks for the next line beyond it. The
// caption row is expected to come from PanelCaptionGrooveRow, whose limit of 170 for dark is used
// here too.
int PanelContainerLeft(const QImage& screen, int x, int caption) {
  const auto gray = [&](int at) { return qGray(screen.pixel(at, caption)); };
  if (x <= 0 || x >= screen.width() || gray(x) >= 170) return -1;
  int at = x;
  while (at > 0 && gray(at - 1) < 170) --at;
  // A few pixels of bar face lie between the groove and the container's edge.
  for (int edge = at - 1; edge > 0 && edge > at - 24; --edge) {
    if (gray(edge) < 235) return edge;
  }
  return -1;
}

std::vector<int> PanelTabEdges(const QImage& screen, int left, int right, int y) {
  std::vector<int> edges;
  const QRect inside = screen.rect();
  for (int x = std::max(left, 0); x <= right && x < inside.width(); ++x) {
    // A row outside the picture yields no edges, and PanelTabMiddles relies on that to end its
    // loop.
    if (y < 0 || y >= inside.height() || qGray(screen.pixel(x, y)) >= 200) continue;
    // A line one or two pixels wide counts once.
    if (edges.empty() || x > edges.back() + 2) edges.push_back(x);
  }
  return edges;
}

// Reads row after row until one does not look like tabs. With y = 100 and edges at 10, 70 and 140,
// the middles are (40,110) and (105,110), and the next row is probed at 126. Zero rows and an
// empty list mean that no tabs were found.
std::vector<QPoint> PanelTabMiddles(const QImage& screen, int left, int right, int y, int* rows) {
  // A row's tabs are each wider than a short word; letters on the page below give closer lines.
  constexpr int kNarrowestTab = 15;
  constexpr int kRowStartsTolerance = 3;
  constexpr int kBelowTopEdge = 10;
  std::vector<QPoint> middles;
  int firstStart = -1;
  int found = 0;
  for (int row = 0;; ++row) {
    const int at = y + row * kPanelTabRowPitch;
    const std::vector<int> edges = PanelTabEdges(screen, left, right, at);
    if (edges.size() < 2) break;
    // Later rows must start within 3 pixels of the first one, which tells them from lines on the
    // holder's page.
    if (firstStart >= 0 && std::abs(edges.front() - firstStart) > kRowStartsTolerance) break;
    bool tabs = true;
    // One gap under 15 pixels rejects the whole row, so no middles are added from a row that is
    // only partly tabs.
    for (size_t i = 1; i < edges.size(); ++i) tabs = tabs && edges[i] - edges[i - 1] >= kNarrowestTab;
    if (!tabs) break;
    if (firstStart < 0) firstStart = edges.front();
    for (size_t i = 1; i < edges.size(); ++i) middles.emplace_back((edges[i - 1] + edges[i]) / 2, at + kBelowTopEdge);
    ++found;
  }
  if (rows != nullptr) *rows = found;
  return middles;
}

bool IsColour(QRgb pixel, QRgb colour) {
  return std::abs(qRed(pixel) - qRed(colour)) <= 8 && std::abs(qGreen(pixel) - qGreen(colour)) <= 8 &&
         std::abs(qBlue(pixel) - qBlue(colour)) <= 8;
}

std::optional<QPoint> CellOfColour(const QImage& screen, const QRect& area, QRgb colour) {
  const QRect inside = area.intersected(screen.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      // The hit is the cell's first pixel in reading order, and 3 pixels right and down moves off
      // its edge: a hit at (40,12) gives (43,15). The cell must be larger than that for the point
      // to lie in it.
      if (IsColour(screen.pixel(x, y), colour)) return QPoint(x + 3, y + 3);
    }
  }
  return std::nullopt;
}

// Asks FindPages for regions from 200 pixels up, since the default minimum would drop a text
// field. Without a page, page.top() is 0, no field passes the first test and the result is null.
QRect ZoomField(const QImage& screen) {
  const QRect page = FindPage(screen);
  QRect zoom;
  for (const QRect& field : FindPages(screen, 200)) {
    if (field.bottom() >= page.top() - 40 || field.height() < 15 || field.height() >= 40 || field.width() < 30) continue;
    // Picks the topmost row of fields, then the leftmost in it. Tops within 5 pixels count as one
    // row, so of fields at (300,30) and (80,33) the second wins.
    if (zoom.isNull() || field.top() < zoom.top() - 5 || (std::abs(field.top() - zoom.top()) <= 5 && field.left() < zoom.left()))
      zoom = field;
  }
  return zoom;
}

std::vector<QRect> DarkRunsRightOf(const QImage& screen, const QRect& row, int minimumWidth) {
  std::vector<QRect> runs;
  QRect current;
  int gap = 0;
  for (int x = row.right() + 1; x < screen.width(); ++x) {
    bool ink = false;
    // Leaves out two pixel rows at the top and bottom, so that border lines there do not make
    // every column dark.
    for (int y = row.top() + 2; y <= row.bottom() - 2 && !ink; ++y) ink = qGray(screen.pixel(x, y)) < 100;
    if (ink) {
      current |= QRect(x, row.top(), 1, row.height());
      // Up to 6 light columns in a row are bridged and the seventh closes the run. The gap is not
      // counted before a run has begun, and light columns do not widen the run.
      gap = 0;
    } else if (!current.isNull() && ++gap > 6) {
      if (current.width() >= minimumWidth) runs.push_back(current);
      current = QRect();
    }
  }
  return runs;
}

// Compares red, green and blue exactly and masks alpha out, so a colour given without alpha still
// matches. IsColour is the tolerant counterpart.
QRect ColourBox(const QImage& screen, const QRect& area, QRgb colour) {
  QRect box;
  const QRect inside = area.intersected(screen.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if ((screen.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) box |= QRect(x, y, 1, 1);
  return box;
}
