// The button at the end of a docked tool bar that lists the buttons the bar had no room for and,
// when set, one extra command ("Customize..." and the like). It is never saved, dragged or
// resized while customising; the bar's layout fills its list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/menus/menu_button.h"

// The caption the button gets when it has none.
inline constexpr char16_t kMoreButtonsText[] = u"More Buttons";

class CKVSCustomizeButton : public CKVSToolbarMenuButton {
 public:
  CKVSCustomizeButton() = default;
  CKVSCustomizeButton(int32_t extraCommand, const std::u16string& extraText);

  std::string_view GetClassName() const override { return "CCustomizeButton"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  void CopyFrom(const CKVSToolbarButton& source) override;
  void OnParentBarChanged(CKVSToolBar* bar) override;
  SIZE CalcSize(CKVMetaDC& port, SIZE defaultSize, bool horizontal) override;
  void Draw(CKVMetaDC& port, const RECT& rect, CKVSButtonImages* images, bool horizontal,
            bool customizeMode, bool highlighted, bool drawBorder, bool grayDisabled) override;
  bool OpensWithoutMenu() const override { return true; }
  // Opens the pop-up and fills it with the rows below.
  bool OpenPopupMenu(QWidget* parent = nullptr) override;
  bool IsSavedInRegistry() const override { return false; }
  bool ShowsHotFrame() const override { return false; }
  bool IsEditable() const override { return false; }
  bool IsStretchable() const override { return false; }
  bool IsDraggable() const override { return false; }

  // The rows of the pop-up the button opens: the hidden buttons, then the extra entry.
  std::vector<std::unique_ptr<CKVSToolbarButton>> CreatePopupRows() const;
  bool HasExtraEntry() const { return m_extraCommand > 0; }

  int32_t m_extraCommand = 0;
  std::u16string m_extraText;
  CKVSToolBar* m_bar = nullptr;  // not owned; null when the parent is not a tool bar
  bool m_collapsed = false;
  std::vector<CKVSToolbarButton*> m_hiddenButtons;  // the bar's, not owned; in bar order
};

// Places a bar's customise button (its last button) at the far end of the bar and moves the
// buttons that do not fit before it into its list; without one, nothing happens.
void PlaceCustomizeButton(CKVSToolBar& bar);
