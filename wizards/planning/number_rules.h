// What the number editor accepts and shows: an integer or a real number with its decimals, held
// within optional limits, with a suffix that ends the number when it is read back. Kept apart
// from the edit field so the typing rules run without a window.
#pragma once

#include <string>

namespace kvwiz {

struct PPNumberTyping {
  bool accepted = false;
};

class PPNumberRules {
 public:
  void SetValue(double value) { m_value = value; }
  // The value of the last number read from the text (the clamped value set before, when the
  // text holds none).
  double GetValue(const std::u16string& text);
  void SetNumberKind(bool real, int decimals);
  void SetLimits(double minimum, double maximum);
  void EnableLimits(bool minimumOn, bool maximumOn);
  void SetPrefix(const std::u16string& prefix) { m_prefix = prefix; }
  void SetSuffix(const std::u16string& suffix) { m_suffix = suffix; }

  // The text shown for the value, clamped to the enabled limits.
  std::u16string DisplayText() const;
  // Reads the number of the text; false when it holds none.
  bool ReadNumber(const std::u16string& text, double* number) const;
  // Whether the character typed over the selection [from, to) of the text is kept; a kept
  // character that makes a number within the limits becomes the value.
  bool AcceptChar(const std::u16string& text, size_t from, size_t to, char16_t typed);
  // A digit, or '-' where negative values are allowed, starts the text afresh.
  bool StartsText(char16_t typed) const;
  bool AllowsNegative() const { return !m_minimumOn || m_minimum < 0; }

  bool IsReal() const { return m_real; }
  int Decimals() const { return m_decimals; }
  double Minimum() const { return m_minimum; }
  double Maximum() const { return m_maximum; }
  bool MinimumOn() const { return m_minimumOn; }
  bool MaximumOn() const { return m_maximumOn; }

 private:
  bool WithinLimits(double number) const;
  double Clamped(double number) const;

  double m_value = 0.0;
  bool m_real = false;
  int m_decimals = 2;
  double m_minimum = 0.0;
  double m_maximum = 0.0;
  bool m_minimumOn = false;
  bool m_maximumOn = false;
  std::u16string m_prefix;
  std::u16string m_suffix;
};

}  // namespace kvwiz
