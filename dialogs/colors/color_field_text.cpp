/*
 * Turns the text of a number field into a checked whole number, and words the message for a
 * refused one. Parsing is strict: what remains after blanks, one percent sign and one leading sign
 * must be digits alone, and a value out of range is refused, not clamped.
 */
#include "dialogs/colors/color_field_text.h"

#include "model/base/number_text.h"

namespace {

// More digits than this are out of every field's range, and never overflow.
constexpr size_t kMaxDigits = 9;

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsCWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsCWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<int> ParseFieldValue(std::u16string_view text, int least, int most, bool percent) {
  text = Trimmed(text);
  // Trimmed again so that "50 %" leaves "50"; a second "%" stays in the text and fails the digit
  // test.
  if (percent && !text.empty() && text.back() == u'%') text = Trimmed(text.substr(0, text.size() - 1));
  bool negative = false;
  if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
    negative = text.front() == u'-';
    text.remove_prefix(1);
  }
  // A lone sign or a lone "%" is empty by now.
  if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
  int value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  if (negative) value = -value;
  if (value < least || value > most) return std::nullopt;
  return value;
}

std::u16string ColorFieldMessage(KVColorScheme scheme, int channel) {
  static const char16_t* const kRgb[] = {u"red", u"green", u"blue"};
  static const char16_t* const kCmyk[] = {u"cyan", u"magenta", u"yellow", u"black"};
  if (scheme == KVColorScheme::kCmyk) {
    // The mask keeps the subscript within 0 to 3, so channel 5 reads as magenta.
    return std::u16string(u"Enter a ") + kCmyk[channel & 3] + u" value from 0 to 100 percent.";
  }
  return std::u16string(u"Enter a ") + kRgb[channel < 3 && channel >= 0 ? channel : 0] + u" value from 0 to 255.";
}

std::u16string TransparencyFieldMessage() { return u"Enter a transparency from 0 to 100 percent."; }
