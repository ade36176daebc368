/*
 * Receives drags over the drawing view and places what is dropped. Enter sorts the data into
 * stored objects, files or another clipboard format and sets the effect that marks a drag as
 * accepted. Over then works out one shift, m_delta, from the pointer, which Overlay uses to draw
 * outlines and Drop uses to place or move the objects. Until the drop, the objects and pictures
 * belong to this target and keep their stored positions. Leave and Reset discard them, so Drop
 * calls Leave only after it has used them.
 */
#include "view/dragdrop/view_drop_target.h"

#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <cmath>

#include "app/startup/kalvenstrom_app.h"
#include "documents/clipboard/copied_script_trust.h"
#include "documents/kalven_doc.h"
#include "documents/server_item.h"
#include "model/base/draw/tool.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/drawing/preview_layout.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/picture/picture.h"
#include "shell/base_view.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/kv_clipboard.h"
#include "shell/frame/active_window.h"
#include "storage/file_header.h"
#include "view/commands/clipboard/paste_formats.h"
#include "view/commands/editing_context.h"
#include "view/commands/view_commands.h"

namespace {

QString DropMime(std::string_view mime) {
  return QString::fromLatin1(mime.data(), static_cast<qsizetype>(mime.size()));
}

// The bytes of a format, bounded as the clipboard bounds them; empty when absent or too large.
std::vector<uint8_t> DroppedBytes(const QMimeData& data, std::string_view mime) {
  const QString name = DropMime(mime);
  if (!data.hasFormat(name)) return {};
  const QByteArray bytes = data.data(name);
  // Too much data looks the same to the caller as a missing format: an empty vector.
  if (static_cast<size_t>(bytes.size()) > kMaxClipboardFormatBytes) return {};
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool HasDropFormat(const QMimeData& data, std::string_view mime) { return data.hasFormat(DropMime(mime)); }

std::vector<std::u16string> DroppedFiles(const QMimeData& data) {
  std::vector<std::u16string> files;
  if (!data.hasUrls()) return files;
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdU16String());
  }
  return files;
}

void AddPaintBounds(CKVPaint& paint, KV_DRECT& bounds) { DefaultPreviewDrawer().AddToBounds(paint, bounds); }

// Left lies beyond right and top beyond bottom, so HasBounds stays false until something has been
// added.
constexpr KV_DRECT kNoBounds{1e101, 1e101, -1e101, -1e101};

// Equal edges pass, so a flat horizontal line, whose top equals its bottom, still has bounds.
bool HasBounds(const KV_DRECT& bounds) { return bounds.right >= bounds.left && bounds.bottom >= bounds.top; }

bool CtrlHeld(Qt::KeyboardModifiers keys) { return (keys & Qt::ControlModifier) != 0; }

}  // namespace

CKVViewDropTarget::CKVViewDropTarget(KVEditingContext& context) : m_context(context) {}

CKVViewDropTarget::~CKVViewDropTarget() = default;

// The ignore effect set here is what makes ActionFor, Over and Overlay do nothing until Enter
// accepts new data.
void CKVViewDropTarget::Reset() {
  m_set = std::make_unique<KVPackedObjectSet>();
  m_pictures.clear();
  m_documentFiles.clear();
  m_otherFormat = false;
  m_objectBlock.clear();
  m_hasInfo = false;
  m_info = KVDragInfo{};
  m_foreign = false;
  m_effect = Qt::IgnoreAction;
  m_delta = {0.0, 0.0};
}

// The pointers are borrowed from m_set and m_pictures and last only as long as those keep the
// objects. Empty entries and objects that are not drawables are skipped.
std::vector<CKVPaint*> CKVViewDropTarget::DraggedPaints() const {
  std::vector<CKVPaint*> paints;
  for (const KVDetachedObject& object : m_set->objects) {
    if (CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr) paints.push_back(paint);
  }
  for (const std::unique_ptr<CKVPaint>& picture : m_pictures) paints.push_back(picture.get());
  return paints;
}

