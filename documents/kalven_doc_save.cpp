// Saving: the one save routine behind every save command, the native, version-1 and XML writers
// it chooses between, the read-only check and template saving. Every writer goes through a
// temporary file that replaces the target only once it was written whole.
#include <optional>
#include <string>

#include "app/startup/kalvenstrom_app.h"
#include "documents/documents_context.h"
#include "documents/files/save_as_prompt.h"
#include "documents/kalven_doc.h"
#include "documents/kalven_doc_kinds.h"
#include "formats/registry/format_registry.h"
#include "model/base/app_strings.h"
#include "model/base/file_failure.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/document_storage/document_file_state.h"
#include "model/document_storage/version1/doc1x_file.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "shell/app_context.h"
#include "shell/app_messages.h"
#include "shell/application.h"
#include "shell/frame/active_window.h"
#include "storage/atomic_save.h"
#include "storage/bin_arch.h"
#include "storage/file_header.h"

namespace {

constexpr uint32_t kDocumentSaveRows = kFormatNativeDocument | kFormatVersion1Document | kFormatNativeXml;
constexpr uint32_t kTemplateSaveRows = kFormatNativeTemplate | kFormatVersion1Template;
constexpr int32_t kVersion1HeaderVersion = 37;
constexpr int32_t kAppStringSaving = 387;

// "Saving..." in the status bar's document pane while the file is written; emptied after.
class KVSavingStatus {
 public:
  KVSavingStatus() { Show(GetAppString(kAppStringSaving)); }
  ~KVSavingStatus() { Show({}); }
  KVSavingStatus(const KVSavingStatus&) = delete;
  KVSavingStatus& operator=(const KVSavingStatus&) = delete;

 private:
  static void Show(const std::u16string& text) {
    if (DocumentsContext().showDocumentStatus) DocumentsContext().showDocumentStatus(text);
  }
};

std::filesystem::path ApplicationDocumentsFolder() {
  CKVApplication* application = AppContext().application;
  if (application == nullptr) return {};
  return std::filesystem::path(application->GetDocumentsStartFolder());
}

std::string Utf8(const std::filesystem::path& path) { return kvplatform::Utf16ToUtf8String(path.u16string()); }

// A target this user may not write: an existing file without write access, or a folder in which
// the replacing file cannot be made. The save never writes over such a file behind its owner's
// back (renaming a new file over it would succeed).
bool IsReadOnlyTarget(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code error;
  if (std::filesystem::exists(path, error) && !kvplatform::MayWriteFile(Utf8(path))) return true;
  return std::filesystem::exists(folder, error) && !kvplatform::MayWriteFile(Utf8(folder));
}

void ShowReadOnlyMessage(const std::filesystem::path& path) {
  ShowAppMessage(GetAppString(kAppStringTheFile) + path.u16string() + GetAppString(kAppStringIsReadOnly),
                 kMessageIconExclamation);
}

void ShowFileFailure(int32_t textId, const std::filesystem::path& path, const std::u16string& cause) {
  ShowAppMessage(FileMessageWithCause(textId, path.u16string(), cause), kMessageIconExclamation);
}

uint32_t FormatFlagOfSaveFormat(int32_t saveFormat) {
  switch (saveFormat) {
    case kSaveFormatVersion1: return kFormatVersion1Document;
    case kSaveFormatXml: return kFormatNativeXml;
    default: return kFormatNativeDocument;
  }
}

// Writes the archive-based file through a temporary file; reports "Can't open file" or "Error
// writing file" with the cause. The writer fills `cause` when it knows why it failed.
bool SaveArchiveFile(const std::filesystem::path& path, CKVArchiveContext* context,
                     const std::function<bool(CKVBinArch&, std::u16string&)>& write) {
  bool opened = false;
  std::u16string cause;
  std::string fileFailure;
  const bool saved = SaveFileAtomically(
      path.u16string(), context,
      [&](CKVBinArch& archive) {
        opened = archive.IsOpen();
        return opened && write(archive, cause);
      },
      &fileFailure);
  if (!saved) {
    if (cause.empty()) cause = kvplatform::Utf8ToUtf16String(fileFailure);
    ShowFileFailure(opened ? kAppStringErrorWriting : kAppStringCannotOpen, path, cause);
  }
  return saved;
}

}  // namespace

