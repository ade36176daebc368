/*
 * Turns a block's text into positioned lines and answers size questions from the same data.
 * EnsureLayout measures the character advances when their cache is stale, then has LayoutToBox run
 * a LineBreaker from the top margin and shift the finished lines for the vertical alignment. The
 * advance cache is working state as well as input: tab widths are written into it during layout,
 * so that summing a line's advances gives its width. Measuring has to come before breaking,
 * because an advance not yet measured counts as zero. Strings that differ from the block's own
 * text go through temporary caches.
 */
#include "model/text/layout/text_layout.h"

#include <algorithm>
#include <cmath>

#include "model/base/draw/measure_port.h"
#include "model/text/layout/text_layout_rows.h"

namespace {

constexpr char16_t kLayoutTab = 9;
constexpr char16_t kLayoutLineFeed = 10;

enum TabStopAlign : int32_t {
  kTabLeft = 0,
  kTabRight = 1,
  kTabCentre = 2,
  kTabPoint = 3,
  kTabComma = 4
};

// Offset of a line of width w inside the width W by the paragraph's alignment.
double AlignmentOffset(int32_t align, double available, double width) {
  double offset = 0.0;
  if (align == 1) offset = (available - width) / 2.0;
  if (align == 2) offset = available - width;
  // Text wider than its room starts at the left edge instead of sticking out there: 70
  // right-aligned in 50 would give -20 and becomes 0.
  return offset > 0.0 ? offset : 0.0;
}

// The line height a paragraph's line spacing gives for a font's line height.
double LineHeight(float spacing, double fontHeight, double scale) {
  // Zero means the font's own height, a positive value an absolute height, and a negative one a
  // percentage of the font's height: -150 with a font height of 10 at scale 1 gives 15.
  if (spacing == 0.0f) return fontHeight * scale;
  if (spacing > 0.0f) return spacing * scale;
  if (spacing == -100.0f) return fontHeight * scale;
  return fontHeight * scale * -spacing / 100.0;
}

// The cap leaves room for one more, since LayParagraph answers m_length + 1 when the text ends
// without a line feed.
int32_t Length(const std::u16string& string) {
  return static_cast<int32_t>(std::min<size_t>(string.size(), INT32_MAX - 1));
}

// One pass of the line breaker over hard paragraphs.
class LineBreaker {
 public:
  LineBreaker(CKVText& text, KVTextLines& lines, KVCharAdvances& cache,
              const std::u16string& string, double width)
      : m_text(text),
        m_lines(lines),
        m_advances(cache.widths),
        m_string(string),
        m_length(Length(string)),
        m_boxWidth(width),
        m_scale(GetTextDrawingScale(text)),
        m_charRows(kvtextlayout::CharacterRows(text)),
        m_paraRows(kvtextlayout::ParagraphRows(text)) {
    CKVTextBlockFormat& format = text.GetFormat();
    m_leftMargin = format.m_leftMargin.GetValue() * m_scale;
    // Margins wider than the box leave a width of zero; each character with a positive advance
    // then gets a line of its own.
    m_available = std::max(
        0.0, width - (format.m_leftMargin.GetValue() + format.m_rightMargin.GetValue()) * m_scale);
    // A line may overrun by a thousandth of the width, 0.2 for 200. Without this slack, rounding
    // could wrap a text laid out at exactly its natural width.
    m_tolerance = m_available * 0.001;
    m_port = TheMeasurePort();
    // Advance() indexes without a check, so the vector must cover the whole string before any line
    // is laid.
    if (m_advances.size() < static_cast<size_t>(m_length)) m_advances.resize(m_length, 0.0);
  }

  int32_t Run(double y, int32_t first, int32_t last) {
    const int32_t before = m_lines.Count();
    m_y = y;
    // The run appends to lines that may already be there, so the last of them decides whether the
    // first new line opens a paragraph.
    m_flags =
        m_lines.lines.empty() || (m_lines.lines.back().flags & KVTextLine::kEndsWithLineFeed) != 0
            ? KVTextLine::kFirstOfParagraph
            : 0;
    int32_t position = std::clamp(first, 0, m_length);
    for (bool firstParagraph = true;; firstParagraph = false) {
      const CKVParagraphRow* row = m_paraRows.Seek(position);
      StartParagraph(row, firstParagraph);
      const int32_t next = LayParagraph(position);
      // LayParagraph can answer m_length + 1, so the range test must come before the string is
      // indexed. A text ending in a line feed gives next == m_length and goes round once more,
      // which adds the empty last line.
      const bool endedWithLineFeed =
          next > 0 && next <= m_length && m_string[next - 1] == kLayoutLineFeed;
      if (!endedWithLineFeed || next > last || next > m_length) break;
      m_flags = (m_flags & ~KVTextLine::kEndsWithLineFeed) | KVTextLine::kFirstOfParagraph;
      // The space after belongs to the paragraph just laid, so it is added before the loop seeks
      // the next row.
      m_y += (row ? row->m_spaceAfter.GetValue() : 0.0f) * m_scale;
      position = next;
    }
    return m_lines.Count() - before;
  }

