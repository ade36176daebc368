// The script editor's searches go through the program's one Find/Replace window: the editor
// brings it up with its own search, and the window's requests reach the active editor while the
// drawings' searches keep the window's other requests.
#pragma once

#include "scripteditor/rich_edit_view.h"

struct KVFindReplaceParams;

// The window's request as the editor searches it.
KVTextFindRequest TextFindRequestOf(const KVFindReplaceParams& params);

// Shows the window with the view's search (the window is made when none exists yet).
void ShowFindReplaceForEditor(CKVRichEditView& view);
