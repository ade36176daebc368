// The format requests of a text block: character formats over character rows, paragraph formats
// over whole paragraphs, the block's own format and its tab stops, and the hyperlinks of the text.
#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#include "model/base/model_context.h"
#include "model/cells/objects/document_services.h"
#include "model/cells/index_decoder.h"
#include "model/cells/hyperlink.h"
#include "model/text/text_block.h"

namespace {

// Both constants are whole colour words, tag included, because the hyperlink case compares a row's
// stored word with kRgbBlue to recognise the colour it set itself.
constexpr uint32_t kRgbBlue = KV_COLOR::kRgb | 0xFF0000u;
constexpr uint32_t kRgbBlack = KV_COLOR::kRgb;

// The sizes the grow and shrink requests step through.
constexpr std::array<int16_t, 17> kFontSizeSteps = {6,  8,  9,  10, 11, 12, 14, 16, 18,
                                                    20, 22, 24, 26, 28, 36, 48, 72};

// The model context keeps the link adder for the text library, which alone knows its type.
class KVTextLinkHook : public KVContextCache {
 public:
  // Written and read through the reference that TextLinkAdder hands out. ApplyDetectedLink tests
  // it before calling it.
  KVTextLinkAdder adder;
};

}  // namespace

// Returns the context's own flag by reference, so a caller can switch it. While it is off, a
// hyperlink request changes only the link id of a row and leaves colour and underline alone.
bool& FormatHyperlinkText() { return ModelContext().formatHyperlinkText; }

// The first call creates the hook in the model context and later calls reach the same one, so
// assigning through the returned reference installs an adder. The static_cast has no check behind
// it: textLinkHook must hold nothing but a KVTextLinkHook.
KVTextLinkAdder& TextLinkAdder() {
  std::unique_ptr<KVContextCache>& hook = ModelContext().textLinkHook;
  if (!hook) hook = std::make_unique<KVTextLinkHook>();
  return static_cast<KVTextLinkHook&>(*hook).adder;
}

// The steps ascend, so the first one above the size is also the nearest: 12 and 13 both give 14,
// and 72 finds none and gives 72. A new step has to go in at its sorted place.
int16_t NextFontSize(int16_t size) {
  // Past the largest step the size stays at it.
  for (int16_t step : kFontSizeSteps) {
    if (step > size) return step;
  }
  return kFontSizeSteps.back();
}

// The mirror of NextFontSize: 14 and 13 both give 12, while 5 lies under the first step and comes
// back as 5.
int16_t PrevFontSize(int16_t size) {
  // Below the smallest step the size is kept; the smallest step stays.
  if (size < kFontSizeSteps.front()) return size;
  // Scanning from the largest step down makes the first smaller one the nearest. A forward scan
  // would stop at 6 for nearly every size.
  for (auto it = kFontSizeSteps.rbegin(); it != kFontSizeSteps.rend(); ++it) {
    if (*it < size) return *it;
  }
  // Only size 6 gets here: smaller sizes returned above, and larger ones found a step.
  return kFontSizeSteps.front();
}

// Returns the matching entry of the table, a string literal that stays valid for the whole run, or
// null when the text starts with none of them.
const char16_t* FindUrlSchemePrefix(std::u16string_view text) {
  static constexpr std::array<const char16_t*, 11> kPrefixes = {
      u"http://", u"https://", u"www.",  u"mailto:", u"ftp://", u"news:",
      u"file://", u"gopher://", u"telnet:", u"wais:",  u"afp:"};
  for (const char16_t* prefix : kPrefixes) {
    // substr cuts the length to what is there, so a text shorter than the prefix, even an empty
    // one, simply compares unequal.
    if (text.substr(0, std::char_traits<char16_t>::length(prefix)) == prefix) return prefix;
  }
  return nullptr;
}

std::u16string CompleteLinkAddress(const std::u16string& text) {
  const char16_t* prefix = FindUrlSchemePrefix(text);
  if (prefix != nullptr && std::u16string_view(prefix) != u"www.") return text;
  return u"http://" + text;
}

