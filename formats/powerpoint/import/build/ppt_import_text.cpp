// A shape's text (its own atoms or the outline text of its slide) with its character and
// paragraph runs and field positions, and the links of its text ranges and of the whole shape.
#include <algorithm>

#include "formats/powerpoint/import/build/ppt_import.h"
#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "formats/powerpoint/import/shapes/ppt_actions.h"
#include "formats/powerpoint/import/shapes/ppt_text_props.h"
#include "model/cells/hyperlink.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"

namespace {

// These sit beside the shared kPpt... types in the same switch over a child's header type, so a
// value must not repeat one handled there.
constexpr uint16_t kPptBuiltOutlineTextRefAtom = 3998;
constexpr uint16_t kPptBuiltSlideNumberField = 4056;
constexpr uint16_t kPptBuiltDateTimeField = 4087;
constexpr uint16_t kPptBuiltGenericDateField = 4088;
constexpr uint16_t kPptBuiltFooterField = 4090;
constexpr uint16_t kPptBuiltInteractiveInfo = 4082;
constexpr uint16_t kPptBuiltTextRulerAtom = 4006;
// Ruler margins in master units to model units, as the anchors convert.
constexpr double kPptBuiltRulerToModel = 0.4424778761061947;
// A paragraph run with none of these bits set is passed over by the spacing step.
constexpr uint32_t kPptBuiltParaSpacings = kPptParaLineSpacing | kPptParaSpaceBefore | kPptParaSpaceAfter;
// The same three bits are tested in a master level's style and in a character run's style.
constexpr uint32_t kPptBuiltCharBold = 0x1;
constexpr uint32_t kPptBuiltCharItalic = 0x2;
constexpr uint32_t kPptBuiltCharUnderline = 0x4;
// Goes through ResolveColor like the colors of runs and master levels, so link text gets its color
// from the same lookup.
constexpr uint32_t kPptBuiltSchemeLinkColor = 0x08000006;

// What later atoms need from the earlier ones. Each ReadTextChildren call has its own copy, so an
// outline text read inside a shape's text starts again from these defaults and leaves the outer
// values alone.
struct PptBuiltTextState {
  uint32_t paragraphs = 1;
  uint32_t characters = 0;
  int type = 4;  // of the TextHeaderAtom; "other" until one says
};

// The range is half open, from first up to but not including end; kind is one of the CKVText
// paragraph commands that take a length.
void PptBuiltSetParagraphLength(CKVText& block, int32_t kind, double value, int32_t first, int32_t end) {
  KVTextFormatRequest request;
  request.kind = kind;
  request.start = first;
  request.end = end;
  request.doubleValue = value;
  block.ApplyRangeFormat(request);
}

// Values above 2 match no branch and leave the alignment the range already has.
void PptBuiltAlignText(CKVText& block, uint16_t alignment, int32_t first, int32_t last) {
  if (first >= last) return;
  if (alignment == 0) block.AlignRangeLeft(nullptr, first, last);
  else if (alignment == 1) block.AlignRangeCenter(nullptr, first, last);
  else if (alignment == 2) block.AlignRangeRight(nullptr, first, last);
}

}  // namespace

// Lays the master's look for one text type and level over a range. It does nothing without master
// styles, for a type outside 0 to 8 or for an empty range. Run formats have to be applied after
// it, because it overwrites size, color, font and alignment.
void CPptImport::ApplyMasterTextStyle(CKVText& text, int type, int level, int32_t first, int32_t end) {
  if (TextStyles() == nullptr || type < 0 || type > 8 || first >= end) return;
  const PptCharLevel& chars = TextStyles()->Char(type, level);
  // A size of 0 means the master gives none, so the present size stays.
  if (chars.size > 0) text.SetSizeRange(chars.size, nullptr, first, end);
  text.SetColorRange(KV_COLOR::FromRgb(ResolveColor(chars.color) & 0xFFFFFF), nullptr, first, end);
  // Only the style bits the master sets are turned on; clear ones leave the text as it is.
  if ((chars.style & kPptBuiltCharBold) != 0) text.SetBoldRange(true, nullptr, first, end);
  if ((chars.style & kPptBuiltCharItalic) != 0) text.SetItalicRange(true, nullptr, first, end);
  if ((chars.style & kPptBuiltCharUnderline) != 0) text.SetUnderlineRange(true, nullptr, first, end);
  // An index past the font list, or one mapped to a negative value, falls back to face 0. With
  // three fonts listed, index 5 gives face 0.
  const int32_t face = chars.fontIndex < m_fonts.size() && m_fonts[chars.fontIndex] >= 0 ? m_fonts[chars.fontIndex] : 0;
  text.SetFontRange(face, nullptr, first, end);
  PptBuiltAlignText(text, TextStyles()->Para(type, level).alignment, first, end);
}

