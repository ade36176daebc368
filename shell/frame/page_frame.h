// The drawing window: a document window that opens maximised, with rulers and scroller strips
// around its view; the view scrolls through the strips' scroll bars.
#pragma once

#include "shell/frame/base_frame.h"
#include "shell/frame/base_page_frame.h"

class CPageFrame : public CBaseFrame, public CBasePageFrame {
 public:
  explicit CPageFrame(CKVSMDIFrameWnd* frame);

  int GetViewKind() const override { return kViewKindDrawing; }
  int GetFrameKind() const override { return kFrameKindDrawing; }
  // The page bars of a drawing window get the page switcher.
  virtual bool HasPageSwitcher() const { return true; }

  // The view goes in the middle of the page bars; false when the bars could not be made.
  bool OnCreateClient(QWidget* view);
  void SetView(QWidget* view) override { OnCreateClient(view); }
  QScrollBar* GetScrollBarCtrl(Qt::Orientation orientation) const;
  void OnRulersShown(bool shown) override;
  // The page switcher lists the pages of the active view's document again.
  void RefreshPageSwitcher();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool m_opened = false;
};
