/*
 * Draws a text block as a background quad and then glyph by glyph, with line positions and
 * character advances taken from the block's own layout. DrawText builds a TextBlockExport, whose
 * constructor ensures that layout before anything reads it, and paints the background first so
 * that the text lies on top. DrawLines walks the characters in order and keeps the current
 * formatting in m_run, which EnterRunAt replaces when the walk reaches the run's end. The search
 * for the next run starts after the current row, so characters have to be visited in ascending
 * order. Positions stay in the block's local space until DrawGlyph and FillQuad map them to the
 * page.
 */
#include "formats/pdf/text/text_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "formats/pdf/export_color.h"
#include "formats/pdf/export_device.h"
#include "formats/pdf/vector_writer.h"
#include "model/base/draw/font_spec.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"

namespace {

constexpr uint8_t kUnderlineStyle = 4;
constexpr uint8_t kRaisedScript = 1;
constexpr uint8_t kLoweredScript = 2;
constexpr double kScriptSizeFactor = 0.6;
constexpr double kRaiseOfLineHeight = 0.4;

// The run in force while the characters of one block are walked.
struct ExportTextRun {
  // One before the first row, as EnterRunAt searches from row + 1.
  int32_t row = -1;
  int32_t nextStart = 0;  // where the next run begins
  int32_t key = 0;
  uint8_t style = 0;
  uint8_t position = 0;
  double size = 0;  // points on the page
  bool shown = false;
  ExportColor color;
};

class TextBlockExport {
 public:
  TextBlockExport(ExportDevice& device, CKVText& text)
      : m_device(device),
        m_writer(*device.writer),
        m_text(text),
        m_chars(text.GetText()),
        m_length(static_cast<int32_t>(m_chars.size())),
        m_docScale(text.GetDrawingScale()) {
    m_text.EnsureLayout();
    const double angle = NormalizeAngle(m_text.AngleToWorld(m_text.GetAngleCell().GetDouble()));
    // A turn of pi/6 is handed on as 11 pi/6, the same turn the other way round. Angles within
    // 1e-6 of zero become exactly 0, not a full turn.
    m_angle = std::abs(angle) > 1e-6 ? static_cast<float>(2 * std::numbers::pi - angle) : 0.0f;
  }

  void DrawBackground() {
    const KV_COLOR& background = m_text.GetFormat().m_background.GetValue();
    if (background.IsNone()) return;
    const double width = m_text.GetWidthCell().GetDouble(), height = m_text.GetHeightCell().GetDouble();
    FillQuad({0, 0}, {width, 0}, {width, height}, {0, height}, ToExportColor(background, ExportColorTable(m_device)));
  }

  void DrawLines() {
    const KVTextLines& lines = m_text.GetLines();
    const KVCharAdvances& advances = m_text.GetCharAdvances();
    for (int32_t i = 0; i < lines.Count(); ++i) {
      const KVTextLine& line = lines.lines[static_cast<size_t>(i)];
      // Both ends are held inside the text so that m_chars is not read past its end. The min also
      // keeps clamp's lower bound from exceeding its upper one, which clamp requires.
      const int32_t first = std::min(lines.LineStart(i), m_length);
      const int32_t end = std::clamp(line.end, first, m_length);
      const double baseline = Baseline(line);
      double x = line.x;
      for (int32_t p = first; p < end; ++p) {
        const double glyphX = x;
        // Added before the skip below, so that spaces, tabs and characters of hidden runs still
        // move the following glyphs along.
        x += advances.At(p);
        if (p >= m_run.nextStart) EnterRunAt(p);
        const char16_t c = m_chars[static_cast<size_t>(p)];
        if (!m_run.shown || c == u' ' || c == u'\t' || c == u'\n') continue;
        DrawGlyph(glyphX, baseline, line, c);
        if ((m_run.style & kUnderlineStyle) != 0) DrawUnderline(i, p, line);
      }
    }
  }

 private:
  // As the window places it: the line's share of its height above the baseline when the spacing
  // is not negative, else the ascent of its largest font.
  double Baseline(const KVTextLine& line) const {
    const KVFontMetricsEntry* metrics = line.font;
    if (metrics == nullptr) return line.y;
    // With a line height of 12, an ascent of 8 and a font line height of 10, the baseline is at
    // line.y + 12 * 0.8 = line.y + 9.6. The test for a positive lineHeight guards the division.
    if ((line.flags & KVTextLine::kSpacingNotNegative) != 0 && metrics->lineHeight > 0.0f)
      return line.y + line.height * (metrics->ascent / metrics->lineHeight);
    return line.y + metrics->ascent * m_docScale;
  }

