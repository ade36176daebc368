// Making drawables into pictures builds groups, so it sits with them
// (model/document/picture_conversion.h).
#pragma once

#include "model/document/picture_conversion.h"
