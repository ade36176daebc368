// "Button Appearance..." on a bar's button while customising: the dialog for that button with
// the bars' user images, and the bar laid out again when the user confirms.
#pragma once

class CKVSToolBar;
class CKVSToolbarButton;

// True when the user confirmed and the button changed.
bool RunButtonAppearanceDialog(CKVSToolBar& bar, CKVSToolbarButton& button, bool menuMode = false);
// The dialog for a button not yet on the bar (one being dropped); true on OK.
bool AskButtonAppearance(CKVSToolBar& bar, CKVSToolbarButton& button, bool menuMode = false);
