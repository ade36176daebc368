// The edit-group window: the drawing window's frame with rulers and scroller strips around the
// group's view; no page switcher, as the window shows one group rather than the pages.
#pragma once

#include "shell/frame/page_frame.h"

class CEditGroupFrame : public CPageFrame {
 public:
  explicit CEditGroupFrame(CKVSMDIFrameWnd* frame) : CPageFrame(frame) {}

  int GetViewKind() const override { return kViewKindGroupEditing; }
  int GetFrameKind() const override { return kFrameKindGroupEditing; }
  bool HasPageSwitcher() const override { return false; }
};
