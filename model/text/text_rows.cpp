/*
 * Gives the character and paragraph rows of a text their cell lookup, copying, comparison and
 * storage. A row is itself a counted cell, its value being the number of characters it covers, and
 * its format cells are members beside it. The compare functions narrow a mask that the caller
 * starts, so running them over several rows leaves the bits of the formats that all of them share.
 * Storing and loading run through the same code, which makes the order of the cells part of the
 * file format. While storing, a character row also marks the font and hyperlink it refers to as
 * used.
 */
#include "model/text/text_rows.h"

#include <initializer_list>

#include "model/cells/cell_sections.h"
#include "model/cells/hyperlink.h"
#include "model/cells/objects/archive_tables.h"
#include "model/cells/index_decoder.h"
#include "model/cells/paint_cell_storage.h"
#include "model/cells/property_ids.h"

CKVProperty* CKVCharacterRow::GetCellById(int32_t id) {
  switch (id) {
    case kPropCharFont: return &m_font;
    case kPropCharSize: return &m_size;
    case kPropCharColor: return &m_color;
    case kPropCharStyle: return &m_style;
    // The count has no member of its own: the row is that cell, so it returns itself. An id that
    // belongs to no cell gives null.
    case kPropCharCount: return this;
    case kPropCharPos: return &m_pos;
    case kPropCharLanguage: return &m_language;
    case kPropCharSpacing: return &m_spacing;
    case kPropCharHyperlink: return &m_hyperlink;
    case kPropCharAlpha: return &m_alpha;
    default: return nullptr;
  }
}

void CopyFormatCells(CKVCharacterRow& target, const CKVCharacterRow& source) {
  target.CopyFormatCells(source);
}

// Bits are only ever cleared, never set, so the caller passes in the bits it wants to know about
// and can reuse the mask for the next pair of rows.
void CompareCharacterRows(const CKVCharacterRow& row, const CKVCharacterRow& other,
                          uint32_t& mask) {
  auto clearIf = [&mask](bool differs, uint32_t bits) {
    if (differs) mask &= ~bits;
  };
  clearIf(row.m_font.GetValue() != other.m_font.GetValue(), kCharMaskFont);
  clearIf(row.m_size.GetValue() != other.m_size.GetValue(), kCharMaskSize);
  // The whole colour words are compared, so two colours that differ only in their tag bits count
  // as different.
  clearIf(row.m_color.GetValue().GetWord() != other.m_color.GetValue().GetWord(),
          kCharMaskColor);
  clearIf(row.m_language.GetValue() != other.m_language.GetValue(), kCharMaskLanguage);
  clearIf(row.m_pos.GetValue() != other.m_pos.GetValue(), kCharMaskPos);
  clearIf(row.m_spacing.GetValue() != other.m_spacing.GetValue(), kCharMaskSpacing);
  clearIf(row.m_hyperlink.GetValue() != other.m_hyperlink.GetValue(), kCharMaskHyperlink);
  clearIf(row.m_alpha.GetValue() != other.m_alpha.GetValue(), kCharMaskAlpha);
  // Each of the low seven style bits has its own mask bit, 16 places higher. Styles 5 and 1 differ
  // in bit 4, so 0x40000 is cleared while the bits for 1 and 2 stay.
  uint32_t styleDiff = static_cast<uint32_t>(row.m_style.GetValue() ^ other.m_style.GetValue());
  mask &= ~((styleDiff & 0x7Fu) << 16);
}

void CKVParagraphRow::Assign(const CKVParagraphRow& source) {
  // Copies the row's own value, the count; the lines below copy the format cells.
  CopyValue(source);
  m_leftIndent.Assign(source.m_leftIndent);
  m_rightIndent.Assign(source.m_rightIndent);
  m_firstIndent.Assign(source.m_firstIndent);
  m_spaceBefore.Assign(source.m_spaceBefore);
  m_spaceAfter.Assign(source.m_spaceAfter);
  m_lineSpacing.Assign(source.m_lineSpacing);
  m_hAlign.Assign(source.m_hAlign);
}

