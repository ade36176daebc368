#include "formats/pdf/export_device.h"

#include "model/document/document.h"

void ExportDevice::SetShadowShift(bool shadow) {
  shiftX = shiftY = 0;
  if (shadow && document != nullptr) {
    const KV_DPOINT offset = document->GetShadowOffset();
    shiftX = offset.x;
    shiftY = offset.y;
  }
}
