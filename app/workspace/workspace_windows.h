// The windows of an open document as a workspace keeps them: one record per view, in the
// document's view order. A view that keeps its own record gives what it shows, its frame's
// placement, zoom, scroll position and mode; any other view its frame's show state and rectangle.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/document/view_state.h"

class CBaseDocument;
class CBaseView;

// Opens a window for a group-editing or object-table record whose object the caller finds;
// null when there is no such object or no window could be made.
using KVObjectWindowOpener = std::function<CBaseView*(const KVViewState&)>;

std::vector<KVViewState> CaptureWorkspaceWindows(const CBaseDocument& document);
// The records of the views that keep their own (drawings, group-editing views, object tables),
// in the same order, leaving out those that show nothing: what a document file keeps of its
// windows.
std::vector<KVViewState> CaptureViewRecords(const CBaseDocument& document);
// The 0-based number of the page each view shows (an object table: its object's page), in the
// order of CaptureWorkspaceWindows; 0 where a view shows no page.
std::vector<int32_t> WorkspaceWindowPageNumbers(const CBaseDocument& document);

// Puts the records back on the document's views: each record goes to the next view of its kind,
// which is turned to the record's page first; a page record without such a view opens another
// window. A record whose page is gone is skipped. With pagesByNumber, page records name their
// page by its 0-based number (a number past the pages gives the page of id 1). With an opener,
// an object record without a free view of its kind opens its own window.
void RestoreWorkspaceWindows(CBaseDocument& document, const std::vector<KVViewState>& records,
                             bool pagesByNumber = false, const KVObjectWindowOpener& openObjectWindow = {});
