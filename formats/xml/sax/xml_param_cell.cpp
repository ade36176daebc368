/*
 * Stores one element's text and attributes, with the flags deciding which kinds are kept. Pairs
 * set by name pass through one setter, which keeps names unique and converts the separators of
 * formulas; assignment copies stored pairs as they are.
 */
#include "formats/xml/sax/xml_param_cell.h"

#include "formats/xml/xml_value_slot.h"
#include "platform/text_encoding.h"

CNewParamCell::CNewParamCell(
    std::u16string_view text,
    std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> pairs,
    int32_t flags)
    : m_flags(flags) {
  SetText(text);
  // Going through the setter means a repeated name keeps its last value.
  for (const auto& [name, value] : pairs) SetAttribute(name, value);
}

CNewParamCell CNewParamCell::FromUtf8Attributes(const char** attributes, int32_t flags) {
  CNewParamCell cell(flags);
  for (const char** pair = attributes; pair != nullptr && pair[0] != nullptr; pair += 2) {
    // A null value is stored as empty text; only a null name ends the list.
    cell.SetAttributeUtf8(pair[0], pair[1] != nullptr ? pair[1] : "");
  }
  return cell;
}

void CNewParamCell::Assign(const CNewParamCell& other) {
  // Taken before anything is cleared, so a cell assigned from itself keeps what it holds.
  std::u16string text = (m_flags & kKeepText) != 0 ? other.m_text : std::u16string();
  auto attributes = (m_flags & kKeepAttributes) != 0 ? other.m_attributes : decltype(m_attributes)();
  m_text = std::move(text);
  m_attributes = std::move(attributes);
}

void CNewParamCell::Merge(const CNewParamCell& other) {
  // The text is replaced even by an empty one, whereas attributes absent from the other cell stay:
  // A=1, B=2 merged with B=3, C=4 gives A=1, B=3, C=4.
  if ((m_flags & kKeepText) != 0) m_text = other.m_text;
  for (const auto& [name, value] : other.m_attributes) SetAttribute(name, value);
}

const std::u16string* CNewParamCell::GetAttribute(std::u16string_view name) const {
  if ((m_flags & kKeepAttributes) == 0) return nullptr;
  for (const auto& pair : m_attributes) {
    // The pointer refers to the stored string; appending an attribute or assigning the cell can
    // invalidate it.
    if (pair.first == name) return &pair.second;
  }
  return nullptr;
}

bool CNewParamCell::SetAttribute(std::u16string_view name, std::u16string_view value) {
  if ((m_flags & kKeepAttributes) == 0) return false;
  std::u16string stored(value);
  // Visio separates a formula's arguments by commas, the model's formulas by semicolons.
  if (name == u"F") {
    stored = kvplatform::Utf8ToUtf16String(
        XmlFormulaSeparators(kvplatform::Utf16ToUtf8String(value)));
  }
  // A linear search keeps the pairs in order of first appearance; a replaced value stays in its
  // place.
  for (auto& pair : m_attributes) {
    if (pair.first == name) {
      pair.second = std::move(stored);
      return true;
    }
  }
  m_attributes.emplace_back(std::u16string(name), std::move(stored));
  return true;
}

bool CNewParamCell::SetAttributeUtf8(std::string_view name, std::string_view value) {
  // Tested before the call so that no text is converted for a cell that would drop it.
  if ((m_flags & kKeepAttributes) == 0) return false;
  return SetAttribute(kvplatform::Utf8ToUtf16String(name), kvplatform::Utf8ToUtf16String(value));
}

void CNewParamCell::SetText(std::u16string_view text) {
  if ((m_flags & kKeepText) != 0) m_text = text;
}

void CNewParamCell::AppendText(std::u16string_view piece) {
  if ((m_flags & kKeepText) != 0) m_text += piece;
}
