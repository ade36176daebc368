#include "objtable/grid_cell_apply.h"

#include <charconv>
#include <cmath>
#include <string>

#include "formula/live/table_compiler.h"
#include "model/base/length_units.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_value.h"
#include "model/cells/link_cells.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/si_owner.h"
#include "model/cells/objects/si_table.h"
#include "model/cells/property.h"
#include "model/document/document.h"

namespace {

// Degrees per radian as the table has always divided by.
constexpr double kTableDegreesPerRadian = 57.29578;

bool IsBlankChar(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view TrimBlanks(std::u16string_view text) {
  while (!text.empty() && IsBlankChar(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankChar(text.back())) text.remove_suffix(1);
  return text;
}

// "%f" in the C locale, whatever the process locale is.
std::u16string FixedText(double value) {
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  if (result.ec != std::errc()) return u"0.000000";
  return std::u16string(buffer, result.ptr);
}

// A leading decimal number: digits with an optional sign, point and exponent, or inf and nan.
// Answers how many characters it took (0: none).
size_t ReadLeadingNumber(std::u16string_view text, double& value) {
  std::string narrow;
  for (char16_t c : text.substr(0, 64)) {
    if (c > 0x7f) break;
    narrow += static_cast<char>(c);
  }
  // from_chars takes a minus but no plus.
  const size_t skip = !narrow.empty() && narrow[0] == '+' ? 1 : 0;
  if (skip == 1 && narrow.size() > 1 && narrow[1] == '-') return 0;
  const char* begin = narrow.data() + skip;
  auto result = std::from_chars(begin, narrow.data() + narrow.size(), value, std::chars_format::general);
  if (result.ec == std::errc::invalid_argument) return 0;
  if (result.ec == std::errc::result_out_of_range) {
    // As strtod answers: an underflow is zero, an overflow infinite, each with its sign.
    const std::string_view read(begin, static_cast<size_t>(result.ptr - begin));
    const size_t mark = read.find_first_of("eE");
    const bool underflow = mark != std::string_view::npos && mark + 1 < read.size() && read[mark + 1] == '-';
    value = underflow ? 0.0 : HUGE_VAL;
    if (*begin == '-') value = -value;
  }
  return static_cast<size_t>(result.ptr - narrow.data());
}

bool TakesNoUnits(int32_t display) {
  return display == kGridPlain || display == kGridFlag || display == kGridColor || display == kGridText;
}

std::u16string ShortNameOf(int32_t unit) { return GetLengthUnit(unit).short_name; }

const CKVTablePropertyCell* TargetCell(const KVCellEditTarget& target) {
  if (target.sections == nullptr || target.section < 0 ||
      target.section >= static_cast<int32_t>(target.sections->size())) {
    return nullptr;
  }
  const CKVTableCell* cell = (*target.sections)[static_cast<size_t>(target.section)]->GetCell(target.row, target.column);
  if (cell == nullptr || !cell->IsKindOf(kKindTablePropertyCell)) return nullptr;
  return static_cast<const CKVTablePropertyCell*>(cell);
}

// The cell a token pushes by reference, with the property id it was named by.
bool PushesReference(const KVToken& token, KVPropertyId id) {
  const KVFormulaValue* value = token.GetValue();
  return token.GetOpcode() == kvformula::kOpPush && value != nullptr && KVFormulaValue::IsCellRefTag(value->GetTag()) &&
         value->GetAux() == id;
}

bool PushesPlainNumber(const KVToken& token) {
  const KVFormulaValue* value = token.GetValue();
  if (token.GetOpcode() != kvformula::kOpPush || value == nullptr) return false;
  const int16_t tag = value->GetTag();
  return tag == kTagInt || tag == kTagDouble || tag == kTagFloat || tag == kTagShort || tag == kTagByte;
}

bool IsReferenceTimesNumber(const KVFormula& formula, KVPropertyId reference) {
  const KVTokenList& tokens = formula.Tokens();
  if (tokens.size() != 3) return false;
  const int32_t op = tokens[2].GetOpcode();
  return PushesReference(tokens[0], reference) && PushesPlainNumber(tokens[1]) &&
         (op == kvformula::kOpMultiply || op == kvformula::kOpMultiplySwapped);
}

// Compiles the text for the cell's property against the owner into a scratch cell, so that a
// text which does not compile leaves the owner as it was. The scratch cell on success; a text that
// reads no cell leaves it without formula (folded into its value).
std::unique_ptr<CKVDoubleProp> TrialCompile(const std::u16string& text, CKVSIOwner& owner, KVPropertyId id) {
  auto scratch = std::make_unique<CKVDoubleProp>();
  CKVTableCompiler compiler;
  if (!compiler.CompileFormula(&text, scratch.get(), &owner, id, false) || compiler.GetError() != kCompileErrorNone) {
    return nullptr;
  }
  return scratch;
}

void QueueCellRecalc(CKVSIOwner& owner, CKVProperty& cell) {
  cell.MarkStale();
  if (CKVChangeTracker* tracker = owner.GetChangeTracker()) tracker->MarkDependantsStale(&cell);
  owner.QueueRecalc(&cell);
}

}  // namespace

int32_t FindUnitByShortName(std::u16string_view text) {
  while (!text.empty() && IsBlankChar(text.front())) text.remove_prefix(1);
  if (!text.empty() && text.back() == u'.') text.remove_suffix(1);
  if (text.empty()) return -1;
  for (int32_t unit = 0; unit < kLengthUnitCount; ++unit) {
    if (text == GetLengthUnit(unit).short_name) return unit;
  }
  return -1;
}

std::optional<std::u16string> NormalizeCellText(std::u16string_view typed, int32_t display, bool formulaDisplay,
                                                int32_t lengthUnit, int32_t angleUnit) {
  const std::u16string_view text = TrimBlanks(typed);
  if (text.empty()) return std::nullopt;
  double number = 0;
  const size_t taken = ReadLeadingNumber(text, number);
  if (taken == 0) return std::u16string(text);
  const std::u16string_view rest = text.substr(taken);
  int32_t unit = -1;
  if (!rest.empty()) {
    unit = FindUnitByShortName(rest);
    // Not a unit: the text is a formula that starts with a number.
    if (unit < 0) return std::u16string(text);
  }
  if (std::isnan(number)) return std::nullopt;
  if (TakesNoUnits(display)) return FixedText(number);
  if (unit < 0) {
    if (formulaDisplay) return FixedText(number);
    return FixedText(number) + u" " + ShortNameOf(display == kGridAngle ? angleUnit : lengthUnit);
  }
  if (display == kGridAngle) {
    return FixedText(unit == kUnitDegrees ? number / kTableDegreesPerRadian : number);
  }
  if (display == kGridLength) {
    // The document's own unit becomes model units here; any other goes to the compiler as typed.
    if (ShortNameOf(unit) != ShortNameOf(lengthUnit)) return std::u16string(text);
    return FixedText(number * GetLengthUnit(unit).factor);
  }
  return FixedText(number);
}

bool IsUserFormula(int32_t sectionKind, int32_t row, int32_t column, int32_t propertyId, const KVFormula& compiled) {
  if (sectionKind == kSectionGeometry) {
    if (row < 3 || column < 0 || column > 4) return true;
    switch (propertyId) {
      case kPropGeometryX:
      case kPropGeometryA: return !IsReferenceTimesNumber(compiled, kPropWidth);
      case kPropGeometryY:
      case kPropGeometryB: return !IsReferenceTimesNumber(compiled, kPropHeight);
      default: return true;
    }
  }
  if (sectionKind == kSectionTransform) {
    if (propertyId == kPropLocPinX) return !IsReferenceTimesNumber(compiled, kPropWidth);
    if (propertyId == kPropLocPinY) return !IsReferenceTimesNumber(compiled, kPropHeight);
  }
  return true;
}

KVCellApply ApplyTextToCell(const KVCellEditTarget& target, std::u16string_view typed) {
  const CKVTablePropertyCell* tableCell = TargetCell(target);
  if (tableCell == nullptr || target.owner == nullptr || target.document == nullptr) return KVCellApply::kRefused;
  if (TrimBlanks(typed).empty()) return KVCellApply::kRefused;
  CKVSIOwner& owner = *target.owner;
  CKVProperty* cell = tableCell->GetCell();
  const KVPropertyId id = tableCell->GetPropertyId();
  // An embedded object's angle and rotation lock stay as they are.
  if (owner.IsKindOf(kKindOlePaint) && (id == kPropAngle || id == kPropLockRotate)) return KVCellApply::kApplied;
  std::optional<std::u16string> text =
      NormalizeCellText(typed, tableCell->GetDisplayType(), target.formulaDisplay, target.lengthUnit, target.angleUnit);
  if (!text || cell == nullptr) return KVCellApply::kRefused;
  std::unique_ptr<CKVDoubleProp> trial = TrialCompile(*text, owner, id);
  if (!trial) return KVCellApply::kRefused;
  const int32_t kind = (*target.sections)[static_cast<size_t>(target.section)]->GetSectionBit();
  const bool userFormula =
      trial->GetFormula() == nullptr || IsUserFormula(kind, target.row, target.column, id, *trial->GetFormula());
  trial.reset();

  CKVDocument& document = *target.document;
  document.BeginUserAction(true);
  CKVCommandHistory* history = document.GetHistory().IsRecording() ? &document.GetHistory() : nullptr;
  document.OnObjectChanged(&owner);
  const bool set = owner.SetFormula(history, cell, id, &*text, true);
  if (set && !userFormula && cell->GetFormula() != nullptr) cell->GetFormula()->SetFlag(kFormulaGenerated);
  // The new formula is worked out, and what reads the cell after it, when the action ends.
  if (set && id != kPropActionsAction) QueueCellRecalc(owner, *cell);
  bool rebind = false;
  if (set && id == kPropActionsAction) {
    // The action's command text goes to the row's first cell as well, as the user's own.
    const CKVTableCell* first = (*target.sections)[static_cast<size_t>(target.section)]->GetCell(target.row, 1);
    if (first != nullptr && first->IsKindOf(kKindTablePropertyCell)) {
      const auto* firstCell = static_cast<const CKVTablePropertyCell*>(first);
      if (firstCell->GetCell() != nullptr && firstCell->GetCell() != cell) {
        owner.SetFormula(history, firstCell->GetCell(), firstCell->GetPropertyId(), &*text, true);
      }
    }
    rebind = true;
  }
  document.EndUserAction(true);
  if (!set) return KVCellApply::kRefused;
  return rebind ? KVCellApply::kAppliedRebind : KVCellApply::kApplied;
}