// The common path of character and paragraph requests: find the rows that cover the range, then
// call apply on each. A range with neither a positive start nor a positive end means all rows and
// needs no split. The template takes the row type and both steps from the caller, so the range
// rules exist once.
template <class Row, class Split, class Apply>
void CKVText::ApplyOverRows(std::vector<std::unique_ptr<Row>>& rows,
                            const KVTextFormatRequest& request, Split split, Apply apply) {
  int32_t first = 0;
  // last is inclusive. With no rows it is -1 and the loop below does not run.
  int32_t last = static_cast<int32_t>(rows.size()) - 1;
  if (request.start > 0 || request.end > 0) {
    // A missing end means up to the end of the text: start 3 with end 0 asks for everything from 3
    // on.
    const int32_t end = request.end > 0 ? request.end : std::numeric_limits<int32_t>::max();
    // The split comes before any apply, so the format lands on rows that belong to the range. It
    // returns the first row and sets last through the reference, since splitting can shift the row
    // indexes.
    first = split(request.start, end, last);
  }
  // The size is read again on every turn, so an index past the current rows is never used.
  for (int32_t i = first; i <= last && i < static_cast<int32_t>(rows.size()); ++i) {
    apply(*rows[static_cast<size_t>(i)]);
  }
}

// Splits go into the same history as the cell changes that follow, so both belong to the one
// request.
void CKVText::ApplyCharFormat(const KVTextFormatRequest& request) {
  ApplyOverRows(
      m_charRows, request,
      [&](int32_t start, int32_t end, int32_t& last) {
        return SplitCharacterRows(start, end, last, request.history);
      },
      [&](CKVCharacterRow& row) { ApplyCharRequestToRow(row, request); });
}

