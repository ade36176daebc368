// Property cells as elements: the value text of each cell kind, the formula in id form, and the
// small value elements the writers share.
#include <charconv>
#include <cmath>

#include "formats/xml/xml_arch.h"
#include "formats/xml/xml_color_text.h"
#include "model/base/color/color.h"
#include "model/base/number_text.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/objects/kind.h"
#include "model/cells/objects/si_owner.h"
#include "model/cells/property.h"
#include "model/document/document.h"

namespace {

// A cell's formula counts as long, and its value goes on a line of its own, past this length.
constexpr size_t kShortFormulaLength = 40;

std::u16string FloatText(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return XmlAsciiText(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

// The value text of the kinds whose text is plain ASCII digits and letters, which escaping
// leaves as it is: written without the round trip through a model text. Empty for other kinds.
std::string_view AsciiValueText(const CKVProperty& cell, char (&buffer)[32]) {
  std::to_chars_result result{buffer, {}};
  switch (cell.GetKindCode()) {
    case kKindDoubleProp:
    case kKindRefDoubleProp: {
      const double value = cell.GetDouble();
      if (!std::isfinite(value)) return "0";
      result = std::to_chars(buffer, buffer + sizeof buffer, value);
      break;
    }
    case kKindFloatProp: result = std::to_chars(buffer, buffer + sizeof buffer, cell.GetFloat()); break;
    case kKindBoolProp:
    case kKindRefBoolProp: return cell.GetBool() ? "TRUE" : "FALSE";
    case kKindByteProp:
    case kKindShortProp:
    case kKindIntProp:
    case kKindLongProp:
    case kKindRefShortProp:
    case kKindRefIntProp:
    case kKindRefLongProp: result = std::to_chars(buffer, buffer + sizeof buffer, cell.GetLong()); break;
    default: return {};
  }
  return std::string_view(buffer, static_cast<size_t>(result.ptr - buffer));
}

bool IsColorCell(const CKVProperty& cell) {
  const int32_t kind = cell.GetKindCode();
  return kind == kKindColorProp || kind == 28;
}

}  // namespace

std::u16string CKVXmlArch::GetCellValueText(const CKVProperty& cell) {
  // The value kinds are leaves of the kind tree, so a cell is one of them exactly when its own
  // code names it: one call where a walk through the kinds would ask the tree each time.
  switch (cell.GetKindCode()) {
    case kKindEventProp: return {};
    case kKindColorProp:
    case 28: return XmlColorText(cell.GetColor());
    case kKindDoubleProp:
    case kKindRefDoubleProp: return XmlAsciiText(FormatXmlDouble(cell.GetDouble()));
    case kKindFloatProp: return FloatText(cell.GetFloat());
    case kKindBoolProp:
    case kKindRefBoolProp: return cell.GetBool() ? u"TRUE" : u"FALSE";
    case kKindByteProp:
    case kKindShortProp:
    case kKindIntProp:
    case kKindLongProp:
    case kKindRefShortProp:
    case kKindRefIntProp:
    case kKindRefLongProp: return FormatDecimalText(cell.GetLong());
    default: return cell.GetText();
  }
}

std::u16string CKVXmlArch::GetCellFormulaText(CKVProperty& cell, CKVSIOwner* owner) {
  KVFormula* formula = cell.HasFormula() ? cell.GetFormula() : nullptr;
  if (formula == nullptr) return {};
  // References name objects by id in the file; the owner's references go back afterwards.
  bool unbound = owner != nullptr && !formula->HasFlag(kFormulaIdForm) && owner->UnbindFormula(formula);
  std::u16string text = cell.GetFormulaText();
  if (unbound) owner->BindFormula(formula);
  return text;
}

void CKVXmlArch::MarkPaletteColor(const KV_COLOR& color) {
  if (!color.IsIndex()) return;
  const auto index = static_cast<int32_t>(color.GetWord() & KV_COLOR::kValueMask);
  if (index >= 0 && index < static_cast<int32_t>(m_paletteUsed.size())) {
    m_paletteUsed[static_cast<size_t>(index)] = true;
  }
}

void CKVXmlArch::WriteCellElement(std::string_view name, CKVProperty* cell, CKVSIOwner* owner) {
  if (cell == nullptr || name.empty()) return;
  char buffer[32];
  const std::string_view ascii = AsciiValueText(*cell, buffer);
  std::u16string value;
  if (ascii.empty()) {
    value = GetCellValueText(*cell);
    if (value.empty()) return;
  }
  if (IsColorCell(*cell)) MarkPaletteColor(cell->GetColor());
  std::u16string formula = GetCellFormulaText(*cell, owner);
  m_output->OpenStartTag(name);
  if (!formula.empty()) TextAttribute("F", formula);
  auto appendValue = [&] {
    if (!ascii.empty()) {
      m_output->Append(ascii);
    } else {
      AppendEscaped(value, false);
    }
  };
  if (formula.size() <= kShortFormulaLength) {
    m_output->CloseStartTag();
    appendValue();
    m_output->EndValue(name);
    return;
  }
  m_output->CloseStartTagForChildren();
  m_output->Indent();
  appendValue();
  m_output->NewLine();
  m_output->EndElement(name);
}

void CKVXmlArch::WriteOwnerCell(std::string_view name, CKVSIOwner& owner, int32_t id, int32_t row,
                                int32_t section) {
  WriteCellElement(name, owner.GetPropertyCell(static_cast<KVPropertyId>(id), row, section, nullptr),
                   &owner);
}

void CKVXmlArch::WriteCells(CKVSIOwner& owner, const KVXmlCellName* cells, size_t count,
                            int32_t row) {
  for (size_t i = 0; i < count; ++i) WriteOwnerCell(cells[i].name, owner, cells[i].id, row);
}

std::string CKVXmlArch::Escape(std::u16string_view text, bool attribute) {
  std::string out;
  if (!AppendXmlEscaped(out, text, attribute, m_repairs)) {
    Fail(kErrorOutOfMemory, u"out of memory while escaping a text");
    return {};
  }
  return out;
}

void CKVXmlArch::AppendEscaped(std::u16string_view text, bool attribute) {
  if (!m_output->AppendEscaped(text, attribute, m_repairs)) Fail(kErrorOutOfMemory, u"out of memory while escaping a text");
}

void CKVXmlArch::TextAttribute(std::string_view name, std::u16string_view text) {
  m_output->Append(" ");
  m_output->Append(name);
  m_output->Append("='");
  AppendEscaped(text, true);
  m_output->Append("'");
}

void CKVXmlArch::TextElement(std::string_view name, std::u16string_view text) {
  m_output->OpenStartTag(name);
  m_output->CloseStartTag();
  AppendEscaped(text, false);
  m_output->EndValue(name);
}

void CKVXmlArch::IntElement(std::string_view name, int64_t value) {
  m_output->ValueElement(name, std::to_string(value));
}

void CKVXmlArch::DoubleElement(std::string_view name, double value) {
  m_output->ValueElement(name, FormatXmlDouble(value));
}
