// Text formats from elements: the same paragraph, character, text-block, pen, fill and shadow
// elements fill an object's text block, the document's defaults or a named style. An object's
// cells take formulas; the defaults and styles keep plain values, as nothing names them by id.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "formats/xml/reader/xml_callback_support.h"
#include "formats/xml/reader/xml_read_state.h"
#include "formats/xml/reader/xml_tags.h"
#include "formats/xml/xml_arch.h"
#include "formats/xml/xml_value_slot.h"
#include "model/base/color/color.h"
#include "model/base/color/pen_brush.h"
#include "model/cells/objects/document_defaults.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/style.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/text/document_text_defaults.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "platform/text_encoding.h"
#include "storage/bin_arch.h"

namespace {

// While it lives, the formulas read go to the text block instead of its object: the text's
// cells are its own.
class CKVXmlFormulaOwnerScope {
 public:
  // The previous owner is saved before the new one replaces it, so scopes may nest and each
  // restores what it found. The owner may be null: ReadTabRow passes null for a stop of the
  // defaults or of a style.
  CKVXmlFormulaOwnerScope(KVXmlReadState& state, CKVSIOwner* owner) : m_state(state), m_kept(state.formulaOwner) {
    state.formulaOwner = owner;
  }
  // The destructor runs on an exception too, so a reader that throws half way does not leave the
  // text block as the owner of formulas read later.
  ~CKVXmlFormulaOwnerScope() { m_state.formulaOwner = m_kept; }
  CKVXmlFormulaOwnerScope(const CKVXmlFormulaOwnerScope&) = delete;
  CKVXmlFormulaOwnerScope& operator=(const CKVXmlFormulaOwnerScope&) = delete;

 private:
  KVXmlReadState& m_state;
  CKVSIOwner* m_kept;
};

// The row's IX minus one; nullopt without IX.
std::optional<int32_t> XmlTextRowIndex(CKVXmlSlotTable& slots) {
  // IX counts from 1 in the file and rows count from 0 here: IX 1 gives 0 and IX 3 gives 2. IX 0
  // gives -1, which the callers must expect: the paragraph and character rows test for it and the
  // tab stops clamp it.
  const KVXmlValueSlot* scratch = slots.GetSlot(CKVXmlSlotTable::kIndexSlot);
  if (scratch == nullptr) return std::nullopt;
  std::optional<int32_t> number = kvxmlread::Int32Number(scratch->value);
  if (!number) return std::nullopt;
  return *number - 1;
}

// `CharCount` of a Paragraph or Character, which the start callback keeps as the scratch
// slot's formula.
std::optional<int32_t> XmlTextCharCount(CKVXmlSlotTable& slots) {
  const KVXmlValueSlot* scratch = slots.GetSlot(CKVXmlSlotTable::kIndexSlot);
  return scratch != nullptr ? kvxmlread::Int32Number(scratch->formula) : std::nullopt;
}

// A slot can exist without being set, so both are tested. ReadStyleLineEnds uses this to tell a
// style that names line ends from one that does not.
bool XmlTextElementPresent(CKVXmlSlotTable& slots, int32_t tag) {
  const KVXmlValueSlot* slot = slots.GetSlot(tag);
  return slot != nullptr && slot->isSet;
}

}  // namespace

// ---- shared format readers ----

