/*
 * Passes shape properties on to one paint of the document and builds free-form outlines as
 * geometry sections of its shape. An outline runs from BeginOutline, which empties the shape,
 * through moves and drawn rows to EndOutline, which flattens the sections and updates the frame. A
 * move only stores a point; the next drawn row opens a section there, and m_section holds it until
 * another move or the end. Rows drawn outside that span are dropped, as are calls on a paint of an
 * unsuitable kind.
 */
#include "formats/powerpoint/import/build/ppt_model_paint.h"

#include <numbers>

#include "model/document/document.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"

void CPptModelPaint::SetCell(PptPaintCell cell, int32_t value) {
  CKVDrawPaint* draw = m_paint.AsDrawPaint();
  if (draw == nullptr) return;
  // Colors keep their low 24 bits, so 0x08123456 is set as 0x123456; patterns, weights and line
  // ends use the value unchanged.
  const auto rgb = static_cast<uint32_t>(value) & 0xFFFFFF;
  switch (cell) {
    case PptPaintCell::kLinePattern: draw->SetLinePattern(nullptr, value); break;
    case PptPaintCell::kLineWeight: draw->SetLineWeight(nullptr, value); break;
    case PptPaintCell::kLineColor: draw->SetLineColorRGB(nullptr, rgb); break;
    case PptPaintCell::kFillPattern: draw->SetFillPattern(nullptr, value); break;
    case PptPaintCell::kFillColor: draw->SetFillColorRGB(nullptr, rgb); break;
    case PptPaintCell::kFillPatColor: draw->SetFillPatColorRGB(nullptr, rgb); break;
    case PptPaintCell::kShadowPattern: draw->SetShadowPattern(nullptr, value); break;
    case PptPaintCell::kShadowColor: draw->SetShadowColorRGB(nullptr, rgb); break;
    case PptPaintCell::kLineBegin:
    case PptPaintCell::kLineEnd:
    case PptPaintCell::kLineEndsSize: {
      // Only arrow paints have line ends; on other draw paints these three cells are ignored.
      auto* arrows = dynamic_cast<CKVArrowDrawPaint*>(draw);
      if (arrows == nullptr) break;
      if (cell == PptPaintCell::kLineBegin) arrows->SetLineBegin(nullptr, value);
      else if (cell == PptPaintCell::kLineEnd) arrows->SetLineEnd(nullptr, value);
      else arrows->SetLineEndsSize(nullptr, value);
      break;
    }
  }
}

// Reads through the base paint, so unlike SetCell it needs no draw paint. Colors are looked up
// with the document's color table and come back as RGB.
int32_t CPptModelPaint::GetCell(PptPaintCell cell) const {
  const KVColorTable* colors = &m_document.GetIndexDecoder().GetColorTable();
  switch (cell) {
    case PptPaintCell::kLinePattern: return m_paint.GetLinePattern();
    case PptPaintCell::kLineWeight: return m_paint.GetLineWeight();
    case PptPaintCell::kLineColor: return m_paint.GetLineColorRGB(colors);
    case PptPaintCell::kLineBegin: return m_paint.GetLineBegin();
    case PptPaintCell::kLineEnd: return m_paint.GetLineEnd();
    case PptPaintCell::kLineEndsSize: return m_paint.GetLineEndsSize();
    case PptPaintCell::kFillPattern: return m_paint.GetFillPattern();
    case PptPaintCell::kFillColor: return m_paint.GetFillColorRGB(colors);
    case PptPaintCell::kFillPatColor: return m_paint.GetFillPatColorRGB(colors);
    case PptPaintCell::kShadowPattern: return m_paint.GetShadowPattern();
    case PptPaintCell::kShadowColor: return m_paint.GetShadowColorRGB(colors);
  }
  return 0;
}

void CPptModelPaint::RotateByDegrees(int degrees) {
  if (degrees == 0) return;
  // The paint takes radians: 90 degrees becomes about 1.5708.
  m_paint.SetAngle(nullptr, degrees * std::numbers::pi / 180.0);
}

void CPptModelPaint::SetTextVAlign(int valign) {
  CKVText* text = m_paint.GetTextBlock();
  if (text == nullptr) return;
  KVTextFormatRequest request;
  request.kind = CKVText::kCmdVerticalAlign;
  request.intValue = valign;
  text->ApplyTextBlockFormat(request);
}

// Already in radians, unlike the degrees RotateByDegrees takes.
void CPptModelPaint::SetTextAngle(double radians) {
  if (CKVText* text = m_paint.GetTextBlock()) text->SetAngle(nullptr, radians);
}

