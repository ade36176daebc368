/*
 * Builds the texts of the shared reports and passes them down to one function, ShowAppMessage,
 * which fills in the caption and opens the box. Reports by number first look up their text, and
 * the open-failure report keeps its wording in a function that shows nothing, so the text can be
 * had without a box.
 */
#include "shell/app_messages.h"

#include <cerrno>
#include <system_error>

#include <QCoreApplication>
#include <QMetaObject>

#include "model/base/app_strings.h"
#include "model/base/file_failure.h"
#include "platform/text_encoding.h"
#include "shell/message_box.h"
#include "shell/resource_strings.h"
#include "storage/file_header.h"

namespace {

constexpr int32_t kTextUnsupportedFormat = 439;
constexpr int32_t kTextCreatedBy = 440;
// The product's site, named by its host where a newer program may be needed.
constexpr const char16_t* kProductSiteHost = u"www.kalvenstrom.example";

}  // namespace

const std::u16string& AppMessageCaption() { return LoadResourceString(kResourceStringAppTitle); }

int ShowAppMessage(const std::u16string& text, int flags, int32_t /*helpId*/, const std::u16string& caption) {
  return KVMessageBox(text, flags, caption.empty() ? AppMessageCaption() : caption);
}

int ShowAppMessageId(int32_t textId, int flags, int32_t helpId) {
  const std::u16string& appText = GetAppString(textId);
  return ShowAppMessage(appText.empty() ? LoadResourceString(textId) : appText, flags, helpId);
}

void ShowFileMessage(int32_t textId, const std::u16string& path) {
  ShowAppMessage(FormatWithArgument(GetAppString(textId), path),
                 kvplatform::kMessageOkOnly | kMessageIconExclamation);
}

std::u16string OpenFailureText(const std::u16string& path, const KVFileHeader* header) {
  std::u16string text = FormatWithArgument(GetAppString(kTextUnsupportedFormat), path);
  // Without a creator record the report ends after the sentence that names the file.
  if (header == nullptr || !header->HasCreatorRecord()) return text;
  // The inner call puts in the program's name, and its result is the pattern that then takes the
  // version.
  const std::u16string createdBy = FormatWithArgument(
      FormatWithArgument(GetAppString(kTextCreatedBy), header->creator.created_by),
      FormatVersionNumber(header->creator.created_version));
  text += u"\n" + createdBy + u"\n\n";
  text += u"Please visit ";
  text += kProductSiteHost;
  text += u" for an update or more information.";
  return text;
}

void ReportOpenFailure(const std::u16string& path, const KVFileHeader* header) {
  ShowAppMessage(OpenFailureText(path, header), kvplatform::kMessageOkOnly);
}

void ShowSystemErrorMessage(int32_t textId, bool showLastError) {
  const int lastError = errno;  // before anything below can change it
  if (showLastError) {
    const std::string cause = std::generic_category().message(lastError);
    ShowAppMessage(kvplatform::Utf8ToUtf16String(cause), kvplatform::kMessageOkOnly | kMessageIconHand);
  }
  if (textId != 0) ShowAppMessageId(textId, kvplatform::kMessageOkOnly | kMessageIconInformation);
}

kvplatform::ProgramFailure TellWhenProgramFails(std::u16string text) {
  // The callback owns its text, because it can run long after this function has returned.
  return [text = std::move(text)](int) {
    // The program's end is heard on a thread of its own; boxes belong to the main thread.
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    // The queued call carries its own copy of the text and runs later in the application object's
    // thread; the calling thread does not wait for the box.
    QMetaObject::invokeMethod(
        application, [text] { ShowAppMessage(text, kvplatform::kMessageOkOnly | kMessageIconExclamation); },
        Qt::QueuedConnection);
  };
}