KV_DRECT CKVViewDropTarget::DraggedBounds() const {
  KV_DRECT bounds = kNoBounds;
  for (CKVPaint* paint : DraggedPaints()) AddPaintBounds(*paint, bounds);
  return bounds;
}

// The drop point decides nothing here: where the objects go is worked out as the drag moves.
bool CKVViewDropTarget::PrepareDraggedObjects(POINT /*device*/, const KVDragInfo* info,
                                              const std::vector<uint8_t>& objectBlock) {
  CKVDocument* model = m_context.GetDocument();
  CKVMasterGroup* container = m_context.GetShownContainer();
  CKalvenDoc* document = CKalvenDoc::FromModel(model);
  m_delta = {0.0, 0.0};
  if (model != nullptr && container != nullptr && !objectBlock.empty()) {
    // A damaged block keeps what was read before the damage; the rest never arrives.
    ReadStoredObjectSet(*model, objectBlock, *m_set, container, false);
    // Connectors rebuild their geometry from their ends here: the outlines need it.
    for (CKVPaint* paint : DraggedPaints()) paint->UpdateLocalFrame();
  }
  // Without a descriptor nothing tells where the objects come from: they count as foreign.
  if (info == nullptr) return true;
  // Data from another running instance is foreign whatever its kind. Within this instance, objects
  // are foreign only when their source document is not the one shown here.
  if (info->instance != ApplicationInstanceStamp()) return true;
  if (info->kind == kDragKindObjects) {
    return document == nullptr || info->sourceDocument != document->GetTransferId();
  }
  return info->kind == kDragKindLibraryItem;
}

// Tries the file as a picture first. If that yields nothing and the kind has a native format bit,
// the path is kept and opened as a document at the drop.
bool CKVViewDropTarget::InsertDroppedFile(const std::u16string& path) {
  CKVDocument* model = m_context.GetDocument();
  CKVMasterGroup* container = m_context.GetShownContainer();
  const int32_t kind = DetectDocumentFormat(path);
  if (model != nullptr && container != nullptr && (kind & CKVDocument::kPictureFileMask) != 0) {
    // Placed at the page origin; the drop moves it under the pointer.
    std::unique_ptr<CKVPicture> picture = model->InsertPictureFile(path, kind, KV_DPOINT{0.0, 0.0}, *container);
    if (picture != nullptr) {
      m_pictures.push_back(std::move(picture));
      return true;
    }
  }
  if ((kind & kNativeFormatBits) == 0) return false;
  m_documentFiles.push_back(path);
  return true;
}

Qt::DropAction CKVViewDropTarget::ActionFor(Qt::KeyboardModifiers keys) const {
  if (m_effect == Qt::IgnoreAction) return Qt::IgnoreAction;
  // Ctrl or the source's copy flag turns a move into a copy; a refused drag was already answered
  // above.
  if (CtrlHeld(keys) || (m_hasInfo && (m_info.flags & kDragFlagCopy) != 0)) return Qt::CopyAction;
  return m_effect;
}

