/*
 * Moves text formatting in two ways: from one row or block to another, value by value, and from a
 * text sheet page into a row or block, limited to what the page's change flags mark. The copy
 * functions overwrite their target without conditions; the store functions leave unmarked values
 * as they were. For the font and paragraph pages, storing belongs after OnKillActive, which takes
 * the values from the controls, and before AfterApply, which clears the flags.
 */
#include "sheets/styledlg/style_text_parts.h"

#include <cstdint>

#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "sheets/textsheet/font_page.h"
#include "sheets/textsheet/paragraph_page.h"
#include "sheets/textsheet/text_block_page.h"

namespace {

// Both arguments deduce the same Cell, so pairing two cells of different types does not compile.
template <class Cell>
void StylePartCopyValue(Cell& target, const Cell& source) {
  target.SetValue(source.GetValue());
}

}  // namespace

void CopyCharacterValues(CKVCharacterRow& target, const CKVCharacterRow& source) {
  StylePartCopyValue(target.m_style, source.m_style);
  StylePartCopyValue(target.m_language, source.m_language);
  StylePartCopyValue(target.m_size, source.m_size);
  StylePartCopyValue(target.m_font, source.m_font);
  StylePartCopyValue(target.m_color, source.m_color);
  StylePartCopyValue(target.m_pos, source.m_pos);
  StylePartCopyValue(target.m_spacing, source.m_spacing);
  StylePartCopyValue(target.m_alpha, source.m_alpha);
}

void CopyParagraphValues(CKVParagraphRow& target, const CKVParagraphRow& source) {
  StylePartCopyValue(target.m_leftIndent, source.m_leftIndent);
  StylePartCopyValue(target.m_rightIndent, source.m_rightIndent);
  StylePartCopyValue(target.m_firstIndent, source.m_firstIndent);
  StylePartCopyValue(target.m_spaceBefore, source.m_spaceBefore);
  StylePartCopyValue(target.m_spaceAfter, source.m_spaceAfter);
  StylePartCopyValue(target.m_lineSpacing, source.m_lineSpacing);
  StylePartCopyValue(target.m_hAlign, source.m_hAlign);
}

void CopyTextBlockValues(CKVTextBlockFormat& target, const CKVTextBlockFormat& source) {
  StylePartCopyValue(target.m_verticalAlign, source.m_verticalAlign);
  StylePartCopyValue(target.m_leftMargin, source.m_leftMargin);
  StylePartCopyValue(target.m_rightMargin, source.m_rightMargin);
  StylePartCopyValue(target.m_topMargin, source.m_topMargin);
  StylePartCopyValue(target.m_bottomMargin, source.m_bottomMargin);
  StylePartCopyValue(target.m_background, source.m_background);
  StylePartCopyValue(target.m_backgroundAlpha, source.m_backgroundAlpha);
  StylePartCopyValue(target.m_defTabStop, source.m_defTabStop);
  while (target.GetTabStopCount() > source.GetTabStopCount()) target.RemoveTabStop(target.GetTabStopCount());
  while (target.GetTabStopCount() < source.GetTabStopCount()) target.AddTabStop();
  // Tab stops are numbered from 1. The two loops above have made the counts equal, so every number
  // up to the source's count exists on both sides: with 3 stops in the target and 1 in the source,
  // numbers 3 and 2 are removed and number 1 is then overwritten.
  for (int32_t number = 1; number <= source.GetTabStopCount(); ++number) {
    CKVTabStop* to = target.GetTabStop(number);
    const CKVTabStop* from = source.GetTabStop(number);
    StylePartCopyValue(to->m_align, from->m_align);
    StylePartCopyValue(to->m_pos, from->m_pos);
  }
}

