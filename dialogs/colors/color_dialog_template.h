// The colour dialog's items: the palette grid's, wells' and strip's places, the index, the
// custom section of sliders and numbers below the strip, the transparency and the buttons.
#pragma once

#include "dialogs/base/dialog_template.h"

KVDialogTemplate ColorDialogTemplate();
// How far the buttons move when the custom section comes or goes, in pixels of the dialog's font.
int CustomSectionHeight(const QWidget& dialog);
