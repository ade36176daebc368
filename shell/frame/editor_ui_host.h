// What the lower layers (dialogs, the tool kit, scripts) ask of the user while the editor runs
// on a display: their messages and input boxes become the editor's own windows, not lines on the
// error stream.
#pragma once

#include "platform/ui_host.h"

class KVMessageBoxFactory;

class KVEditorUiHost : public kvplatform::UiHost {
 public:
  // `boxes` shows the messages (the editor's message boxes); not owned.
  explicit KVEditorUiHost(KVMessageBoxFactory& boxes) : m_boxes(boxes) {}

  int ShowAppMessage(const std::u16string& text, int flags, const std::u16string& title) override;
  std::optional<std::u16string> InputBox(const kvplatform::InputBoxRequest& request) override;
  void Beep() override;
  // A script's DoEvents lets the editor paint and take input.
  kvplatform::PumpResult PumpMessages() override;

 private:
  KVMessageBoxFactory& m_boxes;
};
