// The document's default drawing attributes are declared with the cells
// (model/cells/objects/document_defaults.h), where the drawables reach them.
#pragma once

#include "model/cells/objects/document_defaults.h"
