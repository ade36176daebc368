// The drawing's preview picture: the document's stored picture (or, when the document asks for
// one made at each save, a fresh one) recorded as an enhanced metafile, in Base64 lines.
#include <memory>
#include <vector>

#include "formats/export/emf_writer.h"
#include "formats/visio/visio_writer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/archive/xml_tag_saver.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document/document_file_host.h"
#include "model/document/document_file_state.h"
#include "model/pictures/vector/vector_format.h"
#include "render/ports/metafile_dc.h"
#include "storage/preview_block.h"

namespace {

// The save flag that keeps the stored picture instead of making a fresh one.
constexpr int32_t kKeepPreviewFlag = 0x20;
constexpr int32_t kPreviewDotsPerInch = 96;
constexpr double kHundredthsOfMmPerInch = 2540.0;

// The bitmap as an enhanced metafile that draws it over its own size; empty when it can't.
std::vector<uint8_t> PreviewMetafile(CKVDocument& document, const KVPreviewBitmap& bitmap) {
  const int width = bitmap.width;
  const int height = bitmap.height;
  if (width <= 0 || height <= 0 || bitmap.RowBytes() > 32767 ||
      bitmap.pixels.size() < static_cast<size_t>(bitmap.RowBytes()) * static_cast<size_t>(height)) {
    return {};
  }
  KVEmfPicture picture;
  picture.widthPixels = width;
  picture.heightPixels = height;
  picture.dotsPerInch = kPreviewDotsPerInch;
  picture.frame[2] = static_cast<int32_t>(width * kHundredthsOfMmPerInch / kPreviewDotsPerInch + 0.5);
  picture.frame[3] = static_cast<int32_t>(height * kHundredthsOfMmPerInch / kPreviewDotsPerInch + 0.5);
  CKVEmfPlusDC port(&document);
  const int unitsPerInch = kPreviewDotsPerInch;
  const KV_DRECT frame{0.0, 0.0, static_cast<double>(picture.frame[2]), static_cast<double>(picture.frame[3])};
  if (!port.BeginRecording(&unitsPerInch, &frame, nullptr)) return {};
  const KV_DPOINT corners[4] = {{0, 0}, {double(width), 0}, {double(width), double(height)}, {0, double(height)}};
  const RECT bounds{0, 0, width, height};
  const short stride = static_cast<short>(bitmap.RowBytes());
  port.DrawRasterImage(corners, bounds, nullptr, &width, &height, &stride, bitmap.pixels.data(), nullptr,
                       nullptr, nullptr);
  const std::unique_ptr<CKVVectorFormat> list = port.EndRecording();
  if (list == nullptr) return {};
  return WriteEnhancedMetafile(*list, picture);
}

}  // namespace

void CVisioDrawingWriter::WritePreviewPicture() {
  KVDocumentFileState& state = m_document.GetFileState();
  // A fresh picture is made for this file only: the document keeps the one it has.
  std::unique_ptr<KVPreviewBitmap> fresh;
  if (m_document.GetDocProps().GetPreviewKind() == kPreviewKindAuto && (state.saveFlags & kKeepPreviewFlag) == 0) {
    fresh = DocumentFileHost().MakePagePreview(m_document, kPreviewDefaultSize);
  }
  const KVPreviewBitmap* bitmap = fresh != nullptr ? fresh.get() : state.preview.GetPreviewBitmap();
  if (bitmap == nullptr) return;
  const std::vector<uint8_t> bytes = PreviewMetafile(m_document, *bitmap);
  if (bytes.empty()) return;
  CXMLTagSaver tags(m_archive);
  tags.OpenTag(u"PreviewPicture");
  m_archive.WriteAttribute(u"Size", XmlIntValue(static_cast<int64_t>(bytes.size())));
  m_archive.CloseStartTag();
  WriteBase64Lines(bytes.data(), bytes.size());
}