 private:
  void StartParagraph(const CKVParagraphRow* row, bool firstParagraph) {
    const double left = row ? row->m_leftIndent.GetValue() : 0.0;
    const double firstIndent = row ? row->m_firstIndent.GetValue() : 0.0;
    m_rightIndent = (row ? row->m_rightIndent.GetValue() : 0.0) * m_scale;
    m_continuationIndent = left * m_scale;
    // The first-line indent is relative to the left indent, so a negative one hangs: left 20 and
    // first -20 put the first line at 0 and the following ones at 20.
    m_indent = (firstIndent + left) * m_scale;
    m_lineWidth = std::max(0.0, m_available - m_indent - m_rightIndent);
    m_align = row ? row->m_hAlign.GetValue() : 0;
    // The y given to Run is already the place of its first line, so the first paragraph adds no
    // space before.
    if (!firstParagraph) m_y += (row ? row->m_spaceBefore.GetValue() : 0.0f) * m_scale;
    const float spacing = row ? row->m_lineSpacing.GetValue() : 0.0f;
    m_lineSpacing = spacing;
    m_flags = (m_flags & ~KVTextLine::kSpacingNotNegative) |
              (spacing >= 0.0f ? KVTextLine::kSpacingNotNegative : 0);
  }

  double& Advance(int32_t i) { return m_advances[static_cast<size_t>(i)]; }

  double TabAdvance(double x, int32_t& alignment) {
    // Tab stops count from the left margin while x counts from the indent. With x 10, indent 20
    // and a stop at 50 the tab is 20 wide.
    const double from = x + m_indent;
    return NextTabStop(m_text, from, alignment) - from;
  }

  // Lays out the paragraph from `start`; answers the position after it.
  int32_t LayParagraph(int32_t start) {
    int32_t lineStart = start;
    // x is the width placed on the current line so far, breakAt the last tab, space or hyphen on
    // it, and tab the last tab that following text may still shrink.
    double x = 0.0;
    int32_t breakAt = -1;
    int32_t tab = -1;
    int32_t tabAlign = kTabLeft;
    int32_t i = start;
    while (i < m_length) {
      const char16_t c = m_string[i];
      if (c == kLayoutLineFeed) {
        m_flags |= KVTextLine::kEndsWithLineFeed;
        // The line feed belongs to the line it ends, so the line's end lies one past it; its
        // advance is not added to the width.
        Emit(lineStart, i + 1, x);
        return i + 1;
      }
      double a = Advance(i);
      double tabWidth = 0.0;  // the pending tab's width once this character is placed
      bool endsTab = false;
      if (c == kLayoutTab) {
        a = TabAdvance(x, tabAlign);
        // A tab's width depends on where it stands, so it is worked out on each placement and
        // stored for later sums over the line.
        Advance(i) = a;
      } else {
        if (tab >= 0 &&
            ((tabAlign == kTabPoint && c == u'.') || (tabAlign == kTabComma && c == u','))) {
          // The separator closes the tab: text before it has grown leftwards, and the separator
          // itself starts at the stop, with the rest running on to the right.
          tab = -1;
        }
        if (tab >= 0 && tabAlign != kTabLeft) {
          // Text after an aligned tab grows leftwards into the tab until it is used up.
          double t = Advance(tab);
          if (tabAlign == kTabCentre) {
            a /= 2.0;
            t -= a;
          } else {
            // x already includes the tab's full width. With 30 left in a right tab, a character of
            // 8 leaves 22 and adds nothing to x; a centred tab gives up 4 and x grows by 4.
            t -= a;
            a = 0.0;
          }
          if (t > 0.0) {
            tabWidth = t;
          } else {
            // t is negative here, the part the tab could not absorb: 5 left and a character of 8
            // give t = -3, so x grows by 3 and the tab ends at zero width.
            a -= t;
            tabWidth = 0.0;
            endsTab = true;
          }
        }
      }
      if (x + a - m_lineWidth > m_tolerance) {
        if (i == lineStart) {
          // A character wider than the line stands alone.
          Emit(lineStart, i + 1, a);
          NewLine();
          lineStart = i + 1;
          // With no break point, or one directly before this character, nothing has to be carried
          // over and the line ends just before it.
          x = 0.0;
        } else if (breakAt < 0 || breakAt >= i - 1) {
          Emit(lineStart, i, x);
          NewLine();
          lineStart = i;
          if (c == kLayoutTab) {
            x = 0.0;
            tab = -1;
            breakAt = -1;
            // The tab's width was worked out for the old x. i stays put, so on the next pass the
            // tab is first on its line and is either placed or emitted alone, which keeps the loop
            // moving.
            continue;  // laid out again from the new line's start
          }
          x = Advance(i);
        } else {
          // The text after the break point moves down. For "ab cd" with advances of 10 and a line
          // width of 45, d overflows at x 40: c carries 10, the first line keeps 30 with its
          // space, and d is tried again after c. A tab is a break point itself, so none lies in
          // the carried part.
          const double carried = SumAdvances(breakAt + 1, i);
          Emit(lineStart, breakAt + 1, x - carried);
          NewLine();
          lineStart = breakAt + 1;
          x = carried;
          breakAt = -1;
          tab = -1;
          continue;  // the character is placed again on the new line
        }
        breakAt = -1;
        tab = -1;
        ++i;
        continue;
      }
      if (c == kLayoutTab) {
        breakAt = tab = i;
      } else {
        if (c == u' ' || c == u'-') breakAt = i;
        if (tab >= 0 && tabAlign != kTabLeft) {
          // The shrunk tab is stored only now that the character is known to fit. Storing it
          // before the overflow test would narrow the tab for a character that moves to the next
          // line.
          Advance(tab) = tabWidth;
          if (endsTab) tab = -1;
        }
      }
      x += a;
      ++i;
    }
    // This runs even when nothing is left, so an empty text still gets one line; LayoutToBox
    // relies on that when it takes the last line.
    Emit(lineStart, m_length, x);
    return m_length + 1;  // the text ended without a line feed
  }

