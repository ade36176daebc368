// The off-screen bitmap an export draws a page into, handed back as plain pixel rows so that the
// writers above the drawing ports never touch the bitmap itself.
#pragma once

#include <cstdint>
#include <functional>

#include "model/base/draw/device_types.h"

class CKVDocument;
class CKVMetaDC;
struct KVImageRecord;

// A top-down 32-bit bitmap of the size over the document's colour tables, filled with the
// background colour, then drawn by `draw`; its pixels (bytes blue, green, red, 255) into `out`.
// False, `out` untouched, when the bitmap cannot be made (empty or past the ports' limits).
bool DrawIntoImageRecord(CKVDocument* document, int32_t width, int32_t height, COLORREF background,
                         const std::function<void(CKVMetaDC& port)>& draw, KVImageRecord& out);
