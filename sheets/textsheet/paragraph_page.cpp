/*
 * Shows one paragraph row's alignment, indents and spacing and reads the edited values back. Load
 * fills the members, OnInitDialog puts them into the controls, and typing or button commands just
 * set change flags. The members change again in CommitValues, which OnKillActive runs and which
 * takes over either the whole set of fields or none. Line spacing holds two kinds of value in one
 * number: zero or more is a length, below zero is a percentage with its sign reversed.
 */
#include "sheets/textsheet/paragraph_page.h"

#include <QLineEdit>
#include <optional>
#include <string>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/base/length_fields.h"
#include "model/base/length_units.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/text/text_rows.h"

namespace {

constexpr int32_t kParaLeftId = 8018;
constexpr int32_t kParaCenteredId = 8020;
constexpr int32_t kParaRightId = 8040;
constexpr int32_t kParaFromLeftId = 8024;
constexpr int32_t kParaFromRightId = 8003;
constexpr int32_t kParaFirstLineId = 8004;
constexpr int32_t kParaBeforeId = 1169;
constexpr int32_t kParaAfterId = 1195;
constexpr int32_t kParaAbsoluteSpacingId = 1196;
constexpr int32_t kParaPercentSpacingId = 1199;
constexpr int32_t kParaPercentageId = 1001;
constexpr int32_t kParaAbsoluteId = 1002;

KVDialogTemplate ParagraphTemplate() {
  using K = KVItemKind;
  return {18901,
          u"Paragraph",
          253,
          173,
          {
              {K::kStatic, 1350, u"Alignment:", 7, 7, 80, 8},
              {K::kRadioButton, kParaLeftId, u"Left", 14, 18, 60, 10},
              {K::kRadioButton, kParaCenteredId, u"Centered", 14, 30, 60, 10},
              {K::kRadioButton, kParaRightId, u"Right", 14, 42, 60, 10},
              {K::kStatic, 1351, u"Indent:", 110, 7, 80, 8},
              {K::kStatic, 8021, u"From left:", 117, 20, 50, 8},
              {K::kEdit, kParaFromLeftId, u"", 170, 18, 70, 12},
              {K::kStatic, 8022, u"From right:", 117, 36, 50, 8},
              {K::kEdit, kParaFromRightId, u"", 170, 34, 70, 12},
              {K::kStatic, 8023, u"First line:", 117, 52, 50, 8},
              {K::kEdit, kParaFirstLineId, u"", 170, 50, 70, 12},
              {K::kStatic, 1352, u"Spacing:", 7, 74, 80, 8},
              {K::kStatic, 1193, u"Before:", 14, 87, 40, 8},
              {K::kEdit, kParaBeforeId, u"", 56, 85, 60, 12},
              {K::kStatic, 1194, u"After:", 14, 103, 40, 8},
              {K::kEdit, kParaAfterId, u"", 56, 101, 60, 12},
              {K::kStatic, 1353, u"Line spacing:", 117, 74, 80, 8},
              {K::kRadioButton, kParaPercentageId, u"Percentage", 124, 87, 60, 10},
              {K::kRadioButton, kParaAbsoluteId, u"Absolute", 124, 103, 60, 10},
              {K::kEdit, kParaPercentSpacingId, u"", 186, 85, 40, 12},
              {K::kStatic, 1354, u"%", 230, 87, 10, 8},
              {K::kEdit, kParaAbsoluteSpacingId, u"", 186, 101, 54, 12},
          }};
}

// The edits whose typing sets a flag.
struct KVParagraphEdit {
  int32_t id;
  uint32_t flag;
};
// Both line spacing edits carry the same flag because they feed a single value. The radio buttons
// are not listed; OnCommand flags those.
constexpr KVParagraphEdit kParagraphEdits[] = {
    {kParaFirstLineId, kParagraphFirstIndentChanged}, {kParaFromLeftId, kParagraphLeftIndentChanged},
    {kParaFromRightId, kParagraphRightIndentChanged}, {kParaBeforeId, kParagraphBeforeChanged},
    {kParaAfterId, kParagraphAfterChanged},           {kParaAbsoluteSpacingId, kParagraphLineSpacingChanged},
    {kParaPercentSpacingId, kParagraphLineSpacingChanged},
};

constexpr double kSmallestPercent = 1e-6;

}  // namespace

