// The text sheet as the drawing view opens it from Format > Text..., and its pages read back as
// the changes the view applies, after OK and on Apply Now alike.
#pragma once

#include "view/commands/text/text_sheet_changes.h"

class CKVTextDlgSheet;

// What the user changed on the sheet's pages.
KVTextSheetChanges ReadTextSheetChanges(const CKVTextDlgSheet& sheet);

// Makes the view's Format > Text... open the sheet.
void InstallTextSheetRunner();
