#include "script/script_level.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "platform/text_encoding.h"
#include "script/program.h"

CKVScriptLevel::CKVScriptLevel(int32_t level_kind) : levelKind_(level_kind) {}

CKVScriptLevel::~CKVScriptLevel() = default;

int CKVScriptLevel::CompileScript(const ScriptErrorCallback& callback) {
  return program_ ? program_->Compile(callback) : 0;
}

std::u16string CKVScriptLevel::GetScriptTitle() { return std::u16string(); }

void CKVScriptLevel::WriteOutput(const std::u16string&) {}

bool CKVScriptLevel::ResolveFilePath(const std::u16string& name, std::u16string& result,
                                     const std::u16string* folder, bool directories_allowed) {
  namespace fs = std::filesystem;
  const fs::path file(kvplatform::Utf16ToUtf8String(name));
  std::error_code error;
  auto accept = [&](const fs::path& candidate) {
    const fs::file_status status = fs::status(candidate, error);
    if (!(fs::is_regular_file(status) || (directories_allowed && fs::is_directory(status)))) return false;
    result = kvplatform::Utf8ToUtf16String(fs::absolute(candidate, error).lexically_normal().string());
    return true;
  };
  if (folder != nullptr && !folder->empty() &&
      accept(fs::path(kvplatform::Utf16ToUtf8String(*folder)) / file)) {
    return true;
  }
  const fs::path current = fs::current_path(error);
  return !error && accept(current / file);
}

bool CKVScriptLevel::CreateProgram(CBProgram* parent, uint32_t function_buckets, uint32_t symbol_buckets) {
  program_.reset(new (std::nothrow) CBProgram(this, parent, function_buckets, symbol_buckets));
  return program_ != nullptr;
}

void CEventSender::FreeHandlerList() {
  std::unique_ptr<CEventHandlerNode> node = std::move(handlerList);
  while (node) node = std::move(node->next);
}

namespace {
CKVApplication* g_application = nullptr;
}

CKVApplication* GetKVApplication() { return g_application; }

void SetKVApplication(CKVApplication* application) { g_application = application; }
