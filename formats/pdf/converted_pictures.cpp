#include "formats/pdf/converted_pictures.h"

#include "model/pictures/picture/picture.h"

// Until the conversion is built, such pictures are left out of the export.
std::unique_ptr<CKVVFPicture> ConvertToVectorPicture(ExportDevice&, CKVPaint&) { return nullptr; }
