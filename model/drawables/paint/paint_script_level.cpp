// The drawable's script level: its program compiles and runs like the other levels', but only
// while scripts may run automatically, and its messages name the drawable.
#include "model/base/app_strings.h"
#include "model/cells/objects/document_services.h"
#include "model/base/model_context.h"
#include "model/base/number_text.h"
#include "model/drawables/paint/paint.h"
#include "model/base/preferences.h"
#include "script/program.h"

namespace {

constexpr int32_t kAppStringEmptyShapeScript = 209;
constexpr int32_t kAppStringShape = 398;

// Without a preferences object scripts count as allowed; only an existing one with the setting at
// 0 stops them.
bool ScriptsRunAutomatically() {
  const CKVPreferences* preferences = ModelContext().preferences;
  return preferences == nullptr || preferences->m_autoRunScripts != 0;
}

}  // namespace

// The base class compiles and its result is returned unchanged. Only for a program without source,
// and only with a callback, is a message added that carries the drawable's id.
int CKVPaint::CompileScript(const ScriptErrorCallback& callback) {
  const int result = CKVScriptLevel::CompileScript(callback);
  if (callback && result == CBProgram::kNoSource) {
    std::u16string text = GetAppString(kAppStringEmptyShapeScript);
    // Only the first placeholder is replaced, and a text without one is passed on as it stands.
    if (size_t at = text.find(u"%d"); at != std::u16string::npos) {
      text.replace(at, 2, FormatDecimalText(GetId()));
    }
    callback(text, nullptr);
  }
  return result;
}

// False also covers a drawable without a program and scripts switched off, so it does not by
// itself mean that a script failed.
bool CKVPaint::CompileAndRun(const ScriptErrorCallback& callback, ScriptPermission permission) {
  if (GetProgram() == nullptr || !ScriptsRunAutomatically()) return false;
  return CKVScriptLevel::CompileAndRun(callback, permission);
}

std::u16string CKVPaint::GetScriptTitle() {
  CKVDocumentServices* document = GetDocument();
  // Without a document the file part is empty, but the separators around it remain.
  const std::u16string file = document != nullptr ? document->GetFileName() : std::u16string();
  return GetAppString(kAppStringShape) + u" - " + file + u" : " + GetDefaultName();
}

void CKVPaint::WriteOutput(const std::u16string& text) {
  if (CKVScriptLevel* application = GetApplicationLevel()) application->WriteOutput(text);
}

bool CKVPaint::ResolveFilePath(const std::u16string& name, std::u16string& result,
                               const std::u16string* folder, bool directoriesAllowed) {
  // A document's answer is final, even when it is false; the base class is asked only when there
  // is no document.
  if (CKVDocumentServices* document = GetDocument()) {
    return document->ResolveFilePath(name, result, folder, directoriesAllowed);
  }
  return CKVScriptLevel::ResolveFilePath(name, result, folder, directoriesAllowed);
}
