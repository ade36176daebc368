// Paste, Paste Special, Paste as Previous and the pasting of pictures and text from other
// programs, Insert Picture and the two conversions of the drawing view. Each change of the model
// is one user action, so one Undo takes it back.
#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cstring>

#include "app/startup/kalvenstrom_app.h"
#include "documents/clipboard/clipboard_paste.h"
#include "documents/kalven_doc.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/picture/picture.h"
#include "model/text/text_block.h"
#include "model/text/text_clipboard.h"
#include "shell/base_view.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/kv_clipboard.h"
#include "shell/frame/active_window.h"
#include "view/commands/clipboard/paste_formats.h"
#include "view/commands/clipboard/paste_special_dialog.h"
#include "view/commands/clipboard/remembered_paste_formats.h"
#include "view/commands/editing_context.h"
#include "view/commands/view_commands.h"
#include "view/text/in_place_editor.h"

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

bool kvcmd::SetTextFromClipboard(KVEditingContext& context, const CKVClipboard& clipboard, int32_t format,
                                 CKVText& text) {
  return FillTextFromClipboard(clipboard, format, text, context.RecordingHistory());
}

bool kvcmd::PasteTextIntoSelection(KVEditingContext& context, const CKVClipboard& clipboard, int32_t format) {
  CKVDocument* document = context.GetDocument();
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  if (selection.empty() || document == nullptr) return false;
  CKVPaint* paint = selection.back().object != nullptr ? selection.back().object->AsPaint() : nullptr;
  if (paint == nullptr) return false;
  if (format != kPasteFormatNone) {
    if (!IsTextClipboardFormat(format)) return false;
  } else if (!ChooseTextClipboardFormat(clipboard, format)) {
    return false;
  }
  CKVText* text = paint->GetTextBlock();
  if (text == nullptr) return false;
  document->BeginUserAction(true);
  SetTextFromClipboard(context, clipboard, format, *text);
  document->EndUserAction(true);
  context.DrawObject(paint);
  context.UpdateDirtyArea();
  return true;
}

bool kvcmd::PasteTextAsShape(KVEditingContext& context, const CKVClipboard& clipboard, KV_DPOINT point,
                             int32_t format) {
  CKVDocument* document = context.GetDocument();
  CKVMasterGroup* container = context.GetShownContainer();
  CKVTransformer* frame = container != nullptr ? container->AsTransformer() : nullptr;
  if (document == nullptr || frame == nullptr) return false;
  // The pin is in the container's own coordinates (a group's are its local ones).
  KV_DPOINT pin = frame->WorldToLocalPoint(point);
  pin = {pin.x + kPastedTextShapeSide / 2.0, pin.y + kPastedTextShapeSide / 2.0};
  std::unique_ptr<CKVShape> shape = CKVShape::CreateShapeWithGeometry(
      container, document->NewObjectId(), pin, kPastedTextShapeSide, kPastedTextShapeSide);
  if (shape == nullptr || shape->GetTextBlock() == nullptr) return false;
  // A text shape shows only its text.
  shape->GetLinePart().SetPattern(0);
  shape->GetFillPart().SetPattern(0);
  // The text goes in before the shape enters the page, so the insertion alone is recorded.
  if (!FillTextFromClipboard(clipboard, format, *shape->GetTextBlock(), nullptr)) return false;
  CKVShape* placed = shape.get();
  if (!InsertAsSelection(context, std::move(shape), true)) return false;
  context.DrawObject(placed);
  placed->AutoFitText(context.RecordingHistory());
  context.DrawObject(placed);
  return true;
}

bool kvcmd::InsertAsSelection(KVEditingContext& context, std::unique_ptr<CKVPaint> paint, bool joinFromNew) {
  CKVDocument* document = context.GetDocument();
  // Only Paste names a source to join from; the other pastes leave it empty.
  CKVPlaceObject* previous = context.GetLastDuplicated();
  CKVPaint* placed = document->InsertPaint(std::move(paint), *context.GetShownContainer(), -1, true);
  if (placed == nullptr) return false;
  if (joinFromNew) {
    context.AutoConnect(placed, previous, true);
  } else {
    context.AutoConnect(previous, placed, true);
  }
  context.ClearSelection();
  context.AddSelectionEntry(placed);
  context.DrawObject(placed);
  return true;
}

// ---- the program's objects ----

void kvcmd::PasteObjects(KVEditingContext& context, const CKVClipboard& clipboard, const KV_DPOINT* point) {
  CKVDocument* model = context.GetDocument();
  CKVMasterGroup* container = context.GetShownContainer();
  CKalvenDoc* document = CKalvenDoc::FromModel(model);
  if (document == nullptr || container == nullptr || !clipboard.IsFormatAvailable(kClipFormatObject)) return;
  model->BeginUserAction(true);
  // Only Paste names a source to join from; the other pastes leave it empty.
  CKVPlaceObject* previous = context.GetLastDuplicated();
  const KVPasteOutcome outcome = PlaceClipboardObjects(*document, clipboard, *container, point);
  // What was selected anywhere in the document goes; the pasted objects are the selection here.
  model->ClearSelectionInViews();
  for (CKVPaint* paint : outcome.placed) {
    if (paint == nullptr) continue;
    context.AutoConnect(previous, paint, true);
    context.AddSelectionEntry(paint);
    EditCustomProperties(context, paint);
  }
  model->EndUserAction(true);
  // Scripts run after the objects stand on the page, and only as the trust rule lets them.
  if (outcome.result == KVPasteResult::kPasted) RunPastedObjectScripts(*document, outcome);
  context.InvalidateAll();
  context.UpdateDirtyArea();
}

