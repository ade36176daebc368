// Drawings opened from native XML files. Such a document has no path of its own: its title is
// the file's path and it counts as modified, so the first Save asks for a name with the XML
// format chosen.
#pragma once

#include <filesystem>

#include "documents/kalven_doc.h"

class CKalvenDocXml : public CKalvenDoc {
 public:
  CKalvenDocXml();
  const char* GetDocumentClassName() const override { return "CKalvenDocXml"; }
  // A new drawing read from the file; a file that cannot be read is reported with its cause.
  bool OnOpenDocument(const std::filesystem::path& path) override;
};
