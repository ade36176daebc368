// Metafile, PICT and embedded-object pictures made into vector pictures for the export.
#pragma once

#include <memory>

class CKVPaint;
class CKVVFPicture;
class ExportDevice;

// A temporary vector picture that draws as the paint does and carries the paint's id; null
// when the paint cannot be converted.
std::unique_ptr<CKVVFPicture> ConvertToVectorPicture(ExportDevice& device, CKVPaint& paint);
