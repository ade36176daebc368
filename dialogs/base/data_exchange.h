// Moves values between a dialog's items and the dialog's members, in either direction. When the
// values are read back, a check that fails tells the user why, puts the focus on the item with
// its text selected and stops the exchange; the dialog then stays open.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/base/dialog_ids.h"

class QWidget;

class KVDataExchange {
 public:
  // saveAndValidate: true reads the items into the values, false shows the values in the items.
  KVDataExchange(QWidget& dialog, bool saveAndValidate) : m_dialog(dialog), m_saving(saveAndValidate) {}

  bool IsSaving() const { return m_saving; }
  bool Failed() const { return m_failed; }

  // Every exchange leaves the value as it was when the item is missing or a check already failed.
  void Text(int32_t id, std::u16string& value);
  // Decimal text; read back, text that is not a number counts as 0 and digits stop at the first
  // other character, as the dialogs have always read numbers.
  void Int(int32_t id, int32_t& value);
  // "%g" text; read back, the longest leading number, 0 when there is none.
  void Double(int32_t id, double& value);
  // 0 clear, 1 checked, 2 indeterminate.
  void Check(int32_t id, int32_t& state);
  // The index of the checked button of the radio group that starts at firstId (its buttons have
  // consecutive ids); -1 when none is checked.
  void Radio(int32_t firstId, int32_t& index);
  // The selected entry of a combo or list box; -1 for none.
  void ComboIndex(int32_t id, int32_t& index);

  // Checks while reading back: a value outside min..max fails with the message.
  void IntRange(int32_t id, int32_t value, int32_t min, int32_t max, const std::u16string& message);
  // Tells the user why (information icon unless given), puts the focus on the item and stops.
  void Fail(int32_t id, const std::u16string& message, int icon = kMessageIconInformation);

 private:
  QWidget* Item(int32_t id) const;

  QWidget& m_dialog;
  bool m_saving;
  bool m_failed = false;
};