  void EnterRunAt(int32_t p) {
    int32_t rowEnd = m_run.nextStart;
    m_run.row = m_text.FindRowFromPosition(p, m_run.row + 1, rowEnd);
    // The last run covers the rest of the text, as in the layout; so does a row whose count does
    // not reach past p.
    const bool last = m_run.row + 1 >= m_text.GetCharacterRowCount();
    // Either way the next start lies past p, so a run is entered once and not again at each
    // character. Ten characters under two rows with counts 4 and 3 give runs ending at 4 and 10.
    m_run.nextStart = !last && rowEnd > p ? rowEnd : m_length;
    const CKVCharacterRow* row = m_text.GetCharacterRow(m_run.row);
    m_run.shown = row != nullptr && !row->m_color.GetValue().IsNone();
    // The style, size and colour of the previous run stay in place but are not read, as DrawLines
    // checks shown first.
    if (row == nullptr) return;
    CKVDocument* document = m_device.document;
    const CIndexDecoder* decoder = document != nullptr ? &document->GetIndexDecoder() : nullptr;
    const KVFaceEntry& face = row->ResolveRunFont(decoder);
    m_run.style = row->GetStyle();
    m_run.key = m_device.FontKeyOf(face.face != nullptr ? *face.face : std::u16string_view(), m_run.style);
    m_run.position = row->m_pos.GetValue();
    // Char.Size points in the layout's model units, then on the page.
    m_run.size = row->GetSize() * kModelPerPoint * m_docScale * m_device.scale;
    // A 10 point character is drawn at 6 points.
    if (m_run.position == kRaisedScript || m_run.position == kLoweredScript) m_run.size *= kScriptSizeFactor;
    m_run.color = ToExportColor(row->m_color.GetValue(), ExportColorTable(m_device));
  }

  void DrawGlyph(double x, double baseline, const KVTextLine& line, char16_t c) {
    KV_DPOINT point{x, baseline};
    m_text.LocalToWorld(point);
    double pageY = m_device.PageY(point.y);
    // Raised on the page, whatever the text's angle.
    if (m_run.position == kRaisedScript) pageY += kRaiseOfLineHeight * line.height * m_device.scale;
    // Each glyph is a text object of its own that sets its font and colour again, so it does not
    // depend on what a fill drawn before it left in the writer.
    m_writer.BeginText();
    m_writer.SetFont(m_run.key, static_cast<float>(m_run.size));
    m_writer.SetColor(m_run.color.c0, m_run.color.c1, m_run.color.c2, m_run.color.c3, m_run.color.mode, true);
    m_writer.ShowChar(static_cast<float>(m_device.PageX(point.x)), static_cast<float>(pageY), c, m_angle);
    m_writer.EndText();
  }

  // The band of the line's underline under character p.
  void DrawUnderline(int32_t line, int32_t p, const KVTextLine& textLine) {
    const KVFontMetricsEntry* metrics = textLine.font;
    if (metrics == nullptr) return;
    // The band runs from the caret before p to the caret after it, so the bands of neighbouring
    // underlined characters meet without a gap.
    const KV_DPOINT left = m_text.GetCaretPoint(line, p), right = m_text.GetCaretPoint(line, p + 1);
    const double top = textLine.y + m_docScale * metrics->underlineOffset;
    const double bottom = top + m_docScale * metrics->underlineThickness;
    FillQuad({left.x, top}, {right.x, top}, {right.x, bottom}, {left.x, bottom}, m_run.color);
  }

  // The colour first: a path must be painted right after it is built.
  void FillQuad(KV_DPOINT a, KV_DPOINT b, KV_DPOINT c, KV_DPOINT d, const ExportColor& color) {
    m_writer.SetColor(color.c0, color.c1, color.c2, color.c3, color.mode, true);
    // The corners come in order around the quad and are mapped one by one, so that the fill turns
    // with the block.
    KV_DPOINT corners[4] = {a, b, c, d};
    for (int k = 0; k < 4; ++k) {
      m_text.LocalToWorld(corners[k]);
      const double x = m_device.PageX(corners[k].x), y = m_device.PageY(corners[k].y);
      if (k == 0) m_writer.MoveTo(x, y);
      else m_writer.LineTo(x, y);
    }
    m_writer.ClosePath();
    m_writer.EoFill();
  }

  ExportDevice& m_device;
  VectorWriter& m_writer;
  CKVText& m_text;
  // m_length is initialized from this reference, so it has to stay declared after it.
  const std::u16string& m_chars;
  const int32_t m_length;
  const double m_docScale;
  float m_angle = 0;
  ExportTextRun m_run;
};

}  // namespace

void DrawText(ExportDevice& device, CKVText& text) {
  if (device.writer == nullptr || text.GetText().empty()) return;
  CKVPlaceObject* host = text.GetHostObject();
  // A host that is not a paint has no switch to hide its text, so the block is drawn.
  auto* paint = dynamic_cast<CKVPaint*>(host);
  if (paint != nullptr && !paint->IsTextShown()) return;
  TextBlockExport block(device, text);
  block.DrawBackground();
  block.DrawLines();
}
