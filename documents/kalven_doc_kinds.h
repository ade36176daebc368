// The document kinds that change only how a drawing is read: drawings of the older version-1
// format, and templates (native or version-1), which become a new untitled drawing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "documents/kalven_doc.h"
#include "storage/native_document.h"

// Version-1 header versions end below this one.
inline constexpr int32_t kVersion1HeaderLimit = 200;
// Native template headers this program reads: 200 up to, not including, this one.
inline constexpr int32_t kNativeTemplateVersionLimit = 2000;

// More libraries than this in one template are taken for damage.
inline constexpr int32_t kMaxTemplateLibraries = 1024;

// Writes, behind a template's drawing, the folder it is saved in (`path` is the template file)
// and the open libraries.
void WriteTemplateLibraries(CKVBinArch& archive, const std::filesystem::path& path);
// Reads them back; an older template without them, or damaged ones, give no libraries.
std::vector<std::u16string> ReadTemplateLibraries(CKVBinArch& archive);
// Opens the libraries from where they are named or, when gone from there, from the template's
// own folder; nowhere else. A library found in neither place is left out without a word.
void OpenTemplateLibraries(const std::vector<std::u16string>& libraries, const std::filesystem::path& templatePath);

class CKalvenDoc1x : public CKalvenDoc {
 public:
  // Saved in the version-1 format until the user chooses another.
  CKalvenDoc1x();
  const char* GetDocumentClassName() const override { return "CKalvenDoc1x"; }
  // A header that cannot be read or is not of the version-1 format fails without a message.
  bool ReadNativeDocument(CKVBinArch& archive) override;
};

class CKalvenDocTemplate : public CKalvenDoc {
 public:
  const char* GetDocumentClassName() const override { return "CKalvenDocTemplate"; }
  // A native template of a version this program does not read is reported as a file it cannot
  // open. Unless Ctrl is held while it opens, the template's preview is dropped so that the new
  // drawing gets its own when saved.
  bool ReadNativeDocument(CKVBinArch& archive) override;
  // No path, and the next untitled title of its template: a drawing made from a template is
  // never saved over the template.
  void MakeUntitled();
};
