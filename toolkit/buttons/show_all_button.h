// The row at the bottom of a personalised pop-up menu that shows the rarely used rows it hides:
// a click expands the menu at once, resting the mouse on it expands it after the menu delay
// when the user asked for that.
#pragma once

#include <memory>

#include <QTimer>

#include "toolkit/menus/menu_button.h"

class CKVSShowAllButton : public CKVSToolbarMenuButton {
 public:
  CKVSShowAllButton();

  std::string_view GetClassName() const override { return "CKVSShowAllButton"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  void Draw(CKVMetaDC& port, const RECT& rect, CKVSButtonImages* images, bool horizontal,
            bool customizeMode, bool highlighted, bool drawBorder, bool grayDisabled) override;
  SIZE CalcSize(CKVMetaDC& port, SIZE defaultSize, bool horizontal) override;
  bool OnClick(CKVSToolBar* bar, bool delayed) override;
  bool IsDraggable() const override { return false; }
  bool IsSavedInRegistry() const override { return false; }
  // The tool tip: "Expand (Ctrl+Down)".
  std::u16string ToolTipText() const;
  bool IsWaiting() const { return m_delay.isActive(); }

 private:
  QTimer m_delay;
};
