// Shapes dragged out of a drawing and dropped onto a row of the page navigator: they are placed
// on that row's page, and with a move the selection of the active view leaves its page, all in
// one undo step.
#pragma once

#include <cstdint>
#include <vector>

#include <Qt>

class CKVDocument;
class CKVPage;
class QMimeData;
struct KVDragInfo;

// Whether a drop copies: the drop asks for a copy (Ctrl held), or the descriptor says its source
// only copies.
bool PageNavDropCopies(Qt::DropAction action, const KVDragInfo& info);

// Whether the data carries both the program's objects and their descriptor.
bool HasPageNavDropFormats(const QMimeData& data);

// Reads the object set from `objectBlock` and places it on `page`, at the mean of the objects'
// pins. Moving, the active view's selection is removed from its page, except objects whose
// deletion is refused and the sole member of a group. False when nothing was placed.
bool DropObjectsOnPage(CKVDocument& document, CKVPage& page, const std::vector<uint8_t>& objectBlock, bool copy);
