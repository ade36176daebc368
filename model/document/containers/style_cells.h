// The attribute cell sets are declared with the cells (model/cells/style_cells.h), where the
// drawables and the styles both reach them.
#pragma once

#include "model/cells/style_cells.h"
