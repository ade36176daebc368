// Pastes arbitrary bytes into a drawing and takes the paste back with Undo, again and again: as
// the object block of the clipboard (placed as a paste places it) or as a text pasted as a shape
// (fitted to its text). The first byte picks the kind (bit 7: text), whether each undo is redone
// and undone once more (bit 6) and how many rounds run (the low bits). A crash, a sanitizer
// report or a leak is a fault: Undo must leave no cell of a pasted drawable with the tracker.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/object_set.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"

namespace {

constexpr size_t kMaxPastedText = 512;

void PasteTextShape(CKVDocument& document, CKVPage& page, const std::vector<uint8_t>& bytes, int round) {
  std::u16string text;
  for (size_t i = 0; i < bytes.size() && text.size() < kMaxPastedText; ++i) {
    if (bytes[i] != '\r') text += static_cast<char16_t>(bytes[i]);
  }
  if (text.empty()) text = u"x";
  const KV_DPOINT at{100.0 + 10.0 * round, 100.0};
  std::unique_ptr<CKVShape> shape = CKVShape::CreateShapeWithGeometry(&page, document.NewObjectId(), at, 500.0, 100.0);
  if (shape == nullptr || shape->GetTextBlock() == nullptr) std::abort();
  shape->GetTextBlock()->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
  document.BeginUserAction(true);
  CKVPaint* placed = document.InsertPaint(std::move(shape), page, -1, true);
  if (placed != nullptr) placed->AutoFitText(&document.GetHistory());
  document.EndUserAction(true);
}

void PasteObjectBlock(CKVDocument& document, CKVPage& page, const std::vector<uint8_t>& bytes, int round) {
  document.BeginUserAction(true);
  KVPackedObjectSet set;
  if (ReadStoredObjectSet(document, bytes, set, &page, false) && !set.objects.empty()) {
    const KV_DPOINT centre{100.0 + 10.0 * round, 100.0};
    (void)document.PlacePaints(set, page, &centre, true);
  }
  document.EndUserAction(true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = [] {
    InstallFormulaEngine();
    return true;
  }();
  (void)installed;
  if (size == 0) return 0;
  const bool asText = (data[0] & 0x80) != 0;
  const bool redo = (data[0] & 0x40) != 0;
  const int rounds = 1 + data[0] % 6;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  CKVDocument document;
  document.InitNewDocument();
  CKVPage* page = document.GetPageAt(0);
  if (page == nullptr) std::abort();
  for (int round = 0; round < rounds; ++round) {
    if (asText) {
      PasteTextShape(document, *page, bytes, round);
    } else {
      PasteObjectBlock(document, *page, bytes, round);
    }
    document.Undo();
    if (redo) {
      document.Redo();
      document.Undo();
    }
  }
  return 0;
}
