// The text subsystem's string object: UTF-16 text with value semantics.
#pragma once

#include <string>
#include <string_view>
#include <utility>

class CQuickString {
 public:
  CQuickString() = default;
  CQuickString(std::u16string_view text) : m_text(text) {}
  CQuickString(const CQuickString&) = default;
  CQuickString& operator=(const CQuickString&) = default;
  CQuickString& operator=(std::u16string_view text) {
    m_text.assign(text);
    return *this;
  }
  // Takes over the text's storage.
  void Assign(std::u16string&& text) { m_text = std::move(text); }
  virtual ~CQuickString() = default;

  const std::u16string& Text() const { return m_text; }
  int32_t GetLength() const { return static_cast<int32_t>(m_text.size()); }

  // Replaces up to `removeCount` characters at `position` (fewer where the text ends) by the
  // `count` characters given. Nothing happens when count <= 0 and removeCount == 0. A position
  // outside the text is taken as its end; negative counts as none.
  void Replace(int32_t position, const char16_t* chars, int32_t count, int32_t removeCount);
  // Room for the new length plus slack (length / 8, between 4 and 1024; none for an empty text).
  void Reserve(int32_t newLength);

  friend bool operator==(const CQuickString& a, const CQuickString& b) {
    return a.m_text == b.m_text;
  }

 private:
  std::u16string m_text;
};