void CPptModelPaint::SetText(const std::u16string& text) {
  if (CKVText* block = m_paint.GetTextBlock()) block->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
}

// Covers just the characters present now, so the text has to be set first. A face the document
// lacks leaves the font as it is.
void CPptModelPaint::SetTextFont(const std::u16string& face) {
  CKVText* text = m_paint.FindTextBlock();
  const int32_t index = PptDocumentFontIndex(m_document, face);
  if (text == nullptr || index < 0) return;
  text->SetFontRange(index, nullptr, 0, static_cast<int32_t>(text->GetText().size()));
}

bool CPptModelPaint::IsShape() const { return m_paint.AsShape() != nullptr; }

void CPptModelPaint::BeginOutline() {
  CKVShape* shape = m_paint.AsShape();
  if (shape == nullptr) return;
  shape->ClearGeometries();
  // Forgotten along with the cleared geometries, so no row can go to a section of the old outline.
  m_section = nullptr;
  m_outlining = true;
}

// The point is used only when a new section is begun; with one already open it is ignored. Returns
// null outside an outline or when no section can be added, and the callers then drop their row.
CKVGeometry* CPptModelPaint::OpenSection(double x, double y) {
  CKVShape* shape = m_paint.AsShape();
  if (shape == nullptr || !m_outlining) return nullptr;
  if (m_section == nullptr) {
    m_section = shape->AddGeometry();
    if (m_section == nullptr) return nullptr;
    m_section->SetVisibleValue(1);
    // The start row comes first, so the line or spline row added next has a point to begin from.
    m_section->AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{x, y}));
  }
  return m_section;
}

// Moves in a row leave no empty sections: moving to (0, 0), then (5, 5), then drawing a line to
// (9, 5) gives one section that starts at (5, 5).
void CPptModelPaint::AddMoveTo(double x, double y) {
  // A move ends the sub-path: the next drawn row opens a new section there.
  if (m_section != nullptr) m_section->FlattenAll();
  m_section = nullptr;
  m_moveX = x;
  m_moveY = y;
}

void CPptModelPaint::AddLineTo(double x, double y) {
  if (CKVGeometry* section = OpenSection(m_moveX, m_moveY)) {
    section->AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, KV_DPOINT{x, y}));
  }
}

void CPptModelPaint::AddSplineStart(double x, double y, double controlX, double controlY) {
  if (CKVGeometry* section = OpenSection(m_moveX, m_moveY)) {
    auto start = std::make_unique<CKVSplineStart>(nullptr, KV_DPOINT{x, y});
    // The control point is set before the row is handed over, as the move below gives up the
    // pointer.
    start->SetControl({controlX, controlY});
    section->AppendRow(std::move(start));
  }
}

void CPptModelPaint::AddSplineKnot(double x, double y, double controlX, double controlY) {
  if (CKVGeometry* section = OpenSection(m_moveX, m_moveY)) {
    auto knot = std::make_unique<CKVSplineSegment>(nullptr, KV_DPOINT{x, y});
    knot->SetControl({controlX, controlY});
    section->AppendRow(std::move(knot));
  }
}

// False right after a move, because the earlier section is no longer the open one.
bool CPptModelPaint::LastRowIsSplineKnot() const {
  if (m_section == nullptr || m_section->RowCount() == 0) return false;
  const CKVSegment* row = m_section->GetRow(m_section->RowCount() - 1);
  return row != nullptr && row->GetKind() == kRowSplineKnot;
}

// Acts on the open section alone, so it has to be called after a row is drawn and before the next
// move or EndOutline.
void CPptModelPaint::SetSectionFilled() {
  if (m_section != nullptr) m_section->SetFilledValue(1);
}

void CPptModelPaint::EndOutline() {
  CKVShape* shape = m_paint.AsShape();
  if (shape == nullptr || !m_outlining) return;
  // The last section has had no move to flatten it, so all are flattened here before the frame is
  // updated.
  for (int32_t i = 0; i < shape->GetGeometryCount(); ++i) {
    if (CKVGeometry* section = shape->GetGeometry(i)) section->FlattenAll();
  }
  shape->UpdateLocalFrame();
  m_section = nullptr;
  // Rows drawn after this are ignored until the next BeginOutline.
  m_outlining = false;
}

int32_t PptDocumentFontIndex(CKVDocument& document, const std::u16string& face) {
  // An empty name is answered here without a lookup; SetTextFont treats any negative index as no
  // font.
  if (face.empty()) return -1;
  return document.GetIndexDecoder().FindFace(face);
}