  double SumAdvances(int32_t from, int32_t to) const {
    double sum = 0.0;
    for (int32_t k = from; k < to; ++k) sum += m_advances[static_cast<size_t>(k)];
    return sum;
  }

  // After a wrap the following lines take the continuation indent.
  void NewLine() {
    m_flags &= ~(KVTextLine::kFirstOfParagraph | KVTextLine::kEndsWithLineFeed);
    m_indent = m_continuationIndent;
    m_lineWidth = std::max(0.0, m_available - m_indent - m_rightIndent);
  }

  // The largest font among the rows starting before `end`, from the row of the line's start;
  // the first of equal sizes wins.
  const KVFontMetricsEntry* LineFont(int32_t start, int32_t end) {
    // A copy of the walker scans ahead, so m_charRows stays at the row of the line's start.
    kvtextlayout::RowWalker<CKVCharacterRow> rows = m_charRows;
    const CKVCharacterRow* largest = rows.Seek(start);
    while (largest != nullptr && rows.End() < end) {
      const CKVCharacterRow* row = rows.Seek(rows.End());
      if (row != nullptr && row->m_size.GetValue() > largest->m_size.GetValue()) largest = row;
    }
    return largest != nullptr ? GetFontMetrics(*largest, m_port, m_text.GetDocument()) : nullptr;
  }

  void Emit(int32_t start, int32_t end, double width) {
    KVTextLine line;
    line.width = width;
    // Alignment works inside the width left after margins and indents, which are then added back:
    // a text of 60 centred in 100 with margin 7 and indent 20 starts at 20 + 7 + 20 = 47.
    line.x = AlignmentOffset(m_align, m_lineWidth, width) + m_leftMargin + m_indent;
    if (line.x > m_boxWidth) line.x = m_boxWidth;
    m_charRows.Seek(start);
    line.font = LineFont(start, end);
    // Without a character row there is no font, and the height is 0 unless the spacing is
    // absolute.
    line.height = LineHeight(m_lineSpacing, line.font ? line.font->lineHeight : 0.0, m_scale);
    line.y = m_y;
    line.end = end;
    line.flags = m_flags;
    m_lines.lines.push_back(line);
    m_y += line.height;
  }

  CKVText& m_text;
  KVTextLines& m_lines;
  std::vector<double>& m_advances;
  const std::u16string& m_string;
  int32_t m_length;
  double m_boxWidth;
  double m_scale;
  kvtextlayout::RowWalker<CKVCharacterRow> m_charRows;
  kvtextlayout::RowWalker<CKVParagraphRow> m_paraRows;
  CKVMetaDC* m_port = nullptr;
  double m_leftMargin = 0.0;
  // The box width less the side margins; m_lineWidth also takes off the current line's indents and
  // changes after the first line.
  double m_available = 0.0;
  double m_tolerance = 0.0;
  double m_indent = 0.0;
  double m_continuationIndent = 0.0;
  double m_rightIndent = 0.0;
  double m_lineWidth = 0.0;
  int32_t m_align = 0;
  float m_lineSpacing = 0.0f;
  double m_y = 0.0;
  int32_t m_flags = 0;
};

}  // namespace

