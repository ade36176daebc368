/*
 * Handles click actions in two stages. The readers collect an action as stored, an atom plus an
 * optional string, and for text also the character range it covers. PptActionTarget later resolves
 * such an action against the import's context, where hyperlinks, slide lists and page counts must
 * already be known. An action that cannot be resolved yields a target of kind kNone, not an error.
 */
#include "formats/powerpoint/import/shapes/ppt_actions.h"

#include <algorithm>

#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"

namespace {

// Values of the atom's action field that can produce a link.
constexpr uint8_t kPptActionProgram = 2;
constexpr uint8_t kPptActionJump = 3;
constexpr uint8_t kPptActionHyperlink = 4;
// Values of the atom's hyperlinkType field, consulted only for the hyperlink action.
constexpr uint8_t kPptLinkSlideNumber = 7;
constexpr uint8_t kPptLinkUrl = 8;
constexpr uint16_t kPptInteractiveInfoAtom = 4083;
constexpr uint16_t kPptInteractiveInfo = 4082;
constexpr uint16_t kPptTextInteractiveInfoAtom = 4063;

// A part of a location read as a decimal number when it is one in full; empty counts as 0.
std::optional<uint32_t> PptActionNumber(const std::u16string& part) {
  // The value is at most UINT32_MAX before each step, so 64 bits hold the next digit. 4294967295
  // is accepted, 4294967296 is not.
  uint64_t value = 0;
  for (char16_t c : part) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - u'0');
    if (value > UINT32_MAX) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

PptLinkTarget PptActionPage(int64_t page, const PptLinkContext& context) {
  PptLinkTarget target;
  // The page is signed so that a caller's -1 fails here instead of wrapping to a large page
  // number.
  if (page >= 0 && page < context.pageCount) {
    target.kind = PptLinkTarget::Kind::kPage;
    target.page = static_cast<uint32_t>(page);
  }
  return target;
}

// A slide link's location: "slide id,slide number,title", each part before its comma.
PptLinkTarget PptActionSlideLocation(const std::u16string& location, const PptLinkContext& context) {
  std::u16string parts[3];
  size_t start = 0;
  // In "256,3,Title" the parts become 256 and 3; the title has no comma after it, so the loop
  // stops and leaves the third part empty.
  for (int i = 0; i < 3; ++i) {
    const size_t comma = location.find(u',', start);
    if (comma == std::u16string::npos) break;
    parts[i] = location.substr(start, comma - start);
    start = comma + 1;
  }
  // A numeric first part decides the result: if its id is not in the list there is no link, and
  // the slide number is not tried.
  if (const std::optional<uint32_t> slideId = PptActionNumber(parts[0])) {
    const CPptSlideList* list =
        context.directory == nullptr ? nullptr
                                     : context.directory->List(context.readingMasters ? kPptMastersList : kPptSlidesList);
    const uint16_t position = list == nullptr ? 0xFFFF : list->IndexOf(*slideId);
    return position == 0xFFFF ? PptLinkTarget{} : PptActionPage(position, context);
  }
  // Slide numbers count from 1, pages from 0: number 3 is page 2.
  if (const std::optional<uint32_t> number = PptActionNumber(parts[1]); number && *number >= 1) {
    return PptActionPage(int64_t{*number} - 1, context);
  }
  return {};
}

}  // namespace

PptLinkTarget PptActionTarget(const PptInteractiveInfo& atom, const std::u16string& text,
                              const PptLinkContext& context) {
  PptLinkTarget target;
  if (atom.action == kPptActionProgram) {
    target.kind = PptLinkTarget::Kind::kProgram;
    target.text = text;
  } else if (atom.action == kPptActionJump) {
    const int64_t current = context.currentSlide;
    // -1 means no slide and fails the range test below, as do a step back from slide 0 and the
    // last slide of an empty show.
    int64_t slide = -1;
    switch (atom.jump) {
      case 1: slide = current + 1; break;
      case 2: case 5: slide = current - 1; break;
      case 3: slide = 0; break;
      case 4: slide = int64_t{context.slideCount} - 1; break;
      default: break;
    }
    // Checked against the slides before the pages, so a step past the last slide gives no link
    // even if the document has further pages.
    if (slide >= 0 && slide < context.slideCount) target = PptActionPage(slide, context);
  } else if (atom.action == kPptActionHyperlink && context.hyperlinks != nullptr) {
    const auto found = std::find_if(context.hyperlinks->begin(), context.hyperlinks->end(),
                                    [&](const PptHyperlink& link) { return link.id == atom.exHyperlinkIdRef; });
    if (found == context.hyperlinks->end()) return target;
    if (atom.hyperlinkType == kPptLinkUrl && !found->target.empty()) {
      target.kind = PptLinkTarget::Kind::kText;
      target.text = found->target;
    } else if (atom.hyperlinkType == kPptLinkSlideNumber && !found->location.empty()) {
      target = PptActionSlideLocation(found->location, context);
    }
  }
  return target;
}

std::optional<PptInteractiveAction> PptReadInteractiveInfo(CPptStream& stream, uint32_t end) {
  const uint32_t start = stream.Tell();
  PptInteractiveAction action;
  if (PptFindRecord(stream, kPptCString, end, nullptr)) PptReadTextAtom(stream, action.text);
  // The text and the atom may come in either order, so the second search starts again from the
  // first child.
  stream.Seek(start);
  PptRecordHeader header;
  std::optional<PptInteractiveAction> result;
  if (PptFindRecord(stream, kPptInteractiveInfoAtom, end, &header) && header.length >= 16) {
    PptSeekTo(stream, header.BodyStart());
    if (PptReadInteractiveInfoBody(stream, action.atom)) result = std::move(action);
  }
  stream.Seek(start);
  return result;
}

std::vector<PptTextRangeLink> PptReadTextRangeLinks(CPptStream& stream, uint32_t end, uint32_t textLength) {
  std::vector<PptTextRangeLink> links;
  std::optional<PptInteractiveAction> pending;
  PptRecordHeader header;
  while (PptNextChild(stream, end, header)) {
    if (header.type == kPptInteractiveInfo && header.instance == 0) {
      // PptNextChild accepted this End as inside the stream, so it fits 32 bits.
      pending = PptReadInteractiveInfo(stream, static_cast<uint32_t>(header.End()));
    } else if (header.type == kPptTextInteractiveInfoAtom) {
      uint32_t first = 0, last = 0;
      if (PptReadPair32(stream, first, last) && pending && first < textLength && first < last) {
        // For a text of 10 characters, a stored range of 4 to 11 becomes 4 to 10.
        links.push_back({first, std::min(last, textLength), *pending});
      }
      // Cleared even when the range was rejected, so that an action cannot attach itself to a
      // later range.
      pending.reset();
    }
    // Also needed after an InteractiveInfo: its reader returns to the body's start, and the walk
    // would otherwise descend into its children.
    PptSeekTo(stream, header.End());
  }
  return links;
}