// ---- pictures ----

bool kvcmd::PasteMetafile(KVEditingContext& context, const CKVClipboard& clipboard, KV_DPOINT point) {
  CKVDocument* document = context.GetDocument();
  CKVMasterGroup* container = context.GetShownContainer();
  std::vector<uint8_t> bytes;
  if (document == nullptr || container == nullptr || !clipboard.GetBytes(kClipFormatEnhMetafile, bytes) ||
      bytes.empty()) {
    return false;
  }
  auto picture = std::make_unique<CKVMFPicture>(container->GetOwnerInterface(), &document->GetResources());
  picture->SetId(document->NewObjectId());
  if (!picture->PlaceFromEmfBits(bytes.data(), static_cast<int32_t>(bytes.size()), point)) return false;
  return InsertAsSelection(context, std::move(picture));
}

bool kvcmd::PasteRasterPicture(KVEditingContext& context, const CKVClipboard& clipboard, KV_DPOINT point,
                               int32_t format) {
  CKVDocument* document = context.GetDocument();
  CKVMasterGroup* container = context.GetShownContainer();
  if (document == nullptr || container == nullptr) return false;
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
  std::unique_ptr<CKVRasterPicture> picture = document->CreateRasterPictureFromMemory(
      bytes.data(), static_cast<int32_t>(bytes.size()), codec, point, container);
  if (picture == nullptr) return false;
  return InsertAsSelection(context, std::move(picture));
}

// ---- Paste, Paste Special, Paste as Previous ----

void kvcmd::PasteFromClipboard(KVEditingContext& context, KV_DPOINT point) {
  CKVDocument* document = context.GetDocument();
  if (context.GetTextEditor().IsEditing()) {
    context.GetTextEditor().PasteText();
    return;
  }
  CKVClipboard clipboard;
  if (document == nullptr || !clipboard.Open(&context.GetWindow())) return;
  // The program's own objects carry their text too; then the objects are what is pasted.
  const bool ownObjects = clipboard.IsFormatAvailable(kClipFormatObject);
  if (!ownObjects && PasteTextIntoSelection(context, clipboard, kPasteFormatNone)) {
    clipboard.Close();
    return;
  }
  context.ClearSelection();
  if (ownObjects) {
    PasteObjects(context, clipboard, &point);
  } else {
    document->BeginUserAction(true);
    int32_t textFormat = kPasteFormatNone;
    const bool done = PasteMetafile(context, clipboard, point) ||
                      PasteRasterPicture(context, clipboard, point, kPasteFormatDib) ||
                      PasteRasterPicture(context, clipboard, point, kPasteFormatBitmap) ||
                      PasteRasterPicture(context, clipboard, point, kPasteFormatPng) ||
                      PasteRasterPicture(context, clipboard, point, kPasteFormatTiff);
    if (!done && ChooseTextClipboardFormat(clipboard, textFormat)) {
      PasteTextAsShape(context, clipboard, point, textFormat);
    }
    document->EndUserAction(true);
    context.UpdateDirtyArea();
  }
  clipboard.Close();
}

namespace {

// Pastes one chosen format: text into the selection or as a new shape, objects, or a picture.
void PasteChosenFormat(KVEditingContext& context, CKVDocument& document, const CKVClipboard& clipboard,
                       KV_DPOINT point, int32_t format) {
  if (kvcmd::PasteTextIntoSelection(context, clipboard, format)) return;
  context.ClearSelection();
  if (format == kPasteFormatObject) {
    kvcmd::PasteObjects(context, clipboard, &point);
    return;
  }
  document.BeginUserAction(true);
  if (IsTextClipboardFormat(format)) {
    kvcmd::PasteTextAsShape(context, clipboard, point, format);
  } else if (format == kPasteFormatEnhMetafile) {
    kvcmd::PasteMetafile(context, clipboard, point);
  } else {
    kvcmd::PasteRasterPicture(context, clipboard, point, format);
  }
  document.EndUserAction(true);
  context.UpdateDirtyArea();
}

}  // namespace

void kvcmd::PasteSpecial(KVEditingContext& context, KV_DPOINT point) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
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
  CKVPSDlg dialog(offered, &context.GetWindow());
  if (dialog.DoModal() != kIdOk || dialog.GetSelectedFormat() == kPasteFormatNone) return;
  const int32_t format = dialog.GetSelectedFormat();
  RememberPasteFormat(format);
  if (context.GetTextEditor().IsEditing()) {
    context.GetTextEditor().PasteTextFormat(format);
    return;
  }
  CKVClipboard clipboard;
  if (!clipboard.Open(nullptr)) return;
  PasteChosenFormat(context, *document, clipboard, point, format);
  clipboard.Close();
}

