// A one-page document drawn onto a recording writer: the export device with its collectors left
// empty, one point per model unit on a page 1000 points high, and the drawables the page
// drawing tests place on the page.
#pragma once

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "formats/pdf/export_device.h"
#include "formats/pdf/page_drawing_conversion.h"
#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/layer.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "tests/formats/pdf/recording_vector_writer.h"
#include "tests/support/polyline_rows.h"

class DrawingTestDevice : public ExportDevice {
 public:
  void CollectGradient(CKVPaint&, bool) override {}
  void CollectHatch(int) override {}
  void CollectRasterPicture(CKVRasterPicture&) override {}
  void CollectVectorPicture(CKVVFPicture&) override {}
  void CollectText(CKVText&) override {}
  void CollectHyperlink(CKVPaint&) override {}
};

struct DrawingDocument {
  DrawingDocument() {
    document.InsertPage(nullptr, -1, false);
    page = document.GetPageAt(0);
    document.SetShadowOffset(0, 0, false);
    device.writer = &writer;
    device.document = &document;
    device.scale = 1.0;
    device.pageHeight = 1000.0;
  }

  static void Place(CKVPlaceObject& object, KV_DPOINT pin, double width, double height) {
    CKVPlaceObject::Placement placement;
    placement.pinX = pin.x;
    placement.pinY = pin.y;
    placement.width = width;
    placement.height = height;
    placement.locPinX = width / 2;
    placement.locPinY = height / 2;
    object.SetPlacementDirect(placement);
  }

  // A shape whose corner (0, 0) stands at `corner` of the page, with no geometry yet: black
  // line of weight 1, white solid fill, no shadow, no line ends.
  CKVShape* AddEmptyShape(KV_DPOINT corner, double width, double height,
                          CKVMasterGroup* container = nullptr) {
    if (container == nullptr) container = page;
    std::unique_ptr<CKVShape> shape = CKVShape::CreatePlainShape(container, document.NewObjectId());
    Place(*shape, {corner.x + width / 2, corner.y + height / 2}, width, height);
    shape->GetLinePart().SetPattern(1);
    shape->GetLinePart().SetWeight(1);
    shape->GetLinePart().SetColor(KV_COLOR(KV_COLOR::kRgb));
    shape->GetFillPart().SetPattern(1);
    shape->GetFillPart().SetPatColor(KV_COLOR(KV_COLOR::kRgb));
    shape->GetFillPart().SetFillColor(KV_COLOR(0x10FFFFFF));
    shape->GetShadowPart().SetPattern(0);
    shape->SetLineBegin(nullptr, 0);
    shape->SetLineEnd(nullptr, 0);
    CKVShape* added = shape.get();
    container->AppendPaint(std::move(shape));
    return added;
  }
  // A section through the local points: a start row, then line rows.
  static CKVGeometry& AddPolyline(CKVShape& shape, std::initializer_list<KV_DPOINT> points,
                                  bool filled) {
    CKVGeometry& section = AddPolylineSection(shape, points, filled);
    section.FlattenAll();
    shape.UpdateLocalFrame();
    return section;
  }
  CKVShape* AddRectangle(KV_DPOINT corner, double width, double height,
                         CKVMasterGroup* container = nullptr) {
    CKVShape* shape = AddEmptyShape(corner, width, height, container);
    AddPolyline(*shape, {{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}}, true);
    return shape;
  }
  // An empty group over the whole page, so that its members' points are the page's.
  CKVGroup* AddGroup() {
    std::unique_ptr<CKVGroup> group = CKVGroup::CreateEmptyGroup(page, document.NewObjectId());
    Place(*group, {500, 500}, 1000, 1000);
    CKVGroup* added = group.get();
    page->AppendPaint(std::move(group));
    return added;
  }
  // A layer of the document, shown or hidden.
  int32_t AddLayer(bool visible) {
    const int32_t layer = document.AddLayer(nullptr);
    document.FindLayerById(layer)->SetVisible(nullptr, visible);
    return layer;
  }
  // A straight connector from `begin` to `end`, black, weight 1, no line ends.
  CKVConnector* AddConnector(KV_DPOINT begin, KV_DPOINT end) {
    auto made = std::make_unique<CKVConnector>(page);
    made->SetId(document.NewObjectId());
    made->InitEndPoints(begin.x, begin.y, end.x, end.y);
    Place(*made, {(begin.x + end.x) / 2, (begin.y + end.y) / 2},
          std::hypot(end.x - begin.x, end.y - begin.y), 0);
    made->GetLinePart().SetPattern(1);
    made->GetLinePart().SetWeight(1);
    made->GetLinePart().SetColor(KV_COLOR(KV_COLOR::kRgb));
    made->GetShadowPart().SetPattern(0);
    made->SetLineBegin(nullptr, 0);
    made->SetLineEnd(nullptr, 0);
    made->UpdateLocalFrame();
    CKVConnector* added = made.get();
    page->AppendPaint(std::move(made));
    return added;
  }

  std::vector<std::string> DrawPage() {
    writer.Clear();
    DrawContainer(device, page);
    return writer.Calls();
  }

  CKVDocument document;
  CKVPage* page = nullptr;
  RecordingVectorWriter writer;
  DrawingTestDevice device;
};
