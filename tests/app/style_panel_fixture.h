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

#include "app/frame/active_window.h"
#include "app/frame/base_frame.h"
#include "app/frame/frame_view.h"
#include "app/framework/base_document.h"
#include "app/message_box.h"
#include "app/panels/dlg_form.h"
#include "app/panels/dlg_from_cmd_ui.h"
#include "app/panels/panel_values.h"
#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_runner.h"
#include "model/base/length_units.h"
#include "model/document/document.h"
#include "render/ports/install_ports.h"
#include "tests/app/app_qt_application.h"
#include "tests/app/app_test_support.h"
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

// One value a panel sent.
struct KVSentValue {
  uint32_t id;
  KVPanelRecord record;
};

// The drawing view: takes the focus like the real one and records what it is sent.
class KVRecordingDrawingView : public QWidget, public CKVFrameView {
 public:
  explicit KVRecordingDrawingView(CBaseDocument* document) : m_document(document) {
    setFocusPolicy(Qt::StrongFocus);
  }
  bool IsDrawingView() const override { return true; }
  CBaseDocument* GetFrameDocument() override { return m_document; }
  double GetLengthStep() const override { return lengthStep; }
  bool OnCommandWithData(uint32_t id, const KVPanelRecord& record) override {
    sent.push_back({id, record});
    return true;
  }

  double lengthStep = 30.0;
  std::vector<KVSentValue> sent;

 private:
  CBaseDocument* m_document;  // not owned
};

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
    m_main->resize(900, 700);
    SetMainWindow(m_main.get());
    m_main->show();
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
  KVRecordingDrawingView* OpenDrawing(KVPanelTestDrawing& drawing) {
    auto* frame = new CBaseFrame(m_main.get());
    auto* view = new KVRecordingDrawingView(&drawing);
    frame->SetView(view);
    m_main->Client()->addSubWindow(frame);
    frame->show();
    m_main->Client()->setActiveSubWindow(frame);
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
    list.showPopup();
    QAbstractItemView* entries = list.view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return entries->isVisible(); }, 2000));
    QTest::keyClick(entries, Qt::Key_Home);
    for (int step = 0; step < position; ++step) QTest::keyClick(entries, Qt::Key_Down);
    ASSERT_EQ(entries->currentIndex().row(), position);
    QTest::keyClick(entries, Qt::Key_Return);
    Settle();
  }

  std::unique_ptr<KVPanelTestMainFrame> m_main;
  KVAnsweringMessageBoxes boxes;
  KVAnsweringDialogRunner runner;
  CKVSModalRunnerScope runnerScope{runner};
};
