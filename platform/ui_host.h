// What a running script asks of the user interface: message boxes, the input box, the file
// dialogs, the beep and the message pump between two script instructions. The application installs
// its own host; the headless host writes to standard error, answers with the default and cancels
// file dialogs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvplatform {

// Message-box flags and answers (the script language's constants use the same numbers).
inline constexpr int kMessageButtonMask = 0x0F;
inline constexpr int kMessageOkOnly = 0;
inline constexpr int kMessageOkCancel = 1;
inline constexpr int kMessageAbortRetryIgnore = 2;
inline constexpr int kMessageYesNoCancel = 3;
inline constexpr int kMessageYesNo = 4;
inline constexpr int kMessageRetryCancel = 5;
inline constexpr int kMessageDefaultMask = 0x300;
inline constexpr int kMessageIconHand = 0x10;
inline constexpr int kMessageIconQuestion = 0x20;
inline constexpr int kMessageIconExclamation = 0x30;
inline constexpr int kMessageIconInformation = 0x40;
inline constexpr int kMessageIconMask = 0x70;
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerAbort = 3;
inline constexpr int kAnswerRetry = 4;
inline constexpr int kAnswerIgnore = 5;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

struct InputBoxRequest {
  std::u16string prompt;
  std::u16string title;
  std::u16string defaultText;
  std::optional<int32_t> x;  // both or neither
  std::optional<int32_t> y;
  std::u16string helpFile;
  int32_t helpContext = 0;
};

// One file type a file dialog offers: its description and its patterns ("*.kvd;*.kvt").
struct FileDialogType {
  std::u16string description;
  std::u16string patterns;
};

struct FileDialogRequest {
  bool save = false;
  std::vector<FileDialogType> types;
  std::u16string fileName;          // the initial file name
  std::u16string defaultExtension;  // save: added to a name typed without one
  bool multipleSelection = false;   // open: several files may be chosen
  bool confirmOverwrite = false;    // save: ask before replacing an existing file
};

enum class PumpResult { kIdle, kQuit };

class UiHost {
 public:
  virtual ~UiHost() = default;
  // Shows the text with the button and icon flags; answers the pressed button's code.
  virtual int ShowAppMessage(const std::u16string& text, int flags, const std::u16string& title) = 0;
  // The entered text; nothing when the box was cancelled or cannot be shown.
  virtual std::optional<std::u16string> InputBox(const InputBoxRequest& request) = 0;
  // The chosen paths; nothing when the dialog was cancelled or cannot be shown (a host without
  // windows answers so).
  virtual std::optional<std::vector<std::u16string>> ShowFileDialog(const FileDialogRequest& request) {
    (void)request;
    return std::nullopt;
  }
  virtual void Beep() = 0;
  // Processes what is pending; kQuit when the application was asked to end.
  virtual PumpResult PumpMessages() = 0;
  // Lets the application run its idle processing once (command states) as a run begins.
  virtual void RunIdle() {}
  // Asks the application's own loop to end: a quit request that a script's pump took is posted
  // again once the script has stopped.
  virtual void PostQuit() {}
};

// Writes every message and prompt to standard error and answers as if the default button was
// pressed (or the default text entered); pumps nothing.
class HeadlessUiHost : public UiHost {
 public:
  int ShowAppMessage(const std::u16string& text, int flags, const std::u16string& title) override;
  std::optional<std::u16string> InputBox(const InputBoxRequest& request) override;
  void Beep() override;
  PumpResult PumpMessages() override { return PumpResult::kIdle; }
};

// The answer of the default button of a message box with these flags.
int DefaultMessageAnswer(int flags);

// The installed host (the headless one until the application installs its own).
UiHost& GetUiHost();
// Installs a host; null puts the headless one back.
void SetUiHost(UiHost* host);

}  // namespace kvplatform
