// Drawing a text block's laid-out lines through a view's port: backgrounds, glyphs placed on whole
// device pixels and handed over a run at a time, underline and strike-out, greeked cells for small screen text, the drag
// feedback and the selection bounds.
#include <algorithm>
#include <array>

#include "model/cells/objects/document_services.h"
#include "model/cells/index_decoder.h"
#include "model/base/draw/measure_port.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/draw/tool.h"
#include "model/base/model_context.h"
#include "model/text/text_block.h"
#include "model/text/text_host.h"
#include "model/text/layout/text_layout.h"

namespace {

constexpr uint32_t kWhiteRgb = 0xFFFFFF;
constexpr int32_t kGreekPattern = 9;
constexpr COLORREF kDragBarColour = 0x464646;
constexpr double kHandleGlyphPixels = 11.0;

// A block without a host counts as shown.
bool IsShownBy(CKVTextHost* host) { return host == nullptr || host->IsTextShown(); }

// The colours and faces a drawing resolves against: the port's document, else the block's.
CKVDocumentServices* ResolvingDocument(CKVMetaDC& port, CKVText& text) {
  return port.GetDocument() != nullptr ? port.GetDocument() : text.GetDocument();
}

const KVColorTable* ColorTableOf(CKVDocumentServices* document, CKVMetaDC& port) {
  return document != nullptr ? &document->GetIndexDecoder().GetColorTable()
                             : port.GetTables().colors;
}

// Used for filled areas (the background and greeked cells); glyphs and decoration lines go through
// ModelToDevicePoint instead. Values outside the int32 range stop at its limits.
POINT TruncateToDevice(const KV_DPOINT& p) { return {SaturateToInt32(p.x), SaturateToInt32(p.y)}; }

// A brush of a fore (pattern) and a back (fill) colour word; the fore colour fully opaque.
CKVBrush MakeBrush(KV_COLOR fore, KV_COLOR back, int32_t pattern, uint8_t backTransparency) {
  CKVBrush brush;
  brush.patternColor = fore;
  brush.fillColor = back;
  brush.pattern = pattern;
  brush.patternTransparency = 0;
  brush.fillTransparency = backTransparency;
  return brush;
}

// One pass of CKVText::Draw over the lines: the character row in force, the font selected for
// it and whether its characters are greeked.
class TextDrawPass {
 public:
  // The pass keeps a reference to the block's text and raw pointers to its rows, so the text must
  // not change until Finish has run.
  TextDrawPass(CKVText& text, CKVTool& tool, CKVMetaDC& port, const KV_COLOR* overrideColour)
      : m_text(text),
        m_tool(tool),
        m_port(port),
        m_override(overrideColour),
        m_chars(text.GetText()),
        m_length(static_cast<int32_t>(m_chars.size())),
        m_document(ResolvingDocument(port, text)),
        m_colors(ColorTableOf(m_document, port)),
        m_scale(text.GetDrawingScale()),
        m_sizeFactor(GetTextSizeFactor(m_document)) {
    const POINT p0 = tool.ModelToDevicePoint({0.0, 0.0}, true);
    m_pinWorld = {text.GetPinXCell().GetDouble(), text.GetPinYCell().GetDouble()};
    // The pin cells are in the parent's coordinates; a block without a parent uses them as world
    // coordinates directly.
    if (CKVPaintOwner* owner = text.GetParentOwner()) owner->LocalToWorld(m_pinWorld);
    const POINT p1 = tool.ModelToDevicePoint(m_pinWorld, true);
    // Device values saturate, so their difference is taken where it cannot overflow.
    m_pinOffset = {SaturateToInt32(static_cast<double>(p1.x) - p0.x), SaturateToInt32(static_cast<double>(p1.y) - p0.y)};
    // Turns the greeking threshold from points into device units, so that EnterRowAt can compare
    // it with a font size that is also in device units.
    m_greekLimit =
        SaturateToInt32(ModelContext().greekPoints * tool.m_pixelsPerUnitY * kModelPerPoint);
    // Greeking is for screens only; a printer gets real glyphs at any size.
    m_greekAllowed = !port.IsPrinter();
    m_font.angle = text.GetAngleInView(tool);
  }

