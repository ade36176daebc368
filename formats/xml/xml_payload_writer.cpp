// The XML file's elements that carry scripts and binary payloads.
#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/xml/xml_arch.h"
#include "formats/xml/xml_base64.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/document_storage/document_file_state.h"
#include "model/pictures/ole_item.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource_table.h"
#include "model/pictures/vector/vector_format.h"
#include "platform/text_encoding.h"
#include "script/program.h"
#include "script/script_level.h"
#include "storage/bin_arch.h"
#include "storage/preview_block.h"

namespace {

// Source bytes per base64 line of a payload (80 characters): a multiple of 3, so that no line but
// the last is padded and the lines join into one base64 text that any decoder reads to its end.
constexpr size_t kXmlPayloadPiece = 60;
// WriteResources indexes this by the entry's kind, so the order must follow the CKVResourceID
// kinds from vector to raster.
constexpr std::array<const char*, 4> kXmlResourceTypes = {"VectorPicture", "VectorPictureMF",
                                                          "VectorPicturePICT", "RasterPicture"};

// Save flag that keeps the stored preview instead of drawing a new one.
constexpr int32_t kXmlKeepPreviewFlag = 0x20;

// The bytes the vector list stores in the binary format; empty when storing it fails.
std::vector<uint8_t> StoredVectorBytes(CKVVectorFormat& list, CKVDocument& document) {
  CKVBinArch store;
  if (!store.ConstructOnMemory(nullptr, 0, kArchiveStore, &document)) return {};
  std::vector<uint8_t> bytes;
  try {
    list.Serialize(store);
    const uint8_t* block = nullptr;
    int64_t size = 0;
    if (store.GetMemoryBuffer(&block, &size) && block != nullptr && size > 0) {
      // The block is copied while the store is still open, so the result does not depend on the
      // archive's memory after Close.
      bytes.assign(block, block + size);
    }
  } catch (const KVArchiveException&) {
    // A half-stored list is worse than none: the caller then writes the element without a payload.
    // Exceptions of other types pass through to the caller.
    bytes.clear();
  }
  store.Close();
  return bytes;
}

}  // namespace

// Writes the main module's source on a line of its own. Without a program, or with an empty text,
// the element is left out altogether.
void CKVXmlArch::WriteScriptElement(const CKVScriptLevel& level) {
  CBProgram* program = level.GetProgram();
  if (program == nullptr) return;
  const auto& source = program->MainModule().Text();
  if (!source || source->empty()) return;
  m_output->StartElement("KVBasicScript");
  m_output->Indent();
  m_output->Append(Escape(kvplatform::Utf8ToUtf16String(*source), false));
  m_output->NewLine();
  m_output->EndElement("KVBasicScript");
}

// Each line break comes before its line and one more follows the last, so the end tag starts on a
// fresh line. For example, 130 bytes give lines of 60, 60 and 10 bytes, that is 80, 80 and 16
// characters. Null bytes write nothing at all, while a length of 0 with a valid pointer still
// writes the final break.
void CKVXmlArch::WriteBase64Payload(const uint8_t* bytes, size_t length) {
  if (bytes == nullptr) return;
  // The failure test spares encoding the rest of a large payload that would be dropped anyway.
  for (size_t at = 0; at < length && !m_output->Failed(); at += kXmlPayloadPiece) {
    m_output->NewLine();
    m_output->Indent();
    m_output->Append(EncodeXmlBase64(bytes + at, std::min(kXmlPayloadPiece, length - at)));
  }
  m_output->NewLine();
}

