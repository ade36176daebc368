// Shape anchors of a drawing in model units (0.1 mm): the client anchor a slide's shapes are
// placed by and the child anchor of shapes inside groups. Master units become model units by
// 254/576, the factor of the vertices too, so shapes and pages of one file agree.
#pragma once

#include <cstdint>

#include "formats/powerpoint/records/ppt_stream.h"

struct PptShapeAnchor {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// A ClientAnchor body of `length` bytes at the stream position: 8 bytes hold 16-bit top, left,
// right and bottom, 16 bytes the same four as 32-bit values. False for any other length or when
// the bytes are not there.
bool PptReadClientAnchor(CPptStream& stream, uint32_t length, PptShapeAnchor& out);
// A ChildAnchor body: 32-bit left, top, right and bottom.
bool PptReadChildAnchor(CPptStream& stream, uint32_t length, PptShapeAnchor& out);
