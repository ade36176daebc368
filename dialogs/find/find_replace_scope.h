// Which options the program's Find/Replace window offers follows the kind of the active view:
// views tell it here when they become active or go away, whoever owns the window.
#pragma once

#include <cstdint>
#include <optional>

class CKVFindReplaceDlg;

enum class KVFindScopeKind { kDrawing, kScriptEditor, kOther };

// The option mask of a kind of view (none: no view is active).
int32_t FindOptionsFor(std::optional<KVFindScopeKind> view);

// The window the masks go to; null when it is gone. Its owner registers it once made.
void SetFindReplaceDialog(CKVFindReplaceDlg* dialog);
CKVFindReplaceDlg* GetFindReplaceDialog();

// With `force`, or without a view, the view's mask goes to the window when there is one.
void UpdateFindReplaceScope(bool force, std::optional<KVFindScopeKind> view);
