#include "shell/script/script_trust.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "model/base/preferences.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_container.h"
#include "platform/settings_store.h"
#include "platform/text_encoding.h"
#include "script/program.h"
#include "shell/app_context.h"
#include "shell/app_messages.h"
#include "shell/application.h"
#include "shell/message_box.h"

namespace {

constexpr int kMessageDefaultSecond = 0x100;

std::filesystem::path ComparablePath(const std::u16string& path) {
  std::error_code error;
  std::filesystem::path native(kvplatform::Utf16ToUtf8String(path));
  std::filesystem::path canonical = std::filesystem::weakly_canonical(native, error);
  std::filesystem::path normal = (error ? native : canonical).lexically_normal();
  // A folder written with a final separator ends in an empty part.
  if (!normal.has_filename() && normal.has_parent_path()) normal = normal.parent_path();
  return normal;
}

bool IsInsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder) {
  auto f = file.begin();
  for (auto part = folder.begin(); part != folder.end(); ++part, ++f) {
    if (f == file.end() || *f != *part) return false;
  }
  return f != file.end();
}

// FNV-1a over every source, each closed by a separator byte so that moving text from one
// script to the next changes the hash.
class KVScriptSourceHash {
 public:
  void Add(CKVScriptLevel& level) {
    if (CBProgram* program = level.GetProgram()) {
      if (const auto& text = program->MainModule().Text()) {
        for (unsigned char c : *text) Mix(c);
      }
    }
    Mix(0xFF);
  }
  void AddMembers(const CKVPaintObjContainer& container) {
    for (const auto& child : container.Children()) {
      Add(*child);
      if (const auto* group = dynamic_cast<const CKVPaintObjContainer*>(child.get())) AddMembers(*group);
    }
  }
  uint64_t Value() const { return m_hash; }

 private:
  void Mix(unsigned char c) {
    m_hash ^= c;
    m_hash *= 0x100000001B3ULL;
  }
  uint64_t m_hash = 0xCBF29CE484222325ULL;
};

// The answers of earlier sessions: one DWORD a document, named by the hashes of its path and its
// scripts (value names match without case, paths do not).
constexpr std::u16string_view kTrustAnswersKey = u"\\Settings\\ScriptTrust";

std::u16string TrustKeyPath() {
  return std::u16string(kvplatform::kSettingsRootKey) + std::u16string(kTrustAnswersKey);
}

std::u16string TrustValueName(const std::u16string& path, uint64_t scriptHash) {
  uint64_t pathHash = 0xCBF29CE484222325ULL;
  for (char16_t c : path) {
    pathHash ^= static_cast<uint64_t>(c);
    pathHash *= 0x100000001B3ULL;
  }
  std::u16string name;
  for (uint64_t value : {pathHash, scriptHash}) {
    for (int shift = 60; shift >= 0; shift -= 4) name += u"0123456789abcdef"[(value >> shift) & 0xF];
  }
  return name;
}

}  // namespace

namespace {

bool IsFileInTrustedFolder(const std::filesystem::path& file, const CKVPreferences& preferences) {
  for (const std::u16string* stored : {&preferences.m_templatesFolder, &preferences.m_librariesFolder}) {
    if (stored->empty()) continue;
    std::u16string folder;
    CKVApplication::MakeAbsolutePath(folder, *stored);
    if (IsInsideFolder(file, ComparablePath(folder))) return true;
  }
  return false;
}

// The document's place for the trust rule: the file it was read from as its open descriptor
// named it, or, for a document not read from a file, its path name.
bool IsDocumentInTrustedFolder(const CKVDocument& document, const CKVPreferences& preferences) {
  const std::u16string& opened = document.GetOpenedFilePath();
  if (!opened.empty()) {
    // Already free of links: looking its parts up again would let them be switched meanwhile.
    return IsFileInTrustedFolder(
        std::filesystem::path(kvplatform::Utf16ToUtf8String(opened)).lexically_normal(), preferences);
  }
  return IsInTrustedScriptFolder(document.GetPathName(), preferences);
}

}  // namespace

bool IsInTrustedScriptFolder(const std::u16string& path, const CKVPreferences& preferences) {
  if (path.empty()) return false;
  return IsFileInTrustedFolder(ComparablePath(path), preferences);
}

uint64_t DocumentScriptHash(CKVDocument& document) {
  KVScriptSourceHash hash;
  hash.Add(document);
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    if (CKVPage* page = document.GetPageAt(i)) {
      hash.Add(*page);
      hash.AddMembers(*page);
    }
  }
  return hash.Value();
}

namespace {

// The answer given this session or an earlier one, or the end of the answers when none was.
auto FindTrustAnswer(const std::pair<std::u16string, uint64_t>& key) {
  auto& answers = AppContext().scriptTrustAnswers;
  auto found = answers.find(key);
  if (found == answers.end()) {
    auto stored = kvplatform::CurrentUserSettings().GetValue(TrustKeyPath(), TrustValueName(key.first, key.second));
    if (stored && stored->type == kvplatform::SettingType::Dword) found = answers.emplace(key, stored->dword != 0).first;
  }
  return found;
}

}  // namespace

bool IsDocumentScriptTrusted(CKVDocument& document, const CKVPreferences& preferences, uint64_t scriptHash) {
  const std::u16string path = document.GetPathName();
  if (IsDocumentInTrustedFolder(document, preferences)) return true;
  const auto found = FindTrustAnswer(std::make_pair(path, scriptHash));
  return found != AppContext().scriptTrustAnswers.end() && found->second;
}

ScriptPermission AskDocumentScriptTrust(CKVDocument& document, const CKVPreferences& preferences) {
  const std::u16string path = document.GetPathName();
  if (IsDocumentInTrustedFolder(document, preferences)) return ScriptPermission::kAllowed;
  auto& answers = AppContext().scriptTrustAnswers;
  const auto key = std::make_pair(path, DocumentScriptHash(document));
  auto found = FindTrustAnswer(key);
  kvplatform::SettingsStore& settings = kvplatform::CurrentUserSettings();
  const std::u16string valueName = TrustValueName(key.first, key.second);
  if (found == answers.end()) {
    const std::u16string name = path.empty() ? document.GetFileName() : path;
    const std::u16string text = u"The document \"" + name +
                                u"\" contains scripts that run when it opens.\n"
                                u"Run them only if you trust where the document came from.\n\n"
                                u"Run the document's scripts?";
    const int answer = KVMessageBox(text, kvplatform::kMessageYesNo | kMessageIconQuestion | kMessageDefaultSecond);
    found = answers.emplace(key, answer == kvplatform::kAnswerYes).first;
    settings.SetValue(TrustKeyPath(), valueName, kvplatform::SettingValue::Dword(found->second ? 1 : 0));
  }
  return found->second ? ScriptPermission::kAllowed : ScriptPermission::kRefused;
}