// Lays the runs end to end from position 0 and cuts them at the text's length. With 10 characters
// and run counts 6 and 20, the pieces are [0, 6) and [6, 10). The non-empty pieces are kept in
// m_textParagraphs, where a later ruler atom finds their levels.
void CPptImport::ApplyParagraphRuns(CKVText& text, int type, const std::vector<PptParagraphRun>& runs) {
  m_textParagraphs.clear();
  const auto length = static_cast<int32_t>(text.GetText().size());
  int32_t at = 0;
  for (const PptParagraphRun& run : runs) {
    // The sum is made in 64 bits, so a very large count is cut to the length and cannot wrap.
    const int32_t last = static_cast<int32_t>(std::min<int64_t>(length, static_cast<int64_t>(at) + run.count));
    if (at < last) {
      int32_t lastRow = 0;
      // The rows are split at the run's ends before any format below is applied to that range.
      text.SplitParagraphRows(at, last, lastRow, nullptr);
      m_textParagraphs.push_back({run.level, at, last});
    }
    // Alignment is settled in three steps, each overriding the one before: centered, then the
    // master's level, then the run's own when its mask has the alignment bit. Centering therefore
    // remains when neither of the others gives a value from 0 to 2.
    text.AlignRangeCenter(nullptr, at, last);
    ApplyMasterTextStyle(text, type, run.level, at, last);
    if ((run.masks & kPptParaAlignment) != 0) PptBuiltAlignText(text, run.alignment, at, last);
    at = last;
  }
}

// A second walk over the same runs, made after the character runs because the space before and
// after is worked out from the largest character size in the range.
void CPptImport::ApplyParagraphSpacing(CKVText& text, const std::vector<PptParagraphRun>& runs) {
  const auto length = static_cast<int32_t>(text.GetText().size());
  int32_t at = 0;
  for (const PptParagraphRun& run : runs) {
    const int32_t first = at;
    const int32_t last = static_cast<int32_t>(std::min<int64_t>(length, static_cast<int64_t>(at) + run.count));
    // Moved on before the skip below, so a run without spacing still takes up its characters and
    // the next run starts at the right place.
    at = last;
    if ((run.masks & kPptBuiltParaSpacings) == 0 || first >= last) continue;
    const CKVCharacterRow* largest = text.GetLargestCharRow(first, last);
    const double size = largest != nullptr ? largest->m_size.GetValue() : 0.0;
    // 100 percent is not written, and neither is a space of 0 below; the text keeps what it has.
    if (run.lineSpacing != 100) text.SetLineSpacingPercent(run.lineSpacing, nullptr, first, last);
    if (run.spaceBefore != 0) {
      PptBuiltSetParagraphLength(text, CKVText::kCmdParaBefore, PptSpacingLength(run.spaceBefore, size), first, last);
    }
    if (run.spaceAfter != 0) {
      PptBuiltSetParagraphLength(text, CKVText::kCmdParaAfter, PptSpacingLength(run.spaceAfter, size), first, last);
    }
  }
}

// Goes over the textbox twice: first for text and formats, then from the start again for links,
// whose reader needs the length of the finished text. Returns the position given by a field atom,
// or -1 when there was none.
int32_t CPptImport::ReadClientTextbox(uint32_t end, CKVPaint& paint) {
  int32_t fieldPosition = -1;
  // Drops the previous shape's paragraphs, so that a ruler in a textbox without style runs does
  // not act on them.
  m_textParagraphs.clear();
  CPptStream& stream = Stream();
  const uint32_t start = stream.Tell();
  ReadTextChildren(end, paint, fieldPosition, 0);
  CKVText* text = paint.FindTextBlock();
  if (text == nullptr) return fieldPosition;
  const auto length = static_cast<uint32_t>(text->GetText().size());
  stream.PushPosition();
  stream.Seek(start);
  const std::vector<PptTextRangeLink> links = PptReadTextRangeLinks(stream, end, length);
  stream.PopPosition();
  for (const PptTextRangeLink& link : links) {
    const int32_t id = LinkIdOf(link.action);
    // An id of 0 means the action leads nowhere, and such a range keeps its ordinary color too.
    if (id == 0 || link.first >= link.end) continue;
    const auto first = static_cast<int32_t>(link.first);
    const auto last = static_cast<int32_t>(link.end);
    // Comes after the text pass, so the link color replaces the one set by the character runs.
    text->SetColorRange(KV_COLOR::FromRgb(ResolveColor(kPptBuiltSchemeLinkColor) & 0xFFFFFF), nullptr, first, last);
    KVTextFormatRequest request;
    request.kind = CKVText::kCmdCharHyperlink;
    request.start = first;
    request.end = last;
    request.intValue = id;
    text->ApplyHyperlinkRequest(request);
  }
  return fieldPosition;
}

