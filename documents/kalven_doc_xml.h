// Drawings opened from native XML files. Such a document has no path of its own: its title is
// the file's path and it counts as modified, so the first Save asks for a name with the XML
// format chosen.
#pragma once

#include <filesystem>

#include "documents/files/xml_document_open.h"
#include "documents/kalven_doc.h"

class CKalvenDocXml : public CKalvenDoc {
 public:
  CKalvenDocXml();
  const char* GetDocumentClassName() const override { return "CKalvenDocXml"; }
  // A new drawing read from the file; a file that cannot be read is reported with its cause.
  bool OnOpenDocument(const std::filesystem::path& path) override;

 protected:
  // The read of the file into the model, by the document kind's reader.
  virtual KVXmlOpenResult ReadFile(const std::filesystem::path& path);
};

// Drawings opened from Visio XML files (.vdx): read by the Visio reader, kept like native XML
// drawings as unsaved documents titled with the file's path.
class CKalvenDocVisioXml : public CKalvenDocXml {
 public:
  const char* GetDocumentClassName() const override { return "CKalvenDocVisioXml"; }

 protected:
  KVXmlOpenResult ReadFile(const std::filesystem::path& path) override;
};

// Drawings opened from DXF files: one page per view of the drawing, kept like native XML drawings
// as unsaved documents titled with the file's path.
class CKalvenDocDxf : public CKalvenDocXml {
 public:
  const char* GetDocumentClassName() const override { return "CKalvenDocDxf"; }

 protected:
  KVXmlOpenResult ReadFile(const std::filesystem::path& path) override;
};

// Drawings opened from PowerPoint presentations: a page per slide and a background page per
// master. The opener makes such a drawing a new one named after the presentation, as any import.
class CKalvenDocPPT : public CKalvenDoc {
 public:
  const char* GetDocumentClassName() const override { return "CKalvenDocPPT"; }
  // A presentation that cannot be read is reported ("Error reading file: ...") and opens nothing.
  bool OnOpenDocument(const std::filesystem::path& path) override;

 private:
  KVXmlOpenResult ReadPresentation(const std::filesystem::path& path);
};
