// The program lends the wizards' shared library its dialogs when a script loads it.
#pragma once

void LendWizardsTheirDialogs();
