// The layout of the off-screen renderings sits with the pages it draws
// (model/document/preview_layout.h).
#pragma once

#include "model/document/preview_layout.h"
