// A document with one page for the conversion tests, and the drawables they convert: shapes
// built row by row, and vector pictures bound to a list the test writes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/resource/uuid_generator.h"
#include "model/pictures/vector/vector_format.h"
#include "tests/support/polyline_rows.h"

struct ConversionFixture : ::testing::Test {
  ConversionFixture() {
    ResetUuidContext();
    UuidContext().folder = std::filesystem::temp_directory_path().string();
    document.InsertPage(nullptr, -1, false);
    page = document.GetPageAt(0);
  }
  ~ConversionFixture() override { ResetUuidContext(); }

  static void Place(CKVPlaceObject& object, KV_DPOINT pin, double width, double height,
                    double angle = 0.0) {
    CKVPlaceObject::Placement placement;
    placement.pinX = pin.x;
    placement.pinY = pin.y;
    placement.width = width;
    placement.height = height;
    placement.locPinX = width / 2;
    placement.locPinY = height / 2;
    placement.angle = angle;
    object.SetPlacementDirect(placement);
  }

  // A shape in the container whose single section runs through the local points; solid black
  // line of weight 3, solid fill, no shadow, no line ends.
  CKVShape* AddShape(CKVMasterGroup& container, KV_DPOINT pin, double width, double height,
                     std::initializer_list<KV_DPOINT> points, bool filled) {
    std::unique_ptr<CKVShape> shape =
        CKVShape::CreatePlainShape(&container, document.NewObjectId());
    Place(*shape, pin, width, height);
    AddPolylineSection(*shape, points, filled).FlattenAll();
    shape->GetLinePart().SetPattern(1);
    shape->GetLinePart().SetWeight(3);
    shape->GetLinePart().SetColor(KV_COLOR(KV_COLOR::kRgb));
    shape->GetFillPart().SetPattern(1);
    shape->GetFillPart().SetPatColor(KV_COLOR(0x10FF0000));
    shape->GetFillPart().SetFillColor(KV_COLOR(0x100000FF));
    shape->GetShadowPart().SetPattern(0);
    shape->SetLineBegin(nullptr, 0);
    shape->SetLineEnd(nullptr, 0);
    shape->UpdateLocalFrame();
    CKVShape* added = shape.get();
    container.AppendPaint(std::move(shape));
    return added;
  }
  CKVShape* AddRectangle(CKVMasterGroup& container, KV_DPOINT pin, double width, double height) {
    return AddShape(container, pin, width, height,
                    {{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}}, true);
  }

  // A vector picture on the page over the given list, which its new data takes.
  CKVVFPicture* AddVectorPicture(std::unique_ptr<CKVVectorFormat> list, KV_DPOINT pin, double width,
                                 double height) {
    auto picture = std::make_unique<CKVVFPicture>(page);
    picture->SetId(document.NewObjectId());
    auto data = std::make_unique<CKVResDataVF>();
    data->SetList(std::move(list));
    EXPECT_TRUE(static_cast<CKVResIfcVF*>(picture->GetLink())->BindNewData(std::move(data)));
    Place(*picture, pin, width, height);
    picture->UpdateLocalFrame();
    CKVVFPicture* added = picture.get();
    page->AppendPaint(std::move(picture));
    return added;
  }

  CKVDocument document;
  CKVPage* page = nullptr;
};
