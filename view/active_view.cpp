#include "view/active_view.h"

#include "app/frame/active_window.h"
#include "view/kalven_view.h"

CKalvenView* GetActiveKalvenView() { return dynamic_cast<CKalvenView*>(GetActiveFrameView()); }
