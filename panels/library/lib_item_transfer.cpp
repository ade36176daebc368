/*
 * Packs a library master into clipboard or drag data and builds a master from dropped blocks. On
 * the way out, MasterTransferData makes the object set, descriptor and icon, and both
 * CopyMasterToClipboard and DragMasterOut send its result. On the way in, MasterFromDrop creates
 * the master and MasterContentFrom reads its shapes, groups them if there are several and merges
 * the set's tables into the library. Descriptors name the library by LibraryTransferId, so a later
 * drop in the same run can find it again.
 */
#include "panels/library/lib_item_transfer.h"

#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QPixmap>

#include <cmath>
#include <map>

#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/containers/object_set.h"
#include "model/document/drawing/preview_layout.h"
#include "model/drawables/paint/paint.h"
#include "panels/holders/dp_holder_window.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/kv_clipboard.h"

namespace {

QString LibTransferMime(std::string_view format) {
  const std::string_view mime = ClipboardMimeType(format);
  return QString::fromLatin1(mime.data(), static_cast<qsizetype>(mime.size()));
}

QByteArray LibTransferBytes(const std::vector<uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Empty until SetLibDragLoop fills it; DragMasterOut runs QDrag::exec as long as it is empty.
KVLibDragLoop& LibDragLoop() {
  static KVLibDragLoop loop;
  return loop;
}

// The icon the master travels with: its cached one, else its content drawn now.
std::unique_ptr<KVImageBlock> TravellingIcon(CKVLibrary& library, CKVMasterObject& master) {
  // The caller owns the result, so a cached icon is copied and the master keeps its own.
  if (const KVImageBlock* icon = master.GetIcon()) return std::make_unique<KVImageBlock>(*icon);
  if (CKVPaint* content = master.GetContent()) return LibraryHost().RenderObjectsToBitmap(*content, &library);
  return nullptr;
}

QImage TravellingIconImage(const KVImageBlock& icon) {
  // Only 32-bit images with at least one row and one pixel convert; others give a null image. Four
  // bytes make a pixel, so 128 bytes per row is a width of 32. This QImage constructor merely
  // wraps the buffer, and the copy makes the result independent of the icon.
  if (icon.bitsPerPixel != 32 || icon.rowCount <= 0 || icon.bytesPerRow < 4) return {};
  return QImage(icon.pixels.data(), icon.bytesPerRow / 4, icon.rowCount, icon.bytesPerRow,
                QImage::Format_ARGB32)
      .copy();
}

// Each read object that is a drawable; anything else goes with the set.
std::vector<std::unique_ptr<CKVPaint>> TakeDroppedPaints(KVPackedObjectSet& set) {
  std::vector<std::unique_ptr<CKVPaint>> paints;
  for (KVDetachedObject& object : set.objects) {
    if (!object) continue;
    // Ownership passes from the detached object to the new pointer. The release must come with it,
    // or both would delete the same drawable.
    if (CKVPaint* paint = object->AsPaint()) {
      (void)object.release();
      paints.emplace_back(paint);
    }
  }
  return paints;
}

}  // namespace

int32_t LibraryTransferId(const CKVLibrary& library) {
  // A library made in this run goes by its number (the library bar finds open libraries by it);
  // one read from a file has none and gets an id from above every number, kept for its life.
  if (library.GetNumber() != 0) return library.GetNumber();
  constexpr int32_t kFirstReadLibraryId = 0x40000000;
  static std::map<const CKVLibrary*, int32_t> ids;
  static int32_t last = kFirstReadLibraryId;
  auto found = ids.find(&library);
  if (found != ids.end()) return found->second;
  // The increment comes first, so the first library without a number gets 0x40000001 and the next
  // 0x40000002.
  ids[&library] = ++last;
  return last;
}

KVDragInfo MasterDragInfo(const CKVLibrary& library, const CKVMasterObject& master) {
  KVDragInfo info;
  info.instance = ApplicationInstanceStamp();
  info.kind = kDragKindLibraryItem;
  info.sourceDocument = LibraryTransferId(library);
  info.itemId = master.GetId();
  info.name = master.GetName();
  info.prompt = master.GetDescription();
  if (CKVPaint* content = master.GetContent()) {
    // The box starts inside out. If the content adds no bounds, right stays below left, the test
    // further down fails and the grab offsets keep their defaults.
    KV_DRECT box{1e101, 1e101, -1e101, -1e101};
    DefaultPreviewDrawer().AddToBounds(*content, box);
    const double scale = master.GetScale() > 0.0 ? master.GetScale() : 1.0;
    if (box.right >= box.left && box.bottom >= box.top && std::isfinite(box.right - box.left) &&
        std::isfinite(box.bottom - box.top)) {
      // Half the size, negated and brought to the master's scale: a box 200 wide at scale 2 gives
      // -200 / 2 / 2 = -50. A scale of zero or less counts as 1, which also keeps the division
      // valid.
      info.grabX = -(box.right - box.left) / 2.0 / scale;
      info.grabY = -(box.bottom - box.top) / 2.0 / scale;
    }
  }
  return info;
}

bool ReadDroppedDragInfo(const std::vector<uint8_t>& bytes, KVDragInfo& info, int32_t& flags) {
  // Another process wrote the record: it must be exactly one, and its texts are cut at their
  // fields' ends by the decoder.
  if (bytes.size() != kDragInfoSize || !DecodeDragInfo(bytes.data(), bytes.size(), info)) return false;
  // Written only on success, so a caller must check the result before using flags.
  flags = static_cast<int32_t>(info.flags);
  return true;
}

std::unique_ptr<QMimeData> MasterTransferData(CKVLibrary& library, CKVMasterObject& master) {
  CKVPaint* content = master.GetContent();
  if (content == nullptr) return nullptr;
  const std::vector<uint8_t> objects = StoreObjectSet(library, {content});
  if (objects.empty()) return nullptr;
  auto data = std::make_unique<QMimeData>();
  data->setData(LibTransferMime(kClipFormatObject), LibTransferBytes(objects));
  data->setData(LibTransferMime(kClipFormatDragInfo), LibTransferBytes(EncodeDragInfo(MasterDragInfo(library, master))));
  if (std::unique_ptr<KVImageBlock> icon = TravellingIcon(library, master)) {
    data->setData(LibTransferMime(kClipFormatObjectIcon), LibTransferBytes(EncodeIconBlock(*icon)));
  }
  // A paste of this block knows it as this run's own copy.
  RememberOwnTransfer(objects);
  return data;
}

bool CopyMasterToClipboard(CKVLibrary& library, CKVMasterObject& master, QWidget* owner) {
  std::unique_ptr<QMimeData> data = MasterTransferData(library, master);
  if (!data) return false;
  CKVClipboard clipboard;
  if (!clipboard.Open(owner)) return false;
  const bool put = clipboard.Empty() && clipboard.SetMimeData(*data);
  // Close stands left of the && so that it runs even when emptying or filling the clipboard
  // failed.
  return clipboard.Close() && put;
}

void SetLibDragLoop(KVLibDragLoop loop) { LibDragLoop() = std::move(loop); }

Qt::DropAction DragMasterOut(QWidget* source, CKVLibrary& library, CKVMasterObject& master) {
  std::unique_ptr<QMimeData> data = MasterTransferData(library, master);
  if (!data) return Qt::IgnoreAction;
  auto* drag = new QDrag(source);
  // Only a cached icon becomes the drag picture. Unlike TravellingIcon, nothing is rendered here,
  // and without an icon the drag has no pixmap of its own.
  if (const KVImageBlock* icon = master.GetIcon()) {
    const QImage image = TravellingIconImage(*icon);
    if (!image.isNull()) {
      drag->setPixmap(QPixmap::fromImage(image));
      drag->setHotSpot({image.width() / 2, image.height() / 2});
    }
  }
  drag->setMimeData(data.release());  // the drag owns it
  const Qt::DropAction action =
      LibDragLoop() ? LibDragLoop()(*drag) : drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
  // Deletion waits for the event loop, so the drag object still exists while this call unwinds.
  drag->deleteLater();
  return action;
}

std::unique_ptr<CKVPaint> MasterContentFrom(CKVLibrary& library, CKVMasterObject& master,
                                            const std::vector<uint8_t>& objects) {
  if (objects.empty() || objects.size() > kMaxDroppedObjectBytes) return nullptr;
  KVPackedObjectSet set;
  if (!ReadStoredObjectSet(library, objects, set, &master, false)) return nullptr;
  std::vector<std::unique_ptr<CKVPaint>> paints = TakeDroppedPaints(set);
  if (paints.empty()) return nullptr;
  std::unique_ptr<CKVPaint> content;
  if (paints.size() == 1) {
    content = std::move(paints.front());
  } else {
    content = CKVGroup::GroupLoosePaints(&master, master, std::move(paints));
    if (!content) return nullptr;
  }
  // Merging comes last, so it happens only for a set that really produced content.
  MergeObjectSetTables(library, set, {content.get()});
  return content;
}

std::unique_ptr<CKVMasterObject> MasterFromDrop(CKVLibrary& library, const KVDroppedObjects& dropped) {
  auto master = std::make_unique<CKVMasterObject>();
  // The master gets its library first, because MasterContentFrom hands the master to the reader
  // and to the grouping.
  master->SetLibrary(&library);
  if (!dropped.objects.empty()) {
    std::unique_ptr<CKVPaint> content = MasterContentFrom(library, *master, dropped.objects);
    if (!content) return nullptr;
    master->SetContent(std::move(content));
  }
  KVImageBlock icon;
  // An icon that decodes wins over a rendered one. Failing that, the content is drawn, and a
  // master without content gets no icon here.
  if (DecodeIconBlock(dropped.icon, icon)) {
    master->SetIconFromImage(&icon);
  } else if (master->GetContent() != nullptr) {
    master->RenderIcon();
  }
  KVDragInfo info;
  int32_t flags = 0;
  // Without a valid descriptor the master keeps the name and description it was constructed with.
  if (ReadDroppedDragInfo(dropped.descriptor, info, flags)) {
    master->SetName(info.name);
    master->SetDescription(info.prompt);
  }
  return master;
}
