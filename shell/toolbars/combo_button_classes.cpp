/*
 * Gives the toolkit a class name and a factory function for each of the program's combo and colour
 * buttons, so that a button can be made from its name alone.
 */
#include "shell/toolbars/combo_button_classes.h"

#include "shell/toolbars/color_menu_button.h"
#include "shell/toolbars/font_name_combo.h"
#include "shell/toolbars/font_size_combo.h"
#include "shell/toolbars/layers_combo.h"
#include "shell/toolbars/styles_combo.h"
#include "shell/toolbars/zoom_combo.h"
#include "toolkit/bars/tool_bar_button.h"

namespace {

// Each instantiation is a plain function whose address can be registered. Button needs a default
// constructor and must convert to CKVSObject.
template <class Button>
std::unique_ptr<CKVSObject> MakeComboButtonOfClass() {
  return std::make_unique<Button>();
}

}  // namespace

void RegisterComboButtonClasses() {
  AddToolbarButtonClass({"CCommonComboBoxButton", &MakeComboButtonOfClass<CCommonComboBoxButton>});
  AddToolbarButtonClass({"CZoomComboBoxButton", &MakeComboButtonOfClass<CZoomComboBoxButton>});
  AddToolbarButtonClass({"CFontNameComboBoxButton", &MakeComboButtonOfClass<CFontNameComboBoxButton>});
  AddToolbarButtonClass({"CFontSizeComboBoxButton", &MakeComboButtonOfClass<CFontSizeComboBoxButton>});
  AddToolbarButtonClass({"CStylesComboBoxButton", &MakeComboButtonOfClass<CStylesComboBoxButton>});
  // This text has to equal what CColorMenuButton::GetClassName returns, so change both together.
  AddToolbarButtonClass({"CColorMenuButton", &MakeComboButtonOfClass<CColorMenuButton>});
  AddToolbarButtonClass({"CLayersComboBoxButton", &MakeComboButtonOfClass<CLayersComboBoxButton>});
}