  void DrawLines(const KV_DRECT* clip) {
    const KVTextLines& lines = m_text.GetLines();
    const KVCharAdvances& advances = m_text.GetCharAdvances();
    for (int32_t i = 0; i < lines.Count(); ++i) {
      const KVTextLine& line = lines.lines[static_cast<size_t>(i)];
      // Relies on the lines being ordered from top to bottom: once one starts below the clip, the
      // rest do too.
      if (clip != nullptr && line.y > clip->bottom) break;
      // A line above or beside the clip is still walked without drawing glyphs, because the row in
      // force has to be right when the next visible line begins.
      const bool outside = clip != nullptr &&
                           (line.y + line.height < clip->top || line.x > clip->right ||
                            line.x + line.width < clip->left);
      const int32_t first = std::min(lines.LineStart(i), m_length);
      const int32_t end = std::clamp(line.end, first, m_length);
      m_baseline = Baseline(line);
      // A row can continue from the line before, so the cell top is worked out again from the new
      // baseline with the ascent already in force. Rows of different size share the baseline: at
      // baseline 20, an ascent of 10 starts the cell at 10 and an ascent of 6 at 14.
      m_cellTop = m_baseline - m_runAscent;
      int32_t pieceStart = first;
      double x = line.x;
      for (int32_t j = first; j < end; ++j) {
        const double cellLeft = x;
        x += advances.At(j);
        // The waiting glyphs and the decorations of the finished piece belong to the old row, so
        // both are drawn before EnterRowAt selects another font. At the first character there is
        // no row yet and both calls do nothing.
        if (j >= m_nextRowStart) {
          FlushRun();
          DecoratePiece(i, pieceStart, j);
          EnterRowAt(j);
          pieceStart = j;
        }
        const char16_t c = m_chars[static_cast<size_t>(j)];
        // Tabs and line feeds have already moved x by their advance but have no glyph.
        if (!m_drawable || outside || c == 9 || c == 10) continue;
        if (m_greeking) {
          m_text.FillGreekCell(&m_tool, {cellLeft, m_cellTop}, {x, line.y + line.height});
        } else {
          AddGlyph(cellLeft, j);
        }
      }
      FlushRun();
      // A row that runs over several lines is decorated line by line, since each line starts a new
      // piece.
      DecoratePiece(i, pieceStart, line.end);
    }
  }

  // Leaves the port's brush and font as they were before the pass.
  void Finish() {
    // The flag is needed because the saved brush pointer alone cannot tell "nothing replaced" from
    // "there was no brush before".
    if (m_brushReplaced) m_port.SelectBrush(m_previousBrush);
    m_port.SelectFont(nullptr);
    // The port must not keep pointing into the block's text.
    m_port.SetText(nullptr, 0);
  }

 private:
  double Baseline(const KVTextLine& line) const {
    const KVFontMetricsEntry* metrics = line.font;
    if (metrics == nullptr) return line.y;
    if ((line.flags & KVTextLine::kSpacingNotNegative) != 0 && metrics->lineHeight > 0.0f) {
      // With this flag the baseline sits at the ascent's share of the line height: a height of 24
      // with ascent 9 and font line height 12 puts it 18 below the top. Otherwise it lies the
      // scaled ascent below the top, whatever the line height.
      return line.y + line.height * (metrics->ascent / metrics->lineHeight);
    }
    return line.y + metrics->ascent * m_scale;
  }

