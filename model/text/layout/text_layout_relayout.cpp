/*
 * Updates a cached layout after an edit by measuring only the inserted characters and breaking
 * only the touched paragraphs, then splicing the new lines among the old ones. RelayoutAfterEdit
 * must run when the text has already changed but the line and advance caches still describe the
 * old text; if they do not, everything is laid out again. Lines after the edit get new character
 * ends and, depending on the vertical alignment, new positions. The caller receives up to two
 * areas to repaint.
 */
#include <algorithm>
#include <cmath>

#include "model/text/text_block.h"
#include "model/text/layout/text_layout.h"

namespace {

// A rectangle that any point or line grows.
KV_DRECT EmptyArea() {
  // With the limits reversed, the first point added sets all four sides, and an area nobody has
  // grown stays recognisable by left > right.
  constexpr double kFar = 1e300;
  return KV_DRECT{kFar, kFar, -kFar, -kFar};
}

bool IsEmptyArea(const KV_DRECT& area) { return area.left > area.right || area.top > area.bottom; }

void AddPoint(KV_DRECT& area, KV_DPOINT point, double height) {
  area.left = std::min(area.left, point.x);
  area.right = std::max(area.right, point.x);
  area.top = std::min(area.top, point.y);
  area.bottom = std::max(area.bottom, point.y + height);
}

void ShiftLines(KVTextLines& lines, int32_t first, int32_t last, double dy) {
  for (int32_t i = std::max(first, 0); i <= last && i < lines.Count(); ++i) {
    lines.lines[static_cast<size_t>(i)].y += dy;
  }
}

// What a full layout repaints: everything, old and new.
void FullRelayout(CKVText& text, KV_DRECT& invalidA, KV_DRECT& invalidB) {
  // The old bounds must be read before the new layout replaces the lines.
  GetTextBounds(text.GetLines(), invalidA);
  text.InvalidateCharAdvances();
  EnsureLayout(text);
  GetTextBounds(text.GetLines(), invalidB);
}

// Whether the caches still describe the text before the edit: laid out at the current width, and
// the same characters outside the edited range.
bool CachesHoldTheOldText(CKVText& text, int32_t start, int32_t end, int32_t inserted) {
  const KVTextLines& lines = text.GetLines();
  const KVCharAdvances& cache = text.GetCharAdvances();
  const std::u16string& old = cache.measured;
  const std::u16string& now = text.GetText();
  const int64_t oldLength = static_cast<int64_t>(old.size());
  const int64_t removed = static_cast<int64_t>(end) - start;
  // The last line must end at the old length and there must be one width per old character, or the
  // indexes used for the splice would miss.
  if (lines.lines.empty() || lines.lines.back().end != oldLength ||
      cache.widths.size() != old.size() || lines.width != text.GetWidthCell().GetDouble()) {
    return false;
  }
  // Replacing 2 of 10 characters by 5 must leave 10 - 2 + 5 = 13. The sums are in 64 bits, so they
  // cannot overflow.
  if (start < 0 || removed < 0 || end > oldLength || inserted < 0 ||
      oldLength - removed + inserted != static_cast<int64_t>(now.size())) {
    return false;
  }
  return old.compare(0, start, now, 0, start) == 0 &&
         old.compare(end, std::u16string::npos, now, start + inserted, std::u16string::npos) == 0;
}

}  // namespace