void WriteTemplateLibraries(CKVBinArch& archive, const std::filesystem::path& path) {
  archive.WriteString(path.parent_path().u16string());
  archive.BeginSection(kSectionTemplateLibraries);
  const CKVLibList& libraries = AppContext().openLibraries;
  archive.WriteInt32(libraries.GetCount());
  for (int32_t i = 0; i < libraries.GetCount(); ++i) {
    CKVLibrary* library = libraries.GetLibrary(i);
    archive.WriteString(library != nullptr ? std::u16string_view(library->GetPathName()) : std::u16string_view());
  }
  archive.EndSection();
}

bool CKalvenDoc::WriteNativeDocument(CKVBinArch& archive) { return ::WriteNativeDocument(archive, Model()); }

bool CKalvenDoc::WriteNativeFile(const std::filesystem::path& path) {
  const bool saved = SaveArchiveFile(path, &Model(), [this](CKVBinArch& archive, std::u16string& cause) {
    std::u16string failure;
    const bool written = RunFileStep([&] { return WriteNativeDocument(archive); }, failure);
    if (!written) cause = failure;
    return written;
  });
  if (saved) SetModifiedFlag(false);
  return saved;
}

bool CKalvenDoc::OnSaveDocument(const std::filesystem::path& path) {
  if (IsReadOnlyTarget(path)) {
    ShowReadOnlyMessage(path);
    return SaveDocumentTo(path, 0, true, true);
  }
  return WriteNativeFile(path);
}

bool CKalvenDoc::SaveVersion1Document(const std::filesystem::path& path) {
  std::vector<std::u16string> losses;
  const bool saved = SaveArchiveFile(path, &Model(), [&](CKVBinArch& archive, std::u16string& cause) {
    return RunFileStep(
        [&] {
          KVFileHeader header;
          header.Init();
          header.Set(kMagicNative, kMagicDocument, &Model().GetFileState().creator, kVersion1HeaderVersion, 0, 0);
          if (!header.Write(archive)) return false;
          KVVersion1SaveResult result = WriteVersion1Document(archive, Model());
          losses = std::move(result.losses);
          return result.written;
        },
        cause);
  });
  if (!saved) return false;
  SetModifiedFlag(false);
  if (!losses.empty()) {
    // The older form holds less; the user learns what the file left out.
    std::u16string text = path.u16string() + u":";
    for (const std::u16string& line : losses) text += u"\n" + line;
    ShowAppMessage(text, kMessageIconInformation);
  }
  return true;
}

bool CKalvenDoc::SaveDocumentTo(std::filesystem::path path, int32_t format, bool ask, bool setPath) {
  if (format == 0) {
    if (GetLastSaveFormat() == kSaveFormatNotChosen) {
      CKVApplication* application = AppContext().application;
      SetLastSaveFormat(application != nullptr ? application->GetPreferences().m_defaultSaveFormat
                                               : kSaveFormatNative);
    }
    format = static_cast<int32_t>(FormatFlagOfSaveFormat(GetLastSaveFormat()));
  }
  if (path.empty() || ask) {
    KVSaveAsRequest request;
    request.formatMask = kDocumentSaveRows;
    request.selectedFormat = static_cast<uint32_t>(format);
    request.defaultName = path.empty() ? std::filesystem::path(GetTitle()) : path.filename();
    request.initialFolder = path.parent_path();
    if (request.initialFolder.empty()) {
      if (DocumentsContext().lastSaveFolder.empty()) DocumentsContext().lastSaveFolder = ApplicationDocumentsFolder();
      request.initialFolder = DocumentsContext().lastSaveFolder;
    }
    const std::optional<KVSaveAsAnswer> answer = AskSaveAs(request);
    if (!answer || answer->path.empty()) return false;
    path = answer->path;
    format = static_cast<int32_t>(answer->format);
    DocumentsContext().lastSaveFolder = path.parent_path();
  }
  if (path.empty()) return false;

  const uint32_t flag = static_cast<uint32_t>(format);
  if ((flag == kFormatNativeDocument || flag == kFormatVersion1Document || flag == kFormatNativeXml) &&
      IsReadOnlyTarget(path)) {
    // A read-only target turns into Save As here, so that the name chosen there is the one the
    // document takes (or keeps, for a copy).
    ShowReadOnlyMessage(path);
    return SaveDocumentTo(path, format, true, setPath);
  }
  const bool wasModified = IsModified();
  bool written = false;
  int32_t usedFormat = kSaveFormatNotChosen;
  std::optional<KVSavingStatus> status;
  if (flag == kFormatNativeDocument || flag == kFormatVersion1Document || flag == kFormatNativeXml) status.emplace();
  switch (flag) {
    case kFormatNativeDocument:
      written = WriteNativeFile(path);
      usedFormat = kSaveFormatNative;
      break;
    case kFormatVersion1Document:
      written = SaveVersion1Document(path);
      usedFormat = kSaveFormatVersion1;
      break;
    case kFormatNativeXml:
      written = SaveDocumentAsXml(path, flag, false);
      if (written) SetModifiedFlag(false);
      usedFormat = kSaveFormatXml;
      break;
    default:
      return false;
  }
  status.reset();
  if (!written) return false;
  // Only a file that was written tells which format the document is kept in.
  SetLastSaveFormat(usedFormat);
  if (setPath) {
    SetPathName(path, true);
    // The document's own file now holds what its autosave copy held.
    if (CKalvenstromApp* app = GetKalvenstromApp()) app->RemoveDocumentBackup(this);
  } else {
    // A copy leaves the document as unsaved as it was.
    SetModifiedFlag(wasModified);
  }
  return true;
}

