#include "formats/pdf/brush_gradient_key.h"

#include "formats/pdf/resource_keys.h"

// Until the device keys each brush apart, a picture's brushes share its fill gradient's key.
int32_t PlayedBrushGradientKey(ExportDevice&, int32_t pictureId, int32_t) {
  return PaintGradientKey(pictureId, false);
}
