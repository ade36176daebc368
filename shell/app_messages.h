// The shared reports every part of the program shows the user: a box by text, by text number, a
// message naming one file, the report of a file whose format cannot be read and the report of the
// last system error. All of them go through the installed message-box factory.
#pragma once

#include <cstdint>
#include <string>

#include "platform/process_launch.h"
#include "platform/ui_host.h"

struct KVFileHeader;

using kvplatform::kMessageIconExclamation;
using kvplatform::kMessageIconHand;
using kvplatform::kMessageIconInformation;
using kvplatform::kMessageIconMask;
using kvplatform::kMessageIconQuestion;

// Help id the questions whether to save changes pass; accepted and not used.
inline constexpr int32_t kHelpIdSaveChanges = 61699;

// The caption every box has unless its caller names one.
const std::u16string& AppMessageCaption();

// Shows the text; an empty caption gives the application's title. Answers the pressed button.
int ShowAppMessage(const std::u16string& text, int flags, int32_t helpId = 0, const std::u16string& caption = {});
// The application text of that number, or the resource string of the same number when it has none.
int ShowAppMessageId(int32_t textId, int flags, int32_t helpId = 0);
// The application text of that number with the path for its "%s", exclamation icon and OK button.
void ShowFileMessage(int32_t textId, const std::u16string& path);
// A file that exists but cannot be read in its format; a native header of a later generation also
// says which program wrote the file. The header may be null.
void ReportOpenFailure(const std::u16string& path, const KVFileHeader* header);
// The text ReportOpenFailure shows.
std::u16string OpenFailureText(const std::u16string& path, const KVFileHeader* header);
// For a program started beside the editor that may fail after it started: shows the text with the
// exclamation icon on the user-interface thread once the program has ended badly.
kvplatform::ProgramFailure TellWhenProgramFails(std::u16string text);
// Shows the calling thread's last system error (when asked), then the text of that number (when
// not 0) with the information icon.
void ShowSystemErrorMessage(int32_t textId, bool showLastError);