void kvcmd::PasteAsPrevious(KVEditingContext& context, KV_DPOINT point) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  const KVPasteFormats& remembered = RememberedPasteFormats();
  CKVClipboard clipboard;
  if (remembered.textFormat != kPasteFormatNone && ClipboardHolds(clipboard, remembered.textFormat)) {
    if (context.GetTextEditor().IsEditing()) {
      context.GetTextEditor().PasteTextFormat(remembered.textFormat);
      return;
    }
    if (!IsTextClipboardFormat(remembered.textFormat) || !clipboard.Open(nullptr)) return;
    // The text never goes into a selected object here: it becomes a new shape.
    document->BeginUserAction(true);
    PasteTextAsShape(context, clipboard, point, remembered.textFormat);
    document->EndUserAction(true);
    context.UpdateDirtyArea();
    clipboard.Close();
    return;
  }
  if (remembered.objectFormat == kPasteFormatNone || !ClipboardHolds(clipboard, remembered.objectFormat)) return;
  if (!clipboard.Open(nullptr)) return;
  PasteChosenFormat(context, *document, clipboard, point, remembered.objectFormat);
  clipboard.Close();
}

// ---- Insert Picture ----

bool kvcmd::InsertPictureAtCentre(KVEditingContext& context, const std::u16string& path, int32_t kind) {
  CKVDocument* document = context.GetDocument();
  CKVMasterGroup* container = context.GetShownContainer();
  if (document == nullptr || container == nullptr) return false;
  const RECT client = context.GetClientRectDevice();
  const KV_DPOINT centre = context.DeviceToModel({(client.left + client.right) / 2, (client.top + client.bottom) / 2});
  std::unique_ptr<CKVPicture> picture = document->InsertPictureFile(path, kind, centre, *container);
  if (picture == nullptr) return false;
  CKVPlaceObject* previous = context.GetFirstSelected();
  if ((context.GetModifierFlags() & kModifierShift) == 0) context.ClearSelection();
  document->BeginUserAction(true);
  CKVPaint* placed = document->InsertPaint(std::move(picture), *container, -1, true);
  if (placed != nullptr) {
    context.AutoConnect(previous, placed, true);
    context.AddSelectionEntry(placed);
    context.DrawObject(placed);
  }
  document->EndUserAction(true);
  context.UpdateDirtyArea();
  return placed != nullptr;
}

// ---- conversions ----

CKVPaint* kvcmd::MakeVectorPicture(KVEditingContext& context, CKVPaint* object) {
  CKVDocument* document = context.GetDocument();
  if (object == nullptr || document == nullptr) return nullptr;
  return document->ConvertPaintToVectorPicture(*object, true);
}

CKVPaint* kvcmd::ConvertPictureToGroup(KVEditingContext& context, CKVPaint* picture) {
  CKVDocument* document = context.GetDocument();
  if (picture == nullptr || document == nullptr || picture->AsPicture() == nullptr) return nullptr;
  return document->ConvertPictureToShapes(*picture, true);
}

namespace {

// Each selected object that converts is replaced in the selection by what it became; the others,
// and the whole selection when nothing converts, stay as they were.
void ConvertSelection(KVEditingContext& context, CKVDocument* document, std::vector<KVSelectionEntry>& selection,
                      CKVPaint* (*convert)(KVEditingContext&, CKVPaint*)) {
  if (document == nullptr || selection.empty()) return;
  // The replaced objects leave the selection as they leave the drawing; walk a copy.
  std::vector<CKVPaint*> objects;
  for (const KVSelectionEntry& entry : selection) {
    if (CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr) objects.push_back(paint);
  }
  std::vector<std::pair<CKVPaint*, CKVPaint*>> replaced;
  document->BeginUserAction(true);
  for (CKVPaint* paint : objects) {
    if (CKVPaint* made = convert(context, paint)) replaced.emplace_back(paint, made);
  }
  document->EndUserAction(true);
  for (const auto& [old, made] : replaced) {
    auto entry = std::find_if(selection.begin(), selection.end(),
                              [old = old](const KVSelectionEntry& e) { return e.object == old; });
    if (entry != selection.end()) {
      entry->object = made;
      entry->marks.clear();
    } else {
      context.AddSelectionEntry(made);
    }
    context.DrawObject(made);
  }
  context.InvalidateAll();
  context.UpdateDirtyArea();
}

}  // namespace

void kvcmd::OnConvertToVectorPicture(KVEditingContext& context) {
  ConvertSelection(context, context.GetDocument(), context.GetSelectionList(), &kvcmd::MakeVectorPicture);
}

void kvcmd::OnConvertPictureToShapes(KVEditingContext& context) {
  ConvertSelection(context, context.GetDocument(), context.GetSelectionList(), &kvcmd::ConvertPictureToGroup);
}