  void EnterRowAt(int32_t j) {
    int32_t rowEnd = m_nextRowStart;
    // Resumes at the row after the current one, with its start position in rowEnd, so the rows are
    // not searched from the beginning at each change.
    m_rowIndex = m_text.FindRowFromPosition(j, m_rowIndex + 1, rowEnd);
    // The last row covers the rest of the text, as in the layout, whatever its count says; so
    // does a row whose count does not reach past j.
    const bool last = m_rowIndex + 1 >= m_text.GetCharacterRowCount();
    m_nextRowStart = !last && rowEnd > j ? rowEnd : m_length;
    m_row = m_text.GetCharacterRow(m_rowIndex);
    // The next row start is already set, so a missing row leaves its characters undrawn and the
    // pass goes on behind them.
    if (m_row == nullptr) {
      m_drawable = false;
      m_greeking = false;
      return;
    }
    CKVText::BuildRunFont(m_font, *m_row, m_document);
    // Replaces the size from BuildRunFont with one in device units, which the greeking test below
    // depends on.
    m_font.size = RoundToDevice(m_row->GetSize() * m_tool.m_fixedScaleY * kModelPerPoint *
                                m_sizeFactor);
    // Has to come after BuildRunFont, which fills the font from the row.
    if (m_override != nullptr) m_font.color = m_override->ToRGB(m_colors);
    // The port sees the text from j on, so later run indices are taken relative to m_textBase:
    // after entering a row at 40, a run starting at 52 is drawn from index 12.
    m_port.SetText(m_chars.data() + j, m_length - j);
    m_textBase = j;
    m_port.SelectFont(&m_font);
    m_rowMetrics = GetFontMetrics(*m_row, TheMeasurePort(), m_text.GetDocument());
    m_runAscent = m_rowMetrics->ascent * m_scale;
    m_cellTop = m_baseline - m_runAscent;
    // Judged by the row's own colour, so characters with no colour stay undrawn even when an
    // override colour is given.
    m_drawable = !m_row->m_color.GetValue().IsNone();
    m_greeking = m_greekAllowed && m_font.size <= m_greekLimit;
    if (m_greeking) {
      m_greekBrush.patternColor = KV_COLOR::FromRgb(m_font.color & kWhiteRgb);
      CKVBrush* replaced = m_port.SelectBrush(&m_greekBrush);
      // Only the first replacement returns the port's own brush. A second greeked row would get
      // back the greek brush itself, and saving that would lose the one to restore.
      if (!m_brushReplaced) {
        m_previousBrush = replaced;
        m_brushReplaced = true;
      }
    }
  }

  void DecoratePiece(int32_t line, int32_t from, int32_t to) {
    // The mask 12 is underline (4) plus strike-out (8); rows with neither, and greeked rows, have
    // nothing to draw.
    if (m_row == nullptr || (m_row->GetStyle() & 12) == 0 || m_greeking || from >= to) return;
    m_text.DrawRunDecorations(&m_tool, line, from, to, m_font, m_row->GetStyle(), m_rowMetrics);
  }

  // The cell's offset from the pin is rounded on its own, so all glyphs of the block move
  // together by whole pixels. Glyphs gather into a run of consecutive characters of one row and
  // line, drawn by one port call.
  void AddGlyph(double cellLeft, int32_t j) {
    // A skipped character or a full buffer ends the run: after characters 5 and 6 and a tab at 7,
    // character 8 is not 5 + 2, so the first two are drawn and a new run starts at 8.
    if (m_runCount > 0 && (j != m_runFirst + m_runCount || m_runCount == kRunCells)) FlushRun();
    if (m_runCount == 0) m_runFirst = j;
    KV_DPOINT g{cellLeft, m_cellTop};
    m_text.LocalToWorld(g);
    // With one pixel per unit and the origin at 0, a pin at 10.4 rounds to 10 and a glyph 3.3
    // further to 3, so it lands on 13. Rounding 13.7 directly would give 14, and the gaps between
    // glyphs would change as the block moves.
    const POINT q = m_tool.ModelToDevicePoint({g.x - m_pinWorld.x, g.y - m_pinWorld.y}, true);
    m_cells[static_cast<size_t>(m_runCount++)] = {SaturateToInt32(static_cast<double>(q.x) + m_pinOffset.x),
                                                   SaturateToInt32(static_cast<double>(q.y) + m_pinOffset.y)};
  }

  void FlushRun() {
    if (m_runCount == 0) return;
    // The cells are device positions, while the index counts from where the port's text begins;
    // the order of SetText and this call therefore matters, and rows are flushed before they
    // change.
    m_port.DrawCharRun(m_cells.data(), m_runFirst - m_textBase, m_runCount);
    m_runCount = 0;
  }

  CKVText& m_text;
  CKVTool& m_tool;
  CKVMetaDC& m_port;
  const KV_COLOR* m_override;
  // Members are initialised in the order declared here: m_length reads m_chars and m_colors reads
  // m_document, so those pairs must not be swapped.
  const std::u16string& m_chars;
  const int32_t m_length;
  CKVDocumentServices* m_document;
  const KVColorTable* m_colors;
  const double m_scale;
  const double m_sizeFactor;
  KV_DPOINT m_pinWorld;
  POINT m_pinOffset{};
  int32_t m_greekLimit = 0;
  bool m_greekAllowed = false;
  CKVBrush m_greekBrush = MakeBrush(KV_COLOR::FromRgb(kWhiteRgb), KV_COLOR::FromRgb(kWhiteRgb),
                                    kGreekPattern, 0);
  FontSpec m_font;