// Maps the document's unit to one suited to short lengths: a document in kilometres shows indents
// in millimetres. A unit outside the four metric cases, known or not, gives decimal inches.
int GetDisplayLengthUnit(int documentUnit) {
  switch (documentUnit) {
    case kUnitMeters:
    case kUnitCentimeters:
    case kUnitMillimeters:
    case kUnitKilometers: return kUnitMillimeters;
    default: return kUnitInchesDecimal;
  }
}

CKVParagraphPage::CKVParagraphPage() : CKVPropertyPage(ParagraphTemplate()) {}

CKVParagraphPage::~CKVParagraphPage() = default;

// The mask is ignored, so the page shows this row's values even where the range differs. Without a
// document m_unit keeps its earlier value. The change flags are not reset here but at the end of
// OnInitDialog.
void CKVParagraphPage::Load(const CKVParagraphRow& row, uint32_t /*uniformMask*/, CKVDocument* document) {
  if (document != nullptr) m_unit = document->GetDocProps().GetUnit();
  const int align = row.m_hAlign.GetValue();
  // Alignments other than 1 and 2 are shown as left: a stored 3 becomes 0. The row itself keeps
  // its value unless an alignment button is used.
  m_alignment = align == 1 || align == 2 ? align : 0;
  m_firstIndent = row.m_firstIndent.GetValue();
  m_leftIndent = row.m_leftIndent.GetValue();
  m_rightIndent = row.m_rightIndent.GetValue();
  m_before = row.m_spaceBefore.GetValue();
  m_after = row.m_spaceAfter.GetValue();
  m_lineSpacing = row.m_lineSpacing.GetValue();
}

bool CKVParagraphPage::OnInitDialog() {
  CKVPropertyPage::OnInitDialog();
  const int display = GetDisplayLengthUnit(m_unit);
  CKVControl(this, kParaLeftId).SetCheck(m_alignment == 0 ? 1 : 0);
  CKVControl(this, kParaCenteredId).SetCheck(m_alignment == 1 ? 1 : 0);
  CKVControl(this, kParaRightId).SetCheck(m_alignment == 2 ? 1 : 0);
  ShowLength(this, kParaFirstLineId, m_firstIndent, display);
  ShowLength(this, kParaFromLeftId, m_leftIndent, display);
  ShowLength(this, kParaFromRightId, m_rightIndent, display);
  // Space before and after is shown in points whatever the document's unit, and CommitValues must
  // read these two fields in points too.
  ShowLength(this, kParaBeforeId, m_before, kUnitPoints);
  ShowLength(this, kParaAfterId, m_after, kUnitPoints);
  ShowLineSpacing();
  // Typed text only: showing the values is no change.
  for (const KVParagraphEdit& edit : kParagraphEdits) {
    OnEditTyped(this, edit.id, [this, flag = edit.flag] { MarkChanged(flag); });
  }
  m_changeFlags = 0;
  return true;
}

// Fills both edits, so that switching modes finds a usable number in the other one: 100 percent or
// a length of 0. A spacing of -120 shows as 120 with Percentage checked.
void CKVParagraphPage::ShowLineSpacing() {
  const int display = GetDisplayLengthUnit(m_unit);
  if (m_lineSpacing >= 0) {
    ShowLength(this, kParaAbsoluteSpacingId, m_lineSpacing, display);
    CKVControl(this, kParaPercentSpacingId).SetText(u"100");
  } else {
    // The cast drops any fraction, so -87.5 shows as 87. The row keeps -87.5 as long as the line
    // spacing flag stays clear.
    const int percent = static_cast<int>(-m_lineSpacing);
    const std::string digits = std::to_string(percent);
    CKVControl(this, kParaPercentSpacingId).SetText(std::u16string(digits.begin(), digits.end()));
    ShowLength(this, kParaAbsoluteSpacingId, 0.0, display);
  }
  SetPercentMode(m_lineSpacing < 0);
}

