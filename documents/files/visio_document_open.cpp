/*
 * Reads a Visio XML drawing into a model and reports errors and warnings as text. The archive
 * collects messages while the serializer reads, with undo recording off; afterwards they are
 * tidied, put into the result and logged line by line. When an application exists, it supplies the
 * libraries for the masters and the preference for showing warnings. Running out of memory is
 * turned into an ordinary failed result.
 */
#include "documents/files/visio_document_open.h"

#include <new>
#include <string>

#include "formats/visio/visio_element_tree.h"
#include "formats/visio/visio_xml_serializer.h"
#include "formats/xml/archive/xml_archive.h"
#include "model/base/file_failure.h"
#include "model/base/preferences.h"
#include "model/document_storage/document_file.h"
#include "model/cells/objects/change_tracker.h"
#include "platform/text_encoding.h"
#include "shell/app_context.h"
#include "shell/app_log.h"
#include "shell/application.h"

namespace {

constexpr std::string_view kVisioOpenLogSource = "XML open";

// The application's libraries receive the drawing's masters.
class ApplicationLibraries : public KVXmlLibraryHost {
 public:
  // Keeps only a reference, so the application must outlive this host.
  explicit ApplicationLibraries(CKVApplication& application) : m_application(application) {}
  CKVLibrary* NewLibrary() override { return m_application.NewLibrary(); }
  void CloseLibrary(CKVLibrary* library) override { m_application.CloseLibrary(library, false, 0); }

 private:
  CKVApplication& m_application;
};

// The archive's lines, one a line, without the carriage returns.
std::u16string Lines(const std::u16string& text) {
  // "a\r\nb\r\n" becomes "a\nb": line feeds at the end go, blank lines in between stay.
  std::u16string lines;
  for (char16_t c : text) {
    if (c != u'\r') lines += c;
  }
  while (!lines.empty() && lines.back() == u'\n') lines.pop_back();
  return lines;
}

void LogVisioOpen(const std::filesystem::path& path, const KVXmlOpenResult& result) {
  CKVAppLog log(CKVAppLog::DefaultPath());
  const std::string file = path.string();
  const std::u16string& warnings = result.warnings;
  size_t start = 0;
  // Writes one entry per warning line. For "a\nb" the first pass writes "a" and sets start to 2,
  // the second writes "b" and sets start to 4, past the end. Empty warnings write nothing.
  while (start < warnings.size()) {
    size_t end = warnings.find(u'\n', start);
    if (end == std::u16string::npos) end = warnings.size();
    log.Write(kVisioOpenLogSource, file + ": " + kvplatform::Utf16ToUtf8String(warnings.substr(start, end - start)));
    start = end + 1;
  }
  if (!result.read) {
    log.Write(kVisioOpenLogSource, file + ": not opened: " + kvplatform::Utf16ToUtf8String(result.errorText));
  }
}

// Cell changes made while the drawing loads record no undo steps.
class LoadingScope {
 public:
  // Keeps the former value, so leaving a nested scope does not switch recording back on too early.
  LoadingScope() : m_saved(ChangeScopesEnabled()) { ChangeScopesEnabled() = false; }
  ~LoadingScope() { ChangeScopesEnabled() = m_saved; }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;

 private:
  bool m_saved;
};

}  // namespace

KVXmlOpenResult ReadVisioDocumentFile(CKVDocument& model, const std::filesystem::path& path) {
  KVXmlOpenResult result;
  CKVApplication* application = AppContext().application;
  try {
    CNewXmlArch archive(path, CNewXmlArch::kModeLoading);
    CVisioTags tags;
    CVisioXmlSerializer reader;
    // Declared outside the condition so that the host stays alive during the read; the reader is
    // given only a raw pointer.
    std::unique_ptr<ApplicationLibraries> libraries;
    if (application != nullptr) {
      libraries = std::make_unique<ApplicationLibraries>(*application);
      reader.SetLibraryHost(libraries.get());
    }
    if (!tags.RegisterVisioTags()) {
      result.errorText = FileMessageWithCause(kAppStringCannotOpen, path.u16string(),
                                              std::u16string(CNewXmlArch::GetErrorText(CNewXmlArch::kErrInitialization)));
      // This early return bypasses the log call at the end, so the failure is logged here.
      LogVisioOpen(path, result);
      return result;
    }
    {
      LoadingScope loading;
      // A read that returns true still fails if the archive has recorded an error. The inner block
      // restores undo recording before the messages are put together.
      result.read = reader.Read(archive, &model, &tags, u"", nullptr) &&
                    archive.GetError() == CNewXmlArch::kErrNone;
    }
    if (!result.read) {
      // The collected error lines are preferred; the general text for the error code is used only
      // when there are none.
      const std::u16string errors = Lines(archive.GetErrors());
      result.errorText = FileMessageWithCause(kAppStringCannotOpen, path.u16string(),
                                              errors.empty() ? std::u16string(CNewXmlArch::GetErrorText(archive.GetError()))
                                                             : errors);
    }
    // Taken after failed reads too, so the log then shows the warnings beside the error.
    result.warnings = Lines(archive.GetWarnings());
  } catch (const std::bad_alloc&) {
    // Memory can also run out after a successful read, while the messages are copied, so the flag
    // is reset here.
    result.read = false;
    result.errorText = FileMessageWithCause(kAppStringCannotOpen, path.u16string(),
                                            std::u16string(CNewXmlArch::GetErrorText(CNewXmlArch::kErrAllocate)));
  }
  // Without an application there is no preference to ask, and warnings count as wanted. The
  // preference governs only showWarnings; the text stays in the result and goes to the log either
  // way.
  const bool wanted = application == nullptr || application->GetPreferences().m_warnOnXmlOpen != 0;
  result.showWarnings = wanted && !result.warnings.empty();
  LogVisioOpen(path, result);
  return result;
}
