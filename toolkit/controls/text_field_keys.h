// Which keys a text field keeps from the frame's accelerators. A user typing a width into a panel
// expects Ctrl+A to select the field's text and Delete to delete a character, not to select every
// shape or delete the selection; keys that do not edit text (F-keys, Ctrl+S, Ctrl+N) still reach
// the frame.
#pragma once

class QKeyEvent;
class QObject;

// True when `target` is an editable text field (a line edit, a plain or rich text edit) and the
// key is one the field edits or moves with.
bool TextFieldKeepsKey(const QObject* target, const QKeyEvent& key);
