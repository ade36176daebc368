/*
 * Places clipboard content in a drawing by trying formats in a fixed order until one settles the
 * outcome. Each helper builds or reads its content, inserts it inside one user action and reports
 * a result, which decides whether the next format is tried. For the program's own objects the
 * script origin is taken before they are placed, and their scripts start only after the user
 * action has ended.
 */
#include "documents/clipboard/clipboard_paste.h"

#include <string>

#include "documents/kalven_doc.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/object_set.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/picture/picture.h"
#include "model/text/text_block.h"
#include "model/text/text_clipboard.h"
#include "shell/app_context.h"
#include "shell/app_messages.h"
#include "shell/application.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/drag_info.h"
#include "shell/clipboard/kv_clipboard.h"
#include "shell/message_box.h"

namespace {

// A pasted text box: 50 mm by 10 mm, centred on the point.
constexpr double kPastedTextWidth = 500.0;
// Lengths are in tenths of a millimetre, so 100.0 is 10 mm.
constexpr double kPastedTextHeight = 100.0;

// Needs the block to be an own transfer, the drag info to be readable, and both the instance stamp
// and the document's transfer id to match. The id alone is not enough, since it may come from
// another running instance. A failed check makes the objects foreign, so the user is asked before
// their scripts run.
bool CameFromThisDocument(CKalvenDoc& document, const CKVClipboard& clipboard,
                          const std::vector<uint8_t>& objectBlock) {
  if (!IsOwnTransfer(objectBlock)) return false;
  std::vector<uint8_t> bytes;
  KVDragInfo info;
  if (!clipboard.GetBytes(kClipFormatDragInfo, bytes) ||
      !DecodeDragInfo(bytes.data(), bytes.size(), info)) {
    return false;
  }
  return info.instance == ApplicationInstanceStamp() && info.sourceDocument == document.GetTransferId();
}

// Leaves scriptOrigin at its default, which counts as foreign; PlaceClipboardObjects sets the real
// one afterwards.
KVPasteOutcome Placed(std::string_view format, std::vector<CKVPaint*> placed) {
  KVPasteOutcome outcome;
  outcome.result = KVPasteResult::kPasted;
  outcome.format = format;
  outcome.placed = std::move(placed);
  return outcome;
}

KVPasteOutcome PasteObjects(CKalvenDoc& document, const CKVClipboard& clipboard,
                            CKVMasterGroup& container, const KV_DPOINT& point) {
  CKVDocument& model = document.Model();
  model.BeginUserAction(true);
  KVPasteOutcome outcome = PlaceClipboardObjects(document, clipboard, container, &point);
  model.EndUserAction(true);
  // Runs after EndUserAction, so neither the question to the user nor the scripts themselves fall
  // inside the paste's action.
  if (outcome.result == KVPasteResult::kPasted) RunPastedObjectScripts(document, outcome);
  return outcome;
}

KVPasteOutcome PastePicture(CKalvenDoc& document, const std::vector<uint8_t>& png,
                            CKVMasterGroup& container, const KV_DPOINT& point) {
  CKVDocument& model = document.Model();
  // The picture is made before the action begins, so data that cannot be read returns without an
  // action left open.
  std::unique_ptr<CKVRasterPicture> picture = model.CreateRasterPictureFromMemory(
      png.data(), static_cast<int32_t>(png.size()), "PNG", point, &container);
  if (picture == nullptr) return {};
  model.BeginUserAction(true);
  CKVPaint* placed = model.InsertPaint(std::move(picture), container, -1, true);
  model.EndUserAction(true);
  return Placed(kClipFormatPng, {placed});
}

// A text box holding the clipboard's text; `fill` puts the text in and answers whether any came.
template <typename Fill>
KVPasteOutcome PasteTextBox(CKalvenDoc& document, std::string_view format, CKVMasterGroup& container,
                            const KV_DPOINT& point, Fill fill) {
  CKVDocument& model = document.Model();
  std::unique_ptr<CKVShape> shape = CKVShape::CreateShapeWithGeometry(
      &container, model.NewObjectId(), point, kPastedTextWidth, kPastedTextHeight);
  if (shape == nullptr) return {};
  CKVText* text = shape->GetTextBlock();
  // The text is filled in while the shape still belongs to this function. If none came, the shape
  // is dropped here and no empty box reaches the document.
  if (text == nullptr || !fill(*text)) return {};
  model.BeginUserAction(true);
  CKVPaint* placed = model.InsertPaint(std::move(shape), container, -1, true);
  model.EndUserAction(true);
  return Placed(format, {placed});
}

// Carriage returns are removed so that line feeds alone break lines: "a\r\nb" becomes "a\nb",
// three units instead of four. Text with nothing left answers false, and no box is placed.
bool SetPlainText(CKVText& text, std::u16string value) {
  std::erase(value, u'\r');
  if (value.empty()) return false;
  return text.SetText(value.data(), static_cast<int32_t>(value.size()), nullptr);
}

}  // namespace

