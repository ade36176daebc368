// Character-format and paragraph-format rows of a text block. Each row is a reference cell whose
// value is the number of characters it covers, followed by its format cells.
#pragma once

#include <cstdint>
#include <string>

#include "model/cells/link_cells.h"
#include "model/cells/ref_cells.h"

class CKVBinArch;
class CKVCommandHistory;
class CKVSIOwner;

// Bits of the character comparison mask: one per property in the low byte, one per style bit
// (bold 0x01 ... 0x40) in bits 16-22.
inline constexpr uint32_t kCharMaskAll = 0x7F00FF;
inline constexpr uint32_t kCharMaskFont = 0x01;
inline constexpr uint32_t kCharMaskSize = 0x02;
inline constexpr uint32_t kCharMaskColor = 0x04;
inline constexpr uint32_t kCharMaskLanguage = 0x08;
inline constexpr uint32_t kCharMaskPos = 0x10;
inline constexpr uint32_t kCharMaskSpacing = 0x20;
inline constexpr uint32_t kCharMaskHyperlink = 0x40;
inline constexpr uint32_t kCharMaskAlpha = 0x80;
// Bits of the paragraph comparison mask, in the order of the row's cells.
inline constexpr uint32_t kParaMaskAll = 0x7F;

class CIndexDecoder;
struct KVFaceEntry;

// Bits of the text dialog's mixed-value mask (CompareInto): the style bits themselves in bits 0-7,
// then one bit per property.
inline constexpr int32_t kCharMixedSize = 0x10000;
inline constexpr int32_t kCharMixedColor = 0x20000;
inline constexpr int32_t kCharMixedFace = 0x40000;
inline constexpr int32_t kCharMixedCharSet = 0x80000;
inline constexpr int32_t kCharMixedPos = 0x100000;
inline constexpr int32_t kCharMixedSpacing = 0x400000;
inline constexpr int32_t kCharMixedAll = 0x5F00FF;

class CKVCharacterRow : public CKVRefLongProp {
 public:
  CKVCharacterRow() { m_size.SetValue(10); }

  int32_t GetCount() const { return GetValue(); }
  void SetCount(int32_t count) { SetValue(count); }
  // The whole row as one section: the count, then the format cells.
  void Serialize(CKVBinArch& archive) override;
  // What the section holds. A text block stores the cells through itself (`owner`); a style or
  // the document defaults store them as they are (null).
  void SerializeCells(CKVBinArch& archive, CKVSIOwner* owner);

  CKVByteProp m_style;      // Char.Style: kvFSBold 1, kvFSItalic 2, kvFSUnderline 4, strike 8
  CKVByteProp m_language;   // Char.Language: the font's character set
  CKVShortProp m_size;      // Char.Size, points
  CKVLongProp m_font;       // Char.Font: id in the document's font table
  CKVColorProp m_color;     // Char.Color
  CKVByteProp m_pos;        // Char.Pos: 0 normal, 1 raised, 2 lowered
  CKVFloatProp m_spacing;   // Char.Spacing
  CKVRefIntProp m_hyperlink;  // Char.Hyperlink: hyperlink id, 0 none
  CKVByteProp m_alpha;      // Char.Alpha

  // The ten cells, the count first.
  template <class F>
  void ForEachCell(F f) {
    f(static_cast<CKVProperty&>(*this));
    ForEachFormatCell(f);
  }
  // The nine format cells in their stored order.
  template <class F>
  void ForEachFormatCell(F f) {
    f(m_style), f(m_language), f(m_size), f(m_font), f(m_color), f(m_pos), f(m_spacing),
        f(m_hyperlink), f(m_alpha);
  }
  // The cell of a character property id (85-93, 165), null for other ids.
  CKVProperty* GetCellById(int32_t id);

  // ---- typed access ----
  int32_t GetFaceIndex() const { return m_font.GetValue(); }
  int16_t GetSize() const { return m_size.GetValue(); }
  CKVColorProp& GetColorCell() { return m_color; }
  uint8_t GetStyle() const { return m_style.GetValue(); }
  uint8_t GetCharSet() const { return m_language.GetValue(); }
  float GetSpacing() const { return m_spacing.GetValue(); }
  int32_t GetHyperlink() const { return m_hyperlink.GetValue(); }
  void SetFaceIndex(int32_t index) { m_font.SetValue(index); }
  void SetSize(int16_t size) { m_size.SetValue(size); }
  void SetStyle(uint8_t style) { m_style.SetValue(style); }
  void SetScriptPosition(uint8_t position) { m_pos.SetValue(position); }
  void SetCharSet(uint8_t charSet) { m_language.SetValue(charSet); }
  void SetSpacing(float spacing) { m_spacing.SetValue(spacing); }
  void SetHyperlink(int32_t link) { m_hyperlink.SetValue(link); }

