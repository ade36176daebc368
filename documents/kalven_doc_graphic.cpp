/*
 * Opens a picture file as a drawing: each OnOpenDocument passes its own format flag to the shared
 * ImportGraphicFile, which starts a new document and places the picture on its first page. The
 * flag comes from the class, so the path's extension is not looked at here.
 */
#include "documents/kalven_doc_graphic.h"

#include <memory>

#include "documents/files/document_model_open.h"
#include "formats/registry/format_registry.h"
#include "model/base/app_strings.h"
#include "model/base/file_failure.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "shell/app_messages.h"

bool CKalvenDocGraphic::ImportGraphicFile(const std::filesystem::path& path, int32_t kind) {
  OnNewDocument();
  if (Model().GetPageCount() == 0) return false;
  if (!PlacePictureFileOnFirstPage(Model(), path, kind)) {
    // The picture reader says nothing of its own; the user learns which file failed.
    ShowAppMessage(FileMessageWithCause(kAppStringCannotOpen, path.u16string(), kNotAPictureCause),
                   kMessageIconExclamation);
    return false;
  }
  return true;
}

void CKalvenDocGraphic::ForgetPictureFile() {
  // Taken before the next line clears the path it comes from: pics/cat.png leaves the title
  // cat.png and no path.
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
