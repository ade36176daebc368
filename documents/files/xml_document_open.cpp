#include "documents/files/xml_document_open.h"

#include <string>
#include <vector>

#include "formats/xml/xml_arch.h"
#include "model/base/preferences.h"
#include "platform/text_encoding.h"
#include "shell/app_context.h"
#include "shell/app_log.h"
#include "shell/application.h"

namespace {

constexpr std::string_view kXmlOpenLogSource = "XML open";
// The per-document load log is written only for a log file the user named: the program's own
// log already keeps every warning.
constexpr size_t kXmlShortestLogFileName = 5;

// Masters come from the libraries and templates folders (the wizards' documents name theirs by
// paths inside them); without the application, those of the default settings beside the program.
void AddXmlLibraryFolders(KVXmlLoadSettings& settings, const CKVPreferences& preferences) {
  for (const std::u16string* stored : {&preferences.m_librariesFolder, &preferences.m_templatesFolder}) {
    if (stored->empty()) continue;
    std::u16string absolute;
    CKVApplication::MakeAbsolutePath(absolute, *stored);
    settings.libraryFolders.push_back(std::filesystem::path(kvplatform::Utf16ToUtf8String(absolute)));
  }
}

void ApplyXmlOpenPreferences(KVXmlLoadSettings& settings) {
  CKVApplication* application = AppContext().application;
  if (application == nullptr) {
    AddXmlLibraryFolders(settings, CKVPreferences());
    return;
  }
  const CKVPreferences& preferences = application->GetPreferences();
  settings.xmlOpenWarn = preferences.m_warnOnXmlOpen != 0;
  settings.logFileName = preferences.m_logFileName;
  settings.useLogFile = preferences.m_logFile != 0 && preferences.m_logFileName.size() >= kXmlShortestLogFileName;
  if (!preferences.m_templatesFolder.empty()) {
    settings.templateFolders.push_back(
        std::filesystem::path(kvplatform::Utf16ToUtf8String(preferences.m_templatesFolder)));
  }
  AddXmlLibraryFolders(settings, preferences);
}

// Every warning with its place, and the failure with its cause.
void LogXmlOpen(const std::filesystem::path& path, const CKVXmlArch& archive, const KVXmlOpenResult& result) {
  CKVAppLog log(CKVAppLog::DefaultPath());
  const std::string file = path.string();
  for (const KVXmlLoadWarning& warning : archive.GetLoadWarnings()) {
    const std::string place = warning.line > 0 ? file + ", line " + std::to_string(warning.line) : file;
    log.Write(kXmlOpenLogSource, place + ": " + warning.text);
  }
  if (!result.read) log.Write(kXmlOpenLogSource, file + ": not opened: " + kvplatform::Utf16ToUtf8String(result.errorText));
}

}  // namespace

KVXmlOpenResult ReadXmlDocumentFile(CKVDocument& model, const std::filesystem::path& path) {
  KVXmlOpenResult result;
  CKVXmlArch archive;
  ApplyXmlOpenPreferences(archive.GetLoadSettings());
  result.read = archive.Read(&model, path.u16string());
  if (!result.read) result.errorText = archive.GetErrorText();
  // The messages dialog shows one warning a line.
  for (char16_t c : archive.GetLoadWarningsText()) {
    if (c != u'\r') result.warnings += c;
  }
  while (!result.warnings.empty() && result.warnings.back() == u'\n') result.warnings.pop_back();
  result.showWarnings = archive.ShouldShowLoadWarnings();
  LogXmlOpen(path, archive, result);
  return result;
}
