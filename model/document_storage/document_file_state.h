// The document's file state is kept by the document itself (model/document/document_file_state.h).
#pragma once

#include "model/document/document_file_state.h"
