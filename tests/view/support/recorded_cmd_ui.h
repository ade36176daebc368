// A menu item's state as the idle update sets it, for tests that ask a view for a command's state.
#pragma once

#include <string>

#include "toolkit/command_window.h"

// What the idle update set on a menu item; -1 where it set nothing.
class RecordedCmdUI : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on ? 1 : 0; }
  void SetCheck(int state) override { checked = state; }
  void SetText(const std::u16string& value) override { text = value; }
  int enabled = -1;
  int checked = -1;
  std::u16string text;
};
