#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/code_pages.h"
#include "platform/text_encoding.h"
#include "script/program.h"
#include "script/script_level.h"
#include "storage/bin_arch.h"

namespace {

// Marks bytes that are UTF-8 rather than the ANSI code page. Text in that page never starts with
// it in practice ("ï»¿"), so older files read as they always did.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string StoredTextBytes(std::u16string_view text) {
  std::optional<std::string> ansi = kvplatform::Utf16ToCodePage(text, kvplatform::AnsiCodePage());
  if (ansi && kvplatform::CodePageToUtf16(*ansi, kvplatform::AnsiCodePage()) == std::u16string(text)) {
    return *ansi;
  }
  return std::string(kUtf8Mark) + kvplatform::Utf16ToUtf8String(text);
}

std::u16string TextFromStoredBytes(std::string_view bytes) {
  if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
    return kvplatform::Utf8ToUtf16String(bytes.substr(kUtf8Mark.size()));
  }
  std::optional<std::u16string> text = kvplatform::CodePageToUtf16(bytes, kvplatform::AnsiCodePage());
  return text ? *text : std::u16string();
}

void WriteStoredBytes(CKVBinArch& archive, const std::string& bytes) {
  archive.WriteInt32(static_cast<int32_t>(bytes.size()));
  if (!bytes.empty()) archive.WriteBytes(bytes.data(), static_cast<int64_t>(bytes.size()));
}

std::string ReadStoredBytes(CKVBinArch& archive) {
  int32_t length = 0;
  archive.ReadInt32(length);
  if (length < 0) archive.RaiseReadError();
  archive.CheckAvailable(length);
  std::string bytes(static_cast<size_t>(length), '\0');
  if (length > 0 && archive.ReadBytes(bytes.data(), length) != length) archive.RaiseReadError();
  return bytes;
}

}  // namespace

void CKVScriptLevel::WriteScriptText(CKVBinArch& archive) const {
  std::string source;
  std::string fileName;
  if (m_program) {
    const CBSrcModule& module = m_program->MainModule();
    if (module.Text()) source = StoredTextBytes(kvplatform::Utf8ToUtf16String(*module.Text()));
    if (module.FileName()) fileName = StoredTextBytes(*module.FileName());
  }
  WriteStoredBytes(archive, source);
  WriteStoredBytes(archive, fileName);
}

void CKVScriptLevel::ReadScriptText(CKVBinArch& archive) {
  std::string source = ReadStoredBytes(archive);
  while (!source.empty() && source.back() == '\0') source.pop_back();
  const std::string fileBytes = ReadStoredBytes(archive);
  std::u16string fileName = TextFromStoredBytes(fileBytes);
  fileName.resize(std::min(fileName.size(), fileName.find(u'\0')));
  if (!m_program) return;
  InvalidateScript();
  CBSrcModule& module = m_program->MainModule();
  const std::string text = kvplatform::Utf16ToUtf8String(TextFromStoredBytes(source));
  module.SetText(text.data(), static_cast<int32_t>(text.size()));
  module.SetFileName(fileName.data(), static_cast<int32_t>(fileName.size()));
}
