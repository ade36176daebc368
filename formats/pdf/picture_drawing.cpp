#include "formats/pdf/picture_drawing.h"

// Pictures are not drawn yet: the page goes on without them.
void DrawConvertedPicture(ExportDevice&, CKVPaint&) {}