  // The row in force.
  int32_t m_rowIndex = -1;
  // Zero makes the very first character enter a row, and with m_rowIndex at -1 the search begins
  // at row 0.
  int32_t m_nextRowStart = 0;
  const CKVCharacterRow* m_row = nullptr;
  const KVFontMetricsEntry* m_rowMetrics = nullptr;
  double m_runAscent = 0.0;
  int32_t m_textBase = 0;
  bool m_drawable = false;
  bool m_greeking = false;
  bool m_brushReplaced = false;
  CKVBrush* m_previousBrush = nullptr;

  // The line in progress.
  double m_baseline = 0.0;
  double m_cellTop = 0.0;

  // The run of glyphs not drawn yet: device cells of the characters from m_runFirst.
  static constexpr int kRunCells = 64;
  std::array<POINT, kRunCells> m_cells{};
  int32_t m_runFirst = 0;
  int m_runCount = 0;
};

}  // namespace

bool CKVText::Draw(CKVTool* tool, const KV_COLOR* overrideColour, const KV_DRECT* clip) {
  CKVMetaDC* port = tool != nullptr ? tool->m_port : nullptr;
  if (port == nullptr) return false;
  // An empty block has nothing to draw and counts as success; only a missing port answers false.
  if (GetText().empty()) return true;
  // The background needs no lines, but the pass reads lines and advances, which must be current
  // before it starts.
  EnsureLayout();
  // An override colour also recolours the background, but only where the block has one. The clip
  // is not passed on, so the whole box is filled.
  if (!m_format.m_background.GetValue().IsNone()) FillBackground(tool, overrideColour, nullptr);
  // Transparent mode keeps the character cells from painting over the background; the port's
  // earlier mode is put back at the end.
  const int previousMode = port->SetBkMode(kBkTransparent);
  TextDrawPass pass(*this, *tool, *port, overrideColour);
  pass.DrawLines(clip);
  pass.Finish();
  port->SetBkMode(previousMode);
  return true;
}

bool CKVText::IsVisibleIn(CKVTool* tool, int32_t flags) {
  if (tool == nullptr || tool->m_port == nullptr) return false;
  if (GetText().empty() || IsHidden() || !IsShownBy(m_host)) return false;
  // Bit 0 skips the area and skip-list tests, but not the tests for empty, hidden or unshown text
  // above.
  if ((flags & 1) != 0) return true;
  if (tool->m_current.Quads().empty()) return false;
  KV_DQUAD quad;
  // The test uses the block's own box turned into world coordinates, not the extent of the
  // laid-out lines.
  RectToWorldQuad({0.0, 0.0, GetWidthCell().GetDouble(), GetHeightCell().GetDouble()}, quad);
  if (!tool->IntersectsDirtyArea(quad)) return false;
  if (tool->m_skip == nullptr) return true;
  const CKVObject* owner = m_hostObject;
  // The skip list holds objects, so a block is left out through the object that hosts it.
  return std::find(tool->m_skip->begin(), tool->m_skip->end(), owner) == tool->m_skip->end();
}

void CKVText::DrawIfVisible(CKVTool* tool, int32_t flags) {
  if (IsVisibleIn(tool, flags)) Draw(tool, nullptr, nullptr);
}

void CKVText::DrawDragFeedback(CKVTool* tool) {
  if (GetText().empty() || IsHidden() || !IsShownBy(m_host)) return;
  if (ModelContext().useWysiwyg) {
    Draw(tool, nullptr, nullptr);
    return;
  }
  CKVMetaDC* port = tool != nullptr ? tool->m_port : nullptr;
  if (port == nullptr) return;
  EnsureLayout();
  // The height of one device pixel in model units.
  const double pixel = tool->DeviceToModelY(1.0);
  CKVXorFill bars;
  bars.Begin(port, &kDragBarColour);
  const KVTextLines& lines = GetLines();
  for (int32_t i = 0; i < lines.Count(); ++i) {
    const KVTextLine& line = lines.lines[static_cast<size_t>(i)];
    // Bars after the first start one pixel lower. Filling is by XOR, so a pixel row shared by two
    // neighbouring bars would be painted twice and turn back to what was there before.
    const double top = line.y + (i == 0 ? 0.0 : pixel);
    KV_DPOINT corners[4] = {{line.x, top},
                            {line.x + line.width, top},
                            {line.x + line.width, line.Bottom()},
                            {line.x, line.Bottom()}};
    POINT points[4];
    for (int k = 0; k < 4; ++k) {
      LocalToWorld(corners[k]);
      points[k] = tool->ModelToDevicePoint(corners[k], true);
    }
    port->FillPolygon(points, 4);
  }
  bars.End();
}