void CKVXmlArch::ReadParagraphCells(CKVXmlSlotTable& slots, CKVParagraphRow& row, bool formulas) {
  // Object rows, the document defaults and styles share these readers. With formulas true the
  // caller must already have made the text block the formula owner, as ReadParagraphRow does; the
  // defaults and styles pass false and need no owner.
  ReadFloatCell(&row.m_leftIndent, slots.GetSlot(kXmlLeftInd), kPropParaLeftInd, formulas);
  ReadFloatCell(&row.m_rightIndent, slots.GetSlot(kXmlRightInd), kPropParaRightInd, formulas);
  ReadFloatCell(&row.m_firstIndent, slots.GetSlot(kXmlFirstInd), kPropParaFirstInd, formulas);
  ReadFloatCell(&row.m_spaceBefore, slots.GetSlot(kXmlBeforeSpacing), kPropParaBeforeSpacing, formulas);
  ReadFloatCell(&row.m_spaceAfter, slots.GetSlot(kXmlAfterSpacing), kPropParaAfterSpacing, formulas);
  ReadFloatCell(&row.m_lineSpacing, slots.GetSlot(kXmlLineSpacing), kPropParaLineSpacing, formulas);
  ReadByteCell(&row.m_hAlign, slots.GetSlot(kXmlHAlign), kPropParaHAlign, formulas);
  // Without a CharCount the row keeps the count it had, and a negative one becomes 0: 12 stays 12,
  // -3 gives 0. As this stands in the shared reader, the paragraph of the defaults or of a style
  // takes the count too.
  if (std::optional<int32_t> count = XmlTextCharCount(slots)) row.SetCount(std::max(0, *count));
}

// Returns whether at least one cell was read. CharCount is not handled here, unlike in
// ReadParagraphCells: ReadCharacterRow sets it, so the character formats of defaults and styles
// never take a count.
bool CKVXmlArch::ReadCharacterCells(CKVXmlSlotTable& slots, CKVCharacterRow& row, bool formulas) {
  bool any = false;
  // The results are joined with |=, which runs every reader. A chain of || would stop at the first
  // cell that was read and leave the others untouched.
  any |= ReadLongCell(&row.m_font, slots.GetSlot(kXmlFont), kPropCharFont, formulas);
  any |= ReadShortCell(&row.m_size, slots.GetSlot(kXmlSize), kPropCharSize, formulas);
  any |= ReadColorCell(&row.m_color, slots.GetSlot(kXmlColor), kPropCharColor, formulas);
  any |= ReadByteCell(&row.m_style, slots.GetSlot(kXmlCharStyle), kPropCharStyle, formulas);
  any |= ReadByteCell(&row.m_language, slots.GetSlot(kXmlLanguage), kPropCharLanguage, formulas);
  any |= ReadByteCell(&row.m_pos, slots.GetSlot(kXmlPos), kPropCharPos, formulas);
  any |= ReadFloatCell(&row.m_spacing, slots.GetSlot(kXmlSpacing), kPropCharSpacing, formulas);
  // The hyperlink is read as a bare integer, with no property id and no formula flag, so a formula
  // given for it is not queued here.
  any |= SetIntegerValue(&row.m_hyperlink, slots.GetSlot(kXmlHyperlink));
  return any;
}

// The caller decides whose format is filled: an object's text, the defaults or a style. Tab stops
// are not part of it, as ReadTabRow has already stored them when their own elements ended.
void CKVXmlArch::ReadTextBlockCells(CKVXmlSlotTable& slots, CKVTextBlockFormat& format, bool formulas) {
  ReadByteCell(&format.m_verticalAlign, slots.GetSlot(kXmlVAlign), kPropVerticalAlign, formulas);
  ReadFloatCell(&format.m_topMargin, slots.GetSlot(kXmlTopMargin), kPropTopMargin, formulas);
  ReadFloatCell(&format.m_bottomMargin, slots.GetSlot(kXmlBottomMargin), kPropBottomMargin, formulas);
  ReadFloatCell(&format.m_leftMargin, slots.GetSlot(kXmlLeftMargin), kPropLeftMargin, formulas);
  ReadFloatCell(&format.m_rightMargin, slots.GetSlot(kXmlRightMargin), kPropRightMargin, formulas);
  const KVXmlValueSlot* background = slots.GetSlot(kXmlTextBkgnd);
  // The first character decides: a value that starts with '0' means no background, so "0" never
  // reaches the colour reader. A missing TextBkgnd element takes the same path, so a text block
  // that does not mention a background ends up without one.
  if (background != nullptr && background->isSet && background->value && background->value->front() != '0') {
    ReadColorCell(&format.m_background, background, kPropTextBkgnd, formulas);
    return;
  }
  // No background: the colour word stays, marked as no colour.
  KV_COLOR color = format.m_background.GetColor();
  // The flag is added with OR, so the other bits of the colour word survive and the colour itself
  // is not lost.
  format.m_background.SetColor(KV_COLOR(color.GetWord() | KV_COLOR::kNone));
}

