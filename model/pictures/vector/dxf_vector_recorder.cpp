#include "model/pictures/vector/dxf_vector_recorder.h"

#include <algorithm>
#include <memory>

#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vf_records.h"

CKVVFResArtist::CKVVFResArtist(CKVResourceData* data) {
  if (data != nullptr && data->GetKind() == CKVResourceID::kKindVector) {
    m_target = static_cast<CKVResDataVF*>(data);
  }
}

CKVVectorFormat* CKVVFResArtist::List() const {
  return m_target != nullptr ? m_target->GetList() : nullptr;
}

void CKVVFResArtist::GrowBox(double x, double y) {
  m_minX = std::min(m_minX, x);
  m_maxX = std::max(m_maxX, x);
  m_minY = std::min(m_minY, y);
  m_maxY = std::max(m_maxY, y);
}

void CKVVFResArtist::BeginRecording() {
  if (m_target == nullptr) return;
  if (m_target->GetList() == nullptr) m_target->SetList(std::make_unique<CKVVectorFormat>(1.0));
  m_target->GetList()->BeginRecording();
}

void CKVVFResArtist::EndRecording() {
  CKVVectorFormat* list = List();
  if (list == nullptr) return;
  list->EndRecording();
  list->m_size = KV_DPOINT{m_maxX - m_minX, m_maxY - m_minY};
  list->m_bounds = KV_DRECT{m_minX, m_minY, m_maxX, m_maxY};
}

void CKVVFResArtist::BeginShape() {
  if (CKVVectorFormat* list = List()) list->BeginShape();
}

void CKVVFResArtist::EndShape() {
  if (CKVVectorFormat* list = List()) list->EndShape();
}

void CKVVFResArtist::EndGeometry(uint8_t fill, uint8_t stroke) {
  if (m_geometryPending) {
    m_geometryPending = false;
    return;
  }
  if (CKVVectorFormat* list = List()) list->EndGeometry(fill, stroke, false);
}

void CKVVFResArtist::MoveTo(double x, double y) {
  m_geometryPending = false;
  if (CKVVectorFormat* list = List()) list->MoveTo(KV_DPOINT{x, y});
  GrowBox(x, y);
}

void CKVVFResArtist::LineTo(double x, double y) {
  if (CKVVectorFormat* list = List()) list->LineTo(KV_DPOINT{x, y});
  GrowBox(x, y);
}

void CKVVFResArtist::Line(double x1, double y1, double x2, double y2) {
  MoveTo(x1, y1);
  LineTo(x2, y2);
}

void CKVVFResArtist::SetTextAttributes(uint8_t style, uint8_t extra, double angle,
                                       uint8_t charSet) {
  m_textStyle = style;
  m_textExtra = extra;
  m_textAngle = angle;
  m_textCharSet = charSet;
}

void CKVVFResArtist::DrawText(double x, double y, const std::u16string& text) {
  if (CKVVectorFormat* list = List()) {
    VF_FONT font;
    font.style = m_textStyle;
    font.charSet = m_textCharSet;
    font.position = 0;
    font.size = m_textSize;
    font.face = m_faceName;
    font.angle = m_textAngle;
    font.color = m_textColor;
    auto record = std::make_unique<VF_TEXT>();
    record->position = KV_DPOINT{x, y};
    record->text = text;
    list->DrawText(font, std::move(record));
  }
  GrowBox(x, y);
}

void CKVVFResArtist::SetPen(const VF_PEN& pen) {
  CKVVectorFormat* list = List();
  if (list == nullptr) return;
  list->SetPenColor(pen.color);
  list->SetPenPattern(pen.pattern);
  list->SetPenWeight(pen.weight);
}

void CKVVFResArtist::SetBrush(const VF_BRUSH& brush) {
  CKVVectorFormat* list = List();
  if (list == nullptr) return;
  list->SetBrushBackColor(brush.backColor);
  list->SetBrushForeColor(brush.foreColor);
  list->SetBrushPattern(brush.pattern);
}
