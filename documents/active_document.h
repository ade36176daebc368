// The drawing document of the active document window, for the parts of the program that act on
// "the active drawing" without a view in hand.
#pragma once

class CKalvenDoc;

// The main document the active child frame's view shows (a script editor: the drawing it was
// opened for); null with no window open or when that document is not a drawing.
CKalvenDoc* GetActiveKalvenDoc();
