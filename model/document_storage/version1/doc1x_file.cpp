/*
 * Moves documents, templates, libraries and workspaces between version-1 archives and the model.
 * Documents and libraries pass through plain records: a read fills them completely before it
 * builds a model object, and a write collects them, noting what is lost, before it puts out a
 * byte. Documents and templates share one private Read and one private Write, where a null record
 * pointer stands for a plain document. The free functions at the end wrap the class for callers
 * that need a message, a silent read or a list of losses.
 */
#include "model/document_storage/version1/doc1x_file.h"

#include "model/base/app_strings.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/document/containers/library.h"
#include "model/document_storage/version1/version1_convert.h"
#include "storage/bin_arch.h"
#include "storage/version1_records.h"
#include "storage/version1_workspace.h"

namespace {

// The writes ask this once, after their last record. An archive without a stream counts as failed
// too.
bool StreamFailed(CKVBinArch& archive) {
  return archive.GetStream() == nullptr || (archive.GetStream()->state & kStreamStateError) != 0;
}

}  // namespace

CKVDoc1xFile::CKVDoc1xFile() = default;
CKVDoc1xFile::~CKVDoc1xFile() = default;

bool CKVDoc1xFile::Read(CKVBinArch& archive, CKVDocument& document, KVTemplateRecord* record,
                        CKVProgressInterface* progress) {
  // The archive already has this version from the file header. A library has no such header, so
  // ReadLibrary reads the number itself.
  const int32_t version = archive.GetVersion();
  // Above 37 strings are no longer 8-bit text: such a file is not a version-1 file.
  if (version < kV1FirstDocumentVersion || version > kV1DocumentVersion) return false;
  KV1xDocument records;
  KV1xTemplateTail tail;
  // The template tail is read inside the same try, so a damaged tail also returns before
  // BuildDocument has changed the document.
  try {
    KV1xRecordReader reader(archive);
    reader.ReadDocument(records);
    if (record != nullptr) reader.ReadTemplateTail(tail);
  } catch (const KVArchiveException&) {
    return false;  // the archive's error flag tells the caller why
  }
  kvversion1::BuildDocument(records, document, progress);
  if (record != nullptr) {
    record->text = tail.text;
    record->libraries = tail.libraries;
  }
  return true;
}

bool CKVDoc1xFile::ReadDocument(CKVBinArch& archive, CKVDocument& document, CKVProgressInterface* progress) {
  return Read(archive, document, nullptr, progress);
}

bool CKVDoc1xFile::ReadTemplate(CKVBinArch& archive, CKVDocument& document, KVTemplateRecord& record,
                                CKVProgressInterface* progress) {
  return Read(archive, document, &record, progress);
}

bool CKVDoc1xFile::Write(CKVBinArch& archive, CKVDocument& document, const KVTemplateRecord* record) {
  // Without this a second write through the same object would list the losses of the first again.
  m_losses.clear();
  KV1xDocument records;
  kvversion1::CollectDocument(document, records, m_losses);
  // Set before the first record goes out, since the archive's version decides the form of its
  // strings.
  archive.SetVersion(kV1DocumentVersion);
  archive.SetSubVersion(0);
  KV1xRecordWriter writer(archive);
  writer.WriteDocument(records);
  if (record != nullptr) {
    KV1xTemplateTail tail;
    tail.text = record->text;
    tail.libraries = record->libraries;
    writer.WriteTemplateTail(tail);
  }
  return !StreamFailed(archive);
}

bool CKVDoc1xFile::WriteDocument(CKVBinArch& archive, CKVDocument& document) {
  return Write(archive, document, nullptr);
}

bool CKVDoc1xFile::WriteTemplate(CKVBinArch& archive, CKVDocument& document, const KVTemplateRecord& record) {
  return Write(archive, document, &record);
}

bool CKVDoc1xFile::ReadLibrary(CKVBinArch& archive, CKVLibrary& library) {
  KV1xLibrary records;
  try {
    KV1xRecordReader reader(archive);
    records.version = reader.ReadInt32();
    if (records.version < kV1FirstDocumentVersion || records.version > kV1DocumentVersion) return false;
    // Checked first and handed over second: the body's strings are read in the form this version
    // asks for.
    archive.SetVersion(records.version);
    reader.ReadLibraryBody(records);
  } catch (const KVArchiveException&) {
    return false;
  }
  kvversion1::BuildLibrary(records, library);
  // Saving goes back to the form the library came in.
  library.SetStorageKind(CKVLibrary::kStorageVersion1);
  return true;
}

bool CKVDoc1xFile::WriteLibrary(CKVBinArch& archive, CKVLibrary& library) {
  m_losses.clear();
  KV1xLibrary records;
  kvversion1::CollectLibrary(library, records, m_losses);
  // Set after collecting, so the file carries this version whatever the collecting left in the
  // field.
  records.version = kV1DocumentVersion;
  KV1xRecordWriter(archive).WriteLibrary(records);
  return !StreamFailed(archive);
}

bool CKVDoc1xFile::ReadWorkspace(CKVBinArch& archive, KVWorkspace& workspace) {
  try {
    ReadWorkspaceBody(archive, workspace);
  } catch (const KVArchiveException&) {
    return false;
  }
  return true;
}

bool CKVDoc1xFile::WriteWorkspace(CKVBinArch& archive, const KVWorkspace& workspace) {
  return WriteWorkspaceBody(archive, workspace);
}

bool ReadVersion1DocumentQuietly(CKVBinArch& archive, CKVDocument& document) {
  return CKVDoc1xFile().ReadDocument(archive, document);
}

bool ReadVersion1Document(CKVBinArch& archive, CKVDocument& document) {
  // The silent form does the work and the message is added here; a detached open calls the silent
  // form directly.
  if (ReadVersion1DocumentQuietly(archive, document)) return true;
  DocumentFileHost().ShowMessage(
      FormatWithArgument(GetAppString(kAppStringErrorReading), archive.GetFileName()));
  return false;
}

KVVersion1SaveResult WriteVersion1Document(CKVBinArch& archive, CKVDocument& document) {
  CKVDoc1xFile file;
  KVVersion1SaveResult result;
  result.written = file.WriteDocument(archive, document);
  result.losses = file.GetLosses();
  return result;
}

std::vector<std::u16string> ListVersion1Losses(CKVDocument& document) {
  std::vector<std::u16string> losses;
  // Runs the collecting half of a save alone: the records are thrown away and the losses are kept.
  KV1xDocument records;
  kvversion1::CollectDocument(document, records, losses);
  return losses;
}
