/*
 * Stores one tagged value and converts it on demand between boolean, integer, floating and text
 * forms, with free functions that parse and format the numbers. The kind picks which union member
 * or text is live, and the option bits decide who owns the text and whether the kind may change.
 * Readings funnel through AsInteger, AsDouble and TextView, so a conversion rule changed there
 * reaches the public readers. For a driver the order is BindBuffer, then its writes, then
 * EndBinding; in between, the kind and the storage address stay put, and Assign converts into
 * them.
 */
#include "database/db_value.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include <algorithm>

namespace kvdb {

namespace {

bool DbValueIsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

// Widens char by char, which is right for ASCII alone; the callers pass number texts made by the
// standard library.
std::u16string DbValueAscii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

// Cuts the text to 19 characters before the sign is read, so a sign uses up one of them:
// "-1234567890123456789" reads as -123456789012345678. The first character that is no digit ends
// the number, so "12abc" gives 12.
int64_t ReadDbInteger(std::u16string_view text) {
  size_t at = 0;
  while (at < text.size() && DbValueIsBlank(text[at])) ++at;
  text.remove_prefix(at);
  if (text.size() > 19) text = text.substr(0, 19);
  bool negative = false;
  size_t i = 0;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  uint64_t magnitude = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    magnitude = magnitude * 10 + static_cast<uint64_t>(text[i] - u'0');  // 19 digits fit the unsigned word
  }
  // Nineteen nines pass the widest signed integer: they read as its limit.
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  if (magnitude > limit) magnitude = limit;
  // The negation happens in the unsigned word, where it wraps and cannot overflow; the cast then
  // gives the signed value.
  return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

// Collects the leading run of number characters and lets from_chars take the longest valid number
// in it: "3.5e2kg" gives 350 and "1.5-2" gives 1.5. No locale is consulted, so a comma ends the
// number and "1,5" gives 1.
double ReadDbNumber(std::u16string_view text) {
  size_t at = 0;
  while (at < text.size() && DbValueIsBlank(text[at])) ++at;
  // The number's own characters, as ASCII: anything else ends it.
  std::string number;
  for (size_t i = at; i < text.size() && number.size() < 400; ++i) {
    const char16_t c = text[i];
    if (!((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E')) break;
    number.push_back(static_cast<char>(c));
  }
  bool negative = false;
  std::string_view digits = number;
  // from_chars accepts no leading plus, so the sign is taken off first and put back on the result.
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  double value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
  if (result.ec == std::errc::invalid_argument) return 0;
  // Out of range: from_chars leaves the value; take the infinity or zero a C reader gives.
  if (result.ec == std::errc::result_out_of_range) {
    // The exponent's sign tells the two directions apart: "1e999" becomes infinity, "1e-999" zero.
    const bool tiny = digits.find_first_of("eE") != std::string_view::npos &&
                      digits.substr(digits.find_first_of("eE") + 1).starts_with('-');
    value = tiny ? 0.0 : HUGE_VAL;
  }
  return negative ? -value : value;
}

// Gives six decimals and a point whatever the locale: 1.5 becomes "1.500000". The widest finite
// double has 309 digits before the point, so it fits the buffer with its sign and decimals.
std::u16string FormatDbFixed(double value) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  if (result.ec != std::errc()) return u"0.000000";
  return DbValueAscii(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

CKVBValue::CKVBValue(bool value) : m_kind(kKindBool) { m_number.boolean = value; }
CKVBValue::CKVBValue(uint8_t value) : m_kind(kKindByte) { m_number.byte = value; }
CKVBValue::CKVBValue(int16_t value) : m_kind(kKindShort) { m_number.shortValue = value; }
CKVBValue::CKVBValue(int32_t value, bool kindFive) : m_kind(kindFive ? kKindLong2 : kKindLong) {
  m_number.longValue = value;
}
CKVBValue::CKVBValue(float value) : m_kind(kKindFloat) { m_number.floatValue = value; }
CKVBValue::CKVBValue(double value) : m_kind(kKindDouble) { m_number.doubleValue = value; }
CKVBValue::CKVBValue(std::u16string_view text) : m_kind(kKindTextBuffer), m_text(text) {}

// Keeps the view alone and allocates no text. Copying such a value goes through Assign, which
// gives the copy a text of its own.
CKVBValue CKVBValue::Borrow(std::u16string_view text) {
  CKVBValue value;
  value.m_kind = kKindTextBuffer;
  value.m_options = kBorrowed;
  value.m_borrowed = text;
  return value;
}

CKVBValue& CKVBValue::operator=(const CKVBValue& other) {
  if (this != &other) Assign(other);
  return *this;
}

// The lock stops Assign; Clear and BindBuffer still act on a locked value, and BindBuffer takes
// the lock off.
void CKVBValue::SetLocked(bool locked) {
  m_options = locked ? (m_options | kLocked) : (m_options & ~kLocked);
}

// A text counts its terminator, so "abc" is 8 bytes. A bound text gives the size passed to
// BindBuffer, whatever it holds at the moment.
int32_t CKVBValue::Length() const {
  switch (m_kind) {
    case kKindBool:
    case kKindByte:
      return 1;
    case kKindShort:
      return 2;
    case kKindLong:
    case kKindLong2:
    case kKindFloat:
      return 4;
    case kKindDouble:
      return 8;
    case kKindTextBuffer:
    case kKindString:
      if ((m_options & kBound) != 0) return m_boundSize;
      return static_cast<int32_t>((TextView().size() + 1) * sizeof(char16_t));
    default:
      return 0;
  }
}

std::u16string_view CKVBValue::TextView() const {
  if ((m_options & kBorrowed) != 0) return m_borrowed;
  std::u16string_view text = m_text;
  // A bound buffer ends at its first terminator.
  const size_t end = text.find(u'\0');
  return end == std::u16string_view::npos ? text : text.substr(0, end);
}

bool CKVBValue::AsBool() const {
  switch (m_kind) {
    case kKindBool:
      return m_number.boolean;
    case kKindByte:
    case kKindShort:
    case kKindLong:
    case kKindLong2:
      return AsInteger() != 0;
    case kKindFloat:
      return m_number.floatValue != 0.0f;
    case kKindDouble:
      return m_number.doubleValue != 0.0;
    case kKindTextBuffer:
    case kKindString: {
      // A text is false when it is empty or spells "false" in any letter case; "0" and "no" are
      // true. The "FALSE" that AsText writes therefore reads back as false.
      const std::u16string_view text = TextView();
      if (text.empty()) return false;
      if (text.size() != 5) return true;
      const char16_t* word = u"false";
      for (size_t i = 0; i < 5; ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != word[i]) return true;
      }
      return false;
    }
    default:
      return false;
  }
}

// The narrower readers in the header cast this result and drop its high bits: 300 read as a byte
// is 44.
int64_t CKVBValue::AsInteger() const {
  switch (m_kind) {
    case kKindBool:
      return m_number.boolean ? 1 : 0;
    case kKindByte:
      return m_number.byte;
    case kKindShort:
      return m_number.shortValue;
    case kKindLong:
    case kKindLong2:
      return m_number.longValue;
    case kKindFloat:
    case kKindDouble: {
      const double x = m_kind == kKindFloat ? m_number.floatValue : m_number.doubleValue;
      // Halves go up: 2.5 gives 3 and -2.5 gives -2.
      const double rounded = std::floor(x + 0.5);
      // Outside the widest integer (or not a number) the value has no integer form.
      if (!(rounded > -9.2e18 && rounded < 9.2e18)) return 0;
      return static_cast<int64_t>(rounded);
    }
    case kKindTextBuffer:
    case kKindString:
      return ReadDbInteger(TextView());
    default:
      return 0;
  }
}

double CKVBValue::AsDouble() const {
  switch (m_kind) {
    case kKindFloat:
      return m_number.floatValue;
    case kKindDouble:
      return m_number.doubleValue;
    case kKindTextBuffer:
    case kKindString:
      return ReadDbNumber(TextView());
    default:
      return static_cast<double>(AsInteger());
  }
}

// Floating kinds print six decimals, so the text can lose digits: 0.12345678 becomes "0.123457".
std::optional<std::u16string> CKVBValue::AsText() const {
  switch (m_kind) {
    case kKindEmpty:
      return std::nullopt;
    case kKindBool:
      return std::u16string(m_number.boolean ? u"TRUE" : u"FALSE");
    case kKindByte:
    case kKindShort:
    case kKindLong:
    case kKindLong2:
      return DbValueAscii(std::to_string(AsInteger()));
    case kKindFloat:
    case kKindDouble:
      return FormatDbFixed(AsDouble());
    default:
      return std::u16string(TextView());
  }
}

std::u16string CKVBValue::AsString() const {
  std::optional<std::u16string> text = AsText();
  return text ? std::move(*text) : std::u16string();
}

// Compares without conversion: a short 1 and a long 1 differ, and so do equal texts of kinds 8 and
// 9.
bool CKVBValue::Equals(const CKVBValue& other) const {
  if (m_kind != other.m_kind) return false;
  switch (m_kind) {
    case kKindEmpty:
      return true;
    case kKindBool:
      return m_number.boolean == other.m_number.boolean;
    case kKindFloat:
      return m_number.floatValue == other.m_number.floatValue;
    case kKindDouble:
      return m_number.doubleValue == other.m_number.doubleValue;
    case kKindTextBuffer:
    case kKindString:
      return TextView() == other.TextView();
    default:
      return AsInteger() == other.AsInteger();
  }
}

void CKVBValue::Clear() {
  if ((m_options & kBorrowed) != 0 && (m_options & kBound) == 0) {
    // A borrowed text belongs to someone else; the value only stops reading it.
    m_borrowed = {};
    m_options &= ~kBorrowed;
    m_kind = kKindEmpty;
    return;
  }
  // A driver may hold the address of this storage, so it is zeroed in place without a resize, and
  // the kind stays.
  if ((m_options & kBound) != 0) {
    std::fill(m_text.begin(), m_text.end(), u'\0');
    m_number.doubleValue = 0;
    return;
  }
  m_text.clear();
  m_text.shrink_to_fit();
  m_number.doubleValue = 0;
  m_kind = kKindEmpty;
}

void CKVBValue::SetTextInBuffer(std::u16string_view text) {
  if ((m_options & kBound) == 0) {
    m_text.assign(text);
    return;
  }
  // A bound buffer takes what fits and keeps its last character for the terminator.
  if (m_text.empty()) return;
  // BindBuffer allocates one character beyond the requested size: 10 bytes give 6 characters, so 5
  // characters of text fit.
  const size_t room = m_text.size() - 1;
  const size_t count = std::min(room, text.size());
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count), m_text.begin());
  std::fill(m_text.begin() + static_cast<std::ptrdiff_t>(count), m_text.end(), u'\0');
}

// A bound value converts what it is given: the text "42" assigned to a bound long stores 42. An
// unbound one takes over the kind of the source.
void CKVBValue::Assign(const CKVBValue& other) {
  if ((m_options & kLocked) != 0) return;
  if (&other == this) return;
  // The other value may borrow this one's text: read it before clearing.
  const CKVBValue source = other.m_kind == kKindTextBuffer || other.m_kind == kKindString
                               ? CKVBValue(other.TextView())
                               : other.WithoutText();
  const bool bound = (m_options & kBound) != 0;
  Clear();
  // Text sources were rebuilt as kind 8 above, so an unbound target gets kind 8 even from a kind 9
  // value.
  const int16_t kind = bound ? m_kind : source.m_kind;
  m_kind = kind;
  switch (kind) {
    case kKindBool:
      m_number.boolean = source.AsBool();
      break;
    case kKindByte:
      m_number.byte = source.AsByte();
      break;
    case kKindShort:
      m_number.shortValue = source.AsShort();
      break;
    case kKindLong:
    case kKindLong2:
      m_number.longValue = source.AsLong();
      break;
    case kKindFloat:
      m_number.floatValue = source.AsFloat();
      break;
    case kKindDouble:
      m_number.doubleValue = source.AsDouble();
      break;
    case kKindTextBuffer:
    case kKindString:
      SetTextInBuffer(source.AsString());
      break;
    default:
      break;
  }
}

CKVBValue CKVBValue::WithoutText() const {
  CKVBValue copy;
  copy.m_kind = m_kind;
  copy.m_number = m_number;
  return copy;
}

// An earlier binding is ended first, because Clear keeps the kind and buffer of a bound value. The
// returned pointer leads into this object or its text, so the value has to stay in place until
// EndBinding. A refused kind or a negative size leaves the value empty and unbound.
void* CKVBValue::BindBuffer(int16_t kind, int32_t size) {
  EndBinding();
  m_options &= ~kLocked;
  Clear();
  if (kind < kKindBool || kind > kKindString || size < 0) return nullptr;
  m_kind = kind;
  m_options |= kBound;
  m_boundSize = size;
  if (kind == kKindTextBuffer || kind == kKindString) {
    // Whole characters; a buffer of an odd size keeps its last byte unused.
    m_text.assign(static_cast<size_t>(size) / sizeof(char16_t) + 1, u'\0');
    return m_text.data();
  }
  return &m_number;
}

// Gives an address when asked for exactly the kind held. A borrowed text gives null, since it is
// not this value's to write.
void* CKVBValue::DataPointer(int16_t kind) {
  if (kind != m_kind) return nullptr;
  if (kind >= kKindBool && kind <= kKindDouble) return &m_number;
  if ((kind == kKindTextBuffer || kind == kKindString) && (m_options & kBorrowed) == 0) return m_text.data();
  return nullptr;
}

void CKVBValue::EndBinding() {
  if ((m_options & kBound) == 0) return;
  m_options &= ~kBound;
  // Cuts the buffer at its first terminator, so Length counts the real text from here on; the kind
  // stays.
  if (m_kind == kKindTextBuffer || m_kind == kKindString) m_text.resize(TextView().size());
  m_boundSize = 0;
}

}  // namespace kvdb