void RelayoutAfterEdit(CKVText& text, KVTextEditSpan start, KVTextEditSpan end, int32_t inserted,
                       KV_DRECT& invalidA, KV_DRECT& invalidB) {
  KVTextLines& lines = text.GetLines();
  KVCharAdvances& cache = text.GetCharAdvances();
  if (!CachesHoldTheOldText(text, start.position, end.position, inserted)) {
    FullRelayout(text, invalidA, invalidB);
    return;
  }
  const std::u16string& string = text.GetText();
  const int32_t removed = end.position - start.position;
  KV_DRECT oldFrame;
  GetTextBounds(lines, oldFrame);

  // The caret points of the edit in the old layout start the area to repaint.
  KV_DRECT area = EmptyArea();
  for (const KVTextEditSpan& span : {start, end}) {
    // The cache check has made sure that there is at least one line, which the clamp needs.
    const int32_t line = std::clamp(span.line, 0, lines.Count() - 1);
    AddPoint(area, GetCaretPoint(lines, span.position, line, cache),
             lines.lines[static_cast<size_t>(line)].height);
  }

  // From the first line of the edited paragraph to the last line of the paragraph holding the
  // end of the replaced range.
  int32_t firstLine = LineOfChar(lines, start.position, false, 0);
  while (firstLine > 0 &&
         (lines.lines[static_cast<size_t>(firstLine)].flags & KVTextLine::kFirstOfParagraph) == 0) {
    --firstLine;
  }
  const int32_t endLine = LineOfChar(lines, end.position, false, 0);
  const int32_t lastOld = NextParagraphLine(lines, endLine + 1, KVTextLine::kFirstOfParagraph) - 1;
  const int32_t firstChar = lines.LineStart(firstLine);
  const double oldBottom = lines.lines[static_cast<size_t>(lastOld)].Bottom();

  // Only the inserted characters are measured; the others keep their advances.
  auto& widths = cache.widths;
  // This keeps one width per character of the new string: replacing [2, 4) of 10 widths by 3
  // characters leaves 8, then 11, and entries 2 to 4 are measured.
  widths.erase(widths.begin() + start.position, widths.begin() + end.position);
  widths.insert(widths.begin() + start.position, static_cast<size_t>(inserted), 0.0);
  MeasureAdvances(text, cache, nullptr, string, start.position, start.position + inserted);

  KVTextLines fresh;
  BreakLines(text, fresh, cache, string, lines.width, lines.lines[static_cast<size_t>(firstLine)].y,
             firstChar, start.position + inserted);
  // The new lines start at the same y as the old ones, so the difference of the bottoms is the
  // growth in height. Tiny differences count as rounding and move nothing.
  double change = fresh.lines.back().Bottom() - oldBottom;
  if (std::fabs(change) < 0.0001) change = 0.0;

  // The old lines must join the area before the splice discards them.
  GetLinesBounds(lines, firstLine, lastOld, area, false);
  GetLinesBounds(fresh, 0, fresh.Count() - 1, area, false);

  const int32_t lengthChange = inserted - removed;
  lines.lines.erase(lines.lines.begin() + firstLine, lines.lines.begin() + lastOld + 1);
  lines.lines.insert(lines.lines.begin() + firstLine, fresh.lines.begin(), fresh.lines.end());
  const int32_t lastNew = firstLine + fresh.Count() - 1;
  for (int32_t i = lastNew + 1; i < lines.Count(); ++i) {
    // These lines keep their characters, but at shifted indexes: replacing 2 characters by 5 adds
    // 3 to each end.
    lines.lines[static_cast<size_t>(i)].end += lengthChange;
  }

  if (change != 0.0) {
    const int32_t align = text.GetFormat().m_verticalAlign.GetValue();
    // Alignment 1 shares the growth between both sides, 2 keeps the lines below in place and moves
    // the others up, and the rest keep the top in place. For a growth of 10, alignment 1 moves the
    // upper lines by -5 and the lower ones by 5.
    if (align == 1) {
      ShiftLines(lines, 0, lastNew, -change / 2.0);
      ShiftLines(lines, lastNew + 1, lines.Count() - 1, change / 2.0);
      GetLinesBounds(lines, 0, lines.Count() - 1, area, false);
    } else if (align == 2) {
      ShiftLines(lines, 0, lastNew, -change);
      GetLinesBounds(lines, 0, lastNew, area, false);
    } else {
      ShiftLines(lines, lastNew + 1, lines.Count() - 1, change);
      GetLinesBounds(lines, lastNew, lines.Count() - 1, area, false);
    }
  }
  // The spliced lines are marked as current before UpdateLocalFrame, which calls EnsureLayout.
  lines.valid = true;
  text.UpdateLocalFrame();

  KV_DRECT newFrame;
  GetTextBounds(lines, newFrame);
  const bool frameMoved = oldFrame.left != newFrame.left || oldFrame.top != newFrame.top ||
                          oldFrame.right != newFrame.right || oldFrame.bottom != newFrame.bottom;
  const bool background = !text.GetFormat().m_background.GetValue().IsNone();
  // A background fills the whole frame, so a changed frame needs its old and new extent repainted,
  // not just the changed lines.
  if (frameMoved && background) {
    invalidA = oldFrame;
    invalidB = newFrame;
    return;
  }
  invalidA = IsEmptyArea(area) ? KV_DRECT{} : area;
  invalidB = KV_DRECT{};
}
