// A panel that keeps what the idle update handed it, and the update that records whether the
// handler enabled the control: what the panels' update rules are judged by.
#pragma once

#include <map>
#include <string>

#include "panels/dlg_form.h"
#include "panels/dlg_from_cmd_ui.h"
#include "platform/text_encoding.h"
#include "shell/panelvalues/panel_values.h"

class RecordingPanelForm : public CDlgForm {
 public:
  explicit RecordingPanelForm(uint32_t id = 0) : CDlgForm(id, nullptr) { show(); }
  CDlgForm* Clone(QWidget*) override { return nullptr; }
  void SetControlValue(uint32_t id, const KVPanelValue& value) override { values[id] = value; }
  std::map<uint32_t, KVPanelValue> values;
};

class RecordingPanelUpdate : public CDlgFromCmdUI {
 public:
  using CDlgFromCmdUI::CDlgFromCmdUI;
  void Enable(bool on) override {
    enabled = on ? 1 : 0;
    CDlgFromCmdUI::Enable(on);
  }
  int enabled = -1;  // -1: the handler set nothing
};

// A value as a test names it: "none", "int 1", "real 0.5", "colour 0x...", "text ...",
// "paint <id>", "document", "actions <id> <index>".
inline std::string DescribePanelValue(const KVPanelValue& value) {
  if (value.IsNone()) return "none";
  if (const int32_t* number = value.Get<int32_t>()) return "int " + std::to_string(*number);
  if (const double* real = value.Get<double>()) return "real " + std::to_string(*real);
  if (const KV_COLOR_WA* colour = value.Get<KV_COLOR_WA>()) {
    return "colour " + std::to_string(colour->GetWord()) + " " + std::to_string(colour->transparency);
  }
  if (const std::u16string* text = value.Get<std::u16string>()) return "text " + kvplatform::Utf16ToUtf8String(*text);
  if (CKVPaint* const* paint = value.Get<CKVPaint*>()) return *paint != nullptr ? "paint" : "paint null";
  if (value.Get<CKVDocument*>() != nullptr) return "document";
  if (const KVDblClickActionValue* actions = value.Get<KVDblClickActionValue>()) {
    return "actions " + std::to_string(actions->actionIndex);
  }
  return "?";
}
