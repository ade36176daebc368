// The paragraph row's format operations: alignment, line height and style binding.
#include "model/cells/property_ids.h"
#include "model/cells/objects/si_owner.h"
#include "model/cells/style_formulas.h"
#include "model/text/text_rows.h"

// The row is a cell too, so it heads the list. This list and the one in OwnsCell must name the
// same cells, or a cell would count as owned without being released.
void CKVParagraphRow::ReleaseCells(CKVSIOwner& owner, CKVCommandHistory* history) {
  CKVProperty* cells[] = {this,           &m_firstIndent, &m_leftIndent,  &m_rightIndent,
                          &m_spaceBefore, &m_spaceAfter,  &m_lineSpacing, &m_hAlign};
  for (CKVProperty* cell : cells) owner.UnregisterCell(cell, history);
}

bool CKVParagraphRow::OwnsCell(const CKVProperty* cell) const {
  const CKVProperty* cells[] = {this,           &m_firstIndent, &m_leftIndent,  &m_rightIndent,
                                &m_spaceBefore, &m_spaceAfter,  &m_lineSpacing, &m_hAlign};
  // Cells are compared by address, so a cell of another row with the same value does not match.
  for (const CKVProperty* own : cells) {
    if (own == cell) return true;
  }
  return false;
}

void CKVParagraphRow::CompareAlignment(const CKVParagraphRow& other, uint32_t& flags) const {
  // Bit 0 is only ever cleared here, so a caller can set it once, compare several rows and find it
  // still set if the alignments agree.
  if (m_hAlign.GetValue() != other.m_hAlign.GetValue()) flags &= ~uint32_t{1};
}

double CKVParagraphRow::AlignmentOffset(double available, double used) const {
  const double room = available - used;
  double offset = 0.0;
  switch (m_hAlign.GetValue()) {
    case 1: offset = room * 0.5; break;
    case 2: offset = room; break;
    default: break;
  }
  // Content wider than the room starts at 0 instead of moving left. With 100 available, 40 used
  // gives 30 for alignment 1 and 60 for 2, while 120 used gives 0.
  return offset < 0.0 ? 0.0 : offset;
}

double CKVParagraphRow::LineHeight(double natural, double scale) const {
  // Positive spacing is a fixed height, negative spacing a percentage of the natural height: -150
  // on a natural 40 gives 60. Both 0 and -100 return the natural height unchanged.
  const double spacing = m_lineSpacing.GetValue();
  if (spacing == 0.0) return natural;
  if (spacing > 0.0) return spacing * scale;
  if (-spacing == 100.0) return natural;
  return natural * spacing * -0.01;
}

void CKVParagraphRow::WriteStyleFormulas(const std::u16string* styleName, CKVSIOwner& owner,
                                         CKVCommandHistory* history) {
  ::WriteStyleFormulas(owner, styleName,
                       {{&m_leftIndent, kPropParaLeftInd, u"_STYLED_PARALEFTINDENT"},
                        {&m_rightIndent, kPropParaRightInd, u"_STYLED_PARARIGHTINDENT"},
                        {&m_firstIndent, kPropParaFirstInd, u"_STYLED_PARAFIRSTLINE"},
                        {&m_spaceBefore, kPropParaBeforeSpacing, u"_STYLED_PARABEFORESPACING"},
                        {&m_spaceAfter, kPropParaAfterSpacing, u"_STYLED_PARAAFTERSPACING"},
                        {&m_lineSpacing, kPropParaLineSpacing, u"_STYLED_PARALINESPACING"},
                        {&m_hAlign, kPropParaHAlign, u"_STYLED_PARAHALIGNMENT"}},
                       history);
}