// ---- an object's text ----

void CKVXmlArch::ReadTextTransform(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  CKVText* text = object != nullptr ? object->GetTextBlock() : nullptr;
  if (text == nullptr) return;
  // The transform cells belong to the text block, not to the object, so a formula on the text's
  // Width must be queued under the text. Without this scope it would go to the object.
  CKVXmlFormulaOwnerScope owner(*m_read, text);
  struct TextTransformCell {
    int32_t tag;
    KVPropertyId id;
    bool flag;
  };
  // The file uses the same tags for the transform of an object and that of its text. This table
  // maps them to the text's own property ids; flag picks the boolean reader for the two flips, and
  // the other seven cells are doubles.
  static constexpr TextTransformCell kCells[] = {
      {kXmlWidth, kPropTextWidth, false},   {kXmlHeight, kPropTextHeight, false},
      {kXmlGPinX, kPropTextGPinX, false},   {kXmlGPinY, kPropTextGPinY, false},
      {kXmlAngle, kPropTextAngle, false},   {kXmlLocPinX, kPropTextPinX, false},
      {kXmlLocPinY, kPropTextPinY, false},  {kXmlFlipX, kPropTextFlipX, true},
      {kXmlFlipY, kPropTextFlipY, true}};
  for (const TextTransformCell& entry : kCells) {
    // The cell is looked up by its id, so adding a text transform cell takes one more table row
    // and no further code.
    CKVProperty* cell = text->GetPropertyCell(entry.id, -1, -1, nullptr);
    if (entry.flag) {
      ReadBoolCell(cell, slots.GetSlot(entry.tag), entry.id);
    } else {
      ReadDoubleCell(cell, slots.GetSlot(entry.tag), entry.id);
    }
  }
}

void CKVXmlArch::ReadShapeTextBlock(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  CKVText* text = object != nullptr ? object->GetTextBlock() : nullptr;
  if (text == nullptr) return;
  // The scope must be open before the cells are read, because formulas are queued during the
  // reading and take the owner that is set at that moment.
  CKVXmlFormulaOwnerScope owner(*m_read, text);
  ReadTextBlockCells(slots, text->GetFormat(), true);
}

// Fills an existing row when IX names one and appends a row otherwise, so a file may restate rows
// the block already has without doubling them.
void CKVXmlArch::ReadParagraphRow(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  CKVText* text = object != nullptr ? object->GetTextBlock() : nullptr;
  if (text == nullptr) return;
  std::optional<int32_t> index = XmlTextRowIndex(slots);
  // The index is tested for 0 or more before the lookup, so IX 0, which gives -1, counts as a row
  // the block lacks.
  CKVParagraphRow* row = index && *index >= 0 ? text->GetParagraphRow(*index) : nullptr;
  if (row == nullptr) {
    // A row the block lacks is appended, whatever its number.
    const int32_t at = text->GetParagraphRowCount();
    // With two rows in the block and IX 5, the lookup at 4 finds nothing and the new row goes in
    // at 2, not at 4: the rows stay without gaps. It is then fetched again by its index, because
    // its ownership has passed to the block.
    text->InsertParagraphRow(at, std::make_unique<CKVParagraphRow>(), nullptr);
    row = text->GetParagraphRow(at);
    if (row == nullptr) throw KVArchiveException(kArchiveErrorBadRowKind);
  }
  CKVXmlFormulaOwnerScope owner(*m_read, text);
  ReadParagraphCells(slots, *row, true);
}