int32_t BreakLines(CKVText& text, KVTextLines& lines, KVCharAdvances& cache,
                   const std::u16string& string, double width, double y, int32_t first,
                   int32_t last) {
  // Only appends: clearing old lines and setting the valid flag are left to the caller.
  return LineBreaker(text, lines, cache, string, width).Run(y, first, last);
}

void LayoutToBox(CKVText& text, KVTextLines& lines, KVCharAdvances& cache,
                 const std::u16string& string, double width) {
  const double scale = GetTextDrawingScale(text);
  CKVTextBlockFormat& format = text.GetFormat();
  lines.width = width;
  // Must come before BreakLines, which reads the last existing line to choose its starting flags.
  lines.lines.clear();
  BreakLines(text, lines, cache, string, width, format.m_topMargin.GetValue() * scale, 0,
             Length(string));
  const KVTextLine& lastLine = lines.lines.back();
  const double bottom = lastLine.y + lastLine.height;
  const double room = text.GetHeightCell().GetDouble() - scale * format.m_bottomMargin.GetValue();
  double shift = 0.0;
  // With height 100, bottom margin 5 and text ending at 60, the room is 95: the middle shift is
  // 17.5 and the bottom shift 35. Text taller than the room gives a negative shift and moves up.
  if (format.m_verticalAlign.GetValue() == 1) shift = (room - bottom) / 2.0;
  if (format.m_verticalAlign.GetValue() == 2) shift = room - bottom;
  if (shift != 0.0) {
    for (KVTextLine& line : lines.lines) line.y += shift;
  }
  lines.valid = true;
}

double NextTabStop(CKVText& text, double x, int32_t& alignment) {
  const double scale = GetTextDrawingScale(text);
  CKVTextBlockFormat& format = text.GetFormat();
  // The first match in list order wins, so it is the nearest stop only while m_tabs is sorted by
  // position.
  for (const auto& tab : format.m_tabs) {
    if (tab->m_pos.GetValue() * scale > x) {
      alignment = tab->m_align.GetValue();
      return tab->m_pos.GetValue() * scale;
    }
  }
  alignment = 0;
  // A step that is not positive would never move past x: the fresh block's step serves.
  double step = format.m_defTabStop.GetValue();
  if (!(step > 0.0) || !std::isfinite(step)) step = CKVTextBlockFormat::kDefaultTabStep;
  step *= scale;
  // The answer lies strictly beyond x, so a tab standing on a stop still moves: with step 36, x 40
  // gives 72, and so does x 36.
  return step * (std::trunc(x / step) + 1.0);
}

void EnsureLayout(CKVText& text) {
  KVCharAdvances& cache = text.GetCharAdvances();
  KVTextLines& lines = text.GetLines();
  const std::u16string& string = text.GetText();
  if (!cache.IsValidFor(string)) {
    MeasureAdvances(text, cache, nullptr, string, 0, -1);
    // Lines broken with the old advances no longer fit the new ones, even at an unchanged width.
    lines.valid = false;
  }
  const double width = text.GetWidthCell().GetDouble();
  if (lines.valid && lines.width == width) return;
  LayoutToBox(text, lines, cache, string, width);
}

namespace {

// The block's caches when the string is its own text, else caches of the moment.
struct MeasureCaches {
  MeasureCaches(CKVText& text, const std::u16string& string) {
    // The address test comes first and spares comparing the characters when the block's own string
    // is passed.
    const bool own = &string == &text.GetText() || string == text.GetText();
    advances = own ? &text.GetCharAdvances() : &ownAdvances;
    lines = own ? &text.GetLines() : &ownLines;
    if (!advances->IsValidFor(string)) {
      MeasureAdvances(text, *advances, nullptr, string, 0, -1);
      lines->valid = false;
    }
  }
  KVCharAdvances ownAdvances;
  KVTextLines ownLines;
  // May point at the members above, so a copy of this struct would still refer to the caches of
  // its source.
  KVCharAdvances* advances;
  KVTextLines* lines;
};

}  // namespace

