// A real drawing view in a document window of a main window, for the view tests of what the
// program's frame reaches through its active document window (the panels, the property sheet).
#pragma once

#include <QMdiSubWindow>

#include "model/document/document.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "toolkit/frames/toolkit_frame.h"
#include "view/kalven_view.h"

// Shows the main window at the tests' size as the program's main window and opens the document
// in a drawing view in its active document window; the view, owned by its window.
inline CKalvenView* OpenDrawingInMainWindow(CKVSMDIFrameWnd& main, CKVDocument& document) {
  main.resize(900, 700);
  main.show();
  SetMainWindow(&main);
  auto* frame = new CBaseFrame(&main);
  auto* view = new CKalvenView;
  view->SetDocument(&document);
  frame->SetView(view);
  main.Client()->addSubWindow(frame);
  frame->show();
  main.Client()->setActiveSubWindow(frame);
  return view;
}
