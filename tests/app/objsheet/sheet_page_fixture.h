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

#include "app/frame/active_window.h"
#include "app/frame/base_frame.h"
#include "app/frame/frame_view.h"
#include "app/panels/panel_ids.h"
#include "app/panels/panel_values.h"
#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/property_sheet.h"
#include "model/base/length_units.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "platform/ui_host.h"
#include "tests/app/app_qt_application.h"
#include "tests/app/app_test_support.h"
#include "toolkit/frames/toolkit_frame.h"

class KVRecordingSheetView : public QWidget, public CKVFrameView {
 public:
  bool IsDrawingView() const override { return true; }
  bool OnCommandWithData(uint32_t id, const KVPanelRecord& record) override {
    sent.emplace_back(id, record);
    return true;
  }
  // The records of one kind that reached the view under the id, in order.
  template <typename T>
  std::vector<T> Sent(uint32_t id) const {
    std::vector<T> values;
    for (const auto& [sentId, record] : sent) {
      if (const T* value = record.Get<T>(); value != nullptr && sentId == id) values.push_back(*value);
    }
    return values;
  }
  std::vector<std::pair<uint32_t, KVPanelRecord>> sent;
};

class SheetPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    kvplatform::SetUiHost(&m_messages);
    m_document.InitNewDocument();
    m_document.GetDocProps().SetUnit(kUnitMillimeters);
    m_page = m_document.GetPageAt(0);
    m_main = std::make_unique<CKVSMDIFrameWnd>();
    m_main->resize(900, 700);
    m_main->show();
    SetMainWindow(m_main.get());
    auto* frame = new CBaseFrame(m_main.get());
    m_view = new KVRecordingSheetView;
    frame->SetView(m_view);
    m_main->Client()->addSubWindow(frame);
    frame->show();
    m_main->Client()->setActiveSubWindow(frame);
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
  CKVShape* AddBox(KV_DRECT box) {
    m_document.BeginUserAction(true);
    CKVShape* shape = m_page->DrawRect({box.left, box.top}, {box.right, box.bottom});
    m_document.EndUserAction(false);
    m_document.GetHistory().Clear();
    return shape;
  }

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

  // Gives the item the keyboard focus in its window, as a click does.
  static void FocusItem(QWidget* item) {
    item->window()->activateWindow();
    QApplication::setActiveWindow(item->window());
    item->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
  }

  // Opens the list, walks to the entry with the arrow keys and takes it with Enter, as a user
  // picks it.
  static void ChooseEntry(QComboBox& list, int position) {
    FocusItem(&list);
    list.showPopup();
    QAbstractItemView* entries = list.view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return entries->isVisible(); }, 2000));
    QTest::keyClick(entries, Qt::Key_Home);
    for (int step = 0; step < position; ++step) QTest::keyClick(entries, Qt::Key_Down);
    ASSERT_EQ(entries->currentIndex().row(), position);
    QTest::keyClick(entries, Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  KVAppErrorHost m_messages;
  CKVDocument m_document;
  CKVPage* m_page = nullptr;
  std::unique_ptr<CKVSMDIFrameWnd> m_main;
  KVRecordingSheetView* m_view = nullptr;  // owned by its document window
  std::unique_ptr<CKVPropertySheet> m_sheet;
  // Answers the modal dialogs a list opens (the colour dialog).
  KVAnsweringDialogRunner m_runner;
  CKVSModalRunnerScope m_runnerScope{m_runner};
};
