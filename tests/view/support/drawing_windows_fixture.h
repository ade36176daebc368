// Drawings "plan" of up to three pages in page windows of a main window, as the document
// template opens them, and what a user sees of each window: its page, zoom, scroll and caption.
#pragma once

#include <QCoreApplication>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "documents/kalven_doc.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/page_frame.h"
#include "shell/framework/doc_template.h"
#include "shell/message_box.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/frames/toolkit_frame.h"

// Keeps every message shown and answers Cancel.
class WsWindowMessages : public KVMessageBoxFactory {
 public:
  // Answers at once without opening a dialog, so a message cannot block a test. The texts stay in
  // order in shown for the test to check.
  int ShowMessageBox(const KVMessageBoxRequest& request) override {
    shown.push_back(request.text);
    return kvplatform::kAnswerCancel;
  }
  std::vector<std::u16string> shown;
};

// What a user sees of one window.
struct WsShown {
  int32_t page;  // 0-based
  double zoom;
  int32_t scrollX, scrollY;
  std::string caption;
  // Compares each field, the zoom exactly and without tolerance, so two states are equal only if
  // the caption matches too.
  bool operator==(const WsShown&) const = default;
};

// Lets GoogleTest print a readable state when a comparison fails.
inline std::ostream& operator<<(std::ostream& out, const WsShown& shown) {
  return out << "page " << shown.page << " zoom " << shown.zoom << " scroll " << shown.scrollX << ","
             << shown.scrollY << " '" << shown.caption << "'";
}

class DrawingWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureViewQtApplication();
    InstallDrawingPorts();
    InstallFormulaEngine();
    // The factory is a member of this fixture, so TearDown must take it out again before the
    // fixture goes.
    SetMessageBoxFactory(&m_messages);
    m_main = std::make_unique<CKVSMDIFrameWnd>();
    m_main->resize(900, 700);
    m_main->show();
    m_main->DockSite().RecalcLayout();
    m_template = std::make_unique<CKVDocTemplate>(
        394, u"\nKalven\nKalvenstrom\nKalven Files (*.kvd)\n.kvd\nKalvenstrom.Document\nKalvenstrom Document",
        "CKalvenDoc", [] { return std::make_unique<CKalvenDoc>(); },
        [this](CBaseDocument& document, CKVDocTemplate&) -> QWidget* {
          auto* frame = new CPageFrame(m_main.get());
          auto* view = new CKalvenView;
          view->AttachToDocument(&document);
          // A frame that cannot take the view is deleted before it reaches the client area, and
          // null reports that no window was made.
          if (!frame->OnCreateClient(view)) {
            delete frame;
            return nullptr;
          }
          m_main->Client()->addSubWindow(frame);
          return frame;
        });
  }
  void TearDown() override {
    // The windows go first, and their deferred deletions are run while the template still exists.
    // The message factory is removed last, so messages shown while closing still land in
    // m_messages.
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_template.reset();
    SetMessageBoxFactory(nullptr);
  }

  // A drawing "plan" of the pages Ground, Roof and Attic in one window on Ground, as a file of
  // it opens.
  CKalvenDoc* OpenDrawing(int32_t pages = 3) {
    auto* document = dynamic_cast<CKalvenDoc*>(m_template->OpenDocumentFile(nullptr, true));
    EXPECT_NE(document, nullptr);
    if (document == nullptr) return nullptr;
    document->SetTitle(u"plan.kvd");
    CKVDocument& model = document->Model();
    while (model.GetPageCount() < pages) model.InsertPage(nullptr, -1, false);
    // Three names, so pages may be at most 3; a larger count would read past the array.
    const std::u16string names[] = {u"Ground", u"Roof", u"Attic"};
    for (int32_t i = 0; i < pages; ++i) model.RenamePage(i, names[i], false);
    // Inserting and renaming pages is only preparation: clearing the history and the modified flag
    // leaves nothing to undo and no unsaved change.
    model.GetHistory().Clear();
    document->SetModifiedFlag(false);
    QCoreApplication::processEvents();
    return document;
  }
  static std::vector<CKalvenView*> ViewsOf(const CKalvenDoc& document) {
    std::vector<CKalvenView*> views;
    for (CBaseView* view : document.GetViews()) {
      // Views of other kinds are skipped, so the result can be shorter than the document's own
      // list.
      if (auto* drawing = dynamic_cast<CKalvenView*>(view)) views.push_back(drawing);
    }
    return views;
  }
  static std::vector<WsShown> ShownBy(CKalvenDoc& document) {
    std::vector<WsShown> shown;
    for (CKalvenView* view : ViewsOf(document)) {
      const POINT scroll = view->GetScrollPositions();
      shown.push_back({document.Model().GetPageIndex(view->GetShownPage()), view->GetFrameZoom(), scroll.x, scroll.y,
                       view->GetParentFrame()->windowTitle().toStdString()});
    }
    return shown;
  }
  void Close(CKalvenDoc* document) {
    m_template->RemoveDocument(document);
    // Deferred deletions are sent explicitly, because processEvents alone does not run those
    // posted outside a running event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  WsWindowMessages m_messages;
  std::unique_ptr<CKVSMDIFrameWnd> m_main;
  std::unique_ptr<CKVDocTemplate> m_template;
};
