// The metafile's object handle table: creating records kept whole by handle index, and what
// selecting one (or a stock object) sets in the recorder and the play state.
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/base/draw/drawing_tables.h"
#include "model/pictures/vector/emf_converter.h"
#include "model/pictures/vector/emf_record.h"
#include "model/pictures/vector/vector_format.h"

namespace {

constexpr uint32_t kStockObjectBit = 0x80000000U;
constexpr uint32_t kWhiteWord = 0x10FFFFFF;
constexpr uint32_t kBlackWord = 0x10000000;
constexpr size_t kLogFontSize = 92;
constexpr size_t kFaceNameChars = 32;

int32_t RoundedWeight(double value) {
  const double rounded = std::round(value);  // half away from zero
  if (!(rounded < std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(rounded);
}

// The 8x8 pattern of a monochrome brush bitmap: the first byte of each of its first eight rows
// (four bytes a row, stored bottom-up), inverted and put top-down; false when the bits are short.
bool PatternOfBrushBits(const KVEmfRecord& r, int32_t* pattern) {
  constexpr size_t kRowBytes = 4;
  constexpr size_t kRows = 8;
  const size_t offset = r.U32(24);
  if (r.U32(28) < kRowBytes * kRows || r.Bytes(offset, kRowBytes * kRows) == nullptr) return false;
  uint8_t rows[kRows];
  for (size_t i = 0; i < kRows; ++i) {
    rows[i] = static_cast<uint8_t>(~r.U8(offset + (kRows - 1 - i) * kRowBytes));
  }
  *pattern = MatchFillPattern(rows);
  return true;
}

// Colour-table entry n of a bitmap (blue, green, red, unused) as an RGB colour word.
bool TableColor(const KVEmfRecord& r, size_t bitmapInfo, size_t n, KV_COLOR* color) {
  const size_t headerSize = r.U32(bitmapInfo);
  if (headerSize > r.Size()) return false;
  const uint8_t* entry = r.Bytes(bitmapInfo + headerSize + n * 4, 4);
  if (entry == nullptr) return false;
  *color = RgbRecordColor(entry[2] | (entry[1] << 8) | (entry[0] << 16));
  return true;
}

}  // namespace

void CKVEmfConverter::KeepObject(const KVEmfRecord& r) {
  if (!r.Has(8, 4) || r.U32(8) >= m_handles.size()) return;
  const uint8_t* bytes = r.Bytes(0, r.Size());
  m_handles[r.U32(8)].assign(bytes, bytes + r.Size());
}

void CKVEmfConverter::DeleteObject(const KVEmfRecord& r) {
  if (!r.Has(8, 4) || r.U32(8) >= m_handles.size()) return;
  std::vector<uint8_t>().swap(m_handles[r.U32(8)]);
}

void CKVEmfConverter::SelectObject(const KVEmfRecord& r) {
  if (!r.Has(8, 4)) return;
  const uint32_t index = r.U32(8);
  if ((index & kStockObjectBit) != 0) {
    SelectStockObject(index & ~kStockObjectBit);
    return;
  }
  if (index >= m_handles.size() || m_handles[index].empty()) return;
  const std::vector<uint8_t>& kept = m_handles[index];
  const KVEmfRecord object(kept.data(), kept.size());
  switch (object.Type()) {
    case kEmrCreatePen:
      if (!object.Has(12, 16)) return;
      SelectPen(object.U32(12),
                {static_cast<double>(object.I32(16)), static_cast<double>(object.I32(20))},
                object.U32(24));
      break;
    case kEmrExtCreatePen:
      if (!object.Has(28, 16)) return;
      SelectPen(object.U32(28), {static_cast<double>(object.U32(32)), 0.0}, object.U32(40));
      break;
    case kEmrCreateBrushIndirect: SelectBrush(object); break;
    case kEmrCreateMonoBrush:
    case kEmrCreateDIBPatternBrushPt: SelectPatternBrush(object); break;
    case kEmrExtCreateFontIndirectW: SelectFont(object); break;
    default: break;
  }
}

void CKVEmfConverter::SelectStockObject(uint32_t index) {
  static constexpr uint32_t kBrushWords[] = {kWhiteWord, 0x10C0C0C0, 0x10808080, 0x10404040,
                                             kBlackWord};
  KVEmfPlayState& s = m_state;
  switch (index) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
      m_list.SetBrushPattern(1);
      m_list.SetBrushForeColor(KV_COLOR(kBrushWords[index]));
      m_list.SetBrushBackColor(KV_COLOR(kBrushWords[index]));
      break;
    case 5:  // null brush
      m_list.SetBrushPattern(0);
      m_list.SetBrushForeColor(KV_COLOR(kWhiteWord));
      m_list.SetBrushBackColor(KV_COLOR(kWhiteWord));
      break;
    case 6:
    case 7:
    case 8:  // white, black and null pen
      m_list.SetPenColor(KV_COLOR(index == 6 ? kWhiteWord : kBlackWord));
      m_list.SetPenPattern(index == 8 ? 0 : 1);
      m_list.SetPenWeight(1);
      break;
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 16:
      s.font.face = index == 10 ? u"Terminal" : u"System";
      s.font.angle = 0.0;
      s.font.style = 0;
      s.font.size = 10.0 / s.unitsPerPixelY;
      break;
    default: break;
  }
}

void CKVEmfConverter::SelectPen(uint32_t style, KV_DPOINT width, uint32_t color) {
  // A mirroring transform must not make the weight negative.
  const double mapped = std::fabs(m_state.MapVector(width).x);
  m_list.SetPenWeight(RoundedWeight(mapped * m_state.unitsPerPixelX));
  m_list.SetPenPattern(PenStyleToLinePattern(style));
  m_list.SetPenColor(RgbRecordColor(color));
}

void CKVEmfConverter::SelectBrush(const KVEmfRecord& r) {
  if (!r.Has(12, 12)) return;
  const KV_COLOR color = RgbRecordColor(r.U32(16));
  switch (r.U32(12)) {
    case 0:  // solid
      m_list.SetBrushPattern(1);
      m_list.SetBrushBackColor(color);
      m_list.SetBrushForeColor(color);
      break;
    case 1: m_list.SetBrushPattern(0); break;  // null
    case 2:                                    // hatched
      m_list.SetBrushForeColor(color);
      m_list.SetBrushPattern(HatchStyleToPattern(r.U32(20)));
      break;
    default: break;
  }
}

void CKVEmfConverter::SelectPatternBrush(const KVEmfRecord& r) {
  int32_t pattern = 0;
  if (!r.Has(12, 20) || !PatternOfBrushBits(r, &pattern)) return;
  if (r.Type() == kEmrCreateMonoBrush) {
    m_list.SetBrushPattern(pattern);
    m_list.SetBrushBackColor(m_state.textColors.backColor);
    m_list.SetBrushForeColor(m_state.textColors.foreColor);
    return;
  }
  KV_COLOR fore;
  KV_COLOR back;
  const size_t bitmapInfo = r.U32(16);
  if (!TableColor(r, bitmapInfo, 1, &fore) || !TableColor(r, bitmapInfo, 0, &back)) return;
  m_list.SetBrushPattern(pattern);
  m_list.SetBrushForeColor(fore);
  m_list.SetBrushBackColor(back);
}

void CKVEmfConverter::SelectFont(const KVEmfRecord& r) {
  if (!r.Has(12, kLogFontSize)) return;
  constexpr double kPi = 3.1415926535;
  constexpr double kPointsPerUnit = 0.28346456692913385;  // 72 / 254
  VF_FONT& font = m_state.font;
  const int32_t height = r.I32(12);
  font.angle = r.I32(20) * kPi * -(1.0 / 1800.0);
  font.size = height != 0
                  ? std::fabs(m_state.MapVector({0.0, std::fabs(static_cast<double>(height))}).y) *
                        kPointsPerUnit
                  : 10.0 / m_state.unitsPerPixelY;
  font.face.clear();
  for (size_t i = 0; i < kFaceNameChars; ++i) {
    const char16_t c = r.U16(40 + i * 2);
    if (c == 0) break;
    font.face.push_back(c);
  }
  uint8_t style = r.I32(28) > 599 ? 1 : 0;
  if (r.U8(32) != 0) style |= 2;
  if (r.U8(33) != 0) style |= 4;
  if (r.U8(34) != 0) style |= 8;
  font.style = style;
  font.charSet = r.U8(35);
}
