// The metafile records that place text and images: text outputs (with the alignment measured on
// the program's measuring port) and device-independent bitmaps turned into raster records.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "model/base/draw/font_spec.h"
#include "model/base/draw/measure_port.h"
#include "model/base/draw/meta_dc.h"
#include "model/pictures/vector/emf_converter.h"
#include "model/pictures/vector/emf_record.h"
#include "model/pictures/vector/vector_format.h"
#include "platform/code_pages.h"

namespace {

constexpr uint32_t kOpaqueOption = 2;
constexpr uint32_t kPatCopy = 0xF00021;
constexpr size_t kBitmapHeaderSize = 40;

// The fields of the three image records, at each record's own positions.
struct KVEmfImageFields {
  size_t end = 0;  // bytes the record needs for them
  size_t width = 0;
  size_t height = 0;
  size_t rop = 0;
  size_t bitmapInfo = 0;
  size_t bits = 0;
};

constexpr KVEmfImageFields kBltFields{100, 32, 36, 40, 84, 92};
constexpr KVEmfImageFields kStretchDIBitsFields{80, 72, 76, 68, 48, 56};

KV_DPOINT TurnAbout(KV_DPOINT p, KV_DPOINT centre, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double dx = p.x - centre.x;
  const double dy = p.y - centre.y;
  return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

// A font height in device pixels, kept inside what a font can ask for.
int32_t FontHeightOf(double size) {
  constexpr double kLargestHeight = 1 << 20;
  const double rounded = std::round(size);
  if (!(rounded > 0)) return 0;
  return static_cast<int32_t>(std::fmin(rounded, kLargestHeight));
}

bool IsSupportedDepth(int32_t bitCount) {
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
         bitCount == 32;
}

// A bitmap's header fields, checked against the bytes the record holds.
struct KVEmfBitmap {
  int32_t width = 0;
  int32_t height = 0;  // rows, always positive
  bool topDown = false;
  int32_t bitCount = 0;
  const uint8_t* table = nullptr;
  size_t tableEntries = 0;
  const uint8_t* bits = nullptr;
  size_t stride = 0;
};

bool ReadEmfBitmap(const KVEmfRecord& r, const KVEmfImageFields& f, KVEmfBitmap& out) {
  const size_t info = r.U32(f.bitmapInfo);
  const size_t infoSize = r.U32(f.bitmapInfo + 4);
  const size_t bitsAt = r.U32(f.bits);
  const size_t bitsSize = r.U32(f.bits + 4);
  if (infoSize < kBitmapHeaderSize || r.Bytes(info, infoSize) == nullptr) return false;
  const size_t headerSize = r.U32(info);
  const int32_t width = r.I32(info + 4);
  const int32_t height = r.I32(info + 8);
  if (headerSize < kBitmapHeaderSize || headerSize > infoSize || r.U32(info + 16) != 0) {
    return false;  // only uncompressed bitmaps
  }
  if (width <= 0 || height == 0 || height == std::numeric_limits<int32_t>::min()) return false;
  out.width = width;
  out.height = std::abs(height);
  out.topDown = height < 0;
  if (out.width > CKVMetaDC::kMaxRasterSide || out.height > CKVMetaDC::kMaxRasterSide) return false;
  out.bitCount = r.U16(info + 14);
  if (!IsSupportedDepth(out.bitCount)) return false;
  if (out.bitCount <= 8) {
    const size_t used = r.U32(info + 32);
    const size_t entries = used != 0 ? used : size_t{1} << out.bitCount;
    out.table = r.Bytes(info + headerSize, 0);
    out.tableEntries = std::min(entries, (infoSize - headerSize) / 4);
  }
  out.bits = r.Bytes(bitsAt, bitsSize);
  out.stride = bitsSize / static_cast<size_t>(out.height);
  const size_t rowBytes = (static_cast<size_t>(out.width) * out.bitCount + 7) / 8;
  return out.bits != nullptr && out.stride >= rowBytes && rowBytes > 0;
}

uint32_t TableWord(const KVEmfBitmap& b, size_t index) {
  if (index >= b.tableEntries) return 0;
  const uint8_t* entry = b.table + index * 4;
  return entry[0] | (entry[1] << 8) | (entry[2] << 16);  // blue, green, red: 0x00RRGGBB
}

// One pixel of a stored row as 0x00RRGGBB; false for an unsupported depth.
bool PixelWord(const KVEmfBitmap& b, const uint8_t* row, size_t x, uint32_t* word) {
  switch (b.bitCount) {
    case 1: *word = TableWord(b, (row[x / 8] >> (7 - x % 8)) & 1); return true;
    case 4: *word = TableWord(b, (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF); return true;
    case 8: *word = TableWord(b, row[x]); return true;
    case 16: {
      const uint32_t v = row[x * 2] | (row[x * 2 + 1] << 8);
      constexpr double kFiveBitScale = 8.225806451612904;  // 255 / 31
      const auto channel = [&](int shift) {
        return static_cast<uint32_t>(((v >> shift) & 31) * kFiveBitScale);
      };
      *word = (channel(10) << 16) | (channel(5) << 8) | channel(0);
      return true;
    }
    case 24: *word = row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16); return true;
    case 32:
      *word = row[x * 4] | (row[x * 4 + 1] << 8) | (row[x * 4 + 2] << 16) |
              (static_cast<uint32_t>(row[x * 4 + 3]) << 24);
      return true;
    default: return false;
  }
}

}  // namespace

void CKVEmfConverter::PlayText(const KVEmfRecord& r) {
  if (!r.Has(8, 68)) return;
  KVEmfPlayState& s = m_state;
  const bool wide = r.Type() == kEmrExtTextOutW;
  const size_t count = r.U32(44);
  if (count > 0) {
    const size_t charSize = wide ? 2 : 1;
    if (count > r.Size() / charSize) return;
    const uint8_t* chars = r.Bytes(r.U32(48), count * charSize);
    if (chars == nullptr) return;
    auto text = std::make_unique<VF_TEXT>();
    if (wide) {
      for (size_t i = 0; i < count; ++i) {
        text->text.push_back(static_cast<char16_t>(chars[2 * i] | (chars[2 * i + 1] << 8)));
      }
    } else {
      const std::string_view bytes(reinterpret_cast<const char*>(chars), count);
      text->text = kvplatform::CodePageToUtf16(bytes, kvplatform::kCodePageAnsi).value_or(u"");
    }
    text->position = s.Map({static_cast<double>(r.I32(36)), static_cast<double>(r.I32(40))});
    if (s.textAlign != 0) AlignText(r, text->position, text->text);
    m_list.DrawText(s.font, std::move(text));
    return;
  }
  const double left = r.I32(8);
  const double top = r.I32(12);
  const double right = r.I32(16);
  const double bottom = r.I32(20);
  if (right <= left || bottom <= top || (r.U32(52) & kOpaqueOption) == 0) return;
  // The opaque box is given in device pixels and drawn as they are.
  m_list.BeginShape();
  m_list.BeginGeometry();
  MoveTo({left, top});
  LineTo({right + 1, top});
  LineTo({right + 1, bottom + 1});
  LineTo({left, bottom + 1});
  LineTo({left, top});
  m_list.CloseGeometry(1, 0);
  m_list.EndShape();
}

void CKVEmfConverter::AlignText(const KVEmfRecord& r, KV_DPOINT& position,
                                const std::u16string& text) {
  CKVMetaDC* port = TheMeasurePort();
  if (port == nullptr) return;
  const KVEmfPlayState& s = m_state;
  FontSpec description;
  description.size = FontHeightOf(s.font.size * s.unitsPerPixelY * kModelPerPoint);
  description.SetFaceName(s.font.face.c_str());
  description.style = s.font.style;
  description.charSet = s.font.charSet;
  description.scriptPosition = s.font.position;
  FontSpec* previous = port->SelectFont(&description);
  const KV_DPOINT centre{(r.I32(8) + static_cast<double>(r.I32(16))) / 2.0,
                         (r.I32(12) + static_cast<double>(r.I32(20))) / 2.0};
  position = TurnAbout(position, centre, -s.font.angle);
  KVFontMetrics metrics;
  if (port->GetFontMetrics(&metrics)) {
    const int32_t horizontal = s.textAlign & 6;
    if (horizontal == 6 || horizontal == 2) {
      port->SetText(text.data(), static_cast<int>(text.size()));
      double width = 0.0;
      for (size_t i = 0; i < text.size(); ++i) width += port->GetCharWidth(static_cast<int>(i));
      port->SetText(nullptr, 0);
      position.x -= horizontal == 6 ? width / 2.0 / s.unitsPerPixelX : width / s.unitsPerPixelX;
    }
    const int32_t vertical = s.textAlign & 0x18;
    if (vertical == 0x18) {
      position.y -= metrics.ascent / s.unitsPerPixelY;
    } else if (vertical == 8) {
      position.y -= (metrics.ascent + metrics.descent) / s.unitsPerPixelY;
    }
  }
  position = TurnAbout(position, centre, s.font.angle);
  port->SelectFont(previous);
}

void CKVEmfConverter::PlayImage(const KVEmfRecord& r) {
  const KVEmfImageFields& f = r.Type() == kEmrStretchDIBits ? kStretchDIBitsFields : kBltFields;
  if (!r.Has(0, f.end)) return;
  const double x = r.I32(24);
  const double y = r.I32(28);
  const KV_DPOINT first = m_state.Map({x, y});
  const KV_DPOINT second = m_state.Map({x + r.I32(f.width), y + r.I32(f.height)});
  const bool noBitmap = r.U32(f.bitmapInfo + 4) == 0 || r.U32(f.bits + 4) == 0;
  if (noBitmap) {
    if (r.U32(f.rop) != kPatCopy) return;
    MoveTo(first);
    LineTo({second.x, first.y});
    LineTo(second);
    LineTo({first.x, second.y});
    LineTo(first);
    m_list.CloseGeometry(1, 0);
    return;
  }
  KVEmfBitmap bitmap;
  if (!ReadEmfBitmap(r, f, bitmap)) return;
  const int64_t pixels = int64_t{bitmap.width} * bitmap.height;
  if (pixels > m_pixelBudget) return;
  auto raster = std::make_unique<VF_RASTER>();
  raster->topLeft = first;
  raster->bottomRight = second;
  raster->width = bitmap.width;
  raster->height = bitmap.height;
  raster->pixels.resize(static_cast<size_t>(pixels));
  // The first row goes to the y1 edge: bottom-up rows are reversed when y grows downwards.
  const bool reverse = (second.y >= first.y) != bitmap.topDown;
  const auto rows = static_cast<size_t>(bitmap.height);
  const auto columns = static_cast<size_t>(bitmap.width);
  for (size_t k = 0; k < rows; ++k) {
    const uint8_t* row = bitmap.bits + (reverse ? rows - 1 - k : k) * bitmap.stride;
    for (size_t column = 0; column < columns; ++column) {
      if (!PixelWord(bitmap, row, column, &raster->pixels[k * columns + column])) return;
    }
  }
  m_pixelBudget -= pixels;
  m_list.DrawRaster(std::move(raster));
}
