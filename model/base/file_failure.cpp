/*
 * Builds the texts of file failures and shows messages through one process-wide host pointer,
 * which falls back to a built-in host while it is null.
 */
#include "model/base/file_failure.h"

#include "platform/ui_host.h"

namespace {

KVMessageHost*& InstalledMessageHost() {
  static KVMessageHost* host = nullptr;
  return host;
}

}  // namespace

std::u16string FileMessageWithCause(int32_t textId, const std::u16string& path, const std::u16string& cause) {
  std::u16string text = FormatWithArgument(GetAppString(textId), path);
  // Appended after the substitution, so a "%s" inside the cause stays as it is.
  if (!cause.empty()) text += u"\n\n" + cause;
  return text;
}

std::u16string FormatWithArgument(const std::u16string& text, const std::u16string& argument) {
  const size_t at = text.find(u"%s");
  if (at == std::u16string::npos) return text;
  return text.substr(0, at) + argument + text.substr(at + 2);
}

void KVMessageHost::ShowMessage(const std::u16string& text) {
  kvplatform::GetUiHost().ShowAppMessage(text, kvplatform::kMessageOkOnly, std::u16string());
}

KVMessageHost& MessageHost() {
  static KVMessageHost fallback;
  KVMessageHost* host = InstalledMessageHost();
  return host != nullptr ? *host : fallback;
}

// Only the pointer is kept: the host must outlive its installation.
void SetMessageHost(KVMessageHost* host) { InstalledMessageHost() = host; }
