// One cell of a colour bar: a swatch, or one of its full-width rows (the automatic choice, the
// other-colours button, the caption of the document colours). Drawn as a flat tool-bar button.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "toolkit/bars/tool_bar_button.h"
#include "toolkit/colors/color_model.h"

class CColorButton : public CKVSToolbarButton {
 public:
  CColorButton() = default;
  CColorButton(COLORREF color, const std::u16string& text);

  std::string_view GetClassName() const override { return "CColorButton"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  void Draw(CKVMetaDC& port, const RECT& rect, CKVSButtonImages* images, bool horizontal,
            bool customizeMode, bool highlighted, bool drawBorder, bool grayDisabled) override;
  bool NotifyFrame(CKVSToolBar* bar, std::u16string* tip) override;

  // A row across the whole bar rather than a swatch.
  bool IsFullRow() const { return m_automatic || m_other || m_caption; }
  bool IsDisabled() const { return (m_style & kTbbsDisabled) != 0; }

  COLORREF m_color = 0;  // kKVSAutomaticColor: none
  bool m_selected = false;
  bool m_automatic = false;
  bool m_other = false;
  bool m_caption = false;
  bool m_document = false;
  bool m_custom = false;
};

// The names cells show as tool tips, one map for every colour bar of the process.
std::unordered_map<COLORREF, std::u16string>& ColorNameMap();
