// The transfer item: what Copy and a drag out of a drawing put on the clipboard or into the drag,
// built from a list of the model's objects. Every format goes out together: the drag descriptor,
// the objects as a self-contained native object set, an icon when there is one, a picture of
// the objects (enhanced metafile at 600 dots per inch, and PNG), and their text (RTF of the first
// text, plain UTF-8 of all of them).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <Qt>

#include "model/base/geometry/plane_geometry.h"
#include "shell/clipboard/drag_info.h"

class CKalvenDoc;
class CKVMasterDoc;
class CKVPaint;
class QImage;
class QDrag;
class QMimeData;
class QPoint;
class QWidget;

inline constexpr int kTransferDotsPerInch = 600;
inline constexpr int kTransferIconSide = 32;
inline constexpr size_t kTransferIconBytes = 4096;  // 32 x 32 pixels of 4 bytes
// The PNG's resolution, lowered for large selections so no side passes the limit.
inline constexpr double kTransferPngDotsPerInch = 96.0;
inline constexpr int kTransferPngMaxSide = 4096;

class CKVSrvrItem {
 public:
  explicit CKVSrvrItem(CKalvenDoc& document);
  ~CKVSrvrItem();
  CKVSrvrItem(const CKVSrvrItem&) = delete;
  CKVSrvrItem& operator=(const CKVSrvrItem&) = delete;

  // The objects to transfer, in selection order (not owned).
  void SetObjects(const std::vector<CKVPaint*>& objects) { m_objects = objects; }
  const std::vector<CKVPaint*>& GetObjects() const { return m_objects; }
  // The descriptor as the caller filled it; the reserved field stays 0, and the instance stamp and
  // source document are always this program's and this document's.
  void SetDragInfo(const KVDragInfo& info);
  const KVDragInfo& GetDragInfo() const { return m_dragInfo; }
  // The tables the objects are written against when they are not the document's (library items).
  void SetSourceDocument(CKVMasterDoc* source) { m_sourceDocument = source; }
  CKVMasterDoc& GetSourceDocument();

  // The icon from 32 x 32 top-down pixels (blue, green, red, alpha), else drawn from the objects.
  // False when there is none.
  bool MakeDragIcon(const uint8_t* bits);
  bool HasDragIcon() const;
  // The union of the objects' bounds; false when they give none (the rectangle is then the page).
  bool ComputeBounds(KV_DRECT& bounds);
  // Width and height of the last computed bounds in 0.01 mm.
  int32_t GetExtentX() const { return m_extentX; }
  int32_t GetExtentY() const { return m_extentY; }

  // The objects drawn from their joint top-left corner; empty when nothing could be drawn.
  std::vector<uint8_t> RenderMetafile();
  QImage RenderPicture();
  // Every format of the transfer.
  std::unique_ptr<QMimeData> FillDataSource();

  // Copy: the objects, descriptor and optional icon go on the clipboard. False when the clipboard
  // could not be opened or there is nothing to copy.
  bool CopyToClipboard(const std::vector<CKVPaint*>& objects, const KVDragInfo& info,
                       const uint8_t* iconBits);
  // Drag out of a view; answers what the target did. `deleteSource` tells the view whether to
  // delete its selection: only a move into another document of this same program instance does.
  Qt::DropAction BeginDrag(QWidget* source, const std::vector<CKVPaint*>& objects,
                           const KVDragInfo& info, const QPoint& grabOffset, const uint8_t* iconBits,
                           bool* deleteSource);

 private:
  CKalvenDoc& m_document;
  CKVMasterDoc* m_sourceDocument = nullptr;
  std::vector<CKVPaint*> m_objects;
  KVDragInfo m_dragInfo;
  std::vector<uint8_t> m_iconBits;  // kTransferIconBytes, or empty
  int32_t m_extentX = 0;
  int32_t m_extentY = 0;
};

// Whether a finished drag deletes the source's selection: the target must have moved the
// objects into another document (the effect's move bit with bit 8) and must be this program's
// own drop target in this instance; what another program reports never deletes anything.
inline constexpr int kDropEffectMove = 2;
inline constexpr int kDropEffectTookCopies = 8;
bool DropDeletesSource(int effect, bool targetIsThisInstance);
// This program's drop targets mark the dragged data with their run id when a move took copies
// into another document; the mark lives on the data object in this process only, and counts
// only when the id is this run's.
void MarkDropTookCopies(const QMimeData& data, int32_t targetRunId = ApplicationInstanceStamp());
bool DropTookCopies(const QMimeData& data);

// Runs the drag and answers what the target did. The program's loop is QDrag::exec; tests put
// their own in, which hands the drag's data to a target as the system would.
using KVDragLoop = Qt::DropAction (*)(QDrag& drag, Qt::DropActions allowed);
void SetDragLoop(KVDragLoop loop);
