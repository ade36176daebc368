// Key presses that reach the drawing view: the in-place text editor gets the first chance, the
// arrow keys step the selection as one undoable action per run of presses, a few plain keys act
// on the edit, and typed characters go to the editor.
#pragma once

#include "view/text/in_place_editor.h"

#include <cstdint>

class CKalvenView;
class QKeyEvent;
struct KV_DPOINT;

// The commands that plain keys of the view run through the view's command routing.
inline constexpr uint32_t kKeyCommandDelete = 32775;
inline constexpr uint32_t kKeyCommandSelectNext = 33169;
inline constexpr uint32_t kKeyCommandSelectPrevious = 33204;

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
  // Moves the selection by a device half pixel, or one grid step with `gridStep`.
  bool NudgeSelection(int32_t key, bool gridStep);
  void EndNudgeRun();

  CKalvenView& m_view;
  CKVInPlaceEditor& m_editor;
  bool m_nudgeIdle = true;
};
