/*
 * Maps model corners to page space, sets the shift for shadow passes and hands out keys for
 * gradient brushes. The shift is state that PageX and PageY read, so it has to be set before
 * corners are taken.
 */
#include "formats/pdf/export_device.h"

#include "formats/pdf/resource_keys.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/picture/picture.h"

ExportDevice::ExportDevice() = default;
ExportDevice::~ExportDevice() = default;

int32_t ExportDevice::FontKeyOf(std::u16string_view face, uint8_t style) const { return FaceKey(face, style); }

void ExportDevice::PageCorners(CKVPaint& paint, double& x1, double& y1, double& x2, double& y2) const {
  KV_DPOINT topLeft, bottomRight;
  paint.GetWorldBoundsCorners(topLeft, bottomRight);
  x1 = PageX(topLeft.x);
  y1 = PageY(topLeft.y);
  x2 = PageX(bottomRight.x);
  y2 = PageY(bottomRight.y);
}

void ExportDevice::SetShadowShift(bool shadow) {
  // Cleared first, so a call with false also ends an earlier shadow shift.
  shiftX = shiftY = 0;
  if (shadow && document != nullptr) {
    const KV_DPOINT offset = document->GetShadowOffset();
    shiftX = offset.x;
    shiftY = offset.y;
  }
}

int32_t ExportDevice::BrushGradientKey(int32_t pictureId, int32_t ordinal) {
  // Below zero, where no paint's gradient key lies; one a brush, counted down as they are met.
  const auto [at, added] = m_brushKeys.try_emplace({pictureId, ordinal}, 0);
  // The map already counts the new pair here: the first brush gets -1, the second -2. Removing
  // entries would let a key be given twice.
  if (added) at->second = -static_cast<int32_t>(m_brushKeys.size());
  return at->second;
}

void ExportDevice::KeepTemporaryPicture(std::unique_ptr<CKVVFPicture> picture) {
  if (picture != nullptr) tempPictures.push_back(std::move(picture));
}
