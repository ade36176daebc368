// What a drawing's file keeps of its windows: one record per drawing, group-editing or
// object-table window, put back once the window the drawing opens with is up.
#pragma once

#include <vector>

#include "model/document/view_state.h"

class CKalvenDoc;

std::vector<KVViewState> CollectDocumentViewStates(const CKalvenDoc& document);
// The first page record goes to the first drawing window, later ones open new drawing windows;
// object records open a group editor or an object table on their object. Records whose page or
// object is gone are skipped.
void ApplyDocumentViewStates(CKalvenDoc& document, const std::vector<KVViewState>& records);
