// The stored preview picture of a Visio XML drawing, read without reading the drawing: the
// picture (an enhanced or Windows metafile, or a bitmap) is decoded when its element closes and
// drawn centred, keeping its aspect ratio, into a square of the preview size on the button face.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "formats/xml/archive/xml_serializer.h"
#include "storage/preview_block.h"

class CVisioPreviewReader : public CXmlSerializer {
 public:
  // Within a parse: decodes the kept text of PreviewPicture. Otherwise reads the archive through
  // the tag table; true when it ended without an error.
  bool ReadPreview(CNewXmlArch& archive, void** target, CTagTable* table) override;

  std::unique_ptr<KVPreviewBitmap> TakeBitmap() { return std::move(m_bitmap); }

 private:
  std::unique_ptr<KVPreviewBitmap> m_bitmap;
};

// The preview picture drawn from the decoded bytes of a PreviewPicture; null for bytes that are
// no picture this program draws.
std::unique_ptr<KVPreviewBitmap> VisioPreviewFromBytes(const std::vector<uint8_t>& bytes);

// The picture of the kept PreviewPicture of a parse; null without one or for one not drawn.
std::unique_ptr<KVPreviewBitmap> VisioPreviewFromCell(CNewXmlArch& archive);

struct KVVisioPreviewRead {
  std::unique_ptr<KVPreviewBitmap> bitmap;
  // The archive's error code: 1 when the read stopped after the document properties.
  int32_t error = 0;
};

KVVisioPreviewRead ReadVisioXmlPreview(const std::filesystem::path& path);
