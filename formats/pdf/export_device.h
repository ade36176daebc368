// The export device of one PDF or EPS export: the document, the conversion from model units to
// page points, and the resource tables the collectors fill before anything is drawn and the page
// drawing and the writers read afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/pdf/export_records.h"
#include "formats/pdf/path_point.h"
#include "model/base/geometry/plane_geometry.h"

class CKVDocument;
class CKVPaint;
class CKVRasterPicture;
class CKVText;
class CKVVFPicture;
class VectorWriter;

// Points per model unit at drawing scale 1: model units are 0.1 mm, 254 to the inch.
inline constexpr double kPointsPerModelUnit = 72.0 / 254.0;

class ExportDevice {
 public:
  ExportDevice();
  virtual ~ExportDevice();
  ExportDevice(const ExportDevice&) = delete;
  ExportDevice& operator=(const ExportDevice&) = delete;

  // The collectors, called by the collection walk for what each paint will need.
  virtual void CollectGradient(CKVPaint& paint, bool shadow) = 0;
  virtual void CollectHatch(int pattern) = 0;
  virtual void CollectRasterPicture(CKVRasterPicture& picture) = 0;
  virtual void CollectVectorPicture(CKVVFPicture& picture) = 0;
  virtual void CollectText(CKVText& text) = 0;
  virtual void CollectHyperlink(CKVPaint& paint) = 0;

  // The key of the font text of that face and style is shown in: the collected font's, which
  // differs from the face key when two faces' keys meet.
  virtual int32_t FontKeyOf(std::u16string_view face, uint8_t style) const;

  // A model point in page space with the current shift.
  double PageX(double x) const { return (x + shiftX) * scale; }
  double PageY(double y) const { return pageHeight - (y + shiftY) * scale; }
  // The corners of the paint's world bounding box in page space, top-left (in the model) first.
  void PageCorners(CKVPaint& paint, double& x1, double& y1, double& x2, double& y2) const;
  // The document's shadow offset as the shift (shadow passes), else no shift.
  void SetShadowShift(bool shadow);

  // The key of the shading of a vector picture's gradient brush: the ordinal-th gradient brush
  // among the picture's records. Each brush has a key of its own, none equal to a paint's
  // gradient key, and the same brush gets the same key however often it is asked for.
  int32_t BrushGradientKey(int32_t pictureId, int32_t ordinal);

  // The device keeps the pictures the collection walk converts, until it is destroyed.
  void KeepTemporaryPicture(std::unique_ptr<CKVVFPicture> picture);

  VectorWriter* writer = nullptr;  // the run's, not owned here
  CKVDocument* document = nullptr;
  double shiftX = 0, shiftY = 0;
  double scale = kPointsPerModelUnit;
  double pageHeight = 0;
  std::vector<PathPoint> path;
  std::vector<ImageEntry> images;
  std::vector<GradientEntry> gradients;
  std::vector<std::unique_ptr<CKVVFPicture>> tempPictures;

 private:
  std::map<std::pair<int32_t, int32_t>, int32_t> m_brushKeys;
};
