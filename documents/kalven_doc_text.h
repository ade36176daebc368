// Drawings made from text files: an outline opens as a tree of shapes joined by connectors, a
// flow-data file as its shapes and links. Which of the two a text file is read as is the process'
// text-format mode, which the Text Data import commands set (outline until one sets it).
#pragma once

#include <filesystem>

#include "documents/kalven_doc.h"

inline constexpr char16_t kOutlineSourceUnopenable[] = u"Can't open outline source!";

class CKalvenDocOutline : public CKalvenDoc {
 public:
  const char* GetDocumentClassName() const override { return "CKalvenDocOutline"; }
  // A new drawing built from the file, with the options the user confirms (the stored ones when
  // dialogs are off). Cancelling the options leaves the new drawing empty. A file that cannot be
  // read or holds nothing to build fails with its message. The drawing window that was active is
  // hidden while the file is read and shown again however the open ends.
  bool OnOpenDocument(const std::filesystem::path& path) override;

 private:
  bool ImportOutline(const std::filesystem::path& path);
  bool ImportFlowData(const std::filesystem::path& path);
};
