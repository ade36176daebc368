#include "formats/xml/xml_value_slot.h"

#include <utility>

#include "formats/xml/xml_text.h"

namespace {

std::optional<std::string> XmlSlotText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

bool IsXmlSlotBlank(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

}  // namespace

void KVXmlValueSlot::Clear() { *this = KVXmlValueSlot(); }

void KVXmlValueSlot::SetFormula(std::string_view text) {
  isSet = true;
  formula = XmlSlotText(text);
}

void KVXmlValueSlot::SetValueTrimmed(std::string_view text) {
  isSet = true;
  size_t start = 0;
  while (start < text.size() && IsXmlSlotBlank(text[start])) ++start;
  value = XmlSlotText(text.substr(start));
}

void KVXmlValueSlot::SetValueAsIs(std::string_view text) {
  value = XmlSlotText(text);
  isSet = !extra.empty() || value.has_value() || formula.has_value();
}

void KVXmlValueSlot::TakeValueAsIs(std::string&& text) {
  if (text.empty()) {
    value.reset();
  } else {
    value = std::move(text);
  }
  isSet = !extra.empty() || value.has_value() || formula.has_value();
}

void KVXmlValueSlot::SetUnit(std::string_view text) {
  isSet = true;
  unit = XmlSlotText(text);
}

int32_t KVXmlValueSlot::AddExtra(std::string_view text) {
  if (static_cast<int32_t>(extra.size()) >= kMaxExtras) return -1;
  extra.push_back(XmlSlotText(text));
  return static_cast<int32_t>(extra.size());
}

const std::optional<std::string>& KVXmlValueSlot::GetExtra(int32_t index) const {
  static const std::optional<std::string> kNoExtra;
  if (index < 0 || index >= static_cast<int32_t>(extra.size())) return kNoExtra;
  return extra[static_cast<size_t>(index)];
}

void KVXmlValueSlot::InitSlot(std::string_view formulaText, std::string_view secondText,
                              std::string_view valueText, std::string_view unitText) {
  formula = XmlSlotText(formulaText);
  second = XmlSlotText(secondText);
  value = XmlSlotText(valueText);
  unit = XmlSlotText(unitText);
  extra.clear();
  isSet = formula.has_value() || value.has_value();
}

KVXmlValueSlot* CKVXmlSlotTable::GetSlot(int32_t id) {
  if (id < 0 || id >= kSlotCount) return nullptr;
  return &m_slots[static_cast<size_t>(id)];
}

KVXmlValueSlot* CKVXmlSlotTable::MarkSlot(int32_t id) {
  KVXmlValueSlot* slot = GetSlot(id);
  if (slot != nullptr) m_filled.push_back(id);
  return slot;
}

void CKVXmlSlotTable::ClearFilledSlots() {
  for (int32_t id : m_filled) m_slots[static_cast<size_t>(id)].Clear();
  m_filled.clear();
}

void CKVXmlSlotTable::MoveSlot(int32_t destination, int32_t source) {
  KVXmlValueSlot* to = GetSlot(destination);
  KVXmlValueSlot* from = GetSlot(source);
  if (to == nullptr || from == nullptr || to == from) return;
  *to = std::move(*from);
  from->Clear();
}

std::string XmlFormulaSeparators(std::string_view text) {
  std::string out(text);
  bool inQuotes = false;
  // A doubled quote inside a constant toggles twice, so it needs no case of its own.
  for (char& c : out) {
    if (c == '"') {
      inQuotes = !inQuotes;
    } else if (c == ',' && !inQuotes) {
      c = ';';
    }
  }
  return out;
}

std::optional<bool> XmlBoolValue(std::string_view text) {
  if (text.empty() || text == "1" || XmlNamesEqualNoCase(text, "TRUE")) return true;
  if (text == "0" || XmlNamesEqualNoCase(text, "FALSE")) return false;
  return std::nullopt;
}