KVPasteOutcome PlaceClipboardObjects(CKalvenDoc& document, const CKVClipboard& clipboard,
                                     CKVMasterGroup& container, const KV_DPOINT* point) {
  std::vector<uint8_t> bytes;
  // The result is not tested here, because an empty block is handled below together with an
  // unreadable one.
  clipboard.GetBytes(kClipFormatObject, bytes);
  CKVDocument& model = document.Model();
  KVPackedObjectSet set;
  if (bytes.empty() || !ReadStoredObjectSet(model, bytes, set, &container, false) || set.objects.empty()) {
    ShowAppMessage(kPasteDamagedObjects, kMessageIconExclamation);
    KVPasteOutcome outcome;
    outcome.result = KVPasteResult::kDamaged;
    outcome.format = kClipFormatObject;
    return outcome;
  }
  // Must stay ahead of PlacePaints: the origin hashes the scripts the model holds now, and the
  // placed copies would change that hash.
  const KVCopiedScriptOrigin origin =
      CameFromThisDocument(document, clipboard, bytes) ? SameDocumentScriptOrigin(model) : ForeignScriptOrigin();
  KVPasteOutcome outcome = Placed(kClipFormatObject, model.PlacePaints(set, container, point, true));
  outcome.scriptOrigin = origin;
  return outcome;
}

// Kept apart from placing so that a caller can end its user action first, as PasteObjects does. An
// outcome with no placed objects runs nothing and asks nothing.
void RunPastedObjectScripts(CKalvenDoc& document, const KVPasteOutcome& outcome) {
  RunCopiedScripts(document.Model(), outcome.scriptOrigin, outcome.placed);
}

KVPasteOutcome PasteClipboardContent(CKalvenDoc& document, const CKVClipboard& clipboard,
                                     CKVMasterGroup* container, const KV_DPOINT* point) {
  CKVDocument& model = document.Model();
  // Without a container the active page is used, else the first page; with neither, the result is
  // kNothing.
  if (container == nullptr) container = model.GetActivePage() != nullptr ? model.GetActivePage() : model.GetPageAt(0);
  if (container == nullptr) return {};
  // A page of 2100 by 2970 gives the point (1050, 1485).
  const KV_DPOINT centre = point != nullptr ? *point
                                            : KV_DPOINT{model.GetPageWidth() / 2, model.GetPageHeight() / 2};
  // Objects settle the paste even when damaged: kDamaged is returned, and no picture or text is
  // tried in their place.
  if (clipboard.IsFormatAvailable(kClipFormatObject)) return PasteObjects(document, clipboard, *container, centre);
  std::vector<uint8_t> png;
  if (clipboard.GetBytes(kClipFormatPng, png)) {
    KVPasteOutcome outcome = PastePicture(document, png, *container, centre);
    // A picture that could not be made falls through to the text formats, and rich text that gave
    // nothing does the same below.
    if (outcome.result == KVPasteResult::kPasted) return outcome;
  }
  // The text readers take a non-const clipboard for their reads only.
  auto& reader = const_cast<CKVClipboard&>(clipboard);
  if (clipboard.IsFormatAvailable(kClipFormatRichText)) {
    KVPasteOutcome outcome = PasteTextBox(document, kClipFormatRichText, *container, centre, [&](CKVText& text) {
      // The range from 0 to the text's length covers whatever the new box holds.
      return PasteRtf(reader, text, nullptr, 0, text.GetTextLength()) > 0;
    });
    if (outcome.result == KVPasteResult::kPasted) return outcome;
  }
  std::u16string value;
  // From here the first reader that succeeds is final. If its text is empty once carriage returns
  // are gone, the result is kNothing and the later text formats are not tried.
  if (clipboard.GetUnicodeText(value)) {
    return PasteTextBox(document, kClipFormatUnicodeText, *container, centre,
                        [&](CKVText& text) { return SetPlainText(text, value); });
  }
  if (clipboard.GetOemText(value)) {
    return PasteTextBox(document, kClipFormatOemText, *container, centre,
                        [&](CKVText& text) { return SetPlainText(text, value); });
  }
  if (clipboard.GetAnsiText(value, nullptr)) {
    return PasteTextBox(document, kClipFormatText, *container, centre,
                        [&](CKVText& text) { return SetPlainText(text, value); });
  }
  return {};
}

// A clipboard that cannot be opened gives the same kNothing as one without a usable format, so
// callers cannot tell the two apart.
KVPasteOutcome PasteFromClipboard(CKalvenDoc& document, CKVMasterGroup* container, const KV_DPOINT* point) {
  CKVClipboard clipboard;
  if (!clipboard.Open()) return {};
  KVPasteOutcome outcome = PasteClipboardContent(document, clipboard, container, point);
  clipboard.Close();
  return outcome;
}
