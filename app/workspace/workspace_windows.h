// The windows of an open document as a workspace keeps them: one record per view, in the
// document's view order. A view that keeps its own record gives what it shows, its frame's
// placement, zoom, scroll position and mode; any other view its frame's show state and rectangle.
#pragma once

#include <cstdint>
#include <vector>

#include "model/document/view_state.h"

class CBaseDocument;

std::vector<KVViewState> CaptureWorkspaceWindows(const CBaseDocument& document);
// The 0-based number of the page each view shows (an object table: its object's page), in the
// order of CaptureWorkspaceWindows; 0 where a view shows no page.
std::vector<int32_t> WorkspaceWindowPageNumbers(const CBaseDocument& document);

// Puts the records back on the document's views: each record goes to the next view of its kind,
// which is turned to the record's page first; a page record without such a view opens another
// window. A record whose page is gone is skipped. With pagesByNumber, page records name their
// page by its 0-based number (a number past the pages gives the page of id 1).
void RestoreWorkspaceWindows(CBaseDocument& document, const std::vector<KVViewState>& records,
                             bool pagesByNumber = false);