// Works as ReadParagraphRow does, on the character rows: IX picks an existing row, otherwise one
// is added at the end.
void CKVXmlArch::ReadCharacterRow(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  CKVText* text = object != nullptr ? object->GetTextBlock() : nullptr;
  if (text == nullptr) return;
  std::optional<int32_t> index = XmlTextRowIndex(slots);
  CKVCharacterRow* row = index && *index >= 0 ? text->GetCharacterRow(*index) : nullptr;
  if (row == nullptr) {
    const int32_t at = text->GetCharacterRowCount();
    text->InsertCharacterRow(at, std::make_unique<CKVCharacterRow>(), nullptr);
    row = text->GetCharacterRow(at);
    if (row == nullptr) throw KVArchiveException(kArchiveErrorBadRowKind);
  }
  // ReadCharacterCells does not look at CharCount, so the run length is set here. A missing
  // CharCount keeps the row's length and a negative one becomes 0.
  if (std::optional<int32_t> count = XmlTextCharCount(slots)) row->SetCount(std::max(0, *count));
  CKVXmlFormulaOwnerScope owner(*m_read, text);
  ReadCharacterCells(slots, *row, true);
}

// One reader serves three targets: the defaults, the current style and the object's text. Only the
// last sets text as well as format, and the rest of the method uses a non-null text as the sign
// that the stop belongs to an object.
void CKVXmlArch::ReadTabRow(CKVXmlSlotTable& slots) {
  CKVTextBlockFormat* format = nullptr;
  CKVText* text = nullptr;
  // The context flags are tested before the cursor, as cursor.object may still point to an object
  // while defaults or styles are read. A style that was refused as a duplicate gives no format,
  // and its stops are dropped.
  if (m_read->insideDefaultSettings) {
    if (m_read->document != nullptr) format = &m_read->document->GetTextDefaults().textBlock;
  } else if (m_read->insideStyles) {
    if (CKVStyle* style = GetCurrentStyle()) format = &style->textBlock;
  } else if (CKVPaint* object = m_read->cursor.object) {
    text = object->GetTextBlock();
    if (text != nullptr) format = &text->GetFormat();
  }
  if (format == nullptr) return;
  // Stops are always inserted, at IX - 1 kept within the list; no IX inserts at the front.
  const int32_t count = format->GetTabStopCount();
  // With one stop in the list, IX 3 gives 2 and is kept at 1, the end; IX 0 gives -1 and is raised
  // to 0. The clamp keeps the insertion iterator below within the vector.
  const int32_t at = std::clamp(XmlTextRowIndex(slots).value_or(0), 0, count);
  // An object's stop goes through its text block; the defaults and styles have a bare format, so
  // the stop is put straight into its list, which owns it.
  if (text != nullptr) {
    text->InsertTabStop(at, CKVTabStop(), nullptr);
  } else {
    format->m_tabs.insert(format->m_tabs.begin() + at, std::make_unique<CKVTabStop>());
  }
  // Insertion counts stops from 0 but GetTabStop counts from 1, hence the added one: a stop
  // inserted at 0 is fetched as 1.
  CKVTabStop* stop = format->GetTabStop(at + 1);
  if (stop == nullptr) return;
  const bool formulas = text != nullptr;
  // For defaults and styles text is null, and so is the owner set here. That does no harm because
  // formulas is false in exactly those cases.
  CKVXmlFormulaOwnerScope owner(*m_read, text);
  ReadByteCell(&stop->m_align, slots.GetSlot(kXmlTabAlign), kPropTabAlign, formulas);
  ReadFloatCell(&stop->m_pos, slots.GetSlot(kXmlTabPos), kPropTabPos, formulas);
}

// The characters themselves go into the text block's own cell; their formatting comes separately
// through the paragraph and character rows.
void CKVXmlArch::ReadShapeText(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  CKVText* text = object != nullptr ? object->GetTextBlock() : nullptr;
  if (text == nullptr) return;
  CKVXmlFormulaOwnerScope owner(*m_read, text);
  ReadShapeTextCell(&text->GetTextCell(), slots.GetSlot(kXmlTheText), kPropTheText);
}