// Walks the children up to end and builds the paint's text from them. The order in the stream
// matters: the header's type is used by the text atom, and the text atom's counts by the style
// atom. The paint, fieldPosition and m_textParagraphs are shared with a nested outline read; the
// state is not.
void CPptImport::ReadTextChildren(uint32_t end, CKVPaint& paint, int32_t& fieldPosition, int depth) {
  CPptStream& stream = Stream();
  PptBuiltTextState state;
  PptRecordHeader header;
  while (PptNextChild(stream, end, header)) {
    const uint32_t childEnd = static_cast<uint32_t>(header.End());
    switch (header.type) {
      case kPptBuiltOutlineTextRefAtom: {
        // The outline text is followed one level: a reference inside it names nothing more.
        PptFieldReader in(stream);
        const uint32_t index = in.U32();
        if (!in.Ok() || depth > 0) break;
        const PptOutlineRange* range = FindOutlineText(m_currentSlideIndex, index);
        // Master pages take no text from a slide's outline.
        if (range == nullptr || ReadingMasters()) break;
        stream.PushPosition();
        stream.Seek(range->start);
        // The inner call fills the same text block, and the paragraphs it lists remain for a ruler
        // that follows in the outer text.
        ReadTextChildren(range->end, paint, fieldPosition, depth + 1);
        stream.PopPosition();
        break;
      }
      case kPptTextHeaderAtom: {
        PptFieldReader in(stream);
        const uint32_t type = in.U32();
        // A type outside the known range is read as 4, the same as no header at all.
        if (in.Ok()) state.type = static_cast<int>(type < kPptTextTypes ? type : 4);
        break;
      }
      case kPptTextCharsAtom:
      case kPptTextBytesAtom: {
        std::u16string units;
        // A failed read leaves the earlier text and counts in place.
        if (!PptReadTextAtom(stream, units, true)) break;
        const PptShapeText text =
            header.type == kPptTextCharsAtom ? PptShapeTextFromChars(units) : PptShapeTextFromBytes(units);
        if (CKVText* block = paint.GetTextBlock()) {
          block->SetText(text.text.data(), static_cast<int32_t>(text.text.size()), nullptr);
        }
        state.paragraphs = text.paragraphs;
        state.characters = static_cast<uint32_t>(text.text.size());
        if (CKVText* block = paint.FindTextBlock()) {
          // The master's first level for the text's type, before the runs say otherwise.
          ApplyMasterTextStyle(*block, state.type, 0, 0, static_cast<int32_t>(text.text.size()));
        }
        break;
      }
      case kPptStyleTextPropAtom: {
        CKVText* block = paint.FindTextBlock();
        if (block == nullptr) break;
        // The runs are read against the counts left by the last text atom of this call.
        const PptStyleTextProp runs = PptReadStyleTextProp(stream, header.length, state.paragraphs, state.characters);
        const auto length = static_cast<int32_t>(block->GetText().size());
        // Must precede the character runs, since it puts the master's size, color and font over
        // each paragraph run.
        ApplyParagraphRuns(*block, state.type, runs.paragraphs);
        int32_t at = 0;
        for (const PptCharacterRun& run : runs.characters) {
          const int32_t last = std::min<int64_t>(length, static_cast<int64_t>(at) + run.count);
          if (at >= last) break;
          // Bold, italic and underline are set both ways, so a clear bit also removes what the
          // master turned on.
          block->SetBoldRange((run.style & kPptBuiltCharBold) != 0, nullptr, at, last);
          block->SetItalicRange((run.style & kPptBuiltCharItalic) != 0, nullptr, at, last);
          block->SetUnderlineRange((run.style & kPptBuiltCharUnderline) != 0, nullptr, at, last);
          // Font, size and color count only when the run's mask names them; otherwise the master's
          // value from ApplyParagraphRuns stays.
          if ((run.masks & kPptCharFont) != 0 && run.fontIndex < m_fonts.size() && m_fonts[run.fontIndex] >= 0) {
            block->SetFontRange(m_fonts[run.fontIndex], nullptr, at, last);
          }
          if ((run.masks & kPptCharSize) != 0 && run.size > 0) block->SetSizeRange(run.size, nullptr, at, last);
          if ((run.masks & kPptCharColor) != 0) {
            block->SetColorRange(KV_COLOR::FromRgb(ResolveColor(run.color) & 0xFFFFFF), nullptr, at, last);
          }
          at = last;
        }
        ApplyParagraphSpacing(*block, runs.paragraphs);
        break;
      }
      case kPptBuiltTextRulerAtom: {
        // The paragraphs listed so far (an outer text's reach into an outline text too) take the
        // left margin of their level.
        CKVText* block = paint.FindTextBlock();
        if (block == nullptr) break;
        const std::array<std::optional<int16_t>, 5> margins = PptReadTextRuler(stream, header.length);
        const auto length = static_cast<int32_t>(block->GetText().size());
        for (const PptListedParagraph& paragraph : m_textParagraphs) {
          // Skips levels beyond the five margins, levels the ruler leaves out, and paragraphs
          // reaching past the present text.
          if (paragraph.level >= margins.size() || !margins[paragraph.level] || paragraph.end > length) continue;
          // A margin of 576 becomes 576 * 0.44248, about 254.87 model units.
          PptBuiltSetParagraphLength(*block, CKVText::kCmdParaFirstInd, *margins[paragraph.level] * kPptBuiltRulerToModel,
                                     paragraph.first, paragraph.end);
        }
        break;
      }
      case kPptBuiltSlideNumberField:
      case kPptBuiltDateTimeField:
      case kPptBuiltGenericDateField:
      case kPptBuiltFooterField: {
        PptFieldReader in(stream);
        const int32_t position = in.S32();
        // When several field atoms occur, the last one read gives the position.
        if (in.Ok()) fieldPosition = position;
        break;
      }
      default: break;
    }
    // Goes to the child's end whatever was read, so a case may stop early or skip the body.
    stream.Seek(childEnd);
  }
}

