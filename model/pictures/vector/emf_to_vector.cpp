// The playback loop of the metafile reader, the header, and the records that only change the
// mapping, the pen position or the text settings.
#include "model/pictures/vector/emf_to_vector.h"

#include <cmath>

#include "model/base/draw/meta_dc.h"
#include "model/pictures/vector/emf_converter.h"
#include "model/pictures/vector/emf_record.h"
#include "model/pictures/vector/vector_format.h"

namespace {

constexpr size_t kEmfHeaderSize = 88;

KV_DPOINT EmfPointAt(const KVEmfRecord& record, size_t offset) {
  return {static_cast<double>(record.I32(offset)), static_cast<double>(record.I32(offset + 4))};
}

KVEmfTransform TransformAt(const KVEmfRecord& record, size_t offset) {
  return {record.F32(offset),      record.F32(offset + 4),  record.F32(offset + 8),
          record.F32(offset + 12), record.F32(offset + 16), record.F32(offset + 20)};
}

// Model units per device pixel from the header's millimetre and pixel sizes; a missing size
// keeps one unit per pixel rather than dividing by zero.
double UnitsPerPixel(int32_t millimeters, int32_t pixels) {
  return millimeters > 0 && pixels > 0 ? millimeters * 10.0 / pixels : 1.0;
}

}  // namespace

bool ConvertEmfToVector(const uint8_t* bytes, size_t length, CKVVectorFormat& list) {
  CKVEmfConverter converter(list);
  return converter.Play(bytes, length);
}

bool CKVEmfConverter::Play(const uint8_t* bytes, size_t length) {
  if (bytes == nullptr || length < kEmfHeaderSize) return false;
  const KVEmfRecord first(bytes, length);
  if (first.Type() != kEmrHeader || first.U32(4) < kEmfHeaderSize || first.U32(4) > length) {
    return false;
  }
  m_pixelBudget = CKVMetaDC::kMaxRasterPixels;
  m_list.BeginRecording();
  // A metafile draws with the device context's default objects until it selects its own: a
  // black pen and a white brush. The list has no state until a setter writes one, and a vector
  // shape without pen or brush draws neither outline nor fill.
  SelectStockObject(kStockBlackPen);
  SelectStockObject(kStockWhiteBrush);
  size_t offset = 0;
  while (length - offset >= kEmrRecordHead) {
    const uint32_t size = KVEmfRecord(bytes + offset, kEmrRecordHead).U32(4);
    // A size that cannot hold its head or runs past the data ends a damaged metafile.
    if (size < kEmrRecordHead || size > length - offset) break;
    if (!PlayRecord(KVEmfRecord(bytes + offset, size))) break;
    offset += size;
  }
  m_list.EndRecording();
  m_handles.clear();
  return true;
}

bool CKVEmfConverter::PlayHeader(const KVEmfRecord& r) {
  if (!r.Has(0, kEmfHeaderSize)) return true;
  KVEmfPlayState& s = m_state;
  s.unitsPerPixelX = UnitsPerPixel(r.I32(80), r.I32(72));
  s.unitsPerPixelY = UnitsPerPixel(r.I32(84), r.I32(76));
  // The frame is in 0.01 mm; the list counts 0.1 mm.
  const auto tenth = [&](size_t offset) { return std::trunc(r.I32(offset) * 0.1); };
  const double left = tenth(24);
  const double top = tenth(28);
  const double right = tenth(32);
  const double bottom = tenth(36);
  m_list.m_bounds = {0.0, 0.0, (right - left) / s.unitsPerPixelX,
                     (bottom - top) / s.unitsPerPixelY};
  m_list.m_size = {m_list.m_bounds.right, m_list.m_bounds.bottom};
  s.frameOrigin = {left / s.unitsPerPixelX, top / s.unitsPerPixelY};
  m_handles.assign(r.U16(56), {});
  return true;
}

