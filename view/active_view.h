// The drawing view of the active document window.
#pragma once

class CKalvenView;

// Null with no window open or when the active view is another kind (script editor, object table).
CKalvenView* GetActiveKalvenView();
