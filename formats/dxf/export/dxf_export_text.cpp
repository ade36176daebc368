// A text block as TEXT entities, one per laid-out run of one character format, on the baseline
// the page drawing puts it; its background as a solid hatch under them.
#include <cmath>

#include "formats/dxf/export/dxf_export.h"
#include "model/base/draw/measure_port.h"
#include "model/text/layout/text_layout.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "platform/text_encoding.h"

bool CKVExportDxf::ExportTextBlock(CKVText& text) {
  if (text.GetText().empty()) return false;
  std::vector<KVTextRun> runs;
  LayoutLines(text, runs, 0);
  const KV_COLOR& background = text.GetFormat().m_background.GetValue();
  if (!background.IsNone()) {
    const KV_DRECT& frame = text.GetLocalFrame();
    KV_DPOINT corners[5] = {{frame.left, frame.top},
                            {frame.right, frame.top},
                            {frame.right, frame.bottom},
                            {frame.left, frame.bottom},
                            {frame.left, frame.top}};
    m_points.clear();
    for (KV_DPOINT& corner : corners) {
      text.LocalToWorld(corner);
      m_points.push_back(corner.x);
      m_points.push_back(corner.y);
    }
    const DxfHatchDesc hatch{"SOLID", m_colors.MapColorToAci(background), m_points.data(), 5};
    m_calls.drawHatch(m_context, &hatch);
  }
  for (const KVTextRun& run : runs) ExportTextRun(text, run);
  return true;
}

void CKVExportDxf::ExportTextRun(CKVText& text, const KVTextRun& run) {
  const std::u16string& string = text.GetText();
  const int32_t first = std::max(run.first, 0);
  const int32_t end = std::min(run.end, static_cast<int32_t>(string.size()));
  if (run.row == nullptr || first >= end) return;
  // Characters of no colour are not drawn on the page either.
  const KV_COLOR& colour = run.row->m_color.GetValue();
  if (colour.IsNone()) return;
  const double scale = GetTextDrawingScale(text);
  const KVFontMetricsEntry* metrics = GetFontMetrics(*run.row, TheMeasurePort(), text.GetDocument());
  const double ascent = metrics != nullptr ? metrics->ascent * scale : 0.0;
  // The baseline's left end lies the run's ascent down its left edge.
  const KV_DPOINT top = run.corners[0];
  const KV_DPOINT edge{run.corners[3].x - top.x, run.corners[3].y - top.y};
  const double edgeLength = std::hypot(edge.x, edge.y);
  KV_DPOINT at = top;
  if (edgeLength > 0.0 && std::isfinite(edgeLength)) {
    at.x += edge.x / edgeLength * ascent;
    at.y += edge.y / edgeLength * ascent;
  }
  // The baseline's direction; for a run of no width, square to its left edge.
  KV_DPOINT along = run.corners[1];
  if (along.x == top.x && along.y == top.y) along = {top.x + edge.y, top.y - edge.x};
  const std::string characters =
      kvplatform::Utf16ToUtf8String(std::u16string_view(string).substr(static_cast<size_t>(first),
                                                                        static_cast<size_t>(end - first)));
  const DxfTextDesc desc{"Standard",
                         characters.c_str(),
                         static_cast<int32_t>(characters.size()),
                         at.x,
                         at.y,
                         TextRotation(top, along),
                         m_colors.MapColorToAci(colour),
                         TextHeight(run.row->GetSize(), scale)};
  m_calls.drawText(m_context, &desc);
}
