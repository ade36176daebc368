// The outer layer of native documents: header, body and view states, with the messages of a
// failed load or save.
#include "model/document_storage/document_file.h"

#include "model/base/app_strings.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document/document_file_state.h"
#include "model/base/file_failure.h"
#include "model/base/progress.h"
#include "platform/text_encoding.h"
#include "model/document_storage/version1_hook.h"
#include "storage/atomic_save.h"
#include "storage/bin_arch.h"
#include "storage/native_document.h"
#include "storage/preview_block.h"

namespace {

constexpr char16_t kUpdateHint[] = u"A newer version of this program, from its maker's site, opens it.";

void ReportFileMessage(int32_t textId, const std::u16string& path, const std::u16string& cause = {}) {
  DocumentFileHost().ShowMessage(FileMessageWithCause(textId, path, cause));
}

// "Unsupported format of %s", followed for a native header by who made the file.
void ReportUnsupportedFormat(const KVFileHeader& header, const std::u16string& path) {
  std::u16string text = FormatWithArgument(GetAppString(kAppStringUnsupportedFormat), path);
  if (header.HasCreatorRecord()) {
    const std::u16string creator =
        FormatWithArgument(FormatWithArgument(GetAppString(kAppStringCreatedBy), header.creator.edited_by),
                           FormatVersionNumber(header.creator.edited_version));
    text += u"\n\n\n" + creator + u"\n" + kUpdateHint;
  }
  DocumentFileHost().ShowMessage(text);
}

void WriteViewStateSection(CKVBinArch& archive, CKVDocument& document) {
  archive.BeginSection(kSectionViewStates);
  const bool saveViews = DocumentFileHost().GetSaveViewsSetting();
  archive.WriteUInt8(saveViews ? 1 : 0);
  if (saveViews) WriteViewStates(archive, DocumentFileHost().CollectViewStates(document));
  archive.EndSection();
}

void ReadViewStateSection(CKVBinArch& archive, CKVDocument& document) {
  if (!archive.BeginSection(kSectionViewStates)) return;
  // A flag that cannot be read counts as set.
  const int32_t flag = archive.IsAtSectionEnd() ? 1 : archive.ReadByte();
  if (flag != 0 && !DocumentFileHost().GetIgnoreStoredViews()) {
    const std::vector<KVViewState> states = ReadViewStates(archive);
    DocumentFileHost().ApplyViewStates(document, states);
  } else {
    archive.SkipToSectionEnd();  // passed over by choice, not for damage
  }
  archive.EndSection();
}

// Whether a template's tail follows: the folder its libraries were named from and their list, in
// a section that ends the file (older templates have neither). The position stays.
bool AtTemplateTail(CKVBinArch& archive) {
  const int64_t start = archive.Tell();
  std::u16string folder;
  archive.ReadString(folder);
  bool tail = false;
  if (archive.BeginSection(kSectionTemplateLibraries)) {
    archive.SkipToSectionEnd();
    archive.EndSection();
    tail = archive.RemainingToRead() == 0;
  }
  archive.Seek(start);
  return tail;
}

// A file that this version or an older one wrote reads to its last byte: anything a reader met
// under another tag than it asked for and passed over is part of the drawing lost to damage.
// Only a newer writer's additions are skipped rightly.
bool ReadWhole(CKVBinArch& archive, const KVFileHeader& header) {
  if (header.creator.edited_version > kProgramVersionNumber) return true;
  if (archive.GetSkippedBytes() != 0) return false;
  return archive.RemainingToRead() == 0 || (header.magic2 == kMagicTemplate && AtTemplateTail(archive));
}

// Header and body; false for a header this reader does not take or a body that does not read
// whole.
bool ReadDocumentHeaderAndBody(CKVBinArch& archive, CKVDocument& document, KVFileHeader& header) {
  header.Init();
  if (!header.Read(archive) || !IsReadableDocumentHeader(header)) return false;
  document.GetFileState().creator = header.creator;
  document.Serialize(archive);
  if (archive.GetErrorFlags() != 0) return false;
  // The view states are no part of the drawing: a reader without windows passes over them.
  if (archive.BeginSection(kSectionViewStates)) {
    archive.SkipToSectionEnd();
    archive.EndSection();
  }
  return ReadWhole(archive, header);
}

}  // namespace

bool WriteNativeDocument(CKVBinArch& archive, CKVDocument& document, std::u16string* failure) {
  KVDocumentFileState& state = document.GetFileState();
  state.creator.edited_version = kProgramVersionNumber;
  state.creator.edited_by = kProgramLongName;
  const int32_t magicKind = document.GetFileState().isTemplate ? kMagicTemplate : kMagicDocument;
  const KVFileHeader header = MakeNativeHeader(magicKind, state.creator);
  KVDocumentFileHost& host = DocumentFileHost();
  host.ShowStatusText(GetAppString(kAppStringSaving));
  std::u16string cause;
  // A document is saved again and again at about the same size (the autosave, the user's saves).
  archive.ReserveForStore(state.lastStoredBytes + state.lastStoredBytes / 16);
  const bool written = RunFileStep(
      [&] {
        if (!header.Write(archive)) return false;
        document.Serialize(archive);
        if ((archive.GetErrorFlags() & kArchiveFlagNestedTooDeep) != 0) {
          throw KVArchiveException(kArchiveErrorNestedTooDeep);
        }
        if (archive.GetErrorFlags() != 0) return false;
        WriteViewStateSection(archive, document);
        return true;
      },
      cause);
  if (failure != nullptr) *failure = cause;
  if (written) state.lastStoredBytes = archive.Tell();
  host.ShowStatusText(std::u16string());
  return written;
}

