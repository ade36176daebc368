#include "shell/shell_command.h"

#include "model/base/file_failure.h"
#include "model/base/preferences.h"
#include "shell/command_line.h"

namespace {

constexpr int32_t kTextCannotOpenFile = 437;

KVShellCommandResult PrintFromCommandLine(const CKVCommandLineInfo& info, CKVShellCommandHost& host) {
  KVShellCommandResult result;
  result.keepRunning = false;
  host.SetStartShowCommand(KVStartShow::Hidden);
  if (info.m_fileName.empty()) {
    result.exitStatus = 1;
    result.error = u"Nothing to print: the print request names no document.";
    return result;
  }
  // Printing goes only to a document that opened; otherwise the request fails with the file named.
  if (!host.OpenDocumentFile(info.m_fileName)) {
    result.exitStatus = 1;
    result.error = FileMessageWithCause(kTextCannotOpenFile, info.m_fileName, std::u16string());
    return result;
  }
  if (!host.PrintDirectly(info)) {
    result.exitStatus = 1;
    result.error = u"The document \"" + info.m_fileName + u"\" could not be printed.";
  }
  return result;
}

}  // namespace

CKVShellCommandHost::~CKVShellCommandHost() = default;

KVShellCommandResult ProcessShellCommand(const CKVCommandLineInfo& info, CKVShellCommandHost& host) {
  KVShellCommandResult result;
  switch (info.m_shellCommand) {
    case KVShellCommand::FileNew:
      host.PostStartMessage(KVStartMessage::StartEmptyApplication);
      break;
    case KVShellCommand::FileOpen:
      host.PostStartMessage(KVStartMessage::OpenCommandLineFiles);
      break;
    case KVShellCommand::FilePrint:
    case KVShellCommand::FilePrintTo:
      result = PrintFromCommandLine(info, host);
      break;
    case KVShellCommand::FileDDE:
      host.SetStartShowCommand(KVStartShow::Normal);
      break;
    case KVShellCommand::AppUnregister:
      host.ShowMessage(host.UnregisterApplication()
                           ? u"System registry entries have been removed and the INI file (if any) was deleted."
                           : u"Not all of the system registry entries (or INI file) were removed.");
      host.PostQuit();
      break;
    case KVShellCommand::FileNothing:
      break;
  }
  return result;
}

void StartEmptyApplication(CKVShellCommandHost& host, const CKVPreferences& preferences) {
  if (host.OfferRestoreAutosaved() > 0) return;
  if (!preferences.m_startupDialog) {
    host.RunCommand(static_cast<int32_t>(kCommandFileNew));
  } else if (host.HasStartDialog()) {
    host.RunCommand(static_cast<int32_t>(kCommandControlPanel));
  }
}

void OpenCommandLineFiles(const CKVCommandLineInfo& info, CKVShellCommandHost& host) {
  for (const std::u16string& path : info.m_filesToOpen) host.OpenDocumentFile(path);
}
