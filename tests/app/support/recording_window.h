// The pieces the panel and property-sheet tests share: a drawing view that records, in order,
// every record and control command it is sent, the main window it is opened in as the active
// document window, a box drawn outside the undo history, and the focus and list picks a user's
// clicks and keys make.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <optional>
#include <vector>

#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/frame/frame_view.h"
#include "shell/framework/base_document.h"
#include "shell/panelvalues/panel_values.h"
#include "toolkit/frames/toolkit_frame.h"

// What reached the view: a record (with its id), or a control command with its small value.
struct KVSentToView {
  uint32_t id = 0;
  std::optional<KVPanelRecord> record;
  uint16_t value = 0;
};

// The drawing view: takes the focus like the real one, answers for its document and length step,
// and records what it is sent.
class KVRecordingView : public QWidget, public CKVFrameView {
 public:
  explicit KVRecordingView(CBaseDocument* document = nullptr) : m_document(document) {
    setFocusPolicy(Qt::StrongFocus);
  }
  bool IsDrawingView() const override { return true; }
  CBaseDocument* GetFrameDocument() override { return m_document; }
  double GetLengthStep() const override { return lengthStep; }
  bool OnCommandWithData(uint32_t id, const KVPanelRecord& record) override {
    sent.push_back({id, record, 0});
    return true;
  }
  bool OnPanelControlCommand(uint32_t id, uint16_t value) override {
    sent.push_back({id, std::nullopt, value});
    return true;
  }
  // The ids in the order they arrived.
  std::vector<uint32_t> Ids() const {
    std::vector<uint32_t> ids;
    for (const KVSentToView& item : sent) ids.push_back(item.id);
    return ids;
  }
  // The records of one kind that reached the view under the id, in order.
  template <typename T>
  std::vector<T> Sent(uint32_t id) const {
    std::vector<T> values;
    for (const KVSentToView& item : sent) {
      if (!item.record || item.id != id) continue;
      if (const T* value = item.record->Get<T>()) values.push_back(*value);
    }
    return values;
  }

  double lengthStep = 0.0;
  std::vector<KVSentToView> sent;

 private:
  CBaseDocument* m_document;  // not owned
};

// The main window at the tests' size, shown and made the program's main window.
inline void ShowTestMainWindow(CKVSMDIFrameWnd& main) {
  main.resize(900, 700);
  main.show();
  SetMainWindow(&main);
}

// Opens a document window in the main window whose view records what it gets; it becomes the
// active one.
inline KVRecordingView* OpenRecordingWindow(CKVSMDIFrameWnd& main, CBaseDocument* document = nullptr) {
  auto* frame = new CBaseFrame(&main);
  auto* view = new KVRecordingView(document);
  frame->SetView(view);
  main.Client()->addSubWindow(frame);
  frame->show();
  main.Client()->setActiveSubWindow(frame);
  return view;
}

// A box with its corners at model points, drawn outside the undo history.
inline CKVShape* AddBoxOutsideHistory(CKVDocument& document, KV_DRECT box) {
  document.BeginUserAction(true);
  CKVShape* shape = document.GetPageAt(0)->DrawRect({box.left, box.top}, {box.right, box.bottom});
  document.EndUserAction(false);
  document.GetHistory().Clear();
  return shape;
}

// Gives the item the keyboard focus in its window, made the active one, as a click does.
inline void FocusItem(QWidget* item) {
  item->window()->activateWindow();
  QApplication::setActiveWindow(item->window());
  item->setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();
}

// Opens the list, walks down to the entry with the arrow keys and takes it with Enter, as a user
// picks it (a click would miss the entries under the list's scroll arrows).
inline void PickListEntry(QComboBox& list, int position) {
  list.showPopup();
  QAbstractItemView* entries = list.view();
  ASSERT_TRUE(QTest::qWaitFor([&] { return entries->isVisible(); }, 2000));
  QTest::keyClick(entries, Qt::Key_Home);
  for (int step = 0; step < position; ++step) QTest::keyClick(entries, Qt::Key_Down);
  ASSERT_EQ(entries->currentIndex().row(), position);
  QTest::keyClick(entries, Qt::Key_Return);
}