bool ReadNativeDocument(CKVBinArch& archive, CKVDocument& document) {
  KVDocumentFileHost& host = DocumentFileHost();
  host.ShowStatusText(GetAppString(kAppStringOpening));
  const std::u16string path = archive.GetFileName();
  KVFileHeader header;
  std::u16string cause;
  const bool read = RunFileStep([&] {
    header.Init();
    const bool headerRead = header.Read(archive);
    if (headerRead && IsReadableDocumentHeader(header)) {
      std::unique_ptr<CKVProgressInterface> progress =
          host.OpenProgress(GetAppString(kAppStringOpeningFile) + path);
      if (progress) progress->fraction = 0.95;
      document.GetFileState().creator = header.creator;
      document.Serialize(archive);
      if (archive.GetErrorFlags() != 0) archive.RaiseReadError();
      document.AfterLoad();
      ReadViewStateSection(archive, document);
      for (const std::u16string& warning : document.GetFileState().loadWarnings) {
        host.ShowMessage(warning);
      }
      document.GetFileState().damaged = !ReadWhole(archive, header);
      if (document.GetFileState().damaged) {
        ReportFileMessage(kAppStringErrorReading, path,
                          u"part of the drawing is damaged and could not be read; the file is left as it is");
      }
      return true;
    }
    if (!headerRead) {
      // A header that ends early is a file cut short, not one of another format.
      ReportFileMessage(kAppStringErrorReading, path, u"the file ends before its header does");
    } else if (header.GetFileKind() != kFileKindVersion1Document) {
      // Version-1 documents are left to their own reader without a word.
      ReportUnsupportedFormat(header, path);
    }
    return false;
  }, cause);
  if (!cause.empty()) ReportFileMessage(kAppStringErrorReading, path, cause);
  host.ShowStatusText(std::u16string());
  return read;
}

bool SaveNativeDocumentFile(CKVDocument& document, const std::u16string& path) {
  bool opened = false;
  std::u16string cause;
  std::string fileFailure;
  const bool saved = SaveFileAtomically(path, &document, [&](CKVBinArch& archive) {
    opened = archive.IsOpen();
    return opened && WriteNativeDocument(archive, document, &cause);
  }, &fileFailure);
  if (!saved) {
    if (cause.empty()) cause = kvplatform::Utf8ToUtf16String(fileFailure);
    ReportFileMessage(opened ? kAppStringErrorWriting : kAppStringCannotOpen, path, cause);
    return false;
  }
  document.SetPathName(path);
  return true;
}

std::unique_ptr<CKVDocument> LoadNativeDocumentFile(const std::u16string& path) {
  auto document = std::make_unique<CKVDocument>();
  CKVBinArch archive;
  if (!archive.ConstructOnFile(path, kArchiveLoad, document.get())) {
    ReportFileMessage(kAppStringCannotOpen, path);
    return nullptr;
  }
  // Without a window to show it in, what could be read of a damaged file is no document.
  if (ReadNativeDocument(archive, *document)) return document->GetFileState().damaged ? nullptr : std::move(document);
  // A version-1 document header: the body after it goes to the version-1 reader, which takes
  // its string form from the version the header set.
  KVFileHeader header;
  header.Init();
  if (!archive.Seek(0) || !header.Read(archive) || header.GetFileKind() != kFileKindVersion1Document) {
    return nullptr;
  }
  document = std::make_unique<CKVDocument>();
  if (!ReadVersion1Document(archive, *document)) return nullptr;
  return document;
}

std::unique_ptr<CKVDocument> OpenDocumentDetached(const std::u16string& path, int32_t allowedKinds) {
  const int32_t kind = DetectDocumentFormat(path) & allowedKinds;
  // A native template has a document's header and body.
  if (kind != kFileKindDocument && kind != kFileKindVersion1Document && kind != kFileKindTemplate) return nullptr;
  auto document = std::make_unique<CKVDocument>();
  CKVBinArch archive;
  if (!archive.ConstructOnFile(path, kArchiveLoad, document.get())) return nullptr;
  // No message here: the cause is dropped with the document.
  std::u16string cause;
  const bool read = RunFileStep(
      [&] {
        if (kind == kFileKindVersion1Document) {
          KVFileHeader header;
          header.Init();
          return header.Read(archive) && ReadVersion1DocumentQuietly(archive, *document);
        }
        KVFileHeader header;
        if (!ReadDocumentHeaderAndBody(archive, *document, header)) return false;
        document->AfterLoad();
        return true;
      },
      cause);
  return read ? std::move(document) : nullptr;
}
