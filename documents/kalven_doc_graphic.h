// Picture files opened as drawings: a raster image, a metafile or a PICT file becomes a new
// one-page drawing holding the picture as one object in the middle of the page. The template
// chooses the class by the format the file's content shows, not by its extension.
#pragma once

#include <cstdint>
#include <filesystem>

#include "documents/kalven_doc.h"

class CKalvenDocGraphic : public CKalvenDoc {
 public:
  // A new drawing with the picture file of that kind (a format flag: raster, metafile or PICT)
  // centred on its first page, above everything. False when the file does not load as a
  // picture; the user has been told why.
  virtual bool ImportGraphicFile(const std::filesystem::path& path, int32_t kind);
  // The drawing is not the picture file: it keeps the file's name as its title but no path, so
  // that Save asks where to put the drawing instead of writing it over the picture.
  void ForgetPictureFile();
};

class CKalvenDocRaster : public CKalvenDocGraphic {
 public:
  const char* GetDocumentClassName() const override { return "CKalvenDocRaster"; }
  bool OnOpenDocument(const std::filesystem::path& path) override;
};

class CKalvenDocMF : public CKalvenDocGraphic {
 public:
  const char* GetDocumentClassName() const override { return "CKalvenDocMF"; }
  bool OnOpenDocument(const std::filesystem::path& path) override;
};

class CKalvenDocPICT : public CKalvenDocGraphic {
 public:
  const char* GetDocumentClassName() const override { return "CKalvenDocPICT"; }
  bool OnOpenDocument(const std::filesystem::path& path) override;
};
