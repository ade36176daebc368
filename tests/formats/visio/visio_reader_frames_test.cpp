// Shapes read from a drawing answer the page's point tests across their whole box, as drawn
// shapes do, so a press anywhere on one can select and drag it.
#include <gtest/gtest.h>

#include <string>

#include "model/base/draw/tool.h"
#include "model/document/containers/containers.h"
#include "model/drawables/paint/paint.h"
#include "tests/formats/visio/visio_reader_fixture.h"

namespace {

// A filled box 1.5 by 1 inches, its pin in its middle.
std::string Box(int id, const char* name, double pinX) {
  return "<Shape ID='" + std::to_string(id) + "' NameU='" + name + "' Type='Shape'><XForm><PinX>" +
         std::to_string(pinX) +
         "</PinX><PinY>8</PinY><Width>1.5</Width><Height>1</Height><LocPinX>0.75</LocPinX>"
         "<LocPinY>0.5</LocPinY></XForm><Fill><FillForegnd>#9fc5e8</FillForegnd><FillPattern>1</FillPattern>"
         "</Fill><Geom IX='0'><NoFill>0</NoFill><MoveTo IX='1'><X>0</X><Y>0</Y></MoveTo><LineTo IX='2'>"
         "<X>1.5</X><Y>0</Y></LineTo><LineTo IX='3'><X>1.5</X><Y>1</Y></LineTo><LineTo IX='4'><X>0</X>"
         "<Y>1</Y></LineTo><LineTo IX='5'><X>0</X><Y>0</Y></LineTo></Geom></Shape>";
}

TEST(VisioReaderFrames, ReadShapesAnswerPointTestsAcrossTheirBoxes) {
  VisioRead file(VisioDrawing(
      "<Pages><Page ID='0' NameU='Floor'><PageSheet><PageProps><PageWidth>8.5</PageWidth><PageHeight>11"
      "</PageHeight></PageProps></PageSheet><Shapes>" +
      Box(1, "router", 2) + Box(2, "switch", 6.5) + "</Shapes></Page></Pages>"));
  ASSERT_TRUE(file.read) << file.errors;
  CKVPage* page = file.Page(0);
  ASSERT_EQ(page->GetPaintCount(), 2);
  CKVPaint* router = page->GetPaintAt(0);
  CKVPaint* other = page->GetPaintAt(1);
  const CKVTool tool{254.0, 254.0, nullptr};  // one pixel a model unit
  // In tenths of millimetres from the page's top-left corner: the router spans 317.5..698.5
  // across and 635..889 down.
  struct Case {
    KV_DPOINT point;
    CKVPlaceObject* expected;
  };
  const Case cases[] = {
      {{508, 762}, router},     // the pin
      {{340, 650}, router},     // near the top-left corner, far from the pin
      {{680, 870}, router},     // near the bottom-right corner
      {{1500, 700}, other},     // the other box, away from its pin
      {{1100, 762}, nullptr},   // between the boxes
      {{508, 1200}, nullptr},   // below the first box
  };
  for (const Case& c : cases) {
    EXPECT_EQ(page->HitTestMembersRect(tool, c.point), c.expected) << c.point.x << "," << c.point.y;
  }
}

}  // namespace
