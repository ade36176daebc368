/*
 * Cuts laid-out lines into run boxes, each within one line and one character row. LayoutLines
 * brings the layout up to date, walks lines and rows forwards together while adding up the cached
 * advances, and appends the boxes to the caller's vector. Boxes are built in the block's local
 * frame, and at the end only those added by this call are turned into world coordinates.
 */
#include "model/base/draw/measure_port.h"
#include "model/text/layout/text_layout.h"
#include "model/text/layout/text_layout_rows.h"

namespace {

bool EndsRun(char16_t c) { return c == 9 || c == 10; }

// One run box: smaller fonts sit on the line's baseline.
KVTextRun MakeRun(CKVDocumentServices* document, const KVTextLine& line, const CKVCharacterRow* row,
                  double left, double right, int32_t first, int32_t end, double scale) {
  const KVFontMetricsEntry* font =
      row != nullptr ? GetFontMetrics(*row, TheMeasurePort(), document) : nullptr;
  const double lineAscent = line.font != nullptr ? line.font->ascent : 0.0;
  const double runAscent = font != nullptr ? font->ascent : 0.0;
  // Metrics are unscaled, hence the factor. With a line ascent of 30, a run ascent of 20 and scale
  // 1, the box starts 10 below the line's top.
  const double top = line.y + (lineAscent - runAscent) * scale;
  const double bottom = top + (font != nullptr ? font->lineHeight : 0.0) * scale;
  KVTextRun run;
  run.corners[0] = {left, top};
  run.corners[1] = {right, top};
  run.corners[2] = {right, bottom};
  run.corners[3] = {left, bottom};
  run.first = first;
  run.end = end;
  run.row = row;
  return run;
}

}  // namespace

void LayoutLines(CKVText& text, std::vector<KVTextRun>& runs, int32_t) {
  EnsureLayout(text);
  const KVTextLines& lines = text.GetLines();
  const KVCharAdvances& cache = text.GetCharAdvances();
  const std::u16string& string = text.GetText();
  const int32_t length = static_cast<int32_t>(string.size());
  const double scale = GetTextDrawingScale(text);
  CKVDocumentServices* document = text.GetDocument();
  auto rows = kvtextlayout::CharacterRows(text);
  const size_t firstRun = runs.size();
  for (int32_t l = 0; l < lines.Count(); ++l) {
    const KVTextLine& line = lines.lines[static_cast<size_t>(l)];
    const int32_t end = std::min(line.end, length);
    int32_t i = std::min(lines.LineStart(l), end);
    double x = line.x;
    while (true) {
      // Tabs and line feeds lie between runs.
      while (i < end && EndsRun(string[static_cast<size_t>(i)])) x += cache.At(i++);
      const int32_t first = i;
      // The walker cannot go back; that suffices because first never decreases, even from line to
      // line.
      const CKVCharacterRow* row = rows.Seek(first);
      const int32_t rowEnd = rows.End();
      const double left = x;
      while (i < end && i < rowEnd && !EndsRun(string[static_cast<size_t>(i)])) x += cache.At(i++);
      int32_t rest = i;
      while (rest < end && EndsRun(string[static_cast<size_t>(rest)])) ++rest;
      // Nothing but tabs and line feeds is left, so this run is the line's last. A line without
      // other characters gets no box.
      if (rest >= end) {
        // The line's last run reaches its right end and bottom.
        if (first == i) break;
        KVTextRun run = MakeRun(document, line, row, left, line.x + line.width, first, i, scale);
        run.corners[1].x = run.corners[2].x = line.x + line.width;
        run.corners[2].y = run.corners[3].y = line.Bottom();
        runs.push_back(run);
        break;
      }
      if (first < i) runs.push_back(MakeRun(document, line, row, left, x, first, i, scale));
    }
  }
  for (size_t r = firstRun; r < runs.size(); ++r) {
    for (KV_DPOINT& corner : runs[r].corners) text.LocalToWorld(corner);
  }
}