// Looks for the link of the whole shape; only interactive records with instance 0 count.
void CPptImport::ReadClientData(uint32_t end, CKVPaint& paint) {
  CPptStream& stream = Stream();
  PptRecordHeader header;
  while (PptNextChild(stream, end, header)) {
    const uint32_t childEnd = static_cast<uint32_t>(header.End());
    if (header.type == kPptBuiltInteractiveInfo && header.instance == 0) {
      const std::optional<PptInteractiveAction> action = PptReadInteractiveInfo(stream, childEnd);
      if (action) {
        if (const int32_t id = LinkIdOf(*action); id != 0) paint.SetHyperlink(id, nullptr);
      }
    }
    stream.Seek(childEnd);
  }
}

// Turns an action into an entry of the document's hyperlink book and returns its id. 0 stands for
// no link, and both callers test for it before applying anything.
int32_t CPptImport::LinkIdOf(const PptInteractiveAction& action) {
  PptLinkContext context;
  context.hyperlinks = &Hyperlinks();
  context.directory = &Directory();
  context.slideCount = m_slideCount;
  context.currentSlide = m_currentSlideIndex;
  context.pageCount = static_cast<uint32_t>(m_document.GetPageCount());
  context.readingMasters = ReadingMasters();
  const PptLinkTarget target = PptActionTarget(action.atom, action.text, context);
  KVHyperlinkDesc desc;
  switch (target.kind) {
    case PptLinkTarget::Kind::kNone: return 0;
    case PptLinkTarget::Kind::kProgram:
      // Kept as a file link: following it asks the user first, and nothing here runs it.
      desc.kind = kLinkFile;
      desc.text = target.text;
      desc.pageId = -1;
      desc.shapeId = -1;
      break;
    case PptLinkTarget::Kind::kText:
      desc.kind = kLinkAddress;
      desc.text = target.text;
      break;
    case PptLinkTarget::Kind::kPage: {
      CKVPage* page = PageAt(static_cast<int>(target.page));
      // A target page that cannot be found gives no link, rather than an entry without a page.
      if (page == nullptr) return 0;
      desc.kind = kLinkPage;
      desc.pageId = page->GetId();
      desc.shapeId = 0;
      break;
    }
  }
  return m_document.GetIndexDecoder().GetHyperlinkBook().AddLink(desc);
}
