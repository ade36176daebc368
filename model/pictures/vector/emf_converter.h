// The playback behind ConvertEmfToVector: one converter per metafile, holding the play state and
// the handle table, with one handler per supported record kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/pictures/vector/emf_play_state.h"

class CKVVectorFormat;
class KVEmfRecord;

// The record kinds the playback knows.
enum KVEmrType : uint32_t {
  kEmrHeader = 1,
  kEmrPolyBezier = 2,
  kEmrPolygon = 3,
  kEmrPolyline = 4,
  kEmrPolyBezierTo = 5,
  kEmrPolylineTo = 6,
  kEmrPolyPolyline = 7,
  kEmrPolyPolygon = 8,
  kEmrSetWindowExtEx = 9,
  kEmrSetWindowOrgEx = 10,
  kEmrSetViewportExtEx = 11,
  kEmrSetViewportOrgEx = 12,
  kEmrEof = 14,
  kEmrSetMapMode = 17,
  kEmrSetTextAlign = 22,
  kEmrSetTextColor = 24,
  kEmrSetBkColor = 25,
  kEmrMoveToEx = 27,
  kEmrScaleViewportExtEx = 31,
  kEmrScaleWindowExtEx = 32,
  kEmrSaveDC = 33,
  kEmrRestoreDC = 34,
  kEmrSetWorldTransform = 35,
  kEmrModifyWorldTransform = 36,
  kEmrSelectObject = 37,
  kEmrCreatePen = 38,
  kEmrCreateBrushIndirect = 39,
  kEmrDeleteObject = 40,
  kEmrEllipse = 42,
  kEmrRectangle = 43,
  kEmrLineTo = 54,
  kEmrArcTo = 55,
  kEmrSetArcDirection = 57,
  kEmrBeginPath = 59,
  kEmrEndPath = 60,
  kEmrCloseFigure = 61,
  kEmrFillPath = 62,
  kEmrStrokeAndFillPath = 63,
  kEmrStrokePath = 64,
  kEmrBitBlt = 76,
  kEmrStretchBlt = 77,
  kEmrStretchDIBits = 81,
  kEmrExtCreateFontIndirectW = 82,
  kEmrExtTextOutA = 83,
  kEmrExtTextOutW = 84,
  kEmrPolyBezier16 = 85,
  kEmrPolygon16 = 86,
  kEmrPolyline16 = 87,
  kEmrPolyBezierTo16 = 88,
  kEmrPolylineTo16 = 89,
  kEmrPolyPolyline16 = 90,
  kEmrPolyPolygon16 = 91,
  kEmrCreateMonoBrush = 93,
  kEmrCreateDIBPatternBrushPt = 94,
  kEmrExtCreatePen = 95,
};

// Every record starts with its type and its size in bytes.
inline constexpr size_t kEmrRecordHead = 8;
// Stock objects a playback starts with selected.
inline constexpr uint32_t kStockWhiteBrush = 0;
inline constexpr uint32_t kStockBlackPen = 7;

class CKVEmfConverter {
 public:
  explicit CKVEmfConverter(CKVVectorFormat& list) : m_list(list) {}
  // Plays the records from the header to EMR_EOF; false when the first is not a sound header.
  bool Play(const uint8_t* bytes, size_t length);
  const KVEmfPlayState& GetState() const { return m_state; }

 private:
  // Returns false once the record ends the playback.
  bool PlayRecord(const KVEmfRecord& record);
  bool PlayHeader(const KVEmfRecord& record);

  // Lines and curves (emf_geometry.cpp).
  void PlayPolyRecord(const KVEmfRecord& record);
  void PlayPolyPolyRecord(const KVEmfRecord& record);
  void PlayBezierSegments(const std::vector<KV_DPOINT>& points, size_t first);
  void PlayEllipse(const KVEmfRecord& record);
  void PlayRectangle(const KVEmfRecord& record);
  void PlayArcTo(const KVEmfRecord& record);
  void MoveTo(KV_DPOINT mapped);
  void LineTo(KV_DPOINT mapped);

  // Transforms and extents (emf_to_vector.cpp).
  void ScaleExtent(const KVEmfRecord& record, KV_DPOINT& extent);
  void ModifyWorld(const KVEmfRecord& record);

  // Objects (emf_objects.cpp).
  void KeepObject(const KVEmfRecord& record);
  void DeleteObject(const KVEmfRecord& record);
  void SelectObject(const KVEmfRecord& record);
  void SelectStockObject(uint32_t index);
  void SelectPen(uint32_t style, KV_DPOINT width, uint32_t color);
  void SelectBrush(const KVEmfRecord& record);
  void SelectPatternBrush(const KVEmfRecord& record);
  void SelectFont(const KVEmfRecord& record);

  // Text and images (emf_text_image.cpp).
  void PlayText(const KVEmfRecord& record);
  void AlignText(const KVEmfRecord& record, KV_DPOINT& position, const std::u16string& text);
  void PlayImage(const KVEmfRecord& record);

  CKVVectorFormat& m_list;
  KVEmfPlayState m_state;
  // Copies of the object-creating records by handle index.
  std::vector<std::vector<uint8_t>> m_handles;
  // Raster pixels still allowed in this playback.
  int64_t m_pixelBudget = 0;
};
