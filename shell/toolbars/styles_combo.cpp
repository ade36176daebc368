/*
 * Refills the style combos from a style list and remembers which list they show. That pointer is
 * one static shared by all the buttons: constructing a button or creating its box sets it to null,
 * and it stays null until the next UpdateStylesComboButtons.
 */
#include "shell/toolbars/styles_combo.h"

#include "model/base/app_strings.h"
#include "model/document/containers/style.h"
#include "shell/toolbars/combo_functions.h"

namespace {

constexpr int32_t kNoStyleText = 419;

const CKVStyleList*& ShownStyleList() {
  static const CKVStyleList* styles = nullptr;
  return styles;
}

}  // namespace

const CKVStyleList* GetStylesComboList() { return ShownStyleList(); }

void UpdateStylesComboButtons(const CKVStyleList* styles) {
  for (CStylesComboBoxButton* button : ComboButtonsOf<CStylesComboBoxButton>(kCommandStyleCombo)) {
    if (button->GetControl() == nullptr) continue;
    button->RemoveAllItems();
    if (styles != nullptr) {
      button->AddItem(GetAppString(kNoStyleText), kNoStyleItemData);
      for (int32_t i = 0; i < styles->GetCount(); ++i) {
        button->AddItem(styles->GetAt(i)->GetName(), static_cast<uint32_t>(i));
      }
    }
    button->OnItemsChanged();
    // "No Style" takes row 0, so the list index moves up by one: current style 2 selects row 3,
    // and an index of -1 selects "No Style".
    if (styles != nullptr) button->SelectItem(styles->GetCurrentIndex() + 1, false);
  }
  // Set even when no button has a box yet. Just the pointer is kept, so call again with null or
  // another list before this one is destroyed.
  ShownStyleList() = styles;
}

CStylesComboBoxButton::CStylesComboBoxButton()
    : CCommonComboBoxButton(kCommandStyleCombo, kStylesComboStyle, kStylesComboWidth) {
  ShownStyleList() = nullptr;
}

// Runs the constructor, so this too clears the shared list pointer.
std::unique_ptr<CKVSToolbarButton> CStylesComboBoxButton::CreateEmpty() const {
  return std::make_unique<CStylesComboBoxButton>();
}

QComboBox* CStylesComboBoxButton::CreateControl(QWidget* bar, const RECT& rect) {
  ShownStyleList() = nullptr;
  return CCommonComboBoxButton::CreateControl(bar, rect);
}
