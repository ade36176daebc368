// A main window with one document window whose small stand-in drawing view answers the panels'
// updates from a real document and selection, and takes what they send: it keeps every record
// and applies the few the tests look at (width, height, angle; name, description, layer) to the
// selection the way the drawing view does, one undo step each.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/base/length_units.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "panels/dlg_form.h"
#include "panels/dlg_from_cmd_ui.h"
#include "platform/ui_host.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/frame/frame_view.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/support/recording_window.h"
#include "toolkit/command_window.h"
#include "toolkit/frames/toolkit_frame.h"

class KVStandInDrawingView : public QWidget, public CKVFrameView, public CKVSCommandTarget {
 public:
  bool IsDrawingView() const override { return true; }
  bool OnCommand(uint32_t, uint32_t) override { return false; }

  bool OnUpdateCommand(CKVSCmdUI& ui) override {
    auto* panel = dynamic_cast<CDlgFromCmdUI*>(&ui);
    if (panel == nullptr || document == nullptr) return false;
    CKVPaint* first = selection.empty() ? nullptr : selection.front();
    switch (ui.GetID()) {
      case kGeometryPanelId:
        ui.Enable(first != nullptr);
        if (first != nullptr) panel->SetValue(KVPanelValue(first));
        return true;
      case kInfoPanelId:
        ui.Enable(first != nullptr);
        panel->SetValue(KVPanelValue(document));
        return true;
      case kObjectIdId:
      case kObjectSubIdId:
        // Read-only fields: a careless handler may enable them; the panel keeps them disabled.
        ui.Enable(enableIdFields);
        if (first != nullptr) panel->SetValue(KVPanelValue(ui.GetID() == kObjectIdId ? first->GetId() : first->GetSubId()));
        return true;
      case kObjectNameId:
      case kObjectDescriptionId:
        ui.Enable(first != nullptr);
        if (first != nullptr) {
          panel->SetValue(KVPanelValue(ui.GetID() == kObjectNameId ? first->GetNameCell().GetText()
                                                                   : first->GetDescriptionCell().GetText()));
        }
        return true;
      case kObjectLayerId:
        ui.Enable(first != nullptr);
        if (first != nullptr) panel->SetValue(KVPanelValue(first->GetLayer()));
        return true;
      default: return false;
    }
  }

  bool OnCommandWithData(uint32_t id, const KVPanelRecord& record) override {
    sent.emplace_back(id, record);
    if (document == nullptr) return false;
    CKVCommandHistory* history = &document->GetHistory();
    if (const KVGeometryValue* geometry = record.Get<KVGeometryValue>(); geometry != nullptr && id == kGeometryPanelId) {
      document->BeginUserAction(true);
      for (CKVPaint* object : selection) {
        if (geometry->kind == KVGeometryKind::kWidth) object->ResizeWidth(history, geometry->value);
        if (geometry->kind == KVGeometryKind::kHeight) object->ResizeHeight(history, geometry->value);
        if (geometry->kind == KVGeometryKind::kAngle) object->SetAngle(history, geometry->value);
      }
      document->EndUserAction(true);
      return true;
    }
    if (const std::u16string* text = record.Get<std::u16string>(); text != nullptr && !selection.empty()) {
      document->BeginUserAction(true);
      if (id == kObjectNameId) selection.front()->SetName(history, *text);
      if (id == kObjectDescriptionId) selection.front()->SetDescription(history, *text);
      document->EndUserAction(true);
      return true;
    }
    if (const int32_t* layer = record.Get<int32_t>(); layer != nullptr && id == kObjectLayerId) {
      document->BeginUserAction(true);
      for (CKVPaint* object : selection) object->SetLayer(history, *layer);
      document->EndUserAction(true);
      return true;
    }
    return false;
  }

  // The records of one kind that reached the view, in order.
  template <typename T>
  std::vector<T> Sent(uint32_t id) const {
    std::vector<T> values;
    for (const auto& [sentId, record] : sent) {
      if (const T* value = record.template Get<T>(); value != nullptr && sentId == id) values.push_back(*value);
    }
    return values;
  }

