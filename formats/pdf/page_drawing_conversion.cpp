/*
 * Walks the paints of a container and hands each to the drawing functions for its kind, going down
 * into groups by recursion. Within a paint, fills and lines come before pictures, then text, then
 * members, so later parts cover earlier ones. One dash buffer serves the whole walk.
 */
#include "formats/pdf/page_drawing_conversion.h"

#include "formats/pdf/export_device.h"
#include "formats/pdf/line_stroke.h"
#include "formats/pdf/picture_drawing.h"
#include "formats/pdf/shape_fill.h"
#include "formats/pdf/text/text_drawing.h"
#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_container.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"

void PageDrawing::DrawContainer(CKVPaintObjContainer& container) {
  for (int32_t i = 0; i < container.GetPaintCount(); ++i) DrawPaint(container.GetPaintAt(i));
}

void PageDrawing::DrawPaint(CKVPaint* paint) {
  // Returning here also skips the members, so a group on a hidden layer hides all it holds.
  if (paint == nullptr || !paint->IsOnVisibleLayer()) return;
  if (CKVShape* shape = paint->AsShape()) {
    // The whole shadow lies under the shape.
    FillShape(m_device, *shape, true);
    StrokeShape(m_device, *shape, true, m_dashes);
    FillShape(m_device, *shape, false);
    StrokeShape(m_device, *shape, false, m_dashes);
  }
  // The routed kind is asked first, and the else keeps such a connector from being drawn again as
  // a plain one.
  if (CKVSmartConnector* routed = paint->AsSmartConnector()) {
    DrawRoutedConnector(m_device, *routed, true, m_dashes);
    DrawRoutedConnector(m_device, *routed, false, m_dashes);
  } else if (CKVConnector* connector = paint->AsConnector()) {
    DrawConnector(m_device, *connector, true, m_dashes);
    DrawConnector(m_device, *connector, false, m_dashes);
  }
  if (CKVRasterPicture* raster = paint->AsRasterPicture()) {
    DrawRasterPicture(m_device, *raster, true);
    DrawRasterPicture(m_device, *raster, false);
  }
  if (CKVVFPicture* vector = paint->AsVFPicture()) {
    m_device.SetShadowShift(false);
    DrawVectorPicture(m_device, *vector, *paint);
  }
  if (paint->AsMFPicture() != nullptr || paint->AsPictPicture() != nullptr ||
      paint->AsOlePaint() != nullptr) {
    m_device.SetShadowShift(false);
    DrawConvertedPicture(m_device, *paint);
  }
  if (CKVText* text = paint->FindTextBlock()) {
    // The shift may still be on: a stroke pass without a line part returns before it resets it.
    m_device.SetShadowShift(false);
    DrawText(m_device, *text);
  }
  if (CKVPaintObjContainer* members = paint->GetMemberList()) DrawContainer(*members);
}

void DrawContainer(ExportDevice& device, CKVPaintObjContainer* container) {
  // The temporary lives to the end of the statement, and with it the dash buffer.
  if (container != nullptr) PageDrawing(device).DrawContainer(*container);
}