// ---- document defaults ----

void CKVXmlArch::ReadDefaultParagraph(CKVXmlSlotTable& slots) {
  // The trailing false keeps formulas out: the defaults are no formula owner, so the cell takes a
  // plain value.
  if (m_read->document != nullptr) ReadParagraphCells(slots, m_read->document->GetTextDefaults().paragraph, false);
}

void CKVXmlArch::ReadDefaultCharacter(CKVXmlSlotTable& slots) {
  if (m_read->document != nullptr) ReadCharacterCells(slots, m_read->document->GetTextDefaults().character, false);
}

void CKVXmlArch::ReadDefaultTextBlock(CKVXmlSlotTable& slots) {
  if (m_read->document != nullptr) ReadTextBlockCells(slots, m_read->document->GetTextDefaults().textBlock, false);
}

void CKVXmlArch::ReadDefaultLinePen(CKVXmlSlotTable& slots) {
  CKVDocument* document = m_read->document;
  if (document == nullptr) return;
  CKVDocumentDefaults& defaults = document->GetDefaults();
  CKVLongProp number;
  // The reader is called first, and the slot is dereferenced only after it succeeded, so the order
  // of the two tests matters. An element that carries no value leaves the default as it was.
  if (ReadLongCell(&number, slots.GetSlot(kXmlLinePattern), kPropLinePattern, false) &&
      slots.GetSlot(kXmlLinePattern)->value) {
    defaults.SetLinePattern(nullptr, number.GetLong());
  }
  // The variable number still exists from the pattern above, so the test for a value also guards
  // against handing an old number to the weight.
  if (ReadLongCell(&number, slots.GetSlot(kXmlLineWeight), kPropLineWeight, false) &&
      slots.GetSlot(kXmlLineWeight)->value) {
    defaults.SetLineWeight(nullptr, number.GetLong());
  }
  CKVColorProp color;
  if (ReadColorCell(&color, slots.GetSlot(kXmlLineColor), kPropLineColor, false)) {
    defaults.SetLineColor(nullptr, color.GetColor());
  }
}

namespace {

// Pattern and the two colours of a default brush, without the exchange old files need on
// objects: the defaults were always written the same way.
struct KVXmlBrushSetters {
  // Pointers to members let one routine write either the fill or the shadow defaults; the three
  // setters must come from the same set.
  void (CKVDocumentDefaults::*pattern)(CKVCommandHistory*, int32_t);
  void (CKVDocumentDefaults::*patColor)(CKVCommandHistory*, const KV_COLOR&);
  void (CKVDocumentDefaults::*color)(CKVCommandHistory*, const KV_COLOR&);
};

}  // namespace

// Fill and shadow use the same child elements, so the shadow flag alone decides which defaults
// they reach.
void CKVXmlArch::ReadDefaultBrush(CKVXmlSlotTable& slots, bool shadow) {
  CKVDocument* document = m_read->document;
  if (document == nullptr) return;
  CKVDocumentDefaults& defaults = document->GetDefaults();
  const KVXmlBrushSetters setters =
      shadow ? KVXmlBrushSetters{&CKVDocumentDefaults::SetShadowPattern, &CKVDocumentDefaults::SetShadowPatternColor,
                                 &CKVDocumentDefaults::SetShadowColor}
             : KVXmlBrushSetters{&CKVDocumentDefaults::SetFillPattern, &CKVDocumentDefaults::SetFillPatternColor,
                                 &CKVDocumentDefaults::SetFillColor};
  CKVLongProp pattern;
  const KVXmlValueSlot* patternSlot = slots.GetSlot(kXmlPattern);
  // The fill property ids serve the shadow as well; with formulas off, the difference between the
  // two lies in the setters chosen above. The first null argument is the command history.
  if (ReadLongCell(&pattern, patternSlot, kPropFillPattern, false) && patternSlot->value) {
    (defaults.*setters.pattern)(nullptr, pattern.GetLong());
  }
  CKVColorProp color;
  if (ReadColorCell(&color, slots.GetSlot(kXmlPatColor), kPropFillPatColor, false)) {
    (defaults.*setters.patColor)(nullptr, color.GetColor());
  }
  if (ReadColorCell(&color, slots.GetSlot(kXmlColor), kPropFillColor, false)) {
    (defaults.*setters.color)(nullptr, color.GetColor());
  }
}

