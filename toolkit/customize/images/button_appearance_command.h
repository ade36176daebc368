// "Button Appearance..." on a bar's button while customising: the dialog for that button with
// the bars' user images, and the bar laid out again when the user confirms.
#pragma once

class CKVSToolBar;
class CKVSToolbarButton;

// True when the user confirmed and the button changed.
bool RunButtonAppearanceDialog(CKVSToolBar& bar, CKVSToolbarButton& button, bool menuMode = false);
