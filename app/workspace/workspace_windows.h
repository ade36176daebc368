// The windows of an open document as a workspace keeps them: one record per view with the frame's
// show state and rectangle, in the document's view order; reopening puts the records back on the
// document's views in the same order.
#pragma once

#include <vector>

#include "model/document/view_state.h"

class CBaseDocument;

std::vector<KVViewState> CaptureWorkspaceWindows(const CBaseDocument& document);
// A record without a view (the document opened fewer windows) is left out.
void RestoreWorkspaceWindows(CBaseDocument& document, const std::vector<KVViewState>& records);