void CKVXmlArch::ReadDefaultFill(CKVXmlSlotTable& slots) { ReadDefaultBrush(slots, false); }

void CKVXmlArch::ReadDefaultShadow(CKVXmlSlotTable& slots) { ReadDefaultBrush(slots, true); }

// Reads what stands directly in the settings: the line ends and the active layer. Pen, fill,
// shadow and text formats have readers of their own, run when their elements end.
void CKVXmlArch::ReadDefaultSettings(CKVXmlSlotTable& slots) {
  CKVDocument* document = m_read->document;
  if (document == nullptr) return;
  CKVDocumentDefaults& defaults = document->GetDefaults();
  CKVLongProp number;
  const std::pair<int32_t, void (CKVDocumentDefaults::*)(CKVCommandHistory*, int32_t)> ends[] = {
      {kXmlLineBegin, &CKVDocumentDefaults::SetBeginArrow},
      {kXmlLineEnd, &CKVDocumentDefaults::SetEndArrow},
      {kXmlLineEndSize, &CKVDocumentDefaults::SetLineEndSize}};
  // The three line-end values share the reader and differ in the setter. A slot without a value is
  // skipped, so number is never passed on from the turn before.
  for (const auto& [tag, setter] : ends) {
    const KVXmlValueSlot* slot = slots.GetSlot(tag);
    if (ReadLongCell(&number, slot, kPropLineBegin, false) && slot->value) (defaults.*setter)(nullptr, number.GetLong());
  }
  const KVXmlValueSlot* active = slots.GetSlot(kXmlActiveLayer);
  // A layer of 3 is taken as it is, while 0, -2 or an element without a value gives 1. When
  // nothing was read, the document keeps its active layer.
  if (ReadLongCell(&number, active, kPropLayer, false)) {
    // Layer ids start at 1.
    document->SetActiveLayerId(active->value && number.GetLong() > 0 ? number.GetLong() : 1);
  }
}

// ---- styles ----

CKVStyle* CKVXmlArch::GetCurrentStyle() {
  // A null result means no style is open: none has begun, the last was refused as a duplicate, or
  // ReadStyleLineEnds has closed it. The style readers treat it as a reason to do nothing.
  if (m_read == nullptr || m_read->cursor.styleIndex < 0) return nullptr;
  return m_read->tables.styles.GetAt(m_read->cursor.styleIndex);
}

void CKVXmlArch::BeginStyle(CKVXmlSlotTable& slots) {
  // The index is cleared first, so when this method returns early on a duplicate, the parts that
  // follow find no style and cannot alter the previous one.
  m_read->cursor.styleIndex = -1;
  const KVXmlValueSlot* attributes = slots.GetSlot(kXmlStyle);
  // A style without a name is called "noname", so a second unnamed style counts as a duplicate of
  // the first and is refused.
  const std::optional<std::string>& name = attributes != nullptr ? attributes->GetExtra(0) : std::nullopt;
  std::u16string styleName = name ? kvplatform::Utf8ToUtf16String(*name) : u"noname";
  CKVStyleList& styles = m_read->tables.styles;
  if (styles.IndexOfName(styleName) >= 0) {
    // The parts of the second definition go nowhere: the first one stands.
    AddWarning("Duplicate style definition");
    return;
  }
  styles.Append(std::make_unique<CKVStyle>(std::move(styleName), 0));
  // Read after the append, so it is the position of the new style: with two styles already there,
  // the third gets index 2. It indexes the file's own table, not the document's styles.
  m_read->cursor.styleIndex = styles.GetCount() - 1;
}