// Changes the cells of one row for one request. The setters get the history together with a
// command kind, and a kind without a case leaves the row as it is.
void CKVText::ApplyCharRequestToRow(CKVCharacterRow& row, const KVTextFormatRequest& request) {
  CKVCommandHistory* history = request.history;
  const int32_t kind = request.kind;
  switch (kind) {
    case kCmdCharStyleBits: {
      // The value packs two parts: the low byte says which style bits to touch, the high 16 bits
      // what they become. With 0x00000001 and an old style of 5, mask is 1 and bits is 0, so the
      // result is 4: bit 1 is cleared and bit 4 survives.
      const uint32_t mask = static_cast<uint32_t>(request.intValue) & 0xFFu;
      const uint32_t bits = static_cast<uint32_t>(request.intValue) >> 16;
      const uint32_t old = row.m_style.GetValue();
      SetByteValue(&row.m_style, kPropCharStyle,
                   static_cast<uint8_t>((mask & bits) | (old & ~mask)), history, kind);
      break;
    }
    case kCmdCharStyle:
      SetByteValue(&row.m_style, kPropCharStyle, static_cast<uint8_t>(request.intValue), history,
                   kind);
      break;
    case kCmdCharFont:
      SetLongValue(&row.m_font, kPropCharFont, request.intValue, history, kind);
      break;
    case kCmdCharLanguage:
      SetByteValue(&row.m_language, kPropCharLanguage, static_cast<uint8_t>(request.intValue),
                   history, kind);
      break;
    case kCmdCharSize:
      SetShortValue(&row.m_size, kPropCharSize, static_cast<int16_t>(request.intValue), history,
                    kind);
      break;
    case kCmdCharSizeStep: {
      const int16_t size = row.m_size.GetValue();
      // A value below 1 shrinks and any other grows, one step from the row's own size. Rows of 10
      // and 20 in one range therefore grow to 11 and 22 and stay different.
      SetShortValue(&row.m_size, kPropCharSize,
                    request.intValue < 1 ? PrevFontSize(size) : NextFontSize(size), history,
                    kind);
      break;
    }
    case kCmdCharColor:
      // The colour travels as a pointer. A request without one changes nothing.
      if (request.color) SetColorValue(&row.m_color, kPropCharColor, *request.color, history, kind);
      break;
    case kCmdCharPos:
      SetByteValue(&row.m_pos, kPropCharPos, static_cast<uint8_t>(request.intValue), history,
                   kind);
      break;
    case kCmdCharSpacing:
      SetFloatValue(&row.m_spacing, kPropCharSpacing, static_cast<float>(request.doubleValue),
                    history, kind);
      break;
    case kCmdCharAll: {
      const CKVCharacterRow* source = request.charRow;
      if (source == nullptr) break;
      // Each copied cell passes its own command kind instead of kCmdCharAll, so it looks to the
      // history like a single change of that cell.
      SetByteValue(&row.m_style, kPropCharStyle, source->m_style.GetValue(), history,
                   kCmdCharStyle);
      SetLongValue(&row.m_font, kPropCharFont, source->m_font.GetValue(), history, kCmdCharFont);
      SetByteValue(&row.m_language, kPropCharLanguage, source->m_language.GetValue(), history,
                   kCmdCharLanguage);
      SetShortValue(&row.m_size, kPropCharSize, source->m_size.GetValue(), history, kCmdCharSize);
      SetColorValue(&row.m_color, kPropCharColor, source->m_color.GetValue(), history,
                    kCmdCharColor);
      SetByteValue(&row.m_pos, kPropCharPos, source->m_pos.GetValue(), history, kCmdCharPos);
      SetFloatValue(&row.m_spacing, kPropCharSpacing, source->m_spacing.GetValue(), history,
                    kCmdCharSpacing);
      break;
    }
    case kCmdCharHyperlink: {
      // The link look is a colour plus underline, style bit 4. It is put on when an id is set, and
      // taken off only from rows that had a link, so plain underlined text in the range keeps its
      // underline.
      if (FormatHyperlinkText()) {
        const uint8_t style = row.m_style.GetValue();
        if (request.intValue != 0) {
          SetColorValue(&row.m_color, kPropCharColor, KV_COLOR(kRgbBlue), history, kCmdCharColor);
          SetByteValue(&row.m_style, kPropCharStyle, static_cast<uint8_t>(style | 4u), history,
                       kCmdCharStyleBits);
        } else if (row.m_hyperlink.GetValue() != 0) {
          // The document's default character colour comes with the document's text defaults.
          if (row.m_color.GetValue().GetWord() == kRgbBlue) {
            // Reached only if the colour is still exactly the link blue. Any other colour was
            // chosen after the link was made and is kept.
            SetColorValue(&row.m_color, kPropCharColor, KV_COLOR(kRgbBlack), history,
                          kCmdCharColor);
          }
          SetByteValue(&row.m_style, kPropCharStyle, static_cast<uint8_t>(style & ~4u), history,
                       kCmdCharStyleBits);
        }
      }
      // The id must be written last. The branch above reads the old id to tell whether a link is
      // being removed; with 0 already stored it would skip the row and leave it blue and
      // underlined.
      SetIntValue(&row.m_hyperlink, kPropCharHyperlink, request.intValue, history, kind);
      break;
    }
    case kCmdCharAlpha:
      SetByteValue(&row.m_alpha, kPropCharAlpha, static_cast<uint8_t>(request.intValue), history,
                   kind);
      break;
    default: break;
  }
}

// The range test needs the paragraph kinds to be consecutive, with kCmdParaHAlign first and
// kCmdParaAll last. It stands before ApplyOverRows so that a foreign kind does not split any rows.
void CKVText::ApplyRangeFormat(const KVTextFormatRequest& request) {
  if (request.kind < kCmdParaHAlign || request.kind > kCmdParaAll) return;
  ApplyOverRows(
      m_paraRows, request,
      [&](int32_t start, int32_t end, int32_t& last) {
        return SplitParagraphRows(start, end, last, request.history);
      },
      [&](CKVParagraphRow& row) { ApplyParaRequestToRow(row, request); });
}

