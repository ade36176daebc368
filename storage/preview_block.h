// The preview block: section 1 of every native document and template, the first section after the
// file header, holding a small picture of the first page so that the file manager and the template
// gallery can show the file without opening it.
//
// Section 1 content:
//   int32 kind            0 none, 1 auto (remade at every save), 2 custom (kept as it is)
//   uint8 has-bitmap      kinds 1 and 2 only
//   int32 width, height   pixels         } has-bitmap 1 only
//   int32 size            pixel bytes    }
//   size bytes            rows top to bottom, size / height bytes each, 4 bytes a pixel
//                         (blue, green, red, unused), no row padding
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CKVBinArch;

inline constexpr uint8_t kSectionPreview = 1;

inline constexpr int32_t kPreviewKindNone = 0;
inline constexpr int32_t kPreviewKindAuto = 1;
inline constexpr int32_t kPreviewKindCustom = 2;

inline constexpr int32_t kPreviewDefaultSize = 128;  // pixels a side of the picture made at save
// Largest side of a picture read back; a larger one is taken as a picture that cannot be made.
inline constexpr int32_t kPreviewMaxSide = 4096;

// A top-down 32-bit picture: rows of width * 4 bytes (blue, green, red, unused), no padding.
struct KVPreviewBitmap {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;

  int32_t RowBytes() const { return width * 4; }
  // A picture of the size, all bytes 0; null when either side is not positive or too large.
  static std::unique_ptr<KVPreviewBitmap> Create(int32_t width, int32_t height);
};

class KVPreviewBlock {
 public:
  int32_t GetPreviewKind() const { return m_kind; }
  void SetPreviewKind(int32_t kind) { m_kind = kind; }
  const KVPreviewBitmap* GetPreviewBitmap() const { return m_bitmap.get(); }
  void SetPreviewBitmap(std::unique_ptr<KVPreviewBitmap> bitmap) { m_bitmap = std::move(bitmap); }
  std::unique_ptr<KVPreviewBitmap> TakePreviewBitmap() { return std::move(m_bitmap); }
  // The last load found a damaged picture and left it out.
  bool WasDamaged() const { return m_damaged; }

  // Stores or loads section 1 whole, by the archive's direction. Loading a section that holds a
  // picture replaces the held one; a picture too large to make leaves none and the section is
  // skipped. A damaged picture (a height of 0, rows longer than the picture's, more bytes than
  // the section holds) leaves none either and marks the block damaged. Gives false on load when
  // section 1 is not where the archive stands.
  bool Serialize(CKVBinArch& archive);
  void Store(CKVBinArch& archive) const;
  bool Load(CKVBinArch& archive);

 private:
  void WriteContent(CKVBinArch& archive) const;
  void ReadContent(CKVBinArch& archive);

  int32_t m_kind = kPreviewKindAuto;
  std::unique_ptr<KVPreviewBitmap> m_bitmap;
  bool m_damaged = false;
};
