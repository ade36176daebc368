// Layout of a text block in its own local frame: measuring characters through the measuring
// port, breaking lines inside the margins, tab stops, alignment, the natural size of a text, the
// run boxes exporters read, and caret and hit geometry over the laid-out lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/base/model_context.h"
#include "model/text/text_lines.h"

class CKVCharacterRow;
class CKVDocumentServices;
class CKVMetaDC;
class CKVParagraphRow;
class CKVText;
struct FontSpec;

// ---- measuring (text_layout_measure.cpp) ----

// The font metrics measured so far, sorted by size; the model context owns the one the program
// uses (`TheFontMetricsCache`). Without a measuring port a record of zero
// metrics is answered; it is kept apart, so a port installed later measures afresh.
class KVFontMetricsCache : public KVContextCache {
 public:
  // The face of the row's font id comes from the document given, else from the port's.
  const KVFontMetricsEntry* Lookup(const CKVCharacterRow& row, CKVMetaDC* port,
                                   CKVDocumentServices* document = nullptr);
  // Later lookups measure again; records already handed out stay alive for the lines holding
  // them.
  void Forget();

 private:
  std::vector<std::unique_ptr<KVFontMetricsEntry>> m_entries;
  std::vector<std::unique_ptr<KVFontMetricsEntry>> m_unmeasured;
  std::vector<std::unique_ptr<KVFontMetricsEntry>> m_retired;
};
KVFontMetricsCache& TheFontMetricsCache();

// The font a character row asks for; underline and strike-out are left to the line drawing.
// The height is the caller's.
void MakeFontDescription(FontSpec& font, const CKVCharacterRow& row, CKVDocumentServices* document);
const KVFontMetricsEntry* GetFontMetrics(const CKVCharacterRow& row, CKVMetaDC* port,
                                         CKVDocumentServices* document = nullptr);
// The factor by which the document multiplies screen font heights; documents keep 1.0 until their
// settings carry another one.
double GetTextSizeFactor(CKVDocumentServices* document);
// The document's drawing scale, 1.0 without a document or for a scale that is not positive.
double GetTextDrawingScale(CKVText& text);
// Measures the advances of characters [first, end) of `string` (end -1: its length) in the
// block's character formats. The port null: the measuring port. Without any port the advances
// are 0. Measuring from 0 restarts the cache for the string.
void MeasureAdvances(CKVText& text, KVCharAdvances& cache, CKVMetaDC* port,
                     const std::u16string& string, int32_t first, int32_t end);

// Clears the cache's valid flag when it was measured from another string; answers the string it
// was measured from.
const std::u16string& InvalidateIfStringChanged(KVCharAdvances& cache,
                                                const std::u16string& string);

// ---- line breaking (text_layout.cpp) ----

// Both caches of the block made current for its text at its Width.
void EnsureLayout(CKVText& text);
// A full layout of `string` at `width` from the top margin, then the vertical alignment.
void LayoutToBox(CKVText& text, KVTextLines& lines, KVCharAdvances& cache,
                 const std::u16string& string, double width);
// Lays out the hard paragraphs from `first` until one ends beyond `last`, appending lines from y;
// answers the number of lines appended.
int32_t BreakLines(CKVText& text, KVTextLines& lines, KVCharAdvances& cache,
                   const std::u16string& string, double width, double y, int32_t first,
                   int32_t last);
// The first tab stop beyond x (local units, scale applied) and its alignment; past the last
// stop, the next multiple of the default step with alignment 0.
double NextTabStop(CKVText& text, double x, int32_t& alignment);
// The widest hard line of `string` unwrapped, plus the side margins; never negative.
double GetNaturalWidth(CKVText& text, const std::u16string& string);
// The height of `string` laid out at `width` plus the top and bottom margins; never negative.
double MeasureHeightForWidth(CKVText& text, const std::u16string& string, double width);
// Signs that keep a box anchored while its size follows the text: horizontal 1 left, 0 centre,
// -1 right; vertical 1 top, 0 middle, -1 bottom. A null row: the first paragraph row.
void GetAlignmentSigns(CKVText& text, const CKVParagraphRow* row, int32_t& horizontal,
                       int32_t& vertical);

// ---- run boxes (text_layout_runs.cpp) ----

struct KVTextRun {
  KV_DPOINT corners[4];  // top-left, top-right, bottom-right, bottom-left, world coordinates
  int32_t first = 0;
  int32_t end = 0;
  const CKVCharacterRow* row = nullptr;
};
// Every line cut into runs of one character row without tabs or line feeds.
void LayoutLines(CKVText& text, std::vector<KVTextRun>& runs, int32_t flags);

// ---- caret and hit geometry (text_layout_caret.cpp) ----

double SumAdvances(const KVCharAdvances& cache, int32_t from, int32_t to);
// Zeroed when there are no lines.
void GetTextBounds(const KVTextLines& lines, KV_DRECT& bounds);
void GetLinesBounds(const KVTextLines& lines, int32_t first, int32_t last, KV_DRECT& bounds,
                    bool whole);
double GetTextHeight(const KVTextLines& lines);
int32_t LineAtY(const KVTextLines& lines, double y);
int32_t LineOfChar(const KVTextLines& lines, int32_t position, bool after, int32_t from);
// The first line from `from` whose flags share a bit with the mask; the line count when none.
int32_t NextParagraphLine(const KVTextLines& lines, int32_t from, int32_t mask);
int32_t CharIndexAtX(const KVTextLines& lines, int32_t line, double x, const KVCharAdvances& cache,
                     bool toEnd);
int32_t HitTestCaret(const KVTextLines& lines, KV_DPOINT point, const KVCharAdvances& cache,
                     bool toEnd, int32_t& line);
// -1 (and line -1) when no character is under the point.
int32_t HitTestChar(const KVTextLines& lines, KV_DPOINT point, const KVCharAdvances& cache,
                    int32_t& line);
double XOfChar(const KVTextLines& lines, int32_t position, int32_t line,
               const KVCharAdvances& cache);
// The x of the position and the top of the line.
KV_DPOINT GetCaretPoint(const KVTextLines& lines, int32_t position, int32_t line,
                        const KVCharAdvances& cache);

// ---- incremental relayout (text_layout_relayout.cpp) ----

struct KVTextEditSpan {
  int32_t position = 0;
  int32_t line = 0;
};
// After [start, end) of the old text was replaced by `inserted` characters: lays out again only
// the edited paragraphs, moves the lines after them, and answers the areas to repaint.
void RelayoutAfterEdit(CKVText& text, KVTextEditSpan start, KVTextEditSpan end, int32_t inserted,
                       KV_DRECT& invalidA, KV_DRECT& invalidB);
