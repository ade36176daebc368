// An object table on a drawn rectangle inside a main window, its frame the active document window,
// with a view that records the commands that reach it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <vector>

#include "model/cells/objects/si_table.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "objtable/grid_frame.h"
#include "objtable/grid_view.h"
#include "objtable/table_edit.h"
#include "shell/frame/active_window.h"
#include "tests/app/support/app_qt_application.h"
#include "toolkit/frames/toolkit_frame.h"

// Keeps every command the edit box or the bar sends, and handles them all.
class KVRecordingGridView : public CGridView {
 public:
  bool OnCommand(uint32_t id, uint32_t code) override {
    commands.push_back(id);
    (void)code;
    return true;
  }
  std::vector<uint32_t> commands;
};

class ObjectTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    CGridView::SetDefaultFormulaMode(true);
    m_document.InitNewDocument();
    CKVPage* page = m_document.GetPageAt(0);
    m_document.BeginUserAction(true);
    m_shape = page->DrawRect({100.0, 100.0}, {600.0, 400.0});
    m_document.EndUserAction(false);
    m_document.GetHistory().Clear();
  }
  void TearDown() override {
    SetMainWindow(nullptr);
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // A view alone, sized, bound to the rectangle.
  std::unique_ptr<CGridView> MakeView(QSize size) {
    auto view = std::make_unique<CGridView>();
    view->resize(size);
    view->BindOwner(m_shape);
    return view;
  }

  // The table in its frame in a shown main window, the frame active.
  KVRecordingGridView* OpenWindow(QSize size = {700, 500}) {
    m_main = std::make_unique<CKVSMDIFrameWnd>();
    m_main->resize(size + QSize(100, 100));
    m_main->show();
    SetMainWindow(m_main.get());
    m_frame = new CGridFrame(m_main.get());
    auto* view = new KVRecordingGridView;
    EXPECT_TRUE(m_frame->OnCreateClient(view));
    view->BindOwner(m_shape);
    m_main->Client()->addSubWindow(m_frame);
    m_frame->resize(size);
    m_frame->show();
    m_main->Client()->setActiveSubWindow(m_frame);
    m_main->activateWindow();
    QApplication::setActiveWindow(m_main.get());
    QCoreApplication::processEvents();
    return view;
  }

  CTableEdit* Edit() const { return m_frame != nullptr ? m_frame->GetTableEdit() : nullptr; }

  // The centre of a cell (row 0 cells start after the title) in the view's client coordinates.
  static QPoint CellCentre(const CGridView& view, int32_t section, int32_t row, int32_t column) {
    const QPoint origin = view.GetSectionOrigin(section);
    const int32_t shift = row == 0 ? 1 : 0;
    return origin + QPoint((column + shift) * kGridColumnWidth + kGridColumnWidth / 2, row * kGridRowHeight + kGridRowHeight / 2);
  }
  static QPoint TitleOf(const CGridView& view, int32_t section) { return view.GetSectionOrigin(section) + QPoint(20, 8); }

  CKVDocument m_document;
  CKVShape* m_shape = nullptr;
  std::unique_ptr<CKVSMDIFrameWnd> m_main;
  CGridFrame* m_frame = nullptr;
};
