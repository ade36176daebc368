// The minimise, restore and close buttons the menu bar shows at its far end while a document
// window is maximised; each stands for one system command of that window.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/bars/tool_bar_button.h"

inline constexpr uint32_t kScMinimize = 0xF020;
inline constexpr uint32_t kScRestore = 0xF120;
// The close command is kScClose (system_menu_button.h), 0xF060.

class CKVSToolbarMenuButtonsButton : public CKVSToolbarButton {
 public:
  CKVSToolbarMenuButtonsButton() = default;
  explicit CKVSToolbarMenuButtonsButton(uint32_t systemCommand);

  std::string_view GetClassName() const override { return "CKVSToolbarMenuButtonsButton"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  void CopyFrom(const CKVSToolbarButton& source) override;
  void Draw(CKVMetaDC& port, const RECT& rect, CKVSButtonImages* images, bool horizontal,
            bool customizeMode, bool highlighted, bool drawBorder, bool grayDisabled) override;
  SIZE CalcSize(CKVMetaDC& port, SIZE defaultSize, bool horizontal) override;
  // They belong to the window, not to the menu: never saved, dragged or customised.
  bool IsSavedInRegistry() const override { return false; }
  bool IsDraggable() const override { return false; }
  bool IsEditable() const override { return false; }

  uint32_t SystemCommand() const { return m_systemCommand; }

 private:
  uint32_t m_systemCommand = 0;
};

// The size of one caption button of the style in use.
SIZE CaptionButtonSize();
