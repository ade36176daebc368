// The attributes and text of one element occurrence, or a tag's defaults, as the Visio reader's
// handlers query them by attribute name. Flag 1 keeps attributes, flag 2 keeps text; a cell
// without a flag ignores what it is given of that kind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CNewParamCell {
 public:
  static constexpr int32_t kKeepAttributes = 1;
  static constexpr int32_t kKeepText = 2;
  static constexpr int32_t kKeepAll = kKeepAttributes | kKeepText;

  explicit CNewParamCell(int32_t flags = kKeepAll) : m_flags(flags) {}
  // A tag's defaults: the text and name, value, name, value ... pairs.
  CNewParamCell(std::u16string_view text,
                std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> pairs,
                int32_t flags);
  // An element start as the parser delivers it: UTF-8 name, value ... ending in a null name.
  static CNewParamCell FromUtf8Attributes(const char** attributes, int32_t flags = kKeepAll);

  int32_t GetFlags() const { return m_flags; }
  // Empties this cell and copies what its own flags keep of other.
  void Assign(const CNewParamCell& other);
  // Other's text replaces this text (flag 2); other's pairs are set by name (flag 1).
  void Merge(const CNewParamCell& other);

  // The value of the first pair of that name (exact case); null without it or without flag 1.
  const std::u16string* GetAttribute(std::u16string_view name) const;
  // Replaces the value of a pair of that name or appends the pair; false without flag 1. The
  // formula attribute "F" gets the model's argument separators.
  bool SetAttribute(std::u16string_view name, std::u16string_view value);
  bool SetAttributeUtf8(std::string_view name, std::string_view value);
  size_t GetAttributeCount() const { return m_attributes.size(); }
  const std::vector<std::pair<std::u16string, std::u16string>>& GetAttributes() const {
    return m_attributes;
  }

  const std::u16string& GetText() const { return m_text; }
  void SetText(std::u16string_view text);
  // Appends a piece of character data (flag 2).
  void AppendText(std::u16string_view piece);
  bool IsEmpty() const { return m_attributes.empty() && m_text.empty(); }

 private:
  int32_t m_flags;
  std::u16string m_text;
  std::vector<std::pair<std::u16string, std::u16string>> m_attributes;
};
