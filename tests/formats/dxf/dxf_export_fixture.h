// A one-page drawing exported through the DXF writer linked into the test program, and the
// written drawing read back as records.
#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "formats/dxf/export/dxf_export.h"
#include "formats/dxf/export/dxf_writer_calls.h"
#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "platform/text_encoding.h"
#include "tests/support/dxf_written_pairs.h"
#include "tests/model/document/text/fixed_measure_port.h"
#include "tests/support/temp_folder.h"

// Fills the call table with the addresses of functions linked into the program, so an export run
// through it loads no library. It sets seventeen entries, the number the install test expects a
// whole library to offer.
inline KVDxfWriterCalls LinkedDxfWriterCalls() {
  KVDxfWriterCalls calls;
  calls.createDC = &DxfCreateDC;
  calls.releaseDC = &DxfReleaseDC;
  calls.drawLine = &DxfDrawLine;
  calls.drawText = &DxfDrawText;
  calls.drawHatch = &DxfDrawHatch;
  calls.writeHeader = &DxfWriteHeader;
  calls.writeClasses = &DxfWriteClassesDump;
  calls.writeBlocks = &DxfWriteBlocksDump;
  calls.writeObjects = &DxfWriteObjectsDump;
  calls.writeTables = &DxfWriteTablesDump;
  calls.endEntities = &DxfEndEntitiesSection;
  calls.beginEntities = &DxfBeginEntitiesSection;
  calls.isValid = &DxfIsValid;
  calls.palette = &GetACADPalette;
  calls.addStyle = &DxfAddStyleDesc;
  calls.drawPolyline = &DxfDrawPolyline;
  calls.setViewSize = &DxfSetWH;
  return calls;
}

// Texts are measured through a port of fixed metrics: an eighth of the font height a character,
// the ascent three quarters of it.
struct DxfExportDrawing {
  // Saves the process-wide measure port before replacing it, since the destructor has to put the
  // same one back. The page is inserted after the port is in place, so anything measured from then
  // on uses the fixed metrics.
  DxfExportDrawing() : previousPort(DrawContext().measurePort) {
    DrawContext().measurePort = &port;
    // Metrics cached under the previous port would otherwise answer for the fixed one. The
    // destructor clears the cache again for the opposite reason.
    TheFontMetricsCache().Forget();
    document.InsertPage(nullptr, -1, false);
    page = document.GetPageAt(0);
  }
  // Runs before the members are destroyed, so the global context stops pointing at the port member
  // while that member still exists. Two drawings alive at once have to end in reverse order, or
  // the wrong port is left installed.
  ~DxfExportDrawing() {
    DrawContext().measurePort = previousPort;
    TheFontMetricsCache().Forget();
  }

  // The local pin is half the width and height, so the pin names the centre of the box and not a
  // corner.
  static void Place(CKVPlaceObject& object, KV_DPOINT pin, double width, double height, double angle = 0.0) {
    CKVPlaceObject::Placement placement;
    placement.pinX = pin.x;
    placement.pinY = pin.y;
    placement.width = width;
    placement.height = height;
    placement.angle = angle;
    placement.locPinX = width / 2;
    placement.locPinY = height / 2;
    object.SetPlacementDirect(placement);
  }

