// A metafile, PICT or embedded-object picture on an exported page, played through a temporary
// vector picture that is let go once drawn.
#include "formats/pdf/converted_pictures.h"
#include "formats/pdf/picture_drawing.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/picture/picture.h"

void DrawConvertedPicture(ExportDevice& device, CKVPaint& paint) {
  std::unique_ptr<CKVVFPicture> converted = ConvertToVectorPicture(device, paint);
  if (converted == nullptr) return;  // nothing the export can draw: the paint is left out
  DrawVectorPicture(device, *converted, paint);
  converted->Clear(false);
}
