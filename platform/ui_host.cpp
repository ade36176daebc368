/*
 * Routes user-interface requests to one process-wide host, looked up again on each GetUiHost call,
 * with a windowless host as the fallback while none is installed.
 */
#include "platform/ui_host.h"

#include <cstdio>

#include "platform/text_encoding.h"

namespace kvplatform {

namespace {

UiHost* gHost = nullptr;

void WriteError(const std::u16string& text) {
  const std::string bytes = Utf16ToUtf8String(text);
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace

int DefaultMessageAnswer(int flags) {
  // Rows with fewer than three buttons repeat their last answer, so a default index past the last
  // button still names one the box has. Flags 0x103 pick row 3, column 1: kAnswerNo.
  static constexpr int kButtons[6][3] = {
      {kAnswerOk, kAnswerOk, kAnswerOk},        {kAnswerOk, kAnswerCancel, kAnswerCancel},
      {kAnswerAbort, kAnswerRetry, kAnswerIgnore}, {kAnswerYes, kAnswerNo, kAnswerCancel},
      {kAnswerYes, kAnswerNo, kAnswerNo},       {kAnswerRetry, kAnswerCancel, kAnswerCancel}};
  const int buttons = flags & kMessageButtonMask;
  if (buttons > kMessageRetryCancel) return kAnswerOk;
  const int which = (flags & kMessageDefaultMask) >> 8;
  return kButtons[buttons][which > 2 ? 0 : which];
}

int HeadlessUiHost::ShowAppMessage(const std::u16string& text, int flags, const std::u16string& title) {
  WriteError(title.empty() ? text : title + u": " + text);
  return DefaultMessageAnswer(flags);
}

std::optional<std::u16string> HeadlessUiHost::InputBox(const InputBoxRequest& request) {
  WriteError(request.title.empty() ? request.prompt : request.title + u": " + request.prompt);
  // An empty default still counts as entered text, not as a cancelled box.
  return request.defaultText;
}

void HeadlessUiHost::Beep() {
  std::fputc('\a', stderr);
  std::fflush(stderr);
}

UiHost& GetUiHost() {
  static HeadlessUiHost headless;
  return gHost != nullptr ? *gHost : headless;
}

// Only the pointer is kept: the caller owns the host and must keep it alive while it is installed.
void SetUiHost(UiHost* host) { gHost = host; }

}  // namespace kvplatform
