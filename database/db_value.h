// The tagged value every attribute, column and parameter of the database objects is held in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvdb {

enum ValueKind : int16_t {
  kKindEmpty = 0,
  kKindBool = 1,
  kKindByte = 2,
  kKindShort = 3,
  kKindLong = 4,
  kKindLong2 = 5,  // a long too; formats as "%ld" and never equals kind 4
  kKindFloat = 6,
  kKindDouble = 7,
  kKindTextBuffer = 8,
  kKindString = 9,
};

class CKVBValue {
 public:
  static constexpr int32_t kLocked = 1;
  static constexpr int32_t kBound = 2;
  static constexpr int32_t kBorrowed = 4;

  CKVBValue() = default;
  explicit CKVBValue(bool value);
  explicit CKVBValue(uint8_t value);
  explicit CKVBValue(int16_t value);
  // A long of kind 4, or of kind 5 when asked.
  CKVBValue(int32_t value, bool kindFive);
  explicit CKVBValue(float value);
  explicit CKVBValue(double value);
  // A text buffer (kind 8) holding a copy.
  explicit CKVBValue(std::u16string_view text);
  // A literal is a text too, never the boolean its pointer would convert to.
  explicit CKVBValue(const char16_t* text) : CKVBValue(std::u16string_view(text)) {}
  // A kind 8 value that reads the caller's text, which must outlive it.
  static CKVBValue Borrow(std::u16string_view text);

  CKVBValue(const CKVBValue& other) { Assign(other); }
  CKVBValue& operator=(const CKVBValue& other);

  int16_t Kind() const { return m_kind; }
  int32_t Options() const { return m_options; }
  void SetLocked(bool locked);
  // The byte length of the data: the width of a number, the text's bytes with their terminator.
  int32_t Length() const;

  bool AsBool() const;
  uint8_t AsByte() const { return static_cast<uint8_t>(AsInteger()); }
  int16_t AsShort() const { return static_cast<int16_t>(AsInteger()); }
  int32_t AsLong() const { return static_cast<int32_t>(AsInteger()); }
  float AsFloat() const { return static_cast<float>(AsDouble()); }
  double AsDouble() const;
  // No text for an empty value.
  std::optional<std::u16string> AsText() const;
  // An empty text for an empty value.
  std::u16string AsString() const;

  bool Equals(const CKVBValue& other) const;
  // Takes the other value, converted to this value's kind when bound; nothing when locked.
  void Assign(const CKVBValue& other);
  void Clear();

  // Prepares storage of a kind (1 to 9) and size in bytes for a driver to write into; null for
  // another kind. The value keeps that kind until EndBinding.
  void* BindBuffer(int16_t kind, int32_t size);
  void* DataPointer(int16_t kind);
  void EndBinding();

 private:
  int64_t AsInteger() const;
  CKVBValue WithoutText() const;
  std::u16string_view TextView() const;
  void SetTextInBuffer(std::u16string_view text);

  int16_t m_kind = kKindEmpty;
  int32_t m_options = 0;
  int32_t m_boundSize = 0;  // bytes of a bound text buffer
  union {
    bool boolean;
    uint8_t byte;
    int16_t shortValue;
    int32_t longValue;
    float floatValue;
    double doubleValue;
  } m_number{.doubleValue = 0};
  std::u16string m_text;          // owned text of kinds 8 and 9 (a bound one sized to its buffer)
  std::u16string_view m_borrowed;  // a borrowed text
};

// Signed decimal integer of a text: leading blanks, a sign, digits (19 characters at most);
// 0 without digits.
int64_t ReadDbInteger(std::u16string_view text);
// Decimal number of a text: leading blanks, a sign, digits, a point, an exponent; 0 without one.
double ReadDbNumber(std::u16string_view text);
// "%f" of the C locale.
std::u16string FormatDbFixed(double value);

}  // namespace kvdb
