// Foreign data (pictures and embedded objects) and the icons of masters.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "formats/visio/visio_foreign_data.h"
#include "formats/visio/visio_xml_serializer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/sax/xml_param_cell.h"
#include "formats/xml/sax/xml_value_parsers.h"
#include "formats/xml/xml_base64.h"
#include "model/document/containers/library.h"
#include "model/document/containers/master_group.h"
#include "model/document/document.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_data.h"
#include "model/text/text_block.h"
#include "platform/text_encoding.h"

namespace {

// Double-click opens the embedded object.
constexpr uint8_t kVisioOpenObjectAction = 5;

// A payload that can't be decoded comes back as an empty vector, the same as one that held
// nothing. Callers can't tell the two apart and treat both as no usable data.
std::vector<uint8_t> DecodeVisioPayload(const CNewParamCell& cell) {
  const std::string text = kvplatform::Utf16ToUtf8String(cell.GetText());
  std::optional<std::vector<uint8_t>> bytes = DecodeXmlBase64Text(text, KVXmlBase64Mode::kLenient);
  return bytes.has_value() ? std::move(*bytes) : std::vector<uint8_t>{};
}

// The paint shows the picture or object its data made; false when the data holds none.
bool FillForeignPaint(CKVPaint& paint, KVVisioForeignKind kind, const CNewParamCell& cell,
                      std::vector<uint8_t> bytes, CKVDocument& document) {
  if (kind == KVVisioForeignKind::kObject) {
    CKVOlePaint* ole = paint.AsOlePaint();
    if (ole == nullptr || !LoadVisioOleObject(*ole, std::move(bytes))) return false;
    // Set only once the object has loaded, so a failed load doesn't leave a double-click action
    // with nothing to open.
    paint.SetDblClickAction(nullptr, kVisioOpenObjectAction);
    return true;
  }
  CKVPicture* picture = paint.AsPicture();
  if (picture == nullptr) return false;
  KVVisioPictureBytes data;
  data.kind = kind;
  data.bytes = std::move(bytes);
  data.rasterFormat = VisioRasterFormatName(cell.GetAttribute(u"CompressionType"));
  // The current value of each field is passed as the fallback, so an absent or unreadable
  // attribute keeps the default of KVVisioPictureBytes.
  data.mappingMode = ParseInt(cell.GetAttribute(u"MappingMode"), data.mappingMode);
  data.extentX = ParseInt(cell.GetAttribute(u"ExtentX"), data.extentX);
  data.extentY = ParseInt(cell.GetAttribute(u"ExtentY"), data.extentY);
  return BindVisioPicture(*picture, MakeVisioPictureData(std::move(data)), document.GetResources());
}

}  // namespace

// The current paint is filled directly when its kind suits the data. Otherwise a second paint is
// created beside it and filled, and then one of the two is removed: the old one on success, the
// new one on failure. Whichever way it ends, the shape keeps exactly one of them.
bool CVisioXmlSerializer::ReadForeignData(CNewXmlArch& archive, std::u16string_view name) {
  CKVPaint* old = GetCurrentObject();
  if (old == nullptr) return false;
  CNewParamCell* cell = name.empty() ? nullptr : archive.GetCell(name);
  const std::u16string* type = cell != nullptr ? cell->GetAttribute(u"ForeignType") : nullptr;
  if (type == nullptr || m_document == nullptr) {
    archive.AddWarningCode(CNewXmlArch::kErrInitialization);
    return false;
  }
  const std::optional<KVVisioForeignKind> kind = ParseVisioForeignType(*type);
  if (!kind) {
    archive.AddWarningCode(CNewXmlArch::kErrTypeMismatch);
    return false;
  }
  // Kept in a local so that the removals below use the container that was current before
  // CreateShape ran.
  CKVMasterGroup* container = m_container;
  CKVPaint* replaced = nullptr;
  CKVPaint* paint = old;
  if (old->GetKindCode() != VisioForeignPaintKind(*kind)) {
    paint = container != nullptr ? CreateShape(0, VisioForeignPaintKind(*kind)) : nullptr;
    if (paint == nullptr) {
      // The old paint is made the current object again, so that what follows in the shape still
      // reaches a paint that exists.
      m_object = old;
      archive.AddWarningCode(CNewXmlArch::kErrCreateObject);
      return false;
    }
    // The copy comes before the data is bound; done afterwards, it could overwrite the new picture
    // or object.
    paint->Assign(*old);
    replaced = old;
  }
  std::vector<uint8_t> bytes = DecodeVisioPayload(*cell);
  const bool made =
      !bytes.empty() && FillForeignPaint(*paint, *kind, *cell, std::move(bytes), *m_document);
  // Receives the paint that is removed. It is declared outside both branches, so what it holds is
  // destroyed only when the function returns, after the last use of the pointers below.
  std::unique_ptr<CKVPaint> taken;
  if (made) {
    if (replaced != nullptr) {
      container->RemovePaint(replaced, taken);
      // This list holds plain pointers, so the entry for the removed paint has to be changed to
      // the new one or it would dangle.
      std::replace(m_masterPaints.begin(), m_masterPaints.end(), replaced, paint);
      const VisioShapeContext* record = GetShapeRecord();
      // The shape's id now has to lead to the new paint's object id. Otherwise a later lookup,
      // such as the one GlueConnect makes, would get the id of the removed paint.
      RegisterShapeId(m_currentSheetId, record != nullptr ? record->shapeId : m_currentShapeId,
                      paint->GetId());
    }
    return true;
  }
  if (replaced != nullptr) {
    container->RemovePaint(paint, taken);
    // Must come before the text is set below, which goes to m_object and is meant for the paint
    // that stays.
    m_object = replaced;
  }
  const std::u16string kindName = VisioForeignKindName(*kind);
  if (CKVText* text = m_object->GetTextBlock()) {
    text->SetText(kindName.data(), static_cast<int32_t>(kindName.size()), nullptr);
  }
  archive.AddWarning(u"Can't create " + kindName);
  return false;
}

// The result tells whether the master has an icon in the end, not whether one was read now. A
// missing or unusable Icon cell leaves an earlier icon in place and still returns true.
bool CVisioXmlSerializer::ReadMasterIcon(CNewXmlArch& archive, CKVMasterObject* master) {
  if (master == nullptr) return false;
  const CNewParamCell* cell = archive.GetCell(u"Icon");
  if (cell == nullptr) return master->GetIcon() != nullptr;
  if (std::unique_ptr<KVImageBlock> icon = VisioMasterIconFromBytes(DecodeVisioPayload(*cell))) {
    // The image stays owned by the local pointer and is freed at the end of this block.
    master->SetIconFromImage(icon.get());
  }
  return master->GetIcon() != nullptr;
}
