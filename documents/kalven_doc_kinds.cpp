/*
 * Reads version-1 drawings and templates into the document's model. Both readers first check the
 * header's magic numbers and version, and that choice decides which format reader gets the
 * archive. For a native template the library list is read from the same archive directly after the
 * drawing, so that order must hold; a version-1 template delivers its libraries in its record.
 * Either list then goes to OpenTemplateLibraries.
 */
#include "documents/kalven_doc_kinds.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <QGuiApplication>

#include "shell/app_context.h"
#include "shell/application.h"

#include "model/base/app_strings.h"
#include "model/base/file_failure.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/document_storage/document_file_state.h"
#include "model/document_storage/version1/doc1x_file.h"
#include "shell/app_messages.h"
#include "shell/framework/doc_template.h"
#include "storage/bin_arch.h"
#include "storage/file_header.h"

namespace {

// The header at the archive's start; the archive then stands behind it with its version.
bool ReadHeaderAtStart(CKVBinArch& archive, KVFileHeader& header) {
  // Starts from an initialised header, since a failed seek returns before anything is read into
  // it. The cause is dropped: callers learn only that it failed.
  header.Init();
  std::u16string cause;
  return archive.Seek(0) && RunFileStep([&] { return header.Read(archive); }, cause);
}

}  // namespace

void OpenTemplateLibraries(const std::vector<std::u16string>& libraries, const std::filesystem::path& templatePath) {
  CKVApplication* application = AppContext().application;
  if (application == nullptr) return;
  for (const std::u16string& named : libraries) {
    if (named.empty()) continue;
    std::filesystem::path path(named);
    std::error_code error;
    // A relative name goes straight to the template's folder, so the current directory never
    // decides which file opens. The error_code overload makes an unreachable path count as absent
    // instead of throwing.
    if (!path.is_absolute() || !std::filesystem::is_regular_file(path, error)) {
      std::u16string name = named;
      // Both separators are cut whatever the platform: D:\shapes\valves.lib named by
      // /home/t/plan.tpl is looked for as /home/t/valves.lib.
      const size_t separator = name.find_last_of(u"/\\");
      if (separator != std::u16string::npos) name = name.substr(separator + 1);
      path = templatePath.parent_path() / std::filesystem::path(name);
      if (name.empty() || !std::filesystem::is_regular_file(path, error)) continue;
    }
    application->OpenLibrary(path.u16string(), true, true);
  }
}

std::vector<std::u16string> ReadTemplateLibraries(CKVBinArch& archive) {
  std::vector<std::u16string> libraries;
  std::u16string cause;
  const bool read = RunFileStep(
      [&] {
        std::u16string baseFolder;
        // The folder lies ahead of the section and has to be read to reach it.
        archive.ReadString(baseFolder);
        if (!archive.BeginSection(kSectionTemplateLibraries)) return false;
        int32_t count = 0;
        archive.ReadInt32(count);
        // Checked before the loop, so a damaged count cannot drive it; 0 and 1024 pass, -1 and
        // 1025 do not.
        if (count < 0 || count > kMaxTemplateLibraries) return false;
        for (int32_t i = 0; i < count; ++i) {
          std::u16string library;
          archive.ReadString(library);
          libraries.push_back(std::move(library));
        }
        archive.EndSection();
        return archive.GetErrorFlags() == 0;
      },
      cause);
  // All or nothing: if the third of five names fails, the two already read are dropped too.
  if (!read) libraries.clear();
  return libraries;
}

CKalvenDoc1x::CKalvenDoc1x() { SetLastSaveFormat(kSaveFormatVersion1); }

bool CKalvenDoc1x::ReadNativeDocument(CKVBinArch& archive) {
  KVFileHeader header;
  const bool headerRead = ReadHeaderAtStart(archive, header);
  if (!headerRead || header.magic1 != kMagicNative || header.magic2 != kMagicDocument ||
      header.version >= kVersion1HeaderLimit) {
    // Not a version-1 drawing after all (a file of another kind under a drawing's name).
    ReportOpenFailure(archive.GetFileName(), headerRead ? &header : nullptr);
    return false;
  }
  // The version-1 reader reports its own failure.
  return ReadVersion1Document(archive, Model());
}

bool CKalvenDocTemplate::ReadNativeDocument(CKVBinArch& archive) {
  // Sampled before the file is read, so letting go of Ctrl during a long load changes nothing.
  const bool keepPreview = (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
  const std::u16string path = archive.GetFileName();
  KVFileHeader header;
  if (!ReadHeaderAtStart(archive, header) || header.magic1 != kMagicNative) {
    ShowFileMessage(kAppStringErrorReading, path);
    return false;
  }
  bool read = false;
  if (header.magic2 == kMagicTemplate) {
    // Versions 200 to 1999 go on; 199 and 2000 are both refused.
    if (header.version < kVersion1HeaderLimit || header.version >= kNativeTemplateVersionLimit) {
      ReportOpenFailure(path, &header);
      return false;
    }
    // The native reader takes the template's header and body as a document's; it reports its
    // own failures.
    if (!archive.Seek(0)) {
      ShowFileMessage(kAppStringErrorReading, path);
      return false;
    }
    // The leading :: reaches the free function, which this method's own name would otherwise hide.
    read = ::ReadNativeDocument(archive, Model());
    if (read) OpenTemplateLibraries(ReadTemplateLibraries(archive), std::filesystem::path(path));
  } else if (header.magic2 == kMagicDocument && header.version < kVersion1HeaderLimit) {
    KVTemplateRecord record;
    std::u16string cause;
    read = RunFileStep([&] { return CKVDoc1xFile().ReadTemplate(archive, Model(), record); }, cause);
    if (read) {
      OpenTemplateLibraries(record.libraries, std::filesystem::path(path));
    } else {
      ShowAppMessage(FileMessageWithCause(kAppStringErrorReading, path, cause), kMessageIconExclamation);
    }
  } else {
    ShowFileMessage(kAppStringErrorReading, path);
  }
  // Reached after a failed read as well, but not after the early returns above.
  if (!keepPreview) {
    Model().GetFileState().preview.SetPreviewBitmap(nullptr);
    Model().SetPreviewKind(1, false);
  }
  // What is made from a template is a drawing, saved as one.
  Model().GetFileState().isTemplate = false;
  return read;
}

void CKalvenDocTemplate::MakeUntitled() {
  ClearPathName();
  // The model holds a path of its own, cleared along with the document's. The qualified name calls
  // CKVDocument's SetPathName itself, not an override.
  Model().CKVDocument::SetPathName(std::u16string());
  if (CKVDocTemplate* owner = GetDocTemplate()) owner->AssignUntitledTitle(*this);
}
