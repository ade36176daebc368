/*
 * Answers geometry questions about lines already laid out: bounds, the line or character at a
 * point, and the x of a character. Nothing here measures or breaks text, so the lines and the
 * advance cache must be current and belong to the same string. Vertical searches walk the lines in
 * order and rely on them running from top to bottom; horizontal ones start at a line's x and add
 * up advances. HitTestCaret settles on a nearby position for a point off the text, where
 * HitTestChar answers -1.
 */
#include <algorithm>

#include "model/text/layout/text_layout.h"

namespace {

// Positions that come within this of a line's end count as on it.
constexpr double kEdgeTolerance = 1e-6;

const KVTextLine* LineAt(const KVTextLines& lines, int32_t line) {
  return line >= 0 && line < lines.Count() ? &lines.lines[static_cast<size_t>(line)] : nullptr;
}

}  // namespace

double SumAdvances(const KVCharAdvances& cache, int32_t from, int32_t to) {
  double sum = 0.0;
  for (int32_t i = std::max(from, 0); i < to; ++i) sum += cache.At(i);
  return sum;
}

void GetTextBounds(const KVTextLines& lines, KV_DRECT& bounds) {
  bounds = KV_DRECT{};
  if (lines.lines.empty()) return;
  // The sides start from the first line, not from the zeros above; otherwise a text beginning at x
  // 20 would keep a left bound of 0.
  bounds.left = lines.lines.front().x;
  bounds.right = lines.lines.front().x + lines.lines.front().width;
  for (const KVTextLine& line : lines.lines) {
    bounds.left = std::min(bounds.left, line.x);
    bounds.right = std::max(bounds.right, line.x + line.width);
  }
  bounds.top = lines.lines.front().y;
  bounds.bottom = lines.lines.back().Bottom();
}

// Widens the bounds passed in instead of replacing them, so the caller must initialise them and
// can join several ranges. A range without lines leaves them as they were.
void GetLinesBounds(const KVTextLines& lines, int32_t first, int32_t last, KV_DRECT& bounds,
                    bool whole) {
  first = std::max(first, 0);
  last = std::min(last, lines.Count() - 1);
  if (first > last) return;
  for (int32_t i = first; i <= last; ++i) {
    const KVTextLine& line = lines.lines[static_cast<size_t>(i)];
    // With `whole` set, only the first line's left edge and the last line's right edge count;
    // otherwise each line in the range can widen the box.
    if (!whole || i == first) bounds.left = std::min(bounds.left, line.x);
    if (!whole || i == last) bounds.right = std::max(bounds.right, line.RightEdge());
  }
  bounds.top = std::min(bounds.top, lines.lines[static_cast<size_t>(first)].y);
  bounds.bottom = std::max(bounds.bottom, lines.lines[static_cast<size_t>(last)].Bottom());
}

double GetTextHeight(const KVTextLines& lines) {
  if (lines.lines.empty()) return 0.0;
  return lines.lines.back().Bottom() - lines.lines.front().y;
}

int32_t LineAtY(const KVTextLines& lines, double y) {
  if (lines.Count() <= 1) return 0;
  for (int32_t i = 0; i < lines.Count(); ++i) {
    if (lines.lines[static_cast<size_t>(i)].Bottom() > y) return i;
  }
  return lines.Count() - 1;
}

int32_t LineOfChar(const KVTextLines& lines, int32_t position, bool after, int32_t from) {
  if (lines.Count() <= 1) return 0;
  for (int32_t i = after ? std::max(from, 0) : 0; i < lines.Count(); ++i) {
    const int32_t end = lines.lines[static_cast<size_t>(i)].end;
    if (after ? end >= position : end > position) return i;
  }
  return lines.Count() - 1;
}

int32_t NextParagraphLine(const KVTextLines& lines, int32_t from, int32_t mask) {
  for (int32_t i = std::max(from, 0); i < lines.Count(); ++i) {
    if ((lines.lines[static_cast<size_t>(i)].flags & mask) != 0) return i;
  }
  return lines.Count();
}

int32_t CharIndexAtX(const KVTextLines& lines, int32_t line, double x, const KVCharAdvances& cache,
                     bool toEnd) {
  const KVTextLine* record = LineAt(lines, line);
  if (record == nullptr) return 0;
  const int32_t start = lines.LineStart(line);
  if (x <= record->x + kEdgeTolerance) return start;
  if (x >= record->RightEdge() - kEdgeTolerance) return toEnd ? record->end : record->VisibleEnd();
  double left = record->x;
  for (int32_t i = start; i < record->end; ++i) {
    const double advance = cache.At(i);
    // The middle of a character decides which side the caret takes: in the first character, 10
    // wide, an offset of 4 gives its own index and 6 the next one.
    if (x <= left + advance / 2.0) return i;
    left += advance;
  }
  return record->end;
}

int32_t HitTestCaret(const KVTextLines& lines, KV_DPOINT point, const KVCharAdvances& cache,
                     bool toEnd, int32_t& line) {
  line = LineAtY(lines, point.y);
  return CharIndexAtX(lines, line, point.x, cache, toEnd);
}

int32_t HitTestChar(const KVTextLines& lines, KV_DPOINT point, const KVCharAdvances& cache,
                    int32_t& line) {
  // Set first, so that each early return leaves the line at -1 as well.
  line = -1;
  if (lines.lines.empty()) return -1;
  if (point.y < lines.lines.front().y || point.y > lines.lines.back().Bottom()) return -1;
  int32_t hit = lines.Count() - 1;
  for (int32_t i = 0; i < lines.Count(); ++i) {
    if (lines.lines[static_cast<size_t>(i)].Bottom() > point.y) {
      hit = i;
      break;
    }
  }
  const KVTextLine& record = lines.lines[static_cast<size_t>(hit)];
  if (point.x < record.x || point.x > record.RightEdge() || record.width == 0.0) return -1;
  double right = record.x;
  for (int32_t i = lines.LineStart(hit); i < record.end; ++i) {
    right += cache.At(i);
    // A point on the edge between two characters counts for the left one.
    if (right >= point.x) {
      line = hit;
      return i;
    }
  }
  return -1;
}

double XOfChar(const KVTextLines& lines, int32_t position, int32_t line,
               const KVCharAdvances& cache) {
  const KVTextLine* record = LineAt(lines, line);
  if (record == nullptr) return 0.0;
  // A position past the line is held at its right edge; one before its start sums nothing and
  // gives the line's x.
  if (position >= record->end) return record->RightEdge();
  return record->x + SumAdvances(cache, lines.LineStart(line), position);
}

KV_DPOINT GetCaretPoint(const KVTextLines& lines, int32_t position, int32_t line,
                        const KVCharAdvances& cache) {
  const KVTextLine* record = LineAt(lines, line);
  return {XOfChar(lines, position, line, cache), record != nullptr ? record->y : 0.0};
}