void CKVText::AddSelectionBounds(CKVTool* tool, int32_t kind, KV_DRECT* bounds) {
  if ((kind != 2 && kind != 3) || tool == nullptr || bounds == nullptr) return;
  // Handles are 11 pixels wide and centred on the box edges, so half of one sticks out. If a pixel
  // is 2 units and the block 100 wide, the box runs from -11 to 111.
  const double halfX = tool->DeviceToModelX(kHandleGlyphPixels) * 0.5;
  const double halfY = tool->DeviceToModelY(kHandleGlyphPixels) * 0.5;
  const KV_DRECT box{-halfX, -halfY, GetWidthCell().GetDouble() + halfX,
                     GetHeightCell().GetDouble() + halfY};
  bounds->Union(*bounds, box);
  // Kind 3 also takes in the local pin, which may lie outside the box.
  if (kind == 3) {
    const double pinX = GetLocPinXCell().GetDouble();
    const double pinY = GetLocPinYCell().GetDouble();
    bounds->left = std::min(bounds->left, pinX);
    bounds->top = std::min(bounds->top, pinY);
    bounds->right = std::max(bounds->right, pinX);
    bounds->bottom = std::max(bounds->bottom, pinY);
  }
}

void CKVText::BuildRunFont(FontSpec& font, const CKVCharacterRow& row, CKVDocumentServices* document) {
  MakeFontDescription(font, row, document);
}

double CKVText::GetAngleInView(const CKVTool& tool) {
  double angle = AngleToWorld(GetAngleCell().GetDouble()) - tool.m_angle;
  // Each mirroring reverses the sense of rotation, so two cancel out. A world angle of 30 degrees
  // in a view turned by 10 gives 20, or -20 with one flip, and 20 again with both.
  if (tool.m_flipX != 0) angle = -angle;
  if (tool.m_flipY != 0) angle = -angle;
  return NormalizeAngle(angle);
}

void CKVText::FillBackground(CKVTool* tool, const KV_COLOR* colour, const KV_DRECT* clip) {
  CKVMetaDC* port = tool != nullptr ? tool->m_port : nullptr;
  if (port == nullptr) return;
  KV_DRECT box{0.0, 0.0, GetWidthCell().GetDouble(), GetHeightCell().GetDouble()};
  // A clip that misses the box leaves nothing to fill.
  if (clip != nullptr && !box.Intersect(box, *clip)) return;
  KV_DQUAD quad;
  RectToWorldQuad(box, quad);
  POINT points[4];
  const KV_DPOINT* corners[4] = {&quad.p0, &quad.p1, &quad.p2, &quad.p3};
  for (int k = 0; k < 4; ++k) {
    points[k] = TruncateToDevice(tool->ModelToDeviceDPoint(*corners[k], true));
  }
  const KV_COLOR fill = colour != nullptr ? *colour : m_format.m_background.GetValue();
  CKVDocumentServices* document = ResolvingDocument(*port, *this);
  port->SetBkColor(fill.ToRGB(ColorTableOf(document, *port)));
  CKVBrush brush =
      MakeBrush(KV_COLOR::FromIndex(0), fill, 1, m_format.m_backgroundAlpha.GetValue());
  CKVBrush* previous = port->SelectBrush(&brush);
  port->FillPolygon(points, 4);
  // The brush is a local object, so the port must let go of it before this function returns.
  port->SelectBrush(previous);
}

