// The program's own vector picture: an ordered display list of typed drawing records grouped in
// vector shapes (state records, then geometries, one text, one raster or one clip), with its
// size and bounds, and the recorder through which converters write well-formed shapes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/pictures/vector/vf_records.h"

class CKVBinArch;
struct KVVectorRecording;

class CKVVectorFormat {
 public:
  using Records = std::vector<std::unique_ptr<VF_RECORD>>;
  // Designates one record of the list by its position.
  using Position = size_t;

  explicit CKVVectorFormat(double scale = 1.0);
  ~CKVVectorFormat();
  CKVVectorFormat(const CKVVectorFormat&) = delete;
  CKVVectorFormat& operator=(const CKVVectorFormat&) = delete;

  const Records& GetRecords() const { return m_records; }
  size_t GetCount() const { return m_records.size(); }
  const VF_RECORD& At(Position position) const { return *m_records[position]; }
  // Appends a default record straight to the list, outside the recorder's bookkeeping.
  template <typename R>
  R& Append() {
    auto record = std::make_unique<R>();
    R& ref = *record;
    m_records.push_back(std::move(record));
    return ref;
  }

  void AppendRecord(std::unique_ptr<VF_RECORD> record) {
    if (record != nullptr) m_records.push_back(std::move(record));
  }
  // Takes over scale, origin, size and bounds and appends a copy of every record of the source.
  void CopyFrom(const CKVVectorFormat& source);
  // Origin, size, bounds, scale, the record count, then each record as a section.
  void Serialize(CKVBinArch& archive);

  // ---- walk over vector shapes: first designates a VF_SBEGIN, last its VF_SEND ----
  bool FindFirstVectorShape(Position& first, Position& last) const;
  // Stops at the first record after last that does not open a vector shape.
  bool FindNextVectorShape(Position& first, Position& last) const;
  bool ShapeHasText(Position first, Position last) const { return HasType(first, last, kVFText); }
  bool ShapeHasRaster(Position first, Position last) const {
    return HasType(first, last, kVFRaster);
  }
  bool ShapeHasClip(Position first, Position last) const { return HasType(first, last, kVFClip); }
  bool ShapeIsGeometryOnly(Position first, Position last) const {
    return !ShapeHasText(first, last) && !ShapeHasRaster(first, last) && !ShapeHasClip(first, last);
  }

  // ---- recorder ----
  void BeginRecording();
  void EndRecording();
  bool IsRecording() const { return m_recording != nullptr; }
  void SetOrigin(KV_DPOINT origin) { m_origin = origin; }
  void SetCurrentPoint(KV_DPOINT point);
  void MoveTo(KV_DPOINT point);
  void MoveTo(const double* x, const double* y) { MoveTo(KV_DPOINT{*x, *y}); }
  void LineTo(KV_DPOINT point);
  void LineTo(const double* x, const double* y) { LineTo(KV_DPOINT{*x, *y}); }
  void ArcTo(const VF_ARC& arc);
  void SplineTo(const VF_SPLINE& spline);
  void BeginGeometry();
  void EndGeometry(uint8_t fill, uint8_t stroke, bool endShape);
  void CloseGeometry(uint8_t fill, uint8_t stroke) { EndGeometry(fill, stroke, true); }
  void BeginShape();
  void EndShape();
  void BeginPath();
  void EndPath();
  int StrokePath() { return PaintPath(1, 0); }
  int FillPath() { return PaintPath(0, 1); }
  int StrokeAndFillPath() { return PaintPath(1, 1); }
  // Marks every geometry of the last path for the fill and outline passes; -1 without a path.
  int PaintPath(uint8_t stroke, uint8_t fill);
  // The list takes over the text and raster records.
  void DrawText(const VF_FONT& font, std::unique_ptr<VF_TEXT> text);
  void DrawRaster(std::unique_ptr<VF_RASTER> raster);
  void SetPenColor(KV_COLOR color);
  void SetPenPattern(int32_t pattern);
  void SetPenWeight(int32_t weight);
  void SetBrushForeColor(KV_COLOR color);
  void SetBrushBackColor(KV_COLOR color);
  void SetBrushPattern(int32_t pattern);
  void SetTextColor(KV_COLOR color);
  void SetTextBkColor(KV_COLOR color);

  double m_scale;
  KV_DPOINT m_origin;
  KV_DPOINT m_size;
  KV_DRECT m_bounds;

 private:
  bool HasType(Position first, Position last, int32_t type) const;
  // Recorder steps.
  KV_DPOINT Map(KV_DPOINT point) const;
  void Write(std::unique_ptr<VF_RECORD> record);
  void OpenShape();
  void CloseShape();
  void OpenGeometry();
  void CloseOpenGeometryAsOutline();
  void PrepareSegment();
  void EraseFrom(size_t index);
  bool TypeAfter(int32_t start, int32_t type) const;
  template <typename R, typename Change>
  void ChangeState(R& current, R*& record, bool& used, bool same, Change change);

  Records m_records;
  std::unique_ptr<KVVectorRecording> m_recording;
};
