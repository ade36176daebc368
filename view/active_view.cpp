/*
 * Casts the active frame view to the drawing view, null if it fails.
 */
#include "view/active_view.h"

#include "shell/frame/active_window.h"
#include "view/kalven_view.h"

CKalvenView* GetActiveKalvenView() { return dynamic_cast<CKalvenView*>(GetActiveFrameView()); }