void CKVText::DrawRunDecorations(CKVTool* tool, int32_t line, int32_t from, int32_t to,
                                 const FontSpec& font, uint8_t style,
                                 const KVFontMetricsEntry* rowMetrics) {
  const KVTextLines& lines = GetLines();
  if (line < 0 || line >= lines.Count()) return;
  const KVTextLine& textLine = lines.lines[static_cast<size_t>(line)];
  const KVFontMetricsEntry* lineMetrics = textLine.font;
  // Characters past the line's visible end get no decoration; a piece lying wholly there is
  // dropped by the next test.
  to = std::min(to, textLine.VisibleEnd());
  if (from >= to || lineMetrics == nullptr) return;
  const double scale = GetDrawingScale();
  const KV_DPOINT a = GetCaretPoint(line, from);
  const KV_DPOINT b = GetCaretPoint(line, to);
  if ((style & FontSpec::kUnderline) != 0) {
    // Taken from the line's metrics, so runs of different size on one line share an unbroken
    // underline.
    const double u = lineMetrics->underlineOffset * scale;
    DrawDecorationLine(tool, {a.x, a.y + u}, {b.x, b.y + u},
                       lineMetrics->underlineThickness * scale, font.color);
  }
  if ((style & FontSpec::kStrikeOut) != 0 && rowMetrics != nullptr) {
    // Strike-out follows the run's own size, so the offset is first moved down to the top of the
    // run's cell. With line ascent 20, row ascent 12, offset 8 and scale 1, the line lies 16 below
    // the caret point.
    const double m =
        (lineMetrics->ascent - rowMetrics->ascent + rowMetrics->strikeOutOffset) * scale;
    DrawDecorationLine(tool, {a.x, a.y + m}, {b.x, b.y + m},
                       rowMetrics->strikeOutThickness * scale, font.color);
  }
}

void CKVText::DrawDecorationLine(CKVTool* tool, KV_DPOINT a, KV_DPOINT b, double thickness,
                                 uint32_t colour) {
  CKVMetaDC* port = tool != nullptr ? tool->m_port : nullptr;
  if (port == nullptr) return;
  const uint32_t rgb = colour & kWhiteRgb;
  // Thicker than one pixel, the line is a filled quad that grows downwards from a and b. Anything
  // thinner is stroked with a pen of weight 1, since the quad's corners could round onto the same
  // device row and leave nothing to fill.
  if (thickness > tool->DeviceToModelY(1.0)) {
    KV_DPOINT corners[4] = {a, b, {b.x, b.y + thickness}, {a.x, a.y + thickness}};
    POINT points[4];
    for (int k = 0; k < 4; ++k) {
      LocalToWorld(corners[k]);
      points[k] = tool->ModelToDevicePoint(corners[k], true);
    }
    CKVBrush brush = MakeBrush(KV_COLOR::FromRgb(rgb), KV_COLOR::FromRgb(rgb), 1, 0);
    CKVBrush* previous = port->SelectBrush(&brush);
    port->FillPolygon(points, 4);
    port->SelectBrush(previous);
    return;
  }
  // The points are the function's own copies, so converting them in place does not affect the
  // caller.
  LocalToWorld(a);
  LocalToWorld(b);
  CKVPen pen;
  pen.pattern = 1;
  pen.weight = 1;
  pen.color = KV_COLOR::FromRgb(rgb);
  CKVPen* previous = port->SelectPen(&pen);
  port->BeginPath(0);
  port->MoveToPoint(tool->ModelToDevicePoint(a, true));
  port->LineToPoint(tool->ModelToDevicePoint(b, true));
  port->EndPath();
  port->StrokePath();
  // The pen is local too and has to be deselected, but only after the path has been stroked with
  // it.
  port->SelectPen(previous);
}

// Fills with whatever brush the port has selected; in a draw pass EnterRowAt has already selected
// the greek brush in the row's colour.
void CKVText::FillGreekCell(CKVTool* tool, KV_DPOINT topLeft, KV_DPOINT bottomRight) {
  CKVMetaDC* port = tool != nullptr ? tool->m_port : nullptr;
  if (port == nullptr) return;
  KV_DPOINT corners[4] = {topLeft,
                          {bottomRight.x, topLeft.y},
                          bottomRight,
                          {topLeft.x, bottomRight.y}};
  POINT points[4];
  for (int k = 0; k < 4; ++k) {
    // Each corner is converted on its own, so the cell turns with a rotated block instead of
    // staying an upright rectangle.
    LocalToWorld(corners[k]);
    points[k] = TruncateToDevice(tool->ModelToDeviceDPoint(corners[k], true));
  }
  port->FillPolygon(points, 4);
}