  // A shape with no geometry yet: a black solid line of weight 1, a white solid fill.
  CKVShape* AddEmptyShape(KV_DPOINT corner, double width, double height, CKVMasterGroup* container = nullptr,
                          double angle = 0.0) {
    // A null container means the page, which lets callers pass an angle without naming a
    // container.
    if (container == nullptr) container = page;
    std::unique_ptr<CKVShape> shape = CKVShape::CreatePlainShape(container, document.NewObjectId());
    // Turns the corner into the centre that Place expects: corner (100, 100) with size 400 by 200
    // gives pin (300, 200). With an angle, the corner is that of the box before turning.
    Place(*shape, {corner.x + width / 2, corner.y + height / 2}, width, height, angle);
    shape->GetLinePart().SetPattern(1);
    shape->GetLinePart().SetWeight(1);
    shape->GetLinePart().SetColor(KV_COLOR(KV_COLOR::kRgb));
    shape->GetFillPart().SetPattern(1);
    shape->GetFillPart().SetFillColor(KV_COLOR(0x10FFFFFF));
    // The raw pointer is taken before the move, because the container owns the shape afterwards
    // and the unique_ptr is empty.
    CKVShape* added = shape.get();
    container->AppendPaint(std::move(shape));
    return added;
  }
  // Points are in the shape's own coordinates, starting from its corner and not the page's. The
  // first becomes the start row and each later one a line row. The path is not closed here, so a
  // caller who wants a closed outline repeats the first point at the end.
  static CKVGeometry& AddPolyline(CKVShape& shape, std::initializer_list<KV_DPOINT> points, bool filled) {
    CKVGeometry& section = *shape.AddGeometry();
    section.SetVisibleValue(1);
    section.SetFilledValue(filled ? 1 : 0);
    bool first = true;
    for (const KV_DPOINT& p : points) {
      if (first) {
        section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, p));
      } else {
        section.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, p));
      }
      first = false;
    }
    // Flattening and the frame update come after the last row, so both work on the complete path.
    section.FlattenAll();
    shape.UpdateLocalFrame();
    return section;
  }
  CKVShape* AddRectangle(KV_DPOINT corner, double width, double height, CKVMasterGroup* container = nullptr,
                         double angle = 0.0) {
    CKVShape* shape = AddEmptyShape(corner, width, height, container, angle);
    // Five points for four sides: the repeated (0, 0) closes the outline.
    AddPolyline(*shape, {{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}}, true);
    return shape;
  }
  CKVConnector* AddConnector(KV_DPOINT begin, KV_DPOINT end) {
    auto made = std::make_unique<CKVConnector>(page);
    made->SetId(document.NewObjectId());
    made->InitEndPoints(begin.x, begin.y, end.x, end.y);
    // The pin is the midpoint and the width is the distance between the ends, with no height. From
    // (300, 200) to (600, 150) that is pin (450, 175) and width about 304.14.
    Place(*made, {(begin.x + end.x) / 2, (begin.y + end.y) / 2}, std::hypot(end.x - begin.x, end.y - begin.y), 0);
    made->GetLinePart().SetPattern(1);
    made->SetLineBegin(nullptr, 0);
    made->SetLineEnd(nullptr, 0);
    made->UpdateLocalFrame();
    CKVConnector* added = made.get();
    page->AppendPaint(std::move(made));
    return added;
  }

  // The path is the same on each call, so a second export from one drawing goes to the same file.
  std::string Target() const { return (folder.path() / "page.dxf").string(); }

  // The whole written text; empty when nothing was written.
  std::string Export(bool* result = nullptr) {
    CKVExportDxf run(calls);
    const bool exported = run.Export(document, kvplatform::Utf8ToUtf16String(Target()));
    if (result != nullptr) *result = exported;
    // The file is read only after a successful run, so a file left by an earlier export is not
    // mistaken for the result of a failed one.
    return exported ? ReadWholeFile(Target()) : std::string();
  }
  // Runs a new export on each call; keep the result instead of calling it again for the same
  // drawing.
  std::vector<WrittenRecord> ExportedEntities() { return WrittenSection(Export(), "ENTITIES"); }

  CKVMetaDC* previousPort;
  kvtest::FixedMeasurePort port;
  KVDxfWriterCalls calls = LinkedDxfWriterCalls();
  // Declared after the port, so it is destroyed before it.
  CKVDocument document;
  // Borrowed from the document and valid as long as the document keeps the page.
  CKVPage* page = nullptr;
  TempFolder folder;
};

// The kinds of the records, in order.
inline std::vector<std::string> KindsOf(const std::vector<WrittenRecord>& records) {
  std::vector<std::string> kinds;
  for (const WrittenRecord& record : records) kinds.push_back(record.kind);
  return kinds;
}