Qt::DropAction CKVViewDropTarget::Enter(const QMimeData& data, QPoint device, Qt::KeyboardModifiers keys) {
  Reset();
  const POINT at{device.x(), device.y()};
  if (HasDropFormat(data, kMimeObject)) {
    const KVDragInfo* info = nullptr;
    if (HasDropFormat(data, kMimeDragInfo)) {
      const std::vector<uint8_t> bytes = DroppedBytes(data, kMimeDragInfo);
      // The descriptor is checked before the object block is read, so a bad one ends the drag with
      // a status text and no objects loaded.
      if (DecodeForeignDragInfo(bytes.data(), bytes.size(), m_info) != KVDragInfoFault::kNone) {
        m_context.SetStatusText(kDropRefusedDescriptor);
        Reset();
        return Qt::IgnoreAction;
      }
      m_hasInfo = true;
      info = &m_info;
    }
    m_objectBlock = DroppedBytes(data, kMimeObject);
    m_foreign = PrepareDraggedObjects(at, info, m_objectBlock);
    if (DraggedPaints().empty()) {
      Reset();
      return Qt::IgnoreAction;
    }
    m_effect = Qt::MoveAction;
  } else {
    bool accepted = false;
    // The call stands before the old value so that it runs for every file; the other way round,
    // the first accepted file would stop the rest from being tried.
    for (const std::u16string& file : DroppedFiles(data)) accepted = InsertDroppedFile(file) || accepted;
    if (!accepted) {
      CKVClipboard reader;
      reader.SetReadSource(&data);
      int32_t textFormat = kPasteFormatNone;
      for (std::string_view format : {kClipFormatEnhMetafile, kClipFormatDib, kClipFormatBitmap, kClipFormatPng,
                                      kClipFormatTiff}) {
        // Only availability is tested here; the content is read by PlaceOtherFormat at the drop.
        m_otherFormat = m_otherFormat || reader.IsFormatAvailable(format);
      }
      m_otherFormat = m_otherFormat || ChooseTextClipboardFormat(reader, textFormat);
      accepted = m_otherFormat;
    }
    if (!accepted) {
      Reset();
      return Qt::IgnoreAction;
    }
    m_foreign = true;
    m_effect = Qt::CopyAction;
  }
  // Going through Over sets m_delta for the first position, so the outlines are right before the
  // pointer moves again.
  return Over(device, keys);
}

KV_DPOINT CKVViewDropTarget::TargetCentre(QPoint device) const {
  const KV_DPOINT pointer = m_context.DeviceToModel(POINT{device.x(), device.y()});
  const KV_DRECT bounds = DraggedBounds();
  if (!HasBounds(bounds)) return pointer;
  const KV_DPOINT half{(bounds.right - bounds.left) / 2.0, (bounds.bottom - bounds.top) / 2.0};
  // Without a descriptor there is no grab offset, so the objects are centred on the pointer.
  if (!m_hasInfo) return pointer;
  // The grab offset travels divided by the source's drawing scale.
  CKVDocument* model = m_context.GetDocument();
  const double scale = model != nullptr ? model->GetDrawingScale() : 1.0;
  // With the pointer at 100, a grab offset of -3, scale 2 and a width of 40, the left edge belongs
  // at 94 and the centre at 100 - 6 + 20 = 114.
  return KV_DPOINT{pointer.x + m_info.grabX * scale + half.x, pointer.y + m_info.grabY * scale + half.y};
}

Qt::DropAction CKVViewDropTarget::Over(QPoint device, Qt::KeyboardModifiers keys) {
  if (m_effect == Qt::IgnoreAction) return Qt::IgnoreAction;
  const KV_DRECT bounds = DraggedBounds();
  if (HasBounds(bounds)) {
    const KV_DPOINT centre = TargetCentre(device);
    // Measured from the stored positions, which do not change during the drag, so shifts do not
    // add up from one call to the next. Bounds from 10 to 50 have their centre at 30; a target
    // centre of 114 gives a shift of 84.
    m_delta = {centre.x - (bounds.left + bounds.right) / 2.0, centre.y - (bounds.top + bounds.bottom) / 2.0};
  }
  m_context.GetWindow().update();
  return ActionFor(keys);
}

void CKVViewDropTarget::Leave() {
  Reset();
  m_context.GetWindow().update();
}