// Finishes an element whose start tag is still open, after its attributes. With lineAfterTag the
// tag ends in its own line break and the payload adds another, which leaves an empty line before
// the data; without it the data starts on the next line.
void CKVXmlArch::EndPayloadElement(std::string_view name, const uint8_t* bytes, size_t length,
                                   bool lineAfterTag) {
  if (lineAfterTag) {
    m_output->CloseStartTagForChildren();
  } else {
    m_output->CloseStartTag();
    // CloseStartTag leaves the depth alone, but EndElement lowers it, so it is raised by hand here
    // to keep the two in balance.
    m_output->IncreaseDepth();
  }
  WriteBase64Payload(bytes, length);
  m_output->EndElement(name);
}

void CKVXmlArch::WriteResources() {
  const auto& entries = m_document->GetResources().GetEntries();
  if (entries.empty()) return;
  m_output->StartElement("Resources");
  for (const auto& entry : entries) {
    // A failed output passes over the remaining entries, so no further payload is fetched or
    // decoded.
    if (entry == nullptr || m_output->Failed()) continue;
    const int32_t kind = entry->GetKind();
    // This check also guards the index into kXmlResourceTypes below. If every entry is skipped, an
    // empty Resources element remains.
    if (kind < CKVResourceID::kKindVector || kind > CKVResourceID::kKindRaster) continue;
    m_output->OpenStartTag("ResData");
    m_output->IntAttribute("ID", entry->m_handle);
    m_output->Attribute("Type", kXmlResourceTypes[static_cast<size_t>(kind)]);
    TextAttribute("ParentName", entry->m_name);
    m_output->IntAttribute("ParentTime", entry->m_creationTime);
    m_output->IntAttribute("ParentLenght", entry->m_sourceLength);
    m_output->IntAttribute("ParentResID", entry->m_parentResId);
    m_output->CloseStartTagForChildren();
    WriteResourcePayload(*entry);
    m_output->EndElement("ResData");
  }
  m_output->EndElement("Resources");
}

// The object's dynamic type picks the element, independently of the kind written in the Type
// attribute. A type that matches no branch writes nothing inside ResData.
void CKVXmlArch::WriteResourcePayload(CKVResourceData& data) {
  if (auto* vector = dynamic_cast<CKVResDataVF*>(&data)) {
    std::vector<uint8_t> bytes;
    // Without a list the bytes stay empty, and VectorObj is written with no data in it.
    if (vector->GetList() != nullptr) bytes = StoredVectorBytes(*vector->GetList(), *m_document);
    m_output->OpenStartTag("VectorObj");
    EndPayloadElement("VectorObj", bytes.data(), bytes.size(), true);
  } else if (auto* metafile = dynamic_cast<CKVResDataMF*>(&data)) {
    const std::vector<uint8_t>& bytes = metafile->GetBytes();
    m_output->OpenStartTag("EnhMetaFile");
    EndPayloadElement("EnhMetaFile", bytes.data(), bytes.size(), false);
  } else if (auto* pict = dynamic_cast<CKVResDataPICT*>(&data)) {
    m_output->OpenStartTag("PICT");
    EndPayloadElement("PICT", pict->m_bytes.data(), pict->m_bytes.size(), true);
  } else if (auto* raster = dynamic_cast<CKVResDataRaster*>(&data)) {
    // The full image when the working image is smaller; raw pixels have no encoded bytes, so
    // the working image is decoded again only when it is missing and there is something to decode.
    const KVImageRecord* image = raster->EnsureFullImage();
    if (image == nullptr) image = raster->GetWorkingImage();
    if (image == nullptr && !raster->GetEncodedBytes().empty()) image = raster->DecodeWorkingImage();
    // Stands in when no image can be had, so that the Raster element is still written, with this
    // record's default sizes. It is declared outside the if because the pointer is used until the
    // end of the branch.
    const KVImageRecord empty;
    if (image == nullptr) image = &empty;
    m_output->OpenStartTag("Raster");
    m_output->Attribute("Format", "TrueColorRow");
    m_output->IntAttribute("Width", image->width);
    m_output->IntAttribute("Height", image->height);
    m_output->IntAttribute("RowWidth", image->rowSize);
    // The length is what the sizes announce, capped by what is there: height 10 and rowSize 400
    // give 4000 bytes, even if rows holds 4096. The product is taken in 64 bits, and a negative
    // one becomes 0 before the cast, which would otherwise turn it into a huge size.
    const size_t length = std::min(image->rows.size(), static_cast<size_t>(std::max<int64_t>(
                                                           0, int64_t{image->height} * image->rowSize)));
    EndPayloadElement("Raster", image->rows.data(), length, false);
  }
}

