// What the slide writer measures and recognises in a drawable: its box and anchor in master
// units, whether its text box is its own box, and which native primitive (rectangle, diamond,
// ellipse, line, picture frame, straight connector) it is in disguise.
#pragma once

#include <cstdint>

#include "formats/powerpoint/records/ppt_anchor_records.h"

class CKVPaint;
class CKVPlaceObject;
class CKVSegment;

// Shape types of the Sp atom.
inline constexpr int32_t kPptShapeFreeform = 0;
inline constexpr int32_t kPptShapeRectangle = 1;
inline constexpr int32_t kPptShapeEllipse = 3;
inline constexpr int32_t kPptShapeDiamond = 4;
inline constexpr int32_t kPptShapeLine = 20;
inline constexpr int32_t kPptShapeStraightConnector = 32;
inline constexpr int32_t kPptShapePictureFrame = 75;
// Sp atom flags.
inline constexpr uint32_t kPptShapeFlipH = 0x40;
inline constexpr uint32_t kPptShapeFlipV = 0x80;
inline constexpr uint32_t kPptShapeHaveSpt = 0x800;

// Centre and size of the object in master units (page coordinates); false, with nothing written,
// for a kind it does not measure.
bool GetPptObjectBox(CKVPlaceObject& object, KV_DPOINT* centre, KV_DPOINT* size);
// The anchor of the object divided by the page scale, plain and quarter-turned by its angle;
// false for a kind GetPptObjectBox does not measure.
bool GetPptAnchor(CKVPlaceObject& object, double scale, PptAnchorRects& out);
// The distance between the points of two geometry rows; 0 when one is missing.
double PptRowDistance(CKVSegment* a, CKVSegment* b);
// True when the shape has no text, or its text box is the shape's own box unturned and unflipped.
bool IsPptTextBoxPlain(CKVPaint& shape);
// The native type the drawable can be written as; kPptShapeFreeform when none.
int32_t GetPptShapeType(CKVPaint& paint);
// For a connector: the straight-connector type and the flips of its direction added to flags.
void SetPptConnectorShape(CKVPaint& paint, int32_t& type, uint32_t& flags);
