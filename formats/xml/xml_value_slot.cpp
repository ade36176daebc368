#include "formats/xml/xml_value_slot.h"

#include <utility>

#include "formats/xml/xml_text.h"

namespace {

std::optional<std::string> XmlSlotText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

bool IsXmlSlotBlank(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// 0..63 for a base64 letter, -1 otherwise.
int32_t Base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// The bytes of an unfinished group of count digits (2 or 3 give 1 or 2 bytes).
void FlushBase64Group(const int32_t (&digits)[4], int32_t count, std::vector<uint8_t>& out) {
  if (count < 2) return;
  uint32_t bits = (static_cast<uint32_t>(digits[0]) << 18) |
                  (static_cast<uint32_t>(digits[1]) << 12) |
                  (static_cast<uint32_t>(count > 2 ? digits[2] : 0) << 6) |
                  static_cast<uint32_t>(count > 3 ? digits[3] : 0);
  out.push_back(static_cast<uint8_t>(bits >> 16));
  if (count > 2) out.push_back(static_cast<uint8_t>(bits >> 8));
  if (count > 3) out.push_back(static_cast<uint8_t>(bits));
}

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

std::optional<std::vector<uint8_t>> DecodeXmlBase64Text(std::string_view text) {
  if (text.size() == 1) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3 + 3);
  int32_t digits[4] = {0, 0, 0, 0};
  int32_t count = 0;
  for (char c : text) {
    if (IsXmlSlotBlank(c)) continue;
    if (c == '=') {
      FlushBase64Group(digits, count, out);
      count = 0;
      continue;
    }
    int32_t digit = Base64Digit(c);
    if (digit < 0) return std::nullopt;
    digits[count++] = digit;
    if (count == 4) {
      FlushBase64Group(digits, count, out);
      count = 0;
    }
  }
  FlushBase64Group(digits, count, out);
  return out;
}