void CKVText::ApplyParaRequestToRow(CKVParagraphRow& row, const KVTextFormatRequest& request) {
  CKVCommandHistory* history = request.history;
  // Ties a command kind to its float cell and property id. One table serves both the single
  // requests and kCmdParaAll, so a new float cell needs only one new entry here.
  struct Field {
    int32_t kind;
    // A pointer to member, so the same static table works on the target row and on the source row.
    CKVFloatProp CKVParagraphRow::*cell;
    KVPropertyId id;
  };
  static constexpr Field kFloats[] = {
      {kCmdParaFirstInd, &CKVParagraphRow::m_firstIndent, kPropParaFirstInd},
      {kCmdParaLeftInd, &CKVParagraphRow::m_leftIndent, kPropParaLeftInd},
      {kCmdParaRightInd, &CKVParagraphRow::m_rightIndent, kPropParaRightInd},
      {kCmdParaBefore, &CKVParagraphRow::m_spaceBefore, kPropParaBeforeSpacing},
      {kCmdParaAfter, &CKVParagraphRow::m_spaceAfter, kPropParaAfterSpacing},
      {kCmdParaLineSpacing, &CKVParagraphRow::m_lineSpacing, kPropParaLineSpacing},
  };
  if (request.kind == kCmdParaAll) {
    const CKVParagraphRow* source = request.paraRow;
    if (source == nullptr) return;
    // The alignment is a byte cell and cannot stand in the float table, so it is handled apart
    // here and for the single request below.
    SetByteValue(&row.m_hAlign, kPropParaHAlign, source->m_hAlign.GetValue(), history,
                 kCmdParaHAlign);
    for (const Field& field : kFloats) {
      SetFloatValue(&(row.*field.cell), field.id, (source->*field.cell).GetValue(), history,
                    field.kind);
    }
    return;
  }
  if (request.kind == kCmdParaHAlign) {
    SetByteValue(&row.m_hAlign, kPropParaHAlign, static_cast<uint8_t>(request.intValue), history,
                 request.kind);
    return;
  }
  // Kinds are unique in the table, so at most one entry matches. With no match the row stays
  // unchanged.
  for (const Field& field : kFloats) {
    if (field.kind == request.kind) {
      SetFloatValue(&(row.*field.cell), field.id, static_cast<float>(request.doubleValue),
                    history, field.kind);
    }
  }
}

// Works on the block's single format and so ignores the start and end of the request.
void CKVText::ApplyTextBlockFormat(const KVTextFormatRequest& request) {
  CKVCommandHistory* history = request.history;
  CKVTextBlockFormat& f = m_format;
  // Shared by the single background request and kCmdTextBlockAll, so both treat a switched-off
  // background alike.
  auto setBackground = [&](const KV_COLOR& color) {
    KV_COLOR stored = color;
    // Switching the background off keeps the colour for switching it on again.
    if ((color.GetWord() & KV_COLOR::kNone) != 0) {
      // Only the none flag is taken from the new colour. The other bits come from the word already
      // stored, and clearing the flag later brings them back.
      stored = KV_COLOR(f.m_background.GetValue().GetWord() | KV_COLOR::kNone);
    }
    SetColorValue(&f.m_background, kPropTextBkgnd, stored, history, kCmdTextBkgnd);
  };
  const float value = static_cast<float>(request.doubleValue);
  switch (request.kind) {
    case kCmdVerticalAlign:
      SetByteValue(&f.m_verticalAlign, kPropVerticalAlign, static_cast<uint8_t>(request.intValue),
                   history, request.kind);
      break;
    case kCmdTopMargin:
      SetFloatValue(&f.m_topMargin, kPropTopMargin, value, history, request.kind);
      break;
    case kCmdBottomMargin:
      SetFloatValue(&f.m_bottomMargin, kPropBottomMargin, value, history, request.kind);
      break;
    case kCmdLeftMargin:
      SetFloatValue(&f.m_leftMargin, kPropLeftMargin, value, history, request.kind);
      break;
    case kCmdRightMargin:
      SetFloatValue(&f.m_rightMargin, kPropRightMargin, value, history, request.kind);
      break;
    case kCmdTextBkgnd:
      if (request.color) setBackground(*request.color);
      break;
    case kCmdTextBlockAll: {
      const CKVTextBlockFormat* source = request.format;
      if (source == nullptr) break;
      SetByteValue(&f.m_verticalAlign, kPropVerticalAlign, source->m_verticalAlign.GetValue(),
                   history, kCmdVerticalAlign);
      // Goes through the lambda rather than copying the word: if the source has no background,
      // this block is switched off but keeps its own colour.
      setBackground(source->m_background.GetValue());
      SetFloatValue(&f.m_topMargin, kPropTopMargin, source->m_topMargin.GetValue(), history,
                    kCmdTopMargin);
      SetFloatValue(&f.m_bottomMargin, kPropBottomMargin, source->m_bottomMargin.GetValue(),
                    history, kCmdBottomMargin);
      SetFloatValue(&f.m_leftMargin, kPropLeftMargin, source->m_leftMargin.GetValue(), history,
                    kCmdLeftMargin);
      SetFloatValue(&f.m_rightMargin, kPropRightMargin, source->m_rightMargin.GetValue(), history,
                    kCmdRightMargin);
      break;
    }
    case kCmdTextBkgndAlpha:
      SetByteValue(&f.m_backgroundAlpha, kPropTextBkgndAlpha,
                   static_cast<uint8_t>(request.intValue), history, request.kind);
      break;
    default: break;
  }
}

