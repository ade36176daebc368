/*
 * Picks a reader by the detected format and returns a model that the caller owns. XML, Visio, DXF,
 * PowerPoint, text and picture files are read into a freshly initialised model; everything else
 * goes to the native reader, which makes its own. When one of the readers for a fresh model fails,
 * its message goes to the file host and the partly filled model is destroyed with the null return.
 */
#include "documents/files/document_model_open.h"

#include <fstream>
#include <optional>

#include "documents/files/dxf_document_open.h"
#include "documents/files/kalven_document_template.h"
#include "documents/files/ppt_document_open.h"
#include "documents/files/visio_document_open.h"
#include "documents/files/xml_document_open.h"
#include "formats/registry/format_registry.h"
#include "formats/text/flow_data_import.h"
#include "formats/text/flow_data_text.h"
#include "formats/text/outline_import.h"
#include "formats/text/outline_options.h"
#include "model/base/file_failure.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/document_file_host.h"
#include "model/document_storage/document_file.h"
#include "model/pictures/picture/picture.h"
#include "platform/settings_store.h"

namespace {

constexpr size_t kTextDetectPrefixBytes = 64 * 1024;

bool ImportTextFileHeadless(const std::filesystem::path& path, CKVDocument& model, std::u16string& cause) {
  std::string head(kTextDetectPrefixBytes, '\0');
  {
    std::ifstream file(path, std::ios::binary);
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer ends the read early, so the count decides the length: 300
    // bytes read leave a head of 300, without trailing zeros for the detection to see. A file that
    // cannot be opened leaves it empty.
    head.resize(static_cast<size_t>(file.gcount()));
  }
  const std::optional<KVFlowCharacters> flow = DetectFlowDataText(head);
  if (!flow) return ImportOutlineFile(path, model, LoadOutlineImportOptions(kvplatform::CurrentUserSettings()), cause);
  // Libraries are the program's: without it every shape is a default shape.
  switch (ImportFlowDataFile(path.u16string(), model, *flow, {})) {
    case KVFlowImportResult::kDone: return true;
    case KVFlowImportResult::kMalformed: cause = kFlowMalformedMessage; return false;
    // The cause stays as the caller passed it, so the message is then built with an empty one.
    case KVFlowImportResult::kUnreadable:
    case KVFlowImportResult::kNotBuilt: return false;
  }
  return false;
}

}  // namespace

bool PlacePictureFileOnFirstPage(CKVDocument& model, const std::filesystem::path& path, int32_t kind) {
  CKVPage* page = model.GetPageCount() > 0 ? model.GetPageAt(0) : nullptr;
  if (page == nullptr) return false;
  // Dividing by 2.0 keeps fractions: a page 17 by 11 has its centre at 8.5, 5.5.
  const KV_DPOINT centre{page->GetContainerWidth() / 2.0, page->GetContainerHeight() / 2.0};
  std::unique_ptr<CKVPicture> picture = model.InsertPictureFile(path.u16string(), kind, centre, *page);
  if (picture == nullptr) return false;
  // The paint count as index appends: with three objects at 0 to 2 the picture goes in at 3, on
  // top. A picture that failed to load has already returned, leaving the page's list as it was.
  model.InsertPaint(std::move(picture), *page, page->GetPaintCount(), false);
  return true;
}

std::unique_ptr<CKVDocument> OpenDocumentModelFile(const std::filesystem::path& path) {
  const auto format = static_cast<uint32_t>(DetectFileFormatForOpen(path));
  // The labels match one flag exactly, so a value with several bits set, or none, falls to the
  // default branch.
  switch (format) {
    case kFormatNativeXml:
    case kFormatVisioXml:
    case kFormatDxf:
    case kFormatPowerPoint: {
      auto model = std::make_unique<CKVDocument>();
      model->InitNewDocument();
      // Native XML is the last arm of the chain, so a format added to these labels needs its own
      // test or it would be read as native XML.
      const KVXmlOpenResult result = format == kFormatVisioXml     ? ReadVisioDocumentFile(*model, path)
                                     : format == kFormatDxf        ? ReadDxfDocumentFile(*model, path)
                                     : format == kFormatPowerPoint ? ReadPowerPointDocumentFile(*model, path)
                                                                   : ReadXmlDocumentFile(*model, path);
      if (!result.read) {
        DocumentFileHost().ShowMessage(result.errorText);
        return nullptr;
      }
      // Warnings do not stop the open; the model is still returned after they are shown.
      if (format == kFormatDxf && !result.warnings.empty()) DocumentFileHost().ShowMessage(result.warnings);
      return model;
    }
    case kFormatOutlineText: {
      auto model = std::make_unique<CKVDocument>();
      model->InitNewDocument();
      // No Text Data command chose how to read it: a file whose first record is flow data reads
      // as flow data in the characters it is written in, any other as an outline.
      std::u16string cause;
      const bool read = ImportTextFileHeadless(path, *model, cause);
      if (!read) {
        DocumentFileHost().ShowMessage(FileMessageWithCause(kAppStringCannotOpen, path.u16string(), cause));
        return nullptr;
      }
      return model;
    }
    case kFormatRaster:
    case kFormatMetafile:
    case kFormatPict: {
      auto model = std::make_unique<CKVDocument>();
      model->InitNewDocument();
      if (!PlacePictureFileOnFirstPage(*model, path, static_cast<int32_t>(format))) {
        DocumentFileHost().ShowMessage(FileMessageWithCause(kAppStringCannotOpen, path.u16string(), kNotAPictureCause));
        return nullptr;
      }
      return model;
    }
    default:
      // The native kinds, and anything else, which the native reader refuses with its cause.
      return LoadNativeDocumentFile(path.u16string());
  }
}