// Writes only a reference: ResID carries a resource handle, the same number space as the ID of a
// ResData element. A paint that is no picture, has no link or has handle 0 writes nothing.
void CKVXmlArch::WritePictureResource(CKVPaint& paint) {
  CKVPicture* picture = paint.AsPicture();
  if (picture == nullptr || picture->GetLink() == nullptr) return;
  const int32_t handle = picture->GetLink()->GetHandle();
  if (handle == 0) return;
  m_output->OpenStartTag("Picture");
  m_output->IntAttribute("ResID", handle);
  m_output->CloseEmptyTag();
}

void CKVXmlArch::WriteOleData(CKVPaint& paint) {
  CKVOlePaint* ole = paint.AsOlePaint();
  if (ole == nullptr || ole->GetItem() == nullptr) return;
  // A reference, not a copy: the item keeps owning the bytes while they are encoded.
  const std::vector<uint8_t>& bytes = ole->GetItem()->GetStoredBytes();
  m_output->OpenStartTag("OleData");
  EndPayloadElement("OleData", bytes.data(), bytes.size(), true);
}

void CKVXmlArch::WritePreviewPicture() {
  KVDocumentFileState& state = m_document->GetFileState();
  const int32_t kind = m_document->GetDocProps().GetPreviewKind();
  // Only an automatic preview is drawn anew, and only with the flag clear: saveFlags 0x21 keeps
  // the stored picture, 0x01 draws one.
  if (kind == kPreviewKindAuto && (state.saveFlags & kXmlKeepPreviewFlag) == 0) {
    // A picture that cannot be drawn fails the save as the binary format's does, with its cause.
    try {
      // When no picture comes back, the preview already in the file state stays and is written
      // below.
      if (auto picture = DocumentFileHost().MakePagePreview(*m_document, kPreviewDefaultSize)) {
        state.preview.SetPreviewBitmap(std::move(picture));
      }
    } catch (const std::bad_alloc&) {
      // std::bad_alloc does not derive from std::runtime_error, so it needs its own handler. Both
      // handlers return before any tag is opened, so no half-written element is left behind.
      Fail(kErrorOutOfMemory, u"There is not enough memory to draw the preview picture.");
      return;
    } catch (const std::runtime_error& error) {
      Fail(kErrorWriteFile, kvplatform::Utf8ToUtf16String(error.what()));
      return;
    }
  }
  const KVPreviewBitmap* bitmap = state.preview.GetPreviewBitmap();
  if (bitmap == nullptr || bitmap->pixels.empty()) return;
  const int64_t length = int64_t{bitmap->RowBytes()} * bitmap->height;
  if (length <= 0) return;
  m_output->OpenStartTag("PreviewPicture");
  // The kind only labels the element; a stored bitmap is written for any kind, with "None" for
  // those that are neither automatic nor custom.
  m_output->Attribute("PreviewType",
                      kind == kPreviewKindAuto ? "Auto" : kind == kPreviewKindCustom ? "Custom" : "None");
  m_output->Attribute("Format", "TrueColorRow");
  m_output->IntAttribute("Width", bitmap->width);
  m_output->IntAttribute("Height", bitmap->height);
  m_output->IntAttribute("RowWidth", bitmap->RowBytes());
  EndPayloadElement("PreviewPicture", bitmap->pixels.data(),
                    std::min(bitmap->pixels.size(), static_cast<size_t>(length)), true);
}