// Makes the tab stops equal to the list with as few changes as possible: overwrite the shared
// positions, then append or remove the rest. With 3 stops and a list of 5, stops 0 to 2 are
// updated and 3 and 4 inserted; with a list of 1, stops 2 and 1 are removed.
void CKVText::ApplyTabRequest(const KVTextFormatRequest& request) {
  const KVTabList* list = request.tabs;
  if (list == nullptr) return;
  CKVCommandHistory* history = request.history;
  auto& tabs = m_format.m_tabs;
  if ((list->flags & KVTabList::kHasDefaultStep) != 0) {
    SetFloatValue(&m_format.m_defTabStop, kPropDefTabStop, list->defaultStep, history,
                  kCmdDefTabStop);
  }
  // The two flags are independent, so the default step can change while the stops stay. With
  // kHasStops set, an empty list is a real request and removes every stop.
  if ((list->flags & KVTabList::kHasStops) == 0) return;
  const int32_t n = static_cast<int32_t>(list->stops.size());
  // Both counts are taken before any change, so the loops below keep their bounds while tabs grows
  // or shrinks.
  const int32_t k = static_cast<int32_t>(tabs.size());
  for (int32_t i = 0; i < std::min(n, k); ++i) {
    const KVTabList::Entry& entry = list->stops[static_cast<size_t>(i)];
    CKVTabStop& tab = *tabs[static_cast<size_t>(i)];
    // Equal values are skipped, so an unchanged stop causes no setter call and nothing for the
    // history.
    if (tab.m_pos.GetValue() != entry.position) {
      SetFloatValue(&tab.m_pos, kPropTabPos, entry.position, history, kCmdTabPos);
    }
    if (tab.m_align.GetValue() != entry.align) {
      SetByteValue(&tab.m_align, kPropTabAlign, entry.align, history, kCmdTabAlign);
    }
  }
  for (int32_t i = k; i < n; ++i) {
    // A temporary that only carries the two values into InsertTabStop.
    CKVTabStop cells;
    cells.m_align.SetValue(list->stops[static_cast<size_t>(i)].align);
    cells.m_pos.SetValue(list->stops[static_cast<size_t>(i)].position);
    InsertTabStop(i, cells, history);
  }
  // Removing from the back keeps the lower indexes valid for the turns still to come.
  for (int32_t i = k - 1; i >= n; --i) RemoveTabStop(i, history);
}

// ---- hyperlinks ----

void CKVText::ApplyHyperlinkRequest(const KVTextFormatRequest& request) {
  // The value is the link id and 0 means no link, so the same request sets and removes links.
  // After a removal the double-click action of the owner is left as it is.
  ApplyCharFormat(request);
  if (request.intValue == 0) return;
  // A double click on the owner now follows the link.
  constexpr uint8_t kDblClickGoToHyperlink = 4;
  CKVObject* owner = GetParent();
  // A block without an owner, or whose owner is not a placed object, still gets its link; only the
  // action is left out.
  if (CKVPlaceObject* placed = owner != nullptr ? owner->AsPlaceObject() : nullptr) {
    placed->SetDblClickAction(request.history, kDblClickGoToHyperlink);
  }
}