// Moves the originals instead of placing the copies that were read from the drag. All sources are
// looked up before anything is changed, so a false result leaves the document as it was and Drop
// can go on with copies.
bool CKVViewDropTarget::MoveOwnObjects(const KV_DPOINT& delta) {
  CKVDocument* model = m_context.GetDocument();
  CKVMasterGroup* container = m_context.GetShownContainer();
  if (model == nullptr || container == nullptr) return false;
  std::vector<CKVPaint*> sources;
  for (CKVPaint* copy : DraggedPaints()) {
    // A copy whose id the document already holds was given a new one; the source keeps the old.
    int32_t id = copy->GetId();
    // If object 12 came in as a copy with the new id 57, the pair (12, 57) leads back to 12, the
    // original to move.
    for (const auto& [stored, given] : m_set->idPairs) {
      if (given == id) {
        id = stored;
        break;
      }
    }
    CKVCommonObj* found = model->FindObjectById(id);
    CKVPaint* source = found != nullptr ? found->AsPaint() : nullptr;
    // Objects of another container are not moved here: the drop then places copies instead.
    if (source == nullptr || source->GetParent() != static_cast<CKVObject*>(container)) return false;
    sources.push_back(source);
  }
  model->BeginUserAction(true);
  model->ClearSelectionInViews();
  for (CKVPaint* source : sources) {
    // Called at the old place here and at the new place after the move, so that both are covered.
    m_context.DrawObject(source);
    source->MoveBy(delta, m_context.RecordingHistory());
    m_context.AddSelectionEntry(source);
    m_context.DrawObject(source);
  }
  model->EndUserAction(true);
  return true;
}

Qt::DropAction CKVViewDropTarget::Drop(const QMimeData& data, QPoint device, Qt::KeyboardModifiers keys) {
  // Works out the shift and the action again for the final position and keys, which may differ
  // from those of the last move.
  const Qt::DropAction action = Over(device, keys);
  CKVDocument* model = m_context.GetDocument();
  CKVMasterGroup* container = m_context.GetShownContainer();
  if (action == Qt::IgnoreAction || model == nullptr || container == nullptr) {
    Leave();
    return Qt::IgnoreAction;
  }
  const KV_DPOINT delta = m_delta;
  if (m_otherFormat) {
    const bool placed = PlaceOtherFormat(data, m_context.DeviceToModel(POINT{device.x(), device.y()}));
    Leave();
    return placed ? Qt::CopyAction : Qt::IgnoreAction;
  }
  // When the move is not possible, control falls through and copies are placed below.
  if (!m_foreign && action == Qt::MoveAction && MoveOwnObjects(delta)) {
    Leave();
    m_context.InvalidateAll();
    m_context.UpdateDirtyArea();
    return Qt::MoveAction;
  }
  // Copies of this document's objects from this run run their scripts as the document's own do;
  // anything else asks first. Judged before the copies change the document's scripts.
  const bool ownCopy = !m_foreign && IsOwnTransfer(m_objectBlock);
  const KVCopiedScriptOrigin origin = ownCopy ? SameDocumentScriptOrigin(*model) : ForeignScriptOrigin();
  // Read before the selection is cleared further down; the placed drawables are offered a
  // connection to it.
  CKVPlaceObject* previous = m_context.GetFirstSelected();
  std::vector<CKVPaint*> placed;
  model->BeginUserAction(true);
  if (!m_set->objects.empty()) {
    // PlacePaints takes a target centre, not a shift, so the stored centre is moved by the delta.
    // Without usable bounds it gets null.
    const KV_DRECT bounds = DraggedBounds();
    const KV_DPOINT centre{(bounds.left + bounds.right) / 2.0 + delta.x, (bounds.top + bounds.bottom) / 2.0 + delta.y};
    placed = model->PlacePaints(*m_set, *container, HasBounds(bounds) ? &centre : nullptr, true);
  }
  for (std::unique_ptr<CKVPaint>& picture : m_pictures) {
    // The picture is not part of the document yet, so its move is given no history; InsertPaint
    // then takes ownership of it.
    picture->MoveBy(delta, nullptr);
    if (CKVPaint* inserted = model->InsertPaint(std::move(picture), *container, -1, true)) placed.push_back(inserted);
  }
  // The loop left null pointers behind, which DraggedPaints would hand out and DraggedBounds would
  // dereference.
  m_pictures.clear();
  model->ClearSelectionInViews();
  for (CKVPaint* paint : placed) {
    if (paint == nullptr) continue;
    if (previous != nullptr && previous->AsPaint() != nullptr && previous != paint) {
      m_context.AutoConnect(previous, paint, true);
    }
    m_context.AddSelectionEntry(paint);
    kvcmd::EditCustomProperties(m_context, paint);
  }
  model->EndUserAction(true);
  RunCopiedScripts(*model, origin, placed);
  // A move of objects from elsewhere took copies: the source, when it is of this run, deletes its own.
  if (action == Qt::MoveAction && !placed.empty()) MarkDropTookCopies(data);
  // Has to come before Leave, whose Reset empties the list of files.
  OpenDroppedDocuments();
  Leave();
  m_context.InvalidateAll();
  m_context.UpdateDirtyArea();
  return placed.empty() && !m_documentFiles.empty() ? Qt::CopyAction : action;
}

