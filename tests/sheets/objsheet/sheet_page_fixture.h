// One page of the shape property sheet in a sheet of its own, over a real drawing with boxes,
// inside a main window whose active document window holds a view that records every value record
// the page sends it; the modal dialogs a page opens are answered as queued.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/property_sheet.h"
#include "model/base/length_units.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "platform/ui_host.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/frame/frame_view.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/support/recording_window.h"
#include "toolkit/frames/toolkit_frame.h"

class SheetPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    kvplatform::SetUiHost(&m_messages);
    m_document.InitNewDocument();
    m_document.GetDocProps().SetUnit(kUnitMillimeters);
    m_page = m_document.GetPageAt(0);
    m_main = std::make_unique<CKVSMDIFrameWnd>();
    ShowTestMainWindow(*m_main);
    m_view = OpenRecordingWindow(*m_main);
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    m_sheet.reset();
    ResetDialogContext();
    SetMainWindow(nullptr);
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kvplatform::SetUiHost(nullptr);
  }

  // A box with its corners at model points, drawn outside the undo history.
  CKVShape* AddBox(KV_DRECT box) { return AddBoxOutsideHistory(m_document, box); }

  // The page in a sheet of its own, shown, its items made.
  template <class Page>
  Page* ShowPage(std::unique_ptr<Page> made) {
    m_sheet = std::make_unique<CKVPropertySheet>(u"Shape Properties", nullptr);
    auto* page = static_cast<Page*>(m_sheet->AddPage(std::move(made)));
    m_sheet->OnInitDialog();
    m_sheet->show();
    QCoreApplication::processEvents();
    return page;
  }

  // Picks the entry from the keyboard with the list focused, as a user does.
  static void ChooseEntry(QComboBox& list, int position) {
    FocusItem(&list);
    PickListEntry(list, position);
    QCoreApplication::processEvents();
  }

  KVAppErrorHost m_messages;
  CKVDocument m_document;
  CKVPage* m_page = nullptr;
  std::unique_ptr<CKVSMDIFrameWnd> m_main;
  KVRecordingView* m_view = nullptr;  // owned by its document window
  std::unique_ptr<CKVPropertySheet> m_sheet;
  // Answers the modal dialogs a list opens (the colour dialog).
  KVAnsweringDialogRunner m_runner;
  CKVSModalRunnerScope m_runnerScope{m_runner};
};
