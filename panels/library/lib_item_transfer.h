// A library master leaving its library (copied to the clipboard, dragged out) and shapes arriving
// in one (dropped on a content window): the transfer formats a master travels in, and the checks
// every block from another process passes before it is used.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <Qt>

#include "shell/clipboard/drag_info.h"
#include "shell/clipboard/icon_block.h"

class CKVLibrary;
class CKVMasterObject;
class CKVPaint;
class QDrag;
class QMimeData;
class QWidget;
struct KVDroppedObjects;
struct KVImageBlock;

// Object data from a drop larger than this is refused unread.
inline constexpr size_t kMaxDroppedObjectBytes = size_t{64} * 1024 * 1024;

// The id a library goes by in descriptors this run writes: fixed for the library's life, never 0,
// never shared by two open libraries.
int32_t LibraryTransferId(const CKVLibrary& library);

// The descriptor of the master: this run's id, the library kind, the library's id, the offsets
// that put the content's centre on the drop point, the master's id, its name and description.
KVDragInfo MasterDragInfo(const CKVLibrary& library, const CKVMasterObject& master);

// A descriptor as a drop target reads it: exactly one record, its texts kept inside their
// fields. False when the block is not one.
bool ReadDroppedDragInfo(const std::vector<uint8_t>& bytes, KVDragInfo& info, int32_t& flags);

// Every format of the master: its content as a native object set, the descriptor and its icon.
// Null when the master has no content or the set cannot be stored.
std::unique_ptr<QMimeData> MasterTransferData(CKVLibrary& library, CKVMasterObject& master);
// False when there is nothing to put or the clipboard cannot be opened.
bool CopyMasterToClipboard(CKVLibrary& library, CKVMasterObject& master, QWidget* owner = nullptr);

// Runs a drag and answers what the target did; QDrag::exec unless a test installs its own.
using KVLibDragLoop = std::function<Qt::DropAction(QDrag& drag)>;
void SetLibDragLoop(KVLibDragLoop loop);
// Drags the master out of `source`: move or copy, as the target chooses. IgnoreAction when there
// is nothing to drag.
Qt::DropAction DragMasterOut(QWidget* source, CKVLibrary& library, CKVMasterObject& master);

// The content the stored object set makes for the master of the library (not yet set): one
// drawable as it is, several grouped around their common box, glue among them kept; the set's
// styles, colours, faces and pictures are taken into the library's tables. Null when the set is
// empty, too large to read, damaged or holds no drawable.
std::unique_ptr<CKVPaint> MasterContentFrom(CKVLibrary& library, CKVMasterObject& master,
                                            const std::vector<uint8_t>& objects);
// The master the dropped shapes make for the library (not yet added): one shape is its content,
// several are grouped; the shapes' styles, colours, faces and pictures are taken into the
// library's tables; the icon, name and description come from the blocks that were given.
// Without object data the master is empty. Null when object data was given but yielded no shape
// (damaged, or too large to read).
std::unique_ptr<CKVMasterObject> MasterFromDrop(CKVLibrary& library, const KVDroppedObjects& dropped);
