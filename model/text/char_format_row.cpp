// The character row's format services: face lookup, copying, comparing for the text dialog,
// binding to a named style and the bookkeeping of its cells.
#include <algorithm>
#include <iterator>

#include "model/cells/index_decoder.h"
#include "model/cells/property_ids.h"
#include "model/cells/objects/si_owner.h"
#include "model/cells/style_formulas.h"
#include "model/text/text_rows.h"

// The row knows its face by index, so a decoder is needed to turn it into an entry; without one
// the default entry stands in, and the caller gets a reference either way.
const KVFaceEntry& CKVCharacterRow::ResolveRunFont(const CIndexDecoder* decoder) const {
  return decoder != nullptr ? decoder->GetFace(GetFaceIndex()) : DefaultFaceEntry();
}

const KVFaceEntry& CKVCharacterRow::GetFaceEntry(const CIndexDecoder* decoder) const {
  return decoder != nullptr ? decoder->GetInstalledFace(GetFaceIndex()) : DefaultFaceEntry();
}

// The cells are listed by hand here and in OwnsCell, so a cell added to the row must be added in
// both places.
void CKVCharacterRow::CopyFormatCells(const CKVCharacterRow& other) {
  m_font.Assign(other.m_font);
  m_language.Assign(other.m_language);
  m_size.Assign(other.m_size);
  m_color.Assign(other.m_color);
  m_style.Assign(other.m_style);
  m_pos.Assign(other.m_pos);
  // The count and the hyperlink are reference cells: they carry a value and no formula.
  CopyValue(other);
  m_spacing.Assign(other.m_spacing);
  m_hyperlink.CopyValue(other.m_hyperlink);
  m_alpha.Assign(other.m_alpha);
}

// Clears bits and sets none, so a caller can start with the bits set and compare row after row
// into one mask; a bit still set at the end stands for an attribute in which no compared row
// differed. Language, transparency and hyperlink are not compared.
void CKVCharacterRow::CompareInto(const CKVCharacterRow& other, int32_t& mask) const {
  auto clearIf = [&mask](bool differs, int32_t bits) {
    if (differs) mask &= ~bits;
  };
  // The low eight mask bits match the style bits one to one: styles 3 and 1 differ by 2, so only
  // bit 1 is cleared. The 0xFF keeps higher style bits from clearing mask bits above these.
  mask &= ~((GetStyle() ^ other.GetStyle()) & 0xFF);
  clearIf(GetFaceIndex() != other.GetFaceIndex(), kCharMixedFace);
  clearIf(GetCharSet() != other.GetCharSet(), kCharMixedCharSet);
  clearIf(GetSize() != other.GetSize(), kCharMixedSize);
  clearIf(m_color.GetValue().GetWord() != other.m_color.GetValue().GetWord(), kCharMixedColor);
  clearIf(m_pos.GetValue() != other.m_pos.GetValue(), kCharMixedPos);
  clearIf(GetSpacing() != other.GetSpacing(), kCharMixedSpacing);
}

void CKVCharacterRow::ApplyStyle(const std::u16string* styleName, CKVSIOwner& owner,
                                 CKVCommandHistory* history) {
  if (styleName != nullptr) {
    WriteStyleFormulas(owner, styleName,
                       {{&m_font, kPropCharFont, u"_STYLED_FONTNUM"},
                        {&m_language, kPropCharLanguage, u"_STYLED_FONTCHARLANG"},
                        {&m_color, kPropCharColor, u"_STYLED_FONTCOLOR"},
                        {&m_alpha, kPropCharAlpha, u"_STYLED_FONTALPHA"},
                        {&m_style, kPropCharStyle, u"_STYLED_FONTSTYLE"},
                        {&m_size, kPropCharSize, u"_STYLED_FONTSIZE"},
                        {&m_pos, kPropCharPos, u"_STYLED_FONTPOS"},
                        {&m_spacing, kPropCharSpacing, u"_STYLED_FONTSPACING"}},
                       history);
    return;
  }
  // The transparency is not among them: its style function is not a style reference.
  WriteStyleFormulas(owner, nullptr,
                     {{&m_font, kPropCharFont, u""},
                      {&m_language, kPropCharLanguage, u""},
                      {&m_color, kPropCharColor, u""},
                      {&m_style, kPropCharStyle, u""},
                      {&m_size, kPropCharSize, u""},
                      {&m_pos, kPropCharPos, u""},
                      {&m_spacing, kPropCharSpacing, u""}},
                     history);
}

void CKVCharacterRow::ReleaseCells(CKVSIOwner& owner, CKVCommandHistory* history) {
  ForEachCell([&](CKVProperty& cell) { owner.UnregisterCell(&cell, history); });
}

bool CKVCharacterRow::OwnsCell(const CKVProperty* cell) const {
  // Cells are told apart by address, not by value. The row comes first in the list because it is
  // itself a cell, the one holding the count. A null pointer matches no entry and gives false.
  const CKVProperty* cells[] = {this,     &m_style, &m_language, &m_size,      &m_font,
                                &m_color, &m_pos,   &m_spacing,  &m_hyperlink, &m_alpha};
  return std::find(std::begin(cells), std::end(cells), cell) != std::end(cells);
}
