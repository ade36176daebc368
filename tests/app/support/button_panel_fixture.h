// A main window for the button panels without the program around it: its updates answer from a
// table the test fills (as the active view's update rules would), and its one document window
// shows a view that records the control commands the panels send it.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "dialogs/base/dialog_template.h"
#include "panels/dlg_form.h"
#include "panels/dlg_from_cmd_ui.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/frame/frame_view.h"
#include "shell/panelvalues/panel_values.h"
#include "tests/app/support/app_qt_application.h"
#include "toolkit/toolkit_context.h"

// The answer of one control's update: enabled or not, and the value handed over, if any.
struct KVPanelAnswer {
  bool enabled = true;
  std::optional<KVPanelValue> value;
};

class KVAnsweringMainFrame : public CKVSMDIFrameWnd {
 public:
  bool OnUpdateCommand(CKVSCmdUI& ui) override {
    const auto found = answers.find(ui.GetID());
    if (found == answers.end()) return false;
    ui.Enable(found->second.enabled);
    if (found->second.value) {
      if (auto* panelUi = dynamic_cast<CDlgFromCmdUI*>(&ui)) panelUi->SetValue(*found->second.value);
    }
    return true;
  }
  std::map<uint32_t, KVPanelAnswer> answers;
};

struct KVSentControlCommand {
  uint32_t id = 0;
  uint16_t value = 0;
  bool operator==(const KVSentControlCommand&) const = default;
};

inline void PrintTo(const KVSentControlCommand& sent, std::ostream* out) {
  *out << "{" << sent.id << ", " << sent.value << "}";
}

class KVRecordingPanelView : public QWidget, public CKVFrameView {
 public:
  bool IsDrawingView() const override { return true; }
  bool OnPanelControlCommand(uint32_t id, uint16_t value) override {
    sent.push_back({id, value});
    return true;
  }
  std::vector<KVSentControlCommand> sent;
};

class ButtonPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    ResetToolkitContext();
    m_main = std::make_unique<KVAnsweringMainFrame>();
    SetMainWindow(m_main.get());
    auto* frame = new CBaseFrame(m_main.get());
    m_view = new KVRecordingPanelView;
    frame->SetView(m_view);
    m_main->AddChildWindow(frame);
    m_main->show();
    frame->show();
    m_main->Client()->setActiveSubWindow(frame);
    m_host = std::make_unique<QWidget>();
    m_host->show();
  }
  void TearDown() override {
    m_host.reset();
    SetMainWindow(nullptr);
    m_main.reset();
    ResetToolkitContext();
  }

  // The panel of the dialog id as a holder makes it: built, created and shown as its tab.
  CDlgForm* MakePanel(uint32_t id) {
    CDlgForm* panel = CreatePanelForm(id, m_host.get());
    if (panel == nullptr) return nullptr;
    panel->Create(m_host.get(), id);
    panel->Activate();
    return panel;
  }
  // Every listed control enabled, with the int value given.
  void AnswerChecks(const std::map<uint32_t, int32_t>& values) {
    for (const auto& [id, value] : values) m_main->answers[id] = {true, KVPanelValue(value)};
  }
  // The view goes: its window closes, and nothing answers the updates any more.
  void CloseView() {
    m_main->answers.clear();
    delete m_main->Client()->activeSubWindow();
    m_view = nullptr;
  }

  static QAbstractButton* Button(CDlgForm& panel, uint32_t id) {
    return qobject_cast<QAbstractButton*>(FindDialogItem(&panel, static_cast<int32_t>(id)));
  }
  static QWidget* Item(CDlgForm& panel, uint32_t id) { return FindDialogItem(&panel, static_cast<int32_t>(id)); }
  static void Click(QAbstractButton& button) { QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2)); }

  std::vector<KVSentControlCommand> TakeSent() {
    if (m_view == nullptr) return {};
    return std::exchange(m_view->sent, {});
  }

  std::unique_ptr<KVAnsweringMainFrame> m_main;
  KVRecordingPanelView* m_view = nullptr;  // owned by its frame
  std::unique_ptr<QWidget> m_host;
};