// Enables the edit that belongs to the mode and disables the other. Both radio buttons are set
// explicitly, so exactly one is checked however the call came about.
void CKVParagraphPage::SetPercentMode(bool percent) {
  CKVControl percentEdit(this, kParaPercentSpacingId);
  CKVControl absoluteEdit(this, kParaAbsoluteSpacingId);
  if (percent) {
    percentEdit.Enable();
    absoluteEdit.Disable();
  } else {
    absoluteEdit.Enable();
    percentEdit.Disable();
  }
  CKVControl(this, kParaPercentageId).SetCheck(percent ? 1 : 0);
  CKVControl(this, kParaAbsoluteId).SetCheck(percent ? 0 : 1);
}

// There is no test for the page filling its own controls, unlike on the font page; it relies on
// being connected to typed input and commands.
void CKVParagraphPage::MarkChanged(uint32_t flag) {
  m_changeFlags |= flag;
  SetModified(true);
}

void CKVParagraphPage::OnCommand(int32_t id) {
  switch (id) {
    case kParaLeftId:
    case kParaCenteredId:
    // The new alignment is not stored here; CommitValues finds out which button is checked.
    case kParaRightId: MarkChanged(kParagraphAlignChanged); return;
    case kParaPercentageId:
    case kParaAbsoluteId:
      SetPercentMode(id == kParaPercentageId);
      // Switching the mode alone changes what the value means, so it is flagged even if neither
      // edit was typed in.
      MarkChanged(kParagraphLineSpacingChanged);
      return;
    default: return;
  }
}

// A page that was never opened lets the sheet go on, with its loaded values intact.
bool CKVParagraphPage::OnKillActive() { return !IsInitialised() || CommitValues(); }

// Returns false at the first field that yields no value; the fields after it are then not read.
bool CKVParagraphPage::CommitValues() {
  // Every field is read before any value is kept: a refused one leaves them all as they were.
  const int display = GetDisplayLengthUnit(m_unit);
  const std::optional<double> first = ReadTypedField(this, kParaFirstLineId, display);
  if (!first) return false;
  const std::optional<double> left = ReadTypedField(this, kParaFromLeftId, display);
  if (!left) return false;
  const std::optional<double> right = ReadTypedField(this, kParaFromRightId, display);
  if (!right) return false;
  const std::optional<double> before = ReadTypedField(this, kParaBeforeId, kUnitPoints);
  if (!before) return false;
  const std::optional<double> after = ReadTypedField(this, kParaAfterId, kUnitPoints);
  if (!after) return false;
  const std::optional<double> spacing = ReadLineSpacing();
  if (!spacing) return false;

  if (CKVControl(this, kParaLeftId).GetCheck() != 0) {
    m_alignment = 0;
  } else if (CKVControl(this, kParaCenteredId).GetCheck() != 0) {
    m_alignment = 1;
  } else if (CKVControl(this, kParaRightId).GetCheck() != 0) {
    m_alignment = 2;
  } else {
    // No button checked is kept as -1, which StoreParagraphPage does not write.
    m_alignment = -1;
  }
  m_firstIndent = *first;
  m_leftIndent = *left;
  m_rightIndent = *right;
  m_before = *before;
  m_after = *after;
  m_lineSpacing = *spacing;
  return true;
}

// Returns the spacing in its signed form, so 120 in the percentage edit comes back as -120. An
// empty result means the active edit was refused; the disabled one is not looked at. If neither
// mode is checked, the spacing held so far is returned.
std::optional<double> CKVParagraphPage::ReadLineSpacing() {
  if (CKVControl(this, kParaPercentageId).GetCheck() != 0) {
    // A percentage of 0 would turn into the absolute length 0: the smallest is just above.
    const std::optional<double> percent = ReadTypedField(this, kParaPercentSpacingId, kUnitInternal, kSmallestPercent);
    if (!percent) return std::nullopt;
    return -*percent;
  }
  if (CKVControl(this, kParaAbsoluteId).GetCheck() != 0) return ReadTypedField(this, kParaAbsoluteSpacingId, kUnitPoints, 0.0);
  return m_lineSpacing;
}

// Has to follow the storing of the values, since StoreParagraphPage goes by these flags.
// SetModified is called just when something had been flagged.
void CKVParagraphPage::AfterApply() {
  const bool changed = m_changeFlags != 0;
  m_changeFlags = 0;
  if (changed) SetModified(false);
}
