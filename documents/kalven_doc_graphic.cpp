#include "documents/kalven_doc_graphic.h"

#include <memory>

#include "app/app_messages.h"
#include "formats/registry/format_registry.h"
#include "model/base/app_strings.h"
#include "model/base/file_failure.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/pictures/picture/picture.h"

bool CKalvenDocGraphic::ImportGraphicFile(const std::filesystem::path& path, int32_t kind) {
  OnNewDocument();
  CKVDocument& model = Model();
  CKVPage* page = model.GetPageCount() > 0 ? model.GetPageAt(0) : nullptr;
  if (page == nullptr) return false;
  const KV_DPOINT centre{page->GetContainerWidth() / 2.0, page->GetContainerHeight() / 2.0};
  std::unique_ptr<CKVPicture> picture = model.InsertPictureFile(path.u16string(), kind, centre, *page);
  if (picture == nullptr) {
    // The picture reader says nothing of its own; the user learns which file failed.
    ShowAppMessage(FileMessageWithCause(kAppStringCannotOpen, path.u16string(),
                                        u"The file is not a picture this program can read."),
                   kMessageIconExclamation);
    return false;
  }
  model.InsertPaint(std::move(picture), *page, page->GetPaintCount(), false);
  return true;
}

void CKalvenDocGraphic::ForgetPictureFile() {
  const std::u16string name = GetPathName().filename().u16string();
  SetPathName({}, false);
  if (!name.empty()) SetTitle(name);
}

bool CKalvenDocRaster::OnOpenDocument(const std::filesystem::path& path) {
  return ImportGraphicFile(path, static_cast<int32_t>(kFormatRaster));
}

bool CKalvenDocMF::OnOpenDocument(const std::filesystem::path& path) {
  return ImportGraphicFile(path, static_cast<int32_t>(kFormatMetafile));
}

bool CKalvenDocPICT::OnOpenDocument(const std::filesystem::path& path) {
  return ImportGraphicFile(path, static_cast<int32_t>(kFormatPict));
}