double GetNaturalWidth(CKVText& text, const std::u16string& string) {
  MeasureCaches caches(text, string);
  std::vector<double>& advances = caches.advances->widths;
  const double scale = GetTextDrawingScale(text);
  const int32_t length = Length(string);
  auto rows = kvtextlayout::ParagraphRows(text);
  double widest = 0.0;
  bool any = false;
  // The test includes start == length, so an empty string, or the empty paragraph after a final
  // line feed, still counts with its indents.
  for (int32_t start = 0; start <= length;) {
    const CKVParagraphRow* row = rows.Seek(start);
    double x = row ? (row->m_leftIndent.GetValue() + row->m_firstIndent.GetValue()) * scale : 0.0;
    int32_t tab = -1;
    int32_t tabAlign = kTabLeft;
    int32_t i = start;
    for (; i < length && string[i] != kLayoutLineFeed; ++i) {
      double& advance = advances[static_cast<size_t>(i)];
      if (string[i] == kLayoutTab) {
        advance = NextTabStop(text, x, tabAlign) - x;
        tab = i;
        x += advance;
        continue;
      }
      double a = advance;
      if (tab >= 0 && tabAlign != kTabLeft) {
        double& t = advances[static_cast<size_t>(tab)];
        double left = t;
        if (tabAlign == kTabCentre) {
          a /= 2.0;
          left -= a;
        } else {
          left -= a;
          a = 0.0;
        }
        if (left > 0.0) {
          t = left;
        } else {
          t = 0.0;
          a -= left;
          tab = -1;
        }
      }
      x += a;
    }
    x += row ? row->m_rightIndent.GetValue() * scale : 0.0;
    // Indents can make x negative, so the first paragraph sets the value outright; comparing with
    // the initial 0 would lose a negative width that the margins should offset.
    widest = any ? std::max(widest, x) : x;
    any = true;
    start = i + 1;
  }
  const CKVTextBlockFormat& format = text.GetFormat();
  const double width =
      (format.m_leftMargin.GetValue() + format.m_rightMargin.GetValue()) * scale + widest;
  return width > 0.0 ? width : 0.0;
}

double MeasureHeightForWidth(CKVText& text, const std::u16string& string, double width) {
  MeasureCaches caches(text, string);
  if (!caches.lines->valid || caches.lines->width != width) {
    LayoutToBox(text, *caches.lines, *caches.advances, string, width);
  }
  const CKVTextBlockFormat& format = text.GetFormat();
  // GetTextHeight is a difference between two line edges, so the shift for vertical alignment
  // cancels out.
  const double height = GetTextDrawingScale(text) *
                            (format.m_topMargin.GetValue() + format.m_bottomMargin.GetValue()) +
                        GetTextHeight(*caches.lines);
  return height > 0.0 ? height : 0.0;
}

void GetAlignmentSigns(CKVText& text, const CKVParagraphRow* row, int32_t& horizontal,
                       int32_t& vertical) {
  if (row == nullptr) row = text.GetParagraphRow(0);
  static constexpr int32_t kSigns[3] = {1, 0, -1};
  const int32_t align = row != nullptr ? row->m_hAlign.GetValue() : 0;
  // Values outside 0 to 2 count as centred, while a row still missing after the fallback counts as
  // left.
  horizontal = align >= 0 && align <= 2 ? kSigns[align] : 0;
  const int32_t valign = text.GetFormat().m_verticalAlign.GetValue();
  vertical = valign >= 0 && valign <= 2 ? kSigns[valign] : 0;
}

// ---- the text block's layout members ----

void CKVText::EnsureLayout() { ::EnsureLayout(*this); }

double CKVText::GetDrawingScale() { return GetTextDrawingScale(*this); }

// The leading :: is needed here and in the wrappers below, because inside the class the member of
// the same name is found before the free function.
double CKVText::GetNaturalWidth() { return ::GetNaturalWidth(*this, GetText()); }

double CKVText::MeasureTextWidth(const std::u16string& text) {
  return ::GetNaturalWidth(*this, text);
}

double CKVText::MeasureHeightForWidth(double width) {
  return ::MeasureHeightForWidth(*this, GetText(), width);
}

double CKVText::MeasureHeightForWidth(const std::u16string& text, double width) {
  return ::MeasureHeightForWidth(*this, text, width);
}

KV_DPOINT CKVText::GetNaturalSize() {
  const double width = GetNaturalWidth();
  // The width is settled first, since the height depends on where lines wrap at it.
  return {width, MeasureHeightForWidth(width)};
}

KV_DPOINT CKVText::GetCaretPoint(int32_t line, int32_t position) {
  ::EnsureLayout(*this);
  // The free function only reads the two caches, hence the layout call before it; it takes
  // position before line, the reverse of this method.
  return ::GetCaretPoint(m_lines, position, line, m_advances);
}