CKVProperty* CKVParagraphRow::GetCellById(int32_t id) {
  switch (id) {
    case kPropParaFirstInd: return &m_firstIndent;
    case kPropParaLeftInd: return &m_leftIndent;
    case kPropParaRightInd: return &m_rightIndent;
    case kPropParaHAlign: return &m_hAlign;
    case kPropParaCount: return this;
    case kPropParaBeforeSpacing: return &m_spaceBefore;
    case kPropParaAfterSpacing: return &m_spaceAfter;
    case kPropParaLineSpacing: return &m_lineSpacing;
    default: return nullptr;
  }
}

void CompareParagraphRows(const CKVParagraphRow& row, const CKVParagraphRow& other,
                          uint32_t& mask) {
  // The position in these arrays is the mask bit, so a and b must list the cells in the same
  // order. Rows that differ only in the space before lose bit 3; the alignment follows as bit 6.
  const float a[] = {row.m_leftIndent.GetValue(),  row.m_rightIndent.GetValue(),
                     row.m_firstIndent.GetValue(), row.m_spaceBefore.GetValue(),
                     row.m_spaceAfter.GetValue(),  row.m_lineSpacing.GetValue()};
  const float b[] = {other.m_leftIndent.GetValue(),  other.m_rightIndent.GetValue(),
                     other.m_firstIndent.GetValue(), other.m_spaceBefore.GetValue(),
                     other.m_spaceAfter.GetValue(),  other.m_lineSpacing.GetValue()};
  for (int i = 0; i < 6; ++i) {
    if (a[i] != b[i]) mask &= ~(1u << i);
  }
  if (row.m_hAlign.GetValue() != other.m_hAlign.GetValue()) mask &= ~(1u << 6);
}

// Does nothing while loading, or when the archive has no tables.
void MarkStoredFaceUsed(CKVBinArch& archive, int32_t face) {
  CKVArchiveTables* document = ArchiveTables(archive);
  if (archive.IsStoring() && document != nullptr) document->GetIndexDecoder().MarkFaceUsed(face);
}

// Wraps the cells in their section and passes no owner for them.
void CKVCharacterRow::Serialize(CKVBinArch& archive) {
  InCellSection(archive, kCharacterSection, [&] { SerializeCells(archive, nullptr); });
}

void CKVCharacterRow::SerializeCells(CKVBinArch& archive, CKVSIOwner* owner) {
  // The count comes first, then the cells in a fixed order. A cell moved in the list would make
  // existing data load into the wrong members.
  CKVRefLongProp::Serialize(archive);
  MarkStoredFaceUsed(archive, m_font.GetValue());
  for (CKVProperty* cell : std::initializer_list<CKVProperty*>{
           &m_font, &m_language, &m_size, &m_color, &m_style, &m_pos, &m_spacing}) {
    SerializeOwnedCell(archive, *cell, owner);
  }
  m_hyperlink.Serialize(archive);
  // A table written used-only (the hyperlink book after the objects) keeps the runs' links.
  CKVArchiveTables* tables = ArchiveTables(archive);
  // Id 0 means no link, so there is nothing to mark for it.
  if (archive.IsStoring() && tables != nullptr && m_hyperlink.GetValue() != 0) {
    tables->GetIndexDecoder().GetHyperlinkBook().MarkUsed(m_hyperlink.GetValue());
  }
  // Alpha depends on the archive and therefore comes last, where leaving it out shifts no other
  // cell of the row.
  if (HasAlphaCells(archive)) SerializeOwnedCell(archive, m_alpha, owner);
}

void CKVParagraphRow::Serialize(CKVBinArch& archive) {
  InCellSection(archive, kParagraphSection, [&] { SerializeCells(archive, nullptr); });
}

// The same scheme as for character rows, with the count first and the cells in a fixed order.
void CKVParagraphRow::SerializeCells(CKVBinArch& archive, CKVSIOwner* owner) {
  CKVRefLongProp::Serialize(archive);
  for (CKVProperty* cell : std::initializer_list<CKVProperty*>{
           &m_firstIndent, &m_leftIndent, &m_rightIndent, &m_spaceBefore, &m_spaceAfter,
           &m_lineSpacing, &m_hAlign}) {
    SerializeOwnedCell(archive, *cell, owner);
  }
  // Two placeholders, written with their defaults and dropped on load.
  for (int i = 0; i < 2; ++i) {
    // A new cell on each turn, so a loaded value cannot reach the next one. Both must still be
    // read, or whatever follows in the stream would start at the wrong place.
    CKVByteProp placeholder;
    placeholder.Serialize(archive);
  }
}