// Turns [start, end) into a link to target. It returns false, with no row touched, when there is
// no document or no id was obtained.
bool CKVText::ApplyDetectedLink(const std::u16string& target, int32_t start, int32_t end,
                                CKVCommandHistory* history) {
  CKVDocumentServices* document = GetDocument();
  if (document == nullptr) return false;
  KVHyperlinkDesc link;
  link.kind = kLinkAddress;
  link.text = target;
  // The document's book shares an equal link; a hook installed in its place decides instead.
  const int32_t id = TextLinkAdder() ? TextLinkAdder()(*document, target)
                                     : document->GetIndexDecoder().GetHyperlinkBook().AddLink(link);
  // An id of 0 must not go on: the request below would read it as an order to remove links.
  if (id == 0) return false;
  KVTextFormatRequest request;
  request.kind = kCmdCharHyperlink;
  request.start = start;
  request.end = end;
  request.history = history;
  request.intValue = id;
  ApplyHyperlinkRequest(request);
  return true;
}

bool CKVText::DetectHyperlinks(int32_t start, int32_t end, CKVCommandHistory* history) {
  // A copy taken once. Linking changes formats and no characters, so the positions found in it
  // stay right throughout the loop.
  const std::u16string text = GetText();
  const int32_t length = static_cast<int32_t>(text.size());
  if (end < 0 || end > length) end = length;
  if (end < 5) return false;
  if (start < 0 || start > end) start = end;
  // Codes up to 32 separate words, which covers space, tab and line feed. Punctuation does not, so
  // a full stop right after an address becomes part of it.
  auto isWordChar = [&text](int32_t i) { return text[static_cast<size_t>(i)] > 32; };
  // i ends on the separator in front of the first word, or at -1 when that word opens the text.
  int32_t i = start - 1;
  while (i >= 0 && isWordChar(i)) --i;
  bool made = false;
  while (true) {
    int32_t a = i + 1;
    while (a < length && isWordChar(a)) ++a;
    const int32_t wordStart = i + 1;
    const int32_t wordLength = a - wordStart;
    if (wordLength > 5) {
      std::u16string word = text.substr(static_cast<size_t>(wordStart),
                                        static_cast<size_t>(wordLength));
      if (FindUrlSchemePrefix(word) != nullptr) {
        // The call stands left of the ||. The other way round, the first link made would
        // short-circuit the rest and later words would stay plain.
        made = ApplyDetectedLink(word, wordStart, a, history) || made;
      }
    }
    // Tested after the word is handled, so an empty range, such as a caret right behind an
    // address, still gets its word checked.
    if (a >= end) break;
    i = a;
  }
  return made;
}

// ---- convenience requests ----

namespace {

// Without a range, start and end stay 0, which ApplyOverRows takes as the whole text.
KVTextFormatRequest MakeRequest(int32_t kind, CKVCommandHistory* history, int32_t start = 0,
                                int32_t end = 0) {
  KVTextFormatRequest request;
  request.kind = kind;
  request.history = history;
  request.start = start;
  request.end = end;
  return request;
}

// Builds the value that kCmdCharStyleBits unpacks: the bit as mask, and again 16 bits higher if it
// is to be set. Bit 4 on gives 4 + 4 * 65536 = 0x40004, off gives 4.
int32_t StyleBitValue(int32_t bit, bool on) { return bit + (on ? bit : 0) * 65536; }

}  // namespace

// Touches style bit 1 alone; italic uses 2 and underline 4 in the same way, so the three can be
// switched independently on rows with mixed styles.
void CKVText::SetBoldRange(bool on, CKVCommandHistory* history, int32_t start, int32_t end) {
  auto request = MakeRequest(kCmdCharStyleBits, history, start, end);
  request.intValue = StyleBitValue(1, on);
  ApplyCharFormat(request);
}

