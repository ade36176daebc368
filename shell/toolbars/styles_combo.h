// The formatting tool bar's style combo: "No Style" and the active document's named styles in
// list order, the document's current style selected. The list follows the document whose style
// list it shows; the view applies a choice.
#pragma once

#include <memory>

#include "shell/toolbars/common_combo_button.h"

class CKVStyleList;

inline constexpr uint32_t kStylesComboStyle = 0x3;  // a drop-down list, not sorted
inline constexpr int kStylesComboWidth = 100;
// The item data of "No Style"; a style's item data is its index, its list position one more.
inline constexpr uint32_t kNoStyleItemData = 0xFFFFFFFF;

// The style list the combos show; null when they show nothing.
const CKVStyleList* GetStylesComboList();
// Refills every styles combo from the list (empties them for null) and remembers the list.
void UpdateStylesComboButtons(const CKVStyleList* styles);

class CStylesComboBoxButton : public CCommonComboBoxButton {
 public:
  // A new button, and a new box, leave the list to the next update.
  CStylesComboBoxButton();

  std::string_view GetClassName() const override { return "CStylesComboBoxButton"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  QComboBox* CreateControl(QWidget* bar, const RECT& rect) override;
};
