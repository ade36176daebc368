/*
 * Registers a factory for each of the combo and colour menu button classes under its class name,
 * so a button can be made from the name alone. RegisterComboButtonClasses must run before these
 * names are looked up.
 */
#include "app/toolbars/combo_button_classes.h"

#include "app/toolbars/color_menu_button.h"
#include "app/toolbars/font_name_combo.h"
#include "app/toolbars/font_size_combo.h"
#include "app/toolbars/layers_combo.h"
#include "app/toolbars/styles_combo.h"
#include "app/toolbars/zoom_combo.h"
#include "toolkit/bars/tool_bar_button.h"

namespace {

// Each instantiation is a plain function whose address can go into a class entry. Button needs a
// default constructor and must convert to CKVSObject.
template <class Button>
std::unique_ptr<CKVSObject> MakeComboButtonOfClass() {
  return std::make_unique<Button>();
}

}  // namespace

void RegisterComboButtonClasses() {
  // The compiler does not tie the string to the template argument; a new row must name the same
  // class in both.
  AddToolbarButtonClass({"CCommonComboBoxButton", &MakeComboButtonOfClass<CCommonComboBoxButton>});
  AddToolbarButtonClass({"CZoomComboBoxButton", &MakeComboButtonOfClass<CZoomComboBoxButton>});
  AddToolbarButtonClass({"CFontNameComboBoxButton", &MakeComboButtonOfClass<CFontNameComboBoxButton>});
  AddToolbarButtonClass({"CFontSizeComboBoxButton", &MakeComboButtonOfClass<CFontSizeComboBoxButton>});
  AddToolbarButtonClass({"CStylesComboBoxButton", &MakeComboButtonOfClass<CStylesComboBoxButton>});
  AddToolbarButtonClass({"CColorMenuButton", &MakeComboButtonOfClass<CColorMenuButton>});
  AddToolbarButtonClass({"CLayersComboBoxButton", &MakeComboButtonOfClass<CLayersComboBoxButton>});
}