void CKVText::SetItalicRange(bool on, CKVCommandHistory* history, int32_t start, int32_t end) {
  auto request = MakeRequest(kCmdCharStyleBits, history, start, end);
  request.intValue = StyleBitValue(2, on);
  ApplyCharFormat(request);
}

void CKVText::SetUnderlineRange(bool on, CKVCommandHistory* history, int32_t start,
                                int32_t end) {
  auto request = MakeRequest(kCmdCharStyleBits, history, start, end);
  request.intValue = StyleBitValue(4, on);
  ApplyCharFormat(request);
}

void CKVText::SetFontRange(int32_t fontId, CKVCommandHistory* history, int32_t start,
                           int32_t end) {
  auto request = MakeRequest(kCmdCharFont, history, start, end);
  request.intValue = fontId;
  ApplyCharFormat(request);
}

void CKVText::SetSizeRange(int32_t size, CKVCommandHistory* history, int32_t start, int32_t end) {
  auto request = MakeRequest(kCmdCharSize, history, start, end);
  request.intValue = size;
  ApplyCharFormat(request);
}

void CKVText::SetColorRange(const KV_COLOR& color, CKVCommandHistory* history, int32_t start,
                            int32_t end) {
  auto request = MakeRequest(kCmdCharColor, history, start, end);
  // The request borrows the caller's colour. That holds because it is used up before this method
  // returns.
  request.color = &color;
  ApplyCharFormat(request);
}

// The three align methods differ only in the stored value: 0 for left, 1 for center, 2 for right.
void CKVText::AlignRangeLeft(CKVCommandHistory* history, int32_t start, int32_t end) {
  auto request = MakeRequest(kCmdParaHAlign, history, start, end);
  request.intValue = 0;
  ApplyRangeFormat(request);
}

void CKVText::AlignRangeCenter(CKVCommandHistory* history, int32_t start, int32_t end) {
  auto request = MakeRequest(kCmdParaHAlign, history, start, end);
  request.intValue = 1;
  ApplyRangeFormat(request);
}

void CKVText::AlignRangeRight(CKVCommandHistory* history, int32_t start, int32_t end) {
  auto request = MakeRequest(kCmdParaHAlign, history, start, end);
  request.intValue = 2;
  ApplyRangeFormat(request);
}

void CKVText::SetLineSpacingPercent(double percent, CKVCommandHistory* history, int32_t start,
                                    int32_t end) {
  auto request = MakeRequest(kCmdParaLineSpacing, history, start, end);
  // A percentage is stored negated, so 120 percent goes into the float cell as -120.
  request.doubleValue = -percent;
  ApplyRangeFormat(request);
}

void CKVText::AlignTextTop(CKVCommandHistory* history) {
  ApplyTextBlockFormat(MakeRequest(kCmdVerticalAlign, history));
}

// The margin setters take no range because the margins belong to the block. The double is narrowed
// to float in ApplyTextBlockFormat.
void CKVText::SetTopMargin(double value, CKVCommandHistory* history) {
  auto request = MakeRequest(kCmdTopMargin, history);
  request.doubleValue = value;
  ApplyTextBlockFormat(request);
}

void CKVText::SetBottomMargin(double value, CKVCommandHistory* history) {
  auto request = MakeRequest(kCmdBottomMargin, history);
  request.doubleValue = value;
  ApplyTextBlockFormat(request);
}

void CKVText::SetLeftMargin(double value, CKVCommandHistory* history) {
  auto request = MakeRequest(kCmdLeftMargin, history);
  request.doubleValue = value;
  ApplyTextBlockFormat(request);
}

void CKVText::SetRightMargin(double value, CKVCommandHistory* history) {
  auto request = MakeRequest(kCmdRightMargin, history);
  request.doubleValue = value;
  ApplyTextBlockFormat(request);
}

void CKVText::SetTextBackground(const KV_COLOR& color, CKVCommandHistory* history) {
  auto request = MakeRequest(kCmdTextBkgnd, history);
  // Borrowed for the length of the call, as in SetColorRange.
  request.color = &color;
  ApplyTextBlockFormat(request);
}
