// The drawing view as a drop target: what a drag carries (the program's objects with their
// descriptor, picture and document files, or another program's picture or text) becomes real objects when the drag enters, their
// outlines follow the pointer, and the drop places them on the shown page as one undo step, or
// moves the document's own objects when they come from this very page. Descriptors that come
// from outside are bounded before use, and dropped objects run their scripts only as the trust
// rule for copied objects lets them.
#pragma once

#include <QPoint>
#include <Qt>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/base/draw/device_types.h"
#include "model/base/geometry/plane_geometry.h"
#include "model/document/containers/object_set.h"
#include "shell/clipboard/drag_info.h"

class CKVPaint;
class KVEditingContext;
class QMimeData;
class QPainter;

// The status text when a drag's descriptor was refused.
inline constexpr const char16_t* kDropRefusedDescriptor =
    u"The dragged objects carry a damaged description and cannot be dropped here.";

class CKVViewDropTarget {
 public:
  explicit CKVViewDropTarget(KVEditingContext& context);
  ~CKVViewDropTarget();
  CKVViewDropTarget(const CKVViewDropTarget&) = delete;
  CKVViewDropTarget& operator=(const CKVViewDropTarget&) = delete;

  // The drop action the view reports (IgnoreAction when the data is refused).
  Qt::DropAction Enter(const QMimeData& data, QPoint device, Qt::KeyboardModifiers keys);
  Qt::DropAction Over(QPoint device, Qt::KeyboardModifiers keys);
  void Leave();
  // Places what entered; marks the data when a move took copies into this document, so that a
  // source of this run deletes its own objects.
  Qt::DropAction Drop(const QMimeData& data, QPoint device, Qt::KeyboardModifiers keys);

  // Reads the dragged objects into the drop set; true when they come from elsewhere (another
  // run, another document, a library).
  bool PrepareDraggedObjects(POINT device, const KVDragInfo* info, const std::vector<uint8_t>& objectBlock);
  // A picture file becomes a picture paint of the drop set; a document file is only recognised.
  // False for a file of neither kind.
  bool InsertDroppedFile(const std::u16string& path);

  bool IsActive() const { return m_effect != Qt::IgnoreAction; }
  // The dragged objects as they stand now (not on the page), for the drop feedback.
  std::vector<CKVPaint*> DraggedPaints() const;
  // The outlines of the dragged objects at the pointer.
  void Overlay(QPainter& painter) const;

 private:
  void Reset();
  KV_DRECT DraggedBounds() const;
  // Where the dragged objects' bounding box centre goes for the pointer at the device point.
  KV_DPOINT TargetCentre(QPoint device) const;
  Qt::DropAction ActionFor(Qt::KeyboardModifiers keys) const;
  bool MoveOwnObjects(const KV_DPOINT& delta);
  void OpenDroppedDocuments();
  // A picture or text of another program, placed at the point through the paste's readers.
  bool PlaceOtherFormat(const QMimeData& data, KV_DPOINT point);

  KVEditingContext& m_context;
  std::unique_ptr<KVPackedObjectSet> m_set = std::make_unique<KVPackedObjectSet>();
  std::vector<std::unique_ptr<CKVPaint>> m_pictures;  // from dropped files
  std::vector<std::u16string> m_documentFiles;
  bool m_otherFormat = false;  // a picture or text that the drop reads
  std::vector<uint8_t> m_objectBlock;
  bool m_hasInfo = false;
  KVDragInfo m_info;
  bool m_foreign = false;
  Qt::DropAction m_effect = Qt::IgnoreAction;
  KV_DPOINT m_delta{0.0, 0.0};  // from the objects' stored place to the pointer's
};
