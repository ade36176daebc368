#include "formats/pdf/page_drawing_conversion.h"

// Until the page drawing is built, pages are exported empty.
void DrawContainer(ExportDevice&, CKVPaintObjContainer*) {}
