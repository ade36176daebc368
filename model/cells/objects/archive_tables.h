// What the cells read from or written to an archive ask of the document the archive is for: its
// index tables (faces, colours, hyperlinks) and, for a save that keeps only the styles in use,
// which styles the formulas name.
#pragma once

#include <string>

class CIndexDecoder;
class CKVBinArch;

class CKVArchiveTables {
 public:
  virtual ~CKVArchiveTables() = default;

  virtual CIndexDecoder& GetIndexDecoder() = 0;
  // Whether the save keeps only the styles marked used.
  virtual bool SavesUsedStylesOnly() const = 0;
  // Marks the named style used; a name no style has is ignored.
  virtual void MarkStyleUsed(const std::u16string& name) = 0;

 protected:
  CKVArchiveTables() = default;
  CKVArchiveTables(const CKVArchiveTables&) = default;
  CKVArchiveTables& operator=(const CKVArchiveTables&) = default;
};

// The tables of the archive's document; null when the archive is not for a document.
CKVArchiveTables* ArchiveTables(const CKVBinArch& archive);
