/*
 * Decides once for a whole set of copied objects whether their scripts may run, then runs them.
 * The caller takes an origin before placing the copies and hands it over with the placed objects
 * afterwards.
 */
#include "documents/clipboard/copied_script_trust.h"

#include "documents/clipboard/clipboard_paste.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "platform/ui_host.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "shell/message_box.h"
#include "shell/script/script_trust.h"

namespace {

// Copies from the same document never raise the question: with no application, autorun at 0 or an
// untrusted hash they are simply refused. For foreign objects, any answer but Yes refuses.
ScriptPermission CopiedScriptPermission(CKVDocument& document, const KVCopiedScriptOrigin& origin) {
  if (origin.sameDocument) {
    CKVApplication* application = AppContext().application;
    if (application == nullptr || application->GetPreferences().m_autoRunScripts == 0) {
      return ScriptPermission::kRefused;
    }
    return IsDocumentScriptTrusted(document, application->GetPreferences(), origin.scriptHashBefore)
               ? ScriptPermission::kAllowed
               : ScriptPermission::kRefused;
  }
  return KVMessageBox(kPasteScriptsQuestion, kvplatform::kMessageYesNo | kvplatform::kMessageIconQuestion) ==
                 kvplatform::kAnswerYes
             ? ScriptPermission::kAllowed
             : ScriptPermission::kRefused;
}

}  // namespace

KVCopiedScriptOrigin SameDocumentScriptOrigin(CKVDocument& document) {
  return {true, DocumentScriptHash(document)};
}

// The zero hash is not read, since only the same-document branch looks at it.
KVCopiedScriptOrigin ForeignScriptOrigin() { return {}; }

void RunCopiedScripts(CKVDocument& document, const KVCopiedScriptOrigin& origin,
                      const std::vector<CKVPaint*>& objects) {
  bool anyScript = false;
  for (CKVPaint* paint : objects) anyScript = anyScript || (paint != nullptr && paint->HasScript());
  // The script test comes first, so objects without scripts raise no question. Three foreign
  // objects with scripts raise one.
  if (!anyScript || CopiedScriptPermission(document, origin) != ScriptPermission::kAllowed) return;
  for (CKVPaint* paint : objects) {
    // The permission is decided here, so the drawable's own wait for the autorun setting is passed by.
    if (paint != nullptr && paint->HasScript()) paint->CKVScriptLevel::CompileAndRun(nullptr, ScriptPermission::kAllowed);
  }
}