bool CKalvenDoc::SaveAsTemplate(std::filesystem::path path, int32_t formats, bool ask) {
  if (path.empty() || ask) {
    KVSaveAsRequest request;
    request.formatMask = kTemplateSaveRows;
    request.selectedFormat = (formats & kFormatVersion1Template) != 0 ? kFormatVersion1Template : kFormatNativeTemplate;
    request.defaultName = path.empty() ? std::filesystem::path(GetTitleWithoutExtension() + u".kvt") : path.filename();
    request.initialFolder = path.parent_path().empty() ? DocumentsContext().lastTemplateFolder : path.parent_path();
    request.asTemplate = true;
    const std::optional<KVSaveAsAnswer> answer = AskSaveAs(request);
    if (!answer || answer->path.empty()) return false;
    path = answer->path;
    if (answer->format != 0) formats = static_cast<int32_t>(answer->format);
    DocumentsContext().lastTemplateFolder = path.parent_path();
  }
  if (path.empty()) return false;
  if (IsReadOnlyTarget(path)) {
    ShowReadOnlyMessage(path);
    return SaveAsTemplate(path, formats, true);
  }
  if ((formats & kFormatNativeTemplate) != 0) {
    KVDocumentFileState& state = Model().GetFileState();
    return SaveArchiveFile(path, &Model(), [&](CKVBinArch& archive, std::u16string& cause) {
      // The native writer marks the header as a template's while the flag is set.
      state.isTemplate = true;
      const bool written = ::WriteNativeDocument(archive, Model(), &cause);
      state.isTemplate = false;
      if (!written) return false;
      // Behind the drawing: the folder it was saved in and the libraries open with it.
      WriteTemplateLibraries(archive, path);
      return archive.GetErrorFlags() == 0;
    });
  }
  if ((formats & kFormatVersion1Template) != 0) {
    return SaveArchiveFile(path, &Model(), [&](CKVBinArch& archive, std::u16string& cause) {
      return RunFileStep(
          [&] {
            KVFileHeader header;
            header.Init();
            header.Set(kMagicNative, kMagicDocument, &Model().GetFileState().creator, kVersion1HeaderVersion, 0, 0);
            if (!header.Write(archive)) return false;
            KVTemplateRecord record;
            const CKVLibList& libraries = AppContext().openLibraries;
            for (int32_t i = 0; i < libraries.GetCount(); ++i) {
              if (CKVLibrary* library = libraries.GetLibrary(i)) record.libraries.push_back(library->GetPathName());
            }
            return CKVDoc1xFile().WriteTemplate(archive, Model(), record);
          },
          cause);
    });
  }
  return false;
}
