// Whether the scripts of objects copied into a document (pasted, duplicated, dropped) may run.
// Copies from the same document run only when the document's own scripts may: scripts may run
// automatically and the document is trusted. The trust is judged on the scripts the document held
// before the copies came, since the copies change the document's script hash. Objects from
// elsewhere ask the user, and a yes lets them run even while scripts do not run automatically.
#pragma once

#include <cstdint>
#include <vector>

#include "script/script_permission.h"

class CKVDocument;
class CKVPaint;

// The document's scripts as they stand before copies are added, to judge same-document copies.
struct KVCopiedScriptOrigin {
  bool sameDocument = false;
  uint64_t scriptHashBefore = 0;
};

KVCopiedScriptOrigin SameDocumentScriptOrigin(CKVDocument& document);
KVCopiedScriptOrigin ForeignScriptOrigin();

// Runs the scripts of the objects (those that have one), in order, when the origin allows it;
// the question for foreign objects is asked once, and only when one of them has a script.
void RunCopiedScripts(CKVDocument& document, const KVCopiedScriptOrigin& origin,
                      const std::vector<CKVPaint*>& objects);
