// The date, slide-number, header and footer fields of a slide: copies of its master's field
// placeholders with the texts the slide (or the document) gives them.
#include <algorithm>
#include <string>

#include "formats/powerpoint/import/build/ppt_import.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"

namespace {

constexpr uint8_t kPptBuiltFieldDate = 7;
constexpr uint8_t kPptBuiltFieldSlideNumber = 8;
constexpr uint8_t kPptBuiltFieldFooter = 9;
constexpr uint8_t kPptBuiltFieldHeader = 10;

// The date needs two things: its own flag and at least one of the user-date or today-date flags.
// Types other than the four fields are refused.
bool PptBuiltFieldAllowed(uint8_t type, uint16_t flags) {
  switch (type) {
    case kPptBuiltFieldDate:
      return (flags & kPptHasDate) != 0 && (flags & (kPptHasUserDate | kPptHasTodayDate)) != 0;
    case kPptBuiltFieldSlideNumber: return (flags & kPptHasSlideNumber) != 0;
    case kPptBuiltFieldFooter: return (flags & kPptHasFooter) != 0;
    case kPptBuiltFieldHeader: return (flags & kPptHasHeader) != 0;
    default: return false;
  }
}

std::u16string PptBuiltNumberText(uint32_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

void CPptImport::PlaceSlideFields(int pageIndex, bool ownHeadersFooters) {
  CKVPage* page = PageAt(pageIndex);
  if (page == nullptr) return;
  const PptHeadersFooters& texts = ownHeadersFooters ? m_slideHeadersFooters : DocumentHeadersFooters();
  // 0 makes the placeholder search below accept any master.
  const uint32_t masterId = CurrentSlide() != nullptr ? CurrentSlide()->slideAtom.masterIdRef : 0;
  const std::u16string number = PptBuiltNumberText(m_currentSlideIndex + 1);
  // Indexed by type minus 7, so the order must follow the constants, which must stay consecutive:
  // footer, type 9, is entry 2.
  const std::u16string* byType[4] = {&texts.date, &texts.slideNumber, &texts.footer, &texts.header};
  for (uint8_t type = kPptBuiltFieldDate; type <= kPptBuiltFieldHeader; ++type) {
    const PptPlaceholderEntry* entry = FindPlaceholderByKind(type, masterId);
    if (entry == nullptr || entry->paint == nullptr || !PptBuiltFieldAllowed(type, texts.flags)) continue;
    std::u16string text = *byType[type - kPptBuiltFieldDate];
    // Without a text of its own the field falls back to the one kept with the master's
    // placeholder.
    if (text.empty()) text = entry->text;
    // Every slide shows its own number, whatever the document's text says.
    if (type == kPptBuiltFieldSlideNumber && (!text.empty() || entry->fieldPosition >= 0)) text = number;
    const CKVText* own = entry->paint->FindTextBlock();
    // The master's text is nothing but the field character and there is nothing to put in its
    // place, so a copy would show only that character.
    if (text.empty() && own != nullptr && own->GetText().size() == 1 && entry->fieldPosition == 0) continue;
    // The master's own pin is reused, so the copy sits where the placeholder does.
    KV_DPOINT pin{entry->paint->GetPinXCell().GetDouble(), entry->paint->GetPinYCell().GetDouble()};
    CKVPaint* copy = page->ClonePaintAt(entry->paint, pin);
    if (copy == nullptr) continue;
    // Placeholders live on the hidden layer; without this the copy would stay invisible.
    copy->SetLayer(nullptr, Layers().normal);
    CKVText* block = copy->GetTextBlock();
    // With no replacement text the copy keeps the master's wording as it is.
    if (block == nullptr || text.empty()) continue;
    const auto length = static_cast<int32_t>(block->GetText().size());
    // A field position outside the text puts the text in front.
    const int32_t at = entry->fieldPosition >= 0 && entry->fieldPosition < length ? entry->fieldPosition : -1;
    KVTextEdit edit;
    // Exactly the field character is replaced. With the field at 5 in a six-character text and
    // number 12, characters 5 to 6 become "12". Without a usable position start and end are both
    // 0, a pure insertion.
    edit.start = at >= 0 ? at : 0;
    edit.end = at >= 0 ? at + 1 : 0;
    // Points into `text`, which must outlive the ReplaceText call.
    edit.inserted = text.data();
    edit.insertedLength = static_cast<int32_t>(text.size());
    block->ReplaceText(edit, false);
  }
}