// Drop has already checked that there is a document. The formats are tried in order, metafile,
// then raster pictures, then text, and the first that succeeds ends the chain. The text format is
// chosen just before it is used, as the last argument depends on it.
bool CKVViewDropTarget::PlaceOtherFormat(const QMimeData& data, KV_DPOINT point) {
  CKVDocument* model = m_context.GetDocument();
  CKVClipboard reader;
  reader.SetReadSource(&data);
  m_context.ClearSelection();
  model->BeginUserAction(true);
  int32_t textFormat = kPasteFormatNone;
  const bool placed = kvcmd::PasteMetafile(m_context, reader, point) ||
                      kvcmd::PasteRasterPicture(m_context, reader, point, kPasteFormatDib) ||
                      kvcmd::PasteRasterPicture(m_context, reader, point, kPasteFormatBitmap) ||
                      kvcmd::PasteRasterPicture(m_context, reader, point, kPasteFormatPng) ||
                      kvcmd::PasteRasterPicture(m_context, reader, point, kPasteFormatTiff) ||
                      (ChooseTextClipboardFormat(reader, textFormat) &&
                       kvcmd::PasteTextAsShape(m_context, reader, point, textFormat));
  model->EndUserAction(true);
  m_context.UpdateDirtyArea();
  return placed;
}

void CKVViewDropTarget::OpenDroppedDocuments() {
  // The list is moved to a local first, so the loop does not depend on the member while documents
  // are being opened.
  const std::vector<std::u16string> files = std::move(m_documentFiles);
  m_documentFiles.clear();
  CKalvenstromApp* app = GetKalvenstromApp();
  if (app == nullptr) return;
  for (const std::u16string& file : files) app->OpenDocumentFile(file, true);
}

// Draws one box for each dragged drawable at its shifted place. The shift is added to the corners
// only; the objects stay where they are.
void CKVViewDropTarget::Overlay(QPainter& painter) const {
  if (m_effect == Qt::IgnoreAction) return;
  const CKVTool& tool = m_context.GetTool();
  painter.save();
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  for (CKVPaint* paint : DraggedPaints()) {
    KV_DRECT bounds = kNoBounds;
    AddPaintBounds(*paint, bounds);
    if (!HasBounds(bounds)) continue;
    KV_DPOINT first{bounds.left + m_delta.x, bounds.top + m_delta.y};
    KV_DPOINT second{bounds.right + m_delta.x, bounds.bottom + m_delta.y};
    tool.ModelToDevice(first, true);
    tool.ModelToDevice(second, true);
    // Normalizing puts the corners in order if the mapping to the device flips an axis.
    painter.drawRect(QRectF(QPointF(first.x, first.y), QPointF(second.x, second.y)).normalized());
  }
  painter.restore();
}
