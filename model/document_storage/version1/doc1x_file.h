// Documents and templates of the older version-1 format (file versions 35 to 37) opened into the
// current model and saved back in that form, and the version-1 workspace body.
//
// A read is done in two steps: the whole file is first read into its records (storage/
// version1_records.h), which checks every length and count, and only a complete, undamaged
// file is then turned into model objects; a damaged file leaves the document untouched.
//
// The version-1 model holds less than the current one. The writer never drops anything
// silently: whatever the version-1 form cannot hold is listed, one line per kind of loss, for
// the user interface to show (GetLosses, ListVersion1Losses).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/document_storage/version1_hook.h"

class CKVBinArch;
class CKVDocument;
class CKVLibrary;
class CKVProgressInterface;
struct KVWorkspace;

// The template text and the libraries a version-1 template opens when it is used.
struct KVTemplateRecord {
  std::u16string text;
  std::vector<std::u16string> libraries;
};

class CKVDoc1xFile {
 public:
  CKVDoc1xFile();
  ~CKVDoc1xFile();
  CKVDoc1xFile(const CKVDoc1xFile&) = delete;
  CKVDoc1xFile& operator=(const CKVDoc1xFile&) = delete;

  // The archive stands after the file header, whose version (35 to 37) it carries. The file's
  // pages, layers and settings replace what the document held. False for another version and
  // for damaged or short data (the archive's error flag is then set; the document is untouched).
  bool ReadDocument(CKVBinArch& archive, CKVDocument& document,
                    CKVProgressInterface* progress = nullptr);
  bool ReadTemplate(CKVBinArch& archive, CKVDocument& document, KVTemplateRecord& record,
                    CKVProgressInterface* progress = nullptr);

  // The archive stands after a header of version 37, sub-version 0 and the document magic;
  // it is put into the version-1 string form. False only when the stream failed; what could
  // not be written is in GetLosses.
  bool WriteDocument(CKVBinArch& archive, CKVDocument& document);
  bool WriteTemplate(CKVBinArch& archive, CKVDocument& document, const KVTemplateRecord& record);
  // What the last write could not keep, one line per kind of loss.
  const std::vector<std::u16string>& GetLosses() const { return m_losses; }

  // A library file has no header: the archive stands at offset 0, on the int32 version (35 to
  // 37 read, which the archive takes). False for another version, a negative master count and
  // damaged data; the library is then untouched. Formulas of masters compile without a document.
  bool ReadLibrary(CKVBinArch& archive, CKVLibrary& library);
  // Version 37, the information texts, the masters whose content the form holds, their icons
  // and the font table. False only when the stream failed; what is not kept is in GetLosses.
  bool WriteLibrary(CKVBinArch& archive, CKVLibrary& library);

  // The body of a version-1 workspace file (storage/version1_workspace.h).
  bool ReadWorkspace(CKVBinArch& archive, KVWorkspace& workspace);
  bool WriteWorkspace(CKVBinArch& archive, const KVWorkspace& workspace);

 private:
  bool Read(CKVBinArch& archive, CKVDocument& document, KVTemplateRecord* record,
            CKVProgressInterface* progress);
  bool Write(CKVBinArch& archive, CKVDocument& document, const KVTemplateRecord* record);

  std::vector<std::u16string> m_losses;
};

// ReadVersion1Document, the native loader's entry for a header of the document magic below
// version 200, is declared in model/document_storage/version1_hook.h.

struct KVVersion1SaveResult {
  bool written = false;
  std::vector<std::u16string> losses;
};
KVVersion1SaveResult WriteVersion1Document(CKVBinArch& archive, CKVDocument& document);
// What saving the document in version-1 form would lose, without writing anything: for the
// warning shown before such a save.
std::vector<std::u16string> ListVersion1Losses(CKVDocument& document);
