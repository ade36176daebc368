/*
 * Clears the document shown by the font, style and layer combos and disables the commanding
 * control, leaving any other command untouched and returning false for it.
 */
#include "shell/toolbars/combos_without_document.h"

#include "shell/toolbars/font_name_combo.h"
#include "shell/toolbars/layers_combo.h"
#include "shell/toolbars/styles_combo.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"

bool UpdateComboWithoutDocument(uint32_t command, CKVSCmdUI& ui) {
  switch (command) {
    case kCommandFontNameCombo:
      // The names stay listed; they are refilled for the next document's table.
      SetFontComboTable(nullptr);
      break;
    case kCommandStyleCombo:
      if (GetStylesComboList() != nullptr) UpdateStylesComboButtons(nullptr);
      break;
    // Passing null drops the remembered document but leaves the button's items in place; the guard
    // skips this once it is already null.
    case kCommandLayersCombo:
      if (LayersComboDocument() != nullptr) UpdateLayersComboButtons(nullptr);
      break;
    case kCommandFontSizeCombo:
    case kCommandZoomCombo: break;
    default: return false;
  }
  ui.Enable(false);
  return true;
}
