// Turns a stored QuickDraw region (from imported Macintosh pictures) into one closed outline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An outline point in the region's own order: v vertical, h horizontal.
struct KVRegionPoint {
  int16_t v = 0;
  int16_t h = 0;
};

// A read position inside a region's bytes. Every read is checked against `size`, so a damaged
// region can end a walk early but never read outside the buffer.
struct KVRegionCursor {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
};

// Appends the outline of the region and answers the number of points now in `points`; 0 for a
// rectangular region (size field 10), which the caller draws from its bounding box, and for a
// region too damaged to walk.
int TraceRegionOutline(const uint8_t* region, size_t length, std::vector<KVRegionPoint>& points);

// False at a scanline's end mark (or the end of the data); otherwise the pair at the cursor,
// which is left where it was.
bool ReadRegionPair(const KVRegionCursor& cursor, int16_t pair[2]);

// The cursor stands at the start of a scanline record (its y). Direction 1 or more moves to the
// next record, false when the region's closing mark follows; 0 or less moves to the previous
// record, false when the cursor already stands at `lowerBound`, the first record. A failed step
// leaves the cursor where it was.
bool StepRegionScanline(KVRegionCursor& cursor, int direction, size_t lowerBound);
