// Documents do not run code unasked: a document in the user's templates or libraries folder may
// run its scripts; any other document's scripts run only once the user said yes, and the answer
// is remembered for that document path and those scripts (a changed script asks again).
#pragma once

#include <cstdint>
#include <string>

#include "script/script_permission.h"

class CKVDocument;
class CKVPreferences;

// True when the path lies inside the templates or libraries folder of the preferences (folders
// stored relative count from the program folder).
bool IsInTrustedScriptFolder(const std::u16string& path, const CKVPreferences& preferences);
// A hash of every script source of the document: its own, its pages' and their drawables'.
uint64_t DocumentScriptHash(CKVDocument& document);
// Whether the document's scripts may run without a question: its folder is trusted, or the user
// said yes for its path and the scripts of that hash.
bool IsDocumentScriptTrusted(CKVDocument& document, const CKVPreferences& preferences, uint64_t scriptHash);
// Trusted folder: allowed. Otherwise the remembered answer, or the user's answer to a Yes/No
// question through the message-box factory, which is then remembered (in the settings store too,
// so a later session does not ask again).
ScriptPermission AskDocumentScriptTrust(CKVDocument& document, const CKVPreferences& preferences);
