#include "formats/pdf/picture_drawing.h"

// Pictures are not drawn yet: the page goes on without them.
void DrawRasterPicture(ExportDevice&, CKVRasterPicture&, bool) {}
void DrawVectorPicture(ExportDevice&, CKVVFPicture&, CKVPaint&) {}
void DrawConvertedPicture(ExportDevice&, CKVPaint&) {}
