// A main window for the fill and line panels: its command route answers the panels' updates the
// way a drawing's update handlers do (only while a drawing window is open), and the drawing
// window's view records every value a panel sends. The panel sits in the main window, so the
// focus can move between it and the view as it does in the program.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_runner.h"
#include "model/base/length_units.h"
#include "model/document/document.h"
#include "panels/dlg_form.h"
#include "panels/dlg_from_cmd_ui.h"
#include "render/ports/install_ports.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/frame/frame_view.h"
#include "shell/framework/base_document.h"
#include "shell/message_box.h"
#include "shell/panelvalues/panel_values.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/support/recording_window.h"
#include "toolkit/frames/toolkit_frame.h"
#include "toolkit/toolkit_context.h"

// A drawing document of a given unit.
class KVPanelTestDrawing : public CBaseDocument {
 public:
  explicit KVPanelTestDrawing(int unit = kUnitMillimeters) { model.SetUnit(unit, false); }
  CKVDocument* GetModelDocument() override { return &model; }
  CKVDocument model;
};

// A colour as the updates hand it and the lists send it.
inline KV_COLOR_WA PanelColour(uint32_t word, uint8_t transparency = 0, uint8_t changes = 0) {
  KV_COLOR_WA color(word);
  color.transparency = transparency;
  color.changes = changes;
  return color;
}

// The main window's command route: answers each panel id with its value while a drawing window
// is open; nothing answers without one, as in the program.
class KVPanelTestMainFrame : public CKVSMDIFrameWnd {
 public:
  bool OnUpdateCommand(CKVSCmdUI& ui) override {
    const auto found = values.find(ui.GetID());
    if (GetActiveFrameView() == nullptr || found == values.end()) return CKVSMDIFrameWnd::OnUpdateCommand(ui);
    ui.Enable(true);
    if (auto* panel = dynamic_cast<CDlgFromCmdUI*>(&ui)) panel->SetValue(found->second);
    return true;
  }
  std::map<uint32_t, KVPanelValue> values;
};

class StylePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    ResetToolkitContext();
    InstallDrawingPorts();
    SetMessageBoxFactory(&boxes);
    m_main = std::make_unique<KVPanelTestMainFrame>();
    ShowTestMainWindow(*m_main);
    Settle();
  }
  void TearDown() override {
    SetMainWindow(nullptr);
    m_main.reset();
    ResetDialogContext();
    SetMessageBoxFactory(nullptr);
    ResetToolkitContext();
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QApplication::processEvents();
    }
  }

  // Opens a drawing window whose view records what it gets; it becomes the active one.
  KVRecordingView* OpenDrawing(KVPanelTestDrawing& drawing) {
    KVRecordingView* view = OpenRecordingWindow(*m_main, &drawing);
    view->lengthStep = 30.0;
    Settle();
    return view;
  }
  void CloseDrawings() {
    m_main->Client()->closeAllSubWindows();
    Settle();
  }

  // A panel created in the main window and shown, as a holder shows its active page.
  template <class Panel>
  Panel* ShowPanel(uint32_t id) {
    CDlgForm* made = CreatePanelForm(id, m_main.get());
    auto* panel = dynamic_cast<Panel*>(made);
    EXPECT_NE(panel, nullptr) << "the panel class of " << id;
    if (panel == nullptr) return nullptr;
    panel->Create(m_main.get(), id);
    panel->move(10, 40);
    panel->Activate();
    panel->raise();
    Settle();
    return panel;
  }

  // Takes the window's focus for the keyboard and focus checks.
  void ActivateMainWindow() {
    m_main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
  }

  // Opens the list, walks down to the entry with the arrow keys and takes it with Enter, as a user
  // picks it (a click would miss the entries under the list's scroll arrows).
  static void ChooseEntry(QComboBox& list, int position) {
    PickListEntry(list, position);
    Settle();
  }

  std::unique_ptr<KVPanelTestMainFrame> m_main;
  KVAnsweringMessageBoxes boxes;
  KVAnsweringDialogRunner runner;
  CKVSModalRunnerScope runnerScope{runner};
};
