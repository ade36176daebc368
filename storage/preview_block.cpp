#include "storage/preview_block.h"

#include <cstring>

#include "storage/bin_arch.h"

std::unique_ptr<KVPreviewBitmap> KVPreviewBitmap::Create(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0 || width > kPreviewMaxSide || height > kPreviewMaxSide) return nullptr;
  auto bitmap = std::make_unique<KVPreviewBitmap>();
  bitmap->width = width;
  bitmap->height = height;
  bitmap->pixels.assign(static_cast<size_t>(width) * 4 * static_cast<size_t>(height), 0);
  return bitmap;
}

bool KVPreviewBlock::Serialize(CKVBinArch& archive) {
  if (archive.IsLoading()) return Load(archive);
  Store(archive);
  return true;
}

void KVPreviewBlock::Store(CKVBinArch& archive) const {
  archive.BeginSection(kSectionPreview);
  WriteContent(archive);
  archive.EndSection();
}

bool KVPreviewBlock::Load(CKVBinArch& archive) {
  if (!archive.BeginSection(kSectionPreview)) return false;
  ReadContent(archive);
  // A picture left out (damaged, or too large to make) is passed over by choice and told apart.
  archive.SkipToSectionEnd();
  archive.EndSection();
  return true;
}

void KVPreviewBlock::WriteContent(CKVBinArch& archive) const {
  archive.WriteInt32(m_kind);
  if (m_kind != kPreviewKindAuto && m_kind != kPreviewKindCustom) return;
  archive.WriteBool(m_bitmap != nullptr);
  if (m_bitmap == nullptr) return;
  archive.WriteInt32(m_bitmap->width);
  archive.WriteInt32(m_bitmap->height);
  archive.WriteInt32(static_cast<int32_t>(m_bitmap->pixels.size()));
  // The pixel bytes are the little-endian int32 words of the rows already.
  archive.WriteBytes(m_bitmap->pixels.data(), static_cast<int64_t>(m_bitmap->pixels.size()));
}

void KVPreviewBlock::ReadContent(CKVBinArch& archive) {
  m_damaged = false;
  archive.ReadInt32(m_kind);
  if (m_kind != kPreviewKindAuto && m_kind != kPreviewKindCustom) return;
  bool hasBitmap = false;
  archive.ReadBool(hasBitmap);
  if (!hasBitmap) return;
  int32_t width = 0;
  int32_t height = 0;
  int32_t size = 0;
  archive.ReadInt32(width);
  archive.ReadInt32(height);
  archive.ReadInt32(size);
  // Rows are size / height bytes: a height of 0 or below, a negative size, rows wider than the
  // picture or more bytes than the section holds cannot come from a picture that was written.
  // The picture is left out; the section's end still says where the document goes on.
  const int64_t rowBytes = height > 0 ? size / height : 0;
  if (height <= 0 || size < 0 || width < 0 || rowBytes > static_cast<int64_t>(width) * 4 ||
      archive.RemainingToRead() < size) {
    m_bitmap.reset();
    m_damaged = true;
    return;
  }
  // A picture of more pixels than stored bytes is not one this program writes at any depth it
  // keeps; like a picture too large, it is not made and the section is skipped.
  if (static_cast<int64_t>(width) * height > size) return;
  std::unique_ptr<KVPreviewBitmap> bitmap = KVPreviewBitmap::Create(width, height);
  if (bitmap == nullptr) return;
  // Only whole int32 words of each stored row are kept.
  int64_t keptBytes = rowBytes / 4 * 4;
  std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
  int64_t remaining = size;
  for (int32_t y = 0; y < height && remaining >= rowBytes && rowBytes > 0; ++y) {
    archive.ReadBytes(row.data(), rowBytes);
    std::memcpy(bitmap->pixels.data() + static_cast<size_t>(y) * bitmap->RowBytes(), row.data(),
                static_cast<size_t>(keptBytes));
    remaining -= rowBytes;
  }
  m_bitmap = std::move(bitmap);
}