void CKVXmlArch::ReadStyleLinePen(CKVXmlSlotTable& slots) {
  CKVStyle* style = GetCurrentStyle();
  if (style == nullptr) return;
  // The flag is added as soon as the element occurs, whichever of its cells are given. Flags from
  // other parts of the style are kept, since the elements may come in any order.
  style->SetFlags(style->GetFlags() | CKVStyle::kLine);
  ReadLongCell(&style->line.pattern, slots.GetSlot(kXmlLinePattern), kPropLinePattern, false);
  ReadLongCell(&style->line.weight, slots.GetSlot(kXmlLineWeight), kPropLineWeight, false);
  ReadColorCell(&style->line.color, slots.GetSlot(kXmlLineColor), kPropLineColor, false);
}

void CKVXmlArch::ReadStyleBrush(CKVXmlSlotTable& slots, bool shadow) {
  CKVStyle* style = GetCurrentStyle();
  if (style == nullptr) return;
  style->SetFlags(style->GetFlags() | (shadow ? CKVStyle::kShadow : CKVStyle::kFill));
  // A reference, not a copy: the cells must be written into the style itself.
  CKVPropBrush& brush = shadow ? style->shadow : style->fill;
  ReadLongCell(&brush.pattern, slots.GetSlot(kXmlPattern), kPropFillPattern, false);
  ReadColorCell(&brush.patternColor, slots.GetSlot(kXmlPatColor), kPropFillPatColor, false);
  ReadColorCell(&brush.color, slots.GetSlot(kXmlColor), kPropFillColor, false);
}

void CKVXmlArch::ReadStyleFill(CKVXmlSlotTable& slots) { ReadStyleBrush(slots, false); }

void CKVXmlArch::ReadStyleShadow(CKVXmlSlotTable& slots) { ReadStyleBrush(slots, true); }

void CKVXmlArch::ReadStyleParagraph(CKVXmlSlotTable& slots) {
  CKVStyle* style = GetCurrentStyle();
  if (style == nullptr) return;
  style->SetFlags(style->GetFlags() | CKVStyle::kParagraph);
  ReadParagraphCells(slots, style->paragraph, false);
}

void CKVXmlArch::ReadStyleCharacter(CKVXmlSlotTable& slots) {
  CKVStyle* style = GetCurrentStyle();
  if (style == nullptr) return;
  style->SetFlags(style->GetFlags() | CKVStyle::kCharacter);
  ReadCharacterCells(slots, style->character, false);
}

void CKVXmlArch::ReadStyleTextBlock(CKVXmlSlotTable& slots) {
  CKVStyle* style = GetCurrentStyle();
  if (style == nullptr) return;
  style->SetFlags(style->GetFlags() | CKVStyle::kTextBlock);
  ReadTextBlockCells(slots, style->textBlock, false);
}

void CKVXmlArch::ReadStyleLineEnds(CKVXmlSlotTable& slots) {
  CKVStyle* style = GetCurrentStyle();
  // Closes the style after fetching it, and does so even when no line end is given. It must
  // therefore be the last reader called for a style; any style reader after it finds none until
  // BeginStyle opens the next.
  m_read->cursor.styleIndex = -1;
  if (style == nullptr) return;
  // The flag is set only when at least one of the three elements is present, because this method
  // also runs its closing step for styles that say nothing about line ends.
  if (!XmlTextElementPresent(slots, kXmlLineBegin) && !XmlTextElementPresent(slots, kXmlLineEnd) &&
      !XmlTextElementPresent(slots, kXmlLineEndSize)) {
    return;
  }
  style->SetFlags(style->GetFlags() | CKVStyle::kLineEnds);
  ReadLongCell(&style->lineBegin, slots.GetSlot(kXmlLineBegin), kPropLineBegin, false);
  ReadLongCell(&style->lineEnd, slots.GetSlot(kXmlLineEnd), kPropLineEnd, false);
  ReadLongCell(&style->lineEndsSize, slots.GetSlot(kXmlLineEndSize), kPropLineEndsSize, false);
}