  CKVDocument* document = nullptr;
  std::vector<CKVPaint*> selection;
  std::vector<std::pair<uint32_t, KVPanelRecord>> sent;
  bool enableIdFields = false;
};

// The main window's update route: its own rows, then the active document window's view.
class KVStandInMainFrame : public CKVSMDIFrameWnd {
 public:
  bool OnUpdateCommand(CKVSCmdUI& ui) override {
    if (CKVSMDIFrameWnd::OnUpdateCommand(ui)) return true;
    CBaseFrame* child = GetActiveChildFrame();
    auto* target = child != nullptr ? dynamic_cast<CKVSCommandTarget*>(child->GetActiveView()) : nullptr;
    return target != nullptr && target->OnUpdateCommand(ui);
  }
};

class InspectorPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    kvplatform::SetUiHost(&m_messages);
    m_document.InitNewDocument();
    m_document.GetDocProps().SetUnit(kUnitMillimeters);
    m_page = m_document.GetPageAt(0);

    m_main = std::make_unique<KVStandInMainFrame>();
    m_main->resize(900, 700);
    m_main->show();
    SetMainWindow(m_main.get());
    auto* frame = new CBaseFrame(m_main.get());
    m_view = new KVStandInDrawingView;
    m_view->document = &m_document;
    m_view->setFocusPolicy(Qt::StrongFocus);
    frame->SetView(m_view);
    m_main->Client()->addSubWindow(frame);
    frame->show();
    m_main->Client()->setActiveSubWindow(frame);
    m_host = std::make_unique<QWidget>();
  }
  void TearDown() override {
    m_host.reset();
    SetMainWindow(nullptr);
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kvplatform::SetUiHost(nullptr);
  }

  // A box with its corners at model points, drawn outside the undo history the tests count.
  CKVShape* AddBox(KV_DRECT box) { return AddBoxOutsideHistory(m_document, box); }
  CKVShape* AddLine(KV_DPOINT from, KV_DPOINT to) {
    m_document.BeginUserAction(true);
    CKVShape* shape = m_page->DrawLine(from, to);
    m_document.EndUserAction(false);
    m_document.GetHistory().Clear();
    return shape;
  }

  // The panel of the dialog id, made as a holder makes it, shown and active in its own window.
  template <class Panel>
  Panel* OpenPanel(uint32_t id) {
    CDlgForm* form = CreatePanelForm(id, m_host.get());
    auto* panel = dynamic_cast<Panel*>(form);
    EXPECT_NE(panel, nullptr);
    if (panel == nullptr) {
      delete form;
      return nullptr;
    }
    panel->Create(m_host.get(), id);
    panel->Activate();
    m_host->resize(panel->sizeHint().expandedTo(QSize(300, 250)));
    m_host->show();
    // The user works in the drawing until they click into the panel.
    FocusItem(m_view);
    return panel;
  }

  void Select(std::vector<CKVPaint*> objects) { m_view->selection = std::move(objects); }

  // Types into the panel's item as a user does: focus, select all and delete, the keys, then
  // Enter.
  static void TypeAndEnter(QWidget* item, const QString& text) {
    ASSERT_NE(item, nullptr);
    FocusItem(item);
    QTest::keyClick(item, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(item, Qt::Key_Delete);
    QTest::keyClicks(item, text);
    QTest::keyClick(item, Qt::Key_Return);
  }

  // Where the keyboard focus is once the window system has caught up, as the user sees it.
  static QWidget* FocusedWidget() {
    QCoreApplication::processEvents();
    return QApplication::focusWidget();
  }

  size_t UndoSteps() { return m_document.GetHistory().GetSteps().size(); }

  KVAppErrorHost m_messages;
  CKVDocument m_document;
  CKVPage* m_page = nullptr;
  std::unique_ptr<KVStandInMainFrame> m_main;
  KVStandInDrawingView* m_view = nullptr;  // owned by its document window
  std::unique_ptr<QWidget> m_host;
};
