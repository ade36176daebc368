// Key presses that reach the drawing view: the in-place text editor gets the first chance, the
// arrow keys step the selection as one undoable action per run of presses, a few plain keys act
// on the edit, and typed characters go to the editor.
#pragma once

#include <cstdint>

#include "toolkit/commands/command_ids.h"
#include "view/text/in_place_editor.h"

class CKVCommandHistory;
class CKalvenView;
class QKeyEvent;
struct KV_DPOINT;

class CKVKeyboardDispatch {
 public:
  CKVKeyboardDispatch(CKalvenView& view, CKVInPlaceEditor& editor);
  CKVKeyboardDispatch(const CKVKeyboardDispatch&) = delete;
  CKVKeyboardDispatch& operator=(const CKVKeyboardDispatch&) = delete;

  // True when the key press (and its characters) was used.
  bool OnKeyPress(const QKeyEvent& event);
  bool OnKeyRelease(const QKeyEvent& event);

  bool ProcessKeyDown(const KVKeyRecord& key);
  bool ProcessKeyUp(const KVKeyRecord& key);
  bool IsNudgeIdle() const { return m_nudgeIdle; }

 private:
  // Left and Right turn the entries marked for rotation (with Ctrl every selected drawable,
  // about their centre) by a degree, a tenth with Shift; otherwise the selection moves by a device
  // half pixel, or one grid step with Shift.
  bool NudgeSelection(const KVKeyRecord& key);
  // Steps the marked resize handles, begin and end points of the selected drawables; false when
  // none is marked.
  bool NudgeHandles(KV_DPOINT delta, bool toGrid, CKVCommandHistory* history);
  void EndNudgeRun();

  CKalvenView& m_view;
  CKVInPlaceEditor& m_editor;
  bool m_nudgeIdle = true;
};
