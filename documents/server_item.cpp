/*
 * Turns a list of model objects into one QMimeData holding several formats and hands it to the
 * clipboard or to a QDrag. CopyToClipboard and BeginDrag both store the objects, stamp the
 * descriptor and make the icon first, because FillDataSource reads these members and uses the icon
 * up. ComputeBounds serves both renderers and also sets the extents that the metafile takes as its
 * frame. After a drag, a mark that the drop target left on the data object decides whether the
 * source deletes its selection.
 */
#include "documents/server_item.h"

#include <QBuffer>
#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "documents/kalven_doc.h"
#include "formats/export/emf_writer.h"
#include "formats/export/export_content.h"
#include "model/base/draw/tool.h"
#include "model/document/containers/library.h"
#include "model/document/containers/object_set.h"
#include "model/document/document.h"
#include "model/document/drawing/preview_layout.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/vector/vector_format.h"
#include "model/text/text_block.h"
#include "model/text/text_clipboard.h"
#include "platform/clipboard.h"
#include "render/ports/gdiplus_dc.h"
#include "render/ports/metafile_dc.h"
#include "render/preview_renderer.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/icon_block.h"
#include "shell/clipboard/kv_clipboard.h"

namespace {

constexpr double kHundredthsOfMmPerModelUnit = 10.0;  // a model unit is 0.1 mm
// 25.4 mm to the inch at 0.1 mm per model unit.
constexpr double kTransferModelUnitsPerInch = 254.0;
constexpr int32_t kTransferDrawFullDetail = 1;

// The byte array copies the bytes, so the vector may be a temporary.
QByteArray TransferBytes(const std::vector<uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QString TransferMime(std::string_view mime) {
  return QString::fromLatin1(mime.data(), static_cast<qsizetype>(mime.size()));
}

// RTF of the first object with text, and every object's text as one plain text.
void AddObjectTexts(QMimeData& data, const std::vector<CKVPaint*>& objects) {
  std::u16string plain;
  bool rtfDone = false;
  for (CKVPaint* object : objects) {
    CKVText* text = object != nullptr ? object->FindTextBlock() : nullptr;
    if (text == nullptr || text->GetTextLength() == 0) continue;
    // The line break goes between texts already kept: "A", an empty text and "B" give "A", a line
    // break, "B".
    if (!plain.empty()) plain += u"\n";
    plain += text->GetText();
    // The flag is set on success, so when one object's RTF fails, the next object with text is
    // tried.
    if (!rtfDone) {
      kvplatform::MemoryClipboard rtf;
      if (CopyTextAsRtf(rtf, *text, 0, text->GetTextLength())) {
        std::string bytes(rtf.GetDataSize(kvplatform::kClipboardRtf), '\0');
        // Trims the buffer to the length that GetData reports.
        bytes.resize(rtf.GetData(kvplatform::kClipboardRtf, bytes.data(), bytes.size()));
        data.setData(TransferMime(kMimeRichText), QByteArray::fromStdString(bytes));
        rtfDone = true;
      }
    }
  }
  // Without text no text format is offered, rather than an empty one.
  if (plain.empty()) return;
  const QByteArray utf8 =
      QString::fromUtf16(plain.data(), static_cast<qsizetype>(plain.size())).toUtf8();
  data.setData(TransferMime(kMimeUtf8Text), utf8);
  data.setData(QStringLiteral("text/plain"), utf8);
}

}  // namespace

namespace {
constexpr const char* kTookCopiesProperty = "kvTookCopies";
}  // namespace

void MarkDropTookCopies(const QMimeData& data, int32_t targetRunId) {
  // Qt hands drop targets a const data object, hence the cast. A dynamic property is not one of
  // the data's formats, so it is not transferred with them.
  const_cast<QMimeData&>(data).setProperty(kTookCopiesProperty, targetRunId);
}

bool DropTookCopies(const QMimeData& data) {
  const QVariant mark = data.property(kTookCopiesProperty);
  // A missing property would read as 0 through toInt, so validity is tested before the stamp is
  // compared.
  return mark.isValid() && mark.toInt() == ApplicationInstanceStamp();
}

namespace {

Qt::DropAction RunSystemDrag(QDrag& drag, Qt::DropActions allowed) { return drag.exec(allowed, Qt::CopyAction); }

// Returns a reference, so that SetDragLoop can replace the stored loop; it starts as the system's.
KVDragLoop& DragLoop() {
  static KVDragLoop loop = &RunSystemDrag;
  return loop;
}

}  // namespace

// Null puts the system's loop back.
void SetDragLoop(KVDragLoop loop) { DragLoop() = loop != nullptr ? loop : &RunSystemDrag; }

// Both bits are required: effect 10 (2 + 8) from this instance deletes, while 2 or 8 alone does
// not.
bool DropDeletesSource(int effect, bool targetIsThisInstance) {
  return targetIsThisInstance && (effect & kDropEffectMove) != 0 && (effect & kDropEffectTookCopies) != 0;
}

CKVSrvrItem::CKVSrvrItem(CKalvenDoc& document) : m_document(document) {}

CKVSrvrItem::~CKVSrvrItem() = default;

void CKVSrvrItem::SetDragInfo(const KVDragInfo& info) {
  m_dragInfo = info;
  // The two stamps follow the whole-struct copy, which would otherwise overwrite them with the
  // caller's values.
  m_dragInfo.instance = ApplicationInstanceStamp();
  m_dragInfo.sourceDocument = m_document.GetTransferId();
}

// Serves the object set alone; the icon, the page fallback and both renderers use the document's
// own model.
CKVMasterDoc& CKVSrvrItem::GetSourceDocument() {
  if (m_sourceDocument != nullptr) return *m_sourceDocument;
  return m_document.Model();
}

bool CKVSrvrItem::HasDragIcon() const { return m_iconBits.size() == kTransferIconBytes; }

bool CKVSrvrItem::MakeDragIcon(const uint8_t* bits) {
  // Cleared first, so a failed drawing leaves no icon instead of the previous one. Bits that are
  // given must hold kTransferIconBytes bytes.
  m_iconBits.clear();
  if (bits != nullptr) {
    m_iconBits.assign(bits, bits + kTransferIconBytes);
    return true;
  }
  const QImage icon = RenderObjectsToBitmap(m_objects, &m_document.Model(), 1.0);
  if (icon.isNull()) return false;
  const QImage pixels = icon.convertToFormat(QImage::Format_ARGB32);
  if (pixels.width() != kTransferIconSide || pixels.height() != kTransferIconSide) return false;
  m_iconBits.resize(kTransferIconBytes);
  // Copied row by row into a packed buffer of 128 bytes a row, so row 5 starts at byte 640,
  // whatever the image's own line length.
  for (int row = 0; row < kTransferIconSide; ++row) {
    std::memcpy(m_iconBits.data() + static_cast<size_t>(row) * kTransferIconSide * 4,
                pixels.constScanLine(row), kTransferIconSide * 4);
  }
  return true;
}

bool CKVSrvrItem::ComputeBounds(KV_DRECT& bounds) {
  // Starts inside out, so a rectangle that no object has touched fails the test below.
  KV_DRECT found{1e101, 1e101, -1e101, -1e101};
  for (CKVPaint* object : m_objects) {
    if (object != nullptr) DefaultPreviewDrawer().AddToBounds(*object, found);
  }
  // Zero width or height still counts as found; infinite or NaN sides do not.
  const bool any = found.right >= found.left && found.bottom >= found.top &&
                   std::isfinite(found.right - found.left) && std::isfinite(found.bottom - found.top);
  if (any) {
    bounds = found;
  } else {
    CKVDocument& model = m_document.Model();
    bounds = KV_DRECT{0.0, 0.0, model.GetPageWidth(), model.GetPageHeight()};
  }
  if (bounds.left > bounds.right) std::swap(bounds.left, bounds.right);
  if (bounds.top > bounds.bottom) std::swap(bounds.top, bounds.bottom);
  // The extents are set even when the page stands in for the objects. The cast drops the fraction:
  // 123.45 units give 1234.
  m_extentX = static_cast<int32_t>((bounds.right - bounds.left) * kHundredthsOfMmPerModelUnit);
  m_extentY = static_cast<int32_t>((bounds.bottom - bounds.top) * kHundredthsOfMmPerModelUnit);
  return any;
}

std::vector<uint8_t> CKVSrvrItem::RenderMetafile() {
  KV_DRECT bounds{};
  // Must come first: it also sets the extents used for the frames below.
  if (!ComputeBounds(bounds)) return {};
  CKVDocument& model = m_document.Model();
  CKVTool tool(kTransferDotsPerInch, kTransferDotsPerInch, nullptr);
  const int32_t width = RoundHalfAwayFromZero(tool.ModelToDeviceX(bounds.right - bounds.left));
  const int32_t height = RoundHalfAwayFromZero(tool.ModelToDeviceY(bounds.bottom - bounds.top));
  // Bounds that round to zero pixels on a side give no metafile, whereas RenderPicture widens such
  // a side to one pixel.
  if (width <= 0 || height <= 0) return {};
  KVEmfPicture picture;
  picture.widthPixels = width;
  picture.heightPixels = height;
  picture.dotsPerInch = kTransferDotsPerInch;
  picture.penScale = tool.m_fixedScaleX;
  // 72 points to the inch, so about 8.33 pixels per point at 600 dots per inch.
  picture.fontPixelsPerPoint = kTransferDotsPerInch / 72.0;
  picture.frame[2] = m_extentX;
  picture.frame[3] = m_extentY;

  CKVEmfPlusDC port(&model);
  const int unitsPerInch = kTransferDotsPerInch;
  // The frame is in 0.01 mm, unlike the visible area below, which is in device pixels.
  const KV_DRECT frame{0.0, 0.0, static_cast<double>(m_extentX), static_cast<double>(m_extentY)};
  if (!port.BeginRecording(&unitsPerInch, &frame, nullptr)) return {};
  tool.AttachPort(&port);
  const RECT visible{0, 0, width, height};
  tool.SetVisibleArea(visible, false);
  tool.AddDirtyRect(visible, false);
  tool.SetModelOrigin(bounds.left, bounds.top);
  for (CKVPaint* object : m_objects) {
    if (object != nullptr) DefaultPreviewDrawer().DrawObject(*object, tool, kTransferDrawFullDetail);
  }
  // The port is declared after the tool and is destroyed before it, so it is detached here to
  // leave the tool no dangling pointer.
  tool.AttachPort(nullptr);
  const std::unique_ptr<CKVVectorFormat> list = port.EndRecording();
  if (list == nullptr) return {};
  return WriteEnhancedMetafile(*list, picture);
}

QImage CKVSrvrItem::RenderPicture() {
  KV_DRECT bounds{};
  if (!ComputeBounds(bounds)) return {};
  const double widthInches = (bounds.right - bounds.left) / kTransferModelUnitsPerInch;
  const double heightInches = (bounds.bottom - bounds.top) / kTransferModelUnitsPerInch;
  double dpi = kTransferPngDotsPerInch;
  const double longest = std::max(widthInches, heightInches);
  // Both sides share the lowered resolution, which keeps the proportions: 50 inches would need
  // 4800 pixels at 96, so the resolution drops to 81.92 and the side to 4096.
  if (longest * dpi > kTransferPngMaxSide) dpi = kTransferPngMaxSide / longest;
  const int width = std::max(1, static_cast<int>(std::ceil(widthInches * dpi)));
  const int height = std::max(1, static_cast<int>(std::ceil(heightInches * dpi)));
  QImage image(width, height, QImage::Format_ARGB32);
  if (image.isNull()) return {};
  image.fill(Qt::white);
  QPainter painter(&image);
  {
    // Port and tool live in an inner block, so they are gone before the painter they draw through
    // is ended.
    CKVGdiPlusDC port(&m_document.Model(), &painter);
    CKVTool tool(dpi, dpi, &port);
    const RECT visible{0, 0, width, height};
    tool.AttachPort(&port);
    tool.SetVisibleArea(visible, true);
    tool.AddDirtyRect(visible, true);
    tool.SetModelOrigin(bounds.left, bounds.top);
    for (CKVPaint* object : m_objects) {
      if (object != nullptr) DefaultPreviewDrawer().DrawObject(*object, tool, kTransferDrawFullDetail);
    }
    tool.AttachPort(nullptr);
  }
  painter.end();
  return image;
}

// The descriptor goes in unconditionally; a format that comes out empty is left out and the others
// still go.
std::unique_ptr<QMimeData> CKVSrvrItem::FillDataSource() {
  auto data = std::make_unique<QMimeData>();
  data->setData(TransferMime(kMimeDragInfo), TransferBytes(EncodeDragInfo(m_dragInfo)));
  const std::vector<uint8_t> objectSet = StoreObjectSet(GetSourceDocument(), m_objects);
  if (!objectSet.empty()) {
    data->setData(TransferMime(kMimeObject), TransferBytes(objectSet));
    RememberOwnTransfer(objectSet);
  }
  if (HasDragIcon()) {
    const KVImageBlock icon{32, kTransferIconSide, kTransferIconSide * 4, m_iconBits};
    data->setData(TransferMime(kMimeObjectIcon), TransferBytes(EncodeIconBlock(icon)));
    // The icon serves one transfer; another call needs MakeDragIcon again.
    m_iconBits.clear();
  }
  const std::vector<uint8_t> metafile = RenderMetafile();
  if (!metafile.empty()) data->setData(TransferMime(kMimeEnhMetafile), TransferBytes(metafile));
  const QImage picture = RenderPicture();
  if (!picture.isNull()) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.save(&buffer, "PNG")) data->setData(TransferMime(kMimePng), png);
  }
  AddObjectTexts(*data, m_objects);
  return data;
}

