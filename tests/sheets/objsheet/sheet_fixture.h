// The shape property sheet in front of a main window whose active document window holds a
// drawing view that records, in order, every command and record the sheet sends it.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_template.h"
#include "model/document/containers/containers.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "sheets/objsheet/object_prop_sheet.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/frame/frame_view.h"
#include "shell/panelvalues/panel_values.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/app/support/recording_window.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/frames/toolkit_frame.h"

// A drawable standing alone (no document), with actions of the given names.
struct KVSheetObject {
  explicit KVSheetObject(std::vector<std::u16string> actions = {}) : paint(nullptr, 1, {50, 25}, 100, 50) {
    for (const std::u16string& name : actions) {
      auto row = std::make_unique<CKVActionRow>();
      row->menu.SetText(name);
      paint.AppendAction(std::move(row));
    }
  }
  ~KVSheetObject() { paint.Clear(false); }
  CKVPaint paint;
};

inline const std::vector<uint32_t> kBracketOnly = {kCommandBeginDialogAction, kCommandEndDialogAction};

class ObjectSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    m_main = std::make_unique<CKVSMDIFrameWnd>();
    ShowTestMainWindow(*m_main);
    view = OpenRecordingWindow(*m_main);
  }
  void TearDown() override {
    SetMainWindow(nullptr);
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // No document window is active any more.
  void CloseDocumentWindow() {
    m_main->Client()->closeAllSubWindows();
    QCoreApplication::processEvents();
    ASSERT_EQ(GetActiveFrameView(), nullptr);
  }

  static QWidget* Item(const QWidget& page, int32_t id) { return FindDialogItem(&page, id); }
  static QAbstractButton* Button(const QWidget& page, uint32_t id) {
    return qobject_cast<QAbstractButton*>(Item(page, static_cast<int32_t>(id)));
  }
  static void Click(const QWidget& page, uint32_t id) {
    QAbstractButton* button = Button(page, id);
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isEnabled()) << id;
    // On the box itself: a wide item's middle may lie past its short text, outside the button.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
  }
  static void ClickSheetButton(CKVPropertySheet& sheet, int32_t id) {
    auto* button = qobject_cast<QAbstractButton*>(sheet.GetDlgItem(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  KVRecordingView* view = nullptr;  // owned by its frame
  KVAnsweringDialogRunner runner;
  CKVSModalRunnerScope runnerScope{runner};

 private:
  std::unique_ptr<CKVSMDIFrameWnd> m_main;
};
