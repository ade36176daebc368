// A sizing bar that its dock site shows and hides, and that hears when its client area changes
// size so it can lay out what it holds (the panel containers, the library bars).
#pragma once

#include "toolkit/docking/sizing_control_bar.h"

class CDragBar : public CKVSSizingControlBar {
 public:
  using CKVSSizingControlBar::CKVSSizingControlBar;

  virtual void Show();
  virtual void Hide();
  // The client area changed size; the holders' layout goes here.
  virtual void OnClientSizeChanged() {}
  // The caption's close button leaves the bar as it is.
  bool CanHide() const override { return false; }

  SIZE LastClientSize() const { return m_lastClientSize; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  SIZE m_lastClientSize{0, 0};
};
