/*
 * Translates the geometry code's colours, rectangles and outline records into SWF objects, keeping
 * the records in order. FlashDefineSimpleShape makes a whole shape with them, in the order SWF
 * expects: styles, records, end record. Callers of FlashAddShapeRecords alone finish the styles
 * first and add the end record themselves.
 */
#include "formats/flash/flash_swf_shapes.h"

#include "formats/flash/swf/swf_movie.h"

FColor FlashSwfColour(const FlashRgb& colour) { return FColor(colour.r, colour.g, colour.b); }

FRect FlashSwfRect(const CFlashTwipsRect& r) { return FRect(r.xmin, r.ymin, r.xmax, r.ymax); }

void FlashAddShapeRecords(FDTDefineShape& shape, const CFlashShapeRecords& records) {
  for (const CFlashShapeRecord& r : records) {
    switch (r.kind) {
      case FlashShapeRecordKind::kStyleChange:
        // Mind the order: the flags go line, fill 1, fill 0, but the style indexes go fill 0, fill
        // 1, line.
        shape.AddShapeRecord(std::make_unique<FShapeRecChange>(
            r.hasLineStyle, r.hasFillStyle1, r.hasFillStyle0, r.moveTo, r.x, r.y, static_cast<int>(r.fillStyle0),
            static_cast<int>(r.fillStyle1), static_cast<int>(r.lineStyle)));
        break;
      case FlashShapeRecordKind::kStraight:
        shape.AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(r.dx, r.dy));
        break;
      case FlashShapeRecordKind::kCurved:
        shape.AddShapeRecord(std::make_unique<FShapeRecEdgeCurved>(r.dx, r.dy, r.ax, r.ay));
        break;
    }
  }
}

std::unique_ptr<FDTDefineShape> FlashDefineSimpleShape(FMovie& movie, const CFlashSimpleShape& simple) {
  auto shape = std::make_unique<FDTDefineShape>(movie, FlashSwfRect(simple.bounds));
  // Line and fill share the one colour.
  if (simple.hasLineStyle) shape->AddLineStyle(simple.lineWidth, FlashSwfColour(simple.colour));
  if (simple.hasFillStyle) shape->AddSolidFillStyle(FlashSwfColour(simple.colour));
  shape->FinishStyles();
  FlashAddShapeRecords(*shape, simple.records);
  shape->AddShapeRecord(std::make_unique<FShapeRecEnd>());
  return shape;
}