  // ---- format services (char_format_row.cpp) ----
  // The face entry of the row's face index; the default entry for an index outside the table
  // and without a decoder.
  const KVFaceEntry& ResolveRunFont(const CIndexDecoder* decoder) const;
  // The same among the installed faces: a face that is not installed gives the default entry.
  const KVFaceEntry& GetFaceEntry(const CIndexDecoder* decoder) const;
  // Every cell assigned from the other row's, the count included.
  void CopyFormatCells(const CKVCharacterRow& other);
  // Clears the kCharMixed* bits (and the style bits) of the properties that differ; callers
  // start from kCharMixedAll and fold the mask over a selection's rows.
  void CompareInto(const CKVCharacterRow& other, int32_t& mask) const;
  // With a style name, binds the eight format cells to the style through style-reference
  // formulas; with null, removes exactly those formulas. Locked cells are left alone.
  void ApplyStyle(const std::u16string* styleName, CKVSIOwner& owner, CKVCommandHistory* history);
  // Hands every cell, the count first, to the owner's UnregisterCell before the row goes.
  void ReleaseCells(CKVSIOwner& owner, CKVCommandHistory* history);
  bool OwnsCell(const CKVProperty* cell) const;
};

// Assigns every cell of the target from the source, the count included.
void CopyFormatCells(CKVCharacterRow& target, const CKVCharacterRow& source);
// Clears the bits of `mask` whose properties differ between the rows.
void CompareCharacterRows(const CKVCharacterRow& row, const CKVCharacterRow& other,
                          uint32_t& mask);

class CKVParagraphRow : public CKVRefLongProp {
 public:
  int32_t GetCount() const { return GetValue(); }
  void SetCount(int32_t count) { SetValue(count); }

  using CKVRefLongProp::Assign;
  // The eight cells, the count included.
  void Assign(const CKVParagraphRow& source);
  // The whole row as one section: the count, then the format cells.
  void Serialize(CKVBinArch& archive) override;
  // What the section holds; cells go through `owner` as for the character row.
  void SerializeCells(CKVBinArch& archive, CKVSIOwner* owner);

  CKVFloatProp m_leftIndent;     // Para.LeftInd
  CKVFloatProp m_rightIndent;    // Para.RightInd
  CKVFloatProp m_firstIndent;    // Para.FirstInd
  CKVFloatProp m_spaceBefore;    // Para.BeforeSpacing
  CKVFloatProp m_spaceAfter;     // Para.AfterSpacing
  CKVFloatProp m_lineSpacing;    // Para.LineSpacing: 0 font height, > 0 units, < 0 -percent
  CKVByteProp m_hAlign;          // Para.HAlign: 0 left, 1 centre, 2 right

  template <class F>
  void ForEachCell(F f) {
    f(static_cast<CKVProperty&>(*this));
    ForEachFormatCell(f);
  }
  template <class F>
  void ForEachFormatCell(F f) {
    f(m_leftIndent), f(m_rightIndent), f(m_firstIndent), f(m_spaceBefore), f(m_spaceAfter),
        f(m_lineSpacing), f(m_hAlign);
  }
  // The cell of a paragraph property id (94-101), null for other ids.
  CKVProperty* GetCellById(int32_t id);

  // ---- paragraph format (paragraph_row.cpp) ----
  // Hands every cell, the count first, to the owner's UnregisterCell before the row goes.
  void ReleaseCells(CKVSIOwner& owner, CKVCommandHistory* history);
  bool OwnsCell(const CKVProperty* cell) const;
  // Clears bit 0 of `flags` when the rows' alignments differ.
  void CompareAlignment(const CKVParagraphRow& other, uint32_t& flags) const;
  // The shift of a line `used` wide in `available` room for the row's alignment; never negative.
  double AlignmentOffset(double available, double used) const;
  // The line height for a natural height: 0 natural, > 0 that height times `scale`, -p p percent.
  double LineHeight(double natural, double scale) const;
  // With a style name, binds the seven format cells to the style through style-reference
  // formulas; with null, removes exactly those formulas. Locked cells are left alone.
  void WriteStyleFormulas(const std::u16string* styleName, CKVSIOwner& owner,
                          CKVCommandHistory* history);
};

// Clears the bits of `mask` (start kParaMaskAll) whose properties differ between the rows.
void CompareParagraphRows(const CKVParagraphRow& row, const CKVParagraphRow& other,
                          uint32_t& mask);
