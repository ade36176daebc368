// Pictures as Visio foreign shapes: the image frame and the picture's own bytes in Base64 lines.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "formats/visio/visio_units.h"
#include "formats/visio/visio_writer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/archive/xml_tag_saver.h"
#include "formats/xml/xml_base64.h"
#include "model/cells/objects/object_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/cells/property_ids.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/raster_calls.h"
#include "model/pictures/resource/resource_data.h"
#include "model/pictures/resource/resource_kinds.h"

namespace {

constexpr size_t kBase64LineLength = 80;
// A BMP file's own header, which a Visio bitmap leaves out: it holds the device-independent
// bitmap only.
constexpr size_t kBitmapFileHeaderSize = 14;

bool IsEnhancedMetafile(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 44 && bytes[0] == 1 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0 &&
         std::memcmp(bytes.data() + 40, " EMF", 4) == 0;
}

}  // namespace

void CVisioDrawingWriter::WriteBase64Lines(const uint8_t* data, size_t size) {
  if (data == nullptr || size == 0) return;
  const std::string text = EncodeXmlBase64(data, size);
  m_archive.NewLine();
  for (size_t at = 0; at < text.size(); at += kBase64LineLength) {
    const std::string line = text.substr(at, kBase64LineLength);
    m_archive.WriteUnencoded(std::u16string(line.begin(), line.end()));
    m_archive.NewLine();
  }
}

void CVisioDrawingWriter::WritePictureShape(CKVPaint& paint) {
  CKVPicture* picture = paint.AsPicture();
  CKVResInterface* link = picture != nullptr ? picture->GetLink() : nullptr;
  CKVResourceData* data = link != nullptr ? link->GetData() : nullptr;
  std::vector<uint8_t> bytes;
  const char16_t* type = nullptr;
  if (auto* raster = dynamic_cast<CKVResDataRaster*>(data)) {
    const KVImageRecord* image = raster->GetImage();
    if (image == nullptr && !raster->GetEncodedBytes().empty()) image = raster->DecodeWorkingImage();
    type = u"Bitmap";
    if (image != nullptr && EncodeRasterImage(*image, bytes, "BMP") > static_cast<int32_t>(kBitmapFileHeaderSize) &&
        bytes.size() > kBitmapFileHeaderSize && bytes[0] == 'B' && bytes[1] == 'M') {
      bytes.erase(bytes.begin(), bytes.begin() + kBitmapFileHeaderSize);
    } else {
      bytes.clear();
    }
  } else if (auto* metafile = dynamic_cast<CKVResDataMF*>(data)) {
    bytes = metafile->GetBytes();
    type = IsEnhancedMetafile(bytes) ? u"EnhMetaFile" : u"MetaFile";
  } else {
    // Vector-format and PICT pictures and embedded objects have no Visio shape here.
    return;
  }
  CXMLTagSaver tags(m_archive);
  tags.OpenTag(u"Shape");
  WriteShapeStart(paint, u"Foreign");
  WriteCommonSections(paint);
  {
    CXMLTagSaver foreign(m_archive);
    foreign.OpenLine(u"Foreign");
    WriteIntCell(u"ImgOffsetX", 0);
    WriteIntCell(u"ImgOffsetY", 0);
    WriteCell(u"ImgWidth", CellDouble(paint, kPropWidth) / kVisioUnitsPerInch);
    WriteCell(u"ImgHeight", CellDouble(paint, kPropHeight) / kVisioUnitsPerInch);
  }
  tags.OpenTag(u"ForeignData");
  m_archive.WriteAttribute(u"ForeignType", XmlTextValue(type));
  if (std::u16string_view(type) != u"Bitmap") m_archive.WriteAttribute(u"MappingMode", XmlIntValue(1));
  m_archive.CloseStartTag();
  WriteBase64Lines(bytes.data(), bytes.size());
}

void CVisioDrawingWriter::WriteVectorPictureShape(CKVVFPicture& picture) {
  CKVObject* parent = picture.GetParent();
  CKVMasterGroup* container = parent != nullptr ? parent->AsMasterGroup() : nullptr;
  if (container == nullptr) return;
  // The shapes the picture converts into are built beside the document, never inserted, and
  // take ids for the save only: the ids go back afterwards, so the document keeps no trace.
  const CKVIDManager ids = m_document.GetIdManager();
  std::unique_ptr<CKVGroup> group = m_document.ConvertVectorPictureToGroup(picture, *container, 0);
  if (group != nullptr) {
    // Written with the picture's own id, which the converted group stands for.
    const int32_t groupId = group->GetId();
    group->SetId(picture.GetId());
    WritePaintShape(*group);
    group->SetId(groupId);
    group->Clear(false);
    group.reset();
  }
  m_document.GetIdManager() = ids;
}
