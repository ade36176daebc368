/*
 * Draws a page by walking its members and sending each to the drawing routine of its kind, all
 * through the port held by the tool. The document's tables are set on the port once, before the
 * first member. Groups recurse, so nested members share that port and those flags.
 */
#include "model/document/drawing/page_drawing.h"

#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/draw/tool.h"
#include "model/cells/index_decoder.h"
#include "model/document/containers/master_doc.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/picture/picture.h"

void UseDocumentTables(CKVMetaDC& port, CKVMasterDoc* document) {
  if (document == nullptr) return;
  // The port receives addresses inside the decoder, so the document must outlive the port's use of
  // them.
  CIndexDecoder& decoder = document->GetIndexDecoder();
  port.SetTables({&decoder.GetColorTable(), &decoder.GetPatternList(), &decoder.GetArrowheads()});
}

void DrawPaintOnPage(CKVPaint& object, CKVTool& tool, int32_t flags) {
  CKVMetaDC* port = tool.m_port;
  if (port == nullptr) return;
  if (CKVGroup* group = object.AsGroup()) {
    for (const auto& member : group->Children()) DrawPaintOnPage(*member, tool, flags);
    // Drawn after the members, so the group's text lies over them.
    object.DrawTextBlock(*port, tool);
  } else if (CKVConnector* connector = object.AsConnector()) {
    connector->Draw(*port, tool, static_cast<uint32_t>(flags));
    connector->DrawTextBlock(*port, tool);
  } else if (CKVShape* shape = object.AsShape()) {
    shape->Draw(*port, tool);  // its text included
  } else if (CKVOlePaint* embedded = object.AsOlePaint()) {
    embedded->Draw(tool, static_cast<uint32_t>(flags));
  } else if (CKVPicture* picture = object.AsPicture()) {
    picture->DrawContent(tool, flags);
  } else {
    // Other kinds show only their text.
    object.DrawTextBlock(*port, tool);
  }
}

void DrawPageMembers(CKVPage& page, CKVTool& tool, int32_t flags) {
  if (tool.m_port == nullptr) return;
  UseDocumentTables(*tool.m_port, DocumentOf(page.GetDocument()));
  for (const auto& member : page.Children()) DrawPaintOnPage(*member, tool, flags);
}
