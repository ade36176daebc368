// Acting on the parsed command line once the main frame exists, and the two start messages it
// posts to the main frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/commands/command_ids.h"

class CKVCommandLineInfo;
class CKVPreferences;

// Names of the start messages the main frame registers.
inline constexpr std::u16string_view kStartEmptyApplicationMessage = u"KV: Start Empty Application";
inline constexpr std::u16string_view kOpenCommandLineFilesMessage = u"KV: Open File List From Cmd Line";

enum class KVStartMessage { StartEmptyApplication, OpenCommandLineFiles };
enum class KVStartShow { Hidden, Normal };

// What the command line needs of the application and its main frame.
class CKVShellCommandHost {
 public:
  virtual ~CKVShellCommandHost();
  virtual void PostStartMessage(KVStartMessage message) = 0;
  virtual void SetStartShowCommand(KVStartShow show) = 0;
  // Opens through the application's document opener, which reports its own failures.
  virtual bool OpenDocumentFile(const std::u16string& path) = 0;
  // Prints the active document without the print dialog, on the printer the command line names
  // (empty names: the default printer).
  virtual bool PrintDirectly(const CKVCommandLineInfo& info) = 0;
  // Removes the program's settings and its desktop registration.
  virtual bool UnregisterApplication() = 0;
  virtual void ShowMessage(const std::u16string& text) = 0;
  virtual void PostQuit() = 0;
  // Offers to restore the autosave copies of a crashed run; answers how many were restored.
  virtual int OfferRestoreAutosaved() = 0;
  virtual void RunCommand(int32_t commandId) = 0;
  // Whether the start dialog can be shown; while it cannot, an empty start that asks for it leaves
  // the main window empty instead of telling the user at every start that the dialog is not there.
  virtual bool HasStartDialog() const { return false; }
};

struct KVShellCommandResult {
  bool keepRunning = true;  // false: the program ends once the command is done
  int exitStatus = 0;       // the process's status when it ends now
  std::u16string error;     // why the status is not zero, naming the file
};

KVShellCommandResult ProcessShellCommand(const CKVCommandLineInfo& info, CKVShellCommandHost& host);

// "KV: Start Empty Application": restore autosave copies, else the start dialog or a new document.
void StartEmptyApplication(CKVShellCommandHost& host, const CKVPreferences& preferences);
// "KV: Open File List From Cmd Line": every file in order; a failure does not stop the others.
void OpenCommandLineFiles(const CKVCommandLineInfo& info, CKVShellCommandHost& host);