bool CKVSrvrItem::CopyToClipboard(const std::vector<CKVPaint*>& objects, const KVDragInfo& info,
                                  const uint8_t* iconBits) {
  if (objects.empty()) return false;
  SetObjects(objects);
  SetDragInfo(info);
  // The result is ignored because a transfer without an icon is valid.
  MakeDragIcon(iconBits);
  // All drawing is done before the clipboard is opened, so it is not held open meanwhile.
  const std::unique_ptr<QMimeData> data = FillDataSource();
  CKVClipboard clipboard;
  if (!clipboard.Open()) return false;
  const bool put = clipboard.Empty() && clipboard.SetMimeData(*data);
  // Close stands first in the condition, so it runs even when putting the data failed.
  return clipboard.Close() && put;
}

Qt::DropAction CKVSrvrItem::BeginDrag(QWidget* source, const std::vector<CKVPaint*>& objects,
                                      const KVDragInfo& info, const QPoint& grabOffset,
                                      const uint8_t* iconBits, bool* deleteSource) {
  // Set before the early return, so the caller reads a definite answer on that path too.
  if (deleteSource != nullptr) *deleteSource = false;
  if (source == nullptr || objects.empty()) return Qt::IgnoreAction;
  SetObjects(objects);
  SetDragInfo(info);
  MakeDragIcon(iconBits);
  QImage icon;
  if (HasDragIcon()) {
    // The QImage constructor only refers to m_iconBits, which FillDataSource clears below; the
    // deep copy has to be taken before that.
    icon = QImage(m_iconBits.data(), kTransferIconSide, kTransferIconSide, QImage::Format_ARGB32).copy();
  }
  auto* drag = new QDrag(source);
  QMimeData* data = FillDataSource().release();
  drag->setMimeData(data);  // the drag owns it
  if (!icon.isNull()) {
    drag->setPixmap(QPixmap::fromImage(icon));
    drag->setHotSpot(grabOffset);
  }
  const Qt::DropAction action = DragLoop()(*drag, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
  // Only this program's drop targets in this process mark the data, with this run's id; a move
  // reported by another process or program counts as a copy.
  const bool tookCopies = DropTookCopies(*data);
  int effect = action == Qt::MoveAction ? kDropEffectMove : 0;
  if (tookCopies) effect |= kDropEffectTookCopies;
  // The mark carries this run's id, so it answers both questions. A move with the mark gives
  // effect 10 and deletes; a move without it gives 2 and a copy with it 8, and both keep the
  // selection.
  if (deleteSource != nullptr) *deleteSource = DropDeletesSource(effect, tookCopies);
  // Deletion waits for the event loop and takes the data along, so `data` must not be kept beyond
  // this call.
  drag->deleteLater();
  return action;
}
