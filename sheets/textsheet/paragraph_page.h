// The text sheet's "Paragraph" page: alignment, indents, spacing around the paragraph and line
// spacing of one paragraph row. The page never changes the model: it holds the values and a flag
// for each one the user touched, for the sheet's owner to apply.
#pragma once

#include <cstdint>
#include <optional>

#include "dialogs/base/property_sheet.h"

class CKVDocument;
class CKVParagraphRow;

// Change flags of the paragraph page.
inline constexpr uint32_t kParagraphAlignChanged = 0x1;
inline constexpr uint32_t kParagraphFirstIndentChanged = 0x2;
inline constexpr uint32_t kParagraphLeftIndentChanged = 0x4;
inline constexpr uint32_t kParagraphRightIndentChanged = 0x8;
inline constexpr uint32_t kParagraphBeforeChanged = 0x10;
inline constexpr uint32_t kParagraphAfterChanged = 0x20;
inline constexpr uint32_t kParagraphLineSpacingChanged = 0x40;

// The unit the text pages show lengths in: millimetres for a metric document, decimal inches
// for every other.
int GetDisplayLengthUnit(int documentUnit);

class CKVParagraphPage : public CKVPropertyPage {
 public:
  CKVParagraphPage();
  ~CKVParagraphPage() override;

  // Every value of the row is loaded; the uniformity mask is not used. A null document keeps
  // the unit held.
  void Load(const CKVParagraphRow& row, uint32_t uniformMask, CKVDocument* document);
  void SetDocumentUnit(int unit) { m_unit = unit; }

  bool OnInitDialog() override;
  void OnCommand(int32_t id) override;
  // Reads every item back; a field that holds no number (or a percentage that is not above 0)
  // is refused with a message and keeps the page, and every value, as it was.
  bool OnKillActive() override;
  // After Apply Now: the values count as unchanged again.
  void AfterApply();
  uint32_t GetChangeFlags() const { return m_changeFlags; }

  // 0 left, 1 centred, 2 right, -1 none chosen.
  int32_t GetAlignment() const { return m_alignment; }
  double GetFirstIndent() const { return m_firstIndent; }
  double GetLeftIndent() const { return m_leftIndent; }
  double GetRightIndent() const { return m_rightIndent; }
  double GetSpaceBefore() const { return m_before; }
  double GetSpaceAfter() const { return m_after; }
  // Zero or positive: a length in model units; negative: minus a percentage.
  double GetLineSpacing() const { return m_lineSpacing; }

 private:
  void MarkChanged(uint32_t flag);
  void ShowLineSpacing();
  void SetPercentMode(bool percent);
  bool CommitValues();
  std::optional<double> ReadLineSpacing();

  int32_t m_alignment = -1;
  double m_firstIndent = 0.0;
  double m_leftIndent = 0.0;
  double m_rightIndent = 0.0;
  double m_before = 0.0;
  double m_after = 0.0;
  double m_lineSpacing = 0.0;
  int m_unit = 0;
  uint32_t m_changeFlags = 0;
};
