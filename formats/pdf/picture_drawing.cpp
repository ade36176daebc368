#include "formats/pdf/picture_drawing.h"

// Pictures are not drawn yet: the page goes on without them.
void DrawVectorPicture(ExportDevice&, CKVVFPicture&, CKVPaint&) {}
void DrawConvertedPicture(ExportDevice&, CKVPaint&) {}
