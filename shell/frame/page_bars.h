// The bars around a drawing page: a ruler along the top and the left, and a scroller strip along
// the bottom and the right.
#pragma once

#include "shell/frame/ruler_bar.h"
#include "shell/frame/scroller_bar.h"
