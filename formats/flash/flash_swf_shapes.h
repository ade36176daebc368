// Outline records and simple shapes of the conversion, encoded as SWF shape definitions.
#pragma once

#include <memory>

#include "formats/flash/geometry/flash_shape_records.h"
#include "formats/flash/swf/swf_records.h"
#include "formats/flash/swf/swf_shape.h"

class FMovie;

FColor FlashSwfColour(const FlashRgb& colour);
FRect FlashSwfRect(const CFlashTwipsRect& r);

// Appends the records to a shape whose styles are finished (no end record).
void FlashAddShapeRecords(FDTDefineShape& shape, const CFlashShapeRecords& records);
// A complete DefineShape of a simple shape: its line style, then its fill, its records, the end.
std::unique_ptr<FDTDefineShape> FlashDefineSimpleShape(FMovie& movie, const CFlashSimpleShape& simple);