// The style byte is written back on every call, but MergeStyle changes just the flagged bits, so
// with no style flag set the row gets its own byte again.
void StoreFontPage(const CKVFontPage& page, CKVCharacterRow& row) {
  const uint32_t changed = page.GetChangeFlags();
  row.SetStyle(page.MergeStyle(row.GetStyle()));
  if ((changed & kFontPageFace) != 0 && page.GetFont() >= 0) row.SetFaceIndex(page.GetFont());
  if ((changed & kFontPageLanguage) != 0 && page.GetLanguage() >= 0) {
    row.SetCharSet(static_cast<uint8_t>(page.GetLanguage()));
  }
  // A flagged size has been through ValidateSize and lies between 1 and 1670, which fits int16_t.
  // The test for a positive size keeps out -1, the page's mark for a range with differing sizes.
  if ((changed & kFontPageSize) != 0 && page.GetSize() > 0) row.SetSize(static_cast<int16_t>(page.GetSize()));
  if ((changed & kFontPageColor) != 0) {
    // One flag covers two cells: the colour word and its transparency are stored apart in the row
    // but change together on the page.
    row.m_color.SetValue(KV_COLOR(page.GetColor().GetWord()));
    row.m_alpha.SetValue(page.GetColor().transparency);
  }
  if ((changed & kFontPagePosition) != 0) row.SetScriptPosition(page.GetPosition());
  if ((changed & kFontPageSpacing) != 0) row.SetSpacing(static_cast<float>(page.GetSpacing()));
}

void StoreParagraphPage(const CKVParagraphPage& page, CKVParagraphRow& row) {
  const uint32_t changed = page.GetChangeFlags();
  // The page reports -1 when no alignment button is checked. Cast to uint8_t that would be stored
  // as 255, so it is not written.
  if ((changed & kParagraphAlignChanged) != 0 && page.GetAlignment() >= 0) {
    row.m_hAlign.SetValue(static_cast<uint8_t>(page.GetAlignment()));
  }
  // Each entry holds a reference to a cell of the row, so the loop below writes straight into the
  // row. The values are read from the page when the table is built, flagged or not. Line spacing
  // keeps its sign: negative is a percentage, zero or more a length.
  const struct {
    uint32_t flag;
    CKVFloatProp& cell;
    double value;
  } lengths[] = {
      {kParagraphFirstIndentChanged, row.m_firstIndent, page.GetFirstIndent()},
      {kParagraphLeftIndentChanged, row.m_leftIndent, page.GetLeftIndent()},
      {kParagraphRightIndentChanged, row.m_rightIndent, page.GetRightIndent()},
      {kParagraphBeforeChanged, row.m_spaceBefore, page.GetSpaceBefore()},
      {kParagraphAfterChanged, row.m_spaceAfter, page.GetSpaceAfter()},
      {kParagraphLineSpacingChanged, row.m_lineSpacing, page.GetLineSpacing()},
  };
  for (const auto& length : lengths) {
    if ((changed & length.flag) != 0) length.cell.SetValue(static_cast<float>(length.value));
  }
}

void StoreTextBlockPage(const CKVTextBlockPage& page, CKVTextBlockFormat& format) {
  const uint32_t changed = page.GetChangeFlags();
  // As with the paragraph alignment, a negative value must not reach the cast to uint8_t.
  if ((changed & kTextBlockAlignChanged) != 0 && page.GetVerticalAlign() >= 0) {
    format.m_verticalAlign.SetValue(static_cast<uint8_t>(page.GetVerticalAlign()));
  }
  const struct {
    uint32_t flag;
    CKVFloatProp& cell;
    double value;
  } margins[] = {
      {kTextBlockLeftMarginChanged, format.m_leftMargin, page.GetLeftMargin()},
      {kTextBlockRightMarginChanged, format.m_rightMargin, page.GetRightMargin()},
      {kTextBlockTopMarginChanged, format.m_topMargin, page.GetTopMargin()},
      {kTextBlockBottomMarginChanged, format.m_bottomMargin, page.GetBottomMargin()},
  };
  for (const auto& margin : margins) {
    if ((changed & margin.flag) != 0) margin.cell.SetValue(static_cast<float>(margin.value));
  }
  if ((changed & (kTextBlockColorChanged | kTextBlockTransparencyChanged)) != 0) {
    format.m_background.SetValue(KV_COLOR(page.GetBackgroundWord()));
  }
}