bool CKVEmfConverter::PlayRecord(const KVEmfRecord& r) {
  KVEmfPlayState& s = m_state;
  const bool hasPoint = r.Has(8, 8);
  switch (r.Type()) {
    case kEmrHeader: return PlayHeader(r);
    case kEmrEof: return false;
    case kEmrPolyBezier:
    case kEmrPolygon:
    case kEmrPolyline:
    case kEmrPolyBezierTo:
    case kEmrPolylineTo:
    case kEmrPolyBezier16:
    case kEmrPolygon16:
    case kEmrPolyline16:
    case kEmrPolyBezierTo16:
    case kEmrPolylineTo16: PlayPolyRecord(r); break;
    case kEmrPolyPolyline:
    case kEmrPolyPolygon:
    case kEmrPolyPolyline16:
    case kEmrPolyPolygon16: PlayPolyPolyRecord(r); break;
    case kEmrSetWindowExtEx:
      if (!hasPoint) break;
      s.windowExt = EmfPointAt(r, 8);
      s.RecomputeMapScales();
      break;
    case kEmrSetWindowOrgEx:
      if (hasPoint) s.windowOrg = EmfPointAt(r, 8);
      break;
    case kEmrSetViewportExtEx:
      if (!hasPoint) break;
      s.viewportExt = EmfPointAt(r, 8);
      s.RecomputeMapScales();
      break;
    case kEmrSetViewportOrgEx:
      if (hasPoint) s.viewportOrg = EmfPointAt(r, 8);
      break;
    case kEmrSetMapMode:
      if (r.Has(8, 4)) s.SetMapMode(r.I32(8));
      break;
    case kEmrSetTextAlign:
      if (r.Has(8, 4)) s.textAlign = r.I32(8);
      break;
    case kEmrSetTextColor:
      if (!r.Has(8, 4)) break;
      s.textColors.foreColor = s.font.color = RgbRecordColor(r.U32(8));
      m_list.SetTextColor(s.textColors.foreColor);
      break;
    case kEmrSetBkColor:
      if (!r.Has(8, 4)) break;
      s.textColors.backColor = RgbRecordColor(r.U32(8));
      m_list.SetTextBkColor(s.textColors.backColor);
      break;
    case kEmrMoveToEx:
      if (hasPoint) MoveTo(s.Map(EmfPointAt(r, 8)));
      break;
    case kEmrScaleViewportExtEx: ScaleExtent(r, s.viewportExt); break;
    case kEmrScaleWindowExtEx: ScaleExtent(r, s.windowExt); break;
    case kEmrSaveDC: s.transformStack.push_back(s.world); break;
    case kEmrRestoreDC:
      // The record's relative index is not followed: one level comes back.
      if (s.transformStack.empty()) break;
      s.world = s.transformStack.back();
      s.transformStack.pop_back();
      break;
    case kEmrSetWorldTransform:
      if (r.Has(8, 24) && TransformAt(r, 8).IsFinite()) s.world = TransformAt(r, 8);
      break;
    case kEmrModifyWorldTransform: ModifyWorld(r); break;
    case kEmrSelectObject: SelectObject(r); break;
    case kEmrCreatePen:
    case kEmrCreateBrushIndirect:
    case kEmrExtCreateFontIndirectW:
    case kEmrCreateMonoBrush:
    case kEmrCreateDIBPatternBrushPt:
    case kEmrExtCreatePen: KeepObject(r); break;
    case kEmrDeleteObject: DeleteObject(r); break;
    case kEmrEllipse: PlayEllipse(r); break;
    case kEmrRectangle: PlayRectangle(r); break;
    case kEmrLineTo:
      if (hasPoint) LineTo(s.Map(EmfPointAt(r, 8)));
      break;
    case kEmrArcTo: PlayArcTo(r); break;
    case kEmrSetArcDirection:
      if (r.Has(8, 4)) s.arcDirection = r.I32(8);
      break;
    case kEmrBeginPath: m_list.BeginPath(); break;
    case kEmrEndPath: m_list.EndPath(); break;
    case kEmrCloseFigure: LineTo(s.figureStart); break;
    case kEmrFillPath: m_list.FillPath(); break;
    case kEmrStrokeAndFillPath: m_list.StrokeAndFillPath(); break;
    case kEmrStrokePath: m_list.StrokePath(); break;
    case kEmrBitBlt:
    case kEmrStretchBlt:
    case kEmrStretchDIBits: PlayImage(r); break;
    case kEmrExtTextOutA:
    case kEmrExtTextOutW: PlayText(r); break;
    default: break;  // not drawn in a vector list
  }
  return true;
}

void CKVEmfConverter::ScaleExtent(const KVEmfRecord& r, KV_DPOINT& extent) {
  if (!r.Has(8, 16)) return;
  const int32_t xDenom = r.I32(12);
  const int32_t yDenom = r.I32(20);
  // A zero denominator would leave the extent undefined; the record changes nothing.
  if (xDenom == 0 || yDenom == 0) return;
  const KV_DPOINT scaled{extent.x * r.I32(8) / xDenom, extent.y * r.I32(16) / yDenom};
  if (!std::isfinite(scaled.x) || !std::isfinite(scaled.y)) return;
  extent = scaled;
  m_state.RecomputeMapScales();
}

void CKVEmfConverter::ModifyWorld(const KVEmfRecord& r) {
  if (!r.Has(8, 28)) return;
  const KVEmfTransform given = TransformAt(r, 8);
  KVEmfTransform& world = m_state.world;
  KVEmfTransform result = world;
  switch (r.I32(32)) {
    case 1: result = KVEmfTransform{}; break;
    case 2: result = given.Then(world); break;
    case 3: result = world.Then(given); break;
    default: return;
  }
  if (result.IsFinite()) world = result;
}
