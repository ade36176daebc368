/*
 * Converts script paths to file system paths through UTF-8 and back; the way back leaves slashes
 * alone, so a\b returns as a/b.
 */
#include "script/vm/run_time_state.h"

#include "platform/text_encoding.h"

std::filesystem::path ScriptPathToNative(std::u16string_view path) {
  std::string text = kvplatform::Utf16ToUtf8String(path);
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(text);
}

std::u16string NativePathToScript(const std::filesystem::path& path) {
  return kvplatform::Utf8ToUtf16String(path.string());
}

bool IsEmptyScriptPath(std::u16string_view path) { return path.empty() || path[0] == u'\0'; }
