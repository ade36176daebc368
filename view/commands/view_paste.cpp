// Paste, Paste Special, Paste as Previous and the pasting of pictures and text from other
// programs, Insert Picture and the two conversions of the drawing view. Each change of the model
// is one user action, so one Undo takes it back.
#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cstring>

#include "app/clipboard/clipboard_formats.h"
#include "app/clipboard/kv_clipboard.h"
#include "app/frame/active_window.h"
#include "app/startup/kalvenstrom_app.h"
#include "documents/clipboard_paste.h"
#include "documents/kalven_doc.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/picture/picture.h"
#include "model/text/text_block.h"
#include "model/text/text_clipboard.h"
#include "view/commands/paste_formats.h"
#include "view/commands/paste_special_dialog.h"
#include "view/commands/remembered_paste_formats.h"
#include "view/kalven_view.h"

namespace {

// A text pasted as a new shape starts one model unit square at the paste point and then grows
// to fit its text.
constexpr double kPastedTextShapeSide = 1.0;
constexpr size_t kBitmapFileHeaderSize = 14;
constexpr size_t kBitmapInfoHeaderMin = 12;

uint32_t ReadLittle32(const std::vector<uint8_t>& bytes, size_t at) {
  if (at + 4 > bytes.size()) return 0;
  return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

void WriteLittle32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A device-independent bitmap becomes a BMP file: the file header in front tells where the pixels
// start, after the info header, its colour masks and its palette. Empty for a block too short to
// hold an info header.
std::vector<uint8_t> BitmapFileFromDib(const std::vector<uint8_t>& dib) {
  if (dib.size() < kBitmapInfoHeaderMin) return {};
  const uint32_t headerSize = ReadLittle32(dib, 0);
  if (headerSize < kBitmapInfoHeaderMin || headerSize > dib.size()) return {};
  uint32_t extra = 0;
  if (headerSize >= 40) {
    const uint32_t bitCount = dib[14] | (dib[15] << 8);
    const uint32_t compression = ReadLittle32(dib, 16);
    uint32_t colours = ReadLittle32(dib, 32);
    if (colours == 0 && bitCount <= 8) colours = 1u << bitCount;
    if (colours > 256) return {};
    extra = colours * 4;
    // Bit-field masks follow a plain info header.
    if (headerSize == 40 && (compression == 3 || compression == 6)) extra += compression == 3 ? 12 : 16;
  }
  std::vector<uint8_t> file(kBitmapFileHeaderSize + dib.size(), 0);
  file[0] = 'B';
  file[1] = 'M';
  WriteLittle32(file, 2, static_cast<uint32_t>(file.size()));
  WriteLittle32(file, 10, static_cast<uint32_t>(kBitmapFileHeaderSize + headerSize + extra));
  std::memcpy(file.data() + kBitmapFileHeaderSize, dib.data(), dib.size());
  return file;
}

// TIFF reaches the picture through PNG, when the image codecs read TIFF at all.
std::vector<uint8_t> PngFromTiff(const std::vector<uint8_t>& tiff) {
  const QImage image = QImage::fromData(tiff.data(), static_cast<int>(tiff.size()), "TIFF");
  if (image.isNull()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return std::vector<uint8_t>(png.begin(), png.end());
}

// The clipboard readers of the text layer read through the platform interface, reads only.
kvplatform::Clipboard& TextReader(const CKVClipboard& clipboard) { return const_cast<CKVClipboard&>(clipboard); }

// Replaces the whole text by the clipboard's text in one text format.
bool FillTextFromClipboard(const CKVClipboard& clipboard, int32_t format, CKVText& text,
                           CKVCommandHistory* history) {
  const int32_t length = text.GetTextLength();
  switch (format) {
    case kPasteFormatRichText:
      PasteRtf(TextReader(clipboard), text, history, 0, length);
      return true;
    case kPasteFormatUnicodeText:
      return PasteUnicodeText(TextReader(clipboard), text, history, 0, length) != 0;
    case kPasteFormatText:
      return PasteAnsiText(TextReader(clipboard), text, history, 0, length) != 0;
    case kPasteFormatOemText: {
      std::u16string value;
      if (!clipboard.GetOemText(value)) return false;
      if (!value.empty()) text.SetText(value.data(), static_cast<int32_t>(value.size()), history);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

// ---- the remembered Paste Special formats ----

KVPasteFormats& RememberedPasteFormats() {
  if (CKalvenstromApp* app = GetKalvenstromApp()) return app->GetPasteFormats();
  // Without the program's application object (tests, tools) the choice lives for the run.
  static KVPasteFormats runFormats;
  return runFormats;
}

void RememberPasteFormat(int32_t format) {
  KVPasteFormats& formats = RememberedPasteFormats();
  if (format == kPasteFormatRichText || format == kPasteFormatText || format == kPasteFormatUnicodeText) {
    formats.textFormat = format;
  } else {
    formats.objectFormat = format;
  }
}

// ---- text ----

bool CKalvenView::SetTextFromClipboard(const CKVClipboard& clipboard, int32_t format, CKVText& text) {
  return FillTextFromClipboard(clipboard, format, text, RecordingHistory());
}

bool CKalvenView::PasteTextIntoSelection(const CKVClipboard& clipboard, int32_t format) {
  if (m_selection.empty() || m_document == nullptr) return false;
  CKVPaint* paint = m_selection.back().object != nullptr ? m_selection.back().object->AsPaint() : nullptr;
  if (paint == nullptr) return false;
  if (format != kPasteFormatNone) {
    if (!IsTextClipboardFormat(format)) return false;
  } else if (!ChooseTextClipboardFormat(clipboard, format)) {
    return false;
  }
  CKVText* text = paint->GetTextBlock();
  if (text == nullptr) return false;
  m_document->BeginUserAction(true);
  SetTextFromClipboard(clipboard, format, *text);
  m_document->EndUserAction(true);
  DrawObject(paint);
  UpdateDirtyArea();
  return true;
}

bool CKalvenView::PasteTextAsShape(const CKVClipboard& clipboard, KV_DPOINT point, int32_t format) {
  if (m_document == nullptr || m_page == nullptr) return false;
  const KV_DPOINT pin{point.x + kPastedTextShapeSide / 2.0, point.y + kPastedTextShapeSide / 2.0};
  std::unique_ptr<CKVShape> shape = CKVShape::CreateShapeWithGeometry(
      m_page, m_document->NewObjectId(), pin, kPastedTextShapeSide, kPastedTextShapeSide);
  if (shape == nullptr || shape->GetTextBlock() == nullptr) return false;
  // A text shape shows only its text.
  shape->GetLinePart().SetPattern(0);
  shape->GetFillPart().SetPattern(0);
  // The text goes in before the shape enters the page, so the insertion alone is recorded.
  if (!FillTextFromClipboard(clipboard, format, *shape->GetTextBlock(), nullptr)) return false;
  CKVShape* placed = shape.get();
  if (!InsertAsSelection(std::move(shape), true)) return false;
  DrawObject(placed);
  placed->AutoFitText(RecordingHistory());
  DrawObject(placed);
  return true;
}

bool CKalvenView::InsertAsSelection(std::unique_ptr<CKVPaint> paint, bool joinFromNew) {
  // Only Paste names a source to join from; the other pastes leave it empty.
  CKVPlaceObject* previous = m_lastDuplicated;
  CKVPaint* placed = m_document->InsertPaint(std::move(paint), *m_page, -1, true);
  if (placed == nullptr) return false;
  if (joinFromNew) {
    AutoConnect(placed, previous, true);
  } else {
    AutoConnect(previous, placed, true);
  }
  ClearSelection();
  AddSelectionEntry(placed);
  DrawObject(placed);
  return true;
}

// ---- the program's objects ----

void CKalvenView::PasteObjects(const CKVClipboard& clipboard, const KV_DPOINT* point) {
  CKalvenDoc* document = CKalvenDoc::FromModel(m_document);
  if (document == nullptr || m_page == nullptr || !clipboard.IsFormatAvailable(kClipFormatObject)) return;
  m_document->BeginUserAction(true);
  // Only Paste names a source to join from; the other pastes leave it empty.
  CKVPlaceObject* previous = m_lastDuplicated;
  const KVPasteOutcome outcome = PlaceClipboardObjects(*document, clipboard, *m_page, point);
  // What was selected anywhere in the document goes; the pasted objects are the selection here.
  m_document->ClearSelectionInViews();
  for (CKVPaint* paint : outcome.placed) {
    if (paint == nullptr) continue;
    AutoConnect(previous, paint, true);
    AddSelectionEntry(paint);
  }
  m_document->EndUserAction(true);
  // Scripts run after the objects stand on the page, and only as the trust rule lets them.
  if (outcome.result == KVPasteResult::kPasted) RunPastedObjectScripts(*document, outcome);
  InvalidateAll();
  UpdateDirtyArea();
}

// ---- pictures ----

bool CKalvenView::PasteMetafile(const CKVClipboard& clipboard, KV_DPOINT point) {
  std::vector<uint8_t> bytes;
  if (m_document == nullptr || m_page == nullptr || !clipboard.GetBytes(kClipFormatEnhMetafile, bytes) ||
      bytes.empty()) {
    return false;
  }
  auto picture = std::make_unique<CKVMFPicture>(m_page->GetOwnerInterface(), &m_document->GetResources());
  picture->SetId(m_document->NewObjectId());
  if (!picture->PlaceFromEmfBits(bytes.data(), static_cast<int32_t>(bytes.size()), point)) return false;
  return InsertAsSelection(std::move(picture));
}

bool CKalvenView::PasteRasterPicture(const CKVClipboard& clipboard, KV_DPOINT point, int32_t format) {
  if (m_document == nullptr || m_page == nullptr) return false;
  std::vector<uint8_t> bytes;
  if (!clipboard.GetBytes(PasteFormatName(format), bytes) || bytes.empty()) return false;
  const char* codec = nullptr;
  switch (format) {
    case kPasteFormatPng: codec = "PNG"; break;
    case kPasteFormatBitmap: codec = "BMP"; break;
    case kPasteFormatDib:
      bytes = BitmapFileFromDib(bytes);
      codec = "BMP";
      break;
    case kPasteFormatTiff:
      bytes = PngFromTiff(bytes);
      codec = "PNG";
      break;
    default: return false;
  }
  if (bytes.empty()) return false;
  std::unique_ptr<CKVRasterPicture> picture = m_document->CreateRasterPictureFromMemory(
      bytes.data(), static_cast<int32_t>(bytes.size()), codec, point, m_page);
  if (picture == nullptr) return false;
  return InsertAsSelection(std::move(picture));
}

// ---- Paste, Paste Special, Paste as Previous ----

void CKalvenView::PasteFromClipboard(KV_DPOINT point) {
  if (m_textEditor.IsEditing()) {
    m_textEditor.PasteText();
    return;
  }
  CKVClipboard clipboard;
  if (m_document == nullptr || !clipboard.Open(this)) return;
  // The program's own objects carry their text too; then the objects are what is pasted.
  const bool ownObjects = clipboard.IsFormatAvailable(kClipFormatObject);
  if (!ownObjects && PasteTextIntoSelection(clipboard, kPasteFormatNone)) {
    clipboard.Close();
    return;
  }
  ClearSelection();
  if (ownObjects) {
    PasteObjects(clipboard, &point);
  } else {
    m_document->BeginUserAction(true);
    int32_t textFormat = kPasteFormatNone;
    const bool done = PasteMetafile(clipboard, point) || PasteRasterPicture(clipboard, point, kPasteFormatDib) ||
                      PasteRasterPicture(clipboard, point, kPasteFormatBitmap) ||
                      PasteRasterPicture(clipboard, point, kPasteFormatPng) ||
                      PasteRasterPicture(clipboard, point, kPasteFormatTiff);
    if (!done && ChooseTextClipboardFormat(clipboard, textFormat)) PasteTextAsShape(clipboard, point, textFormat);
    m_document->EndUserAction(true);
    UpdateDirtyArea();
  }
  clipboard.Close();
}

// Pastes one chosen format: text into the selection or as a new shape, objects, or a picture.
static void PasteChosenFormat(CKalvenView& view, CKVDocument& document, const CKVClipboard& clipboard,
                              KV_DPOINT point, int32_t format) {
  if (view.PasteTextIntoSelection(clipboard, format)) return;
  view.ClearSelection();
  if (format == kPasteFormatObject) {
    view.PasteObjects(clipboard, &point);
    return;
  }
  document.BeginUserAction(true);
  if (IsTextClipboardFormat(format)) {
    view.PasteTextAsShape(clipboard, point, format);
  } else if (format == kPasteFormatEnhMetafile) {
    view.PasteMetafile(clipboard, point);
  } else {
    view.PasteRasterPicture(clipboard, point, format);
  }
  document.EndUserAction(true);
  view.UpdateDirtyArea();
}

void CKalvenView::PasteSpecial(KV_DPOINT point) {
  if (m_document == nullptr) return;
  std::vector<int32_t> offered;
  {
    CKVClipboard probe;
    size_t count = 0;
    const KVPasteFormat* formats = PasteSpecialFormats(count);
    for (size_t i = 0; i < count; ++i) {
      if (ClipboardHolds(probe, formats[i].number)) offered.push_back(formats[i].number);
    }
  }
  if (offered.empty()) return;
  CKVPSDlg dialog(offered, this);
  if (dialog.DoModal() != kIdOk || dialog.GetSelectedFormat() == kPasteFormatNone) return;
  const int32_t format = dialog.GetSelectedFormat();
  RememberPasteFormat(format);
  if (m_textEditor.IsEditing()) {
    m_textEditor.PasteTextFormat(format);
    return;
  }
  CKVClipboard clipboard;
  if (!clipboard.Open(nullptr)) return;
  PasteChosenFormat(*this, *m_document, clipboard, point, format);
  clipboard.Close();
}

void CKalvenView::PasteAsPrevious(KV_DPOINT point) {
  if (m_document == nullptr) return;
  const KVPasteFormats& remembered = RememberedPasteFormats();
  CKVClipboard clipboard;
  if (remembered.textFormat != kPasteFormatNone && ClipboardHolds(clipboard, remembered.textFormat)) {
    if (m_textEditor.IsEditing()) {
      m_textEditor.PasteTextFormat(remembered.textFormat);
      return;
    }
    if (!IsTextClipboardFormat(remembered.textFormat) || !clipboard.Open(nullptr)) return;
    // The text never goes into a selected object here: it becomes a new shape.
    m_document->BeginUserAction(true);
    PasteTextAsShape(clipboard, point, remembered.textFormat);
    m_document->EndUserAction(true);
    UpdateDirtyArea();
    clipboard.Close();
    return;
  }
  if (remembered.objectFormat == kPasteFormatNone || !ClipboardHolds(clipboard, remembered.objectFormat)) return;
  if (!clipboard.Open(nullptr)) return;
  PasteChosenFormat(*this, *m_document, clipboard, point, remembered.objectFormat);
  clipboard.Close();
}

// ---- Insert Picture ----

bool CKalvenView::InsertPictureAtCentre(const std::u16string& path, int32_t kind) {
  if (m_document == nullptr || m_page == nullptr) return false;
  const RECT client = GetClientRectDevice();
  const KV_DPOINT centre = DeviceToModel({(client.left + client.right) / 2, (client.top + client.bottom) / 2});
  std::unique_ptr<CKVPicture> picture = m_document->InsertPictureFile(path, kind, centre, *m_page);
  if (picture == nullptr) return false;
  CKVPlaceObject* previous = GetFirstSelected();
  if ((GetModifierFlags() & kModifierShift) == 0) ClearSelection();
  m_document->BeginUserAction(true);
  CKVPaint* placed = m_document->InsertPaint(std::move(picture), *m_page, -1, true);
  if (placed != nullptr) {
    AutoConnect(previous, placed, true);
    AddSelectionEntry(placed);
    DrawObject(placed);
  }
  m_document->EndUserAction(true);
  UpdateDirtyArea();
  return placed != nullptr;
}

// ---- conversions ----

CKVPaint* CKalvenView::MakeVectorPicture(CKVPaint* object) {
  if (object == nullptr || m_document == nullptr) return nullptr;
  return m_document->ConvertPaintToVectorPicture(*object, true);
}

CKVPaint* CKalvenView::ConvertPictureToGroup(CKVPaint* picture) {
  if (picture == nullptr || m_document == nullptr || picture->AsPicture() == nullptr) return nullptr;
  return m_document->ConvertPictureToShapes(*picture, true);
}

// Each selected object that converts is replaced in the selection by what it became; the others,
// and the whole selection when nothing converts, stay as they were.
static void ConvertSelection(CKalvenView& view, CKVDocument* document, std::vector<KVSelectionEntry>& selection,
                             CKVPaint* (CKalvenView::*convert)(CKVPaint*)) {
  if (document == nullptr || selection.empty()) return;
  // The replaced objects leave the selection as they leave the drawing; walk a copy.
  std::vector<CKVPaint*> objects;
  for (const KVSelectionEntry& entry : selection) {
    if (CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr) objects.push_back(paint);
  }
  std::vector<std::pair<CKVPaint*, CKVPaint*>> replaced;
  document->BeginUserAction(true);
  for (CKVPaint* paint : objects) {
    if (CKVPaint* made = (view.*convert)(paint)) replaced.emplace_back(paint, made);
  }
  document->EndUserAction(true);
  for (const auto& [old, made] : replaced) {
    auto entry = std::find_if(selection.begin(), selection.end(),
                              [old = old](const KVSelectionEntry& e) { return e.object == old; });
    if (entry != selection.end()) {
      entry->object = made;
      entry->marks.clear();
    } else {
      view.AddSelectionEntry(made);
    }
    view.DrawObject(made);
  }
  view.InvalidateAll();
  view.UpdateDirtyArea();
}

void CKalvenView::OnConvertToVectorPicture() {
  ConvertSelection(*this, m_document, m_selection, &CKalvenView::MakeVectorPicture);
}

void CKalvenView::OnConvertPictureToShapes() {
  ConvertSelection(*this, m_document, m_selection, &CKalvenView::ConvertPictureToGroup);
}
