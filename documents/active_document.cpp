/*
 * Walks from the active child frame to its view and that view's document, answering null where a
 * step is missing.
 */
#include "documents/active_document.h"

#include "documents/kalven_doc.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/frame/frame_view.h"

CKalvenDoc* GetActiveKalvenDoc() {
  CBaseFrame* frame = GetActiveChildFrame();
  CKVFrameView* view = frame != nullptr ? frame->GetActiveFrameView() : nullptr;
  // The cast gives null for a document of another type.
  return view != nullptr ? dynamic_cast<CKalvenDoc*>(view->GetFrameDocument()) : nullptr;
}
